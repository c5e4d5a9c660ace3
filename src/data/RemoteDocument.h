#pragma once
// The remote configuration document: one JSON object that maps each key to the JSON text of
// its table, e.g. {"Data_Config": "{\"timeAutoTakeMoney\":3}"}. A value written as an object
// or an array (not as a string holding one) is taken as its compact JSON text; any other value
// (number, bool, null) is left out with a note naming its key. Used by the HTTP service and by
// the config checker, so both read a document the same way.
#include <map>
#include <string>
#include <string_view>

namespace ironpulse {

struct RemoteDocument {
    bool ok = false;                           // the text is a JSON object of acceptable depth
    std::string error;                         // why not, when !ok
    std::map<std::string, std::string> values; // key -> table text
    std::map<std::string, std::string> ignored; // key -> kind of a value that is not a JSON text ("number")
};

// Nesting beyond this is refused: dumping a value recurses, and hostile nesting must not
// blow the stack.
inline constexpr int kMaxDocumentDepth = 64;

RemoteDocument ParseRemoteDocument(std::string_view text);

}  // namespace ironpulse
