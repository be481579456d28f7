// The gate view's moments that need the server or the screens around the battle: the use of a battle item, the
// change of wave and the end of the battle.

#include <any>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/ChallengeBattleFightCommands.h"
#include "battle/flow/FightInfo.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/GveFightCommands.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/flow/PveConsumeItemCommand.h"
#include "battle/flow/PveDropCommand.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/flow/TitanFightEndCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiModelView.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/scene/BattleEndType.h"
#include "battle/scene/BattleSceneView.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
#include "battle/scene/WinOrLosePopup.h"
#include "foundation/Messenger.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

namespace {

// WinOrLoseForItsTime opens the popup under this name and then looks for the same name on the UI
// stack, and CloseWinOrLose pops it by that name, so the three uses have to agree.
constexpr const char* WinOrLoseViewName = WinOrLosePopup::Name;
constexpr const char* ChallengeEventGiveUpViewName = ChallengeEventGiveUpView::Name;
constexpr const char* StageEndMessage = "storyLine_stage_end";
constexpr const char* BattleEndCondition = "battleEnd";
// Pause between the new wave's enemies and the end of the wave change.
constexpr float WaveEnterTail = 0.3f;
constexpr const char* GvgStartViewName = "GvgFightStartInfoPopupView";
constexpr std::string_view MainTexture = "_MainTex";

// The default branch of both ProcessFightResultCheck and ShowFightResult ends here, so a new fight
// type needs a case in each of the two switches.
[[noreturn]] void RefuseFightType() {
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "FightType");
}

::FightType CurrentFightType() { return AbstractBattleCommand::FightData().FightType; }

// Callers must test the result: without a manager the request is logged and dropped, and the
// battle's flow carries on.
UiManager* Ui() {
    UiManager* manager = UiManager::Instance();
    if (!manager) engine::Log::Error("GateView: no UI manager; the battle's screens are not shown");
    return manager;
}

// The parameter travels as std::any, so a screen has to read it back as exactly the type stored
// here, such as BattleEndType for the win-or-lose popup. The action goes with the request and is
// dropped with it when there is no manager.
void ShowScreen(const std::string& name, std::any param = {}, UiManager::ShowAction action = nullptr) {
    if (UiManager* manager = Ui()) manager->ShowUi(name, param, true, false, nullptr, std::move(action));
}

// The mode's end screen; once it is shown, its scene takes over from the battle and the HUD closes.
void ShowEndThenLeave(const std::string& name, SceneEnum scene) {
    // The scene is captured by value because the callback may run after this function has
    // returned.
    ShowScreen(name, {}, [scene](IView*) {
        SceneController::SwitchToScene(scene);
        ViewHelper::CloseBattleUiView();
    });
}

// Asks the manager directly instead of through Ui(), because WinOrLoseForItsTime calls this once a
// frame and a missing manager would otherwise log an error each time.
bool ScreenOpen(const char* name) {
    UiManager* manager = UiManager::Instance();
    return manager && manager->CheckUiExistInStack(name);
}

void CloseWinOrLose() {
    if (UiManager* manager = Ui()) manager->PopUi(WinOrLoseViewName, UiLayerEnum::Popup);
}

void AllowSuspend() {
    if (NetworkManager* network = NetworkManager::Instance()) network->SetCanSuspend(true);
}

// Builds the key that names a stage's end story: season 1, province 2, stage 3 gives "s1p2s3". The
// numbers go in as they are, so a caller holding indices from zero must add one first.
std::string StageKey(int32_t season, int32_t province, int32_t stage) {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a literal plus a temporary string at -O3.
    std::string key = "s";
    key += std::to_string(season);
    key += 'p';
    key += std::to_string(province);
    key += 's';
    key += std::to_string(stage);
    return key;
}

