#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "gamedata/skills/GdsSkillCondition.h"

namespace {

using skilltest::BuffSpec;
using skilltest::ChangeAttr;
using skilltest::Json;

class BattleBuffTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        Settings.BuffCoverTypeOrders.emplace("c1", 7);
        // +10 attack bonus, +5 per merged stack.
        Effect({.id = "atk", .data = ChangeAttr(0, "attack_bonus", "10", "5")});
        Effect({.id = "def", .data = ChangeAttr(0, "defence_bonus", "3")});
        Effect({.id = "bleed", .data = ChangeAttr(1, "health", "10")});
        // Adds the count of hits without an attacking effect, on every hit.
        Effect({.id = "hits",
                .data = ChangeAttr(0, "attack_bonus", "HitTimes"),
                .conditions = Json::parse(R"([["6", [7]]])")});
        // Adds 1 on every mana change, up and down.
        Effect({.id = "mana",
                .data = ChangeAttr(0, "defence_bonus", "1"),
                .conditions = Json::parse(R"([["10", [[0, 6]]]])")});
        // On every buff change: 10 per helpful and 1 per harmful visible buff of the unit.
        Effect({.id = "watch",
                .data = ChangeAttr(0, "attack_bonus", "HelpfulBuffCount * 10 + HarmfulBuffCount"),
                .conditions = Json::parse(R"([["6", [12]]])")});
        Buff({.id = "watch", .effects = {"watch"}, .cover = "c8"});
        Buff({.id = "a", .effects = {"atk"}, .cover = "c1"});
        Buff({.id = "b", .effects = {"def"}, .cover = "c1"});
        Buff({.id = "n", .effects = {"def"}, .cover = "c2", .dispellable = false, .turns = 4});
        Buff({.id = "m", .effects = {"atk"}, .cover = "c2", .dispellable = false});
        Buff({.id = "bleed1", .effects = {"bleed"}, .cover = "dot_bleed", .dispelType = 1});
        Buff({.id = "enemy", .effects = {"def"}, .cover = "c3", .dispelType = 1});
        Buff({.id = "hidden", .effects = {"def"}, .cover = "c4", .hidden = true});
        Buff({.id = "stage", .effects = {"def"}, .cover = "c5", .buffType = 1});
        Buff({.id = "hits", .effects = {"hits"}, .cover = "c6"});
        Buff({.id = "mana", .effects = {"mana"}, .cover = "c7"});
        Start();
        result = std::make_shared<NewAttackResult>();
        hero0->BuffChangeEvent.Add({&changes, &changes,
                                    [this](BaseModelObject*, BuffChangeArgs& args) {
                                        ++changes;
                                        lastChanged = args.Buff;
                                    }},
                                   0);
    }

    std::shared_ptr<BattleBuff> AddTo(const std::shared_ptr<BattleUnit>& unit, const std::string& id,
                                      const std::shared_ptr<BattleUnit>& caster, int32_t turns = 2,
                                      BattleSkillType type = BattleSkillType::Normal) {
        auto buff = NewBuff(id, caster, turns, type);
        unit->AddBuff(result, buff);
        return buff;
    }

    static SkillItemChangeUnifiedAttr& Change(const BattleBuff& buff) {
        return dynamic_cast<SkillItemChangeUnifiedAttr&>(*buff.Items->front());
    }

    std::shared_ptr<NewAttackResult> result;
    int changes = 0;
    std::shared_ptr<BattleBuff> lastChanged;
};

TEST_F(BattleBuffTest, ABuffTakesTheCasterValuesAndItsCoverOrder) {
    auto buff = NewBuff("a", hero1, 3);
    EXPECT_EQ(buff->Id, "a");
    EXPECT_EQ(buff->Level, 1);
    EXPECT_EQ(buff->CasterBaseAtk, 80);
    EXPECT_EQ(buff->CasterMaxHP, 1000);
    EXPECT_EQ(buff->TotalTurns, 3);
    EXPECT_EQ(buff->Turns, 3);
    EXPECT_EQ(buff->Order, 7);
    EXPECT_EQ(NewBuff("b", nullptr)->Order, 7);
    EXPECT_EQ(NewBuff("n", nullptr)->Order, 0);  // no entry for its cover type
    EXPECT_EQ(NewBuff("n", nullptr)->CasterMaxHP, 0);
    EXPECT_GT(NewBuff("a", nullptr)->SequenceId, buff->SequenceId);
    EXPECT_THROW(NewBuff("missing", nullptr), KeyNotFoundException);
}

