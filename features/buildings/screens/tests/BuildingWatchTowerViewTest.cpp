// The watch tower's screen on tile 1 and its collection pop-up, opened by name in the test city. The tower
// makes 3600 food and 1800 iron an hour, holds 500 and 300, and may be collected once an hour.

#include <gtest/gtest.h>

#include <memory>

#include "features/buildings/screens/BuildingWatchTowerView.h"
#include "features/shop/ads/AdsManager.h"
#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "net/UserDataUpdateManager.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "player/BuildingData.h"

namespace screenstest {
namespace {

// Opens the tower screen and its pop-up as the game does, by name, and checks texts, active flags
// and the commands that go out. A test first makes a player with NewTowerPlayer, whose times are
// counted back from the fixture's Now, then calls OpenTower, which waits for the title and empties
// the event log. Whatever Take or Sent returns afterwards therefore comes from the test's own
// steps. The pop-up's statics and the AdsManager flags outlive a single screen, so they are put
// back by hand. The screen and the pop-up meet in a static event: the pop-up's collect is carried
// out by the open tower screen.
constexpr const char* Tower = BuildingWatchTowerView::Name;
constexpr const char* Pop = WatchTowerCollectResPopView::Name;

class BuildingWatchTowerViewTest : public BuildingScreensFixture {
protected:
    void SetUp() override {
        BuildingScreensFixture::SetUp();
        if (HasFatalFailure()) return;
        // The two templates below name these views as components, so both types are registered
        // before either template is instantiated.
        BuildingWatchTowerView::RegisterType();
        WatchTowerCollectResPopView::RegisterType();
        // The pop-up's statics would carry over from one test to the next, so they are reset here
        // and once more in TearDown.
        WatchTowerCollectResPopView::ResetStaticFields();
        // The {0} takes the tower's level, so a level 1 tower is titled "tower 1".
        I18N::Dictionary()["ui_watch_tower_lvl"] = "tower {0}";
        I18N::Dictionary()["unit_min"] = "m";
        I18N::Dictionary()["unit_sec"] = "s";
        // Each tip's text is its own key, so the log shows which tip was raised, as in "base tip
        // ui_food_full".
        for (const char* key : {"ui_food_full", "ui_iron_full"}) I18N::Dictionary()[key] = key;
        // Each button gets its own height, so that no two of them lie on top of each other.
        const auto button = [](const std::string& name, float y) {
            return Control(name, {Type("engine::Image"), Type("engine::Button")}, 0, y);
        };
        // Stored under the path the registry holds for the name, which is how opening by name
        // comes to this template. The fields refer to child nodes by path, with the component type
        // after "#". Time sits inside Next, so hiding the Next panel hides the countdown with it.
        h.Content().Put(
            std::string(ScreenRegistry::Find(Tower)->path),
            Template(
                ScreenRoot(
                    Tower,
                    Json::array({Type(Tower, {{"TitleText", Ref("Title#engine::Text")},
                                              {"FoodTimeText", Ref("FoodRate#engine::Text")},
                                              {"IronTimeText", Ref("IronRate#engine::Text")},
                                              {"FoodSlider", Ref("FoodSlider#engine::Slider")},
                                              {"IronSlider", Ref("IronSlider#engine::Slider")},
                                              {"FoodNumText", Ref("Food#engine::Text")},
                                              {"IronNumText", Ref("Iron#engine::Text")},
                                              {"NextTimeText", Ref("Next/Time#ShowTimeText")},
                                              {"CollectButton", Ref("Collect#engine::Button")},
                                              {"AdCollectButton", Ref("AdCollect#engine::Button")},
                                              {"FoodIcon", Ref("FoodIcon#engine::Image")},
                                              {"IronIcon", Ref("IronIcon#engine::Image")},
                                              {"NextTimePanel", Ref("Next")},
                                              {"StoreButton", Ref("Store#engine::Button")},
                                              {"FullTip", Ref("Full")},
                                              {"UserDataCommandTypeEnums", Json::array({4})}})}),
                    {Node("Title", Json::array({Text()})), Node("FoodRate", Json::array({Text()})),
                     Node("IronRate", Json::array({Text()})), Node("FoodSlider", Json::array({Type("engine::Slider")})),
                     Node("IronSlider", Json::array({Type("engine::Slider")})), Node("Food", Json::array({Text()})),
                     Node("Iron", Json::array({Text()})),
                     Node("Next", Json::array(), Json::array({Node("Time", {Text(), Type("ShowTimeText")})})),
                     button("AdCollect", -380), button("Collect", -500), Node("FoodIcon", Json::array({Type("engine::Image")})),
                     Node("IronIcon", Json::array({Type("engine::Image")})), button("Store", 500), Node("Full")}))
                .dump());
        // The Ad button's clicks are wired in the template, to OnAdRewardStart and then OnAdStart
        // of the pop-up itself. Collect has no such wiring here, so its click has to be attached
        // by the view's code.
        h.Content().Put(
            std::string(ScreenRegistry::Find(Pop)->path),
            Template(ScreenRoot(Pop,
                                Json::array({Type(Pop, {{"CurFoodText", Ref("Food#engine::Text")},
                                                        {"CurIronText", Ref("Iron#engine::Text")},
                                                        {"RewardFoodText", Ref("RewardFood#engine::Text")},
                                                        {"RewardIronText", Ref("RewardIron#engine::Text")},
                                                        {"AdButton", Ref("Ad#engine::Button")},
                                                        {"CollectButton", Ref("Collect#engine::Button")}})}),
                                {Node("Food", Json::array({Text()})), Node("Iron", Json::array({Text()})),
                                 Node("RewardFood", Json::array({Text()})), Node("RewardIron", Json::array({Text()})),
                                 Control("Ad",
                                         {Type("engine::Image"),
                                          Type("engine::Button",
                                               {{"onClick", Json::array({Json{{"target", std::string("#") + Pop},
                                                                              {"method", "OnAdRewardStart"}},
                                                                         Json{{"target", std::string("#") + Pop},
                                                                              {"method", "OnAdStart"}}})}})},
                                         0, -300),
                                 button("Collect", -500)}))
                .dump());
    }
    // The pop-up's statics are cleared first, while the fixture still stands.
    void TearDown() override {
        WatchTowerCollectResPopView::ResetStaticFields();
        BuildingScreensFixture::TearDown();
    }

