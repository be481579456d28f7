// Whole auto-fought battles in which enemies carry a reflect or a counter buff from the stage mode: the pawn
// attacks on them are answered by the heroes of the pawn's colour, and the battle replays from its own log to
// the same final state.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/BattleFinalState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/board/StrongWeakPair.h"
#include "net/records/BattleLog.h"

namespace pawn_reaction_battle_test {

namespace {

using namespace battletest;

constexpr const char* kSecondRedHero = "hero_red_2";
constexpr int32_t kStepCap = 80;

// One pawn attack on the watched enemy: the pawn's colour, the health change of its hit, the reflect markers
// written on the enemy, and the health changes of the answers, by unit.
struct PawnHit {
    ElementEnum color = ElementEnum::None;
    int32_t change = 0;
    int32_t markers = 0;
    std::map<std::shared_ptr<BattleUnit>, int32_t> answers;
};

class PawnReactionBattleTest : public BattleSetupFixture {
protected:
    PawnReactionBattleTest() {
        // ComboMax caps the combo multiplier: left at 0 it would make every pawn attack 0.
        Settings.ComboMax = 2;
        // No colour is strong or weak against another.
        for (ElementEnum color :
             {ElementEnum::Red, ElementEnum::Green, ElementEnum::Yellow, ElementEnum::Blue, ElementEnum::Purple})
            Settings.ColorCounter.insert_or_assign(
                color, std::make_shared<StrongWeakPair>(ElementEnum::None, ElementEnum::None));
        // The reflect gives back half the damage it cancels; the counter answers with 40.
        Add("SkillEffectItem", skilltest::EffectRow({.id = "fx_reflect",
                                                     .data = Json::parse(R"(["6", ["DmgGet / 2"]])"),
                                                     .conditions = Json::parse(R"([["6", ["7"]]])")}));
        Add("SkillEffectItem", skilltest::EffectRow({.id = "fx_counter",
                                                     .data = Json::parse(R"(["7", ["40"]])"),
                                                     .conditions = Json::parse(R"([["6", ["7"]]])")}));
        Add("BattleBuff", BuffRow("buff_reflect", {"fx_reflect"}, 99));
        Add("BattleBuff", BuffRow("buff_counter", {"fx_counter"}, 99));
        // A second red hero, so a red pawn is answered by two.
        Add("Hero", HeroRow(kSecondRedHero, ElementEnum::Red));
        Add("SkillEffectItem", AttributeEffectRow("effect_hero_red_2", "attack", "10"));
        Add("Skill", SkillRow(std::string("skill_") + kSecondRedHero, {"effect_hero_red_2"}));
    }

    // The stage mode gives the boss and the elite their buffs; the enemies have a tenth of their health.
    void UseModeBuffs(const std::string& bossBuff, const std::string& eliteBuff) {
        Json mode = StageModeRow(kMode, {{0, 0}, {1, 1}, {3, 0}});
        for (const char* key : {"monster_extra_hp", "elite_monster_extra_hp", "boss_extra_hp"}) mode[key] = 1000;
        if (!bossBuff.empty()) mode["boss_buff"] = Json::array({bossBuff});
        if (!eliteBuff.empty()) mode["elite_monster_buff"] = Json::array({eliteBuff});
        Add("StageModesData", mode);
    }

    static GateInitCommand::GateInitCommandParam ThreeHeroes(int32_t seed) {
        GateInitCommand::GateInitCommandParam param = Param(seed);
        param.HeroInfoList[2] = HeroSlot(kSecondRedHero);
        param.TroopInfoList[2] = TroopSlot(kRedTroop);
        return param;
    }

    // Auto-fights the installed battle until it is decided or the cap is reached, with the auto-fight's own
    // generator seeded for the test and put back after; returns the pawn attacks that hit the watched enemy.
    static std::vector<PawnHit> AutoFight(int32_t autoSeed, const std::shared_ptr<BattleUnit>& watched) {
        const BattleRandom kept = BattleState::AutoFightRandom();
        BattleState::AutoFightRandom() = BattleRandom(autoSeed);
        battletest::EventRecorder recorder;
        for (int32_t step = 0; step < kStepCap && !Fight().GetUserWin().has_value(); ++step)
            BattleState::AutoFightOnce(false);
        BattleState::AutoFightRandom() = kept;
        std::vector<PawnHit> hits;
        for (const std::any& payload : recorder.payloads) {
            std::shared_ptr<EliminateInfo> pass;
            if (const auto* eliminate = std::any_cast<EliminateEventParams>(&payload)) pass = *eliminate;
            if (const auto* trigger = std::any_cast<TriggerEventParams>(&payload)) pass = trigger->first;
            if (!pass) continue;
            for (const auto& pawn : pass->PawnEliminateInfoList)
                if (pawn->AttackResult) Gather(*pawn, watched, hits);
        }
        return hits;
    }

    static void Gather(const PawnEliminateInfo& pawn, const std::shared_ptr<BattleUnit>& watched,
                       std::vector<PawnHit>& hits) {
        const NewAttackResult& result = *pawn.AttackResult;
        const auto* hit = result.NormalAttackResults ? FindHealth(*result.NormalAttackResults, watched) : nullptr;
        if (!hit) return;
        PawnHit& entry = hits.emplace_back();
        entry.color = pawn.PawnElement->ElementEnum;
        entry.change = std::get<3>(*hit);
        if (!result.TargetEffectResult) return;
        for (const auto& effect : *result.TargetEffectResult) {
            if (!effect->ActionResults) continue;
            for (const auto& action : *effect->ActionResults) {
                const auto* health = std::get_if<HealthChange>(&action->Result);
                if (!health) continue;
                if (std::get<0>(*health) == AttackResultEnum::Reflect && action->ActionBattleUnit == watched)
                    ++entry.markers;
                else if (std::get<0>(*health) == AttackResultEnum::HealthChange)
                    entry.answers[action->ActionBattleUnit] += std::get<3>(*health);
            }
        }
    }

