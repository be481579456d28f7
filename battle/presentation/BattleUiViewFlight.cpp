// Fleeing a battle from the battle page: the confirmation, the end of the battle in the model and its report to
// the server, the record of a flight from a busy board, and the return to the screen the fight came from.

#include <exception>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/board/GateView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/FightFailedCommand.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/fight/FightData.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/RoundSettlementBattleViewEvent.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "net/AbstractCommand.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventTowerViewIps.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace {

// The names go into the flight record as plain text. The switch has no default, so a value outside
// the listed ones falls to the last return and is written "Null", just like the real Null state.
const char* BoardStateName(PawnBoardStateEnum state) {
    switch (state) {
        case PawnBoardStateEnum::Generate:
            return "Generate";
        case PawnBoardStateEnum::Idle:
            return "Idle";
        case PawnBoardStateEnum::Rearrange:
            return "Rearrange";
        case PawnBoardStateEnum::Exchange:
            return "Exchange";
        case PawnBoardStateEnum::Fill:
            return "Fill";
        case PawnBoardStateEnum::EliminateOrTrigger:
            return "EliminateOrTrigger";
        case PawnBoardStateEnum::Null:
            return "Null";
    }
    return "Null";
}

// Capitalised words, unlike the lower-case true and false that the JSON part of the same record
// prints.
const char* Flag(bool value) { return value ? "True" : "False"; }

// The diagnostic text of a flight from a busy board: the running battle's report, then the board's flags, then
// the round settlement's trace.
std::string BusyBoardLog(bool inSettlement, PawnBoardStateEnum state, bool mask) {
    nlohmann::ordered_json head = nlohmann::ordered_json::object();
    try {
        const std::shared_ptr<BattleLog> log = BattleUiModelView::GetBattleLog();
        // A missing report is written as JSON null. A report that throws on the way ends in the
        // same null through the catch, so the board flags and the settlement trace are still
        // recorded.
        head["BattleLog"] = log ? nlohmann::ordered_json(*log) : nlohmann::ordered_json();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BattleUiView: no battle report for the flight record: ") + e.what());
        head["BattleLog"] = nullptr;
    }
    head["ShowDebugMenu"] = true;
    // When the player flees outside settlement while the board fills under a mask, the object is
    // followed by ,,,,False,Fill,True,,,, and then the trace. The empty places between the commas
    // belong to the layout, so adding a value shifts whatever comes after it.
    return head.dump() + ",,,," + Flag(inSettlement) + "," + BoardStateName(state) + "," + Flag(mask) + ",,,," +
           RoundSettlementBattleViewEvent::GetLog();
}

void ShowScreen(const std::string& name, std::any param, UiManager::ShowAction shown) {
    // The callback has to run whether or not a screen can open, because OpenThenClose puts the
    // closing of the battle page into it. Without a manager it gets a null view, so a callback may
    // not rely on that pointer.
    if (UiManager* manager = UiManager::Instance()) {
        manager->ShowUi(name, std::move(param), true, false, nullptr, std::move(shown));
    } else {
        engine::Log::Error("BattleUiView: no UI manager to open " + name);
        if (shown) shown(nullptr);
    }
}

}  // namespace

// One row per fight type tells FightFailedCommandReceived how to leave. An empty optional skips
// its step, and an empty screen name means no screen follows. The Pve row just switches to Map,
// while the Gve row opens GveStageFightEndView and goes to the Gve scene once that has opened.
const std::vector<BattleUiView::FightReturnRule>& BattleUiView::FightReturnRules() {
    using T = FightType;
    using S = SceneEnum;
    constexpr std::nullopt_t N = std::nullopt;
    // type, HUD scene event, HUD mode, HUD mode after the switch, scene before, screen, scene once it opened,
    // back to the last scene once it opened, the map with a battle-log address
    static const std::vector<FightReturnRule> rules{
        {T::Pve, N, N, false, S::Map, "", N, false, false},
        {T::Titan, N, S::Map, false, S::Map, "", N, false, false},
        {T::Arena, N, N, false, N, "ArenaResultView", N, false, true},
        {T::Quest, N, N, false, S::City, "QuestStageListView", N, false, false},
        {T::ChallengeEvent, N, N, false, S::City, "ChallengeEventView", N, false, false},
        {T::ChallengeBattle, S::City, N, false, S::City, "ChallengeBattleMainView", N, false, false},
        {T::TrainTower, S::City, N, false, S::City, "TrainTowerDetailView", N, false, false},
        {T::Romance, N, S::City, true, S::City, "BookView", N, false, false},
        {T::RankingArena, N, N, false, N, "RankArenaResultView", N, false, true},
        {T::WorldBoss, N, N, false, S::City, "WorldBossView", N, false, false},
        {T::Gve, N, N, false, N, "GveStageFightEndView", S::Gve, false, false},
        {T::Tournament, N, N, false, N, "TournamentResultView", N, false, true},
        {T::Gvg, N, N, false, N, "GvgFightEndView", S::GVG, false, false},
        {T::EventTower, N, N, false, N, "EventTowerView", N, true, false},
        {T::SpQuest, N, N, false, S::City, "SpQuestStageListBoardView", N, false, false},
        {T::DailyQuest, N, N, false, S::City, "DailyQuestStageListView", N, false, false},
    };
    return rules;
}

