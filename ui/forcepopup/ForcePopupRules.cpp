// The detection rules of the forced pop-up queue and the static checks other features call. Rules only queue;
// every entry is built through the pop-up kind catalogue, so ui/ stays below the features that own the kinds.

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsSpTrainHero.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/CommonPersistentData.h"
#include "net/PlayerPrefsUtil.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/AccountData.h"
#include "player/OperationArea.h"
#include "player/UserData.h"
#include "ui/forcepopup/ChargePopupInfo.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/params/ForcePopupParams.h"

namespace {

// A borrowed pointer, null while no player data is held. The rules dereference it without a test
// because DetectAll returns early on null; code that runs outside a pass, such as the fund checks,
// has to test it.
UserData* User() { return UserDataUpdateManager::UserDataInstance.get(); }
bool AllianceLoaded() {
    const auto& loaded = ForcePopUpManager::AllianceQueries::Loaded;
    return loaded ? loaded() : UserDataUpdateManager::AllianceInstance != nullptr;
}
// The device clock in UTC seconds: the cool-downs of the summon pools, the battle passes and the sign-ins.
int64_t DeviceNow() { return Foundation::Utility::GetTimeStamp(); }

// Player id + key, the stored key of a mark that belongs to one player.
std::string PlayerKey(std::string_view key) { return PlayerPrefsUtil::GetRealKey(key); }

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Without a further separator, find gives npos and min turns it into the text's end, which makes
// the last part and then ends the loop. "a;b" gives two parts, "a;" gives "a" and an empty part,
// and an empty text gives one empty part, so the callers test for an empty stash first.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The separator goes in only once the text has content, so {"a", "b"} gives "a;b" with nothing at
// either end, and Split gives the same ids back as long as none is empty or holds the separator.
std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// Area test: no areas, or the area of the player's kingdom among them.
bool AreaPasses(const std::vector<std::string>& areas, const UserData& user) { return InOperationArea(user, areas); }

// Unlock test: the cost response of the unlock cost, reporting missing resources; a record without one passes.
bool UnlockPasses(UserData& user, const std::shared_ptr<Cost>& cost) {
    return !cost || AbstractUserCommand::GetCostResponseEnum(&user, *cost, GdsEnumTaskType::None, true, 0) == 0;
}

// Asks Cost::Check directly, without the resource reporting that UnlockPasses turns on; a missing
// cost passes here too.
bool CostPasses(UserData& user, const std::shared_ptr<Cost>& cost) { return !cost || cost->Check(&user, nullptr) == 0; }

// The value under the key, or null.
template <class Map, class Key>
auto* FindIn(Map& map, const Key& key) {
    // The pointer leads into the map itself, so it must not be used after its entry is erased. For
    // a map with bool values, null means "no entry", which is different from a pointer to false.
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

template <class T>
const T* Record(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id) {
    // A table that is not loaded and an id that is not in it both give null, so a rule needs one
    // test for the two cases.
    const T* record = nullptr;
    if (!table || !table->TryGetValue(id, record)) return nullptr;
    return record;
}

// The class of the entries each kind name built, so a rule can ask whether one of its kind is queued.
StringMap<std::type_index>& BuiltKinds() {
    // Filled by Queue and read by QueueHolds. A kind has no entry here until it has been built
    // once in this process.
    static StringMap<std::type_index> kinds;
    return kinds;
}

// Builds an entry of a kind through the catalogue and queues it; a kind without a builder is logged there.
template <class... Args>
bool Queue(std::string_view kind, Args... args) {
    // Args are deduced by value and form the builder's exact signature, so a call has to pass the
    // very types the kind was registered with; an int in place of a bool, for instance, would find
    // no matching builder and queue nothing.
    auto popInfo = ForcePopupKinds::Create<Args...>(kind, std::move(args)...);
    if (!popInfo) return false;
    // typeid on a reference to a polymorphic object gives its real class, not AbstractPopInfo. It
    // is read before the move below, which leaves popInfo empty.
    const auto& built = *popInfo;
    BuiltKinds().insert_or_assign(std::string(kind), std::type_index(typeid(built)));
    ForcePopUpManager::PushPopInfoAction.Invoke(std::move(popInfo));
    return true;
}

// Runs a feature's automatic command by wire name, stamped with the given time, for the player.
template <class... Args>
void ExecuteAuto(std::string_view name, int64_t time, UserData& user, Args... args) {
    // The command gets shared ownership of the player, so the user must already be held by a
    // shared_ptr. The pointer is typed as Data, because the catalogue call is instantiated with
    // exactly that argument type. When the catalogue gives no command, nothing runs.
    std::shared_ptr<Data> data = user.shared_from_this();
    if (auto command =
            CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, Args...>(name, time, data, std::move(args)...))
        command->Execute();
}

}  // namespace

const std::vector<ForcePopUpManager::NamedRule>& ForcePopUpManager::Rules() {
    using M = ForcePopUpManager;
    // The table's order is the order of running. It also shows in the queue: entries that share a
    // list and have equal Order keep the order in which their rules pushed them, so moving a line
    // here can change what opens first.
    static const std::vector<NamedRule> rules = {
        {"DetectBindingRemindPopup", &M::DetectBindingRemindPopup},
        {"DetectSummonPopup", &M::DetectSummonPopup},
        {"CheckChoicePackageRequirements", &M::CheckChoicePackageRequirements},
        {"DetectTitanPopup", &M::DetectTitanPopup},
        {"DetectWorldBossPopup", &M::DetectWorldBossPopup},
        {"DetectChallengeEventPopup", &M::DetectChallengeEventPopup},
        {"DetectLoginReward", &M::DetectLoginReward},
        {"DetectChallengeBattleNoticePopup", &M::DetectChallengeBattleNoticePopup},
        {"DetectBreakThrough", &M::DetectBreakThrough},
        {"DetectHopscotch", &M::DetectHopscotch},
        {"DetectEventDraw", &M::DetectEventDraw},
        {"DetectSeasonEvent", &M::DetectSeasonEvent},
        {"DetectRankingArena", &M::DetectRankingArena},
        {"DetectTournament", &M::DetectTournament},
        {"DetectBattlePassPopup", &M::DetectBattlePassPopup},
        {"DetectGve", &M::DetectGve},
        {"DetectSign", &M::DetectSign},
        {"DetectAllianceWarPopup", &M::DetectAllianceWarPopup},
        {"DetectPopupMail", &M::DetectPopupMail},
        {"DetectEventTowerPopup", &M::DetectEventTowerPopup},
        {"DetectLuckyBag", &M::DetectLuckyBag},
        {"DetectAllianceMission", &M::DetectAllianceMission},
        {"DetectArmsRacePopup", &M::DetectArmsRacePopup},
        {"DetectSuperAllianceWarChestPopup", &M::DetectSuperAllianceWarChestPopup},
        {"DetectSpQuestPopup", &M::DetectSpQuestPopup},
        {"DetectSpUnlock", &M::DetectSpUnlock},
    };
    return rules;
}

void ForcePopUpManager::DetectAll() {
    // This one test is what lets the rules use *User() directly.
    if (!User()) return;
    for (const NamedRule& rule : Rules()) {
        // A rule that meets broken data is logged and skipped; the others still run.
        try {
            (this->*rule.run)();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("The forced pop-up rule ") + rule.name + " failed: " + e.what());
        }
    }
}

