// Number texts as the game writes and reads them (saved values, the driver's checks, labels). The
// browser build's standard library has no floating-point charconv of its own; these cases pin the
// texts it must give to those of the desktop's.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace {

// Pins the text std::to_chars gives for doubles and floats, and what std::from_chars takes back.
// The helper writes one value into a string and passes any format and precision straight on to
// to_chars, so the tests compare whole texts. One test checks written texts against a table, one
// sends floats out and back, and one checks reading alone by error code, characters used and
// value.
template <class F, class... Format>
std::string Text(F v, Format... f) {
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, f...);
    EXPECT_EQ(r.ec, std::errc());
    // to_chars writes no terminating null, so the text ends at r.ptr and not at the first zero
    // byte.
    return std::string(buf, r.ptr);
}

TEST(Charconv, ShortestTextsMatchTheDesktopsInEveryForm) {
    using std::chars_format;
    // `any` is the call without a format, which takes the shorter of fixed and scientific: 0.0001
    // has six characters, so 1e-04 wins. `general` goes by the exponent instead and keeps 0.0001,
    // yet turns 1234567.5 into 1.2345675e+06.
    struct Case { double v; const char* any; const char* general; const char* fixed; const char* scientific; };
    const Case cases[] = {
        {100, "100", "100", "100", "1e+02"},
        {0.25, "0.25", "0.25", "0.25", "2.5e-01"},
        {3, "3", "3", "3", "3e+00"},
        {0, "0", "0", "0", "0e+00"},
        {-1.5, "-1.5", "-1.5", "-1.5", "-1.5e+00"},
        {1e20, "1e+20", "1e+20", "100000000000000000000", "1e+20"},
        {1e-5, "1e-05", "1e-05", "0.00001", "1e-05"},
        {0.0001, "1e-04", "0.0001", "0.0001", "1e-04"},
        {123456.5, "123456.5", "123456.5", "123456.5", "1.234565e+05"},
        {1234567.5, "1234567.5", "1.2345675e+06", "1234567.5", "1.2345675e+06"},
        {1000000, "1e+06", "1e+06", "1000000", "1e+06"},
        {123456789012.0, "123456789012", "1.23456789012e+11", "123456789012", "1.23456789012e+11"},
        {0.1, "0.1", "0.1", "0.1", "1e-01"},
        {1.0 / 3, "0.3333333333333333", "0.3333333333333333", "0.3333333333333333", "3.333333333333333e-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.v), c.any) << c.v;
        EXPECT_EQ(Text(c.v, chars_format::general), c.general) << c.v;
        EXPECT_EQ(Text(c.v, chars_format::fixed), c.fixed) << c.v;
        EXPECT_EQ(Text(c.v, chars_format::scientific), c.scientific) << c.v;
    }
    // Floats keep only the digits a float needs, and whole floats print every integer digit.
    EXPECT_EQ(Text(0.1f), "0.1");
    EXPECT_EQ(Text(100.f), "100");
    // Floats near this value are 8192 apart, so the nearest one is 123456790528 and its exact
    // digits are printed, not the literal's.
    EXPECT_EQ(Text(123456789012.f), "123456790528");
    EXPECT_EQ(Text(16777217.f), "16777216");
    EXPECT_EQ(Text(3.4028235e38f), "3.4028235e+38");
    // With a precision the forms are printf's.
    EXPECT_EQ(Text(2.0 / 3, chars_format::general, 15), "0.666666666666667");
    EXPECT_EQ(Text(1234.5, chars_format::fixed, 2), "1234.50");
    EXPECT_EQ(Text(1234.5, chars_format::scientific, 1), "1.2e+03");
}

TEST(Charconv, EveryFloatTextReadsBackToTheSameFloat) {
    for (float f : {0.1f, 1.f / 3, 1e-38f, 7.006492e-45f, 123.456f, 45.f, 99999.99f, -0.f}) {
        float back = 0;
        const std::string t = Text(f);
        const auto r = std::from_chars(t.data(), t.data() + t.size(), back);
        EXPECT_EQ(r.ec, std::errc()) << t;
        // The shortest text must still single out one float, even for the tiny subnormal
        // 7.006492e-45f.
        EXPECT_EQ(back, f) << t;
        // -0.f == 0.f holds, so only the sign bit shows whether the minus survived.
        EXPECT_EQ(std::signbit(back), std::signbit(f)) << t;
    }
}

TEST(Charconv, ReadingTakesOnlyANumberAtTheStart) {
    // `used` is how many characters the number took: "-2e3x" stops before the x after 4, and
    // "0x10" reads just the leading 0.
    struct Case { const char* text; std::errc ec; std::size_t used; double value; };
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-2e3x", std::errc(), 4, -2000},
        {"  1", std::errc::invalid_argument, 0, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"0x10", std::errc(), 1, 0},  // hex only when asked for
        {"1e400", std::errc::result_out_of_range, 5, 0},
    };
    for (const Case& c : cases) {
        const std::string s = c.text;
        double v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        EXPECT_EQ(r.ec, c.ec) << s;
        // Texts that hold no number are checked by their error code alone; an out-of-range one
        // must still be consumed whole, 5 characters for "1e400".
        if (c.ec != std::errc::invalid_argument) {
            EXPECT_EQ(static_cast<std::size_t>(r.ptr - s.data()), c.used) << s;
        }
        if (c.ec == std::errc()) {
            EXPECT_EQ(v, c.value) << s;
        }
    }
    float f = 0;
    // 1e39 fits a double but lies above the largest float, about 3.4e38, so the type read into
    // decides the range.
    const std::string big = "1e39";
    EXPECT_EQ(std::from_chars(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
}

}  // namespace
