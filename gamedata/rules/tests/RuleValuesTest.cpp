/*
 * Covers the smaller rule values that are read from design JSON: constraints, trigger events, time
 * windows, weighted picks, tournament displays and view jumps. Most cases build an object from a
 * short text and then ask it about values on both sides of a limit. Constraints and the display
 * get star, element or type data through the function slots of RuleDesignLookup, and weighted
 * picks take their random number from WeightRandomObject::Draw. Those slots are static and outlive
 * a test, so whoever fills one has to clear it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/rules/WeightRandomObject.h"
#include "gamedata/rules/WeightedRewards.h"
#include "testsupport/ErrorText.h"

using Json = nlohmann::ordered_json;

namespace {

using testsupport::ErrorOf;

// Supplies design records for heroes, troops and items through static hooks and removes them after
// each test.
class ConstraintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fields are star, element and realm: H5 is a hero of star 5, element 2 and realm 1,
        // and another id gives star 4, element 1 and realm 3.
        RuleDesignLookup::HeroDesign = [](std::string_view id) {
            return id == "H5" ? RuleUnitDesign{5, 2, 1} : RuleUnitDesign{4, 1, 3};
        };
        RuleDesignLookup::TroopDesign = [](std::string_view id) {
            return id == "T3" ? RuleUnitDesign{3, 3, 0} : RuleUnitDesign{2, 1, 0};
        };
        // The fields are star and type: "story" has star 1 and type 3, another id such as "gold"
        // has star 4 and type 2.
        RuleDesignLookup::ItemDesign = [](std::string_view id) {
            return id == "story" ? RuleItemDesign{1, 3} : RuleItemDesign{4, 2};
        };
    }
    // Runs after a failed assertion too, so these hooks do not leak into tests that expect none.
    void TearDown() override {
        RuleDesignLookup::HeroDesign = nullptr;
        RuleDesignLookup::TroopDesign = nullptr;
        RuleDesignLookup::ItemDesign = nullptr;
    }
    // Returns just the result code, 0 for passed or 3 for refused, and drops the reason and value
    // that Check fills in.
    int32_t Check(const char* json, const ConstraintTarget& obj) {
        ConstraintReasonEnum reason;
        ConstraintValue value;
        return Constraint(Json::parse(json)).Check(obj, reason, value);
    }
};

}  // namespace

TEST_F(ConstraintTest, FirstFailingItemGivesThreeWithItsReason) {
    ConstraintHero star4{"H4"}, star5{"H5"};
    struct Case {
        const char* json;
        ConstraintTarget obj;
        int32_t result;
    };
    // The lists of a hero rule name what is allowed, so an empty element list refuses H4. The
    // troop element and the item type name what is forbidden: T3 has element 3 and fails, T1 has
    // element 1 and passes. A target of the wrong kind, such as a number or an item for a hero
    // rule, is refused, while "tr" accepts even an empty target.
    const Case cases[] = {
        {R"([["hs", {"star": 4}]])", star4, 0},
        {R"([["hs", {"star": 4}]])", star5, 3},
        {R"([["hs", {"star": 4}]])", 5, 3},
        {R"([["hs", {"star": 4}]])", ConstraintItemId{"x"}, 3},
        {R"([["he", {"element": [1, 3]}]])", star4, 0},
        {R"([["he", {"element": [1, 3]}]])", star5, 3},
        {R"([["he", {"element": []}]])", star4, 3},
        {R"([["hr", {"realm": [3]}]])", star4, 0},
        {R"([["te", {"element": 3}]])", ConstraintTroop{"T3"}, 3},
        {R"([["te", {"element": 3}]])", ConstraintTroop{"T1"}, 0},
        {R"([["ts", {"star": 2}]])", ConstraintTroop{"T3"}, 3},
        {R"([["it", {"type": 3}]])", ConstraintItemId{"story"}, 3},
        {R"([["it", {"type": 3}]])", ConstraintItemId{"gold"}, 0},
        {R"([["is", {"star": 3}]])", ConstraintItemId{"gold"}, 3},
        {R"([["tr", {}]])", std::monostate{}, 0},
        {"[]", star5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Check(c.json, c.obj), c.result) << c.json;

    Constraint both(Json::parse(R"([["hs", {"star": 4}], ["he", {"element": [1]}]])"));
    ConstraintReasonEnum reason;
    ConstraintValue value;
    EXPECT_EQ(both.Check(star5, reason, value), 3);
    // H5 breaks both rules, star 5 against 4 and element 2 against [1]; the earlier one supplies
    // the reason, and the value is the rule's 4, not the hero's 5.
    EXPECT_EQ(reason, ConstraintReasonEnum::Star);
    EXPECT_EQ(value, ConstraintValue(4));
    Constraint empty(Json::parse("[]"));
    // The two variables still hold the star failure from above, so this also shows that a passing
    // check overwrites them.
    EXPECT_EQ(empty.Check(star5, reason, value), 0);
    EXPECT_EQ(reason, ConstraintReasonEnum::None);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(value));

    empty.UnionWith(nullptr);
    EXPECT_TRUE(empty.Items->empty());
    empty.UnionWith(&both);
    ASSERT_EQ(empty.Items->size(), 2u);
    // The union shares its items with the source, so a later change to one of them is seen through
    // both constraints.
    EXPECT_EQ((*empty.Items)[0], (*both.Items)[0]) << "the same item objects";

    EXPECT_EQ(ErrorOf([] { Constraint(Json::parse(R"([["xx", {}]])")); }), "not implements ConstraintItem: xx");
}

TEST(PlayerTriggerEventTest, DesignItemsMatchEventItems) {
    // -1 stands for any level, whereas a rule with level 10 matches exactly that level.
    PlayerTriggerEvent anyLevel(Json::parse(R"([["player_level", {"level": -1}]])"));
    PlayerTriggerEvent level10(Json::parse(R"([["player_level", {"level": 10}]])"));
    int matches = 0;
    // A jump over several levels is sent as one event per level, so the rule for 10 is met once
    // although the player ends at 11.
    for (int level = 9; level <= 11; ++level) {  // a jump from 8 to 11
        PlayerLevelUpTriggerEventItem event(level);
        EXPECT_TRUE(anyLevel.CheckTriggerEvent(event));
        matches += level10.CheckTriggerEvent(event);
    }
    EXPECT_EQ(matches, 1);

    PlayerTriggerEvent titan(Json::parse(R"([["titan_fight", {"damage": 5000}]])"));
    // The damage is a minimum: 5000 meets it and 4999 does not.
    EXPECT_TRUE(titan.CheckTriggerEvent(TitanFightTriggerEventItem(5000)));
    EXPECT_FALSE(titan.CheckTriggerEvent(TitanFightTriggerEventItem(4999)));

    PlayerTriggerEvent pve(
        Json::parse(R"([["pve_fight", {"difficulty": "hard", "result": 1, "stage_id": "s1", "appoint_stage": 0}]])"));
    // With appoint_stage 0 the difficulty and stage id are ignored and the result alone decides:
    // an easy win on another stage matches, a loss on the named one does not.
    EXPECT_TRUE(pve.CheckTriggerEvent(PveFightTriggerEventItem(GdsEnumStageMode::Easy, true, "other")));
    EXPECT_FALSE(pve.CheckTriggerEvent(PveFightTriggerEventItem(GdsEnumStageMode::Hard, false, "s1")));
    PlayerTriggerEvent appointed(
        Json::parse(R"([["pve_fight", {"difficulty": "hard", "result": 2, "stage_id": "s1", "appoint_stage": 1}]])"));
    EXPECT_TRUE(appointed.CheckTriggerEvent(PveFightTriggerEventItem(GdsEnumStageMode::Hard, false, "s1")))
        << "result 2 reads as false";
    // With appoint_stage 1 the difficulty counts as well, so the same lost fight on normal is
    // refused.
    EXPECT_FALSE(appointed.CheckTriggerEvent(PveFightTriggerEventItem(GdsEnumStageMode::Normal, false, "s1")));

    PlayerTriggerEvent hero(Json::parse(R"([["get_hero", {"channel": [2], "element": 0, "realm": 0, "star": 5}]])"));
    EXPECT_TRUE(
        hero.CheckTriggerEvent(GetHeroTriggerEventItem(GetHeroChannel::Summon, ElementEnum::None, RealmEnum::Wu, 5)));
    // Element 0 is an exact value and no wildcard: it matches None but not Red. The channel list
    // is checked likewise, which is why Train fails below.
    EXPECT_FALSE(
        hero.CheckTriggerEvent(GetHeroTriggerEventItem(GetHeroChannel::Summon, ElementEnum::Red, RealmEnum::Wu, 5)));
    EXPECT_FALSE(
        hero.CheckTriggerEvent(GetHeroTriggerEventItem(GetHeroChannel::Train, ElementEnum::None, RealmEnum::Wu, 5)));

    // One matching entry is enough. The purchase entry names no sku and takes any, while the
    // charge entry takes "a" alone.
    PlayerTriggerEvent purchase(Json::parse(R"([["purchase", {}], ["charge", {"sku": "a"}]])"));
    EXPECT_TRUE(purchase.CheckTriggerEvent(PurchaseTriggerEventItem(std::optional<std::string>("any"))));
    EXPECT_TRUE(purchase.CheckTriggerEvent(ChargeTriggerEventItem(std::optional<std::string>("a"))));
    EXPECT_FALSE(purchase.CheckTriggerEvent(ChargeTriggerEventItem(std::optional<std::string>("b"))));
    EXPECT_FALSE(purchase.CheckTriggerEvent(PurchaseCheckOutTriggerEventItem(std::optional<std::string>("a"))))
        << "another tag";

    PlayerTriggerEvent login(Json::parse(R"([["login", {"register": false, "not_appoint": true}], ["evaluate"]])"));
    // not_appoint switches the comparison of the register flag off, so a registering login matches
    // despite the false. The "evaluate" entry shows that the argument object may be left out.
    EXPECT_TRUE(login.CheckTriggerEvent(LoginTriggerEventItem(true)));
    EXPECT_TRUE(login.CheckTriggerEvent(EvaluateTriggerEventItem()));
    // Null JSON gives an event without entries, and that matches nothing.
    EXPECT_FALSE(PlayerTriggerEvent(Json()).CheckTriggerEvent(EvaluateTriggerEventItem()));

    PlayerTriggerEvent scenes;
    scenes.AddItem(std::make_shared<SceneChangeTriggerEventItem>(SceneEnum::City));
    scenes.AddItem(std::make_shared<SceneChangeTriggerEventItem>(SceneEnum::Map));
    // The tag is listed once although two entries carry it. The Map event then matches the second
    // entry, so the search goes on past a first entry with the same tag.
    EXPECT_EQ(scenes.EventTypes, std::vector<std::string>{"scene"});
    EXPECT_TRUE(scenes.CheckTriggerEvent(SceneChangeTriggerEventItem(SceneEnum::Map)));

    EXPECT_EQ(ErrorOf([] { PlayerTriggerEvent(Json::parse(R"([["dance", {}]])")); }),
              "not implements BaseTriggerEventItem: dance");
}

TEST(TimeScheduleTest, PhasesAndWindowsAreHalfOpen) {
    EventTimeSchedule window(Json::parse(
        R"({"view_time_start": 100, "fight_time_start": 200, "fight_time_end": 300, "view_time_end": 400})"));
    // Each limit is tried with the last moment before it and the limit itself, which already
    // belongs to the next phase.
    std::pair<int64_t, EventStatus> phases[] = {{99, EventStatus::NotBegin},       {100, EventStatus::InPreview},
                                                {199, EventStatus::InPreview},     {200, EventStatus::InProgressing},
                                                {299, EventStatus::InProgressing}, {300, EventStatus::InPreEnd},
                                                {399, EventStatus::InPreEnd},      {400, EventStatus::End}};
    for (auto [time, status] : phases) EXPECT_EQ(window.CheckStatus(time), status) << time;
    // With all four times equal each phase has zero length, so the status goes from NotBegin at 49
    // straight to End at 50.
    EventTimeSchedule point{};
    point.ViewTimeStart = point.FightTimeStart = point.FightTimeEnd = point.ViewTimeEnd = 50;
    EXPECT_EQ(point.CheckStatus(49), EventStatus::NotBegin);
    EXPECT_EQ(point.CheckStatus(50), EventStatus::End);
    EXPECT_EQ(EventTimeSchedule::Current({window, point}, 500), nullptr);
    // The result of Current points into the vector, so the vector needs a name and must outlive
    // the pointer. The point window has ended by 250 and is passed over.
    std::vector<EventTimeSchedule> windows{point, window};
    EXPECT_EQ(EventTimeSchedule::Current(windows, 250), &windows[1]);

    auto summon =
        std::make_shared<ScheduledSummon>(Json::parse(R"({"start_time": 1000, "end_time": 2000, "summon": "p"})"));
    EXPECT_TRUE(summon->InSchedule(1000));
    EXPECT_TRUE(summon->InSchedule(1999));
    EXPECT_FALSE(summon->InSchedule(2000));
    // Current gives back the same shared object and not a copy, so comparing the pointers is
    // enough.
    EXPECT_EQ(ScheduledObject::Current<ScheduledSummon>({summon}, 1500), summon);

    HudButtonStyle style(Json::parse(R"({"button_type": 1, "default_icon": "d", "default_key": "k", "judge": false,
        "time_control_icon_list": [{"icon": "t", "key": "tk", "start": 0, "end": 100}]})"));
    // Time 50 lies inside the timed icon's window of 0 to 100, but the list is consulted just when
    // Judge is set.
    EXPECT_EQ(style.IconAndKey(50), std::make_pair(std::string("d"), std::string("k")));
    style.Judge = true;
    EXPECT_EQ(style.IconAndKey(50), std::make_pair(std::string("t"), std::string("tk")));
    // Equal start and end make an empty window, so not even the moment 1000 is inside.
    EventButtonIcon never(Json::parse(R"({"icon": "i", "key": "k", "start": 1000, "end": 1000})"));
    EXPECT_FALSE(never.InTimeLimits(1000));

    LaurelStage band(Json::parse(R"({"stage": "gold", "min": 100, "max": 199})"));
    // Score bands include both ends, unlike the time windows above: 199 still belongs to 100..199.
    EXPECT_TRUE(band.InRange(100) && band.InRange(199));
    EXPECT_FALSE(band.InRange(99) || band.InRange(200));
    // The entry has no "max", and a missing limit is refused instead of being read as 0.
    EXPECT_THROW(RankReward(Json::parse(R"({"rewards": [], "min": 1})")), ArgumentException);
}

TEST(WeightedPickTest, ScriptedDrawsPickByRunningWeight) {
    std::vector<std::shared_ptr<WeightRandomObject>> list;
    for (int weight : {1, 1, 2}) {
        list.push_back(std::make_shared<WeightRandomObject>());
        list.back()->Weight = weight;
    }
    std::vector<int32_t> draws{1, 2, 3, 4};
    size_t next = 0;
    // The lambda refers to local variables, so it has to be replaced before this test returns. It
    // also checks that the draw is asked for with the total weight 1 + 1 + 2 = 4.
    WeightRandomObject::Draw = [&](int32_t total) {
        EXPECT_EQ(total, 4);
        return draws[next++];
    };
    std::vector<std::shared_ptr<WeightRandomObject>> picked;
    for (int i = 0; i < 4; ++i) picked.push_back(WeightRandomObject::GetRandomByWeight(list));
    // Draws run from 1 to the total, and the first running sum that reaches the draw wins. The
    // sums are 1, 2 and 4, so 1 picks the first, 2 the second, and both 3 and 4 the third.
    EXPECT_EQ(picked, (std::vector{list[0], list[1], list[2], list[2]}));
    for (auto& element : list) element->Weight = 0;
    // A total weight of 0 gives null without a draw, since the scripted one would report a total
    // other than 4.
    EXPECT_EQ(WeightRandomObject::GetRandomByWeight(list), nullptr);
    EXPECT_EQ(WeightRandomObject::GetRandomByWeight(std::vector<std::shared_ptr<WeightRandomObject>>{}), nullptr);
    // Removes the scripted draw; from this line on real random numbers are used.
    WeightRandomObject::ResetStaticFields();
    list[1]->Weight = 5;
    // Just one element has weight, so it must win whatever is drawn, and the result does not
    // depend on chance.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(WeightRandomObject::GetRandomByWeight(list), list[1]);

    EXPECT_EQ(TournamentRewardDisplay::Percentage(1, 3), 33);
    // Exact halves go to the even neighbour, so 12.5 falls while 37.5 rises.
    EXPECT_EQ(TournamentRewardDisplay::Percentage(1, 8), 12) << "12.5 to even";
    EXPECT_EQ(TournamentRewardDisplay::Percentage(3, 8), 38) << "37.5 to even";
}

TEST(WeightedPickTest, TournamentDisplayCountsGroupsByTypeKey) {
    TournamentRewardDisplay display(Json::parse(R"([
        {"type_key": "A", "yield_item": [[["u", ["i-gold", 100]], 50], [["u", ["i-gold", 0]], 50]]},
        {"type_key": "B", "yield_item": [[["u", ["i-x", 1]], 10]]},
        {"type_key": "A", "yield_item": [[["u", ["i-other", 7]], 99]]}])"));
    EXPECT_EQ(display.MaxDropCount, 3);
    EXPECT_EQ(display.MinDropCount, 2);
    EXPECT_EQ(display.DropTypeTimesDic.at("A"), 2);
    // 50 + 50 from the first A group; the weight 99 of the second one is not added, although the
    // group is counted in the times above.
    EXPECT_EQ(display.DropTypeTotalWeightDic.at("A"), 100);
    EXPECT_EQ(display.DropTypeItemsDic.at("A")->Dic.size(), 1u) << "only the first A group";
    std::string description = display.GetDescription();
    // The entry with amount 0 gets no line of its own but still counts in the total, so 100 gold
    // shows 50 of 100 and not 100%.
    EXPECT_NE(description.find("x100: <color=#4C99CB>50%</color>\n"), std::string::npos) << description;
    EXPECT_EQ(description.find("x0:"), std::string::npos);

    // Several items: one line per star, highest first, weights of equal stars summed.
    RuleDesignLookup::ItemDesign = [](std::string_view id) { return RuleItemDesign{id == "b" ? 5 : 3, 0}; };
    // The weights add up to 100: b has 5 stars and weight 20, while a and both c entries have 3
    // stars and 10 + 30 + 40 = 80.
    TournamentRewardDisplay stars(Json::parse(R"([{"type_key": "C", "yield_item": [
        [["u", ["i-a", 1]], 10], [["u", ["i-b", 1]], 20], [["u", ["i-c", 1]], 30], [["u", ["i-c", 2]], 40]]}])"));
    std::string starLines = stars.GetDescription();
    // This test has no fixture to clean up, and a failed ASSERT returns at once, so the hook is
    // cleared before the first assertion.
    RuleDesignLookup::ItemDesign = nullptr;
    const std::string expected = "5*: <color=#4C99CB>20%</color>\n3*: <color=#4C99CB>80%</color>\n";
    ASSERT_GE(starLines.size(), expected.size()) << starLines;
    // Compares the end of the text alone, which leaves open what precedes the star lines.
    EXPECT_EQ(starLines.substr(starLines.size() - expected.size()), expected) << starLines;
}

TEST(ViewJumpTest, KindNameAndFirstArgument) {
    ViewJump stage(Json::parse(R"(["Stage", {"stage_id": "s7"}])"));
    EXPECT_EQ(stage.JumpType, JumpType::Stage);
    EXPECT_EQ(stage.JumpValue, "s7");
    // The value comes from the first argument whatever its key is called.
    EXPECT_EQ(ViewJump(Json::parse(R"(["Stage", {"whatever": "s7"}])")).JumpValue, "s7");
    ViewJump building(Json::parse(R"(["Building", {}])"));
    EXPECT_EQ(building.JumpType, JumpType::Building);
    // A kind without arguments is valid and leaves the value unset.
    EXPECT_EQ(building.JumpValue, std::nullopt);
    ViewJump view(Json::parse(R"(["View", {"other_view": "Shop", "view_data": ""}])"));
    EXPECT_EQ(view.JumpValue, "Shop");
    EXPECT_EQ(view.ViewData, std::nullopt);
    // The name in the data differs from the enum name: "ChallengeEventView" maps to
    // ChallengeEvent, and a name without a mapping gives Null instead of an error.
    EXPECT_EQ(ViewJump(Json::parse(R"(["ChallengeEvent", {"id": "c"}])")).JumpType, JumpType::Null);
    EXPECT_EQ(ViewJump(Json::parse(R"(["ChallengeEventView", {"id": "c"}])")).JumpType, JumpType::ChallengeEvent);
    ViewJump none(Json::parse("[]"));
    EXPECT_EQ(none.JumpType, JumpType::Null);
    EXPECT_EQ(none.JumpValue, std::nullopt);
    // An empty list means no jump, but a kind without its argument object is malformed and throws.
    EXPECT_THROW(ViewJump(Json::parse(R"(["Stage"])")), ArgumentException);
}