// Looks for a waiting entry by class, not by name: the class the kind last built is compared with
// that of each queued entry of the type. An entry that has already opened has left the queue and
// is not found, so this prevents doubles in the queue but not a second showing later.
bool ForcePopUpManager::QueueHolds(GdsEnumForcedPopupType type, const char* kindName) const {
    auto it = BuiltKinds().find(std::string_view(kindName));
    if (it == BuiltKinds().end()) return false;
    for (const PopInfoPtr& popInfo : Queued(type)) {
        const auto& queued = *popInfo;
        if (std::type_index(typeid(queued)) == it->second) return true;
    }
    return false;
}

// 1
void ForcePopUpManager::DetectBindingRemindPopup() {
    // A missing account counts as not bound, and players below level 4 are left alone. The flag is
    // set only when an entry was really built, so a kind without a builder is tried again on the
    // next pass; once set, it holds until ResetStaticFields.
    const auto& account = UserDataUpdateManager::AccountDataInstance;
    if (_bindingPopupShowed || (account && account->GetBindingAnyThirdAccount()) || User()->Level < 4) return;
    if (Queue("BindingRemindPopInfo")) _bindingPopupShowed = true;
}

// 2
void ForcePopUpManager::DetectSummonPopup() {
    // Runs in two halves: first the marks of pools that are gone are removed, then each current
    // pool is weighed against its own limit of showings and its cool-down. The stash is the list
    // of pool ids the previous pass kept marks for, and it ties the two halves together.
    UserData& user = *User();
    std::vector<std::string> pools;
    UserData::GetSummonPoolData(pools, user, Foundation::Utility::GetServerTimeStamp(), user.KingdomId, TutorialGuideHook::Guiding());
    const std::string stashKey = PlayerKey("StashSummonPool");
    if (const std::string stash = ForcePopupMarks::GetText(stashKey); !stash.empty()) {
        // With a stash of "a;b" and current pools b and c, the marks of a are deleted while those
        // of b stay. If pool a comes back later, its count starts from 0 again.
        for (const std::string& pool : Split(stash, ';')) {
            if (Contains(pools, pool)) continue;
            ForcePopupMarks::Delete(PlayerKey("SummonPoolPopUpTimes" + pool));
            ForcePopupMarks::Delete(PlayerKey("SummonPoolPopUpCdTime" + pool));
        }
        ForcePopupMarks::Delete(stashKey);
    }
    std::vector<std::string> stashed;
    const int64_t device = DeviceNow();
    for (const std::string& pool : pools) {
        const GdsSummon* record = Record(GdsManager::IdSummonDictionary, pool);
        // A PopupTimes of 0 means the pool has no pop-up, so it gets no marks and needs no place
        // in the stash.
        if (!record || record->PopupTimes == 0) continue;
        // Noted before the limits are tested: a pool that is only cooling down still has marks,
        // and they must be found for removal once the pool is gone.
        stashed.push_back(pool);
        const std::string timesKey = PlayerKey("SummonPoolPopUpTimes" + pool);
        const std::string cdKey = PlayerKey("SummonPoolPopUpCdTime" + pool);
        const int32_t times = ForcePopupMarks::GetInt(timesKey);
        // With PopupTimes 3 and PopupCd 600, a pool with 1 showing 200 seconds ago waits, one with
        // 2 showings 600 seconds ago goes on, and one with 3 is finished. A missing time mark
        // reads as 0, so the first showing is not held up by the cool-down.
        if (times >= record->PopupTimes || device - ForcePopupMarks::GetInt(cdKey) < record->PopupCd) continue;
        // The marks count queued entries, not opened ones; they are written before the entry waits
        // its turn.
        ForcePopupMarks::SetInt(timesKey, times + 1);
        ForcePopupMarks::SetInt(cdKey, static_cast<int32_t>(device));
        Queue("SummonAdPopInfo", pool);
    }
    // The old stash was deleted above, so when no pool qualifies there is simply no stash until a
    // later pass writes one.
    if (!stashed.empty()) ForcePopupMarks::SetText(stashKey, Join(stashed, ';'));
}

// 3
void ForcePopUpManager::CheckChoicePackageRequirements() {
    UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    for (const std::string& package : user.CheckChoicePackagePopup(now)) {
        // The automatic command runs for each package before its entry is queued. The int32_t is
        // spelled out because the argument types select the command's signature in the catalogue.
        ExecuteAuto("cpu_popup_mark", now, user, package, int32_t{1});
        Queue("ChoicePackagePopInfo", package, true);
    }
}

