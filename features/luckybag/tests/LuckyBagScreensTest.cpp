// The lucky bag's screen, its content, point rows and main-screen button on the engine harness against the
// loopback game server: templates built in code, the server clock on the manual clock.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/ScreenServerFixture.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/luckybag/FuDaiHudButton.h"
#include "features/luckybag/LuckyBagRegistration.h"
#include "features/luckybag/LuckyBagScreens.h"
#include "features/luckybag/tests/LuckyBagFixture.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/records/events/BoardRewards.h"
#include "net/CommonData.h"
#include "net/records/LuckyData.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/SampleContent.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace lucky_bag_screens_test {

namespace {

using event_tower_test::ButtonNode;
using event_tower_test::Component;
using event_tower_test::Inactive;
using event_tower_test::Node;
using event_tower_test::Ref;
using event_tower_test::Sized;
using event_tower_test::Template;
using event_tower_test::Text;
using lucky_bag_test::Bag;
using lucky_bag_test::Json;
using testsupport::GameServer;
using namespace std::chrono_literals;

// It lies inside the bags' span of 500 to 9000, and the countdowns are counted from it: a refresh
// at 2000 leaves 1000 seconds, the end at 9000 leaves 8000.
constexpr int64_t kNow = 1000;

Json TimeText(const std::string& name) { return Node(name, {Text(), Component("ShowTimeText", Json::object())}); }

// Puts the engine harness, the loopback server and two hand-built templates under the tests. A
// test of the screen opens it with OpenOn, which sets view and content, and then reads the drawn
// nodes by path with At, Shown, TextOf and Rows. Before OpenOn both pointers are null, so Rows
// must not be called earlier.
class LuckyBagScreensTest : public fight_test::ScreenServerFixture {
protected:
    void SetUp() override {
        SetUpScreens(kNow);
        RegisterLuckyBag();
        saved = CommonData::LuckyDataDicUserData;
        CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
        lucky_bag_test::AddDesign(data);
        Connect();
        // The food is below the make-up price of 30 and the gems are above it, so one player
        // serves both the paid and the refused make-up.
        Player(R"("food": 10, "channel_gem": {"free": 50})", kNow);
        ListenForResponses(RegisterEventRespondRoutes);
        I18N::AddPlainSource("ui_remedy_left=Make up {0} more\n", I18N::Dictionary());
        PutTemplates();
    }
    void TearDown() override {
        // Opening the screen writes marks that are kept outside the fixture; they are deleted
        // here, or the next test would start with them.
        ForcePopupMarks::Delete("LuckyBagPopup");
        ForcePopupMarks::Delete("LuckyBagPopupToday");
        CommonData::LuckyDataDicUserData = saved;
        FuDaiHudButton::ResetStaticFields();
        ScreenServerFixture::TearDown();
    }
    void Pass(int64_t seconds) { PassSecondsByFrames(seconds); }
    // The loader screen and the bag's content, whose point rows are made from the inactive "Row".
    void PutTemplates() {
        // The loader holds just the screen component. The content is found through the
        // style_prefab of the bag's design row, so the second template has to be stored under
        // exactly that path, LuckyBag/Prefabs/Style.
        h.Content().Put("Common/Templates/FudaiLoader",
                        Template(Sized(Node("FuDaiMainView", Json::array({Component("FuDaiMainView", Json::object())})),
                                       1080, 1920)));
        // The row is the pattern for the level rows and stays inactive itself, so it is not drawn
        // as a level. Its references are written from the content's root (Row/Need), not from the
        // row.
        const Json row = Inactive(
            Sized(Node("Row",
                       Json::array({Component("FuDaiPointItem", {{"NeedNumberText", Ref("Row/Need#engine::Text")},
                                                                 {"CanCollectPanel", Ref("Row/Can")},
                                                                 {"MaskPanel", Ref("Row/Mask")},
                                                                 {"Button", Ref("Row/Claim#engine::Button")}})}),
                       {Node("Need", Json::array({Text()})), Node("Can"), Node("Mask"), ButtonNode("Claim", 0, 0)}),
                  100, 100, 0, -600));
        // The keys are the component's field names; a value with # names a component on the node,
        // one without it the node itself. OpenEffect is left out, so drawing and opening also run
        // with that reference empty.
        Json fields = {{"CloseBtn", Ref("Close#engine::Button")},
                       {"OpenButton", Ref("Open#engine::Button")},
                       {"OpenBeforeButton", Ref("OpenBefore#engine::Button")},
                       {"Content", Ref("Rows")},
                       {"PointItem", Ref("Row#FuDaiPointItem")},
                       {"NextCollectTime", Ref("Next#ShowTimeText")},
                       {"ActivityEndTime", Ref("End#ShowTimeText")},
                       {"ProcessSlider", Ref("Bar#engine::Slider")},
                       {"CanNotCollect", Ref("CannotOpen")},
                       {"CanBeCollect", Ref("CanOpen")},
                       {"CanBeReplenishedNode", Ref("MakeUp")},
                       {"NeedText", Ref("MakeUp/Price#engine::Text")},
                       {"CanBeReplenished", Ref("MakeUp/Left#engine::Text")},
                       {"NormalImage", Ref("Normal")},
                       {"SpecialImage", Ref("Special")},
                       {"CanBeReplenishedNormal", Ref("MakeUp/Normal")},
                       {"CanBeReplenishedSpecial", Ref("MakeUp/Special")},
                       {"CollectAll", Ref("AllOpened")},
                       {"CountDownContent", Ref("CountDown")}};
        // Open and OpenBefore lie 200 apart so that a tap at the centre of one does not aim at the
        // other. Rows starts empty: the copies of Row are placed in it, and a test picks them
        // there by child number.
        h.Content().Put(
            "LuckyBag/Prefabs/Style",
            Template(Sized(Node("Style", Json::array({Component("FuDaiMainComponent", fields)}),
                                {ButtonNode("Close", 400, 800), ButtonNode("Open", 0, 0),
                                 ButtonNode("OpenBefore", 0, 200), Node("Rows"), row, TimeText("Next"), TimeText("End"),
                                 Node("Bar", Json::array({Component("engine::Slider", Json::object())})),
                                 Node("CannotOpen"), Node("CanOpen"),
                                 Node("MakeUp", Json::array(),
                                      {Node("Price", Json::array({Text()})), Node("Left", Json::array({Text()})),
                                       Node("Normal"), Node("Special")}),
                                 Node("Normal"), Node("Special"), Node("AllOpened"), Node("CountDown")}),
                           1080, 1920)));
    }
    void Put(const Json& bag) {
        auto record = std::make_shared<LuckyData>();
        record_json::ReadChecked(bag, *record);
        CommonData::LuckyDataDicUserData->LuckyDataDic.insert_or_assign(record->LuckyId, record);
    }
    // Opens the screen on the bag and runs until its refresh reply (the given state) is drawn.
    void OpenOn(const std::string& id, const Json& state) {
        // The reply is scripted and the requests are counted before ShowUi, because showing the
        // screen sends the refresh. The content is drawn from that reply, so its state need not be
        // in the table beforehand.
        server.Reply("refresh_lucky_bag", Json{{"lucky_bag", state}});
        const size_t before = server.Requests().size();
        ui->Manager().ShowUi("FuDaiMainView", std::any(id));
        UntilAnswered(before + 1);
        h.StepFrames(3);
        engine::Node* screen = ui->Layer(UiLayerEnum::Popup)->Find("FuDaiMainView");
        ASSERT_NE(screen, nullptr);
        view = screen->GetComponent<FuDaiMainView>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->Content(), nullptr);
        content = view->Content()->GetNode();
    }
    engine::Node* At(const std::string& path) const { return content ? content->Find(path) : nullptr; }
    // Null reads as not shown, so a path the template lacks counts as hidden.
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    static std::string TextOf(const engine::Node* node) {
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    bool Interactable(const std::string& path) const { return At(path)->GetComponent<engine::Button>()->interactable; }
    float BarValue() const { return At("Bar")->GetComponent<engine::Slider>()->Value(); }
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        // Heartbeats belong to the connection rather than the screen and would upset the
        // comparisons of the whole list and of its last entry.
        for (const auto& request : server.Requests())
            if (request.name != "heart_beat") sent.push_back(request.name + " " + request.parameters.dump());
        return sent;
    }
    // "need [button] [can] [mask]" of each shown row.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& ref : view->Content()->Items()) {
            const FuDaiPointItem* item = ref.Get();
            // Rows that exist but are switched off are passed over, so the list has one text for
            // each level drawn. For the level of 10 points, state 2 reads "10 button can", state 1
            // "10 mask" and state 0 just "10".
            if (!item || !item->GetNode()->ActiveSelf()) continue;
            engine::Node* node = item->GetNode();
            std::string row = TextOf(node->Find("Need"));
            if (Shown(node->Find("Claim"))) row += " button";
            if (Shown(node->Find("Can"))) row += " can";
            if (Shown(node->Find("Mask"))) row += " mask";
            rows.push_back(row);
        }
        return rows;
    }
    void TapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        // The tap goes in at a point of the screen rather than straight to the button, so the
        // sizes and positions in the templates matter.
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*node));
        h.StepFrames(2);
    }

    std::shared_ptr<LuckyDataDicUserData> saved;
    FuDaiMainView* view = nullptr;
    engine::Node* content = nullptr;
};

}  // namespace

