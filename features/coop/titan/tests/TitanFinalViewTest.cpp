// The titan final result screen on the engine harness: the forced pop-up manager with the real titan kind finds
// the result record in the player data and opens the screen on a template built in code; the record's deletion
// and the damage list go to the loopback game server over the websocket transport; the coupon pop-up is a
// recording screen.

#include <memory>
#include <string>
#include <vector>

#include "features/coop/CoopPopInfos.h"
#include "features/coop/titan/TitanFinalView.h"
#include "features/coop/titan/TitanRankingViews.h"
#include "features/coop/titan/tests/TitanScreensFixture.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/records/RecordJson.h"
#include "player/records/ForcePopRecords.h"
#include "player/records/OfferRecords.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/StageRows.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/UiLayer.h"

namespace alliance_screens_test {
namespace titan_final_view_test {

namespace {

// Layer, then screen name; node paths from the screen's root are appended to it, so the slash at
// the end is needed.
constexpr const char* kScreen = "Normal/TitanFinalView/";

// Field references and nodes are built side by side and meet through their paths. The tests read
// the same paths, so a renamed node has to be changed in the references, the tree and the tests.
Json FinalTemplate() {
    const std::string i = "Info/";
    // The five stars are plain children of the stars panel, with no field pointing at them.
    Json stars = Json::array();
    for (int s = 0; s < 5; ++s) stars.push_back(Node("S" + std::to_string(s)));
    Json rates = Json::array();
    Json rateRefs = Json::array();
    // One pass makes both the label node and its reference, which keeps the order equal: entry r
    // of LootRateLabels is node "R" plus r. Labels() below relies on that.
    for (int r = 0; r < 4; ++r) {
        rates.push_back(Node("R" + std::to_string(r)));
        rateRefs.push_back(Ref(i + "Rates/R" + std::to_string(r)));
    }
    Json fields = {{"InfoContent", Ref("Info")},
                   {"LootTierInfoButton", Ref("LootTier", "engine::Button")},
                   {"DamageInfoButton", Ref("DamageInfo", "engine::Button")},
                   {"LootRateLabels", rateRefs},
                   {"EscapedLabel", Ref(i + "Escaped")},
                   {"DefeatedLabel", Ref(i + "Defeated")},
                   {"NameText", Ref(i + "Name", "engine::Text")},
                   {"StarsPanel", Ref(i + "Stars", "TitanStarsPanel")},
                   {"LevelText", Ref(i + "Level", "engine::Text")},
                   {"ElementImage", Ref(i + "Element", "engine::Image")},
                   {"HpSlider", Ref(i + "Hp", "engine::Slider")},
                   {"HpText", Ref(i + "HpText", "engine::Text")},
                   {"RangeScoreText", Ref(i + "Score", "engine::Text")},
                   {"TotalDamageText", Ref(i + "Total", "engine::Text")},
                   {"TierText", Ref(i + "Tier", "engine::Text")},
                   {"RankingView", Ref("Ranking", "TitanDamageRankingView")}};
    Json info = Node("Info", 0, 0, Json::array(),
                     Json::array({Node("Rates", 0, 0, Json::array(), rates), Node("Escaped"), Node("Defeated"),
                                  TextNode("Name"), Typed("Stars", "TitanStarsPanel", Json::object(), stars),
                                  TextNode("Level"), ImageNode("Element"), Typed("Hp", "engine::Slider"),
                                  TextNode("HpText"), TextNode("Score"), TextNode("Total"), TextNode("Tier")}));
    // The ranking list is told its kind, ForcePopTitan, as the widget is shared; with it the list
    // shows the result's own top three.
    return Typed("TitanFinalView", "TitanFinalView", fields,
                 Json::array({info, ButtonNode("LootTier", -300, -700), ButtonNode("DamageInfo", 300, -700),
                              RankingWidget("Ranking", "", static_cast<int32_t>(RankTypeEnum::ForcePopTitan))}));
}

// A titan result as the server stores it.
Json ResultRecord(int32_t hp, const std::string& rate, Json rewards = Json::array(), Json heroes = nullptr,
                  Json troops = nullptr, const std::string& stage = "old_stage") {
    // The rate is text in the record, not a number, so a test can also pass something unreadable.
    // The defaults describe a titan of "old_stage" with no rewards.
    Json titan = {{"modes_data_id", "mode0"},
                  {"hp", hp},
                  {"star_level", 3},
                  {"level", 9},
                  {"stage_id", stage},
                  {"damage", 2400},
                  {"loot_tier", 3},
                  {"top_three", {{{"nickname", "Ann"}, {"damage", 5000}, {"avatar", ""}, {"level", 30}}}},
                  {"rate", rate},
                  {"yield_result", std::move(rewards)}};
    Json record = {{"type", 0}, {"titan", titan}};
    // A null argument leaves the key out of the record altogether instead of writing a null, so
    // the default record looks like one where no hero or troop was won.
    if (!heroes.is_null()) record["heroes"] = std::move(heroes);
    if (!troops.is_null()) record["troops"] = std::move(troops);
    return record;
}

// A record reaches the screen in two ways. The first test takes the full path from player data
// through the manager's queue to the pop-up; the others use OpenOn, which hands the record over
// directly and leaves the queue out. What the screen made of it is then read from its nodes and,
// for rewards and result, from its model.
class TitanFinalViewTest : public TitanScreensFixture {
protected:
    void SetUp() override {
        TitanScreensFixture::SetUp();
        // The registry of pop-up kinds is static. It is emptied before the co-op kinds go in, so
        // kinds from another suite cannot add entries to the queue and none is registered twice.
        ForcePopupKinds::Clear();
        RegisterCoopPopupKinds();
        // A titan stage whose first mode's boss level is 0, where the boss has no health.
        Json zero = testsupport::StageRow("zero_stage", "now_view");
        zero["modes_data"] = {"mode_zero"};
        data.Add("Stage", zero);
        Json mode = testsupport::StageModeRow("mode_zero", {});
        // The screen takes the first number of the range as the boss level, here 0.
        mode["boss_lv_range"] = "[0, 3]";
        data.Add("StageModesData", mode);
        PutScreen(TitanFinalView::Name, FinalTemplate());
        ui->AddScreenTemplate(TitanFinalView::CouponViewName);
        ui->AddScreenTemplate("TopAttackersPopupView");
    }
    void TearDown() override {
        // Just the test that goes through the queue creates a manager; elsewhere the pointer is
        // null. It is destroyed at once, while the engine of the base fixture still exists.
        if (manager) h.Engine().DestroyImmediate(manager->GetNode());
        ForcePopupKinds::Clear();
        TitanScreensFixture::TearDown();
    }