TEST_F(BattleBuffTest, TheSameDispellableBuffStacksAndReplacesItsPredecessor) {
    auto first = AddTo(hero0, "a", hero1);
    EXPECT_EQ(hero0->AttackBonus(), 10);
    auto second = AddTo(hero0, "a", hero1);
    auto third = AddTo(hero0, "a", hero1);
    ASSERT_EQ(hero0->BuffList.size(), 1u);
    EXPECT_EQ(hero0->BuffList[0], third);
    EXPECT_EQ(second->Multiply, 1);
    EXPECT_EQ(third->Multiply, 2);
    // Each replaced buff took its change back; the newest adds 10 + 2 stacks x 5.
    EXPECT_EQ(hero0->AttackBonus(), 20);
    EXPECT_EQ(first->Items, std::nullopt);  // released
    EXPECT_EQ(changes, 3);                  // one per added buff; replacing raises nothing
    EXPECT_EQ(third->Target(), hero0);

    // Another record of the cover type replaces it without the stacks.
    auto other = AddTo(hero0, "b", hero1);
    ASSERT_EQ(hero0->BuffList.size(), 1u);
    EXPECT_EQ(hero0->BuffList[0], other);
    EXPECT_EQ(other->Multiply, 0);
    EXPECT_EQ(hero0->AttackBonus(), 0);
    EXPECT_EQ(hero0->DefenceBonus(), 3);
}

TEST_F(BattleBuffTest, AnUndispellableBuffBlocksOtherRecordsOfItsCover) {
    auto kept = AddTo(hero0, "n", hero1);
    kept->Turns = 1;
    AddTo(hero0, "m", hero1);
    ASSERT_EQ(hero0->BuffList.size(), 1u);
    EXPECT_EQ(hero0->BuffList[0], kept);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(hero0->AttackBonus(), 0);

    // The same record replaces it one stack higher, with its own full turns.
    auto again = AddTo(hero0, "n", hero1, 4);
    ASSERT_EQ(hero0->BuffList.size(), 1u);
    EXPECT_EQ(hero0->BuffList[0], again);
    EXPECT_EQ(again->Multiply, 1);
    EXPECT_EQ(again->Turns, 4);
    EXPECT_EQ(hero0->DefenceBonus(), 3);
    EXPECT_EQ(changes, 2);
}

TEST_F(BattleBuffTest, MergedBleedsAddTheirStackValues) {
    auto first = NewBuff("bleed1", monsters[0]);
    ASSERT_TRUE(Change(*first).CanStackWithSameTypeSkillItem);
    Change(*first).StackableValue = 10;  // as the add-buff effect sets it from the formula
    hero0->AddBuff(result, first);
    EXPECT_EQ(hero0->Health(), 990);

    auto second = NewBuff("bleed1", monsters[1]);
    Change(*second).StackableValue = 15;
    hero0->AddBuff(result, second);
    EXPECT_EQ(second->Multiply, 1);
    EXPECT_EQ(second->GetStackableValue(), 25);
    // A stacking change applies its value as it is, whatever the stack count.
    EXPECT_EQ(hero0->Health(), 965);
    EXPECT_EQ(NewBuff("a", nullptr)->GetStackableValue(), 0);

    // The health change of a buff is reported with the buff's record.
    const auto& health = *result->TargetEffectResult->back()->ActionResults->back();
    ASSERT_EQ(health.ActionResultType, ActionResultType::BuffChangeHealth);
    const auto& param = *std::get<std::shared_ptr<ActionResultParam>>(health.Result);
    EXPECT_EQ(param.OldValue, 990);
    EXPECT_EQ(param.CurrentValue, 965);
    EXPECT_EQ(param.ChangeValue, -25);
    EXPECT_EQ(param.GdsBattleBuff, second->GdsBattleBuff);
}

TEST_F(BattleBuffTest, RoundCountDownCountsTheBuffsOfOneSide) {
    auto ours = AddTo(hero0, "a", hero1, 1);
    auto nobodys = AddTo(hero0, "hidden", nullptr, 2);
    auto theirs = AddTo(hero0, "enemy", monsters[0], 1);
    auto counted = std::make_shared<NewAttackResult>();
    hero0->BuffRoundChange(counted, CasterType::Hero);
    EXPECT_EQ(hero0->BuffList, (std::vector<std::shared_ptr<BattleBuff>>{nobodys, theirs}));
    EXPECT_EQ(nobodys->Turns, 1);
    EXPECT_EQ(theirs->Turns, 1);
    ASSERT_TRUE(counted->BuffResults.has_value());
    EXPECT_EQ(lastChanged, ours);  // removal with results raises the hook
    EXPECT_EQ(hero0->AttackBonus(), 0);

    hero0->BuffRoundChange(counted, CasterType::Enemy);
    EXPECT_EQ(hero0->BuffList, (std::vector<std::shared_ptr<BattleBuff>>{nobodys}));
}

