/*
 * Computes what the PVE hub and its entries display from the held player, the design records and
 * the clock. Activation subscribes the hub, fixed-entry and challenge-battle models to command
 * successes, and the relevant commands raise their change event; deactivation drops the
 * subscription. Each update reads the player anew and settles first whether a mode is open, then
 * its texts, red point and countdown. Missing records lead to an early return, so fields not reset
 * beforehand keep their previous values. Phases are half-open time ranges, so the instant one ends
 * already belongs to the next.
 */
#include "features/quest/hub/PveListModelViews.h"

#include <algorithm>

#include "features/challengebattle/ChallengeBattleRules.h"
#include "features/quest/hub/PveHubData.h"
#include "features/quest/hub/PveListRedPointListener.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsChallengeBattleSetting.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "player/UserData.h"

using namespace pve_hub;
using Kind = AbstractCommand::CommandExecuteEnum;

namespace {

std::string UnlockAtLevel(int64_t level) { return I18N::GetString("unlock_at_level", {level}); }

// A command without a name never matches. The hub model and the fixed-entry model share this test
// so that both react to the same world boss changes.
bool IsWorldBossStateCommand(const AbstractCommand& command) {
    const std::optional<std::string> name = command.Name();
    return name && (*name == "world_boss_state_check" || *name == "push_kingdom_boss_unlock");
}

// Checks the entries from 0 to provinceIndex inclusive, cut to the list's length. Index 2 in a
// list of five checks three provinces; a negative index checks just the first, and an empty list
// passes.
bool ProvincesUpTo(const GdsQuestSet& design, int32_t provinceIndex) {
    const size_t count = std::min(design.EasyQuestList.size(), static_cast<size_t>(std::max(provinceIndex, 0)) + 1);
    for (size_t i = 0; i < count; ++i)
        if (!OptionalRecord(GdsManager::IdProvinceDictionary, design.EasyQuestList[i])) return false;
    return true;
}

}  // namespace

// ---- Dynamic entries and the screen model.

std::string DynamicEntryData::TemplateFileName(std::string_view path) {
    // Both slash styles are accepted. The path "a/b.c.prefab" gives "b.c", since only the last
    // extension is cut, and a name whose only dot is its first character is kept whole.
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const size_t dot = path.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return std::string(path);
}

// The callback captures this, so the subscription must not outlive the model; Deactivate resets
// it.
void PveListModelView::Activate() {
    ModelViewBase::Activate();
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
            OnExecuteSuccessEvent(command, kind);
        });
}

void PveListModelView::Deactivate() {
    ModelViewBase::Deactivate();
    success_.Reset();
}

// Reacts at the local check stage only, so the same command reported with another kind does not
// raise a second change event.
void PveListModelView::OnExecuteSuccessEvent(AbstractCommand& command, Kind kind) {
    if (kind == Kind::LocalCheckSuccess && IsWorldBossStateCommand(command)) InvokeDataChangeEvent();
}

