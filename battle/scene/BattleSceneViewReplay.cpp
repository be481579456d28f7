// The replay of a stored battle log: its resources, the map reset, the set-up applied in the frame the replay
// flags turn on, then one logged command per replay interval of scaled time, board moves only once the board
// has settled the previous one; and leaving the replay.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Wrapping.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/Attacker.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/HeroView.h"
#include "battle/scene/BattleEndType.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/RoutineUtils.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/NetworkManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/HeroInfo.h"
#include "platform/engine/Log.h"
#include "startup/boot/StartupHooks.h"
#include "startup/reload/NewArpManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

namespace {

// Scaled seconds between two logged commands: the replay's fixed pace.
constexpr double kReplayCommandInterval = 0.5;
constexpr const char* kBoardAppearSound = "CheckerboardAppear";
constexpr const char* kBattleUiPage = "BattleUiPage";

// The opponent's team in the log of a versus fight; none for the other fight types.
std::optional<std::string> VersusTeamKey(FightType fightType) {
    switch (fightType) {
        case FightType::Arena:
        case FightType::Gvg:
            return "0";
        case FightType::RankingArena:
            return "1";
        case FightType::Tournament:
            return "3";
        default:
            return std::nullopt;
    }
}

// The fight types whose log names a challenge battle where the others name a stage.
bool LogStageIsChallengeBattle(FightType fightType) {
    return fightType == FightType::ChallengeBattle || fightType == FightType::TrainTower ||
           fightType == FightType::Gve || fightType == FightType::EventTower;
}

// The replay gives up: a logged error, and the replay is left so that a result screen waiting for it moves on.
void LeaveFailedReplay(const std::string& reason) {
    engine::Log::Error("BattleSceneView: the battle log is not replayed: " + reason);
    BattleSceneView::QuitFromBattleReplay();
}

// The slot of the fight's item map that holds the item; -1 for none.
int32_t ItemSlotOf(const std::string& itemId) {
    for (const auto& [slot, item] : AbstractBattleCommand::FightData().ItemInfoDic)
        if (item.Id == itemId) return slot;
    return -1;
}

// A logged command other than a revive waits for this: the board at rest and open to input, the fight
// undecided, no item picked, no presentation event or mana bar still playing, and battle time left.
bool BoardReadyForReplay(bool canDoRoundOperate) {
    return canDoRoundOperate && PawnView::CanOperateWhileAutoFight() &&
           !AbstractBattleCommand::FightData().GetUserWin().has_value() && GateView::SelectItemIndex() == -1 &&
           !BattleViewEventListener::IsProcessing() && !HeroView::ManaIsChanging() &&
           !AbstractBattleViewEvent::LeftTimeCountDownEnd();
}

}  // namespace

void BattleSceneView::ReplayBattle(const std::string& logJson, const std::function<void()>& quitAction) {
    ReplayBattleLog = logJson;
    QuitFromReplayEvent.Clear();
    if (quitAction) QuitFromReplayEvent.Add(quitAction);
    if (_startFightRoutine.IsRunning()) _startFightRoutine.Stop();
    _startFightRoutine = StartRoutine(StartLogBattleRoutine());
}

engine::Routine BattleSceneView::StartLogBattleRoutine() {
    _canDoRoundOperate = true;
    BattleReplayResourceReady = false;
    InBattleReplay = false;
    bool showDebugMenu = true;

    if (ReplayBattleLog.empty()) {
        // The developer path reads a battle-simulator document from BattleLogUrl; this client fetches none.
        LeaveFailedReplay(BattleLogUrl.empty() ? std::string("the log is empty")
                                               : "battle simulator documents are not fetched (" + BattleLogUrl + ")");
        co_return;
    }
    BattleLog battleLog;
    try {
        battleLog = nlohmann::ordered_json::parse(ReplayBattleLog).get<BattleLog>();
    } catch (const std::exception& error) {
        LeaveFailedReplay(std::string("its text does not parse: ") + error.what());
        co_return;
    }
    const GdsBattleView* battleView = OptionalRecord(GdsManager::IdBattleViewDictionary, battleLog.BattleViewId);
    if (!battleView) {
        LeaveFailedReplay("it names no known battle view (\"" + battleLog.BattleViewId + "\")");
        co_return;
    }

    co_await LoadBattleAllResourceRoutine(battleLog);

    std::shared_ptr<CommandsRecorder> commands;
    std::unique_ptr<AbstractBattleCommand> setUp;
    try {
        commands = CommandsRecorder::InitBattle(battleLog);
        setUp = commands->GetCommand(0);
    } catch (const std::exception& error) {
        LeaveFailedReplay(std::string("the battle model refuses it: ") + error.what());
        co_return;
    }
    EnableEvent.Invoke(!showDebugMenu);
    StartupHooks::PlayBaseSound(kBoardAppearSound);
    co_await ResetBattleScene(battleView);

    // Both flags and the set-up in one step: a result screen that waits for the flag never sees an empty board.
    BattleReplayResourceReady = true;
    InBattleReplay = true;
    BattleState::UpdateState(setUp.get());

    int next = 1;
    std::unique_ptr<AbstractBattleCommand> command;  // the command at `next`, parsed once
    while (next < commands->CommandCount()) {
        if (!InBattleReplay) co_return;
        co_await engine::WaitForSeconds(kReplayCommandInterval);
        // Left during the wait: nothing more of this log reaches the battle model.
        if (!InBattleReplay) co_return;
        if (!command) {
            try {
                command = commands->GetCommand(next);
            } catch (const std::exception& error) {
                engine::Log::Error("BattleSceneView: the replay stops at logged command " + std::to_string(next) +
                                   ", which does not parse: " + error.what());
                co_return;
            }
        }
        if (dynamic_cast<ReviveCommand*>(command.get())) {
            // A revive does not wait for the board.
            ReviveProcess();
        } else if (!BoardReadyForReplay(_canDoRoundOperate)) {
            continue;
        } else if (auto* useItem = dynamic_cast<UseItemCommand*>(command.get())) {
            GateView::CheckAndUseItem(ItemSlotOf(useItem->ItemId), useItem->TargetIndex);
        } else {
            BattleState::UpdateState(command.get());
            // Skills do not move the board; a board move waits for its round settlement.
            if (!dynamic_cast<HeroSkillCommand*>(command.get()) && !dynamic_cast<LordSkillCommand*>(command.get()))
                _canDoRoundOperate = false;
        }
        command.reset();
        ++next;
    }

    if (!AbstractBattleCommand::FightData().BattleHasEnd) {
        // The log ends before the fight does: the replay settles it as a loss.
        if (GateView* gate = GateView::Instance())
            StartRoutine(gate->ProcessBattleResult(BattleEndType::Lose));
        else
            engine::Log::Error("BattleSceneView: no gate view settles the unfinished replay");
    }
}