TEST_F(LuckyBagScreensTest, TheDayOfferedFollowsTodayThenTheEarliestMissedDayThenTomorrow) {
    struct Case {
        const char* what;
        std::string bagId;
        Json bag;
        std::string shown;
        bool makeUp;
        int32_t left;
        bool canOpen;
        int32_t bagType;
    };
    // Days count from 0, and BagType is the day's entry in type_bag, here [1, 2, 1, 2]. In the
    // first case today (3) is opened and days 0 and 2 are not, so day 0 is offered, 2 are left and
    // the type is 1. In the second, today is unopened and wins, with 0 left although two days are
    // missed. After the last day, or with a current day of 5, the index stays at 3, type 2.
    // Without days it is -1, type 0.
    const std::vector<Case> cases{
        {"today opened, days 0 and 2 missed", "b1",
         Bag("b1", "3", {{"0", false}, {"1", true}, {"2", false}, {"3", true}}), "0", true, 2, true, 1},
        {"today not opened, earlier days missed", "b1", Bag("b1", "2", {{"0", false}, {"1", false}, {"2", false}}), "2",
         false, 0, true, 1},
        {"today opened, nothing missed: tomorrow previewed", "b1", Bag("b1", "1", {{"0", true}, {"1", true}}), "2",
         false, 0, false, 1},
        {"the last day opened", "b1", Bag("b1", "3", {{"0", true}, {"1", true}, {"2", true}, {"3", true}}), "3", false,
         0, false, 2},
        {"a day beyond the list", "b1", Bag("b1", "5", {{"5", false}}), "3", false, 0, false, 2},
        {"a make-up without a price cannot be opened", "noprice",
         Bag("noprice", "2", {{"0", false}, {"1", true}, {"2", true}}), "0", true, 1, false, 1},
        {"a bag without days offers none", "bare", Bag("bare", "0", {{"0", false}}), "-1", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model is filled without a screen or a reply: it reads the player's state from the
        // static table, where a later case replaces the entry of an earlier one with the same id,
        // and the price and day types from the design data.
        Put(c.bag);
        FuDaiMainModelView model;
        model.SetData(c.bagId);
        ASSERT_TRUE(model.DataReady());
        model.UpdateInternalData();
        EXPECT_EQ(model.CurrentShowIndex, c.shown);
        EXPECT_EQ(model.IsRetroactive, c.makeUp);
        EXPECT_EQ(model.LeftTimes, c.left);
        EXPECT_EQ(model.CanOpen(), c.canOpen);
        EXPECT_EQ(model.BagType, c.bagType);
    }
    // Not ready: a bag not yet in the table, and a current day that is not a number.
    FuDaiMainModelView model;
    // This bag has a design row but no state yet; then it gets one whose day "two" cannot be read
    // as a number. Either is enough to keep the model waiting.
    model.SetData("food");
    EXPECT_FALSE(model.DataReady());
    Put(Bag("food", "two", {{"0", false}}));
    EXPECT_FALSE(model.DataReady());
}

TEST_F(LuckyBagScreensTest, TheBarSharesTheLevelsEquallyAndFillsEachShareLinearly) {
    std::vector<std::shared_ptr<StarRewardClass>> levels;
    for (int32_t points : {10, 30, 60}) {
        levels.push_back(std::make_shared<StarRewardClass>());
        levels.back()->StarCount = points;
    }
    // Three levels get a third of the bar each, whatever their distance in points. 5 is half of
    // the first 10, so 1/6; 20 is halfway from 10 to 30, so 1/3 + 1/6 = 1/2; 45 is halfway from 30
    // to 60, so 5/6. Points past the last level stay at 1.
    const std::vector<std::pair<int32_t, float>> cases{
        {0, 0.0f}, {5, 1.0f / 6.0f}, {10, 1.0f / 3.0f}, {20, 0.5f}, {45, 5.0f / 6.0f}, {60, 1.0f}, {99, 1.0f}};
    for (auto [point, value] : cases) EXPECT_FLOAT_EQ(FuDaiMainModelView::ProgressValue(point, levels), value) << point;
    EXPECT_EQ(FuDaiMainModelView::ProgressValue(20, {}), 0.0f) << "no levels";
}

TEST_F(LuckyBagScreensTest, AMakeUpIsOfferedPaidInGemsAndItsOpeningRedrawsTheScreen) {
    ui->AddScreenTemplate("CommonReceivePopupView");
    // Set to 1 first, so the 0 read after opening must have been written by the opening; a missing
    // mark would read -1.
    ForcePopupMarks::SetInt("LuckyBagPopup", 1);
    const Json state = Bag("b1", "2", {{"0", false}, {"1", true}, {"2", true}}, 5, 2000, {{"0", 2}});
    OpenOn("b1", state);
    EXPECT_EQ(Sent(), std::vector<std::string>{
                          R"(refresh_lucky_bag {"time":1000,"player_id":"p1","id":"b1","is_manual":false})"});
    EXPECT_EQ(ForcePopupMarks::GetInt("LuckyBagPopup", -1), 0);
    EXPECT_EQ(ForcePopupMarks::GetText("LuckyBagPopupToday"), "3");
    EXPECT_TRUE(Shown(At("MakeUp")));
    EXPECT_EQ(TextOf(At("MakeUp/Price")), "30");
    EXPECT_EQ(TextOf(At("MakeUp/Left")), "Make up 1 more");
    // The panels MakeUp, CannotOpen and CanOpen exclude one another: with a make-up offered the
    // other two are hidden, while Open can still be pressed.
    EXPECT_FALSE(Shown(At("CannotOpen")));
    EXPECT_FALSE(Shown(At("CanOpen")));
    EXPECT_TRUE(Interactable("Open"));
    EXPECT_TRUE(Shown(At("Normal")) && !Shown(At("Special")));
    EXPECT_TRUE(Shown(At("CountDown")) && !Shown(At("AllOpened")));
    EXPECT_FLOAT_EQ(BarValue(), 1.0f / 6.0f);
    // A row's state comes from the bag's multi_rewards and not from the points: level 0 has state
    // 2 there and is drawn as ready with 5 points of the needed 10.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10 button can", "30", "60"}));
    EXPECT_EQ(At("Next")->GetComponent<ShowTimeText>()->Seconds(), 1000);
    EXPECT_EQ(At("End")->GetComponent<ShowTimeText>()->Seconds(), 8000);

    // The state after the opening: no day is missed any more, so day 3 is previewed, whose type 2
    // brings the special image. With 35 points the bar stands at two full thirds plus 5/30 of the
    // last.
    const Json opened = Bag("b1", "2", {{"0", true}, {"1", true}, {"2", true}}, 35, 2000, {{"0", 1}, {"1", 2}});
    server.Reply("open_lucky_bag", Json{{"lucky_bag", opened},
                                        {"yield_result", Json::parse(R"([["u", ["p-food", 4]]])")},
                                        {"heroes", nullptr},
                                        {"troops", nullptr},
                                        {"equipments", nullptr}});
    // The reply is held back so that the spent gems can be seen before it: 50 - 30 = 20 while the
    // request is still open.
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "open_lucky_bag"));
    TapNode(At("Open"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_EQ(Sent().back(), R"(open_lucky_bag {"time":1000,"player_id":"p1","index":0,"id":"b1"})");
    EXPECT_EQ(user->GetGem(), 20) << "the make-up's gems are spent at once";
    server.ReleaseHeld();
    UntilAnswered(server.Requests().size());
    h.StepFrames(3);
    EXPECT_EQ(user->Food, 14);
    EXPECT_FALSE(Shown(At("MakeUp"))) << "redrawn: tomorrow is previewed";
    EXPECT_TRUE(Shown(At("CannotOpen")));
    EXPECT_FALSE(Interactable("Open"));
    EXPECT_TRUE(Shown(At("Special"))) << "day 3 is a special bag";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10 mask", "30 button can", "60"}));
    EXPECT_FLOAT_EQ(BarValue(), 2.0f / 3.0f + 1.0f / 3.0f * 5.0f / 30.0f);

    // A claim of the ready level goes out under the common mask.
    server.Reply("claim_lucky_bag", Json{{"lucky_bag", opened}, {"yield_result", Json::parse(R"([])")}});
    // The second child is the level of 30 points, the one with state 2, and its place in the list
    // is the index sent.
    TapNode(content->Find("Rows")->Children()[1]->Find("Claim"));
    UntilAnswered(server.Requests().size());
    EXPECT_EQ(Sent().back(), R"(claim_lucky_bag {"time":1000,"player_id":"p1","index":1,"id":"b1"})");
}

TEST_F(LuckyBagScreensTest, AMakeUpThePlayerCannotPayOpensTheShortageScreenAndSendsNothing) {
    ui->AddScreenTemplate("CommonDialogue");
    // This bag's price is 30 food. The player's 50 gems would cover the number, so the refusal
    // shows that the amount is compared in the price's own resource, of which 10 are held.
    Put(Bag("food", "2", {{"0", false}, {"2", true}}));
    OpenOn("food", Bag("food", "2", {{"0", false}, {"2", true}}));
    EXPECT_EQ(TextOf(At("MakeUp/Price")), "30");
    const size_t before = Sent().size();
    TapNode(At("Open"));
    h.StepFrames(3);
    EXPECT_EQ(Sent().size(), before) << "10 food held, 30 asked";
    ASSERT_NE(ui->Screen("CommonDialogue"), nullptr);
    EXPECT_TRUE(ui->Screen("CommonDialogue")->GetNode()->ActiveSelf()) << "the shortage screen";
    EXPECT_EQ(user->Food, 10);
}

TEST_F(LuckyBagScreensTest, TheRefreshCountdownAsksOnceAtZeroAndIsNotStartedPastTheBagsEnd) {
    // The refresh is due at 1003, 3 seconds from now. Today is the last of the four days, so
    // AllOpened takes the place of the CountDown panel, yet the time to the refresh still runs.
    OpenOn("b1", Bag("b1", "3", {{"3", true}}, 0, 1003));
    EXPECT_TRUE(Shown(At("AllOpened")) && !Shown(At("CountDown"))) << "the last day";
    EXPECT_EQ(At("Next")->GetComponent<ShowTimeText>()->Seconds(), 3);
    // The opening sent the first refresh, so the second is the one the countdown asks for. Holding
    // its reply keeps it outstanding while 3 more seconds pass, in which no third request may go
    // out.
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 2, "refresh_lucky_bag"));
    Pass(5);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    Pass(3);
    size_t refreshes = 0;
    for (const std::string& s : Sent()) refreshes += s.rfind("refresh_lucky_bag", 0) == 0 ? 1 : 0;
    EXPECT_EQ(refreshes, 2u) << "one on opening, one at the countdown's zero";
    // Scripted before the hold ends, so that the waiting refresh gets it. The next refresh now
    // falls on 9000, the same second as the bag's end, which is already too late for a countdown
    // to start.
    server.Reply("refresh_lucky_bag", Json{{"lucky_bag", Bag("b1", "3", {{"3", true}}, 0, 9000)}});
    server.ReleaseHeld();
    UntilAnswered(server.Requests().size());
    h.StepFrames(3);
    EXPECT_FALSE(At("Next")->GetComponent<ShowTimeText>()->IsUpdate()) << "the next refresh is at the bag's end";
}

