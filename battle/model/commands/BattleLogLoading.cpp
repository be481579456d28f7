// Turning a stored battle log back into a battle: the recorder of its text, the enemies by fight type, the
// replay check, and the client-side generation of enemy waves.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/commands/LogText.h"
#include "battle/model/units/BattleUnit.h"
#include "foundation/Utility.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/rules/WeightRandomObject.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "net/records/BattleLog.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TroopInfo.h"

namespace {

using Json = nlohmann::ordered_json;

// The health a world boss fight gives its boss: the largest int32.
constexpr int32_t kWorldBossHealth = 2147483647;

// Field 2 of a set-up text: the stage it fights.
std::string StageOfSetUpText(const CommandsRecorder& recorder) {
    // FromString keeps at least one entry even for an empty log, so CommandString(0) can be read
    // here; it is the piece count below that turns away a text too short to name a stage.
    const std::vector<std::string_view> pieces =
        LogText::Split(recorder.CommandString(0), AbstractBattleCommand::ParamSeparateChar);
    if (pieces.size() < 3) throw IndexOutOfRangeException();
    return std::string(pieces[2]);
}

// Titan, player and world boss fights build the opponent from the log's own fields, while the
// stage fights need a wave text. The recorder is passed in only for that last group, when the log
// stored no waves and the stage must be read from the set-up text.
std::shared_ptr<const StageEnemyInfo> EnemiesOfLog(const BattleLog& log, const CommandsRecorder& recorder) {
    switch (static_cast<FightType>(log.FightType)) {
        case FightType::Titan:
            return std::make_shared<const StageEnemyInfo>(log.StageId, log.TitanLeftHp);
        case FightType::Arena:
        case FightType::RankingArena:
        case FightType::Tournament:
        case FightType::Gvg:
            if (!log.ArenaPlayer) throw ArgumentException("The battle log has no opponent.", "battleLog");
            return std::make_shared<const StageEnemyInfo>(log.StageId, *log.ArenaPlayer);
        case FightType::WorldBoss:
            return std::make_shared<const StageEnemyInfo>(log.StageId, kWorldBossHealth);
        case FightType::Pve:
        case FightType::Quest:
        case FightType::ChallengeEvent:
        case FightType::ChallengeBattle:
        case FightType::TrainTower:
        case FightType::Romance:
        case FightType::Gve:
        case FightType::EventTower:
        case FightType::DailyQuest: {
            // Stored waves win, because they are what the battle was fought against. Without them
            // waves are drawn afresh for mode 0, so loading the same log twice can give different
            // enemies.
            const std::string waves = log.GenerateEnemies.empty()
                                          ? CommandsRecorder::GenerateEnemiesInfo(StageOfSetUpText(recorder), 0)
                                          : log.GenerateEnemies;
            return std::make_shared<const StageEnemyInfo>(Json::parse(waves));
        }
        default:
            throw ArgumentOutOfRangeException("Unsupported fight type " + std::to_string(log.FightType) + ".",
                                              "FightType");
    }
}

// Monster ids (null for a position no monster was drawn for) and levels of one wave.
struct WaveDraw {
    Json Monsters = Json::array();
    Json Levels = Json::array();
};

// The range needs two entries, lowest and highest level. The upper bound is raised by one through
// WrapAdd because a plain + on the largest int32 would be undefined behaviour.
int32_t LevelIn(const std::vector<int32_t>& range, BattleRandom& rng) {
    if (range.size() < 2) throw IndexOutOfRangeException();
    return rng.Next(range[0], base::WrapAdd(range[1], 1));
}

// Appends exactly one monster and one level per call, so the two arrays stay aligned by position.
// A fixed monster skips the odds draw and so takes one number fewer from rng; for a seeded draw
// that shifts everything after it.
void AddEnemy(BattleRandom& rng, const GdsBattleView& view, const GdsStageModesData& modes,
              const StageFormation& formation, size_t index, bool isBossWave, WaveDraw& wave) {
    Json monster;
    bool fixed = false;
    // An empty EnemyId list fixes nothing. A list with entries must reach every position, and an
    // empty id inside it hands just that position over to the draw by odds.
    if (!formation.EnemyId.empty()) {
        if (index >= formation.EnemyId.size()) throw IndexOutOfRangeException();
        if (!formation.EnemyId[index].empty()) {
            monster = formation.EnemyId[index];
            fixed = true;
        }
    }
    if (!fixed) {
        int32_t maxOdds = 0;
        for (const auto& enemy : view.Enemies)
            if (enemy && enemy->Odds > maxOdds) maxOdds = enemy->Odds;
        const int32_t v = rng.Next(0, maxOdds);
        // Odds act as rising thresholds, not as weights: the first entry in list order that
        // reaches v is taken. With odds 30, 60 and 100 and v = 45, the first is passed over and
        // the second chosen. Reordering the list therefore changes the chances, and an entry
        // behind one with the highest odds is never reached.
        for (const auto& enemy : view.Enemies) {
            if (enemy && enemy->Odds >= v) {
                monster = enemy->Monster;
                break;
            }
        }
    }
    // When no entry matched, monster is still null and is pushed all the same, which keeps the
    // position's place in the array.
    wave.Monsters.push_back(std::move(monster));
    // Only a fixed monster of the boss wave gets the boss levels; one drawn by odds in that same
    // wave stays in the ordinary enemy range.
    wave.Levels.push_back(LevelIn(fixed && isBossWave ? modes.BossLevelRange : modes.EnemyLevelRange, rng));
}

// Draws position by position in PosList order, monster before level, and packs the result as one
// wave: a formation with two positions gives [id, [m1, m2], [5, 6]].
Json WaveEntry(BattleRandom& rng, const GdsBattleView& view, const GdsStageModesData& modes,
               const StageFormation& formation, bool isBossWave) {
    const GdsEnemyFormation& record = RequiredRecord(GdsManager::IdEnemyFormationDictionary, formation.Formation);
    WaveDraw wave;
    for (size_t index = 0; index < record.PosList.size(); ++index)
        AddEnemy(rng, view, modes, formation, index, isBossWave, wave);
    return Json::array(
        {isBossWave ? formation.Formation : record.Id, std::move(wave.Monsters), std::move(wave.Levels)});
}

}  // namespace