// 4
void ForcePopUpManager::DetectTitanPopup() {
    const UserData& user = *User();
    if (!user.ForcePopDic) return;
    const ForcePop* record = FindIn(*user.ForcePopDic, static_cast<int32_t>(ForcePopEnum::Titan));
    // The rule leaves the record in ForcePopDic, so the next pass meets it again; the queue test
    // keeps a second entry from joining one that still waits.
    if (!record || QueueHolds(GdsEnumForcedPopupType::RewardShow, "TitanPopInfo")) return;
    Queue("TitanPopInfo", *record);
}

// 5
void ForcePopUpManager::DetectWorldBossPopup() {
    UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    if (user.WorldBossOpenType() == GdsEnumOpenType::Closed || !user.WorldBossStateData) return;
    // Two windows have to agree: the fight window of the player's world boss state, both ends
    // included, and further down the end time kept in the pop-up record, which must still lie
    // ahead.
    if (now < user.WorldBossStateData->FightStartTime || now > user.WorldBossStateData->FightEndTime) return;
    if (!user.ForcePopDic) return;
    const ForcePop* record = FindIn(*user.ForcePopDic, static_cast<int32_t>(ForcePopEnum::WorldBoss));
    if (!record || !record->WorldBoss || record->WorldBoss->FightEndTime <= now) return;
    if (QueueHolds(GdsEnumForcedPopupType::EventPreview, "WorldBossPopInfo")) return;
    // record points into ForcePopDic, and the command below may take that entry out. The copy
    // gives both the pop-up and the command data that does not depend on the dictionary.
    const ForcePop copy = *record;
    Queue("WorldBossPopInfo", copy);
    // Stamped with the player's UpdateTime rather than the server time used for the tests above.
    ExecuteAuto("remove_world_boss_force_pop", user.UpdateTime, user, copy);
}

// 6
void ForcePopUpManager::DetectChallengeEventPopup() {
    UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The flag goes false once an entry has been queued and OnEnable sets it again, so one
    // enabling of the manager brings at most one entry from this rule.
    if (!_needDetectChallengeEvent || user.IsInPeriodBySecondPlan(now)) return;
    const GdsSetting* setting = GdsManager::GdsSetting();
    // Without loaded settings the requirement becomes -1, which lets the level test pass.
    if (user.Level < (setting ? setting->QuestRequirement : -1) || !user.ChallengeEvents) return;
    const std::string ongoingKey = "ChallengeEventOngoing" + user.Id;
    // Events without a record, or outside the player's area, are passed over and do not count as
    // the deciding one.
    for (const auto& [id, event] : *user.ChallengeEvents) {
        const GdsChallengeEvent* record = Record(GdsManager::IdChallengeEventDictionary, id);
        if (!record || !AreaPasses(record->OpAreaList, user)) continue;
        // The first event with a record decides.
        if (user.ChallengeEventFightHasFinished(now, id) || event.FightBeginTime >= now) {
            _needDetectChallengeEvent = true;
            // The fight is over or has not begun, so the mark is removed and the next fight can be
            // announced.
            ForcePopupMarks::Delete(ongoingKey);
            return;
        }
        // The mark holds an event id. With a fight ending at 1000, a time of 900 and a mark equal
        // to this id, nothing is queued; a mark with another id, or none, lets the entry through.
        // This rule reads and deletes the mark but does not set it.
        const bool shownDuringThisFight = now < event.FightEndTime && ForcePopupMarks::GetText(ongoingKey) == id;
        if (!shownDuringThisFight) {
            _needDetectChallengeEvent = false;
            Queue("ChallengeEventPreViewPopInfo", std::string(id));
        }
        return;
    }
}

// 7
void ForcePopUpManager::DetectLoginReward() {
    const UserData& user = *User();
    const GdsSign* sign = Record(GdsManager::IdSignDictionary, "0");
    if (_loginRewardPopupHaveShowed || !sign) return;
    // The version text is compared as one number with its dots removed: "1.20.3" becomes 1203. An
    // empty or unreadable text becomes 0.
    std::string digits = sign->ExportOldestVersion;
    std::erase(digits, '.');
    const int64_t oldest = digits.empty() ? 0 : ForcePopupMarks::ParseInt64(digits).value_or(0);
    if (user.RegisterClientVersion >= oldest) return;
    // No reward days from the server count as none collected, as the empty list a player starts with does.
    int64_t collected = 0;
    if (user.LoginRewardDictionary)
        for (const auto& [day, status] : *user.LoginRewardDictionary)
            if (status == 1) ++collected;
    // Whole days of 86400 seconds since registration: 200000 seconds count as 2. With 2 rewards
    // collected the rule goes on, with 3 it stops because fewer days have passed than rewards were
    // taken, and with 7 it stops for good.
    const int64_t days = (Foundation::Utility::GetServerTimeStamp() - user.RegisterTime) / 86400;
    if (collected > 6 || days < collected) return;
    // Set only when the entry was built, and static, so the pop-up is queued once until
    // ResetStaticFields even if the manager is enabled again.
    if (Queue("LoginRewardPopInfo")) _loginRewardPopupHaveShowed = true;
}

// 8
void ForcePopUpManager::DetectChallengeBattleNoticePopup() {
    const UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const GdsEnumOpenType open = user.ChallengeBattleOpenType();
    if (open == GdsEnumOpenType::Closed) return;
    // The trial and the open phase have separate marks, so having seen one does not hide the
    // other. Only the mark's presence counts, not its value.
    if (ForcePopupMarks::Has(std::string("ChallengeBattle") + (open == GdsEnumOpenType::Trial ? "Trial" : "Open")))
        return;
    // The start belongs to the window and the end does not: for a fight from 1000 to 2000, the
    // time 1000 passes and 2000 does not.
    if (!user.ChallengeBattle || now < user.ChallengeBattle->FightBeginTime ||
        now >= user.ChallengeBattle->FightEndTime)
        return;
    if (QueueHolds(GdsEnumForcedPopupType::EventPreview, "ChallengeBattlePopInfo")) return;
    Queue("ChallengeBattlePopInfo");
}

