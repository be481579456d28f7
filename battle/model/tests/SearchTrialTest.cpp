// The auto-fight search against the search as it first was, kept here as the reference: every trial on a deep copy
// of the battle, the copy thrown away afterwards. At every board move of search-mode battles the move played must be
// the reference's choice, and the battle must still replay from its log.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/model/BattleData.h"
#include "battle/model/BattleFinalState.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/skills/SkillItemBoardEffects.h"
#include "battle/model/tests/BattleCopyState.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/tests/LogReplay.h"
#include "battle/model/units/BattleUnit.h"
#include "testsupport/AutoFightDriver.h"
#include "testsupport/SkillRows.h"

namespace {

using namespace battletest;

// The score of one move tried on a deep copy of the running battle, which is put back afterwards.
int32_t CopiedTrialScore(AbstractBattleCommand& command) {
    const std::shared_ptr<BattleData> kept = AbstractBattleCommand::SharedBattleData();
    BattleState::_score = 0;
    const EventToken scorer = AbstractBattleCommand::BattleEvent().Add(&BattleState::BattleEvent);
    AbstractBattleCommand::SetBattleData(kept->DeepCopy());
    BattleState::UpdateState(&command);
    AbstractBattleCommand::SetBattleData(kept);
    AbstractBattleCommand::BattleEvent().Remove(scorer);
    return BattleState::_score;
}

// A move tried on a deep copy of the running battle with every step run (the settlement too), as CopiedTrialScore
// tries it; also whether an elimination pass came after a settlement, which only a rearranged board brings.
struct ReferenceTrial {
    int32_t score = 0;
    bool passAfterSettlement = false;
};
ReferenceTrial ReferenceTrialOf(AbstractBattleCommand& command) {
    bool settled = false, passAfter = false;
    const EventToken watch = AbstractBattleCommand::BattleEvent().Add([&](const std::string& name, const std::any&) {
        if (name == RoundSettlementCommand::Command) settled = true;
        if (settled && name == PawnsEliminateCommand::Command) passAfter = true;
    });
    const int32_t score = CopiedTrialScore(command);
    AbstractBattleCommand::BattleEvent().Remove(watch);
    return {score, passAfter};
}

// The reference search's choice on the running battle: swaps, then gem triggers, then bomb triggers, the first of
// the highest scores above the smallest value; none when no trial scores above it.
std::optional<std::string> ReferenceChoice() {
    const PawnsData& board = AbstractBattleCommand::PawnsData();
    int32_t best = INT32_MIN;
    std::optional<std::string> chosen;
    const auto consider = [&](AbstractBattleCommand& command) {
        const int32_t score = CopiedTrialScore(command);
        if (score > best) {
            best = score;
            chosen = command.ToString();
        }
    };
    ForEachOpenMove(board, [&](int32_t, AbstractBattleCommand& command, bool) { consider(command); });
    return chosen;
}

class SearchTrial : public BattleSetupFixture {
protected:
    static constexpr int32_t kStepCap = 400;

    void TearDown() override {
        BattleState::AutoFightRandom() = BattleRandom();
        BattleSetupFixture::TearDown();
    }

    // The heroes' skills also put a buff on their target and summon a minion for their caster, so the running
    // battle's units come to hold buffs, minions and the buffs' hooks, which every trial copy must carry.
    void AddBuffingAndSummoningSkills() {
        namespace rows = testsupport::skillrows;
        Add("Minion", rows::MinionRow("minion_trial", 1000));
        Add("SkillEffectItem", rows::EffectRow({.id = "effect_summon",
                                                .data = Json::parse(R"(["9", [2, "minion_trial"]])"),
                                                .target = SkillEffectObject::Caster}));
        Add("SkillEffectItem",
            rows::EffectRow({.id = "effect_weaken", .data = rows::ChangeAttr(1, "defence_bonus", "5")}));
        Add("BattleBuff", rows::BuffRow({.id = "buff_weaken", .effects = {"effect_weaken"}, .turns = 3}));
        // A buff that answers every hit during the trials with a formula of its own.
        const Json onHpMinus = Json::array(
            {Json::array({"6", Json::array({std::to_string(static_cast<int32_t>(TriggerSkillEvent::HpMinus))})})});
        Add("SkillEffectItem",
            rows::EffectRow(
                {.id = "effect_reflect", .data = Json::parse(R"(["6", ["DmgGet / 2"]])"), .conditions = onHpMinus}));
        Add("BattleBuff",
            rows::BuffRow({.id = "buff_reflect", .effects = {"effect_reflect"}, .cover = "cover_b", .turns = 2}));
        Add("SkillEffectItem", rows::EffectRow({.id = "effect_add_buff",
                                                .data = Json::parse(R"(["22", [["buff_weaken", "buff_reflect"]]])")}));
        for (const char* hero : {testsupport::kRedHero, testsupport::kBlueHero})
            Add("Skill", SkillRow(std::string("skill_") + hero,
                                  {std::string("effect_") + hero, "effect_add_buff", "effect_summon"}));
    }

