// One short battle per effect kind of buffs, control, board, minions and damage reactions, played twice from a
// fresh battle with the same seed, set-up and casts: the second play must reach the same state, draw for draw.

#include <functional>
#include <sstream>
#include <tuple>

#include "battle/model/board/PawnElement.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/ActionResult.h"
#include "gamedata/skills/GdsMinion.h"

namespace skill_kind_replay_test {

namespace {

using skilltest::ChangeAttr;
using skilltest::Json;

// Turns an event into the one-row condition list that the records expect, with its number as a
// string.
Json OnEvent(TriggerSkillEvent event) {
    return Json::array({Json::array({"6", Json::array({std::to_string(static_cast<int32_t>(event))})})});
}

// SetUp only registers records and starts no battle. Play starts one each time, so both plays of a
// case begin at the same point.
class SkillKindReplayTest : public skilltest::SkillFixture {
protected:
    // Who casts what at which enemy slot (-1: the skill picks).
    struct CastStep {
        // The defaults let a step such as {"hurt"} mean hero0 aiming at slot 0, and {"hurt",
        // false, -1} mean the first monster with the target left to the skill.
        std::string skill;
        bool byHero = true;
        int32_t slot = 0;
    };
    struct Case {
        const char* kind;
        // Buffs given before the casts: (buff id, unit index 0-1 heroes, 2-4 monsters, caster index or -1 for
        // the unit itself).
        std::vector<std::tuple<std::string, int, int>> buffs;
        std::vector<CastStep> casts;
    };

    void SetUp() override {
        // Covers records that need no filter. The "link" effect has one and is therefore
        // registered with Effect directly.
        const auto effect = [&](const std::string& id, const char* data, Json conditions = Json::array(),
                                SkillEffectObject target = SkillEffectObject::Target) {
            Effect({.id = id, .data = Json::parse(data), .target = target, .conditions = std::move(conditions)});
        };
        // The id doubles as the cover, so differently named buffs here never share one.
        const auto buff = [&](const std::string& id, std::vector<std::string> effects, int dispelType = 0) {
            Buff({.id = id, .effects = std::move(effects), .cover = id, .dispelType = dispelType, .turns = 3});
        };
        const auto skill = [&](const std::string& id, std::vector<std::string> effects) {
            Skill(id, {{1, std::move(effects)}});
        };
        const Json onHpMinus = OnEvent(TriggerSkillEvent::HpMinus);
        const Json onApply = OnEvent(TriggerSkillEvent::ApplySkillEffect);

        // Damage whose amount and target depend on the generator.
        effect("hurt", R"(["1", [1, "b-health", "200 + TargetCurrentHP % 100", "", "", 0]])");
        // Picks its enemy at random. Every skill here except "kill" ends with it, so a kind that
        // draws nothing itself is still followed by a draw whose outcome depends on the
        // generator's state.
        effect("hurtAny", R"(["1", [1, "b-health", "150", "", "", 0]])", Json::array(),
               SkillEffectObject::EnemyRandomOne);
        skill("hurt", {"hurt", "hurtAny"});
        effect("dotHp", R"(["1", [1, "b-health", "100", "", "", 0]])", OnEvent(TriggerSkillEvent::RoundOver));
        // The one buff of dispel type 1, the type listed by the resist and reflectSkill records
        // below, so these two answer it and let the others be.
        buff("dot", {"dotHp"}, 1);
        effect("addDot", R"(["22", [["dot"]]])");
        skill("addDot", {"addDot", "hurtAny"});
        effect("clear", R"(["12", [1, false]])");
        skill("clear", {"clear", "hurtAny"});
        effect("checkout", R"(["28", [[], []]])");
        skill("checkout", {"checkout", "hurtAny"});
        effect("attr", R"(["1", [0, "b-attack_bonus", "TargetCurrentHP % 47 + 10", "", "60", 0]])");
        // The effect is listed twice, so a single cast already applies it on top of its own
        // earlier result.
        skill("attr", {"attr", "attr", "hurtAny"});
        effect("taunt", R"(["31", []])");
        buff("taunt", {"taunt"});
        effect("ghost", R"(["20", []])");
        buff("ghost", {"ghost"});
        effect("resist", R"(["18", [[], [1], []]])", onApply);
        buff("resist", {"resist"});
        effect("reflectSkill", R"(["27", [[], [1], []]])", onApply);
        buff("reflectSkill", {"reflectSkill"});
        effect("resetBoard", R"(["11", []])");
        skill("resetBoard", {"resetBoard", "hurtAny"});
        // Draws for each cell before choosing, whereas pawnsSome takes a share of the qualifying
        // cells. One cast of "pawns" thus runs both ways of drawing on the same board.
        effect("pawns", R"(["34", [[3, 4], [], [], 1, ["3", [4000]]]])");
        effect("pawnsSome", R"(["34", [[], [], [0], 2, ["2", [3000]]]])");
        skill("pawns", {"pawns", "pawnsSome", "hurtAny"});
        Add("Minion", GdsMinion(skilltest::MinionRow("mini", 1000)));
        // Aimed at the caster, so the minions join the side that casts, whichever slot the step
        // names.
        effect("summon", R"(["9", [2, "mini"]])", Json::array(), SkillEffectObject::Caster);
        skill("summon", {"summon", "hurtAny"});
        effect("clearMinions", R"(["16", []])", Json::array(), SkillEffectObject::Caster);
        skill("clearMinions", {"clearMinions", "hurtAny"});
        effect("nothing", R"(["0", []])");
        skill("nothing", {"nothing", "hurtAny"});
        effect("reflect", R"(["6", ["DmgGet / 2"]])", onHpMinus);
        buff("reflect", {"reflect"});
        effect("counter", R"(["7", ["50 + CasterCurrentHP % 20"]])", onHpMinus);
        buff("counter", {"counter"});
        effect("share", R"(["8", []])", onHpMinus);
        buff("share", {"share"});
        // Runs on the Dead event of its holder and is filtered for the dead, since by then the
        // caster it targets has no health left.
        Effect({.id = "link",
                .data = Json::parse(R"(["30", ["120", 4000]])"),
                .target = SkillEffectObject::Caster,
                .filter = TargetCondition::Dead,
                .conditions = OnEvent(TriggerSkillEvent::Dead)});
        buff("link", {"link"});
        buff("gift", {"shieldDef"});
        effect("shieldDef", R"(["1", [0, "b-defence_bonus", "10", "", "", 0]])");
        // 5000 is well above the 1000 health of a unit, so one cast brings the death that the
        // "link" effect waits for.
        effect("kill", R"(["1", [1, "b-health", "5000", "", "", 0]])");
        skill("kill", {"kill"});
    }