// 9
void ForcePopUpManager::DetectBreakThrough() {
    const UserData& user = *User();
    const GdsGrowStar* growStar = Record(GdsManager::IdGrowStarDictionary, "0");
    // The level requirement comes from the first unlock cost of record "0"; an empty list or a
    // null first cost ends the rule before it is dereferenced.
    if (!growStar || growStar->UnlockCost.empty() || !growStar->UnlockCost.front()) return;
    if (user.Level < growStar->UnlockCost.front()->MinPlayerLevel) return;
    // Two guards for two spans of time: the stored mark lasts across starts, while the member flag
    // covers the time between queueing here and the mark being set.
    if (ForcePopupMarks::GetInt("BreakThroughPopup") == 1 || _haveAddGrowStar) return;
    if (Queue("HeroBreakThroughPopInfo")) _haveAddGrowStar = true;
}

// 10
void ForcePopUpManager::DetectHopscotch() {
    UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const auto& table = GdsManager::IdHopscotchDictionary;
    if (!table) return;
    for (const std::string& id : table->Keys()) {
        const GdsHopscotch* record = table->Item(id);
        if (!record) continue;
        // Both ends are excluded, so an event running from 1000 to 2000 counts from 1001 to 1999.
        if (now <= record->TimeSchedule.FightTimeStart || now >= record->TimeSchedule.FightTimeEnd) continue;
        // _haveAddEventDraw is shared with DetectEventDraw, which runs later in the pass, so an id
        // queued here is not queued again there.
        if (!UnlockPasses(user, record->UnlockCost) || Contains(_haveAddEventDraw, id)) continue;
        // The template path doubles as the key of the stored mark; a value of 1 keeps the entry
        // out.
        if (ForcePopupMarks::GetInt(record->PopupTemplatePath) == 1) continue;
        // The id is remembered even when the path is empty and nothing is queued, so such a record
        // is not tested again by this manager.
        _haveAddEventDraw.push_back(id);
        if (!record->PopupTemplatePath.empty())
            Queue("EventDrawPopInfo", std::pair<std::string, EventActivityType>(id, EventActivityType::Hopscotch));
    }
}

// 11
void ForcePopUpManager::DetectEventDraw() {
    UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const auto& table = GdsManager::IdEventDrawDictionary;
    if (!table) return;
    for (const std::string& id : table->Keys()) {
        const GdsEventDraw* record = table->Item(id);
        if (!record) continue;
        // A record without an area list is treated as one with an empty list, which is open to all
        // areas; likewise a missing schedule becomes an empty one below.
        if (!AreaPasses(record->OpAreaList.value_or(std::vector<std::string>{}), user)) continue;
        int32_t index = 0;
        // index is only there for the call to fill in; the rule needs just the yes or no.
        if (!GdsEventDraw::InTimeLimits(now, index,
                                        record->EventTimeSchedule.value_or(std::vector<EventTimeSchedule>{})))
            continue;
        // The draw "3" has a condition of its own: the player's groups must contain "16_a" and
        // must not contain "16_b".
        if (id == "3" &&
            (!user.PlayerGroup || !FindIn(*user.PlayerGroup, "16_a") || FindIn(*user.PlayerGroup, "16_b") != nullptr))
            continue;
        if (user.ExpireDrawDictionary) {
            // Only an entry that is present and true shuts the draw out; no entry, or one that is
            // false, lets it go on.
            const bool* expired = FindIn(*user.ExpireDrawDictionary, id);
            if (expired && *expired) continue;
        }
        if (!UnlockPasses(user, record->UnlockCost) || Contains(_haveAddEventDraw, id)) continue;
        if (ForcePopupMarks::GetInt(record->PopupTemplate) == 1) continue;
        // Noted per manager, so later scene changes do not queue the same draw again while its
        // stored mark is still unset.
        _haveAddEventDraw.push_back(id);
        Queue("EventDrawPopInfo", std::pair<std::string, EventActivityType>(id, EventActivityType::EventDraw));
    }
}

// 12
void ForcePopUpManager::DetectSeasonEvent() {
    UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const auto& table = GdsManager::IdSeasonEventDictionary;
    if (!table) return;
    for (const std::string& id : table->Keys()) {
        const GdsSeasonEvent* record = table->Item(id);
        // The server's list has to hold the event as well as the local table; a local record alone
        // is not enough.
        if (!record || !user.ServerSeasonEvents || !FindIn(*user.ServerSeasonEvents, id)) continue;
        if (!AreaPasses(record->OpAreaList, user)) continue;
        EventTimeSchedule window;
        int32_t status = 0;
        if (!record->InTime(now, window, status)) continue;
        if (!UnlockPasses(user, record->UnlockCost) || Contains(_haveAddSeasonEvent, id)) continue;
        // NoticePopup serves as the key of the count, and the same text with "popup_time" appended
        // as the key of the last showing. The rule only reads these two marks.
        const int32_t count = ForcePopupMarks::GetInt(record->NoticePopup);
        // A record without a usable limit or cool-down is shown once, so any count above 0 holds
        // it back. Otherwise both must allow it: with PopupTimes 3 and PopupCd 600, a count of 1
        // and a last showing 700 seconds ago pass, while 500 seconds ago does not.
        if (record->PopupTimes < 1 || record->PopupCd < 1) {
            if (count > 0) return;
        } else if (count >= record->PopupTimes ||
                   now - ForcePopupMarks::GetInt(record->NoticePopup + "popup_time") < record->PopupCd) {
            return;
        }
        _haveAddSeasonEvent.push_back(id);
        Queue("SeasonEventPopInfo", std::string(id), EventEntryEnum::Event);
    }
}