    // The tower last collected lastCollectAgo seconds ago, producing for producedFor seconds on top of 20 food.
    void NewTowerPlayer(int64_t lastCollectAgo, int64_t producedFor) {
        // The id and the position are both "1", the string OpenTower hands to the screen.
        Json tower = testsupport::BuildingJson("1", B::WatchTower, 1, S::Idle, 0, 0, "", 0);
        // Production and the collection interval run on separate clocks, so a test can set one
        // without the other. With producedFor 360 the tower has made 3600 * 360 / 3600 = 360 food
        // and 1800 * 360 / 3600 = 180 iron; the 20 food already held brings the food to 380.
        tower["resource_collect_time"] = Now - producedFor;
        tower["last_collect_watch_tower_time"] = Now - lastCollectAgo;
        tower["accumulate_food"] = 20;
        tower["pos"] = "1";
        NewPlayer({tower});
    }
    // Finds a node below the open tower screen, or null when the screen or the child is not there.
    // An empty child gives the screen's root, from which the view component is fetched. Within
    // this class the name hides the At that other tests of these screens call with a number of
    // seconds.
    engine::Node* At(const std::string& child) {
        return ui->Layer(UiLayerEnum::Normal)->Find(std::string(Tower) + "/" + child);
    }
    // A missing node reads as "(none)", so a failed comparison names the trouble instead of
    // dereferencing null.
    std::string TowerText(const std::string& child) {
        engine::Node* node = At(child);
        return node ? node->GetComponent<engine::Text>()->text : "(none)";
    }
    // Needs a player whose tower is at position 1, and no tower screen left over from before: the
    // wait would be met at once by the old title.
    void OpenTower() {
        ui->Manager().ShowUi(Tower, std::string("1"));
        // The node is tested separately because TowerText returns the non-empty "(none)" for a
        // missing title, which would end the wait too early.
        ASSERT_TRUE(h.RunUntil([&] { return At("Title") && !TowerText("Title").empty(); }, 30));
        h.StepFrames(2);
        // Drops what was logged while opening, so later checks see only what the test itself
        // causes.
        Take();
    }
};

// Each case makes a new player, opens the screen afresh and compares it. The rates and amounts are
// the same in all three cases; only the collect button, the countdown panel and the full tip
// change.
TEST_F(BuildingWatchTowerViewTest, TheScreenShowsRatesCappedAmountsAndTheCollectStateByTimerAndStorage) {
    struct Case {
        const char* name;
        int64_t lastCollectAgo;
        bool full;
        bool collect, panel, tip;
        std::string next;
    };
    // An age of exactly 3600 s already counts as passed, so the boundary belongs to the
    // collectable side. At 600 s there remain 3600 - 600 = 3000 s, shown as "50m". The text in
    // next is compared only where the panel is shown.
    const std::vector<Case> cases = {
        {"interval passed, room left", 3600, false, true, false, false, ""},
        {"interval not passed", 600, false, false, true, false, "50m"},
        {"both storages full", 3600, true, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewTowerPlayer(c.lastCollectAgo, 360);
        // These are the player's own stores, not the tower's. The tower still holds 380 of 500
        // food, so the amounts checked below hold in this case too, while collecting is blocked
        // because nothing would fit.
        if (c.full) {
            user->Food = user->MaxFood;
            user->Iron = user->MaxIron;
        }
        OpenTower();
        EXPECT_EQ(TowerText("Title"), "tower 1");
        EXPECT_EQ(TowerText("FoodRate"), "x3600");
        EXPECT_EQ(TowerText("IronRate"), "x1800");
        EXPECT_EQ(TowerText("Food"), "380/500") << "20 held and 360 made in 360 s";
        // Iron has no earlier stock, so 180 is just what 360 s produce.
        EXPECT_EQ(TowerText("Iron"), "180/300");
        EXPECT_FLOAT_EQ(At("FoodSlider")->GetComponent<engine::Slider>()->Value(), 380.0f / 500.0f);
        EXPECT_EQ(At("Collect")->GetComponent<engine::Button>()->interactable, c.collect);
        EXPECT_EQ(At("Next")->ActiveSelf(), c.panel);
        EXPECT_EQ(At("Full")->ActiveSelf(), c.tip);
        if (c.panel) {
            EXPECT_EQ(TowerText("Next/Time"), c.next);
        }
        // The old screen has to go before the next case, or OpenTower would read its title and
        // return before the new player is shown.
        ui->Manager().ClearUi(UiLayerEnum::Normal);
        h.StepFrames(2);
    }
}

// An hour makes 3600 food on top of 20 and 1800 iron, well beyond both capacities, so the texts
// show the cap and not the sum.
TEST_F(BuildingWatchTowerViewTest, AmountsStopAtTheCapacities) {
    NewTowerPlayer(3600, 3600);
    OpenTower();
    EXPECT_EQ(TowerText("Food"), "500/500");
    EXPECT_EQ(TowerText("Iron"), "300/300");
}

// The first half taps the button with room in the stores; the second keeps the same screen open,
// swaps in a player with full stores and collects again.
TEST_F(BuildingWatchTowerViewTest, CollectingWithoutAnAdvertisementHandsOverToTheCollectionOrShowsTheFullTips) {
    NewTowerPlayer(3600, 360);
    OpenTower();
    h.Tap(std::string("UiCanvas/Normal/") + Tower + "/Collect");
    h.StepFrames(2);
    EXPECT_EQ(Sent(), Strings{"collect_building"});

    // Both full: the tips, then the collection refuses locally (609) and nothing goes out.
    NewTowerPlayer(3600, 360);
    user->Food = user->MaxFood;
    user->Iron = user->MaxIron;
    // The method is called directly because the button is not interactable while both stores are
    // full, as the first test checks.
    BuildingWatchTowerView* view = At("")->GetComponent<BuildingWatchTowerView>();
    ASSERT_NE(view, nullptr);
    view->OnCollectWithoutAd();
    h.StepFrames(2);
    const Strings heard = Take();
    // Only the first two entries are compared, since the refused collection may log more after the
    // tips. The min keeps the range valid when fewer than two were heard.
    EXPECT_EQ(Strings(heard.begin(), heard.begin() + std::min<size_t>(2, heard.size())),
              (Strings{"base tip ui_food_full", "base tip ui_iron_full"}));
    // rfind with position 0 matches only at the start, so this asks that no entry begins with
    // "send".
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](const std::string& e) { return e.rfind("send", 0) == 0; }));
}

