/*
 * Rows registered at the end connect fight, raid and campaign-reward commands to the reactions
 * above them. A fight end is handled in two phases: the local check drops the battle stash, posts
 * outcomes and announces level-ups, and the reply adds the outcomes that the first phase leaves
 * out, such as titan damage or arena results. Both phases read the same kind of FightSettlement
 * and switch on its fight type, so a new type needs a decision in both switches. Player state
 * comes from the shared user instance, which can be null and is tested before use. Other features
 * are reached through hook slots and static events that may be unfilled.
 */
#include "ui/respond/BattleRespondReactions.h"

#include <memory>
#include <optional>
#include <utility>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/FightSettlement.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/StageValueRecords.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ScreenPopInfos.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using RespondRows::Raise;

using R = BattleRespondReactions;

// Returns a reference to the shared holder itself, so it follows a replaced player state; callers
// test it for null.
const std::shared_ptr<UserData>& User() { return UserDataUpdateManager::UserDataInstance; }

// The stash of the battle being fought, kept until its end command is accepted locally.
void DeleteBattleStash() {
    // A failed deletion is only logged. The in-memory log is dropped and the stash marked closed
    // in either case, also when there is no path or no file.
    if (const std::optional<std::filesystem::path> path = BattleViewEventListener::StashFilePath())
        if (engine::Files::Exists(*path) && !engine::Files::Delete(*path))
            engine::Log::Warning("BattleRespondReactions: the battle stash could not be deleted: " + path->string());
    BattleViewEventListener::StashBattleLog = nullptr;
    BattleViewEventListener::StashClosed = true;
}

template <class Item, class... Args>
void Post(std::string_view type, Args&&... args) {
    NewMessenger::Broadcast(type, Item(std::forward<Args>(args)...));
}

void PostPveFight(FightSettlement& s, bool win) {
    Post<PveFightTriggerEventItem>(TriggerEventType::PveFight, s.StageMode(), win, s.StageId);
}
void PostRomanceFight(FightSettlement& s, bool win) {
    Post<RomanceFightTriggerEventItem>(TriggerEventType::RomanceFight, s.StageMode(), win, s.StageId);
}
void PostQuestFight(const FightSettlement& s, bool win) {
    Post<QuestFightTriggerEventItem>(TriggerEventType::QuestFight, s.StageId, win);
}

// Compares the level recorded in the settlement with the level the player holds now, so it
// announces something only if the player state has already been raised by the time the reaction
// runs.
void LevelUpCheck(const FightSettlement& s) {
    if (const std::shared_ptr<UserData>& user = User()) R::CheckPlayerLevelUp(s.OldLevel, user->Level);
}

void ForceRefreshDailyQuest() {
    if (const std::shared_ptr<UserData>& user = User()) user->SetForceRefreshDailyQuest();
}

void CheckToad() {
    if (const std::shared_ptr<UserData>& user = User()) user->CheckToad(UserDataUpdateManager::Time);
}


// The kind of a fight type's settlement; a settlement of the type that is not its kind reads nothing.
template <class Kind>
const Kind* As(const FightSettlement& s) {
    // A mismatch is logged and gives null, so the caller skips just the post that needs the
    // specific fields and the rest of the reaction continues.
    const Kind* kind = dynamic_cast<const Kind*>(&s);
    if (!kind) engine::Log::Error("BattleRespondReactions: a settlement of another kind than its fight type");
    return kind;
}

// Counterpart of ReadList. Nothing is escaped, so an id must not contain a comma, or it would come
// back as two entries.
std::string Join(const std::vector<std::string>& list) {
    std::string joined;
    for (size_t i = 0; i < list.size(); ++i) joined += (i ? "," : "") + list[i];
    return joined;
}

// Reads the whole list, adds the id at the end and writes everything back: a stored "a,b" with the
// new id "c" becomes "a,b,c". Duplicates are kept.
void Append(std::string_view key, std::string id) {
    std::vector<std::string> list = R::ReadList(key);
    list.push_back(std::move(id));
    PlayerPrefsUtil::SetString(key, Join(list));
}