    // Fights the seed's three-wave battle in search mode for at most maxSteps steps, checking every board move
    // against the reference; returns the board moves checked.
    int32_t FightAgainstReference(int32_t seed, int32_t maxSteps) {
        BattleState::AutoFightRandom() = BattleRandom(seed ^ 0x5a5a);
        Install(Param(seed, ThreeWaves()));
        int32_t moves = 0;
        for (int32_t step = 0; step < maxSteps && !Fight().GetUserWin().has_value(); ++step) {
            const std::optional<std::string> expected = ReferenceChoice();
            const int32_t before = Battle().CommandsRecorder->CommandCount();
            const bool cast = BattleState::AutoFightOnce(true);
            if (cast) continue;
            const int32_t after = Battle().CommandsRecorder->CommandCount();
            if (!expected) {
                EXPECT_EQ(after, before) << "seed " << seed << " step " << step << ": a move where none scores";
                continue;
            }
            if (after != before + 1) {
                ADD_FAILURE() << "seed " << seed << " step " << step << ": no move played, expected " << *expected;
                return moves;
            }
            if (Battle().CommandsRecorder->CommandStrings().back() != *expected) {
                ADD_FAILURE() << "seed " << seed << " step " << step << ": played "
                              << Battle().CommandsRecorder->CommandStrings().back() << ", the reference chose "
                              << *expected;
                return moves;
            }
            ++moves;
        }
        return moves;
    }