// 13
void ForcePopUpManager::DetectRankingArena() {
    UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    if (RankingArenaPopupDetected || user.RankArenaOpenType() == GdsEnumOpenType::Closed) return;
    // Tested before the flag is set, so passes that run before the fight begins do not use up the
    // one look.
    if (now <= user.RankArenaFightStartTime || now >= user.RankArenaFightEndTime) return;
    // From here on the process has had its look, whatever the tests below decide; only
    // ResetStaticFields allows another.
    RankingArenaPopupDetected = true;
    // The mark keeps the start time of the fight it was shown for, as text. A new fight has
    // another start time, so an old mark does not hide it and needs no clearing.
    if (ForcePopupMarks::GetText(PlayerKey("-RankArenaPopped")) == std::to_string(user.RankArenaFightStartTime)) return;
    // Without an arena id or its record there is no cost to test, and the entry is queued.
    const GdsRankingArena* arena =
        user.RankArenaId ? Record(GdsManager::IdRankingArenaDictionary, *user.RankArenaId) : nullptr;
    if (arena && !CostPasses(user, arena->UnlockCost)) return;
    Queue("RankArenaPopInfo");
}

// 14
void ForcePopUpManager::DetectTournament() {
    const UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    if (TournamentPopupDetected) return;
    // This window lies before the fights: after the start of viewing and before the start of
    // fighting, so a tournament already under way is no longer announced.
    if (now <= user.TournamentViewStartTime || now >= user.TournamentFightStartTime) return;
    // As in DetectRankingArena, the flag is spent once the window is met, even if the mark or the
    // level then stops the rule.
    TournamentPopupDetected = true;
    // Compared with the coming fight's start time, so a mark left by an earlier tournament does
    // not match.
    if (ForcePopupMarks::GetText(PlayerKey("-TournamentPopped")) == std::to_string(user.TournamentFightStartTime))
        return;
    // Without tournament settings on the player there is no level to reach and the test is passed
    // over.
    if (user.GdsTournamentSetting && user.Level < user.GdsTournamentSetting->UnlockLevel) return;
    Queue("TournamentPopInfo");
}

// 15
void ForcePopUpManager::DetectBattlePassPopup() {
    UserData& user = *User();
    // Keeps all held ids, including passes already gained or out of their time, so that the
    // cleanup below removes marks only for passes the player no longer has.
    std::vector<std::string> held;
    if (user.BattlePassDataDic)
        for (const auto& [id, pass] : *user.BattlePassDataDic) held.push_back(id);
    const std::string stashKey = PlayerKey("StashBattlePass");
    if (const std::string stash = ForcePopupMarks::GetText(stashKey); !stash.empty()) {
        // The same cleanup as in DetectSummonPopup, with a third mark for the first showing; all
        // three must go together, or a pass that returns would meet an old start time.
        for (const std::string& id : Split(stash, ';')) {
            if (Contains(held, id)) continue;
            ForcePopupMarks::Delete(PlayerKey("BattlePassPopUpTimes" + id));
            ForcePopupMarks::Delete(PlayerKey("BattlePassPopUpCdTime" + id));
            ForcePopupMarks::Delete(PlayerKey("BattlePassPopUpStartTime" + id));
        }
        ForcePopupMarks::Delete(stashKey);
    }
    std::vector<std::string> stashed;
    const int64_t device = DeviceNow();
    const std::string package = PlinthUtils::Utility::GetPackageName();
    for (const std::string& id : held) {
        // held was filled from this same dictionary, so the lookup finds the id.
        const BattlePassData& pass = *FindIn(*user.BattlePassDataDic, id);
        const GdsBattlePass* record = Record(GdsManager::IdBattlePassDictionary, id);
        if (!record || pass.BattlePassGainStatus == BattlePassStatus::HaveGain) continue;
        // The pass's window is tested against the device clock, the same clock that writes the
        // marks below, so the differences compare like with like.
        if (device < pass.StartTime || device > pass.ViewEndTime || !user.AdjustBattlePassPackage(package, id))
            continue;
        // Noted before the limits, so the marks of a pass that is cooling down or past its
        // duration can still be found for removal.
        stashed.push_back(id);
        const std::string startKey = PlayerKey("BattlePassPopUpStartTime" + id);
        const std::string cdKey = PlayerKey("BattlePassPopUpCdTime" + id);
        const std::string timesKey = PlayerKey("BattlePassPopUpTimes" + id);
        const std::string start = ForcePopupMarks::GetText(startKey);
        // The duration runs from the first showing: with PopupDuration 1000 and a start mark of
        // 5000, the time 6000 still passes and 6001 does not. A pass never shown has no start mark
        // and is not limited by this.
        if (!start.empty() && device - ForcePopupMarks::GetTime(startKey) > record->PopupDuration) continue;
        if (device - ForcePopupMarks::GetInt(cdKey) < record->TimeInterval) continue;
        const int32_t times = ForcePopupMarks::GetInt(timesKey);
        // Only the first showing writes the start; writing it again would push the end of the
        // duration forward each time.
        if (times < 1) ForcePopupMarks::SetText(startKey, std::to_string(device));
        ForcePopupMarks::SetInt(timesKey, times + 1);
        ForcePopupMarks::SetInt(cdKey, static_cast<int32_t>(device));
        Queue("BattlePassPopInfo", std::string(id));
    }
    if (!stashed.empty()) ForcePopupMarks::SetText(stashKey, Join(stashed, ';'));
}