    // The screen opened on a record as its forced pop-up opens it.
    void OpenOn(const Json& record) {
        // The record is read by the same JSON reader that fills player records, so the field names
        // in ResultRecord are checked along the way.
        auto pop = std::make_shared<ForcePop>();
        record_json::ReadChecked(record, *pop);
        ui->Manager().ShowUi(TitanFinalView::Name, pop);
        h.StepFrames(3);
    }
    void CloseScreen() {
        // A screen left open would carry over into the next case, so the loops close it each time
        // and give the removal two frames.
        ui->Manager().PopUi(TitanFinalView::Name, UiLayerEnum::Normal);
        h.StepFrames(2);
    }
    TitanFinalView* Screen() {
        // This method hides the base fixture's template of the same name, hence the qualified
        // call.
        return ScreensFixture::Screen<TitanFinalView>(UiLayerEnum::Normal, TitanFinalView::Name);
    }
    // "type:id" of each listed reward.
    std::vector<std::string> Rewards() {
        std::vector<std::string> out;
        TitanFinalView* view = Screen();
        // A missing reward list gives "(none)", which keeps it apart from a list that is there but
        // empty.
        if (!view || !view->ModelView().RewardYield) return {"(none)"};
        for (const auto& item : view->ModelView().RewardYield->Items)
            out.push_back(item->Type.value_or("?") + ":" + item->Id.value_or(""));
        return out;
    }
    // Joins the indexes of the visible labels, so two labels shown at once would give a text such
    // as "12" and fail; "-" means that none is visible.
    std::string Labels() {
        std::string shown;
        for (int r = 0; r < 4; ++r)
            if (Active(std::string(kScreen) + "Info/Rates/R" + std::to_string(r))) shown += std::to_string(r);
        return shown.empty() ? "-" : shown;
    }

