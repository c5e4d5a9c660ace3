#pragma once
// Line breaking for labels that wrap: the renderer measures, this decides where lines end.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Breaks `text` into lines no wider than `maxWidth` as `width` measures them: at every
// '\n', and at spaces wherever the next word would not fit (runs of spaces between words
// collapse to one; a space that ends a line is dropped). A word wider than `maxWidth` on
// its own is cut between characters (never inside a UTF-8 sequence) where it must; each
// piece holds at least one character, so a width too small for anything still ends.
std::vector<std::string> WrapLines(std::string_view text, int maxWidth,
                                   const std::function<int(std::string_view)>& width);

// Characters (not bytes) of a UTF-8 text, and the byte length of its first `count` characters:
// texts that type themselves in show whole characters only.
std::size_t Utf8Length(std::string_view s);
std::size_t Utf8Prefix(std::string_view s, std::size_t count);

}  // namespace eng