    static const std::vector<Case>& Cases() {
        // A static local, so repeated calls return the same vector. The seed test below depends on
        // that when it compares iterators taken from separate calls.
        static const std::vector<Case> cases = {
            {"AddBuff", {}, {{"addDot"}, {"addDot", true, 1}, {"checkout", true, 1}}},
            {"ClearBuff", {{"dot", 2, -1}, {"dot", 3, -1}}, {{"clear"}, {"hurt", true, 1}}},
            {"CheckoutBuff", {{"dot", 2, -1}, {"dot", 3, -1}}, {{"checkout"}, {"hurt", false, -1}}},
            {"ChangeUnifiedAttr", {}, {{"attr"}, {"attr"}, {"attr", false, -1}}},
            {"Taunt", {{"taunt", 3, -1}}, {{"hurt", true, 0}, {"hurt", true, 2}, {"addDot", true, 2}}},
            {"Ghost", {{"ghost", 2, -1}}, {{"hurt"}, {"hurt", true, 1}}},
            {"ResistSkillEffectItem", {{"resist", 2, -1}}, {{"addDot"}, {"addDot", true, 1}}},
            {"ReflectSkillEffectItem", {{"reflectSkill", 2, -1}}, {{"addDot"}, {"hurt"}}},
            {"ResetBoard", {}, {{"resetBoard"}}},
            {"ChangePawnStatus", {}, {{"pawns"}, {"pawns", false, -1}}},
            {"Summon", {}, {{"summon"}, {"summon"}, {"summon", false, -1}, {"hurt", false, -1}}},
            {"ClearMinions", {}, {{"summon"}, {"clearMinions"}, {"summon", false, -1}, {"clearMinions", false, -1}}},
            {"None", {}, {{"nothing"}}},
            {"ReflectAttack", {{"reflect", 2, -1}, {"reflect", 0, -1}}, {{"hurt"}, {"hurt", true, 1}}},
            {"CounterAttack",
             {{"counter", 2, -1}, {"counter", 3, -1}},
             {{"hurt"}, {"hurt", true, 1}, {"hurt", false, -1}}},
            {"Change", {{"link", 0, -1}, {"gift", 1, 0}, {"gift", 3, 0}}, {{"kill", false, 0}, {"hurt", false, 1}}},
            {"ShareAttack", {{"share", 2, -1}, {"share", 3, -1}, {"share", 4, -1}}, {{"hurt"}, {"hurt", true, 2}}},
        };
        return cases;
    }