// Only splits the log; no command is parsed yet, so a malformed text shows up later, at
// GetCommand.
std::shared_ptr<CommandsRecorder> BattleState::GetBattleUserCommands(std::string_view commandString) {
    auto recorder = std::make_shared<CommandsRecorder>(GetCommandFromStringFunc);
    recorder->FromString(commandString);
    return recorder;
}

// Writes into the current global battle, so it has to come before the set-up command is run, and
// whatever fight was prepared there before is overwritten. If the enemies cannot be built, the
// exception leaves with the gem count already replaced.
std::shared_ptr<CommandsRecorder> CommandsRecorder::InitBattle(const BattleLog& battleLog) {
    std::shared_ptr<CommandsRecorder> recorder = BattleState::GetBattleUserCommands(battleLog.Log);
    ::BattleData& battle = AbstractBattleCommand::BattleData();
    battle.UserUseGemsNumberInLatestBattle = battleLog.GemNum;
    battle.FightData.StageEnemyInfo = EnemiesOfLog(battleLog, *recorder);
    return recorder;
}

std::string CommandsRecorder::GenerateEnemiesInfo(std::string_view stageId, int32_t selectModesIndex) {
    BattleRandom rng(Foundation::Utility::GetRandomSeed());
    return GenerateEnemiesInfo(stageId, selectModesIndex, rng);
}