TEST_F(BattleBuffTest, TheSettlementCountsDownBuffsAndAUnitDyingAtItsRoundsEndLosesThemUncounted) {
    // hero0 holds a buff of the given caster and turns, and may die in its own before-round-over hook. A buff
    // counted down to nothing goes with a result (the change hook hears it); a unit that dies at its round's
    // end loses its buffs there, without a result, before any count.
    struct Case {
        const char* name;
        bool enemyCaster;
        int32_t turns;
        bool dies;
        size_t buffsLeft;
        int32_t turnsLeft;
        int heard;
    };
    for (const Case& c :
         {Case{"counted out", true, 1, false, 0, 0, 1}, Case{"counted", true, 2, false, 1, 1, 0},
          Case{"other side's count", false, 1, false, 0, 0, 1}, Case{"dies holding it", false, 1, true, 0, 1, 0},
          Case{"dies holding a long one", true, 3, true, 0, 3, 0}}) {
        SCOPED_TRACE(c.name);
        hero0->SetHealth(1000);
        hero0->BeforeRoundOverEvent.RemoveAll();
        auto buff = AddTo(hero0, "a", c.enemyCaster ? monsters[0] : hero1, c.turns);
        if (c.dies)
            hero0->BeforeRoundOverEvent.Add(
                {&changes, &changes, [this](BaseModelObject*, BattleUnitEventArgs&) { hero0->SetHealth(0); }}, 0);
        const int before = changes;
        AbstractBattleCommand::BattleData().HasTurnNotSettlement = true;
        RoundSettlementCommand settlement;
        EXPECT_EQ(settlement.UpdateStateWithEvent(), BattleEventResponseEnum::Success);
        EXPECT_FALSE(AbstractBattleCommand::FightData().BattleHasEnd);
        EXPECT_EQ(hero0->BuffList.size(), c.buffsLeft);
        EXPECT_EQ(buff->Turns, c.turnsLeft);
        EXPECT_EQ(changes - before, c.heard);
        hero0->RemoveAllBuff(nullptr);
    }
}

TEST_F(BattleBuffTest, PremierStageAndCountedLists) {
    auto premier = AddTo(hero0, "a", nullptr, 2, BattleSkillType::Premier);
    auto newer = AddTo(hero0, "a", nullptr, 2, BattleSkillType::Premier);
    EXPECT_EQ(hero0->PremierBuffs, (std::vector<std::shared_ptr<BattleBuff>>{newer}));
    EXPECT_TRUE(hero0->BuffList.empty());

    auto stage = AddTo(hero0, "stage", nullptr);
    const int before = changes;
    AddTo(hero0, "stage", nullptr);  // the record is there: ignored entirely
    EXPECT_EQ(hero0->StageBuffList, (std::vector<std::shared_ptr<BattleBuff>>{stage}));
    EXPECT_EQ(changes, before);
    EXPECT_EQ(hero0->DefenceBonus(), 3);

    AddTo(hero0, "b", nullptr);       // helpful
    AddTo(hero0, "hidden", nullptr);  // helpful but hidden
    AddTo(hero0, "enemy", nullptr);   // harmful
    EXPECT_EQ(hero0->HelpfulBuffCount(), 1);

    // A dead unit takes no buff.
    hero1->SetHealth(0);
    AddTo(hero1, "a", nullptr);
    EXPECT_TRUE(hero1->BuffList.empty());
}

