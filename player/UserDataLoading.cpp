/*
 * Turns a server reply into a player record by running an ordered list of small steps over one
 * shared context. The player step creates the record in the context, and the steps after it write
 * further reply members into that same object, so it has to come before them. Once the members are
 * read, the record is initialised, then its inbox, then the popup mails. Login and
 * resynchronisation share the step functions but order them differently, and the second also
 * carries over the old inbox, sets the clock and starts the mirrors. Work outside the record goes
 * through optional hooks.
 */
#include "player/UserDataLoading.h"

#include <algorithm>

#include "net/records/RecordJson.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;
using Context = UserDataLoadContext;

// The member, or null when it is absent.
const Json* Member(const Context& c, std::string_view key) {
    // The returned pointer refers into the reply itself, so it is usable only while the caller
    // keeps that reply alive.
    auto it = c.Reply.find(key);
    return it == c.Reply.end() ? nullptr : &*it;
}

// Reads a present member into the field (a null resets an optional field and leaves any other).
template <class T>
void ReadMember(const Context& c, std::string_view key, T& field) {
    // When the member is absent the field keeps what it had, which may be a value read earlier
    // from the player object. AtPath supplies the key for error reports.
    if (const Json* value = Member(c, key)) record_json::AtPath(key, [&] { record_json::ReadChecked(*value, field); });
}

// Reads a member that holds a JSON text into the field; absent or null: skipped.
template <class T>
void ReadJsonTextMember(const Context& c, std::string_view key, T& field) {
    const Json* value = Member(c, key);
    if (!value || value->is_null()) return;
    record_json::AtPath(key, [&] {
        if (!value->is_string()) throw record_json::JsonReadError("a JSON text is expected");
        // With exceptions switched off, malformed text comes back as a discarded value, which the
        // next line turns into the same error type as other read failures.
        Json parsed = Json::parse(value->get_ref<const std::string&>(), nullptr, false);
        if (parsed.is_discarded()) throw record_json::JsonReadError("the text is not JSON");
        record_json::ReadChecked(parsed, field);
    });
}

int64_t Now(const Context& c) {
    // Without the hook this reads c.User, so it can be called only after the player step.
    return UserDataLoading::Hooks::Now ? UserDataLoading::Hooks::Now() : c.User->UpdateTime;
}

void ServerTime(Context& c) { ReadMember(c, "server_time", c.ServerTime); }

void ReadPlayer(Context& c) {
    const Json* player = Member(c, "player");
    if (!player || player->is_null()) throw record_json::JsonReadError("player", "the reply has no player");
    // The player may arrive as JSON text or as a nested object; the object is dumped to text so
    // that both forms go through one parser.
    c.User = UserData::GetUserDataFromJson(player->is_string() ? player->get<std::string>() : player->dump());
    // The holder receives the record before the remaining steps have run. Because the pointer is
    // shared, it sees their changes, but code called from this hook finds a record that is not yet
    // initialised.
    if (UserDataLoading::Hooks::SetCurrentPlayer) UserDataLoading::Hooks::SetCurrentPlayer(c.User);
}

void FunctionStarted(Context& c) { ReadMember(c, "function_started", c.User->FunctionStarted); }
void FunctionConfig(Context& c) { ReadMember(c, "function_config", c.User->FunctionConfig); }
void TrainTowerMaxFloor(Context& c) { ReadMember(c, "train_tower_max_floor", c.User->TrainTowerMaxFloor); }

void HolderLists(Context& c) {
    if (UserDataLoading::Hooks::ReadHolderLists) UserDataLoading::Hooks::ReadHolderLists(c.Reply);
}

void ReadTrainTowerSetting(Context& c) {
    ReadJsonTextMember(c, "train_tower_function_setting", c.User->TrainTowerSetting);
}
// Replaces the player object's "romance_time_setting".
void RomanceSetting(Context& c) { ReadJsonTextMember(c, "romance_function_setting", c.User->PreRomanceDic); }
void SeasonSetting(Context& c) { ReadJsonTextMember(c, "season_function_setting", c.User->MainLineTimeSetting); }

void ReadWorldBossInfo(Context& c) {
    const Json* info = Member(c, "kingdom_boss_info");
    // Anything other than an object, null included, is passed over without an error, unlike the
    // romance list below.
    if (info && info->is_object()) record_json::AtPath("kingdom_boss_info", [&] { c.User->InitWorldBossData(*info); });
}

void VisibleRomances(Context& c) {
    const Json* list = Member(c, "visible_romance_list");
    // An absent or null list leaves InitRomance uncalled, while an empty array calls it with an
    // empty list.
    if (!list || list->is_null()) return;
    if (!list->is_array()) throw record_json::JsonReadError("visible_romance_list", "an array is expected");
    std::vector<std::string> romances;
    // An element that is not a string is kept as its JSON text, so the number 12 becomes "12".
    for (const Json& element : *list)
        romances.push_back(element.is_string() ? element.get<std::string>() : element.dump());
    c.User->InitRomance(&romances);
}

void PlayerLabels(Context& c) { ReadMember(c, "player_label", c.User->PlayerLabels); }
void CollectedBattleLogs(Context& c) {
    ReadMember(c, "collected_battle_log_num", c.User->BattleReplayLogMaxCollectNum);
}

