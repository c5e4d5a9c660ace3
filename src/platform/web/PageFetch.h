#pragma once
// What the page's HTTP GETs share: how one is started, and what the page is told of one that
// brought no answer.
#include <emscripten/fetch.h>

#include <cstring>
#include <string>

namespace ironpulse {

// Starts a GET of `url` through the page's fetch, the whole answer kept in memory; `finished`
// runs on the page's thread whether it succeeded or failed, with `userData` in the fetch.
inline emscripten_fetch_t* StartPageGet(const std::string& url, unsigned long timeoutMs, void* userData,
                                        void (*finished)(emscripten_fetch_t*)) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = timeoutMs;
    attr.userData = userData;
    attr.onsuccess = finished;
    attr.onerror = finished;
    return emscripten_fetch(&attr, url.c_str());
}

// All a page is told of a refused, unreachable or timed-out connection, or of an answer its
// origin may not read (its status is 0 and its status text unset).
inline constexpr const char* kFetchNoAnswer =
    "no answer (the connection failed or timed out, or the server does not allow this page)";

}  // namespace ironpulse
