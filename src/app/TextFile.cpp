/*
 * Loads a whole file into memory under a byte limit, giving either its bytes or an error that
 * starts with the path; a failure once reading has begun leaves the text empty.
 */
#include "app/TextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace ironpulse {

// Picks the largest unit that divides evenly, so nothing is rounded: 1048576 gives 1 MiB, 1536
// stays 1536 bytes.
std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    const std::string tooLarge = path + ": larger than the limit of " + SizeText(maxBytes);
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        error = path + ": no such file";
        return false;
    }
    if (fs::is_directory(st)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    // A regular file tells its size up front; devices and pipes are read up to the limit.
    if (fs::is_regular_file(st)) {
        const auto size = fs::file_size(path, ec);
        if (!ec && size > maxBytes) {
            error = tooLarge;
            return false;
        }
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    text.clear();
    char chunk[16384];
    // A short last chunk ends the loop but still holds bytes to append, so only bad() afterwards
    // means a read error.
    while (in) {
        in.read(chunk, sizeof chunk);
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        // Tested before the append, so text stays within the limit; exactly maxBytes is accepted.
        if (text.size() + got > maxBytes) {
            error = tooLarge;
            text.clear();
            return false;
        }
        text.append(chunk, got);
    }
    if (in.bad()) {
        error = path + ": reading failed";
        text.clear();
        return false;
    }
    return true;
}

}  // namespace ironpulse
