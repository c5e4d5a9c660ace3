#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataTables.h"
#include "data/TableCatalog.h"

namespace ironpulse {

// What the game indexes without further checks: a complete table has at least this much.
inline constexpr std::size_t kLevelCount = 100;      // idle, body-score and fighter rows: levels 0..99
inline constexpr std::size_t kGroupCount = 5;        // exercise groups 0..4
inline constexpr std::size_t kFirstGroupSize = 3;    // arm, leg and body exercise of group 0
inline constexpr std::size_t kDailySlots = 5;
inline constexpr std::size_t kAccessoryCount = 6;    // accessory ids 0..5 of each client
inline constexpr std::size_t kRoomCount = 5;         // rooms 0..4
inline constexpr std::size_t kDecorationCount = 6;   // decorations of each room
inline constexpr std::size_t kCharacterCount = 2;    // weight milestones of the boy and the girl
inline constexpr std::size_t kMilestoneCount = 20;
inline constexpr std::size_t kLadderLength = 15;     // three leagues of five matches

// Parses one table text and replaces that table of `into`; on failure `into` is left untouched
// and `error` says what was wrong and where (table, member, row).
// A table text is an object whose one member holds the array of rows (the configuration is a
// single object). Missing members keep their defaults, unknown members are ignored, and every
// value must have the JSON type of its field (whole numbers within 32 bits for int fields,
// numbers within float range for float fields) and lie in the range the game can use, given
// next to each field's mapping (no negative price, no zero where the game divides). A missing
// member's default must lie in that range too.
bool ParseTable(TableId id, std::string_view text, DataTables& into, std::string& error);

// Parses a remote table text the same way, over the built-in text of that table: a member the
// remote text leaves out takes the built-in value at the same place (the same row of a table
// indexed by position, the configuration's own member), and each such member is written down in
// `filled` as "key: member ... of row ... is missing; ...". Where there is no built-in value in
// its place (a row beyond the built-in rows, a table whose rows are found by their id), the
// text is refused and the table falls back whole.
bool ParseRemoteTable(TableId id, std::string_view text, std::string_view builtin, DataTables& into,
                      std::string& error, std::vector<std::string>& filled);

// True when the table holds everything the game looks up in it (row counts, tier lists, the
// kind names it parses). A text can parse cleanly and still be incomplete, for instance a
// remote idle table with 40 rows; the game must not run on such a table.
bool CheckComplete(TableId id, const DataTables& tables, std::string& error);

// Every problem of one table text, each naming the table's key, the row and the member and,
// for a value out of range, the range the game needs: a text that does not parse, values of the
// wrong type or range, then what the table lacks. Empty when the game would use the text as given.
// The text is read as a remote one, over the table's built-in text: every missing member is a
// problem too, though the game would run on the table with the built-in value in its place.
struct TableCheck {
    std::vector<std::string> problems;
    bool fallsBack = false;  // the game would refuse the text and use its built-in table
};
TableCheck CheckTable(TableId id, std::string_view text);
std::vector<std::string> TableProblems(TableId id, std::string_view text);

// Parses and checks every built-in table. Returns false with every problem in `error`
// (tables that did load are kept).
bool LoadAllBuiltin(DataTables& into, std::string& error);

}  // namespace ironpulse
