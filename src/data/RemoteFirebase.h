#pragma once
// Holder of every tuning table and of the run-wide flags the scenes hand to each
// other. It asks the remote-configuration service for fresh tables at start-up and
// falls back to the built-in texts table by table; `loadComplite` says all are in.
#include <memory>
#include <string>

#include "data/DataTables.h"
#include "data/TableCatalog.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "services/RemoteConfigService.h"

namespace ironpulse {

class RemoteFirebase : public eng::Behaviour<RemoteFirebase>, public DataTables {
public:
    static inline eng::Ref<RemoteFirebase> Instance;

    // Seconds the fetch may take before the built-in tables are used.
    static constexpr float kFetchTimeout = 15.f;

    // Run-wide flags.
    bool isIngame = false;
    bool isFirstChoiceRun = false;  // the first client was chosen in this run: no daily popup by itself
    bool isWaterFree = false;
    bool isFightLose = false;
    bool isFightWin = false;
    bool _isHack = false;
    bool _isTestConfig = false;
    bool loadComplite = false;
    bool fetchDone = false;

    // Built-in JSON texts, set with the scene.
    std::string data_Config_Default, data_Arm_Default, data_Leg_Default, data_Body_Default,
        data_GroupExerciseBoy_Default, data_GroupExerciseGirl_Default, data_BodyScoreMusclegain_Default,
        data_BodyScoreLoseWeight_Default, data_ListItemAds_Default, data_ListRoom_Default, data_ListAccBoy_Default,
        data_ListAccGirl_Default, data_ListAchivement_Default, data_ListDaily_Default, data_ListWeight_Default,
        data_ListOpponentMale_Default, data_ListOpponentFemale_Default, data_ListDataCharFight_Default;

    // The service; the embedded default answers that it is not available.
    std::shared_ptr<IRemoteConfigService> service;

    // Fills every built-in text field from the texts compiled into the game.
    void SetBuiltinTextsFromAssets();
    const std::string& BuiltinTextOf(TableId id) const;

    void Start() override;

    // Loads every table from its built-in text.
    void DelayDataDefault();
    // Asks the service for fresh values.
    void FetchDataAsync();
    void DebugLog(const std::string& s);

private:
    eng::Routine CoCheckService();
    eng::Routine CoFetchTimeout();
    void OnDependencies(DependencyStatus status);
    void InitializeFirebase();
    void FetchComplete(FetchOutcome outcome);
    void LoadFromService();
    bool LoadBuiltin(TableId id);
};

}  // namespace ironpulse