    ForcePopUpManager* manager = nullptr;
};

TEST_F(TitanFinalViewTest, TheForcedPopupOpensTheResultOnceAndDeletesItsRecord) {
    // The record sits under the key "0", which is the id the delete request has to name. It holds
    // one item, two heroes and one troop, so four rewards are expected in the end.
    JoinAlliance({{"force_pops",
                   {{"0", ResultRecord(0, "2", Json::parse(R"([["u", ["p-food", 50]]])"),
                                       {{"a", "hero_x"}, {"b", "hero_y"}}, {{"c", "troop_z"}})}}}});
    TakeRequests();
    manager = h.Engine().ActiveScene()->CreateRoot("Pops")->AddComponent<ForcePopUpManager>();
    // Detection is run by hand, so the queue can be looked at before anything is shown.
    manager->DetectAll();
    const auto queued = manager->Queued(GdsEnumForcedPopupType::RewardShow);
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_NE(dynamic_cast<const TitanPopInfo*>(queued.front().get()), nullptr);
    engine::Node* shown = nullptr;
    queued.front()->DoPop([&](engine::Node* node) { shown = node; });
    // Showing the result causes two requests: the deletion of the record and the damage list.
    // Waiting for both also gives the screen time to open and the callback time to set the node.
    Settle(seenRequests + 2);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), TitanFinalView::Name);

    const Trace requests = TakeRequests();
    // Counted instead of compared as a list, so the order of the two requests stays open while a
    // repeated one still fails.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), R"(delete_force_pop {"player_id":"p1","id":"0"})"), 1);
    EXPECT_EQ(
        std::count(requests.begin(), requests.end(), R"(get_titan_damage_list {"player_id":"p1","is_old":false})"), 1);
    // The key that was the text "0" in the JSON is the number 0 in the dictionary. The check also
    // accepts a dictionary that is gone altogether.
    EXPECT_FALSE(user->ForcePopDic && user->ForcePopDic->contains(0)) << "gone locally";
    // The manager's statics are cleared and a new manager is made, so that the queue can be empty
    // for one reason alone: the record is no longer in the player data. With the old statics, a
    // memory of the first showing might hide a record still there.
    ForcePopUpManager::ResetStaticFields();
    h.Engine().DestroyImmediate(manager->GetNode());
    manager = h.Engine().ActiveScene()->CreateRoot("Pops")->AddComponent<ForcePopUpManager>();
    manager->DetectAll();
    EXPECT_TRUE(manager->Queued(GdsEnumForcedPopupType::RewardShow).empty()) << "shown once";

    // The screen keeps showing the record it was given.
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Active(std::string(kScreen) + "Info"));
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/Name"), "Old Titan");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/Level"), "Lv.9");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/HpText"), "0/100") << "the first boss level of the stage mode";
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/Total"), "2400");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/Tier"), "Tier III");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/Score"), "") << "nothing fills the range score";
    EXPECT_EQ(Labels(), "2");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Ranking/Info/Row1/Name"), "Ann") << "the result's own top three";
    // The result's items, then one reward per hero and per troop won; the record's reward stays as it came.
    EXPECT_EQ(Rewards(), (std::vector<std::string>{"u:u-p-food", "h:h-hero_x", "h:h-hero_y", "t:t-troop_z"}));
    // Heroes and troops are added to a list of the view's own. The record still holds its single
    // item, so opening the screen on it again would not add them twice.
    EXPECT_EQ(Screen()->ModelView().ForcePopTitan->YieldResult->Items.size(), 1u);
}

TEST_F(TitanFinalViewTest, TheFinalHealthDecidesTheLabelsAndTheResultText) {
    // The border lies between 0 and 1: a single point of health left already counts as escaped.
    // With a maximum of 100, that point fills 0.01 of the bar.
    const struct {
        int32_t hp;
        bool defeated;
        const char* result;
        std::string hpText;
        float slider;
    } cases[] = {{0, true, "Defeated", "0/100", 0.0f}, {1, false, "Escaped", "1/100", 0.01f}};
    JoinAlliance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        OpenOn(ResultRecord(c.hp, "0"));
        EXPECT_EQ(Active(std::string(kScreen) + "Info/Defeated"), c.defeated);
        EXPECT_EQ(Active(std::string(kScreen) + "Info/Escaped"), !c.defeated);
        EXPECT_EQ(Screen()->ModelView().IsDefeat, c.defeated);
        EXPECT_EQ(Screen()->ModelView().GetTitanResult(), c.result);
        EXPECT_EQ(TextAt(std::string(kScreen) + "Info/HpText"), c.hpText);
        EXPECT_FLOAT_EQ(SliderAt(std::string(kScreen) + "Info/Hp"), c.slider);
        CloseScreen();
    }
    // A boss without health at the mode's level leaves the bar empty instead of dividing by zero.
    OpenOn(ResultRecord(5, "0", Json::array(), nullptr, nullptr, "zero_stage"));
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/HpText"), "5/0");
    // The text still shows the raw figures, 5 of 0, so the bar is the part that needs the guard.
    EXPECT_FLOAT_EQ(SliderAt(std::string(kScreen) + "Info/Hp"), 0.0f);
}