    // The live battle's final state against a replay of its log on a fresh battle.
    void ExpectTheLogReplays() {
        const BattleFinalState live = BattleFinalState::Current();
        Reset();
        PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
        Fight().StageEnemyInfo = ThreeWaves();
        EXPECT_EQ(ReplayLogText(live.log), live) << "the trials leave the battle's course as it was";
    }
};

// Within one search step, trial after trial copied into one trial battle as the search copies it (the later waves,
// troops and set-up members kept), every copy is the battle a fresh deep copy gives, whatever the trial before it
// did: the whole state compares equal, member by member. A marker put on every unit of the later waves after each
// trial shows which units the next copy kept rather than assigned anew (an assignment takes the source's update
// time); it is taken off again before the comparison and the trial.
TEST_F(SearchTrial, EveryTrialCopyOfAStepIsTheWholeBattle) {
    for (const bool buffsAndMinions : {false, true}) {
        SCOPED_TRACE(buffsAndMinions ? "skills with buffs and minions" : "plain skills");
        if (buffsAndMinions) AddBuffingAndSummoningSkills();
        Load();
        int32_t copies = 0;
        int32_t keptUnits = 0;
        int32_t copiesWithBuffsAndMinions = 0;
        constexpr int64_t kMark = -7;
        for (int32_t seed = 1; seed <= 40 && !HasFailure(); ++seed) {
            BattleState::AutoFightRandom() = BattleRandom(seed);
            Install(Param(seed * 104729, ThreeWaves()));
            for (int32_t step = 0; step < kStepCap && !Fight().GetUserWin().has_value() && !HasFailure(); ++step) {
                const std::shared_ptr<BattleData> running = AbstractBattleCommand::SharedBattleData();
                const auto trial = std::make_shared<BattleData>();
                bool later = false;
                ForEachOpenMove(running->PawnsData, [&](int32_t, AbstractBattleCommand& command, bool) {
                    if (HasFailure()) return;
                    running->CopyTo(*trial, false, later);
                    const std::shared_ptr<BattleData> fresh = running->DeepCopy();
                    for (size_t w = 0; w < trial->FightData.Enemies.size(); ++w)
                        for (size_t i = 0; i < trial->FightData.Enemies[w].size(); ++i)
                            if (const auto& enemy = trial->FightData.Enemies[w][i];
                                enemy && enemy->UpdateTime == kMark) {
                                ++keptUnits;
                                enemy->UpdateTime = fresh->FightData.Enemies[w][i]->UpdateTime;
                            }
                    ++copies;
                    bool buffs = false, minions = false;
                    for (const auto& hero : fresh->FightData.Heroes)
                        if (hero) {
                            minions = minions || !hero->Minions.empty();
                            for (const auto& enemy : fresh->FightData.WaveEnemies())
                                buffs = buffs || (enemy && !enemy->BuffList.empty());
                        }
                    if (buffs && minions) ++copiesWithBuffsAndMinions;
                    EXPECT_EQ(BattleFinalState::Of(*trial), BattleFinalState::Of(*fresh))
                        << "seed " << seed << " step " << step << " before " << command.ToString() << ": "
                        << FirstDifference(BattleFinalState::Of(*trial), BattleFinalState::Of(*fresh));
                    EXPECT_EQ(CopyStateDifference(*trial, *fresh), "")
                        << "seed " << seed << " step " << step << " before " << command.ToString();
                    // The move played on the copy, as a trial plays it.
                    AbstractBattleCommand::SetBattleData(trial);
                    BattleState::UpdateState(&command);
                    AbstractBattleCommand::SetBattleData(running);
                    for (size_t w = static_cast<size_t>(std::max(Fight().WaveIndex, 0)) + 1;
                         w < trial->FightData.Enemies.size(); ++w)
                        for (auto& enemy : trial->FightData.Enemies[w])
                            if (enemy) enemy->UpdateTime = kMark;
                    later = true;
                });
                BattleState::AutoFightOnce(true);
            }
            EXPECT_TRUE(Fight().GetUserWin().has_value()) << "seed " << seed;
        }
        EXPECT_GT(copies, 1000);
        EXPECT_GT(keptUnits, copies / 4) << "the later waves are kept in most copies";
        if (buffsAndMinions)
            EXPECT_GT(copiesWithBuffsAndMinions, copies / 8) << "buffs and minions come in many copies";
    }
}

// Whole battles of the seeds the other battle tests fight, and of 200 more seeds, each a different board: every
// battle is decided, and replays from its log.
TEST_F(SearchTrial, WholeBattlesPlayTheReferenceChoices) {
    Load();
    std::vector<int32_t> seeds{12345, 777, -20261226};
    for (int32_t i = 1; i <= 200; ++i) seeds.push_back(i * 7919);
    int32_t moves = 0;
    for (int32_t seed : seeds) {
        moves += FightAgainstReference(seed, kStepCap);
        EXPECT_TRUE(Fight().GetUserWin().has_value()) << "seed " << seed;
        ExpectTheLogReplays();
        if (HasFailure()) break;
    }
    EXPECT_GT(moves, static_cast<int32_t>(seeds.size()) * 5);
}

// Every trial of search-mode battles scores as the same move played on a deep copy with its round settlement, with
// plain skills and with skills that buff and summon: the trials leave the settlement out while no board-resetting
// effect can run, and keep it in a stage whose stage skill resets the board every round, where the settlement's
// reset leads to further elimination passes that score.
TEST_F(SearchTrial, EveryTrialScoresAsTheMoveWithItsSettlement) {
    struct Case {
        const char* name;
        bool buffsAndMinions;
        bool resetEveryRound;
    };
    // Each case adds to the tables of the one before.
    for (const Case& c : {Case{"plain", false, false}, Case{"skills with buffs and minions", true, false},
                          Case{"reset every round", true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.buffsAndMinions) AddBuffingAndSummoningSkills();
        if (c.resetEveryRound) {
            Add("SkillEffectItem",
                testsupport::skillrows::EffectRow(
                    {.id = "effect_reset", .data = Json::parse(R"(["11", []])"), .target = SkillEffectObject::Board}));
            Add("Skill", SkillRow("skill_reset", {"effect_reset"}));
            Add("Stage",
                ModeStageRow(kStage, kMode, Json::array({Json{{"stage_skill", "skill_reset"}, {"turns", 1}}})));
        }
        Load();
        int32_t trials = 0, rescored = 0;
        for (int32_t seed = 1; seed <= 30 && !HasFailure(); ++seed) {
            BattleState::AutoFightRandom() = BattleRandom(seed);
            Install(Param(seed * 7907, ThreeWaves()));
            for (int32_t step = 0; step < kStepCap && !Fight().GetUserWin().has_value() && !HasFailure(); ++step) {
                const BattleState::SearchStep search;
                ForEachOpenMove(Battle().PawnsData, [&](int32_t code, AbstractBattleCommand& command, bool trigger) {
                    int32_t best = INT32_MIN, chosen = 0;
                    bool useTrigger = false;
                    BattleState::TryCommand(code, command, trigger, best, useTrigger, chosen);
                    const int32_t score = BattleState::_score;
                    const ReferenceTrial reference = ReferenceTrialOf(command);
                    EXPECT_EQ(score, reference.score)
                        << "seed " << seed << " step " << step << " " << command.ToString();
                    ++trials;
                    if (reference.passAfterSettlement) ++rescored;
                });
                EXPECT_EQ(BattleState::SkipsTrialSettlement(Battle()), !c.resetEveryRound) << "seed " << seed;
                BattleState::AutoFightOnce(true);
            }
            EXPECT_TRUE(Fight().GetUserWin().has_value()) << "seed " << seed;
        }
        EXPECT_GT(trials, 1000);
        if (c.resetEveryRound)
            EXPECT_GT(rescored, trials / 10) << "the settlement's reset goes on scoring in many trials";
        else
            EXPECT_EQ(rescored, 0);
    }
}

// An effect made outside the effect table (by hand) that resets the board keeps the settlement in the trials of the
// battle it is made in, from the moment it is made; the next battle reads the tables anew.
TEST_F(SearchTrial, AHandMadeBoardResetKeepsTheSettlementInItsBattlesTrials) {
    Load();
    Install(Param(20261226, ThreeWaves()));
    EXPECT_FALSE(BattleState::SkipsTrialSettlement(Battle())) << "nothing read before the first trial";
    ASSERT_TRUE(BattleState::ChooseBoardMoveWithAi().has_value());
    ASSERT_TRUE(BattleState::SkipsTrialSettlement(Battle()));
    GdsSkillEffectItem effect;
    effect.Id = "hand_made_reset";
    effect.TargetCount = SkillEffectObject::Board;
    effect.EffectItemData = GdsSkillItemData::Create(Json::parse(R"(["11", []])"));
    BattleSkill skill(BattleSkillType::Normal, nullptr, nullptr, -1);
    ASSERT_TRUE(std::dynamic_pointer_cast<SkillItemResetBoard>(SkillItem::Create(&skill, &effect)));
    EXPECT_FALSE(BattleState::SkipsTrialSettlement(Battle()));
    ASSERT_TRUE(BattleState::ChooseBoardMoveWithAi().has_value());
    EXPECT_FALSE(BattleState::SkipsTrialSettlement(Battle())) << "the later trials keep their settlements";

    Install(Param(20261226, ThreeWaves()));
    ASSERT_TRUE(BattleState::ChooseBoardMoveWithAi().has_value());
    EXPECT_TRUE(BattleState::SkipsTrialSettlement(Battle()));
}

// The search's scorer, alone, is posted only the elimination passes; an observer beside it hears every event of
// every trial, and once the search is over a lone observer hears every event again.
TEST_F(SearchTrial, AnObserverBesideTheScorerHearsEveryEventOfATrial) {
    Load();
    BattleState::AutoFightRandom() = BattleRandom(31);
    Install(Param(20261226, ThreeWaves()));
    std::set<std::string> inTrials, outside;
    const EventToken observer = AbstractBattleCommand::BattleEvent().Add([&](const std::string& name, const std::any&) {
        (BattleState::TrialRunning() ? inTrials : outside).insert(name);
    });
    const std::optional<BattleState::BoardMove> move = BattleState::ChooseBoardMoveWithAi();
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(outside.empty());
    for (const char* name : {PawnsExchangeCommand::Command, PawnsEliminateCommand::Command, PawnsFillCommand::Command,
                             RoundSettlementCommand::Command})
        EXPECT_TRUE(inTrials.contains(name)) << name;
    if (move->Trigger)
        BattleState::TriggerCommand(move->Code);
    else
        BattleState::ExchangeCommand(move->Code);
    AbstractBattleCommand::BattleEvent().Remove(observer);
    for (const char* name :
         {PawnsEliminateCommand::Command, PawnsFillCommand::Command, RoundSettlementCommand::Command})
        EXPECT_TRUE(outside.contains(name)) << name;

    // Alone, the scorer sees the same passes: the search chooses as it does with the observer beside it.
    const std::optional<BattleState::BoardMove> alone = BattleState::ChooseBoardMoveWithAi();
    const EventToken again = AbstractBattleCommand::BattleEvent().Add([](const std::string&, const std::any&) {});
    const std::optional<BattleState::BoardMove> beside = BattleState::ChooseBoardMoveWithAi();
    AbstractBattleCommand::BattleEvent().Remove(again);
    ASSERT_EQ(alone.has_value(), beside.has_value());
    if (alone) {
        EXPECT_EQ(alone->Trigger, beside->Trigger);
        EXPECT_EQ(alone->Code, beside->Code);
    }
}

}  // namespace
