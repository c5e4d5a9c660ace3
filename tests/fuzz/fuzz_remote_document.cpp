// libFuzzer target: any bytes as the remote configuration document, then every value the
// game reads through its table loader, as the game does at start-up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/RemoteDocument.h"
#include "data/TableCatalog.h"
#include "data/TableParser.h"

using namespace ironpulse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const RemoteDocument doc = ParseRemoteDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc.ok) return 0;
    DataTables tables;
    for (const TableInfo& t : AllTables()) {
        if (!t.remoteKey) continue;
        const auto it = doc.values.find(t.remoteKey);
        if (it == doc.values.end()) continue;
        std::string error;
        std::vector<std::string> filled;
        if (ParseRemoteTable(t.id, it->second, BuiltinText(t.id), tables, error, filled))
            CheckComplete(t.id, tables, error);
    }
    return 0;
}
