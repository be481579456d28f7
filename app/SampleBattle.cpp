/*
 * Plays a stage battle without a screen and checks a finished one by replaying its log.
 * FightBattle builds a set-up command from the stage, the seed and a fixed team, lets the
 * auto-fight issue commands until a side has won or it stalls, then closes the battle and collects
 * the outcome. ReplayLog goes the other way, from log text back to a final state. Both work on the
 * battle held in the static state of the command classes, so ResetBattle comes before each run and
 * a second battle replaces the first.
 */
#include "app/SampleBattle.h"

#include <bit>
#include <chrono>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/DamageTally.h"
#include "base/Exceptions.h"
#include "battle/model/BattleData.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/commands/LogText.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "net/records/BattleLog.h"
#include "net/records/HeroInfo.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TroopInfo.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

const GdsStage& StageRecord(const std::string& stageId) {
    const GdsStage* stage = GdsStage::GetGdsStage(stageId);
    if (!stage) throw KeyNotFoundException("unknown stage " + stageId);
    return *stage;
}

// The enemy generator takes the mode as a position in ModesData, not as an id. With modes A and B,
// "B" gives 1.
int32_t ModeIndex(const GdsStage& stage, const std::string& modeId) {
    for (size_t i = 0; i < stage.ModesData.size(); ++i)
        if (stage.ModesData[i] == modeId) return static_cast<int32_t>(i);
    throw KeyNotFoundException("stage " + stage.Id + " has no mode " + modeId);
}

// The content's heroes in table order with a troop of their element each.
void AddTeam(GateInitCommand::GateInitCommandParam& param) {
    // Stops at the first null record or once the hero slots are full, so a short hero table gives
    // a smaller team.
    for (auto [id, hero] : *GdsManager::IdHeroDictionary) {
        if (!hero || param.HeroInfoList.size() == GateInitCommand::HeroSlotCount) break;
        param.HeroInfoList.push_back(
            std::make_shared<HeroInfo>(std::string(id), 1, kTeamHeroLevel, 1, 0, std::nullopt, -1, ""));
        // Stays null when no troop shares the hero's element. It is pushed all the same, so that
        // troop i keeps belonging to hero i.
        std::shared_ptr<TroopInfo> troop;
        for (auto [troopId, record] : *GdsManager::IdTroopDictionary) {
            if (record && record->Element == hero->Element) {
                troop = std::make_shared<TroopInfo>(std::string(troopId), kTeamTroopLevel);
                break;
            }
        }
        param.TroopInfoList.push_back(std::move(troop));
    }
    // Pads the lists with empty entries up to the fixed slot counts; a team of three still hands
    // over a full set of slots.
    param.HeroInfoList.resize(GateInitCommand::HeroSlotCount);
    param.TroopInfoList.resize(GateInitCommand::TroopSlotCount);
    param.ItemInfoList.resize(GateInitCommand::ItemSlotCount);
}

// One command through the driver at the fight's own clock.
bool Decided() { return AbstractBattleCommand::FightData().GetUserWin().has_value(); }

int32_t CommandCount() { return AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandCount(); }

}  // namespace

const char* FightModeName(FightMode mode) { return mode == FightMode::Random ? "random" : "search"; }

void ResetBattle() {
    Attacker::ResetStaticFields();
    BattleSkill::ResetStaticFields();
    BattleState::ResetStaticFields();
    AbstractBattleCommand::ResetStaticFields();
    // The fresh BattleData goes in last, after all the resets, so none of them can touch it.
    AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
}

std::string FirstStage() {
    if (!GdsManager::IdStageDictionary) return {};
    for (auto [id, stage] : *GdsManager::IdStageDictionary)
        if (stage) return std::string(id);
    return {};
}

std::string StageEnemies(const std::string& stageId, const std::string& modeId, int32_t seed) {
    return CommandsRecorder::GenerateSeededEnemiesInfo(stageId, ModeIndex(StageRecord(stageId), modeId), seed);
}

void FillFromRunningBattle(BattleOutcome& outcome, const DamageTally& tally) {
    const FightData& fight = AbstractBattleCommand::FightData();
    outcome.waveCount = static_cast<int32_t>(fight.Enemies.size());
    const bool won = fight.GetUserWin().value_or(false);
    // A win counts every wave. Otherwise the index of the current wave equals the number of waves
    // before it: stopping at index 1 of 3 reports one wave cleared.
    outcome.wavesCleared = won ? outcome.waveCount : fight.WaveIndex;
    outcome.rounds = fight.TotalRoundNum;
    outcome.heroes.clear();
    for (size_t i = 0; i < fight.Heroes.size(); ++i) {
        // The tally is indexed by slot, so i keeps counting over empty slots although they add no
        // line to the outcome.
        const auto& hero = fight.Heroes[i];
        if (!hero) continue;
        const GdsAbstractFighter* record = hero->GdsAbstractFighter();
        outcome.heroes.push_back(
            {record ? record->Id : "?", tally.Dealt()[i], tally.Taken()[i], hero->Health(), hero->MaxHealth()});
    }
    outcome.enemyHealthLost = 0;
    // Sums over all waves, including enemies still standing: one with 120 of 500 health left adds
    // 380.
    for (const auto& wave : fight.Enemies)
        for (const auto& enemy : wave)
            if (enemy) outcome.enemyHealthLost += enemy->MaxHealth() - enemy->Health();
    outcome.state = BattleFinalState::Current();
}