// Rebuilds the list from scratch on each update, so a quest set that has ended simply does not
// come back. Without a player the list is empty and both world boss flags are off.
void PveListModelView::UpdateInternalData() {
    DynamicQuestEntryList.clear();
    UserData* user = HeldPlayer();
    if (!user) {
        CanShowWorldBoss = false;
        WorldBossFeatureOpen = false;
        return;
    }
    const int64_t now = Now();
    const WorldBossStateData* state = user->WorldBossStateData.get();
    // Showing the boss takes the settings record, the player's boss info and a time within the
    // view window. WorldBossFeatureOpen below is independent of the window, so the feature can be
    // open while the boss itself is not shown.
    CanShowWorldBoss =
        WorldBossSetting() && user->WorldBossInfo && state && state->ViewStartTime <= now && now < state->ViewEndTime;
    WorldBossFeatureOpen = user->WorldBossOpenType() != GdsEnumOpenType::Closed;

    if (user->QuestSets)
        for (const auto& [id, questSet] : *user->QuestSets) {
            const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, id);
            // A set appears on the hub only if its design names an entry template; the others are
            // left out here.
            if (!design || !design->PveListEntry || design->PveListEntry->empty()) continue;
            // The set's timing walks its easy provinces up to the current one; a missing one leaves it out.
            if (!ProvincesUpTo(*design, questSet.ProvinceIndex)) continue;
            // This has to follow the province check, which makes sure the records the timing needs
            // exist.
            if (user->GetNextQuestTime(id) < 1) continue;
            DynamicEntryData entry;
            entry.TemplatePath = *design->PveListEntry;
            // A template "x/Entry.prefab" with set id "7" at province 2 gives "Entry_7_2". The
            // name changes with the province, so progress within the same set yields a different
            // panel name.
            entry.PanelName = DynamicEntryData::TemplateFileName(entry.TemplatePath) + "_" + id + "_" +
                              std::to_string(questSet.ProvinceIndex);
            entry.Data = id;
            entry.Type = design->QuestType;
            DynamicQuestEntryList.push_back(std::move(entry));
        }
    // Moves TavernOfLegend sets to the front. The sort is stable, so within both groups the order
    // of the player's map survives: A, Tavern1, B, Tavern2 becomes Tavern1, Tavern2, A, B.
    std::stable_sort(DynamicQuestEntryList.begin(), DynamicQuestEntryList.end(),
                     [](const DynamicEntryData& a, const DynamicEntryData& b) {
                         return a.Type == QuestType::TavernOfLegend && b.Type != QuestType::TavernOfLegend;
                     });
}

// ---- Fixed entries.

void PveListItemModelView::Activate() {
    ModelViewBase::Activate();
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
            OnExecuteSuccessEvent(command, kind);
        });
}

// The icon path is cleared because an update writes it only when the whole record chain resolves;
// otherwise the next activation could start with the previous boss's image.
void PveListItemModelView::Deactivate() {
    ModelViewBase::Deactivate();
    success_.Reset();
    IconPath.clear();
}

// All fixed entries receive the event, but only the world boss one depends on these commands, so
// the others ignore it.
void PveListItemModelView::OnExecuteSuccessEvent(AbstractCommand& command, Kind kind) {
    if (kind == Kind::LocalCheckSuccess && ItemType == PveListItemEnum::WorldBoss && IsWorldBossStateCommand(command))
        InvokeDataChangeEvent();
}

// IsOpened is reset first, so an Init method that returns early leaves the entry locked. The
// player is checked here once, which is why the Init methods dereference HeldPlayer() without a
// test of their own.
void PveListItemModelView::UpdateInternalData() {
    IsOpened = false;
    if (!HeldPlayer()) return;
    switch (ItemType) {
        case PveListItemEnum::Quest:
            InitQuestState();
            break;
        case PveListItemEnum::TrailTower:
            InitTrailTowerState();
            break;
        case PveListItemEnum::History:
            InitBiographyState();
            break;
        case PveListItemEnum::WorldBoss:
            InitWorldBossState();
            break;
        case PveListItemEnum::EventTower:
            InitEventTower();
            break;
        case PveListItemEnum::ChallengeBattle:
            break;  // its own model view
    }
}

// Names are collected only when quests are open, one for each set whose current easy province
// resolves. The list may therefore be empty on an open entry, and the view allows for that.
void PveListItemModelView::InitQuestState() {
    UserData& user = *HeldPlayer();
    const GdsSetting* setting = Setting();
    IsOpened = QuestsOpen(user);
    ActiveQuestNames.clear();
    if (!IsOpened) {
        if (setting) LockedInfoText = UnlockAtLevel(setting->QuestRequirement);
        return;
    }
    // The first-show flag is read here and cleared at the end of the method, so the red point
    // needs both a pending status and the first open update. A locked update returns earlier and
    // leaves the flag unspent.
    ShowRedPoint = PveListRedPointListener::GetQuestRedPointStatus() && ItemFirstShowDic[PveListItemEnum::Quest];
    if (user.QuestSets)
        for (const auto& [id, questSet] : *user.QuestSets) {
            const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, id);
            // ProvinceIndex comes from player data and may lie outside the design list, for
            // example 5 in a list of five. The negative test comes first because the cast to
            // size_t would turn a negative index into a huge one.
            if (!design || questSet.ProvinceIndex < 0 ||
                static_cast<size_t>(questSet.ProvinceIndex) >= design->EasyQuestList.size())
                continue;
            const GdsProvince* province = OptionalRecord(
                GdsManager::IdProvinceDictionary, design->EasyQuestList[static_cast<size_t>(questSet.ProvinceIndex)]);
            if (province) ActiveQuestNames.push_back(I18N::GetString(province->DisplayName));
        }
    ItemFirstShowDic[PveListItemEnum::Quest] = false;
}