std::string CommandsRecorder::GenerateEnemiesInfo(std::string_view stageId, int32_t selectModesIndex,
                                                  BattleRandom& rng) {
    const GdsStage* stage = GdsStage::GetGdsStage(stageId);
    if (!stage) throw KeyNotFoundException(GdsNotFoundMessage(stageId));
    const GdsBattleView& view = RequiredRecord(GdsManager::IdBattleViewDictionary, stage->BattleView);
    // The negative test must come first: cast to size_t, -1 would become a huge index.
    if (selectModesIndex < 0 || static_cast<size_t>(selectModesIndex) >= stage->ModesData.size())
        throw IndexOutOfRangeException();
    const GdsStageModesData& modes =
        RequiredRecord(GdsManager::IdStageModesDataDictionary, stage->ModesData[static_cast<size_t>(selectModesIndex)]);

    Json waves = Json::array();
    // MaxWave counts the boss wave too: 3 gives two normal waves and the boss, while 1 or less
    // gives the boss alone.
    for (int32_t wave = 0; wave < view.MaxWave - 1; ++wave) {
        // This pick goes through WeightRandomObject::Draw and not through the rng parameter, which
        // is why the seeded variant has to swap that hook. Each wave picks anew, so a formation
        // can come up more than once.
        const std::shared_ptr<StageFormation> formation = WeightRandomObject::GetRandomByWeight(view.Formation);
        if (!formation) throw InvalidOperationException("The battle view " + view.Id + " has no wave formation.");
        waves.push_back(WaveEntry(rng, view, modes, *formation, false));
    }
    if (!view.BossWaveFormation)
        throw InvalidOperationException("The battle view " + view.Id + " has no boss wave formation.");
    waves.push_back(WaveEntry(rng, view, modes, *view.BossWaveFormation, true));
    return waves.dump();
}

std::string CommandsRecorder::GenerateSeededEnemiesInfo(std::string_view stageId, int32_t selectModesIndex,
                                                        int32_t seed) {
    // Declared before picks and so destroyed after it: the hook holds a reference to this
    // generator and must be gone first.
    BattleRandom rng(seed);
    // The weighted picks draw from a fresh generator each by default: here they draw from the seeded one too,
    // and the default comes back however the draw ends.
    struct SeededPicks {
        // Draw is a static shared by all weighted picks, so until the destructor runs, any other
        // pick would use up numbers of this seed as well.
        explicit SeededPicks(BattleRandom& rng) : kept(std::move(WeightRandomObject::Draw)) {
            WeightRandomObject::Draw = [&rng](int32_t total) { return rng.Next(1, base::WrapAdd(total, 1)); };
        }
        ~SeededPicks() { WeightRandomObject::Draw = std::move(kept); }
        // A copy would restore the hook a second time, from a function already moved away.
        SeededPicks(const SeededPicks&) = delete;
        SeededPicks& operator=(const SeededPicks&) = delete;
        std::function<int32_t(int32_t)> kept;
    } picks(rng);
    // Formations, monsters and levels now come from one sequence, so changing the order of any
    // draw changes the waves a seed gives.
    return GenerateEnemiesInfo(stageId, selectModesIndex, rng);
}

bool CommandsRecorder::BattleLogCanReplay(const BattleLog& battleLog) {
    std::string reason;
    return BattleLogCanReplay(battleLog, reason);
}