// A resynchronisation never sets the clock behind the new record's own.
void SetClockNotBehind(Context& c) {
    // A reply without server_time leaves ServerTime at 0, in which case the UpdateTime of the
    // record wins. With 900 against 1000 the clock is set to 1000.
    if (UserDataLoading::Hooks::SetClock) UserDataLoading::Hooks::SetClock(std::max(c.ServerTime, c.User->UpdateTime));
}

// Replaces the whole mail dictionary of the new record and leaves the context's copy moved from,
// so it must run after the player step and before InitInbox.
void KeepInbox(Context& c) { c.User->MailDictionary = std::move(c.Inbox); }

void Init(Context& c) { c.User->Init(c.PackageName); }

void InitInbox(Context& c) { c.User->InitInbox(Now(c)); }

void CreatePopupMails(Context& c) { c.User->CreatePopupMails(Now(c)); }

// Each hook is tested separately, so an empty one does not stop those after it.
void StartMirrors(Context& c) {
    if (UserDataLoading::Hooks::ChatInit) UserDataLoading::Hooks::ChatInit(*c.User);
    if (UserDataLoading::Hooks::AllianceInit) UserDataLoading::Hooks::AllianceInit(Now(c));
    if (UserDataLoading::Hooks::WorldBossInit) UserDataLoading::Hooks::WorldBossInit();
}

}  // namespace

// The slots are static and shared by all loads. After this call Now falls back to the UpdateTime
// of the record and the other hook calls are skipped.
void UserDataLoading::Hooks::Clear() {
    SetCurrentPlayer = nullptr;
    SetClock = nullptr;
    Now = nullptr;
    ReadHolderLists = nullptr;
    ChatInit = nullptr;
    AllianceInit = nullptr;
    WorldBossInit = nullptr;
}

const std::vector<UserDataLoading::Step>& UserDataLoading::LoginSteps() {
    // The list is built once, on the first call, so the returned reference stays valid for later
    // callers.
    static const std::vector<Step> steps = {
        {"server_time", &ServerTime},
        {"player", &ReadPlayer},
        {"function_started", &FunctionStarted},
        {"function_config", &FunctionConfig},
        {"train_tower_max_floor", &TrainTowerMaxFloor},
        {"function_screen, season_difficulty", &HolderLists},
        {"train_tower_function_setting", &ReadTrainTowerSetting},
        {"romance_function_setting", &RomanceSetting},
        {"season_function_setting", &SeasonSetting},
        {"kingdom_boss_info", &ReadWorldBossInfo},
        {"visible_romance_list", &VisibleRomances},
        {"player_label", &PlayerLabels},
        {"collected_battle_log_num", &CollectedBattleLogs},
        {"Init", &Init},
        {"InitInbox", &InitInbox},
        {"CreatePopupMails", &CreatePopupMails},
    };
    return steps;
}

const std::vector<UserDataLoading::Step>& UserDataLoading::ResyncSteps() {
    // The login's steps without the holder's lists, the members in the order the resynchronisation has always
    // read them, the romances once the clock is set, and the clock and mirror starts that the login manager
    // runs itself on a login.
    static const std::vector<Step> steps = {
        {"server_time", &ServerTime},
        {"player", &ReadPlayer},
        {"train_tower_max_floor", &TrainTowerMaxFloor},
        {"kingdom_boss_info", &ReadWorldBossInfo},
        {"function_started", &FunctionStarted},
        {"function_config", &FunctionConfig},
        {"train_tower_function_setting", &ReadTrainTowerSetting},
        {"romance_function_setting", &RomanceSetting},
        {"season_function_setting", &SeasonSetting},
        {"player_label", &PlayerLabels},
        {"collected_battle_log_num", &CollectedBattleLogs},
        {"KeepInbox", &KeepInbox},
        {"SetClock", &SetClockNotBehind},
        {"visible_romance_list", &VisibleRomances},
        {"Init", &Init},
        {"InitInbox", &InitInbox},
        {"CreatePopupMails", &CreatePopupMails},
        {"ChatInit, AllianceInit, WorldBossInit", &StartMirrors},
    };
    return steps;
}

std::shared_ptr<UserData> UserDataLoading::Run(const std::vector<Step>& steps, UserDataLoadContext& context) {
    // The steps look members up by key, which needs an object; a reply passed as the whole array
    // is rejected here.
    if (!context.Reply.is_object()) throw record_json::JsonReadError("the reply is no object");
    // An exception from a step ends the run without undoing the earlier ones, so the holder may
    // already have the new record when a later member fails to read.
    for (const Step& step : steps) step.Run(context);
    return context.User;
}

std::shared_ptr<UserData> UserDataLoading::Login(const nlohmann::ordered_json& reply, std::string packageName) {
    // The context keeps a reference to the reply, not a copy, and lives no longer than this call.
    UserDataLoadContext context(reply, std::move(packageName));
    return Run(LoginSteps(), context);
}

std::shared_ptr<UserData> UserDataLoading::Resync(const nlohmann::ordered_json& reply, std::string packageName,
                                                  Dict<ProtocolMail> inbox) {
    UserDataLoadContext context(reply, std::move(packageName));
    // The inbox has to be in the context before the run, since the KeepInbox step moves it from
    // there into the new record.
    context.Inbox = std::move(inbox);
    return Run(ResyncSteps(), context);
}