// The stage-end story of the key, then the completion; the completion at once while no story listener is
// registered (as the listener itself does for a key without a story).
void BroadcastStageEnd(const std::string& key, std::function<void()> completion) {
    // The completion is what opens the result page, so it has to run on this path too; a broadcast
    // that nobody hears would leave the player without that page.
    if (Messenger::ListenerCount(StageEndMessage) == 0) {
        completion();
        return;
    }
    // The argument types are spelled out so that the message goes out as a std::string and a
    // std::function, whatever the caller passed in.
    Messenger::Broadcast<std::string, std::function<void()>>(StageEndMessage, key, std::move(completion));
}

// The stage kinds' fight record, built from the log and the begin command's values.
template <class Info, class... Extra>
std::shared_ptr<FightInfo> StageFightRecord(std::shared_ptr<BattleLog> log, Extra... extra) {
    // The values are read from PveFightCommand when the battle ends, not when it began, so they
    // must still be those of the fight just fought. Extra values follow the common ones, in the
    // order the record's constructor takes them.
    return std::make_shared<Info>(std::move(log), PveFightCommand::YieldStr, PveFightCommand::ProvinceYieldStr,
                                  PveFightCommand::Heroes, PveFightCommand::Troops, PveFightCommand::Equipments,
                                  PveFightCommand::StageId, PveFightCommand::SelectModeIndex, std::move(extra)...);
}

// A fight-end command that a feature registers by wire name; null, with the error logged, while none is.
template <class... Args>
std::shared_ptr<AbstractCommand> FeatureCommand(std::string_view name, Args... args) {
    // Args are the types the caller writes out, not deduced ones. Callers name
    // std::shared_ptr<Data> while holding a std::shared_ptr<UserData>; deduction would pass the
    // derived type on to the catalogue instead.
    std::shared_ptr<AbstractCommand> command = CommandCatalogue::Create<Args...>(name, std::move(args)...);
    if (!command)
        engine::Log::Error("GateView: no command is registered as " + std::string(name) +
                           "; the fight is not reported");
    // May be null; ProcessFightResultCheck then sends nothing and the result screens still follow.
    return command;
}

// The road's scroll curve by its exact name; an unknown name is logged and scrolls linearly.
engine::Ease ScrollEase(const std::string& name) {
    if (std::optional<engine::Ease> ease = engine::EaseFromName(name)) return *ease;
    engine::Log::Error("GateView: unknown scroll ease \"" + name + "\"; the road scrolls linearly");
    return engine::Ease::Linear;
}

}  // namespace

// ---- Item use.

void GateView::CheckAndUseItem(int32_t selectItemIndex, int32_t targetIndex) {
    // The routine belongs to the current view; with no view the request is dropped without an
    // error.
    if (GateView* view = Instance()) view->StartRoutine(view->UseItemRoutine(selectItemIndex, targetIndex));
}