// Replays on the current battle, which is not put back afterwards. Reason stays empty on success;
// errors other than a set-up's format error leave as exceptions.
bool CommandsRecorder::BattleLogCanReplay(const BattleLog& battleLog, std::string& reason) {
    reason.clear();
    std::shared_ptr<CommandsRecorder> recorder = InitBattle(battleLog);
    // The item uses the log made were paid for in live play: credit exactly those, so the item commands find
    // what they spent and nothing left over from an earlier battle.
    auto items = std::make_shared<OrderedMap<std::string, int32_t>>();
    // A repeated id adds up: a, b, a credits two of a and one of b.
    for (const std::string& id : battleLog.UseItems) (*items)[id] = base::WrapAdd((*items)[id], 1);
    AbstractBattleCommand::BattleData().IdConsumeItemDic = std::move(items);
    for (int index = 0; index < recorder->CommandCount(); ++index) {
        std::unique_ptr<AbstractBattleCommand> command;
        try {
            command = recorder->GetCommand(index);
        } catch (const FormatException& error) {
            if (index != 0) throw;  // only the set-up's own numbers are answered here
            reason = error.what();
            return false;
        }
        // UpdateState also runs the automatic follow-ups, so the board has settled before the next
        // logged command, as the log expects. The loop's recorder is not the battle's own, so
        // commands logged during the replay cannot lengthen it.
        const BattleEventResponseEnum code = BattleState::UpdateState(command.get());
        if (code != BattleEventResponseEnum::Success) {
            reason =
                "command " + std::to_string(index) + " was refused with " + std::to_string(static_cast<int32_t>(code));
            return false;
        }
    }
    return true;
}

// The set-up is parsed but not run, since its text already carries the heroes and troops.
// InitBattle still overwrites the current battle's enemies and gem count.
std::optional<std::vector<std::shared_ptr<HeroInfo>>> CommandsRecorder::GetAttackerTeamInfoByBattleLog(
    const BattleLog& battleLog, std::optional<std::vector<std::shared_ptr<TroopInfo>>>& troopInfos) {
    std::shared_ptr<CommandsRecorder> recorder = InitBattle(battleLog);
    const std::unique_ptr<AbstractBattleCommand> command = recorder->GetCommand(0);
    const auto* setup = dynamic_cast<const GateInitCommand*>(command.get());
    if (!setup) {
        // Clears what the caller passed in, so that troops of an earlier log do not survive a none
        // result.
        troopInfos.reset();
        return std::nullopt;
    }
    std::vector<std::shared_ptr<HeroInfo>> heroes = setup->HeroInfos();
    for (size_t index = 0; index < heroes.size(); ++index) {
        // Empty slots are skipped but still counted: the hero in slot 2 takes HeroLeftHp[2] even
        // when slot 1 is empty.
        if (!heroes[index]) continue;
        if (index >= battleLog.HeroLeftHp.size()) throw IndexOutOfRangeException();
        const HpInfo& hp = battleLog.HeroLeftHp[index];
        heroes[index]->LeftHp = hp.CurrentHp;
        heroes[index]->MaxHp = hp.MaxHp;
        heroes[index]->Id = BattleUnit::NewGuid();
    }
    troopInfos = setup->TroopInfos();
    return heroes;
}

std::optional<std::vector<std::shared_ptr<EnemyInfo>>> CommandsRecorder::GetDefenderTeamInfoByBattleLog(
    const BattleLog& battleLog) {
    std::shared_ptr<CommandsRecorder> recorder = InitBattle(battleLog);
    const std::unique_ptr<AbstractBattleCommand> command = recorder->GetCommand(0);
    auto* setup = dynamic_cast<GateInitCommand*>(command.get());
    if (!setup) return std::nullopt;
    // Unlike the attacker's side, the enemies exist only once the set-up has run against the data
    // InitBattle prepared. The returned code is not looked at.
    BattleState::UpdateState(setup);
    if (setup->EnemyInfos().empty()) throw IndexOutOfRangeException();
    // Copies the pointers only, so the health written below lands in the set-up's own EnemyInfo
    // objects.
    std::vector<std::shared_ptr<EnemyInfo>> list = setup->EnemyInfos()[0];
    for (size_t index = 0; index < list.size(); ++index) {
        if (!list[index]) continue;
        if (battleLog.EnemyLeftHp.empty() || index >= battleLog.EnemyLeftHp[0].size()) throw IndexOutOfRangeException();
        // A slot the log recorded as empty has no health to give.
        const std::optional<HpInfo>& hp = battleLog.EnemyLeftHp[0][index];
        if (!hp) continue;
        list[index]->LeftHp = hp->CurrentHp;
        list[index]->MaxHp = hp->MaxHp;
    }
    return list;
}
