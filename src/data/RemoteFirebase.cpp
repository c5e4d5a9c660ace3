/*
 * Fills the inherited tables at start-up, from the remote service where it gives usable text and
 * from the built-in texts otherwise. Start leads through a short wait and a dependency check to a
 * fetch, which then races a time-out. Whichever ends first sets fetchDone, and that flag keeps the
 * other from loading the tables a second time. Both outcomes finish by setting loadComplite, after
 * the last table has been handled.
 */
#include "data/RemoteFirebase.h"

#include "data/TableParser.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/Analytics.h"

namespace ironpulse {

using eng::Debug;

void RemoteFirebase::SetBuiltinTextsFromAssets() {
    // The cast lets the switch in BuiltinTextOf serve for writing as well, so the pairing of id
    // and field exists once. It is legal because this method is not const, so the referenced field
    // belongs to a modifiable object.
    for (const TableInfo& t : AllTables()) const_cast<std::string&>(BuiltinTextOf(t.id)) = std::string(BuiltinText(t.id));
}

const std::string& RemoteFirebase::BuiltinTextOf(TableId id) const {
    switch (id) {
        case TableId::DataArm: return data_Arm_Default;
        case TableId::DataLeg: return data_Leg_Default;
        case TableId::DataBody: return data_Body_Default;
        case TableId::GroupExerciseBoy: return data_GroupExerciseBoy_Default;
        case TableId::GroupExerciseGirl: return data_GroupExerciseGirl_Default;
        case TableId::DataConfig: return data_Config_Default;
        case TableId::BodyScoreMusclegain: return data_BodyScoreMusclegain_Default;
        case TableId::BodyScoreLoseWeight: return data_BodyScoreLoseWeight_Default;
        case TableId::ListItemAds: return data_ListItemAds_Default;
        case TableId::ListRoom: return data_ListRoom_Default;
        case TableId::ListAchivement: return data_ListAchivement_Default;
        case TableId::ListDaily: return data_ListDaily_Default;
        case TableId::ListAccBoy: return data_ListAccBoy_Default;
        case TableId::ListAccGirl: return data_ListAccGirl_Default;
        case TableId::ListWeight: return data_ListWeight_Default;
        case TableId::ListOpponentMale: return data_ListOpponentMale_Default;
        case TableId::ListOpponentFemale: return data_ListOpponentFemale_Default;
        case TableId::ListDataCharFight: return data_ListDataCharFight_Default;
    }
    // Reached only for an id without a case. A new TableId needs its own case above, or
    // SetBuiltinTextsFromAssets would write that table's text over the config text.
    return data_Config_Default;
}

void RemoteFirebase::Start() {
    Instance = this;
    eng::DontDestroyOnLoad(gameObject());
    // The test configuration never touches the service: the built-in tables are loaded before
    // Start returns.
    if (_isTestConfig) {
        DelayDataDefault();
        return;
    }
    StartCoroutine(CoCheckService());
}

eng::Routine RemoteFirebase::CoCheckService() {
    co_await eng::WaitForSeconds(0.2f);
    // A null service is reported as a missing dependency, so it takes the same fallback as a
    // failed check, and InitializeFirebase can use the pointer without testing it.
    if (!service) {
        OnDependencies(DependencyStatus::UnavailableMissing);
        co_return;
    }
    // The answer may arrive after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing the bare pointer.
    eng::Ref<RemoteFirebase> self(this);
    service->CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (self) self->OnDependencies(status);
    });
}

void RemoteFirebase::OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
        DelayDataDefault();
        return;
    }
    InitializeFirebase();
}

void RemoteFirebase::InitializeFirebase() {
    service->SetCollectionEnabled(true, true);
    Analytics::Sink()->SetCrashCollection(true);
    DebugLog("Remote Config configured and ready!");
    FetchDataAsync();
}

void RemoteFirebase::FetchDataAsync() {
    if (!service) return;
    DebugLog("Fetching data...");
    eng::Ref<RemoteFirebase> self(this);
    service->FetchAsync(0.0, [self](FetchOutcome outcome) {
        if (self) self->FetchComplete(outcome);
    });
    // If the fetch has already answered by now, fetchDone is set and the time-out ends without
    // doing anything.
    StartCoroutine(CoFetchTimeout());
}

eng::Routine RemoteFirebase::CoFetchTimeout() {
    co_await eng::WaitForSeconds(kFetchTimeout);
    if (fetchDone) co_return;
    Debug::LogError("Remote config: no answer within 15 s; using the built-in tables");
    DelayDataDefault();
}