// 16
void ForcePopUpManager::DetectGve() {
    UserData& user = *User();
    if (!AllianceLoaded() || !AllianceQueries::Gve) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The braces copy both ids, so mapId stays valid even if the command below changes the
    // player's data.
    for (const std::string& mapId : {user.NormalGveId, user.ActivityGveId}) {
        if (mapId.empty()) continue;
        const std::optional<AllianceQueries::GveMap> map = AllianceQueries::Gve(mapId);
        if (!map || !map->Unlocked || !user.GvePlayerDataDict) continue;
        const GvePlayerData* player = FindIn(*user.GvePlayerDataDict, mapId);
        // A map whose PopupView is already set is passed over. The fight window includes both its
        // ends.
        if (!player || player->PopupView || now < map->FightStartTime || now > map->FightEndTime) continue;
        // Runs for each map that passed, ahead of queueing its entry, and is stamped with the
        // server time used for the test.
        ExecuteAuto("auto_save_gve_force_pop_state", now, user, mapId);
        Queue("GvePopInfo", mapId, map->ChoiceGveSeasonId);
    }
}

// 17
void ForcePopUpManager::DetectSign() {
    const UserData& user = *User();
    if (!user.SignDictionary) return;
    const int64_t device = DeviceNow();
    for (const auto& [id, sign] : *user.SignDictionary) {
        // The sign-in as a whole must be collectable, and below at least one of its days as well;
        // a missing day list counts as nothing to collect.
        if (sign.DailyBonusStatus != SignStatus::CanCollect || !sign.DailyBonusRewardStatus) continue;
        bool collectable = false;
        for (const auto& [day, status] : *sign.DailyBonusRewardStatus)
            collectable = collectable || status == SignRewardStatus::CanCollect;
        // The list stops a second entry from the same manager, even after the cool-down has run
        // out; the stored time below does the same work across starts.
        if (!collectable || Contains(_haveAddSign, id)) continue;
        const GdsSign* record = Record(GdsManager::IdSignDictionary, id);
        const std::string key = PlayerKey("LastSignPopTime" + id);
        // With PopupCd 600 and a last showing 500 seconds ago the sign-in waits. A missing mark
        // reads as 0, so a first showing goes through.
        if (!record || device - ForcePopupMarks::GetInt(key) < record->PopupCd) continue;
        ForcePopupMarks::SetInt(key, static_cast<int32_t>(device));
        _haveAddSign.push_back(id);
        Queue("SignPopInfo", std::string(id));
    }
}

// 18
void ForcePopUpManager::DetectAllianceWarPopup() {
    UserData& user = *User();
    // These conditions stand before both halves of the rule, the call to apply and the settlement.
    // An unset CheckGvgUnlock query counts as no.
    if (!AllianceLoaded() || !user.CheckPlayerUnlockAllianceWar() || !AllianceQueries::CheckGvgUnlock ||
        !AllianceQueries::CheckGvgUnlock())
        return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // With applying from 1000 to 2000, a last exposure at 400 and a time of 1500, the entry is
    // queued; an exposure at 1000 or later means this war was already announced, and from 2000 on
    // preparation has begun.
    if (const auto schedule = GdsAllianceWarSetting::GetAllianceWarTime(now);
        schedule && user.AllianceWarExposureTime < schedule->ApplyStartTime && now >= schedule->ApplyStartTime &&
        now < schedule->PrepareStartTime) {
        ExecuteAuto("save_alliance_war_popup_time", now, user);
        Queue("AllianceWarPopInfo");
    }
    if (!user.ForcePopDic) return;
    const ForcePop* record = FindIn(*user.ForcePopDic, static_cast<int32_t>(ForcePopEnum::AllianceWar));
    // The record stays in ForcePopDic here, so the queue test is what keeps later passes from
    // adding a second settlement while one waits.
    if (record && !QueueHolds(GdsEnumForcedPopupType::RewardShow, "AllianceWarSettlementPopInfo"))
        Queue("AllianceWarSettlementPopInfo", *record);
}

// 19
void ForcePopUpManager::DetectPopupMail() {
    const UserData& user = *User();
    if (!user.PopupMailIds) return;
    for (const auto& [id, mail] : *user.PopupMailIds) {
        // The mail needs a local record and must not be collected yet; the id list then keeps each
        // mail to one entry per manager.
        if (!FindIn(GdsManager::IdPopupMail, id) || mail.IsCollected || Contains(_haveAddPopupMailIds, id)) continue;
        _haveAddPopupMailIds.push_back(id);
        Queue("PopupMailInfo", std::string(id));
    }
}

// 20
void ForcePopUpManager::DetectEventTowerPopup() {
    UserData& user = *User();
    if (!user.EventTowerDataDict) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    for (auto& [id, tower] : *user.EventTowerDataDict) {
        // The tower's own Id picks the record and the dictionary key stands in when it is empty.
        // The time of the last pop-up is kept under the dictionary key in either case.
        const GdsEventTower* record = Record(GdsManager::IdEventTowerDictionary, tower.Id.empty() ? id : tower.Id);
        if (!record) continue;
        auto& persistent = CommonPersistentData::EventTowerPersistentData();
        const int64_t* last = FindIn(persistent.EventTowerPopupTime, id);
        // A tower without a stored time counts from 0. With PopupDuration 600 and a last pop-up at
        // 1000, the next is possible from 1600.
        if (now - (last ? *last : 0) < record->PopupDuration) continue;
        const std::shared_ptr<const ScheduleTime> schedule = tower.GetScheduleTime(now);
        if (!schedule || now < schedule->FightStartTime || now >= schedule->FightEndTime) continue;
        Queue("EventTowerPopInfo", std::string(id));
        persistent.EventTowerPopupTime.insert_or_assign(id, now);
        // Called after each stored time, inside the loop, so one tower's time does not depend on
        // the towers after it.
        persistent.Update();
    }
}

