/*
 * Keeps one compile-time row per data table, tying its id to the names the rest of the program
 * knows it by, and answers lookups by plain array indexing. The rows must stand in the order of
 * the enum, which is checked while compiling. The text of a table is found in two steps, from the
 * id to its row and from the row's asset file name to the embedded asset.
 */
#include "data/TableCatalog.h"

#include "data/EmbeddedAssets.h"

namespace ironpulse {

namespace {

// The configuration row has a null wrapper because its members sit directly in the top-level
// object, with no list of rows around them. Paired tables, such as the boy and girl accessories,
// share a wrapper name, so the id tells them apart and the wrapper does not.
constexpr std::array<TableInfo, kTableCount> kTables{{
    {TableId::DataArm, "dataIdlesArm", "Data_Arm", "data_Arm_Default", "data_Arm_Default.json", "DataIdle"},
    {TableId::DataLeg, "dataIdlesLeg", "Data_Leg", "data_Leg_Default", "data_Leg_Default.json", "DataIdle"},
    {TableId::DataBody, "dataIdlesBody", "Data_Body", "data_Body_Default", "data_Body_Default.json", "DataIdle"},
    {TableId::GroupExerciseBoy, "listGroupExerciseBoy", "Data_GroupExercise_Boy",
     "data_GroupExerciseBoy_Default", "data_GroupExerciseBoy_Default.json", "ListGroupExercise"},
    {TableId::GroupExerciseGirl, "listGroupExerciseGirl", "Data_GroupExercise_Girl",
     "data_GroupExerciseGirl_Default", "data_GroupExerciseGirl_Default.json", "ListGroupExercise"},
    {TableId::DataConfig, "data_Config", "Data_Config", "data_Config_Default", "data_Config_Default.json", nullptr},
    {TableId::BodyScoreMusclegain, "bodyScoreMusclegains", "Data_BodyScoreMusclegain",
     "data_BodyScoreMusclegain_Default", "data_BodyScoreMusclegain_Default.json", "listBSMusclegain"},
    {TableId::BodyScoreLoseWeight, "bodyScoreLoseWeights", "Data_BodyScoreLoseWeight",
     "data_BodyScoreLoseWeight_Default", "data_BodyScoreLoseWeight_Default.json", "listBSLoseWeight"},
    {TableId::ListItemAds, "listItemAds", "Data_ListItemAds", "data_ListItemAds_Default",
     "data_ListItemAds_Default.json", "listItemAds"},
    {TableId::ListRoom, "roomDecors", "Data_RoomsDeco", "data_ListRoom_Default", "data_ListRoom_Default.json", "roomsDecos"},
    {TableId::ListAchivement, "dataItemAchivements", "Data_Achivement", "data_ListAchivement_Default",
     "data_ListAchivement_Default.json", "dataItemAchivements"},
    {TableId::ListDaily, "dataItemDailies", "Data_Daily", "data_ListDaily_Default", "data_ListDaily_Default.json", "dataItemDailys"},
    {TableId::ListAccBoy, "dataItemAccsBoy", nullptr, "data_ListAccBoy_Default", "data_ListAccBoy_Default.json", "dataItemAccs"},
    {TableId::ListAccGirl, "dataItemAccsGirl", nullptr, "data_ListAccGirl_Default",
     "data_ListAccGirl_Default.json", "dataItemAccs"},
    {TableId::ListWeight, "dataCharacterWeights", nullptr, "data_ListWeight_Default",
     "data_ListWeight_Default.json", "dataCharacterWeights"},
    {TableId::ListOpponentMale, "dataOpponentsMale", nullptr, "data_ListOpponentMale_Default",
     "data_ListOpponentMale_Default.json", "dataOpponents"},
    {TableId::ListOpponentFemale, "dataOpponentsFemale", nullptr, "data_ListOpponentFemale_Default",
     "data_ListOpponentFemale_Default.json", "dataOpponents"},
    {TableId::ListDataCharFight, "dataCharFight", nullptr, "data_ListDataCharFight_Default",
     "data_ListDataCharFight_Default.json", "dataCharFight"},
}};

// This also catches a forgotten row: the array would be filled up with a zeroed row whose id reads
// as DataArm, 0, which does not match its index. A new table therefore needs its enumerator, its
// row and a larger kTableCount together.
constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < kTables.size(); ++i)
        if (static_cast<std::size_t>(kTables[i].id) != i) return false;
    return true;
}
static_assert(InIdOrder(), "the catalogue is looked up by TableId");

}  // namespace

const std::array<TableInfo, kTableCount>& AllTables() { return kTables; }

// There is no bounds check, so id must be one of the enumerators, which run from 0 to 17.
const TableInfo& InfoOf(TableId id) { return kTables[static_cast<std::size_t>(id)]; }

std::string_view BuiltinText(TableId id) { return EmbeddedAsset(InfoOf(id).assetFile); }

}  // namespace ironpulse