// The outcome and the fetch status only choose the log lines and whether activation is requested.
// The tables are loaded even after a failed fetch, since LoadFromService falls back table by
// table.
void RemoteFirebase::FetchComplete(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Canceled: DebugLog("Fetch canceled."); break;
        case FetchOutcome::Faulted: DebugLog("Fetch encountered an error."); break;
        case FetchOutcome::Completed: DebugLog("Fetch completed successfully!"); break;
    }
    ConfigInfo info = service->Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Pending: DebugLog("Latest Fetch call still pending."); break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                DebugLog("Fetch throttled until " + info.throttledEndTime);
            else
                DebugLog("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Success:
            service->FetchAndActivateAsync();
            DebugLog("Remote data loaded and ready (last fetch time " + info.fetchTime + ").");
            break;
    }
    if (fetchDone) return;  // the time-out already loaded the built-in tables
    // Set before loading so that the time-out still waiting in CoFetchTimeout ends at its own
    // check.
    fetchDone = true;
    LoadFromService();
}

// Parses straight into the tables this object inherits. A damaged text is logged and reported as
// false; the callers here carry on with the next table.
bool RemoteFirebase::LoadBuiltin(TableId id) {
    std::string error;
    if (!ParseTable(id, BuiltinTextOf(id), *this, error)) {
        Debug::LogError("Built-in table " + std::string(InfoOf(id).builtinName) + " is damaged: " + error);
        return false;
    }
    return true;
}

void RemoteFirebase::LoadFromService() {
    // Indexed by table id. All texts are collected before any is parsed, because the log lines
    // below depend on whether at least one key had a value.
    std::string texts[kTableCount];
    std::string known;  // the keys the game asks for, for the log line below
    bool anyGiven = false;
    for (const TableInfo& t : AllTables()) {
        // A table without a remote key keeps an empty text, so the second loop loads its built-in
        // version without logging it as missing.
        if (!t.remoteKey) continue;
        texts[static_cast<std::size_t>(t.id)] = service->GetString(t.remoteKey);
        anyGiven = anyGiven || !texts[static_cast<std::size_t>(t.id)].empty();
        known += known.empty() ? t.remoteKey : std::string(", ") + t.remoteKey;
    }
    // One line for a document that has nothing for the game (a wrong address, another game's
    // document, a failed fetch), rather than one per key.
    if (!anyGiven)
        Debug::LogError("Remote config: none of the keys " + known + " has a value; using the built-in tables");

    for (const TableInfo& t : AllTables()) {
        const std::string& text = texts[static_cast<std::size_t>(t.id)];
        if (text.empty()) {
            // When no key had a value, the single error above already covers it, so the line per
            // table is left out.
            if (t.remoteKey && anyGiven)
                Debug::Log(std::string("Remote table \"") + t.remoteKey +
                                  "\" is missing or empty; using the built-in table");
            LoadBuiltin(t.id);
            continue;
        }
        // A remote text replaces the whole table, but only a sound one: a text that does
        // not parse or holds a value out of range leaves the table untouched, and an
        // incomplete one is replaced again by the built-in table, so the game never runs
        // on a short table.
        // A member the text leaves out takes the built-in value in its place, one line each.
        std::string error;
        std::vector<std::string> filled;
        const bool parsed = ParseRemoteTable(t.id, text, BuiltinTextOf(t.id), *this, error, filled);
        for (const std::string& f : filled) Debug::LogError("Remote table " + f);
        // CheckComplete runs only after a successful parse, as it examines the table just stored;
        // error therefore comes from whichever step failed. A non-empty text also implies a
        // remoteKey, which the message relies on.
        if (!parsed || !CheckComplete(t.id, *this, error)) {
            Debug::LogError(std::string("Remote table \"") + t.remoteKey + "\" rejected (" + error +
                            "); using the built-in table");
            LoadBuiltin(t.id);
        }
    }
    loadComplite = true;
}

// Setting fetchDone here makes the fallback final. If the time-out fires at 15 s and the fetch
// answers at 20 s, FetchComplete still logs the result but returns before LoadFromService, so the
// tables do not change under a running game.
void RemoteFirebase::DelayDataDefault() {
    fetchDone = true;
    for (const TableInfo& t : AllTables()) LoadBuiltin(t.id);
    loadComplite = true;
}

void RemoteFirebase::DebugLog(const std::string& s) { Debug::Log(s); }

}  // namespace ironpulse