    static const HealthChange* FindHealth(const ActionResultList& actions, const std::shared_ptr<BattleUnit>& unit) {
        for (const auto& action : actions)
            if (action->ActionBattleUnit == unit)
                if (const auto* health = std::get_if<HealthChange>(&action->Result)) return health;
        return nullptr;
    }

    // Replays the live battle's log on a fresh battle through the log's own replay.
    BattleFinalState Replay() {
        BattleLog log;
        log.Log = Battle().CommandsRecorder->ToString();
        log.FightType = static_cast<int32_t>(FightType::Pve);
        log.StageId = kStage;
        log.GenerateEnemies = Fight().StageEnemyInfo->OriginalEnemyInfo;
        Reset();
        PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
        EXPECT_TRUE(CommandsRecorder::BattleLogCanReplay(log)) << log.Log;
        EXPECT_EQ(Battle().CommandsRecorder->ToString(), log.Log);
        return BattleFinalState::Current();
    }

    static std::vector<std::shared_ptr<BattleUnit>> HeroesOf(ElementEnum color) {
        std::vector<std::shared_ptr<BattleUnit>> heroes;
        for (const auto& hero : Fight().Heroes)
            if (hero && hero->Element() == color) heroes.push_back(hero);
        return heroes;
    }
};

TEST_F(PawnReactionBattleTest, AReflectingBossCancelsThePawnHitsAndTheColoursHeroesShareTheAnswer) {
    UseModeBuffs("buff_reflect", "");
    Load();
    for (int32_t seed : {12345, 777}) {
        SCOPED_TRACE(seed);
        Install(ThreeHeroes(seed));
        const std::shared_ptr<BattleUnit> boss = Fight().Enemies[0][2];
        ASSERT_TRUE(boss);
        const auto hits = AutoFight(seed, boss);
        const BattleFinalState live = BattleFinalState::Current();

        bool twoRed = false;
        int32_t unanswered = 0;
        for (const PawnHit& hit : hits) {
            const auto heroes = HeroesOf(hit.color);
            if (heroes.empty()) {
                // A colour no hero has hits for 1 and is neither cancelled nor answered.
                EXPECT_EQ(hit.change, -1);
                EXPECT_EQ(hit.markers, 0);
                EXPECT_TRUE(hit.answers.empty());
                ++unanswered;
                continue;
            }
            EXPECT_EQ(hit.change, 0) << "the hit is cancelled";
            EXPECT_EQ(hit.markers, 1);
            std::optional<int32_t> share;
            for (const auto& [hero, change] : hit.answers) {
                EXPECT_NE(std::find(heroes.begin(), heroes.end(), hero), heroes.end()) << "a hero of another colour";
                EXPECT_LE(change, -1);
                // Equal parts, unless a hero had less health left than its part.
                if (hero->Health() > 0) {
                    if (share) {
                        EXPECT_EQ(change, *share);
                    }
                    share = change;
                }
            }
            twoRed = twoRed || (hit.color == ElementEnum::Red && hit.answers.size() == 2);
        }
        EXPECT_GT(unanswered, 0);
        EXPECT_TRUE(twoRed) << "a red pawn was answered by both red heroes";
        EXPECT_EQ(boss->Health(), boss->MaxHealth() - unanswered) << "only the unanswered hits went through";
        EXPECT_EQ(Replay(), live);
    }
}

TEST_F(PawnReactionBattleTest, ACounteringEliteTakesThePawnHitsAndAnswersEachWithItsValue) {
    UseModeBuffs("", "buff_counter");
    Load();
    Install(ThreeHeroes(4242));
    const std::shared_ptr<BattleUnit> elite = Fight().Enemies[0][1];
    const auto hits = AutoFight(4242, elite);
    const BattleFinalState live = BattleFinalState::Current();

    bool answered = false;
    for (const PawnHit& hit : hits) {
        EXPECT_EQ(hit.markers, 0) << "a counter writes no reflect marker";
        const auto heroes = HeroesOf(hit.color);
        if (heroes.empty() || hit.change == 0) {
            EXPECT_TRUE(hit.answers.empty()) << "only a hit of a colour the heroes have, that lands, is answered";
            continue;
        }
        EXPECT_LT(hit.change, 0) << "a counter lets the damage through";
        answered = answered || !hit.answers.empty();
        // Each hero takes 40 divided by the count of the colour's heroes, dead ones included (20 each for the
        // two red heroes); a hero dead by now may have had less health left than its part.
        const auto expected = static_cast<int32_t>(-40 / static_cast<int32_t>(heroes.size()));
        for (const auto& [hero, change] : hit.answers) {
            EXPECT_EQ(hero->Element(), hit.color);
            if (hero->Health() > 0) {
                EXPECT_EQ(change, expected);
            } else {
                EXPECT_GE(change, expected);
            }
            EXPECT_LE(change, -1);
        }
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(Replay(), live);
}

}  // namespace

}  // namespace pawn_reaction_battle_test
