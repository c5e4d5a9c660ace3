/*
 * Gathers the rows of all tables and the single configuration in one value type, so a whole set
 * can be held, passed on or compared as a unit. It checks nothing itself: rows keep the order in
 * which they were put in, and an empty vector looks the same as a table not yet loaded.
 */
#pragma once
#include <optional>
#include <vector>

#include "data/records/BodyScoreLoseWeight.h"
#include "data/records/BodyScoreMusclegain.h"
#include "data/records/DataCharFight.h"
#include "data/records/DataCharacterWeight.h"
#include "data/records/DataIdle.h"
#include "data/records/DataItemAcc.h"
#include "data/records/DataItemAchivement.h"
#include "data/records/DataItemDaily.h"
#include "data/records/DataItemPopupAds.h"
#include "data/records/DataOpponent.h"
#include "data/records/Data_Config.h"
#include "data/records/GroupEx.h"
#include "data/records/RoomsDeco.h"

namespace ironpulse {

// Every tuning table of the game. Tables start empty and the configuration absent until loaded.
struct DataTables {
    std::vector<DataIdle> dataIdlesArm;
    std::vector<DataIdle> dataIdlesLeg;
    std::vector<DataIdle> dataIdlesBody;
    std::vector<GroupEx> listGroupExerciseBoy;
    std::vector<GroupEx> listGroupExerciseGirl;
    // Absent differs from a configuration full of defaults, so test it before use.
    std::optional<Data_Config> data_Config;
    std::vector<BodyScoreMusclegain> bodyScoreMusclegains;
    std::vector<BodyScoreLoseWeight> bodyScoreLoseWeights;
    std::vector<DataItemPopupAds> listItemAds;
    std::vector<RoomsDeco> roomDecors;
    std::vector<DataItemAchivement> dataItemAchivements;
    std::vector<DataItemDaily> dataItemDailies;
    std::vector<DataItemAcc> dataItemAccsBoy;
    std::vector<DataItemAcc> dataItemAccsGirl;
    std::vector<DataCharacterWeight> dataCharacterWeights;
    std::vector<DataOpponent> dataOpponentsMale;
    std::vector<DataOpponent> dataOpponentsFemale;
    std::vector<DataCharFight> dataCharFight;

    // Compares row by row in order, so reordered tables are unequal.
    friend bool operator==(const DataTables&, const DataTables&) = default;
};

}  // namespace ironpulse
