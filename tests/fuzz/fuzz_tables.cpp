// libFuzzer target: any bytes as any table text. The first byte picks the table; the loader
// must answer with a table or a reason, never crash, hang or leave a table half replaced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
    const auto problems = TableProblems(id, text);
    // The checker and the loader agree on what the game would use.
    std::string why;
    DataTables again;
    const bool used = ParseTable(id, text, again, why) && CheckComplete(id, again, why);
    if (used != problems.empty()) std::abort();
    return 0;
}