// No cost counts as met; otherwise a check result of 0 means that the player fulfils it.
bool CostMet(const std::shared_ptr<Cost>& cost, UserData& user) { return !cost || cost->Check(&user, nullptr) == 0; }

void SendStageModeUnlockYield(const std::shared_ptr<UserData>& user, const std::string& seasonId,
                              GdsEnumStageMode mode) {
    // The argument types are spelled out because deduction would yield shared_ptr<UserData>,
    // whereas the builder is registered with shared_ptr<Data>.
    std::shared_ptr<AbstractCommand> command =
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, GdsEnumStageMode>(
            R::GetStageModeUnlockYieldName, user->UpdateTime, user, seasonId, mode);
    if (!command) {
        engine::Log::Error("BattleRespondReactions: \"" + std::string(R::GetStageModeUnlockYieldName) +
                           "\" has no command builder");
        return;
    }
    command->Execute();
}

std::optional<int32_t> FirstProvinceViewSeason() {
    // An unfilled slot looks the same as a map that is not ready: both give nullopt, and the
    // callers wait or return.
    return RespondFeatureHooks::FirstProvinceViewSeason ? RespondFeatureHooks::FirstProvinceViewSeason() : std::nullopt;
}

// Polls once per frame without blocking, then runs the check a single time.
engine::Routine CheckExtraDifficultyAtLogin() {
    while (!FirstProvinceViewSeason()) co_await engine::NextFrame();
    R::CheckExtraDifficultyUnlock();
}

}  // namespace

const std::vector<std::string_view>& BattleRespondReactions::FightEndNames() {
    static const std::vector<std::string_view> names{
        "stage_fight",          "fight_failed",          "arena_fight_end",       "rank_arena_fight_end",
        "tournament_fight_end", "titan_fight_end",       "gve_fight_end",         "alliance_war_battle_log",
        "challenge_battle_end", "train_tower_fight_end", "event_tower_fight_end", "kingdom_boss_fight_end"};
    return names;
}

void BattleRespondReactions::FightEndByCommandLocal(const std::any& changeInfo) {
    // Done before the settlement is read, so the stash also goes when the change information holds
    // none.
    DeleteBattleStash();
    std::shared_ptr<FightSettlement> s = RespondArgs::Record<FightSettlement>(changeInfo);
    if (!s) return;
    switch (s->FightType) {
        case FightType::Pve:
            CheckExtraDifficultyUnlock();
            PostPveFight(*s, s->IsWin);
            LevelUpCheck(*s);
            break;
        case FightType::Quest:
            PostQuestFight(*s, s->IsWin);
            LevelUpCheck(*s);
            break;
        case FightType::Romance:
            PostRomanceFight(*s, s->IsWin);
            UpdateRomanceRedPoint(*s);
            LevelUpCheck(*s);
            break;
        case FightType::DailyQuest:
            PostQuestFight(*s, s->IsWin);
            ForceRefreshDailyQuest();
            LevelUpCheck(*s);
            break;
        case FightType::Gve:
        case FightType::Gvg:
        case FightType::EventTower:
        case FightType::SpQuest:
            LevelUpCheck(*s);
            break;
        // Titan, arena, challenge and train tower fights do nothing in this phase; their outcomes
        // are posted by the reply.
        default:
            break;
    }
}

