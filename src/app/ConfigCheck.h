#pragma once
// `ironpulse check-config FILE`: reads a remote configuration document (or one table) the way
// the game would and lists every problem by key, row and member, with the range the game
// needs. Exit status 0 when the game would use every table of the file as given, 1 when it
// would fall back to a built-in table for any of them, 2 when the file cannot be read.
#include <iosfwd>
#include <string>

namespace ironpulse {

// The configuration files the checker and the simulator read, as large as the game fetches.
inline constexpr std::size_t kMaxConfigBytes = 8u << 20;

// `table` names the table of a one-table file (a remote key such as "Data_Arm" or a built-in
// name); empty: the file name or the text's own rows member tells.
int CheckConfig(const std::string& path, const std::string& table, std::ostream& out);

}  // namespace ironpulse