// Runs in three steps: get the use approved, record the item in the battle data, then apply it to
// the battle state. A refusal leaves before the second step, so a refused item is neither counted
// nor applied.
engine::Routine GateView::UseItemRoutine(int32_t selectItemIndex, int32_t targetIndex) {
    const ItemInfo* item = AbstractBattleCommand::FightData().ItemInfoDic.get(selectItemIndex);
    if (!item) co_return;
    // The id is copied before the first wait, since the routine can be suspended for many frames
    // and the dictionary entry need not stay in place that long.
    const std::string itemId = item->Id;

    // Only without a battle log URL is a command sent and its answer awaited; with one the use
    // counts as approved at once.
    if (BattleSceneView::IsBattleLogUrlNullOrEmpty()) {
        // Each use hears only its own command: its refusal ends the use, and the late reply to an earlier use
        // never releases this one.
        auto command = std::make_shared<PveConsumeItemCommand>(UserDataUpdateManager::Time,
                                                               UserDataUpdateManager::UserDataInstance, itemId);
        // Both handlers below hold references to these flags. They are declared before the
        // subscriptions, so they are destroyed after them when the block is left.
        bool approved = false;
        bool refused = false;
        // Subscribed before Execute, so that an answer given during that call is heard as well.
        // The handler compares addresses, which is reliable because the shared pointer keeps the
        // command alive for the whole wait.
        auto succeeded = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [&approved, own = command.get()](AbstractCommand& c, AbstractCommand::CommandExecuteEnum,
                                             const CommandChangeInfo&) {
                if (&c != own) return;
                approved = true;
                _checkUseItemSuccess = true;
            });
        // A failure that arrives after the approval is ignored: the first success decides the use.
        auto failed = AbstractCommand::ExecuteFailEvent.Subscribe(
            [&approved, &refused, own = command.get()](AbstractCommand& c, AbstractCommand::CommandExecuteEnum,
                                                       int32_t) {
                if (&c == own && !approved) refused = true;
            });
        command->Execute();
        // The approval is tested before the first wait, so a command that succeeds inside Execute
        // costs no frame.
        while (!approved) {
            if (refused) co_return;
            co_await engine::NextFrame{};
        }
    } else {
        _checkUseItemSuccess = true;
    }
    // The flag is static and shared by all uses, which is why the wait above relies on its own
    // local flag; here it is put back for the next use.
    _checkUseItemSuccess = false;

    BattleData& battle = AbstractBattleCommand::BattleData();
    // The list keeps each use in order and the dictionary counts uses by id: using a, b, a gives
    // the list a, b, a and the counts a = 2, b = 1. The dictionary is created on the first use.
    battle.ConsumeItemList.push_back(itemId);
    if (!battle.IdConsumeItemDic) battle.IdConsumeItemDic = std::make_shared<OrderedMap<std::string, int32_t>>();
    if (int32_t* count = battle.IdConsumeItemDic->get(itemId))
        ++*count;
    else
        battle.IdConsumeItemDic->insert_or_assign(itemId, 1);

    // The use is recorded before the state is updated. The command is local to this routine, so
    // the pointer handed over is good only for the length of the call.
    UseItemCommand use(itemId, targetIndex);
    BattleState::UpdateState(&use);
}

// ---- The end of a battle.

void GateView::ShowWinOrLose(BattleEndType battleEndType) { ShowScreen(WinOrLoseViewName, battleEndType); }

// The popup's minimum time starts when it is found on the UI stack, not when it is requested, so
// slow loading does not shorten the time the player sees it. Closing it is left to the caller,
// which has its own steps to fit around that.
engine::Routine GateView::WinOrLoseForItsTime(BattleEndType battleEndType) {
    co_await engine::WaitForSeconds(ShowWinOrLoseDelay);
    ShowWinOrLose(battleEndType);
    while (!ScreenOpen(WinOrLoseViewName)) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds(ShowWinOrLoseMinInterval);
}

engine::Routine GateView::ProcessQuitFromBattleReplayRoutine(BattleEndType battleEndType) {
    // ProcessBattleResult also comes here when only CommonData::InReplayBattleLog is set; in that
    // case nothing is shown and nothing is left.
    if (!BattleSceneView::InBattleReplay) co_return;
    BattleUiView::ShowMask(true);
    BattleUiView::BattleFinishEvent.Invoke();
    co_await WinOrLoseForItsTime(battleEndType);
    BattleUiView::ShowMask(false);
    CloseWinOrLose();
    StartupHooks::AdaptionBgmVolume();
    // Comes last, once the popup is closed and the mask is off, because it leaves the replay this
    // routine was working in.
    BattleSceneView::QuitFromBattleReplay();
}