// A player without tower data, or without a current stage, is shown floor 0.
void PveListItemModelView::InitTrailTowerState() {
    UserData& user = *HeldPlayer();
    const GdsTrainTowerSetting* setting = TrainTowerForGroups(user);
    if (!setting) return;
    IsOpened = Passes(setting->UnlockCost, user);
    ShowRedPoint = PveListRedPointListener::GetTrainTowerRedPointStatus();
    if (IsOpened) {
        const int32_t level = user.TrainTower && user.TrainTower->Stage() ? user.TrainTower->Stage()->StageLevel : 0;
        ProgressText = I18N::GetString("ui_trial_tower_floor", {level});
    } else {
        LockedInfoText = UnlockAtLevel(setting->UnlockCost ? setting->UnlockCost->MinPlayerLevel : 0);
    }
}

void PveListItemModelView::InitBiographyState() {
    UserData& user = *HeldPlayer();
    const GdsHistorySetting* setting = HistorySetting();
    if (!setting) return;
    IsOpened = Passes(setting->OpenCondition, user);
    if (!IsOpened) {
        // The open condition's first required value is used as a stage id and translated into the
        // position the player knows: a stage found at province 3, stage 5 is shown as "3-5". If
        // the lookup fails, the earlier text stays.
        const std::string stageId = std::to_string(FirstRequireValue(setting->OpenCondition));
        if (const SeasonProvinceStageInfo* at = UserData::GetSeasonProvinceStageInfo(stageId))
            LockedInfoText = I18N::GetString("history_stage_go_info",
                                             {std::to_string(at->Province) + "-" + std::to_string(at->Stage)});
        return;
    }
    ShowRedPoint = PveListRedPointListener::GetHistoryRedPointState() && ItemFirstShowDic[PveListItemEnum::History];

    const std::vector<std::string>& visible = user.VisibleHistoryList;
    std::string romance = user.SelectedRomance;
    // The selected romance counts only while it is still visible. Otherwise the first visible one
    // takes its place, and with none visible the name ends up empty.
    if (romance.empty() || std::find(visible.begin(), visible.end(), romance) == visible.end())
        romance = visible.empty() ? std::string() : visible.front();
    if (romance.empty()) {
        // No romance to show: the progress stays empty rather than pointing at a chapter the player lacks.
        ProgressText.clear();
    } else {
        // Progress follows the easy mode until the romance is finished there, then the normal
        // mode. The same flag picks both the stage position and the word after it, so the two
        // cannot disagree.
        const bool easyDone = UserData::FinishCurrentRomance(user, romance, GdsEnumStageMode::Easy);
        const GdsEnumStageMode mode = easyDone ? GdsEnumStageMode::Normal : GdsEnumStageMode::Easy;
        const SeasonProvinceStageInfo at = user.RomanceProvinceStageInfo(romance, mode);
        ProgressText = std::to_string(at.Province) + "-" + std::to_string(at.Stage) +
                       I18N::GetString(easyDone ? "normal" : "easy");
    }
    ItemFirstShowDic[PveListItemEnum::History] = false;
}