// The screen listens to the success event shared by all commands and must pick out one name at one
// stage. Three events are raised in turn, and only the last may change the text.
TEST_F(BuildingWatchTowerViewTest, ALocalSuccessOfThePushedAdvertisementPrizeRefreshesTheScreen) {
    NewTowerPlayer(3600, 0);
    OpenTower();
    ASSERT_EQ(TowerText("Food"), "20/500");
    // The stock is changed behind the screen's back. The text stays at 20 until something
    // refreshes it, which makes the displayed number tell whether an event was acted on.
    user->Buildings->at("1")->AccumulateFood = 100;
    // Right stage, wrong command: the name alone should rule this one out.
    respond_test::WireCommand other(0, nullptr, "collect_building");
    AbstractCommand::ExecuteSuccessEvent.Invoke(other, AbstractCommand::CommandExecuteEnum::LocalCheckSuccess,
                                                CommandChangeInfo{});
    // Right command, wrong stage: the server's reply must not refresh the screen.
    respond_test::WireCommand prize(0, nullptr, "push_ad_prize");
    AbstractCommand::ExecuteSuccessEvent.Invoke(prize, AbstractCommand::CommandExecuteEnum::Response,
                                                CommandChangeInfo{});
    h.StepFrames(2);
    EXPECT_EQ(TowerText("Food"), "20/500") << "neither another command nor the prize's reply";
    AbstractCommand::ExecuteSuccessEvent.Invoke(prize, AbstractCommand::CommandExecuteEnum::LocalCheckSuccess,
                                                CommandChangeInfo{});
    h.StepFrames(2);
    EXPECT_EQ(TowerText("Food"), "100/500");
}

