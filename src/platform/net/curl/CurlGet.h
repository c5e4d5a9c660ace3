#pragma once
// What every libcurl GET of the game shares: the library started once, and an easy handle
// set up alike for each (http and https only, redirects too and at most five, one time-out for
// connecting and for the whole transfer, no signals, the body held up to a cap).
#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace ironpulse {

// Whether libcurl started (once, at the first call).
bool CurlReady();

struct CurlBody {
    std::string text;
    std::size_t maxBytes = 0;
    bool tooLarge = false;  // the answer ran past the cap: the transfer was cut there
};

// Sets `easy` up for one GET of `url` into `body`; a failed transfer leaves its reason in
// `errorBuffer` (CURL_ERROR_SIZE bytes), which must outlive the transfer, as `body` must.
void SetUpCurlGet(CURL* easy, const std::string& url, long timeoutMs, CurlBody& body, char* errorBuffer);

}  // namespace ironpulse