// Settles two locks in turn: HasData for the server-side unlock, then IsOpened for the player's
// own cost. LockedInfoText is reused along the way: the unlock condition without data, the
// required level while the player is locked, and the rank once open within the view window.
void PveListItemModelView::InitWorldBossState() {
    UserData& user = *HeldPlayer();
    const GdsWorldBoss* setting = WorldBossForGroups(user);
    // Both are reset because only some phases below set them; a red point from the fight phase
    // would otherwise carry over into the result phase.
    ShowRedPoint = false;
    LeftTimeInfo.clear();
    const std::string unlockTitan =
        I18N::GetString("ui_world_boss_unlock_titan_star", {setting ? setting->UnlockTitanStar : std::string()});
    if (user.WorldBossInfo && user.WorldBossInfo->WorldBossUnlocked) {
        HasData = true;
        ProgressText.clear();
    } else {
        HasData = false;
        ProgressText = unlockTitan;
        LockedInfoText = unlockTitan;
    }
    const std::shared_ptr<Cost> playerCost = setting ? setting->PlayerCost : nullptr;
    const int64_t now = Now();
    const WorldBossStateData* state = user.WorldBossStateData.get();

    // Outside the view window the player's lock is still worked out, so a tap can name the
    // required level. There is no rank, countdown or image to prepare, hence the early return.
    if (!state || now < state->ViewStartTime || now > state->ViewEndTime) {
        if (HasData) {
            IsOpened = Passes(playerCost, user);
            LockedInfoText = IsOpened ? std::string() : UnlockAtLevel(FirstRequireValue(playerCost));
        }
        LeftTimeInfo = I18N::GetString("ui_event_not_opened");
        return;
    }

    if (HasData) {
        if (!Passes(playerCost, user)) {
            IsOpened = false;
            LockedInfoText = UnlockAtLevel(FirstRequireValue(playerCost));
        } else {
            // HasData was set only with WorldBossInfo present, so the login summary can be read
            // here without another null test.
            IsOpened = true;
            // The standings' rank once they are held, the login summary's until then.
            const int64_t rank = user.WorldBossData ? user.WorldBossData->RankIndex : user.WorldBossInfo->MyRank;
            const int32_t shown = setting ? setting->MaxViewRankingCount : 0;
            // The rank is zero-based, with -1 for no rank: index 4 is shown as "5". Ranks beyond
            // the configured viewing limit also read as unranked.
            LockedInfoText = rank == -1 || rank > shown ? I18N::GetString("ui_unranked") : std::to_string(rank + 1);
        }
    }

    // The phases follow each other without a gap. With view start 100, fight 200 to 500 and view
    // end 600, time 150 leaves 50 until the fight, time 200 already counts as fighting with 300
    // left, and time 550 leaves 50 until the view closes.
    if (state->ViewStartTime <= now && now < state->FightStartTime) {
        LeftTimeInfo = I18N::GetString("ui_world_boss_start_cd");
        LeftTime = state->FightStartTime - now;
    } else if (state->FightStartTime <= now && now < state->FightEndTime) {
        ShowRedPoint = PveListRedPointListener::GetWorldBossRedPointStatus();
        LeftTimeInfo = I18N::GetString("ui_world_boss_end_cd");
        LeftTime = state->FightEndTime - now;
    } else if (state->FightEndTime <= now && now < state->ViewEndTime) {
        LeftTimeInfo = I18N::GetString("ui_world_boss_refresh_cd");
        LeftTime = state->ViewEndTime - now;
    }

    // The boss image: world-boss stage, campaign stage, battle view, first boss.
    if (!user.WorldBossInfo) return;
    // Each lookup depends on the one before, and a null simply passes down the chain. Any missing
    // link leaves IconPath as it was.
    const GdsWorldBossStage* bossStage =
        OptionalRecord(GdsManager::IdWorldBossStageDictionary, user.WorldBossInfo->BossStageId);
    const GdsStage* stage = bossStage ? OptionalRecord(GdsManager::IdStageDictionary, bossStage->StageId) : nullptr;
    const GdsBattleView* view = stage ? OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleView) : nullptr;
    if (!view || view->BossId.empty()) return;
    const GdsMonster* boss = OptionalRecord(GdsManager::IdMonsterDictionary, view->BossId.front());
    if (boss && boss->WorldBossImg) IconPath = *boss->WorldBossImg;
}

