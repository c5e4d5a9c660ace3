// The rules both HTTP transports keep: the addresses they take, the form an address is logged
// in (no credentials, no query, whatever the address looks like) and how a Retry-After reads.
#include "services/HttpRules.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

using namespace ironpulse::http;

struct AddressCase {
    const char* url;
    bool http;
    const char* forLog;
};

class HttpAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(HttpAddress, IsTakenOrNotAndLoggedWithoutWhatCouldCarryAKey) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(IsHttpAddress(c.url), c.http);
    const std::string logged = AddressForLog(c.url);
    EXPECT_EQ(logged, c.forLog);
    for (const char* secret : {"secret", "SECRET", "frag"}) EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpAddress,
    ::testing::Values(AddressCase{"http://127.0.0.1:8080/config.json", true, "http://127.0.0.1:8080/config.json"},
                      AddressCase{"HTTPS://Config.Example/c?key=SECRET", true, "https://Config.Example/c"},
                      AddressCase{"http://user:secret@host:8080?k=SECRET#frag", true, "http://host:8080/"},
                      AddressCase{"http://host", true, "http://host/"},
                      AddressCase{"http://[::1]:9/x", true, "http://[::1]:9/x"},
                      AddressCase{"http://h/p?q=1@evil", true, "http://h/p"},
                      // Addresses no transport takes are still logged without their key.
                      AddressCase{"http://user:secret@exa mple.com/?key=SECRET", true, "http://exa mple.com/"},
                      AddressCase{"config.example/c?key=SECRET", false, "config.example/c"},
                      AddressCase{"ftp://user:secret@example.com/c?x", false, "ftp://example.com/c"},
                      AddressCase{"file:///etc/passwd", false, "file:///etc/passwd"},
                      AddressCase{"http://user:secret@/c", false, "http:///c"},
                      AddressCase{"http://[]/c", false, "http://[]/c"},
                      AddressCase{"", false, ""}));

std::time_t NoDate(const std::string&) { return -1; }
std::time_t InAnHour(const std::string& text) { return text == "the date" ? std::time(nullptr) + 3600 : -1; }
std::time_t LongAgo(const std::string&) { return 1000; }

TEST(RetryAfter, ReadsSecondsOrADateCappedAtAYearAndRefusesTheRest) {
    EXPECT_EQ(RetryAfterSeconds(" 120 ", NoDate), 120);
    EXPECT_EQ(RetryAfterSeconds("0", NoDate), 0);
    EXPECT_EQ(RetryAfterSeconds("99999999999", NoDate), kMaxRetryAfterSeconds);
    EXPECT_EQ(RetryAfterSeconds("99999999999999999999999", NoDate), kMaxRetryAfterSeconds);
    const auto inAnHour = RetryAfterSeconds("the date", InAnHour);
    ASSERT_TRUE(inAnHour.has_value());
    EXPECT_NEAR(static_cast<double>(*inAnHour), 3600, 2);
    EXPECT_EQ(RetryAfterSeconds("the date", LongAgo), 0);  // a date gone by: ask again at once
    for (const char* unreadable : {"", "   ", "-5", "1.5", "soon"})
        EXPECT_FALSE(RetryAfterSeconds(unreadable, NoDate).has_value()) << unreadable;
}

}  // namespace
