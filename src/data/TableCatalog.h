#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace ironpulse {

// The eighteen data tables, in the order of DataTables.
enum class TableId {
    DataArm,
    DataLeg,
    DataBody,
    GroupExerciseBoy,
    GroupExerciseGirl,
    DataConfig,
    BodyScoreMusclegain,
    BodyScoreLoseWeight,
    ListItemAds,
    ListRoom,
    ListAchivement,
    ListDaily,
    ListAccBoy,
    ListAccGirl,
    ListWeight,
    ListOpponentMale,
    ListOpponentFemale,
    ListDataCharFight,
};

inline constexpr std::size_t kTableCount = 18;

struct TableInfo {
    TableId id;
    const char* field;        // member of DataTables
    const char* remoteKey;    // remote-configuration key; nullptr when the table is built-in only
    const char* builtinName;  // e.g. "data_Arm_Default"
    const char* assetFile;    // e.g. "data_Arm_Default.json"
    const char* wrapper;      // member of the text that holds the rows; nullptr for the configuration object
};

// Indexed by TableId.
const std::array<TableInfo, kTableCount>& AllTables();

const TableInfo& InfoOf(TableId id);

// The built-in JSON text of a table (empty if the build lacks its asset).
std::string_view BuiltinText(TableId id);

}  // namespace ironpulse