// Only the first open tower is presented. Until its requirements pass, IsOpened stays false and
// the later steps, which need an unlocked tower, are not reached.
void PveListItemModelView::InitEventTower() {
    UserData& user = *HeldPlayer();
    const int64_t now = Now();
    const std::vector<std::string> open = user.GetOpenEventTowerIds(now);
    if (open.empty()) return;
    ShowRedPoint = PveListRedPointListener::GetEventTowerRedPointStatus();
    EventTowerId = open.front();
    if (EventTowerId.empty()) return;
    const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, EventTowerId);
    if (!tower) return;
    IsOpened = Passes(tower->PlayerRequirements, user);
    if (!IsOpened) {
        int64_t floor = 0;
        if (tower->PlayerRequirements && !tower->PlayerRequirements->Items.empty()) {
            const std::shared_ptr<CostItem>& first = tower->PlayerRequirements->Items.front();
            // The floor shown is the first value of the first item's range, so a range starting at
            // 30 asks for floor 30. A missing item or range gives 0.
            if (first && first->BetweenRequireValue && !first->BetweenRequireValue->empty())
                floor = first->BetweenRequireValue->front();
        }
        LockedInfoText = I18N::GetString("tower_pack_unlock_floor", {floor});
        FunctionStatus = TimeRelatedFunctionStatus::Locked;
        return;
    }

    // Without the player's record the tower reads as not challenged yet.
    const int32_t best = user.GetOpenEventTowerInfo(EventTowerId);
    const GdsChallengeBattle* battle = OptionalRecord(GdsManager::IdChallengeBattleDictionary, tower->InitBattle);
    // With 50 normal stages, best 0 reads as not challenged, 12 as floor 12 and 50 as cleared.
    // Zero is tested first so that an empty stage list does not count as cleared, and the sign
    // test keeps a negative value out of the unsigned comparison.
    if (best == 0)
        ProgressText = I18N::GetString("ui_not_challenged_yet");
    else if (battle && best >= 0 && static_cast<size_t>(best) == battle->NormalStages.size())
        ProgressText = I18N::GetString("ui_challenge_battle_clearance");
    else
        ProgressText = I18N::GetString("ui_trial_tower_floor", {best});

    // Without a record or a schedule entry holding now the countdown keeps what it showed.
    EventTowerData* record = user.EventTowerDataDict ? user.EventTowerDataDict->get(EventTowerId) : nullptr;
    const std::shared_ptr<const ScheduleTime> entry = record ? record->GetScheduleTime(now) : nullptr;
    if (!entry) return;
    // FunctionStatus is set together with the countdown because the view uses it as well:
    // InPreview blocks the tap with a tip and greys the banner.
    if (entry->ViewStartTime <= now && now < entry->FightStartTime) {
        FunctionStatus = TimeRelatedFunctionStatus::InPreview;
        LeftTimeInfo = I18N::GetString("gvg_war_start_cd");
        LeftTime = entry->FightStartTime - now;
    } else if (entry->FightStartTime <= now && now < entry->FightEndTime) {
        FunctionStatus = TimeRelatedFunctionStatus::InProgress;
        LeftTimeInfo = I18N::GetString("gvg_war_end_cd");
        LeftTime = entry->FightEndTime - now;
    } else if (entry->FightEndTime <= now && now < entry->ViewEndTime) {
        FunctionStatus = TimeRelatedFunctionStatus::InResult;
        LeftTimeInfo = I18N::GetString("ui_rank_arena_cd");
        LeftTime = entry->ViewEndTime - now;
    }
}

// ---- Challenge battle.

int32_t PveChallengeBattleItemModelView::GetChallengeBattleStatus() {
    UserData* user = HeldPlayer();
    if (!user || !user->ChallengeBattle) return 0;
    return ChallengeBattleRules::SeasonPhase(user->ChallengeBattle.get(), Now()).Status;
}

void PveChallengeBattleItemModelView::Activate() {
    ModelViewBase::Activate();
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
            CommandExecuteSuccess(command, kind);
        });
}

void PveChallengeBattleItemModelView::Deactivate() {
    ModelViewBase::Deactivate();
    success_.Reset();
}

