/*
 * Breaks label text into lines and counts UTF-8 characters. WrapLines splits at newlines and hands
 * each paragraph to WrapParagraph, which appends to one shared list, filling lines greedily by the
 * caller's width function. Both halves find character starts by skipping continuation bytes
 * (10xxxxxx), so input is taken to be valid UTF-8.
 */
#include "engine/TextLayout.h"

namespace eng {

namespace {
// The byte after the UTF-8 character starting at `i`.
std::size_t NextChar(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Lays one paragraph (no '\n' in it) out into `out`.
void WrapParagraph(std::string_view para, int maxWidth, const std::function<int(std::string_view)>& width,
                   std::vector<std::string>& out) {
    std::string line;
    std::size_t pos = 0;
    while (pos < para.size()) {
        if (para[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t end = para.find(' ', pos);
        if (end == std::string_view::npos) end = para.size();
        std::string_view word = para.substr(pos, end - pos);
        pos = end;
        if (!line.empty()) {
            std::string joined = line + ' ' + std::string(word);
            if (width(joined) <= maxWidth) {
                line = std::move(joined);
                continue;
            }
            out.push_back(std::move(line));
            line.clear();
        }
        // The word starts a line; cut it while it is wider than the line.
        while (width(word) > maxWidth) {
            // The first character is taken unmeasured, so each pass shortens the word and the loop
            // ends even at width 0.
            std::size_t cut = NextChar(word, 0);
            for (std::size_t next = NextChar(word, cut); cut < word.size() && width(word.substr(0, next)) <= maxWidth;
                 next = NextChar(word, next))
                cut = next;
            // A single character wider than the line stays whole.
            if (cut >= word.size()) break;
            out.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        // The tail of a cut word stays open for more: at one unit per byte and width 5, "abcdefg
        // h" gives "abcde", "fg h".
        line = std::string(word);
    }
    // Runs even for an empty paragraph, so blank lines survive.
    out.push_back(std::move(line));
}
}  // namespace

std::vector<std::string> WrapLines(std::string_view text, int maxWidth,
                                   const std::function<int(std::string_view)>& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        WrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                      maxWidth, width, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::size_t Utf8Prefix(std::string_view s, std::size_t count) {
    std::size_t i = 0, seen = 0;
    while (i < s.size()) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stopping only at the next character's first byte keeps the last counted one whole:
            // "éa" with count 1 gives 2.
            if (seen == count) break;
            ++seen;
        }
        ++i;
    }
    return i;
}

}  // namespace eng
