// libFuzzer target: any bytes as any table text. The first byte picks the table; the loader
// must answer with a table or a reason, never crash, hang or leave a table half replaced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableParser.h"

using namespace ironpulse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const TableId id = static_cast<TableId>(data[0] % kTableCount);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    DataTables tables;
    const DataTables before = tables;
    std::string error;
    if (ParseTable(id, text, tables, error)) {
        CheckComplete(id, tables, error);
    } else if (!(tables == before) || error.empty()) {
        std::abort();  // a refused text must leave the tables as they were, and say why
    }
    const TableCheck check = CheckTable(id, text);
    // The checker and the loader of remote texts agree on what the game would use, and on what
    // it would take from the built-in table.
    std::string why;
    DataTables again;
    std::vector<std::string> filled;
    const bool used = ParseRemoteTable(id, text, BuiltinText(id), again, why, filled) && CheckComplete(id, again, why);
    if (used == check.fallsBack) std::abort();
    if ((used && filled.empty()) != check.problems.empty()) std::abort();
    return 0;
}