// Sorts the endings in a fixed order: replays leave first and report nothing, then a lost
// challenge event may be held open for a revive, then a won tutorial battle goes back to the
// tutorial. What remains is reported, shown as won or lost, and followed by its result screen.
engine::Routine GateView::ProcessBattleResult(BattleEndType battleEndType) {
    if (BattleSceneView::InBattleReplay || CommonData::InReplayBattleLog) {
        co_await ProcessQuitFromBattleReplayRoutine(battleEndType);
        co_return;
    }
    BattleUiView::ShowMask(true);

    // A lost challenge event is not final until the player gives up. ChallengeEventGiveUp sets the
    // flag and calls this routine again, and that second pass skips the offer.
    if (CurrentFightType() == ::FightType::ChallengeEvent && battleEndType == BattleEndType::Lose &&
        !_challengeEventRealGiveUp) {
        const GdsSetting* setting = GdsManager::GdsSetting();
        const BattleSetting* battleSetting = setting ? setting->BattleSetting.get() : nullptr;
        const int32_t reviveNumber = AbstractBattleCommand::BattleData().ReviveNumber;
        // The page is offered while the gem cost for the current revive number is within the
        // page's limit, the limit itself included. Above it, or without battle settings, the
        // defeat is processed at once.
        if (battleSetting && battleSetting->GetPveReviveGemCost(reviveNumber) <= ChallengeEventGiveUpView::MaxReviveGems) {
            // The mask comes off because the player has to choose on the page. The return below
            // comes before BattleFinishEvent and the report, so the battle can still go on after a
            // revive.
            BattleUiView::ShowMask(false);
            ShowScreen(ChallengeEventGiveUpViewName);
            // The flag keeps a second defeat from starting another watcher while one is running.
            // It is raised before the routine starts, because the watcher's loop ends as soon as
            // it reads false.
            if (!_awaitingGiveUpDecision) {
                _awaitingGiveUpDecision = true;
                StartRoutine(KeepGiveUpPageRoutine());
            }
            co_return;
        }
    }

    BattleUiView::BattleFinishEvent.Invoke();
    // Cleared once it has let this defeat past the offer, so that a later challenge event can
    // bring up the give-up page again.
    _challengeEventRealGiveUp = false;

    // A won tutorial battle ends here: it is not reported through ProcessFightResultCheck and has
    // no result screen, and the tutorial step event takes over. A lost one goes the ordinary way
    // below.
    if (battleEndType == BattleEndType::Win && BattleFeatureHooks::TutorialBattle()) {
        co_await WinOrLoseForItsTime(BattleEndType::Win);
        CloseWinOrLose();
        AllowSuspend();
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::BattleEnd);
        co_return;
    }

    // Sent before the popup, so the server's answer can come in while the popup is on show.
    // Nothing below waits for that answer.
    ProcessFightResultCheck(battleEndType);
    co_await WinOrLoseForItsTime(battleEndType);
    BattleUiView::ShowMask(false);
    CloseWinOrLose();
    StartupHooks::AdaptionBgmVolume();
    ShowFightResult(battleEndType);
    AllowSuspend();
}

// Watches over the give-up page until a decision clears the flag, and brings the page back if it
// was closed without one. Both a paid revive and ChallengeEventGiveUp clear the flag.
engine::Routine GateView::KeepGiveUpPageRoutine() {
    while (_awaitingGiveUpDecision) {
        co_await engine::NextFrame{};
        UiManager* manager = UiManager::Instance();
        // The flag is read again because the decision may have been made during the frame just
        // waited for; the page must not reappear after it.
        if (!_awaitingGiveUpDecision || !manager) continue;
        // A page that is still loading may not be on the stack yet, so loading views count as a
        // reason to wait; otherwise the page could be requested twice.
        if (manager->CheckUiExistInStack(ChallengeEventGiveUpViewName) || manager->InLoadingViewCount() > 0) continue;
        // The page returns only when both layers are empty, so it never covers another screen the
        // player has open.
        if (manager->NormalLayerViewCount() == 0 && manager->PopupLayerViewCount() == 0)
            ShowScreen(ChallengeEventGiveUpViewName);
    }
}

