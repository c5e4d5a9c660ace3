#pragma once
// Reading a text file the user named (a driver script, a configuration document) without
// trusting it: a folder is refused, and nothing is read beyond a stated size, so a device
// such as /dev/zero or a multi-gigabyte file never fills the memory.
#include <cstddef>
#include <string>

namespace ironpulse {

// The driver reads scripts up to this size.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

// Reads `path` into `text`. False with a message naming the file when it is missing, a folder,
// unreadable or longer than `maxBytes`.
bool ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);

// "1 MiB", "8 MiB", "512 bytes": sizes as the messages and the help state them.
std::string SizeText(std::size_t bytes);

}  // namespace ironpulse