// These types keep the page open under the common mask until the reply or its failure arrives; the
// others leave right after the attempt to send. EscapeFromBattle combines this answer with whether
// a command was really sent.
bool BattleUiView::WaitsForFightFailedReply(FightType type) {
    return type == FightType::Pve || type == FightType::Quest || type == FightType::ChallengeEvent ||
           type == FightType::Romance || type == FightType::DailyQuest;
}

void BattleUiView::BindFightFailedReply() {
    Keep(ViewRespondListener::BattleFailReceiveEvent.Subscribe([this] { FightFailedCommandReceived(); }));
    // A refused "fight_failed" gives no reply event: the flight that waits for it leaves on the failure.
    Keep(AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            // The event carries any AbstractCommand, so the cast picks out the one that matters
            // here. The flag keeps a failure from running the exit for a flight that was not
            // waiting.
            if (!_waitingForFightFailed || !dynamic_cast<FightFailedCommand*>(&command)) return;
            engine::Log::Warning("BattleUiView: \"fight_failed\" failed; leaving the battle without its reply");
            FightFailedCommandReceived();
        }));
}

void BattleUiView::QuitButtonClick() {
    // A replay is left through the scene view, without the question and without passing through
    // EscapeFromBattle.
    if (BattleSceneView::InBattleReplay) {
        BattleSceneView::QuitFromBattleReplay();
        return;
    }
    // The dialogue can outlast the page, so the callback holds a Ref and looks it up when it is
    // pressed. If the page is gone by then, the press does nothing.
    const engine::Ref<BattleUiView> self(this);
    ViewHelper::ShowCommonDialogue(I18N::GetString("ui_flee") + "?", I18N::GetString("ui_flee_desc"),
                                   I18N::GetString("ui_keep_fighting"), I18N::GetString("ui_flee"), true, nullptr,
                                   [self] {
                                       if (BattleUiView* page = self.Get()) page->EscapeFromBattle();
                                   });
}

void BattleUiView::QuitByEsc() {
    // In a replay the key does nothing, whereas the button ends the replay.
    if (BattleSceneView::InBattleReplay) return;
    QuitButtonClick();
}

void BattleUiView::EscapeFromBattle() {
    const FightType type = AbstractBattleCommand::FightData().FightType;
    // The board's condition is read before BattleOverCommand is applied, because the record
    // further down describes the board as it was when the player fled. Reading it after
    // UpdateState could pick up changes made by the command.
    const bool inSettlement = GateView::InRoundSettlementProcessing;
    const PawnBoardStateEnum state = GateView::PawnBoardStateEnum;
    const bool mask = GateView::ActivePawnBoardMask();
    engine::Engine* engine = GetEngine();
    // Without an engine the command is stamped 0 and the battle is ended all the same.
    BattleOverCommand over(engine ? static_cast<float>(engine->RealtimeSinceStartup()) : 0.0f);
    BattleState::UpdateState(&over);
    bool sent = false;
    // A battle with a battle-log address is not reported. In that case, as when the send throws,
    // "sent" stays false, which keeps the page from waiting for a reply that will not come.
    if (BattleSceneView::IsBattleLogUrlNullOrEmpty()) {
        try {
            BattleUiModelView::SendFightFailedCommand(Foundation::Utility::GetServerTimeStamp(), nullptr, false);
            sent = true;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("BattleUiView: the fled fight was not reported: ") + e.what());
        }
    }
    // One sign of a busy board is enough: an idle board under a mask is recorded, an idle one with
    // no mask and outside settlement is not.
    if (inSettlement || state != PawnBoardStateEnum::Idle || mask)
        StartupHooks::RecordBattleLogBlock(
            BattleLogBlock{FightTypeName(type), BusyBoardLog(inSettlement, state, mask)});
    // Without a sent command no reply comes: those fight types leave at once as the others do.
    if (WaitsForFightFailedReply(type) && sent) {
        // The mask stays up until FightFailedCommandReceived takes it down, so a new way out of
        // the wait has to go through that method.
        _waitingForFightFailed = true;
        ViewHelper::ShowCommonMask(true);
        return;
    }
    FightFailedCommandReceived();
}

// The next screen is opened first and the battle page is closed from its callback, with the
// optional scene switch in between. Only the closing depends on the page: the scene still changes
// if the page has been destroyed meanwhile.
void BattleUiView::OpenThenClose(const std::string& view, std::any param, std::optional<SceneEnum> sceneAfter) {
    const engine::Ref<BattleUiView> self(this);
    ShowScreen(view, std::move(param), [self, sceneAfter](IView*) {
        if (sceneAfter) SceneController::SwitchToScene(*sceneAfter);
        if (BattleUiView* page = self.Get()) page->DoSomethingAndClose();
    });
}