engine::Routine BattleSceneView::LoadBattleAllResourceRoutine(BattleLog battleLog) {
    const GdsBattleView* battleView = OptionalRecord(GdsManager::IdBattleViewDictionary, battleLog.BattleViewId);
    const auto fightType = static_cast<FightType>(battleLog.FightType);

    std::optional<std::vector<std::string>> monsters;
    std::optional<std::vector<std::string>> enemies;
    if (const std::optional<std::string> teamKey = VersusTeamKey(fightType)) {
        enemies.emplace();
        if (battleLog.ArenaPlayer) {
            const auto team = battleLog.ArenaPlayer->Teams.find(*teamKey);
            if (team != battleLog.ArenaPlayer->Teams.end())
                for (const auto& [slot, hero] : team->second.Heroes)
                    if (hero) enemies->push_back(hero->BaseId);
        }
    } else {
        monsters.emplace();
        if (battleView) {
            for (const auto& enemy : battleView->Enemies)
                if (enemy && !enemy->Monster.empty()) monsters->push_back(enemy->Monster);
            for (const std::string& boss : battleView->BossId)
                if (!boss.empty()) monsters->push_back(boss);
        }
    }

    // Named first: temporaries inside a co_await expression are not safe with every compiler.
    std::string mapPath = battleView ? battleView->BgTop : std::string();
    std::vector<std::string> monsterIds = monsters.value_or(std::vector<std::string>{});
    std::vector<std::string> enemyIds = enemies.value_or(std::vector<std::string>{});
    IteratorRoutine downloads =
        NewArpManager::LoadBattleResource(std::move(mapPath), std::move(monsterIds), std::move(enemyIds));
    // A download that fails is logged; the replay goes on with what is on the device.
    co_await RoutineUtils::RunThrowingIterator(
        std::move(downloads),
        [](std::exception_ptr error) {
            if (!error) return;
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("BattleSceneView: the replay's downloads failed: ") + e.what());
            }
        });

    GateView* gate = GateView::Instance();
    if (!gate) {
        engine::Log::Error("BattleSceneView: no gate view loads the replay's battle resources");
        co_return;
    }
    const bool challengeBattle = LogStageIsChallengeBattle(fightType);
    gate->LoadBattleResource(monsters, std::vector<std::string>{}, challengeBattle ? std::string() : battleLog.StageId,
                             challengeBattle ? battleLog.StageId : std::string(), enemies);
    while (!GateView::AllResourceLoaded()) co_await engine::NextFrame();
}

void BattleSceneView::ReviveProcess() {
    StartupHooks::AdaptionBgmVolume();
    if (UiManager* ui = UiManager::Instance()) ui->ShowUi(kBattleUiPage);
    ViewHelper::ShowComboAttackEffect();
    ViewHelper::AfterShowBattleUiView();
    ::BattleData& battle = AbstractBattleCommand::BattleData();
    battle.UserUseGemsNumberInLatestBattle = base::WrapAdd(
        battle.UserUseGemsNumberInLatestBattle, Attacker::BattleSetting().GetPveReviveGemCost(battle.ReviveNumber));
    ReviveCommand revive;
    BattleState::UpdateState(&revive);
}

void BattleSceneView::QuitFromBattleReplay() {
    GateView::BattleResetEvent.Invoke();
    if (NetworkManager* network = NetworkManager::Instance()) network->SetCanSuspend(true);
    ReplayBattleLog.clear();
    BattleReplayResourceReady = false;
    InBattleReplay = false;
    BeforeQuitFromBattleReplayEvent.Invoke();
    // Cleared before it runs: the quit action may start another replay, whose own action must survive.
    Event<> quit = std::move(QuitFromReplayEvent);
    QuitFromReplayEvent = Event<>();
    quit.Invoke();
}