void BattleRespondReactions::FightEndByCommandResponse(const std::any& namedChangeInfo) {
    // Runs ahead of the early returns below, so every fight-end reply triggers it, even one
    // without a settlement.
    CheckToad();
    // The pointer form of any_cast gives null instead of throwing when the row was registered
    // without the name-and-information argument.
    const auto* named = std::any_cast<RespondNamedChangeInfo>(&namedChangeInfo);
    if (!named) return;
    std::shared_ptr<FightSettlement> s = named->second.As<FightSettlement>();
    if (!s) return;
    // Several wire names share this handler, so the name decides about the notice: a lost Pve
    // "stage_fight" posts its trigger event only, while "fight_failed" with the same settlement
    // also raises BattleFailReceiveEvent.
    const bool acknowledged = named->first == "fight_failed";
    auto lostNotice = [acknowledged] {
        if (acknowledged) Raise(ViewRespondListener::BattleFailReceiveEvent);
    };
    switch (s->FightType) {
        case FightType::Pve:
            // Wins of this type are announced by FightEndByCommandLocal; posting them here too
            // would make listeners count one victory twice. Quest, Romance and DailyQuest follow
            // the same rule.
            if (s->IsWin) break;
            PostPveFight(*s, false);
            lostNotice();
            break;
        case FightType::Titan:
            if (const auto* titan = As<TitanFightSettlement>(*s))
                Post<TitanFightTriggerEventItem>(TriggerEventType::TitanFight, titan->Damage);
            break;
        case FightType::Arena:
            Post<ArenaFightTriggerEventItem>(TriggerEventType::ArenaFight, s->IsWin);
            break;
        case FightType::Quest:
            if (s->IsWin) break;
            PostQuestFight(*s, false);
            lostNotice();
            break;
        case FightType::ChallengeEvent:
            // The notice is limited to losses, but the trigger event below goes out for wins as
            // well, because the local check posts nothing for this type.
            if (!s->IsWin) lostNotice();
            Post<CeFightTriggerEventItem>(TriggerEventType::ChallengeEventFight, s->IsWin, s->StageId);
            break;
        case FightType::ChallengeBattle:
            if (!s->IsWin) lostNotice();
            if (const auto* battle = As<ChallengeBattleFightSettlement>(*s))
                Post<CbFightTriggerEventItem>(TriggerEventType::ChallengeBattleFight, battle->ChallengeBattleLevel,
                                              battle->StageLevel, s->IsWin);
            break;
        case FightType::TrainTower:
            if (const auto* tower = As<TrainTowerFightSettlement>(*s))
                Post<TrainTowerFightTriggerEventItem>(TriggerEventType::TrainTowerFight, tower->Level, s->IsWin);
            break;
        case FightType::Romance:
            if (s->IsWin) break;
            PostRomanceFight(*s, false);
            lostNotice();
            break;
        case FightType::Gve:
            if (const auto* gve = As<GveFightSettlement>(*s))
                if (!ModelViewRespondListener::GveFightEndEvent.Empty())
                    ModelViewRespondListener::GveFightEndEvent.Invoke(gve->GveStageId);
            break;
        case FightType::SpQuest:
            if (!s->IsWin) lostNotice();
            break;
        case FightType::DailyQuest:
            if (!s->IsWin) {
                PostQuestFight(*s, false);
                lostNotice();
            }
            // Outside the loss branch on purpose of the data flow: the daily quests are marked for
            // refresh after a win and after a loss alike.
            ForceRefreshDailyQuest();
            break;
        default:
            break;
    }
}

// Going from level 3 to 5 posts 4 and then 5, so listeners waiting for one particular level don't
// miss it when several are gained at once. Equal or lower current levels post nothing.
void BattleRespondReactions::CheckPlayerLevelUp(int32_t oldLevel, int32_t currentLevel) {
    for (int32_t level = oldLevel + 1; level <= currentLevel; ++level) {
        PlayerLevelUpTriggerEventItem item(level);
        item.ExtraInfo[std::string(ExtraTriggerEventKey::PlayerLevel)] = level;
        NewMessenger::Broadcast(TriggerEventType::PlayerLevelUp, item);
    }
}