void GateView::ShowFightResult(BattleEndType battleEndType) {
    const bool won = battleEndType == BattleEndType::Win;
    // The leading :: is needed because the member of the same name hides the type. The value is
    // copied since showWin may run after a story, when the member may already have changed.
    const ::StageWinPageEnum page = StageWinPageEnum;
    auto showWin = [page] { ViewHelper::ShowBattleResultUi(page, true, false); };
    switch (CurrentFightType()) {
        case ::FightType::Pve: {
            if (!won) {
                ViewHelper::ShowBattleResultUi(page, false, false);
                break;
            }
            // The map's own selection comes first, then the position looked up from the stage id.
            // With neither there is no story key, and the win page opens directly.
            std::optional<SeasonProvinceStageInfo> position;
            if (BattleFeatureHooks::CampaignMapSelection) position = BattleFeatureHooks::CampaignMapSelection();
            if (!position)
                if (const SeasonProvinceStageInfo* fought =
                        UserData::GetSeasonProvinceStageInfo(PveFightCommand::StageId))
                    position = *fought;
            if (position)
                BroadcastStageEnd(StageKey(position->Season, position->Province, position->Stage), showWin);
            else
                showWin();
            break;
        }
        case ::FightType::Titan:
            DespawnPawnsOrMonsterEvent.Invoke();
            ViewHelper::ShowTitanAttackResultView();
            break;
        case ::FightType::Arena:
            ShowScreen("ArenaResultView");
            break;
        case ::FightType::Quest:
            ViewHelper::ShowBattleResultUi(page, won, false);
            break;
        case ::FightType::ChallengeEvent: {
            // The id is copied for the story's callback, which may run after PveFightCommand holds
            // another fight's values. The result is not tested here, so the hook alone decides
            // whether a lost event shows its story.
            const std::string eventId = PveFightCommand::ChallengeEventId;
            const GdsChallengeEvent* record = OptionalRecord(GdsManager::IdChallengeEventDictionary, eventId);
            if (record && BattleFeatureHooks::CanShowChallengeEventDrama(eventId, PveFightCommand::StageId)) {
                // The key is stored in the callback, not before the story, so a story that never
                // reaches its callback is not marked. Event "7" is stored as
                // "challenge_event_end_7".
                ViewHelper::ShowStoryLineView(record->EndDrama, [eventId] {
                    PlayerPrefsUtil::SetString("challenge_event_end_" + eventId, "1");
                    ShowScreen("ChallengeEventStageResultView");
                });
            } else {
                ShowScreen("ChallengeEventStageResultView");
            }
            break;
        }
        case ::FightType::ChallengeBattle:
            // The screen gets the outcome from the fight data, not from battleEndType.
            ShowScreen("ChallengeBattleResultView", AbstractBattleCommand::FightData().GetUserWin());
            break;
        case ::FightType::TrainTower:
            ShowScreen("TrainTowerResultView", AbstractBattleCommand::FightData().GetUserWin());
            break;
        case ::FightType::Romance: {
            if (!won) {
                ViewHelper::ShowBattleResultUi(page, false, false);
                break;
            }
            // Province and stage are indices from zero here, unlike in the campaign case, so one
            // is added to each: season 1, province 0, stage 2 gives "s1p1s3". There is no lookup
            // by stage id to fall back on.
            std::optional<SeasonProvinceStageInfo> selection;
            if (BattleFeatureHooks::HistoryBookSelection) selection = BattleFeatureHooks::HistoryBookSelection();
            if (selection)
                BroadcastStageEnd(StageKey(selection->Season, selection->Province + 1, selection->Stage + 1), showWin);
            else
                showWin();
            break;
        }
        case ::FightType::RankingArena:
            ShowScreen("RankArenaResultView", won);
            break;
        case ::FightType::WorldBoss:
            DespawnPawnsOrMonsterEvent.Invoke();
            ShowScreen("WorldBossAttackResultView");
            break;
        case ::FightType::Gve:
            ShowEndThenLeave("GveStageFightEndView", SceneEnum::Gve);
            break;
        case ::FightType::Tournament:
            ShowScreen("TournamentResultView");
            break;
        case ::FightType::Gvg:
            ShowEndThenLeave("GvgFightEndView", SceneEnum::GVG);
            break;
        case ::FightType::EventTower:
            ShowScreen("EventTowerResultView");
            break;
        case ::FightType::SpQuest: {
            if (!won) {
                ViewHelper::ShowBattleResultUi(page, false, false);
                break;
            }
            const std::string questSetId = PveFightCommand::SpQuestSetId;
            const std::string stageId = PveFightCommand::StageId;
            // Filled in by the hook. An empty id means there is no story to play even if the hook
            // agrees, and the win page opens at once.
            std::string dramaId;
            if (BattleFeatureHooks::CanShowSpQuestDrama(questSetId, stageId, PveFightCommand::SpModeIndex, dramaId) &&
                !dramaId.empty()) {
                ViewHelper::ShowStoryLineView(dramaId, [questSetId, stageId, showWin] {
                    PlayerPrefsUtil::SetString("sp_quest_end_drama_event" + questSetId + stageId, "1");
                    showWin();
                });
            } else {
                showWin();
            }
            break;
        }
        // The only case that passes true as the last argument of ShowBattleResultUi.
        case ::FightType::DailyQuest:
            ViewHelper::ShowBattleResultUi(page, won, true);
            break;
        default:
            RefuseFightType();
    }
}

