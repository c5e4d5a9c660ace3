/*
 * Starts libcurl once and gives easy handles the common settings of a GET, with a write callback
 * that gathers the body into the caller's CurlBody and breaks the transfer off at its cap. Setting
 * up starts no transfer: the caller fills in `maxBytes` first, since it is read here, and runs the
 * handle afterwards.
 */
#include "platform/net/curl/CurlGet.h"

namespace ironpulse {

namespace {

std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<CurlBody*>(user);
    const std::size_t len = size * count;
    if (len > body->maxBytes - body->text.size()) {
        body->tooLarge = true;
        return 0;  // makes the transfer fail; the body is never held beyond the cap
    }
    body->text.append(data, len);
    return len;
}

}  // namespace

bool CurlReady() {
    // A local static is initialised once even when several threads arrive together; a failed start
    // is remembered, not tried again.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

void SetUpCurlGet(CURL* easy, const std::string& url, long timeoutMs, CurlBody& body, char* errorBuffer) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for its time-outs, which would not suit transfers on worker
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(body.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBodyData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ironpulse");
}

}  // namespace ironpulse