BattleOutcome FightBattle(const std::string& stageId, int32_t seed, FightMode mode) {
    const auto started = std::chrono::steady_clock::now();
    const GdsStage& stage = StageRecord(stageId);
    // Checked before front() below, which is undefined on an empty vector.
    if (stage.ModesData.empty()) throw KeyNotFoundException("stage " + stageId + " has no mode");

    BattleOutcome outcome;
    outcome.stageId = stageId;
    outcome.modeId = stage.ModesData.front();
    outcome.seed = seed;
    outcome.mode = mode;

    GateInitCommand::GateInitCommandParam param;
    param.Seed = seed;
    param.StageId = stageId;
    param.ModesDataId = outcome.modeId;
    param.BattleViewId = stage.BattleView;
    param.FightType = FightType::Pve;
    param.StartFightTime = 0;
    param.EnemyInfo = std::make_shared<StageEnemyInfo>(Json::parse(StageEnemies(stageId, outcome.modeId, seed)));
    AddTeam(param);

    // Clears the previous battle before the random generator is seeded and the set-up command
    // runs, as both write into the new battle's state.
    ResetBattle();
    // The random mode's choices follow the seed too, so a run can be repeated.
    BattleState::AutoFightRandom() = BattleRandom(seed);
    auto setup = std::make_shared<GateInitCommand>(std::move(param));
    // Created before the set-up command runs, so that it spans the whole fight.
    DamageTally tally;
    BattleState::UpdateState(setup.get());

    while (!Decided() && outcome.commands < kMaxCommands) {
        const int32_t before = CommandCount();
        BattleState::AutoFightOnce(mode == FightMode::Search);
        // A call that records no command would change nothing when repeated, so the loop ends
        // here, before the idle call is counted.
        if (CommandCount() == before) break;  // nothing left to play
        ++outcome.commands;
    }
    // Read before the closing command runs, so it tells whether the auto-fight itself reached a
    // decision.
    outcome.gaveUp = !Decided();
    // The battle time follows from the command count alone: 12 commands at 2 seconds each close
    // the battle at 24.
    BattleOverCommand close(kSecondsPerCommand * static_cast<float>(outcome.commands));
    BattleState::UpdateState(&close);

    FillFromRunningBattle(outcome, tally);
    outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return outcome;
}

ReplayResult ReplayLog(const std::string& logText, const std::string& enemies) {
    ReplayResult result;
    // The pieces are views into logText and stay valid only as long as it does.
    const std::vector<std::string_view> commands = LogText::Split(logText, CommandsRecorder::SeparateChar);
    const std::optional<LogText::Setup> setup = LogText::ReadSetup(logText);
    if (!setup) {
        // A set-up command whose seed or fight type does not read, or no set-up at all.
        const std::vector<std::string_view> fields =
            LogText::Split(commands.front(), AbstractBattleCommand::ParamSeparateChar);
        result.error = fields.size() >= 5 && fields[0] == GateInitCommand::Command
                           ? "the set-up command's seed or fight type is not a number"
                           : "the log does not begin with a set-up command";
        return result;
    }
    BattleLog log;
    log.Log = logText;
    log.FightType = setup->fightType;
    log.StageId = setup->stageId;
    log.ModesDataId = setup->modeId;
    try {
        // Inside the try because drawing the waves throws for an unknown stage or mode, which then
        // becomes an error text instead of leaving this function.
        log.GenerateEnemies = enemies.empty() ? StageEnemies(log.StageId, log.ModesDataId, setup->seed) : enemies;
        ResetBattle();
        result.accepted = CommandsRecorder::BattleLogCanReplay(log);
    } catch (const std::exception& error) {
        result.error = std::string("the log does not replay: ") + error.what();
        return result;
    }
    // Taken even when the log was not accepted, so the caller can see how far the replay came.
    result.state = BattleFinalState::Current();
    // The command name is the text before the first separator. Without a separator, find returns
    // npos and substr keeps the whole command.
    const bool closes = commands.back().substr(0, commands.back().find(AbstractBattleCommand::ParamSeparateChar)) ==
                        BattleOverCommand::Command;
    result.ended = closes && result.state.userWin.has_value();
    return result;
}

// std::popcount accepts only unsigned types, hence the cast. A mask of 5 (binary 101) gives 2.
int32_t StarCount(const BattleFinalState& state) { return std::popcount(static_cast<uint32_t>(state.stars)); }

std::string FormatReport(const BattleOutcome& o) {
    std::ostringstream out;
    const std::optional<bool>& win = o.state.userWin;
    out << "stage: " << o.stageId << " (mode " << o.modeId << ")\n";
    out << "seed: " << o.seed << "\n";
    out << "auto-fight: " << FightModeName(o.mode) << "\n";
    out << "waves cleared: " << o.wavesCleared << " of " << o.waveCount << "\n";
    out << "rounds: " << o.rounds << ", player commands: " << o.commands
        << ", board moves: " << o.state.validOperateStep << "\n";
    out << "heroes (damage dealt / damage taken / health left):\n";
    for (const HeroLine& hero : o.heroes)
        out << "  " << std::left << std::setw(16) << hero.id << std::right << std::setw(8) << hero.dealt << " / "
            << std::setw(8) << hero.taken << " / " << hero.health << " of " << hero.maxHealth << "\n";
    out << "stars: " << StarCount(o.state) << " (";
    // Prints the highest of the three bits first: a mask of 3 reads "-**" and a mask of 4 reads
    // "*--".
    for (int bit = 2; bit >= 0; --bit) out << (((o.state.stars >> bit) & 1) ? '*' : '-');
    out << ")\n";
    // An empty userWin is a third case beside win and loss, so it is tested before it is
    // dereferenced.
    out << "result: " << (win ? (*win ? "win" : "loss") : "undecided") << (o.gaveUp ? " (auto-fight gave up)" : "")
        << "\n";
    out << "battle time: " << o.state.totalFightTime << " s\n";
    return out.str();
}

}  // namespace app