    // Indices 0 and 1 are the heroes and 2 to 4 the monsters, so 3 is monsters[1]. A negative
    // index is not handled here; Play replaces a caster of -1 with the unit itself before calling.
    std::shared_ptr<BattleUnit> UnitAt(int index) const {
        if (index == 0) return hero0;
        if (index == 1) return hero1;
        return monsters[static_cast<size_t>(index - 2)];
    }

    // Plays the case from a fresh battle and describes the state it reaches.
    std::string Play(const Case& c, int32_t seed) {
        // Drops the units of the previous play, so that the indices of UnitAt refer to the battle
        // started next.
        monsters.clear();
        Start(seed);
        PawnsData& board = AbstractBattleCommand::PawnsData();
        // The colours follow from the cell number without using the generator: cells 0 to 4 get 1,
        // 4, 2, 5, 3 and the pattern repeats. Overwriting each cell also removes statuses left by
        // an earlier play.
        for (int32_t cell = 0; cell < PawnsData::ElementCount; ++cell)
            board.SetBattleElement(
                cell, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, static_cast<ElementEnum>(1 + cell * 3 % 5),
                                                    GdsEnumPawnStatus::Normal));
        hero1->SetMana(60);
        // Buffs are added in list order before the first cast. {"gift", 3, 0} puts "gift" on
        // monsters[1] with hero0 as caster, while {"dot", 2, -1} makes monsters[0] its own caster.
        for (const auto& [id, index, caster] : c.buffs) {
            const auto unit = UnitAt(index);
            unit->AddBuff(std::make_shared<NewAttackResult>(), NewBuff(id, caster < 0 ? unit : UnitAt(caster), 3));
        }
        std::ostringstream out;
        for (const CastStep& step : c.casts) {
            // An enemy step is always cast by monsters[0], whatever slot it names; the slot is the
            // target.
            const auto caster = step.byHero ? UnitAt(0) : UnitAt(2);
            const auto result = Cast(step.skill, caster, step.slot)->Fire();
            // One line per step: the skill, then the action types in the order written. A cast
            // without results leaves just the name, so a missing action shows as clearly as a
            // wrong one.
            out << step.skill << ":";
            if (result->TargetEffectResult)
                for (const auto& effect : *result->TargetEffectResult)
                    if (effect->ActionResults)
                        for (const auto& action : *effect->ActionResults)
                            out << ' ' << static_cast<int>(action->ActionResultType);
            out << '\n';
        }
        for (int index = 0; index < 5; ++index) {
            const auto unit = UnitAt(index);
            // The two taunt values are printed without a space: "10" is a taunter, "01" a unit
            // protected by one.
            out << index << " hp " << unit->Health() << " mana " << unit->Mana() << " atk " << unit->AttackBonus()
                << " minions " << unit->Minions.size() << " taunt " << unit->IsTaunt << unit->ProtectedByTaunt
                << " ghost " << unit->IsGhost << " share " << unit->IsShareAttack << " buffs";
            // The buffs are listed in their stored order with the turns left, so a change of order
            // or of the countdown is a difference too.
            for (const auto& buff : unit->BuffList) out << ' ' << buff->Id << '/' << buff->Turns;
            out << '\n';
        }
        // The rearrange flag and the status of each cell run together as digits, the flag first.
        out << "board " << board.ItemTriggerRearrange;
        for (int32_t cell = 0; cell < PawnsData::ElementCount; ++cell)
            out << static_cast<int>(board.GetBattleElement(cell)->GdsEnumPawnStatus);
        // Has to come last, because it uses up a draw itself. It exposes a play that made a
        // different number of draws yet reached the same visible state.
        out << "\nnext draw " << Random().Next();
        return out.str();
    }
};

// Both plays run in one process on one fixture, so anything the first battle leaves behind that
// affects the second also makes the texts differ.
TEST_F(SkillKindReplayTest, EachKindReplaysToTheSameState) {
    for (const Case& c : Cases()) {
        const std::string live = Play(c, 4242);
        EXPECT_EQ(Play(c, 4242), live) << c.kind;
    }
}

// Guards the test above: if the text left out what the draws influence, equal replays would pass
// without proving anything.
TEST_F(SkillKindReplayTest, TheComparisonSeesADifferentSeed) {
    // The drawing kinds reach another state from another seed, so an equal replay means something.
    for (const char* kind : {"ChangePawnStatus", "CounterAttack"}) {
        const auto c = std::find_if(Cases().begin(), Cases().end(),
                                    [&](const Case& each) { return std::string(each.kind) == kind; });
        // Stops the test when the kind's name is not in the table, since the next line
        // dereferences the iterator.
        ASSERT_NE(c, Cases().end());
        EXPECT_NE(Play(*c, 4242), Play(*c, 4243)) << kind;
    }
}

}  // namespace

}  // namespace skill_kind_replay_test