// 21
void ForcePopUpManager::DetectLuckyBag() {
    const auto& lucky = CommonData::LuckyDataDicUserData;
    // OnEnable sets this mark to 0 and the loop below sets it to 1, so one enabling handles one
    // bag.
    if (!lucky || ForcePopupMarks::GetInt("LuckyBagPopup") != 0) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    for (const auto& [id, bag] : lucky->LuckyDataDic) {
        const GdsLuckyBag* record = bag ? Record(GdsManager::IdLuckyBagDictionary, id) : nullptr;
        if (!record) continue;
        const EventTimeSchedule& schedule = record->ChallengeTimeSchedule;
        if (now <= schedule.ViewTimeStart || now >= schedule.ViewTimeEnd) continue;
        // The first bag within its viewing time decides: the mark is set even if neither case
        // below queues an entry, and each path from here returns.
        ForcePopupMarks::SetInt("LuckyBagPopup", 1);
        const bool* signedToday = FindIn(bag->signDataDictionary, bag->CurrentIndex);
        // First case: the current day has an entry that is still false, and the stored day equals
        // the current index. The entry is then queued without regard to the time since the last
        // showing.
        if (signedToday && !*signedToday && ForcePopupMarks::GetText("LuckyBagPopupToday", "0") == bag->CurrentIndex) {
            Queue("LuckyBagPopInfo", std::string(id));
            return;
        }
        const std::optional<int64_t> current = ForcePopupMarks::ParseInt64(bag->CurrentIndex);
        bool earlierDay = false;
        // Second case: one day with an index up to the current one is enough, the current day
        // included, whether or not it is done. Indexes that are not numbers are ignored.
        for (const auto& [day, done] : bag->signDataDictionary) {
            const std::optional<int64_t> index = ForcePopupMarks::ParseInt64(day);
            if (index && current && *index <= *current) {
                earlierDay = true;
                break;
            }
        }
        // With a last showing at 100000 the sum is 114400, so the entry is queued from 114401 on.
        if (earlierDay && bag->LastShowPopupTime + LuckyBagPopupInterval < now)
            Queue("LuckyBagPopInfo", std::string(id));
        return;
    }
}

// 22
void ForcePopUpManager::DetectAllianceMission() {
    const GdsAllianceMissionSetting* setting = Record(GdsManager::IdAllianceMissionSettingDictionary, "1");
    if (!AllianceLoaded() || !setting || !PlinthUtils::Utility::IsIncludePackageName(&setting->PackageName)) return;
    // The stored text also serves as the key of the list below, with "0" for a mark that is
    // missing.
    const std::string shown = ForcePopupMarks::GetText("AllianceMissionPopupUpTime", "0");
    // With a last showing at 1000 and PopupCd 500 the rule goes on from 1501.
    if (ForcePopupMarks::GetTime("AllianceMissionPopupUpTime") + setting->PopupCd >= Foundation::Utility::GetServerTimeStamp()) return;
    // One entry per stored time: as long as the mark is unchanged, later passes add nothing, and
    // once it holds a new time the mission can be queued again after the cool-down.
    if (Contains(_haveAddAllianceMission, shown)) return;
    _haveAddAllianceMission.push_back(shown);
    Queue("AllianceMissionPopInfo");
}

// 23
void ForcePopUpManager::DetectArmsRacePopup() {
    const UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const auto& table = GdsManager::IdArmsRaceDictionary;
    if (!table || !user.ArmsRaceDataDic) return;
    for (const std::string& id : table->Keys()) {
        const GdsArmsRace* record = table->Item(id);
        if (!record || !record->TimeSchedules) continue;
        int32_t index = 0;
        if (!GdsArmsRace::InTimeLimits(now, index, record->TimeSchedules->ScheduleTimeList)) continue;
        // A race within its schedule still needs an entry in the player's own data.
        if (!FindIn(*user.ArmsRaceDataDic, id)) continue;
        const std::string storedKey = "ArmRacePopupUpTime" + id;
        if (ForcePopupMarks::GetTime(storedKey) + record->PopupCd >= now) continue;
        // The id and the stored time together name one showing: id "5" with the time "1000" gives
        // "51000". A new stored time gives a new key, so the race can be queued again after its
        // cool-down.
        const std::string key = id + ForcePopupMarks::GetText(storedKey, "0");
        if (Contains(_haveAddArmsRace, key)) return;
        _haveAddArmsRace.push_back(key);
        Queue("ArmRacePopInfo", std::string(id));
    }
}

// 24
void ForcePopUpManager::DetectSuperAllianceWarChestPopup() {
    if (_haveShowSuperAllianceBox || !AllianceLoaded() || !AllianceQueries::SuperChest) return;
    const std::optional<AllianceQueries::WarChest> chest = AllianceQueries::SuperChest();
    // The chest must be claimable, not yet claimed, and its score must have reached the points: a
    // score of 300 passes for 300 points, 299 does not.
    if (!chest || !chest->SuperTreasureCanClaim || chest->SuperTreasureIsClaim ||
        chest->SuperTreasureScore < chest->SpChestPoints)
        return;
    // The flag is set only when the entry was built, so a failed build is tried again on the next
    // pass.
    if (Queue("SuperAllianceWarChestPopInfo", chest->AllianceId)) _haveShowSuperAllianceBox = true;
}

// 25
void ForcePopUpManager::DetectSpQuestPopup() {
    UserData& user = *User();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    std::string id;
    // GetSpQuestId fills id when it answers yes; the marks below are kept per quest by adding that
    // id to their keys.
    if (_haveShowSpQuestPopup || !UserData::GetSpQuestId(now, id)) return;
    const GdsSPQuestSets* set = Record(GdsManager::IdSPQuestSetsDictionary, id);
    if (!set || !CostPasses(user, set->UnlockCost)) return;
    // With a last showing at 1000 and PopupTime 500 the quest waits up to 1500 and goes on from
    // 1501. The limit on the number of showings is tested separately, and both marks are only read
    // here.
    if (ForcePopupMarks::GetTime("SpQuestPopupTime" + id) + set->PopupTime >= now) return;
    if (ForcePopupMarks::GetInt("SpQuestPopupTimes" + id) >= set->PopupTimes) return;
    if (Queue("SpQuestPopInfo", id)) _haveShowSpQuestPopup = true;
}