// The main-screen button on the base layer, the bag's screen a recording test screen.
class FuDaiHudButtonTest : public LuckyBagScreensTest {
protected:
    // Builds the button on the base layer and keeps its node in entry; the one frame lets the
    // component start before a test gives it a bag. SetData is left to the test.
    FuDaiHudButton* Place() {
        const Json root = Sized(Node("Entry",
                                     Json::array({Component("FuDaiHudButton", {{"Button", Ref("Tap#engine::Button")},
                                                                               {"CountDown", Ref("Time#ShowTimeText")},
                                                                               {"FreeMark", Ref("Free")}})}),
                                     {ButtonNode("Tap", 0, 0), TimeText("Time"), Node("Free")}),
                                200, 200);
        const auto parsed = engine::Template::Parse(Template(root), "Entry");
        entry = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Entry");
        h.StepFrames(1);
        return entry->GetComponent<FuDaiHudButton>();
    }
    engine::Node* entry = nullptr;
};

TEST_F(FuDaiHudButtonTest, TheFreeMarkCountdownAndClickFollowTheBagAndAnEndedBagDropsItsButton) {
    ui->AddScreenTemplate("FuDaiMainView");
    std::vector<std::string> expired;
    auto heard = FuDaiHudButton::FuDaiExpireEvent.Subscribe([&](const std::string& id) { expired.push_back(id); });
    Put(Bag("b1", "1", {{"0", true}, {"1", false}}, 0, 1500));
    FuDaiHudButton* button = Place();
    button->SetData("b1");
    EXPECT_TRUE(Shown(entry->Find("Free")));
    EXPECT_EQ(entry->Find("Time")->GetComponent<ShowTimeText>()->Seconds(), 500);
    Put(Bag("b1", "1", {{"0", true}, {"1", true}}, 0, 1500));
    button->SetData("b1");
    EXPECT_FALSE(Shown(entry->Find("Free")));

    TapNode(entry->Find("Tap"));
    h.StepFrames(2);
    testsupport::TestScreen* screen = ui->Screen("FuDaiMainView");
    ASSERT_NE(screen, nullptr);
    // The pointer form gives null for any other type, so this also checks that the id travels as a
    // std::string and not as a character pointer.
    const std::string* param = std::any_cast<std::string>(&screen->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(*param, "b1");
    EXPECT_TRUE(expired.empty());

    // Exactly the bag's end time, so that second itself already counts as ended: the button hides
    // its node and hands out the id.
    SetNow(9000);
    button->SetData("b1");
    EXPECT_FALSE(entry->ActiveSelf());
    EXPECT_EQ(expired, std::vector<std::string>{"b1"});
    EXPECT_TRUE(Sent().empty()) << "an ended bag is not asked for again";
}

// An opening's reply replaces the bag's entry in the table; its notice takes the free mark away from the new
// entry, not from the one the button was given.
TEST_F(FuDaiHudButtonTest, AnOpeningsNoticeRedrawsTheFreeMarkFromTheBagsNewEntry) {
    Put(Bag("b1", "1", {{"0", true}, {"1", false}}, 0, 1500));
    FuDaiHudButton* button = Place();
    button->SetData("b1");
    ASSERT_TRUE(Shown(entry->Find("Free")));
    Put(Bag("b1", "1", {{"0", true}, {"1", true}}, 0, 1500));
    // The notice is raised by hand, without a server. The button was given the earlier record; the
    // last check compares pointers, so an equal copy of the new entry would not pass.
    ViewRespondListener::GetFuDaiRewardSuccessEvent.Invoke();
    EXPECT_FALSE(Shown(entry->Find("Free")));
    EXPECT_EQ(button->LuckyData(), *CommonData::LuckyDataDicUserData->LuckyDataDic.get("b1"));
}

TEST_F(FuDaiHudButtonTest, TheSampleTemplatesDrawTheScreenAndTheButton) {
    const std::filesystem::path catalogue = testsupport::CompiledSampleContent() / "catalogue";
    // Stored under the same paths as the hand-built templates and so takes their place. The file
    // below is named LuckyBagStyle, but its key must be the design row's style_prefab.
    h.Content().Put("Common/Templates/FudaiLoader",
                    testsupport::ReadTestFile(catalogue / "Common" / "Templates" / "FudaiLoader.json"));
    h.Content().Put("LuckyBag/Prefabs/Style",
                    testsupport::ReadTestFile(catalogue / "LuckyBag" / "Prefabs" / "LuckyBagStyle.json"));
    h.Content().Put("Hud/Prefabs/HudYieldCell",
                    testsupport::ReadTestFile(catalogue / "Hud" / "Prefabs" / "HudYieldCell.json"));
    ui->AddScreenTemplate("CommonReceivePopupView");
    OpenOn("b1", Bag("b1", "2", {{"0", false}, {"1", true}, {"2", true}}, 20, 2000, {{"0", 2}}));
    EXPECT_TRUE(Shown(At("MakeUp")));
    EXPECT_EQ(TextOf(At("MakeUp/Price")), "30");
    EXPECT_EQ(TextOf(At("MakeUp/Left")), "Make up 1 more");
    EXPECT_FLOAT_EQ(At("Bar")->GetComponent<engine::Slider>()->Value(), 0.5f);
    EXPECT_EQ(view->Content()->Items().size(), 3u);
    server.Reply("open_lucky_bag", Json{{"lucky_bag", Bag("b1", "2", {{"0", true}, {"1", true}, {"2", true}}, 30)},
                                        {"yield_result", Json::parse("[]")}});
    TapNode(At("MakeUp/OpenBefore"));
    UntilAnswered(server.Requests().size());
    EXPECT_EQ(Sent().back(), R"(open_lucky_bag {"time":1000,"player_id":"p1","index":0,"id":"b1"})");

    const auto parsed = engine::Template::Parse(
        testsupport::ReadTestFile(catalogue / "LuckyBag" / "Prefabs" / "LuckyBagEntry.json"), "LuckyBagEntry");
    ASSERT_NE(parsed, nullptr);
    entry = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "LuckyBagEntry");
    h.StepFrames(1);
    Put(Bag("b1", "3", {{"3", false}}, 0, 1500));
    entry->GetComponent<FuDaiHudButton>()->SetData("b1");
    EXPECT_TRUE(Shown(entry->Find("Free")));
    EXPECT_EQ(entry->Find("Time")->GetComponent<ShowTimeText>()->Seconds(), 500);
}