// Opens the pop-up directly over the tower screen, then follows its collect from the tap through
// the static event to the command that the tower screen sends.
TEST_F(BuildingWatchTowerViewTest, ThePopUpShowsItsCountsAndItsCollectCollectsThroughTheOpenScreen) {
    NewTowerPlayer(3600, 360);
    OpenTower();
    // The counts 120 and 80 differ from the tower's own 380 and 180, so the texts show that the
    // pop-up displays what it was handed and does not read the tower.
    ui->Manager().ShowUi(Pop, std::shared_ptr<UiViewParam>(std::make_shared<WatchTowerInfo>(120, 80, "1")));
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen(Pop); }, 30));
    h.StepFrames(2);
    EXPECT_EQ(TextAt(Pop, "Food"), "120");
    EXPECT_EQ(TextAt(Pop, "Iron"), "80");
    EXPECT_EQ(TextAt(Pop, "RewardFood"), "+0");
    EXPECT_EQ(TextAt(Pop, "RewardIron"), "+0");
    Take();
    h.Tap(Path(Pop, "Collect"));
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(Pop));
    EXPECT_EQ(Sent(), Strings{"collect_building"}) << "the tower screen heard the pop-up's collect";

    // Without the tower screen enabled nobody collects.
    ui->Manager().ClearUi(UiLayerEnum::Normal);
    h.StepFrames(2);
    // Raises the pop-up's event by hand. The screen that answered it above has been cleared, so
    // the event must find no listener that sends a command.
    WatchTowerCollectResPopView::OnCollectResWithoutAd.Invoke();
    h.StepFrames(2);
    EXPECT_TRUE(Sent().empty());
}