TEST_F(TitanFinalViewTest, TheLootRateShowsAtMostOneOfItsLabels) {
    // The rate is an index into the four labels, so 0 to 3 show their own label while 4, 7 and -1
    // fall outside and show none. Text that is not a number reads as 0 and so shows the first
    // label.
    const struct {
        const char* rate;
        const char* shown;
    } cases[] = {{"2", "2"}, {"0", "0"}, {"3", "3"}, {"4", "-"}, {"7", "-"}, {"-1", "-"}, {"lots", "0"}};
    JoinAlliance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        OpenOn(ResultRecord(0, c.rate));
        EXPECT_EQ(Labels(), c.shown);
        CloseScreen();
    }
}

// Coupons depend on the discount the player holds: while it runs they stay in the list and the
// first one opens a pop-up, and once it has ended they are taken out of the list, with the other
// rewards left in place.
TEST_F(TitanFinalViewTest, ACouponOpensItsPopupWhileTheDiscountRunsAndIsDroppedOnceItEnded) {
    // Two equal coupons, to show that both are kept or dropped together and that one pop-up opens
    // for the first of them.
    const Json rewards = Json::parse(R"([["cpd", ["cyp_9", 1]], ["cpd", ["cyp_9", 1]], ["u", ["p-food", 5]]])");
    const struct {
        const char* what;
        int64_t endsIn;  // seconds from now; 0: the player holds no discount
        std::vector<std::string> listed;
        bool coupon;
    } cases[] = {
        {"a running discount", 100, {"cpd:", "cpd:", "u:u-p-food"}, true},
        {"a discount ending now", -0, {"u:u-p-food"}, false},
        {"an ended discount", -5, {"u:u-p-food"}, false},
        {"no discount at all", 0, {"u:u-p-food"}, false},
    };
    JoinAlliance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a discount, so the one made for the case before cannot carry
        // over.
        user->CyclePackageDiscount = nullptr;
        // As an integer, -0 is just 0 and cannot be told from the row with no discount, so the row
        // is picked out by its description. Changing that text means changing it here too.
        if (c.endsIn != 0 || std::string(c.what) == "a discount ending now") {
            user->CyclePackageDiscount = std::make_shared<CycleDiscount>();
            user->CyclePackageDiscount->CypId = "cyp_9";
            // With 0 seconds the discount ends at this very moment, which has to count as ended.
            user->CyclePackageDiscount->EndTime = Now() + c.endsIn;
        }
        // A coupon pop-up opened by an earlier case is closed, or Open would still report it for a
        // case that must not show one.
        ui->Manager().PopUi(TitanFinalView::CouponViewName, UiLayerEnum::Popup);
        // OpenOn is not used here because its three frames would run past the moment to be
        // checked.
        auto pop = std::make_shared<ForcePop>();
        record_json::ReadChecked(ResultRecord(0, "0", rewards), *pop);
        ui->Manager().ShowUi(TitanFinalView::Name, pop);
        // Goes frame by frame and stops at the first one where the result is visible, with a limit
        // of ten so that a screen that never fills ends the loop and fails the assertion below.
        for (int frame = 0; frame < 10 && !Active(std::string(kScreen) + "Info"); ++frame) h.Step();
        ASSERT_TRUE(Active(std::string(kScreen) + "Info"));
        EXPECT_FALSE(Open(TitanFinalView::CouponViewName)) << "not in the frame of the refresh";
        h.StepFrames(3);
        EXPECT_EQ(Rewards(), c.listed);
        EXPECT_EQ(Open(TitanFinalView::CouponViewName), c.coupon);
        if (c.coupon) {
            // any_cast needs the exact stored type, so this also checks that the pop-up was handed
            // a coupon item and not a pointer to the general reward type.
            const auto* item = std::any_cast<std::shared_ptr<YieldItemCyclePackageDiscount>>(
                &ui->Screen(TitanFinalView::CouponViewName)->LastParam);
            ASSERT_NE(item, nullptr);
            // Pointers are compared here, not contents. The two coupons are equal in content, so
            // this is what tells the first from the second.
            EXPECT_EQ(*item, Screen()->ModelView().RewardYield->Items.front()) << "the first coupon";
        }
        CloseScreen();
    }
}