// Chooses the command that reports the fight and executes it. Pve, Quest, Romance, SpQuest and
// DailyQuest send nothing after a defeat; the other kinds report either outcome.
void GateView::ProcessFightResultCheck(BattleEndType battleEndType) {
    const ::FightType type = CurrentFightType();
    const bool lost = battleEndType == BattleEndType::Lose;
    const int64_t time = UserDataUpdateManager::Time;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // The stage kinds share PveDropCommand and differ only in their fight record. Its success is
    // what ExecuteSuccessEvent turns into the old level, the province unlock and the tutorial
    // event.
    auto stageEnd = [&](std::shared_ptr<FightInfo> info) -> std::shared_ptr<AbstractCommand> {
        return std::make_shared<PveDropCommand>(time, user, std::move(info));
    };

    std::shared_ptr<AbstractCommand> command;
    switch (type) {
        case ::FightType::Pve:
            if (!lost) command = stageEnd(StageFightRecord<StageFightInfo>(BattleUiModelView::GetBattleLog()));
            break;
        case ::FightType::Titan:
            command = std::make_shared<TitanFightEndCommand>(time, user, BattleUiModelView::GetBattleLog());
            break;
        case ::FightType::Arena:
            command = std::make_shared<ArenaFightEndCommand>(time, user, BattleUiModelView::GetBattleLog());
            break;
        case ::FightType::Quest:
            if (!lost)
                command = stageEnd(
                    StageFightRecord<QuestFightInfo>(BattleUiModelView::GetBattleLog(), PveFightCommand::QuestSetId,
                                                     PveFightCommand::QuestIndex, PveFightCommand::QuestMode));
            break;
        // Unlike the other stage kinds this one is reported after a defeat too, which is how a
        // give-up reaches the server.
        case ::FightType::ChallengeEvent:
            command = stageEnd(StageFightRecord<ChallengeEventFightInfo>(BattleUiModelView::GetBattleLog(),
                                                                         PveFightCommand::ChallengeEventId));
            break;
        case ::FightType::ChallengeBattle:
            command = std::make_shared<ChallengeBattleFightEndCommand>(time, user, BattleUiModelView::GetBattleLog());
            break;
        case ::FightType::TrainTower: {
            // Stays 0 when the user, the tower or its current stage is missing, and the command is
            // still created.
            int32_t stageLevel = 0;
            if (user && user->TrainTower && user->TrainTower->Stage())
                stageLevel = user->TrainTower->Stage()->StageLevel;
            command = FeatureCommand<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>, int32_t>(
                BattleFeatureHooks::TrainTowerFightEndName, time, user, BattleUiModelView::GetBattleLog(), stageLevel);
            break;
        }
        case ::FightType::Romance:
            if (!lost)
                command = stageEnd(
                    StageFightRecord<RomanceFightInfo>(BattleUiModelView::GetBattleLog(), PveFightCommand::RomanceId));
            break;
        case ::FightType::RankingArena:
            command = std::make_shared<RankArenaFightEndCommand>(time, user, BattleUiModelView::GetBattleLog());
            break;
        case ::FightType::WorldBoss:
            command = FeatureCommand<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
                BattleUiModelView::WorldBossFightEndName, time, user, BattleUiModelView::GetBattleLog());
            break;
        case ::FightType::Gve:
            command = std::make_shared<GveFightEndCommand>(time, user, BattleUiModelView::GetBattleLog());
            break;
        case ::FightType::Tournament:
            command = std::make_shared<TournamentFightEndCommand>(time, user, BattleUiModelView::GetBattleLog());
            break;
        case ::FightType::Gvg:
            command = std::make_shared<GvgFightEndCommand>(time, user, BattleUiModelView::GetBattleLog(), true);
            break;
        case ::FightType::EventTower:
            command = FeatureCommand<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
                BattleFeatureHooks::EventTowerFightEndName, time, user, BattleUiModelView::GetBattleLog());
            break;
        case ::FightType::SpQuest:
            if (!lost)
                command = stageEnd(StageFightRecord<SpQuestFightInfo>(BattleUiModelView::GetBattleLog(),
                                                                      PveFightCommand::SpQuestSetId));
            break;
        case ::FightType::DailyQuest:
            if (!lost)
                command = stageEnd(StageFightRecord<DailyQuestFightInfo>(BattleUiModelView::GetBattleLog(),
                                                                         PveFightCommand::DailyQuestSetId));
            break;
        default:
            RefuseFightType();
    }
    // Null after a defeat in the kinds that report only victories, and when a feature has
    // registered no command.
    if (command) command->Execute();
}