// The common exit, reached directly from EscapeFromBattle, on the reply and on a refused command.
// It clears the waiting state, finds the row of the fight type and carries out its steps in order:
// HUD event, HUD mode and scene, then the screen.
void BattleUiView::FightFailedCommandReceived() {
    _waitingForFightFailed = false;
    // This comes before the toggle is forced off, so the reset cannot be what gets stored.
    StoreSpeedUpChoice();
    if (FixedNativeBugToggle* toggle = SpeedUpToggle.Get()) toggle->set_isOn(false);
    ViewHelper::ShowCommonMask(false);
    const FightData& fight = AbstractBattleCommand::FightData();
    const FightType type = fight.FightType;
    // The rows live in a function-local static, so the pointer stays good after the loop. The
    // table has a single row per type; with duplicates the last would win.
    const FightReturnRule* rule = nullptr;
    for (const FightReturnRule& row : FightReturnRules())
        if (row.Type == type) rule = &row;
    if (!rule) {
        // No screen to return to (Loot, unknown numbers): the city, rather than a page left open.
        engine::Log::Error("BattleUiView: no return path for fight type " + FightTypeName(type));
        SceneController::SwitchToScene(SceneEnum::City);
        DoSomethingAndClose();
        return;
    }
    // Arena, RankingArena and Tournament carry this flag. With a battle-log address they go to the
    // map and skip their result screen.
    if (rule->MapWithBattleLogUrl && !BattleSceneView::IsBattleLogUrlNullOrEmpty()) {
        SceneController::SwitchToScene(SceneEnum::Map);
        DoSomethingAndClose();
        return;
    }
    if (rule->HudChangeScene)
        RespondFeatureHooks::Call(RespondFeatureHooks::HudChangeSceneEvent, "HudChangeSceneEvent",
                                  *rule->HudChangeScene);
    const auto hudSwitch = [rule] {
        if (rule->HudSwitch && BattleFeatureHooks::HudSwitchToCityOrMap)
            BattleFeatureHooks::HudSwitchToCityOrMap(*rule->HudSwitch);
    };
    // Titan switches the HUD to Map before the scene changes, while Romance enters City first and
    // switches the HUD afterwards. An unset hook drops the HUD step and leaves the rest intact.
    if (!rule->HudSwitchAfterScene) hudSwitch();
    if (rule->SceneBefore) SceneController::SwitchToScene(*rule->SceneBefore);
    if (rule->HudSwitchAfterScene) hudSwitch();
    if (rule->View.empty()) {
        DoSomethingAndClose();
        return;
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    std::any param;
    switch (type) {
        case FightType::ChallengeEvent:
            // City has already been entered here, so a finished event just closes the page over
            // it. Without user data the check cannot be made and the screen is opened.
            if (user && user->ChallengeEventFightHasFinished(now, CommonData::CurrentChallengeEventId)) {
                DoSomethingAndClose();
                return;
            }
            param = CommonData::CurrentChallengeEventId;
            break;
        case FightType::ChallengeBattle:
            // The end time is exclusive: when now equals FightEndTime the battle counts as over.
            // Unlike the case above, missing user data also closes the page without a screen.
            if (!user || !user->ChallengeBattle || now >= user->ChallengeBattle->FightEndTime) {
                DoSomethingAndClose();
                return;
            }
            break;
        case FightType::Romance:
            // With no hook or no selection the parameter stays empty and BookView is opened
            // without a province.
            if (const auto selection = BattleFeatureHooks::HistoryBookSelection
                                           ? BattleFeatureHooks::HistoryBookSelection()
                                           : std::nullopt)
                param = selection->Province;
            break;
        case FightType::RankingArena:
            param = false;
            break;
        case FightType::EventTower: {
            // std::any matches exact types, so the receiver has to ask for a shared_ptr to
            // EventTowerViewIps and not for the object itself.
            auto ips = std::make_shared<EventTowerViewIps>();
            ips->EventTowerId = fight.EventTowerId;
            param = ips;
            break;
        }
        case FightType::SpQuest:
            if (BattleFeatureHooks::SpQuestStageListBoardParam)
                param = BattleFeatureHooks::SpQuestStageListBoardParam();
            break;
        default:
            break;
    }
    // For EventTower, LastScene is read now and passed as a value, so scene changes made while the
    // screen opens do not alter the target.
    OpenThenClose(
        rule->View, std::move(param),
        rule->LastSceneAfterOpened ? std::optional<SceneEnum>(SceneController::LastScene) : rule->SceneAfterOpened);
}

void BattleUiView::DoSomethingAndClose() {
    StartupHooks::AdaptionBgmVolume();
    ViewHelper::HideUi(ViewHelper::ComboAttackEffectName);
    ViewHelper::HideUi(ViewHelper::DoubleManaEffectName);
    // The type is read again from the model, which must still describe this fight when the opened
    // callback arrives. For Arena this method does not close the page, but the other steps still
    // run.
    if (AbstractBattleCommand::FightData().FightType != FightType::Arena) CloseMethod();
    if (NetworkManager* network = NetworkManager::Instance()) network->SetCanSuspend(true);
}