TEST_F(BattleBuffTest, BuffConditionsWalkTheTargetsBuffs) {
    auto variables = std::make_unique<SkillConditionVariables>();
    variables->SetTarget(hero0, true);
    auto check = [&](const std::string& text) {
        return variables->Check(GdsSkillCondition::Create(Json::parse(text)).get());
    };
    // No buffs: CheckTargetBuff fails, CheckNoTargetBuff passes.
    EXPECT_FALSE(check(R"(["9", [[], [], ["a"]]])"));
    EXPECT_TRUE(check(R"(["11", [[], [], ["a"]]])"));

    AddTo(hero0, "enemy", nullptr);  // harmful, cover c3
    struct Case {
        const char* condition;
        bool passes;
    };
    for (const Case& c : {Case{R"(["9", [[], [], ["x"]]])", true},  // only ids given: any buff passes
                          Case{R"(["9", [["c9"], [], ["x"]]])", false}, Case{R"(["9", [["c3"], [], ["x"]]])", true},
                          Case{R"(["9", [["c9"], [0], ["x"]]])", false}, Case{R"(["11", [[], [], ["enemy"]]])", false},
                          Case{R"(["11", [[], [], ["x"]]])", true},
                          Case{R"(["11", [[], [0], ["x"]]])", false},  // every buff matches a dispel list
                          Case{R"(["11", [["c3"], [], ["x"]]])", false}})
        EXPECT_EQ(check(c.condition), c.passes) << c.condition;
}

TEST_F(BattleBuffTest, TriggeredEffectsCountHitsWithoutAnAttackingEffect) {
    auto buff = AddTo(hero0, "hits", nullptr);
    // The trigger condition fails at the first application: no trigger variables exist there.
    EXPECT_EQ(hero0->AttackBonus(), 0);
    ASSERT_EQ(hero0->ChangeHealthEvent.Delegates().size(), 1u);

    auto hit = [&](const std::shared_ptr<SkillItem>& by, int64_t delta) {
        hero0->ChangeHealth(delta, std::make_shared<NewAttackResult>(), monsters[0], by, false, false);
    };
    hit(nullptr, -10);
    EXPECT_EQ(hero0->AttackBonus(), 1);
    hit(nullptr, -10);
    EXPECT_EQ(hero0->AttackBonus(), 3);  // HitTimes 2
    hit(buff->Items->front(), -10);      // an effect's damage does not count
    EXPECT_EQ(hero0->AttackBonus(), 5);
    Change(*buff).IsTriggered = false;
    hit(nullptr, 5);  // a heal is another event: ignored, but seen
    EXPECT_TRUE(Change(*buff).IsTriggered);
    EXPECT_EQ(hero0->AttackBonus(), 5);
    EXPECT_EQ(Change(*buff).HitTimes(), 2);

    // Removing the buff takes its handler off and its change back.
    hero0->RemoveBuff(result, buff, nullptr);
    EXPECT_TRUE(hero0->ChangeHealthEvent.Delegates().empty());
    EXPECT_EQ(hero0->AttackBonus(), 0);
    EXPECT_TRUE(hero0->BuffList.empty());
}

TEST_F(BattleBuffTest, OneHandlerServesBothManaEvents) {
    auto buff = AddTo(hero0, "mana", nullptr);
    ASSERT_EQ(hero0->ChangeManaEvent.Delegates().size(), 1u);
    hero0->ChangeMana(20, std::make_shared<NewAttackResult>(), nullptr);
    hero0->ChangeMana(-5, std::make_shared<NewAttackResult>(), nullptr);
    EXPECT_EQ(hero0->DefenceBonus(), 2);
    EXPECT_EQ(Change(*buff).EventTypeList(),
              (std::vector<TriggerSkillEvent>{TriggerSkillEvent::ManaPlus, TriggerSkillEvent::ManaMinus}));
}

TEST_F(BattleBuffTest, DeadUnitsLoseTheirBuffsWithoutHooks) {
    AddTo(hero0, "a", nullptr);
    AddTo(monsters[1], "a", nullptr);
    AddTo(monsters[2], "a", nullptr);
    const int before = changes;
    hero0->SetHealth(0);
    monsters[1]->SetHealth(0);
    Fight().CheckBattleUnitsAlive(nullptr);
    EXPECT_TRUE(hero0->BuffList.empty());
    EXPECT_TRUE(monsters[1]->BuffList.empty());
    EXPECT_EQ(monsters[2]->BuffList.size(), 1u);
    EXPECT_EQ(changes, before);
    EXPECT_EQ(hero0->AttackBonus(), 0);
}

TEST_F(BattleBuffTest, BuffChangeHandlersCountTheVisibleBuffs) {
    AddTo(hero0, "watch", nullptr);
    EXPECT_EQ(hero0->AttackBonus(), 10);  // its own addition: one helpful buff
    AddTo(hero0, "enemy", nullptr);       // harmful, +3 defence
    AddTo(hero0, "hidden", nullptr);      // hidden: not counted
    EXPECT_EQ(hero0->AttackBonus(), 10 + 11 + 11);
    EXPECT_EQ(hero0->DefenceBonus(), 6);
}

}  // namespace