// 26
void ForcePopUpManager::DetectSpUnlock() {
    UserData& user = *User();
    const auto& table = GdsManager::IdSpTrainHeroDictionary;
    if (!table || table->Keys().empty()) return;
    // Only the first hero in the table's key order is looked at, and its unlock cost stands for
    // the whole feature.
    const GdsSpTrainHero* record = table->Item(table->Keys().front());
    if (!record || !CostPasses(user, record->UnlockCost)) return;
    // The stored mark carries the player's id, so another player on the device gets an entry of
    // their own; the member flag covers the time until that mark is set.
    if (ForcePopupMarks::GetInt("SpUnlockPopupShow" + user.Id) == 1 || _haveAddSpUnlock) return;
    if (Queue("SpUnlockPopInfo")) _haveAddSpUnlock = true;
}

void ForcePopUpManager::CheckOneTimePackageRequirements(const std::string& packageId) {
    // Tested before the flag is cleared, so with no manager enabled the call changes nothing.
    if (!Enabled()) return;
    if (ClearOneTimePackageFormClick) ClearOneTimePackageFormClick();
    Queue("OneTimePackagePopInfo", packageId, true);
}

void ForcePopUpManager::CheckFundPopupRequirements() {
    UserData* user = User();
    const auto& table = GdsManager::IdFundDictionary;
    if (!Enabled() || !user || !table) return;
    bool queued = false;
    for (const std::string& id : table->Keys()) {
        const GdsFund* fund = table->Item(id);
        if (!fund || !fund->FundTrigger || fund->FundTrigger->FundTriggerType != FundTriggerType::PlayerLevelUp)
            continue;
        if ((user->PlayerFunds && FindIn(*user->PlayerFunds, id)) || !CostPasses(*user, fund->ViewCost)) continue;
        const auto& levels = fund->FundTrigger->LevelRequirements;
        // The level must be one of those listed, not merely above one: with levels 10 and 20, a
        // player at 20 is offered the fund and a player at 21 is not.
        if (std::find(levels.begin(), levels.end(), user->Level) == levels.end()) continue;
        // Queue stands on the left so that it runs for each matching fund; the other way round,
        // the first success would skip the calls after it.
        queued = Queue("FundPopInfo", std::string(id)) || queued;
    }
    // One trigger after the loop, so all matching funds are queued before opening begins, and no
    // scene change is needed.
    if (queued) TriggerPopupAction.Invoke();
}

void ForcePopUpManager::CheckFundPopupStageRequirements(const std::string& stageId, const std::string& modesDataId) {
    UserData* user = User();
    const auto& table = GdsManager::IdFundDictionary;
    if (!Enabled() || !user || !table) return;
    const GdsStageModesData* modes = Record(GdsManager::IdStageModesDataDictionary, modesDataId);
    if (!modes) return;
    // A stage counts once per mode: stage "12" gives "12-" followed by the mode's name.
    const std::string key = stageId + "-" + std::string(base::EnumName(modes->ModeName));
    for (const std::string& id : table->Keys()) {
        const GdsFund* fund = table->Item(id);
        if (!fund || !fund->FundTrigger || fund->FundTrigger->FundTriggerType != FundTriggerType::PlayerStage) continue;
        if ((user->PlayerFunds && FindIn(*user->PlayerFunds, id)) || !CostPasses(*user, fund->ViewCost)) continue;
        // The first quest alone tells which mode the fund belongs to; a fund without quests, or
        // whose first quest has no end cost, is passed over.
        const FundQuest* quest = fund->FundQuests.empty() ? nullptr : fund->FundQuests.begin()->second.get();
        if (!quest || !quest->EndCost || quest->EndCost->GdsEnumStageMode != modes->ModeName) continue;
        const auto& stages = fund->FundTrigger->StageRequirements;
        if (std::find(stages.begin(), stages.end(), stageId) == stages.end() || Contains(_fundStageList, key)) continue;
        // Noted before queueing and kept statically, so this stage and mode bring no further offer
        // until ResetStaticFields, even when the kind could not be built.
        _fundStageList.push_back(key);
        if (Queue("FundPopInfo", std::string(id))) TriggerPopupAction.Invoke();
        // The first matching fund ends the search, so one call offers at most one fund, unlike the
        // level check, which queues all that match.
        return;
    }
}

void ForcePopUpManager::AllianceUnlock() {
    // Queued without a trigger: the entry opens if opening is already on, and otherwise waits for
    // the next trigger.
    if (Enabled()) Queue("AllianceUnlockPopupInfo");
}

void ForcePopUpManager::ChargePopup(const YieldResult& yieldResult) {
    // Built directly instead of through the catalogue, since ChargePopupInfo belongs to ui/
    // itself; the kind is therefore not recorded for QueueHolds.
    if (Enabled()) PushPopInfoAction.Invoke(std::make_shared<ChargePopupInfo>(yieldResult));
}

void ForcePopUpManager::AllianceNoticePopup(const std::string& allianceName) {
    if (Enabled()) Queue("AlliancePopupInfo", allianceName);
}

void ForcePopUpManager::PassNoticePopup(const std::string& passId, bool isRenew) {
    // The argument types here are a string and a bool, and the registered builder has to take
    // exactly these.
    if (Enabled()) Queue("PassPopupInfo", passId, isRenew);
}

void ForcePopUpManager::FeedBackPopup(const nlohmann::json& data) {
    if (!Enabled()) return;
    // A key that is missing, or whose value is not a string, gives an empty text, so incomplete
    // data still makes an entry instead of throwing.
    auto text = [&](const char* key) {
        auto it = data.find(key);
        return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // PushPopInfo lets this entry take the place of a feedback that is still waiting.
    Queue("FeedbackPopupInfo", text("open_view"), FeedbackParam{text("feedback_id"), text("where")});
}
