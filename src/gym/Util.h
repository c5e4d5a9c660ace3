#pragma once
// Number, duration and timestamp texts used all over the game. Everything here is
// independent of the machine's locale: the decimal separator is always ".".
#include <array>
#include <string>
#include <string_view>

namespace ironpulse {

class Util {
public:
    Util() = delete;

    // Suffixes of thousands, millions, billions, trillions, then "aa".."az".
    static constexpr std::array<std::string_view, 30> format{
        "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
        "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};

    // Coin text: "999", "1.2K", "123K", "2.5M", "1aa". The suffix is chosen first and
    // the rounding (half to even) comes after, so 999960 reads "1000K".
    static std::string Convert(double input);
    // "59s", "1m ", "1h 2m", "1d 1h".
    static std::string ConvertTime(int second);
    // Pseudo-seconds of the local clock with 30-day months and no year; it jumps
    // back at the new year.
    static int timeNow();
    // Whole seconds from a saved date-time text to now (half to even); 0 for empty
    // or damaged text; negative when the clock was set back.
    static int OfflineV2(std::string_view dateTime);
    // A float as the shortest decimal that reads back as the same float: 124.6f is
    // "124.6", 198 is "198" (weights, scores and day numbers on screen).
    static std::string FloatText(float value);
    // A tuning or table float as the decimal number the data wrote: 1.2f is 1.2, not
    // 1.2000000476837... Prices and rewards are built from these, and a price a hair above
    // the "1K" it shows would turn away a player with exactly 1000 coins.
    static double AsWritten(float value);
};

}  // namespace ironpulse