// ---- Command results and the challenge-event give-up.

void GateView::ExecuteSuccessEvent(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                   const CommandChangeInfo& info) {
    // "stage_consume_item": each use hears its own command (UseItemRoutine).
    if (command.Name() == PveReviveConsumeGemCommand::WireName) {
        // The revive is paid: the battle goes on and the give-up page has had its decision.
        if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) _awaitingGiveUpDecision = false;
        // Only the local check's success settles the decision. KeepGiveUpPageRoutine sees the
        // cleared flag and ends without showing the page again.
        return;
    }
    if (command.Name() != PveDropCommand::WireName) return;
    // Gives null when the success carries another kind of change; such a success leaves the level,
    // the unlock flag and the tutorial alone.
    const std::shared_ptr<FightSettlement> settlement = info.As<FightSettlement>();
    if (!settlement) return;

    BattleFeatureHooks::SetPlayerOldLevel(settlement->OldLevel);
    // Reset for each settlement, so that an unlock from an earlier fight does not carry over; only
    // the check below raises it again.
    BattleFeatureHooks::SetStageProvinceUnlock(false);
    if (settlement->FightType == ::FightType::Pve && settlement->IsFirst) {
        if (const SeasonProvinceStageInfo* position = UserData::GetSeasonProvinceStageInfo(settlement->StageId)) {
            const GdsSeason* season = campaign_tables::FindSeason(std::to_string(position->Season));
            // Provinces count from 1 in the position and from 0 in the season's list, so province
            // 2 is entry 1. A province of 0 gives -1, which has to be rejected before the cast to
            // size_t turns it into a huge number.
            const int32_t provinceIndex = position->Province - 1;
            if (season && provinceIndex >= 0 && static_cast<size_t>(provinceIndex) < season->Provinces.size()) {
                const GdsProvince* province = campaign_tables::FindProvince(season->Provinces[provinceIndex]);
                // The province counts as finished when its last stage is won: with 10 stages,
                // stage 10 raises the flag and stage 9 does not.
                if (province && static_cast<size_t>(position->Stage) == province->Stages.size())
                    BattleFeatureHooks::SetStageProvinceUnlock(true);
            }
        }
    }
    if (Messenger::ListenerCount(TutorialGuideEvent) > 0)
        Messenger::Broadcast<std::string, TutorialGuideCondition>(TutorialGuideEvent, BattleEndCondition, nullptr);
}

void GateView::ChallengeEventGiveUp() {
    // Must be set before ProcessBattleResult starts, or that routine would offer the give-up page
    // again instead of ending the battle.
    _challengeEventRealGiveUp = true;
    _awaitingGiveUpDecision = false;
    engine::Engine* engine = engine::Engine::Current();
    // The command carries the engine's running time, or 0 without an engine. The battle state is
    // told of the end before the result is processed.
    BattleOverCommand over(engine ? static_cast<float>(engine->RealtimeSinceStartup()) : 0.0f);
    BattleState::UpdateState(&over);
    StartRoutine(ProcessBattleResult(BattleEndType::Lose));
}

