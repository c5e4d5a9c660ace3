/*
 * Runs eng::WrapLines over a table of texts and widths and compares the lines it returns,
 * measuring with a callback of ten units a character, so a width of 50 holds five.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextLayout.h"

namespace {

// Ten units a character (a UTF-8 sequence counts once), like a monospaced font.
int Mono(std::string_view s) {
    int n = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and are skipped, so the two bytes C3
    // A9 measure 10 units, not 20.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n * 10;
}

TEST(TextLayoutTest, LinesBreakAtSpacesAndNewlinesAndOverlongWordsAreCut) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits on one line", "Well done", 100, {"Well done"}},
        {"exactly the width", "abc de", 60, {"abc de"}},
        {"breaks at spaces", "You trained hard today", 120, {"You trained", "hard today"}},
        {"spaces collapse and none ends a line", "a   b  ", 30, {"a b"}},
        {"explicit newline", "Day 2\nWell done", 200, {"Day 2", "Well done"}},
        {"blank line kept", "a\n\nb", 200, {"a", "", "b"}},
        {"overlong word is cut", "Superlongword ok", 50, {"Super", "longw", "ord", "ok"}},
        {"overlong word after others", "go Superlongword", 50, {"go", "Super", "longw", "ord"}},
        {"cut never splits a character", "\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"narrower than a character", "ab", 5, {"a", "b"}},
        {"empty text", "", 100, {""}},
    };
    // In the "narrower than a character" row each line still takes one character; otherwise the
    // wrapping could make no progress.
    for (const Case& c : cases) EXPECT_EQ(eng::WrapLines(c.text, c.width, Mono), c.lines) << c.name;
}

}  // namespace