void BattleRespondReactions::CheckExtraDifficultyUnlock() {
    const std::optional<int32_t> seasonNumber = FirstProvinceViewSeason();
    if (!seasonNumber) return;
    // The season number in decimal text is the key both for the season table and for the player's
    // claimed difficulties, so season 2 is looked up as "2" in each.
    const std::string seasonId = std::to_string(*seasonNumber);
    const GdsSeason* season = OptionalRecord(GdsManager::IdSeasonDictionary, seasonId);
    if (!season || !season->ExtraDifficulty || season->ExtraDifficulty->empty()) return;
    const std::shared_ptr<UserData>& user = User();
    if (!user) return;
    const auto& extras = *season->ExtraDifficulty;
    // An absent map and an empty one are treated alike.
    if (!user->ExtraDifficulty || user->ExtraDifficulty->empty()) {
        // Nothing claimed yet: only the season's first extra difficulty can be due.
        const std::shared_ptr<ExtraDifficulty>& first = extras.front();
        if (first && CostMet(first->UnlockCost, *user)) SendStageModeUnlockYield(user, seasonId, first->Difficulty);
        return;
    }
    auto entry = user->ExtraDifficulty->find(seasonId);
    if (entry == user->ExtraDifficulty->end()) return;
    const auto& claimed = entry->second;
    for (const std::shared_ptr<ExtraDifficulty>& extra : extras) {
        if (!extra) continue;
        auto mode = claimed.find(extra->Difficulty);
        // Only an entry set to true counts as claimed; a missing or false entry is still open.
        if (mode != claimed.end() && mode->second) continue;
        // An unmet cost skips this difficulty but not the later ones. With the first claimed, the
        // second unaffordable and the third met, the claim is sent for the third.
        if (!CostMet(extra->UnlockCost, *user)) continue;
        SendStageModeUnlockYield(user, seasonId, extra->Difficulty);
        // One claim per check; a further difficulty that is due has to wait for the next check,
        // after another Pve fight end or at login.
        return;
    }
}

void BattleRespondReactions::UpdateRomanceRedPoint(const FightSettlement& settlement) {
    // Repeated clears stop here, so a romance is not marked as new each time its stage is won
    // again.
    if (!settlement.IsFirst || settlement.StageId.empty()) return;
    const std::shared_ptr<UserData>& user = User();
    if (!user) return;
    const std::vector<std::string>& visible = user->VisibleHistoryList;
    std::optional<std::string> chosen;
    if (user->HistoryStages && !user->HistoryStages->empty()) {
        for (const std::string& id : visible) {
            if (user->PreRomanceDic) {
                auto from = user->PreRomanceDic->find(id);
                // A romance whose listed time still lies ahead is passed over: with a time of 200
                // it is skipped at 199 and considered from 200 on. Ids without an entry have no
                // such wait.
                if (from != user->PreRomanceDic->end() && from->second > UserDataUpdateManager::Time) continue;
            }
            const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, id);
            // The stage just cleared must be the romance's unlock condition. The search ends at
            // the first match in the visible list's order, so at most one id is marked per clear.
            if (!romance || romance->UnlockCondition != settlement.StageId) continue;
            chosen = id;
            break;
        }
        if (!chosen) return;
    } else {
        // Before any history stage is played the first clear opens the book at its first romance.
        const GdsHistorySetting* history = OptionalRecord(GdsManager::IdHistorySettingDictionary, "1");
        // The test for an empty list must come before front() below, which is undefined on an
        // empty vector.
        if (!history || !CostMet(history->OpenCondition, *user) || visible.empty()) return;
        chosen = visible.front();
    }
    // Stored before the hook is called, so a red-point refresh that reads this key already finds
    // the new id.
    Append(NewRomanceCacheKey, std::move(*chosen));
    RespondFeatureHooks::Call(RespondFeatureHooks::UpdateHistoryRedPointStatus, "UpdateHistoryRedPointStatus");
}

void BattleRespondReactions::BattleRaidSuccess(const std::any& changeInfo) {
    // A raid has no local reaction, so everything that a fought battle spreads over two phases,
    // including the level-up check, happens here at the reply.
    std::shared_ptr<StageFightSettlement> s = RespondArgs::Record<StageFightSettlement>(changeInfo);
    if (!s) return;
    Raise(ViewRespondListener::BattleRaidSuccessEvent);
    ViewHelper::ShowBattleResultUi(StageWinPageEnum::AutoWin, true, false);
    CheckToad();
    if (BattleFeatureHooks::SetStageWinPlayerOldLevel) BattleFeatureHooks::SetStageWinPlayerOldLevel(s->OldLevel);
    LevelUpCheck(*s);
}

void BattleRespondReactions::OnStageModeUnlockYieldEvent(const std::any& changeInfo) {
    std::shared_ptr<StageModeUnlockInfo> info = RespondArgs::Record<StageModeUnlockInfo>(changeInfo);
    // With no listener on the queue the pop-up is dropped, not kept for later.
    if (!info || ForcePopUpManager::PushPopInfoAction.Empty()) return;
    auto pop = std::make_shared<StageModeUnlockPopInfo>();
    pop->UnlockInfo = std::move(info);
    ForcePopUpManager::PushPopInfoAction.Invoke(pop);
}