// ---- Waves.

void GateView::RollRoadAndRefreshMonsters(bool firstRoll) {
    StartRoutine(RollRoadAndRefreshMonstersRoutine(firstRoll));
}

engine::Routine GateView::RollRoadAndRefreshMonstersRoutine(bool firstRoll) {
    // Stays true through the wait for the old monsters and the whole scroll; the last callback of
    // the sequence clears it.
    GotoNextWave = true;
    const BattlePaceSetting* pace = Pace();
    // Without pace settings the distance and times are 0, so the wave change still runs through
    // its steps, only with no scroll and no pauses but the tail.
    const float distance = pace ? (firstRoll ? pace->FirstBgScrollDistance : pace->OtherBgScrollDistance) : 0;
    const float duration = pace ? (firstRoll ? pace->FirstBgScrollDuration : pace->OtherBgScrollDuration) : 0;
    const std::string easeName = pace ? (firstRoll ? pace->FirstBgScrollType : pace->OtherBgScrollType) : "";
    engine::Renderer* road = RollRoadRenderer.Get();
    engine::MaterialPtr material = road ? road->GetMaterial() : nullptr;
    const engine::Vector2 start = material ? material->GetTextureOffset(MainTexture) : engine::Vector2{};
    // The target is relative to where the road stands now, so successive waves keep scrolling
    // onward: from y 0.5 a distance of 0.25 leads to 0.75. The x offset is kept.
    const engine::Vector2 target{start.x, start.y + distance};

    while (MonsterView::GetMonsterViewCount() != 0) co_await engine::NextFrame{};

    // Reached only when no monster view is left. The number shown is one above CurrentWave: with
    // CurrentWave 0 of 3 waves, listeners get 1 and 3.
    ShowWaveInfoEvent.Invoke(AbstractBattleViewEvent::CurrentWave + 1, AbstractBattleCommand::FightData().WaveCount);
    // The popup opens halfway through the first scroll, after 1 second of a 2-second one. It is a
    // tween of its own, so it does not lengthen the sequence below.
    if (firstRoll && CurrentFightType() == ::FightType::Gvg)
        _tweens.push_back(engine::Tweens::DelayedCall(duration / 2, [] { ShowScreen(GvgStartViewName); }));

    // The steps run one after another: scroll, enemy delay, new enemies, tail, completion. With a
    // 2-second scroll and a 0.5-second delay the enemies appear at 2.5 seconds and the change
    // completes at 2.8.
    auto sequence = engine::Tweens::NewSequence();
    if (material) {
        // Both functions hold their own copy of the material pointer, because the tween goes on
        // running after this routine has returned.
        auto scroll = engine::Tweens::To<engine::Vector2>(
            [material] { return material->GetTextureOffset(MainTexture); },
            [material](const engine::Vector2& offset) { material->SetTextureOffset(MainTexture, offset); }, target,
            duration);
        scroll->SetEase(ScrollEase(easeName));
        sequence->Append(scroll);
    } else {
        // A pause as long as the scroll keeps the enemies' timing the same when there is no road
        // material.
        sequence->AppendInterval(duration);
    }
    sequence->AppendInterval(pace ? pace->EnemyShowDelay : 0);
    sequence->AppendCallback([] {
        MonsterView::RefreshMonsters();
        ShowCurrentWaveEvent.Invoke();
    });
    sequence->AppendInterval(WaveEnterTail);
    // The flag is cleared before the event, so its listeners already find the wave change
    // finished.
    sequence->AppendCallback([] {
        GotoNextWave = false;
        EnterNextWaveCompleteEvent.Invoke();
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::WaveBegin);
    });
    // The routine ends here while the sequence still runs. Code that needs the end of the wave
    // change must go by EnterNextWaveCompleteEvent or GotoNextWave, not by the end of this
    // routine.
    _tweens.push_back(sequence);
}
