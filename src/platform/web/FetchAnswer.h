#pragma once
// What the page's fetch tells of a transfer that brought no answer.

namespace ironpulse {

// All a page is told of a refused, unreachable or timed-out connection, or of an answer its
// origin may not read (its status is 0 and its status text unset).
inline constexpr const char* kFetchNoAnswer =
    "no answer (the connection failed or timed out, or the server does not allow this page)";

}  // namespace ironpulse