void BattleRespondReactions::OnCollectProvinceStarRewardEvent(const std::any& changeInfo) {
    if (std::shared_ptr<YieldResult> reward = RespondArgs::Record<YieldResult>(changeInfo))
        ViewHelper::ShowChargeYieldPopup(reward);
}

void BattleRespondReactions::UnlockNewHistoryLetter(const std::any& changeInfo) {
    const CommandChangeInfo* info = RespondArgs::ChangeInfo(changeInfo);
    // The list is stored per player, so without a player state nothing is written.
    if (!info || !User()) return;
    Append(NewLetterCacheKey, RespondArgs::Text(*info));
}

void BattleRespondReactions::UpdateWorldBossRedPoint(const std::any&) {
    RespondFeatureHooks::Call(RespondFeatureHooks::UpdateWorldBossRedPointStatus, "UpdateWorldBossRedPointStatus");
}

void BattleRespondReactions::StartCheckExtraDifficultyUnlock(engine::Component& owner) {
    // The routine runs on the given component, not on this class, which has only static members.
    owner.StartRoutine(CheckExtraDifficultyAtLogin());
}

std::vector<std::string> BattleRespondReactions::ReadList(std::string_view key) {
    const std::string value = PlayerPrefsUtil::GetString(key);
    std::vector<std::string> list;
    // Without this return the loop would yield one empty string for an empty value, and the first
    // Append would store ",x" instead of "x".
    if (value.empty()) return list;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        // For "a,b" the first pass takes one character from position 0 and moves start to 2; the
        // second finds no comma and takes the rest. Empty parts are kept, so "a,,b" gives three
        // entries.
        list.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return list;
}

void RegisterBattleRespondRoutes() {
    for (std::string_view name : R::FightEndNames()) {
        SuccessReaction reply = SuccessReaction::Post(&R::FightEndByCommandResponse);
        // FightEndByCommandResponse unpacks a pair of wire name and change information; with the
        // default argument its cast would fail and the reply would post no outcome.
        reply.Argument = RespondArgument::NameAndChangeInfo;
        RespondRoutes::AddSuccess({std::string(name), SuccessReaction::Post(&R::FightEndByCommandLocal), reply});
    }
    // The same refresh is posted after the local check and after the reply, and takes no data from
    // either.
    RespondRoutes::AddSuccess({"kingdom_boss_fight_begin", SuccessReaction::PostNothing(&R::UpdateWorldBossRedPoint),
                               SuccessReaction::PostNothing(&R::UpdateWorldBossRedPoint)});
    RespondRoutes::AddSuccess({"raid", {}, SuccessReaction::Post(&R::BattleRaidSuccess, true)});
    RespondRoutes::AddSuccess({std::string(R::GetStageModeUnlockYieldName),
                               {},
                               SuccessReaction::Post(&R::OnStageModeUnlockYieldEvent, true)});
    RespondRoutes::AddSuccess(
        {"collect_province_star_reward", {}, SuccessReaction::Post(&R::OnCollectProvinceStarRewardEvent, true)});
    RespondRoutes::AddSuccess({"unlock_history_letter", SuccessReaction::Post(&R::UnlockNewHistoryLetter, true), {}});

    // Failure rows cover only some of the fight-end names; "fight_failed", "gve_fight_end" and the
    // others left out here get no failure reaction from this function.
    for (std::string_view name : {"stage_fight", "arena_fight_end", "rank_arena_fight_end", "titan_fight_end",
                                  "challenge_battle_end", "train_tower_fight_end", "kingdom_boss_fight_end"})
        RespondRoutes::AddFailure({std::string(name), FailureKinds::Any, &ViewRespondListener::FightEndError});
    RespondRoutes::AddFailure({"confirm_fight_begin", FailureKinds::Any, nullptr});

    RespondFeatureHooks::StartCheckExtraDifficultyUnlock = &R::StartCheckExtraDifficultyUnlock;
}