// The button appears only when the tower is collectable, an advertisement is loaded, a view is
// left and the last view is old enough. The one case that shows it goes on through the pop-up to
// the request for a token.
TEST_F(BuildingWatchTowerViewTest, TheAdvertisementCollectionShowsWhileAViewCanBeWatchedAndItsPopUpOffersTheMultiple) {
    // The watch tower's views: at most one a minute, the holdings paid twice over.
    data.Add("AdViewSetting", Json{{"id", "tower"}, {"ad_type", 2}, {"times", 3}, {"intervals", 60},
                                   {"resource_multiple", 2}});
    // Loaded before any screen opens, so the row is there when the tower screen looks for its
    // setting.
    data.Load();
    struct Case {
        const char* name;
        int64_t lastCollectAgo;
        bool adReady;
        int32_t viewsLeft;
        int64_t lastWatchAgo;
        bool shown;
    };
    // Each later row differs from the first in exactly one condition, so a hidden button can be
    // put down to that condition. The last one watched 30 s ago against an interval of 60 s.
    const std::vector<Case> cases = {
        {"a view may be watched", 3600, true, 1, 3600, true},
        {"the tower not yet collectable", 600, true, 1, 3600, false},
        {"no advertisement loaded", 3600, false, 1, 3600, false},
        {"no views left", 3600, true, 0, 3600, false},
        {"the last view less than a minute ago", 3600, true, 1, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewTowerPlayer(c.lastCollectAgo, 360);
        AdView view;
        view.AdRemainTimes = c.viewsLeft;
        view.LastWatchTime = Now - c.lastWatchAgo;
        // The key "2" is the ad_type of the setting row above; that is how the player's views and
        // the setting are matched.
        user->AdViewDic = Dict<AdView>{{"2", view}};
        // Set before the screen opens, since the button's state is read right after opening.
        AdsManager::IsAdReady = c.adReady;
        OpenTower();
        EXPECT_EQ(At("AdCollect")->ActiveSelf(), c.shown);
        if (c.shown) {
            Take();
            h.Tap(std::string("UiCanvas/Normal/") + Tower + "/AdCollect");
            // Open, and its four counts filled.
            ASSERT_TRUE(h.RunUntil(
                [&] {
                    // Being open does not yet mean being filled, so the wait covers the four texts
                    // as well.
                    return IsOpen(Pop) && !TextAt(Pop, "Food").empty() && !TextAt(Pop, "Iron").empty() &&
                           !TextAt(Pop, "RewardFood").empty() && !TextAt(Pop, "RewardIron").empty();
                },
                30));
            EXPECT_EQ(TextAt(Pop, "Food"), "380");
            EXPECT_EQ(TextAt(Pop, "Iron"), "180");
            // The reward is the holding times resource_multiple: 380 * 2 = 760 food and, below,
            // 180 * 2 = 360 iron.
            EXPECT_EQ(TextAt(Pop, "RewardFood"), "+760");
            EXPECT_EQ(TextAt(Pop, "RewardIron"), "+360");
            h.Tap(Path(Pop, "Ad"));
            // The advertisement's start asks for the token, then closes the pop-up.
            EXPECT_TRUE(h.RunUntil([&] { return !IsOpen(Pop); }, 30)) << "the pop-up closes";
            EXPECT_EQ(Sent(), Strings{"before_watch_ad"}) << "the pop-up's advertisement asks for a watch token";
            EXPECT_EQ(AdsManager::AdViewType(), AdViewTypeEnum::Watch_Tower);
        }
        // Both layers are emptied and the wait below sees both screens gone, so the next case
        // cannot read a screen built for the previous player.
        ui->Manager().ClearUi(UiLayerEnum::Popup);
        ui->Manager().ClearUi(UiLayerEnum::Normal);
        ASSERT_TRUE(h.RunUntil([&] { return !IsOpen(Pop) && !IsOpen(Tower); }, 30));
    }
    // The flags are static, and the last case leaves IsAdReady true; without this they would reach
    // whatever test runs next.
    AdsManager::IsAdReady = false;
    AdsManager::IsShowing = false;
}

}  // namespace
}  // namespace screenstest