// A button freed with its engine at the end of a run, without being disabled, leaves no handler on the bag's
// notices for the next one to call.
TEST(FuDaiHudButtonLifetimeTest, TheNoticesHandlersGoWhenTheButtonIsFreedWithItsEngine) {
    using V = ViewRespondListener;
    // The events are static and may already have handlers, so the counts are taken first and the
    // checks look at the difference.
    const size_t infos = V::GetFuDaiInfoSuccessEvent.Count(), rewards = V::GetFuDaiRewardSuccessEvent.Count();
    {
        // The harness lives in this block and is gone at its closing brace, taking the engine and
        // the button with it, while the static events go on. A handler left behind would then run
        // on a freed button.
        testsupport::EngineHarness h;
        h.Engine().CreateScene("Main")->CreateRoot("Entry")->AddComponent<FuDaiHudButton>();
        h.StepFrames(1);
        ASSERT_EQ(V::GetFuDaiInfoSuccessEvent.Count(), infos + 1);
        ASSERT_EQ(V::GetFuDaiRewardSuccessEvent.Count(), rewards + 1);
    }
    EXPECT_EQ(V::GetFuDaiInfoSuccessEvent.Count(), infos);
    EXPECT_EQ(V::GetFuDaiRewardSuccessEvent.Count(), rewards);
    V::GetFuDaiInfoSuccessEvent.Invoke();
    V::GetFuDaiRewardSuccessEvent.Invoke();
}

}  // namespace lucky_bag_screens_test