// The refresh command matters only once its response has arrived, while the push and energy
// commands count at the local check. Other combinations are ignored.
void PveChallengeBattleItemModelView::CommandExecuteSuccess(AbstractCommand& command, Kind kind) {
    const std::optional<std::string> name = command.Name();
    if (!name) return;
    if ((kind == Kind::LocalCheckSuccess && (*name == "push_challenge_battle" || *name == "energy_generate")) ||
        (kind == Kind::Response && *name == "refresh_challenge_battle"))
        InvokeDataChangeEvent();
}

// CanFight is cleared first and set again only by an unlocked, running season with a payable
// stage. Without a player or settings the other fields keep their last values.
void PveChallengeBattleItemModelView::UpdateInternalData() {
    CanFight = false;
    UserData* user = HeldPlayer();
    const GdsChallengeBattleSetting* setting = ChallengeBattleSetting();
    if (!user || !setting) return;
    IsLocked = !Passes(setting->UnlockCost, *user);
    if (IsLocked) {
        // A locked entry reports status 0 and no time left, so values from an earlier unlocked
        // update do not remain.
        ProgressText = UnlockAtLevel(FirstRequireValue(setting->UnlockCost));
        Status = 0;
        LeftTime = 0;
        return;
    }
    ProgressText = I18N::GetString("hero_level_n", {user->ChallengeBattleLevel});
    const ChallengeBattleSeasonPhase phase = ChallengeBattleRules::SeasonPhase(user->ChallengeBattle.get(), Now());
    Status = phase.Status;
    LeftTime = phase.LeftTime;
    // Replaces the level text set above, since the level says nothing while there is no season.
    if (Status == 0) {
        ProgressText = I18N::GetString("ui_not_available");
    } else if (Status == 1) {
        // Status 1 has to imply that the player holds a battle, because the pointer is
        // dereferenced here without its own test. Only the first stage in progress decides whether
        // the fight can be paid for.
        if (const ChallengeBattleStage* stage = FirstInProgressStage(*user->ChallengeBattle))
            CanFight = CanPayChallengeStage(stage->StageLevel, *user);
    }
}

// ---- Challenge event.

void PveChallengeEventItemModelView::SetId(std::string id) {
    id_ = std::move(id);
    if (!id_.empty()) InvokeDataChangeEvent();
}

// Compares the current clock with the times copied by the last update that found data, so the
// answer changes as time passes without a new update.
bool PveChallengeEventItemModelView::CanFight() const {
    const int64_t now = Now();
    return FightBeginTime <= now && now < FightEndTime;
}

// Stays true after FightEndTime until the view closes, so results can still be opened when
// CanFight is already false.
bool PveChallengeEventItemModelView::CanOpenView() const { return Now() < ViewEndTime; }

// HasData becomes true only when both the player's record and the design record exist. On an early
// return the copied times and name keep their old values, so HasData tells whether they belong to
// the current id.
void PveChallengeEventItemModelView::UpdateInternalData() {
    HasData = false;
    UserData* user = HeldPlayer();
    if (id_.empty() || !user || !user->ChallengeEvents) return;
    const PlayerChallengeEvent* record = user->ChallengeEvents->get(id_);
    const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, id_);
    if (!record || !design) return;
    HasData = true;
    Name = I18N::GetString(design->DisplayName);
    ViewBeginTime = record->ViewBeginTime;
    FightBeginTime = record->FightBeginTime;
    FightEndTime = record->FightEndTime;
    ViewEndTime = record->ViewEndTime;
    HasPassedStage = record->Stages && !record->Stages->empty();
    BeginDramaId = design->BeginDrama;
}

// ---- Daily quests.

void PveDailyQuestModelView::UpdateInternalData() {
    UserData* user = HeldPlayer();
    const GdsSetting* setting = Setting();
    if (!user) return;
    IsOpened = QuestsOpen(*user);
    if (!IsOpened) {
        if (setting) LockedInfoText = UnlockAtLevel(setting->QuestRequirement);
        return;
    }
    ShowRedPoint = PveListRedPointListener::GetDailyQuestRedPointStatus() && FirstShow;
    FirstShow = false;
}