TEST_F(TitanFinalViewTest, TheSampleTemplateShowsTheResultWithItsTopThreeAndRewards) {
    PutSampleScreen(TitanFinalView::Name);
    // The sample screen fills its reward list with cells of this prefab, which therefore has to be
    // in the content before the screen opens.
    h.Content().Put("Hud/Prefabs/HudYieldCell",
                    testsupport::ReadTestFile("content/sample/catalogue/Hud/Prefabs/HudYieldCell.json"));
    JoinAlliance();
    OpenOn(ResultRecord(1, "1", Json::parse(R"([["u", ["p-food", 50]]])")));
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/Name"), "Old Titan");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/HpText"), "1/100");
    EXPECT_TRUE(Active(std::string(kScreen) + "Info/Escaped"));
    EXPECT_FALSE(Active(std::string(kScreen) + "Info/Defeated"));
    EXPECT_EQ(Labels(), "1");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Info/Tier"), "Tier III");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Ranking/Info/Row1/Name"), "Ann");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Ranking/Title"), "Top damage");
    // Rewards is a node of the sample template alone; the template built in code has none, so the
    // other tests read the rewards from the model.
    engine::Node* rewards = Find(std::string(kScreen) + "Info/Rewards");
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->ChildCount(), 1u) << "one reward cell";
}

TEST_F(TitanFinalViewTest, TheInfoButtonsExplainTheLootTierAndTheResultsRating) {
    Json tip = Typed("NormalFloatView", "FloatView",
                     {{"Name", Ref("Name", "engine::Text")}, {"Desc", Ref("Desc", "engine::Text")}},
                     Json::array({TextNode("Name", 0, 20), TextNode("Desc", 0, -20)}));
    tip["components"].insert(tip["components"].begin(), Json{{"type", "engine::Image"}});
    // Put under the path and name by which ViewHelper looks its float views up, so the real code
    // finds this small tip.
    h.Content().Put(std::string(ViewHelper::FloatViewTemplatesPath) + "NormalFloatView", Template(tip).dump());
    // The helper has to exist before loading is reported complete, as an event reaches the
    // listeners already there. The two frames leave it time to get ready before a tip is asked
    // for.
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    LoadingItemBase::AllCompleteEvent.Invoke();
    h.StepFrames(2);
    JoinAlliance();
    // Finds the tip by name in the UI layers and reads one of its two lines. A tip that did not
    // open gives "(no tip)" instead of a null access.
    const auto tipText = [](const char* line) {
        engine::Node* node = UiLayer::GetUiNode("NormalFloatView");
        engine::Node* text = node ? node->Find(line) : nullptr;
        return text ? text->GetComponent<engine::Text>()->text : std::string("(no tip)");
    };
    // The health decides the rating's explanation, 0 for defeated and 1 for escaped, while the
    // loot tier's explanation is the same in both cases.
    const struct {
        int32_t hp;
        const char* rating;
    } cases[] = {{0, "Defeated rating"}, {1, "Escaped rating"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        OpenOn(ResultRecord(c.hp, "0"));
        Tap(std::string(kScreen) + "DamageInfo");
        h.StepFrames(2);
        EXPECT_EQ(tipText("Name"), "Rating");
        EXPECT_EQ(tipText("Desc"), c.rating);
        // Tapped while the rating tip may still be up. Both tips use the same node name, so the
        // texts read below have to have changed to those of the loot tier.
        Tap(std::string(kScreen) + "LootTier");
        h.StepFrames(2);
        EXPECT_EQ(tipText("Name"), "Loot tier");
        EXPECT_EQ(tipText("Desc"), "How tiers work");
        CloseScreen();
    }
}

}  // namespace

}  // namespace titan_final_view_test

}  // namespace alliance_screens_test
