/*
 * Turns the text of a remote document into string tables by key, or into an error with `ok` left
 * false.
 */
#include "data/RemoteDocument.h"

#include <nlohmann/json.hpp>

namespace ironpulse {

RemoteDocument ParseRemoteDocument(std::string_view text) {
    using json = nlohmann::json;
    RemoteDocument out;
    bool tooDeep = false;
    // The callback stops keeping values once the limit is passed, and the final `false` makes
    // malformed text yield a discarded value instead of an exception.
    const json doc = json::parse(
        text.begin(), text.end(),
        [&tooDeep](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDocumentDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    // Tested first, because stopping early can also leave `doc` discarded, which would report the
    // wrong reason.
    if (tooDeep) {
        out.error = "the body nests deeper than " + std::to_string(kMaxDocumentDepth) + " levels";
        return out;
    }
    if (doc.is_discarded() || !doc.is_object()) {
        out.error = "the body is not a JSON object";
        return out;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            out.values[key] = value.get<std::string>();
        } else if (value.is_object() || value.is_array()) {
            out.values[key] = value.dump();
        } else {
            out.ignored[key] = value.type_name();
        }
    }
    out.ok = true;
    return out;
}

}  // namespace ironpulse
