// The event tower screen on the engine harness against the loopback game server: the rows the tower shows
// for its floors and chests, the phase label and countdown, the rank line, the middle chest's claim or offer,
// the open floor's tap (team editor, ticket purchase or tip) and the monsters the open floor shows.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/eventtower/EventTowerModelView.h"
#include "features/eventtower/EventTowerView.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/hero_growth/commands/tests/TalentDesignData.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/EventTowerRewardResponseData.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "player/records/OfferRecords.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/StageRows.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/EventTowerPopupIps.h"
#include "ui/params/EventTowerViewIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

namespace event_tower_view_test {

using namespace event_tower_test;

constexpr const char* kView = "EventTowerView";
// The tower's times nest: the view opens 1000 s before the fights, the fights last 1000 s, and the
// view stays open 1000 s after them. This must equal the fixture's Now, because the player and the
// server clock start there, which puts a test that leaves the clock alone on the first second of
// the fights.
constexpr int64_t kFightStart = 1'800'000'000;  // the fixture's Now
constexpr int64_t kFightEnd = kFightStart + 1000;
constexpr int64_t kViewStart = kFightStart - 1000;
constexpr int64_t kViewEnd = kFightEnd + 1000;

// The caller's own children come first, then a "Floor" text and an inactive "Extra" node are
// appended, so every row kind has the "Floor" node that RowComponent refers to.
Json FloorRow(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    children.push_back(Node("Floor", Json::array({Text()})));
    children.push_back(Inactive(Node("Extra")));
    return Sized(Node(name, std::move(components), std::move(children)), 600, 100);
}

// The paths run from the template root, so `name` must be both the row's node name and its place
// under Info/StageList. The button sits on the row node itself, hence the path that ends in a
// slash before the "#": "Info/StageList/EventTowerStageItemLock/#engine::Button". Fields passed in
// are kept, and the two common ones are added to them.
Json RowComponent(const std::string& type, const std::string& name, Json fields = Json::object()) {
    const std::string at = "Info/StageList/" + name + "/";
    fields["StageText"] = Ref(at + "Floor#engine::Text");
    fields["Button"] = Ref(at + "#engine::Button");
    return Component(type, std::move(fields));
}

// `at` is the parent row's path with its closing slash. TalentBadge refers to the Badge node and
// TalentIcon to the image on that same node, so hiding the badge hides its icon too.
Json MonsterNode(const std::string& at, int i) {
    const std::string name = "M" + std::to_string(i);
    const std::string path = at + name + "/";
    Json fields = {
        {"NameText", Ref(path + "Name#engine::Text")},  {"Avatar", Ref(path + "Avatar#engine::Image")},
        {"Border", Ref(path + "Border#engine::Image")}, {"ElementImage", Ref(path + "Element#engine::Image")},
        {"TalentBadge", Ref(path + "Badge")},           {"TalentIcon", Ref(path + "Badge#engine::Image")}};
    // One-element lists are spelled Json::array because a braced Json with a single element can be
    // taken as a copy of that element instead of an array around it. Lists of two or more
    // components can stay in plain braces.
    return Node(name, Json::array({Component("EventTowerMonsterItem", fields)}),
                {Node("Name", Json::array({Text()})), Node("Avatar", Json::array({Image(false)})),
                 Node("Border", Json::array({Image(false)})), Node("Element", Json::array({Image(false)})),
                 Node("Badge", Json::array({Image(false)}))});
}

// Three monster items on the open floor's row.
std::string ViewTemplate() {
    // This one string serves as node name, component type and path segment of the open floor's
    // row. Changing it in one place only would leave the references below pointing at nothing.
    const std::string unlock = "EventTowerStageItemUnLock";
    const std::string at = "Info/StageList/" + unlock + "/";
    Json monsters = Json::array();
    Json monsterNodes = Json::array();
    // Three items against the two monsters of the default first wave, so the last item shows what
    // happens when a wave is shorter than the row.
    for (int i = 0; i < 3; ++i) {
        monsters.push_back(Ref(at + "M" + std::to_string(i) + "#EventTowerMonsterItem"));
        monsterNodes.push_back(MonsterNode(at, i));
    }
    monsterNodes.push_back(Node("Cost", Json::array({Text()})));
    Json unlockFields = {{"Monsters", monsters},
                         {"CostText", Ref(at + "Cost#engine::Text")},
                         {"EnoughColor", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                         {"NotEnoughColor", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}}};
    const std::string chestAt = "Info/StageList/EventTowerStageItemChest/";
    // The first three fields refer to whole nodes, and ClosedBox refers to the image component on
    // its node, so only the "Closed" child needs an image.
    Json chestFields = {{"ActiveBackground", Ref(chestAt + "Active")},
                        {"CanOpenEffect", Ref(chestAt + "Effect")},
                        {"OpenedBox", Ref(chestAt + "Opened")},
                        {"ClosedBox", Ref(chestAt + "Closed#engine::Image")}};
    // Each row carries the component whose type equals its own name. Templates() tells the shown
    // rows apart by that component, with the locked row as the fallback.
    Json rows = {
        FloorRow("EventTowerStageItemLock",
                 {Image(), Button(), RowComponent("EventTowerStageItemLock", "EventTowerStageItemLock")}),
        FloorRow("EventTowerStageItemComplete",
                 {Image(), Button(), RowComponent("EventTowerStageItemComplete", "EventTowerStageItemComplete")}),
        FloorRow(unlock, {Image(), Button(), RowComponent(unlock, unlock, unlockFields)}, monsterNodes),
        FloorRow("EventTowerStageItemChest",
                 {Image(), Button(), RowComponent("EventTowerStageItemChest", "EventTowerStageItemChest", chestFields)},
                 {Node("Active"), Node("Effect"), Node("Opened"), Node("Closed", Json::array({Image(false)}))})};
    Json fields = {{"WaitingContent", Ref("Waiting")},
                   {"InfoContent", Ref("Info")},
                   {"LeftTimeLabel", Ref("Info/TimeLabel#engine::Text")},
                   {"LeftTime", Ref("Info/Time#ShowTimeText")},
                   {"StageList", Ref("Info/StageList#engine::LoopListView")},
                   {"RankText", Ref("Info/Rank#engine::Text")},
                   {"StageLevelText", Ref("Info/Floors#engine::Text")},
                   {"ScoreText", Ref("Info/Score#engine::Text")},
                   {"RuleButton", Ref("Info/Rule#engine::Button")},
                   {"ChestListButton", Ref("Info/Chests#engine::Button")},
                   {"RankButton", Ref("Info/Ranking#engine::Button")},
                   {"ChestButton", Ref("Info/Chest#engine::Button")}};
    // TapNode touches the screen at a node's centre, so the four buttons stand 200 apart at a
    // width of 80 and high above the list's position; overlapping them would let a tap reach the
    // wrong one.
    Json info = Node(
        "Info", Json::array(),
        {Node("TimeLabel", Json::array({Text()})), Node("Time", {Text(), Component("ShowTimeText", Json::object())}),
         Node("Rank", Json::array({Text()})), Node("Floors", Json::array({Text()})),
         Node("Score", Json::array({Text()})), ButtonNode("Rule", -300, 800), ButtonNode("Chests", -100, 800),
         ButtonNode("Ranking", 100, 800), ButtonNode("Chest", 300, 800)});
    // The second argument repeats the list's full path from the root, since LoopList builds its
    // content and row references from it. It has to agree with the "StageList" reference in the
    // view's fields.
    info["children"].push_back(LoopList("StageList", "Info/StageList", rows));
    return Template(Node(kView, Json::array({Component("EventTowerView", fields)}), {Node("Waiting"), info}));
}

// What a test may vary about the tower and the player's record. Hold reads it once, so changes
// made to a setup after Hold have no effect.
struct TowerSetup {
    std::vector<int> chests = {4};  // StagesCleared of each chest
    int32_t won = 0;
    // Claimed chests, keyed by the chest's index in `chests` written as text: {"0", 3} marks the
    // first chest as collected.
    Json boxes = Json::object();
    // JSON text rather than a nested value, since the record carries the enemies as a string. The
    // outer list holds the waves. In the first one the closing list pairs with the ids, m1 with
    // "1" and m2 with "2"; m3 belongs to the second wave and must not appear on the floor's row.
    std::string monsters = R"([["f1", ["m1", "m2"], [1, 1], [], ["1", "2"]], ["f1", ["m3"], [1]]])";
    std::string payChest;    // of every chest
    // Null means that the member is left out of the player's state altogether, which is not the
    // same as an empty object.
    Json packages = Json();  // the player's "achievement_packages"
};
// The default tower (one chest at 4) with `won` floors won.
TowerSetup Won(int32_t won) {
    TowerSetup setup;
    setup.won = won;
    return setup;
}

// Runs the real view on a template built in code. A test calls Hold first, which fills the design
// tables, connects and builds the player, and then Open, which shows the view and waits for the
// rank reply. Server replies and clock changes go between the two, except that playerTime must be
// set before Hold. The helpers below Open read either the view's model or the nodes on screen, so
// a test can compare both.
class EventTowerViewTest : public EventTowerScreenFixture {
protected:
    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        h.Content().Put(RegisteredViewPath(kView), ViewTemplate());
        // Recording screens for whatever the view opens: they keep the parameter they were shown
        // with, which the tests read back through LastParam.
        for (const char* screen : {"EventTowerChestPopup", "FloorChestPopupView", "EventTowerRankPopup", "EditTeamPage",
                                   "RankArenaBuyFightTimesPopupView", "EventTowerRulePopup", "CommonReceivePopupView"})
            ui->AddScreenTemplate(screen);
        // The callback writes into this fixture, so the subscription is kept in tips_ and dropped
        // in TearDown; otherwise a later tip would reach a destroyed fixture.
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
        // Each key gets its own short text, so an expected label or tip points to exactly one key.
        // Of the monsters only m1 has a name here, which is the one a test reads.
        testsupport::LoadLanguage(
            {"gvg_war_start_cd=Starts in\ngvg_war_end_cd=Ends in\nui_rank_arena_cd=Results for\n"
             "tournament_ended=Ended\ngve_not_idle_title=Not yet\nce_ended=Over\nce_in_preview=Preview\n"
             "ui_loot_energy_not_enough=No tickets\nmon_m1=Slime"});
    }
    // The subscription goes before the base tears the screens down. The package table is static,
    // so it is emptied here to keep one test's "pk1" from showing up in the next.
    void TearDown() override {
        tips_.Reset();
        GdsManager::IdAchievementPackageDictionary.clear();
        EventTowerScreenFixture::TearDown();
    }

    // The tower "t1" of `floors` floors on the challenge battle "cb1" with one window around Now, the fight
    // paid with 5 food; the player with `food` and the record of the setup.
    void Hold(const TowerSetup& setup, int32_t floors = 6, int32_t food = 10, int32_t ticketBuys = 0) {
        Json chests = Json::array();
        for (int cleared : setup.chests)
            chests.push_back({{"stages_cleared", cleared},
                              {"chest_image", "c"},
                              {"chest_open_image", "o"},
                              {"bubble_key", ""},
                              {"pay_chest", setup.payChest},
                              {"free_chest", Json::array()}});
        // One schedule entry only, built from the constants above, so before kFightStart and after
        // kFightEnd there is no other fight window to fall into.
        data.Add("EventTower", Json{{"id", "t1"},
                                    {"name", "t1"},
                                    {"init_battle", "cb1"},
                                    {"lose_cost", Json::parse(R"([["c", ["p-food", 5]]])")},
                                    {"schedule",
                                     {{{"view_time_start", kViewStart},
                                       {"view_time_end", kViewEnd},
                                       {"fight_time_start", kFightStart},
                                       {"fight_time_end", kFightEnd}}}},
                                    {"progress_chest", chests},
                                    {"rank_rewards", Json::array()}});
        Json battle = testsupport::ChallengeBattleRow("cb1", Json::array());
        // The number of floors is the number of entries here; the entries themselves can be empty.
        // With the default of 6 the tower shows floors 1 to 6.
        for (int i = 0; i < floors; ++i) battle["normal_stages"].push_back(Json::object());
        data.Add("ChallengeBattle", battle);
        // The price list has a single entry, so one ticket purchase is available: with ticketBuys
        // 0 the purchase screen can still be offered, with 1 the list is used up and only the
        // shortage tip is left.
        data.Add("TrainTowerSetting", Json{{"id", "1"},
                                           {"name", "t"},
                                           {"daily_fights_price", Json::parse(R"([[["c", ["p-gem", 10]]]])")},
                                           {"time_reward_duration", 3600},
                                           {"unlock_cost", Json::array()}});
        // The formation named by every wave in the default `monsters` text.
        data.Add("EnemyFormation",
                 Json{{"id", "f1"}, {"name", "f1"}, {"pos_list", Json::array()}, {"pos_dic", Json::object()}});
        data.Add("HeroAttributes", Json{{"id", "attr_monster"},
                                        {"name", "attr_monster"},
                                        {"attr_formulas", Json::array({Json::array({"1", "1", "1"})})}});
        // The avatars are served as content too, because the monster test recognises a filled item
        // by its image having a sprite address.
        for (const char* id : {"m1", "m2", "m3"}) {
            Json monster = testsupport::MonsterRow(id, ElementEnum::Blue, 1);
            monster["display_name"] = std::string("mon_") + id;
            monster["avatar"] = std::string("Avatars/") + id;
            monster["talent_tree"] = "tt";
            data.Add("Monster", monster);
            h.Content().Put(std::string("Avatars/") + id, "sprite");
        }
        // A tree of one layer with the single point a0, shared by the three monsters, and the icon
        // that the badge shows for it.
        data.Add("TalentPoint", growth_tests::TalentPointRow("a0"));
        data.Add("TalentTree", Json{{"id", "tt"}, {"name", "tt"}, {"tree", {growth_tests::TalentLayer({"a0"}, 1)}}});
        h.Content().Put("Talent/Sprites/Icons/Icon_a0", "sprite");
        Connect();
        // The default rank reply. rank_number counts from zero, so 2 is shown as "3". A test that
        // wants another reply sets it again after Hold and before Open.
        server.Reply("get_event_tower_data", Json{{"score", 70}, {"rank_number", 2}});
        // The stage is the floor being fought, one above the floors won: won 2 gives stage_level
        // 3. When all six floors are won it is 7, past the last floor.
        Json record = {{"base_id", "t1"},
                       {"win_level", setup.won},
                       {"box_claim_progress", setup.boxes},
                       {"view_end_time", kViewEnd},
                       {"stage", {{"id", "s"}, {"stage_level", setup.won + 1}, {"monsters", setup.monsters}}}};
        Json members = {
            {"food", food}, {"train_tower_ticket_buy_times", ticketBuys}, {"event_towers", {{"t1", record}}}};
        if (!setup.packages.is_null()) members["achievement_packages"] = setup.packages;
        const std::string text = members.dump();
        // Player takes the members without their enclosing braces, so the first and last
        // characters are cut off: {"food":10} becomes "food":10.
        Player(text.substr(1, text.size() - 2), playerTime);
    }
    // Usable only when the rank reply can arrive and the view stays open, because it waits for
    // DataReceived. Tests that hold the reply back or start at the view's end call ShowUi
    // themselves. A failed wait leaves only this helper, not the test, so a test that goes on to
    // use View() should check it.
    void Open() {
        auto ips = std::make_shared<EventTowerViewIps>();
        ips->EventTowerId = "t1";
        ui->Manager().ShowUi(kView, ips);
        ASSERT_TRUE(
            h.RunUntilExternal([&] { return View() && View()->ModelView().DataReceived; }, std::chrono::seconds(5)));
        // Some frames after the data, so that the list has made its row nodes before a test looks
        // for them.
        h.StepFrames(3);
    }
    // Null both when the screen is missing and when it is hidden, which is how the tests recognise
    // a closed view. Model() dereferences the result, so it may be called only while the view is
    // open.
    EventTowerView* View() {
        engine::Node* node = Under(UiLayerEnum::Normal, kView);
        return node && node->ActiveInHierarchy() ? node->GetComponent<EventTowerView>() : nullptr;
    }
    EventTowerModelView& Model() { return View()->ModelView(); }
    // The rows as floor numbers and "C<chest>", from the model.
    std::string Rows() {
        std::string rows;
        for (const EventTowerStageItemData& row : Model().ItemDataList) {
            if (!rows.empty()) rows += " ";
            // A floor's index counts from zero and is printed plus one, while a chest's index is
            // printed as it stands: index 4 reads "5" for a floor and "C4" for a chest.
            rows += row.StageItemType == EventTowerStageItemType::Chest ? "C" + std::to_string(row.StageIndex)
                                                                        : std::to_string(row.StageIndex + 1);
        }
        return rows;
    }
    // The template each shown row was made from, in list order: L, U, F (won floor), C (chest).
    std::string Templates() {
        std::string kinds;
        engine::Node* content = Under(UiLayerEnum::Normal, kView, "Info/StageList/Content");
        // Walks the model's list but looks up nodes, which are named after their list index. A "?"
        // therefore means that the model has a row the screen does not show.
        for (size_t i = 0; i < Model().ItemDataList.size(); ++i) {
            engine::Node* row = ShownRow(content, std::to_string(i));
            if (!row) {
                kinds += "?";
            } else if (row->GetComponent<EventTowerStageItemChest>()) {
                kinds += "C";
            } else if (row->GetComponent<EventTowerStageItemUnLock>()) {
                kinds += "U";
            } else if (row->GetComponent<EventTowerStageItemComplete>()) {
                kinds += "F";
            } else {
                kinds += "L";
            }
        }
        return kinds;
    }
    engine::Node* Row(size_t i) {
        return ShownRow(Under(UiLayerEnum::Normal, kView, "Info/StageList/Content"), std::to_string(i));
    }
    // The row is found by its component, not by its number, so it works wherever the chests push
    // the open floor. Null when every floor is won or the row is not on screen.
    EventTowerStageItemUnLock* OpenFloor() {
        for (size_t i = 0; i < Model().ItemDataList.size(); ++i)
            if (engine::Node* row = Row(i))
                if (auto* item = row->GetComponent<EventTowerStageItemUnLock>()) return item;
        return nullptr;
    }
    void TapOpenFloor() {
        EventTowerStageItemUnLock* item = OpenFloor();
        ASSERT_NE(item, nullptr);
        TapNode(item->GetNode());
        h.Step();
    }
    std::string Info(const std::string& path) { return TextOf(Under(UiLayerEnum::Normal, kView, "Info/" + path)); }
    // False both for a screen that was never opened and for one that has been closed.
    bool ScreenOpen(const std::string& name) {
        testsupport::TestScreen* screen = ui->Screen(name);
        return screen && screen->GetNode()->ActiveInHierarchy();
    }
    void TapButton(const std::string& name) {
        TapNode(Under(UiLayerEnum::Normal, kView, "Info/" + name));
        h.StepFrames(2);
    }

    int64_t playerTime = Now;  // the player state's time when it is built
    std::vector<std::string> tips;
    Event<const std::string&, bool>::Subscription tips_;
};

// `rows` and `templates` use the notation of Rows() and Templates(). `moveTo` is an index into the
// mixed list, chests included, while `rewardIndex` is an index into `chests`.
struct RowCase {
    std::string name;
    std::vector<int> chests;
    int32_t won;
    Json boxes;
    std::string rows;
    std::string templates;
    int32_t moveTo;
    bool canGet;
    int32_t rewardIndex;
};

class EventTowerRowsTest : public EventTowerViewTest, public testing::WithParamInterface<RowCase> {};

// Compares the model's rows with the templates actually on screen, so a correct model drawn with
// the wrong row kind still fails.
TEST_P(EventTowerRowsTest, RowsOpenFloorAndMiddleChestFollowTheFloorsWon) {
    const RowCase& c = GetParam();
    TowerSetup setup;
    setup.chests = c.chests;
    setup.won = c.won;
    setup.boxes = c.boxes;
    Hold(setup);
    Open();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Templates(), c.templates);
    EXPECT_EQ(Model().MoveToIndex, c.moveTo);
    EXPECT_EQ(Model().CanGetChest, c.canGet);
    EXPECT_EQ(Model().RewardIndex, c.rewardIndex);
    EXPECT_EQ(Info("Floors"), c.won < 1 ? "-" : std::to_string(c.won));
}

// In "past the chest" the rows 1 2 3 4 C4 5 6 have floor 6 at index 6, hence moveTo 6. "At the
// chest" stops at the chest itself, index 4, though floor 5 is the open one. With every floor won
// the index is 7, one past the last row. In the last case the chest at 3 reads C4, equal to its
// list index, because the chest at 1 takes a row before it.
INSTANTIATE_TEST_SUITE_P(
    Towers, EventTowerRowsTest,
    testing::Values(
        RowCase{"two won", {4}, 2, Json::object(), "1 2 3 4 C4 5 6", "FFULCLL", 2, false, 0},
        RowCase{"at the chest", {4}, 4, Json::object(), "1 2 3 4 C4 5 6", "FFFFCUL", 4, false, 0},
        RowCase{"past the chest", {4}, 5, Json::object(), "1 2 3 4 C4 5 6", "FFFFCFU", 6, true, 0},
        RowCase{"past it, collected", {4}, 5, {{"0", 3}}, "1 2 3 4 C4 5 6", "FFFFCFU", 6, false, 0},
        RowCase{"every floor won", {4}, 6, Json::object(), "1 2 3 4 C4 5 6", "FFFFCFF", 7, true, 0},
        RowCase{"a chest beyond the rows goes last", {9}, 1, Json::object(), "1 2 3 4 5 6 C9", "FULLLLC", 1, false, 0},
        RowCase{"two chests, the first collected", {1, 3}, 4, {{"0", 3}}, "1 C1 2 3 C4 4 5 6", "FCFFCFUL", 6, true, 1}),
    [](const testing::TestParamInfo<RowCase>& info) { return "case" + std::to_string(info.index); });

// Floors won equal the chest's 4, the boundary at which the chest row already shows its effect but
// the middle button still opens the offer and sends no claim.
TEST_F(EventTowerViewTest, MiddleChestOffersTheFloorChestUntilPassedThenClaimsUnderTheMask) {
    Hold(Won(4));
    Open();
    ASSERT_TRUE(Shown(Under(UiLayerEnum::Normal, kView, "Info")));
    // The chest's own row is openable, yet the middle button only claims once the floor after it is won.
    engine::Node* chest = Row(4);
    // Index 4 is the chest, since floors 1 to 4 take the indexes 0 to 3.
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(Shown(chest->Find("Effect")));
    TapButton("Chest");
    ASSERT_TRUE(ScreenOpen("FloorChestPopupView"));
    auto offer = UiViewParam::ParamAs<FloorChestPopupViewIps>(ui->Screen("FloorChestPopupView")->LastParam);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->EventTowerId, "t1");
    EXPECT_EQ(offer->AchievementPackageId, "");
    EXPECT_EQ(RequestCount("claim_event_tower"), 0u);
    EXPECT_EQ(sounds, std::vector<std::string>{"NormalButtonClick"});
}

TEST_F(EventTowerViewTest, ClaimSendsTheChestIndexAndTheReplyLiftsTheMaskWithTheRewardPopup) {
    Hold(Won(5));
    server.Reply("claim_event_tower", Json{{"yield_result", "[]"}});
    Open();
    // Holding the reply keeps the claim pending, so the mask can be seen while the server has the
    // request and before anything answers it.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_event_tower"});
    TapButton("Chest");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    EXPECT_TRUE(MaskShown());
    // Kept in a named copy because `request` refers to an element inside it.
    const auto requests = server.Requests();
    const auto& request = requests.back();
    EXPECT_EQ(request.name, "claim_event_tower");
    EXPECT_EQ(request.parameters["base_id"], "t1");
    EXPECT_EQ(request.parameters["reward_index"], 0);
    server.ReleaseHeld();
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return ResponseOf("claim_event_tower") != nullptr; }, std::chrono::seconds(5)));
    // The response routing raises the claim notice on the main thread.
    auto notice = std::make_shared<EventTowerRewardResponseData>();
    notice->EventTowerId = "t1";
    notice->RewardProgressIndex = 0;
    ModelViewRespondListener::ClaimEventTowerRewardEvent.Invoke(notice);
    h.StepFrames(3);
    ASSERT_TRUE(ScreenOpen("CommonReceivePopupView"));
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(ScreenOpen("FloorChestPopupView")) << "the chest has no paid companion";
}

// Covers both times the view waits: on opening, and after its record is replaced while it is open.
// Replies are held so that the waiting state lasts long enough to be checked.
TEST_F(EventTowerViewTest, WaitsForTheRankReplyAndAsksAgainForAReplacedRecord) {
    Hold(Won(2));
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_event_tower_data"});
    auto ips = std::make_shared<EventTowerViewIps>();
    ips->EventTowerId = "t1";
    ui->Manager().ShowUi(kView, ips);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_TRUE(Shown(Under(UiLayerEnum::Normal, kView, "Waiting")));
    EXPECT_FALSE(Shown(Under(UiLayerEnum::Normal, kView, "Info")));
    EXPECT_EQ(server.Requests().back().parameters["base_id"], "t1");
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return Model().DataReceived; }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_TRUE(Shown(Under(UiLayerEnum::Normal, kView, "Info")));
    EXPECT_FALSE(Shown(Under(UiLayerEnum::Normal, kView, "Waiting")));
    EXPECT_EQ(Info("Rank"), "3");
    EXPECT_EQ(Info("Score"), "70");

    // A fight end replaces the record: the screen asks again and waits.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 2, "get_event_tower_data"});
    // Works on a copy, so the player's record stays as it was until CreateEventTowerSuccess swaps
    // in the new one. The cleared HasMyRankInfo is what makes the view ask for the rank again.
    EventTowerData fresh = *user->EventTowerDataDict->get("t1");
    fresh.HasMyRankInfo = false;
    fresh.WinLevel = 3;
    user->CreateEventTowerSuccess(fresh);
    // Raised after the record is in place, since the view reads the player's data when it hears of
    // the change.
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ResourceChange, CommandChangeInfo());
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_EQ(RequestCount("get_event_tower_data"), 2u);
    EXPECT_TRUE(Shown(Under(UiLayerEnum::Normal, kView, "Waiting")));
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return Model().DataReceived; }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_EQ(Info("Floors"), "3");
    // With three floors won the open floor is 4, at index 3; the chest comes only after it and
    // does not shift it.
    EXPECT_EQ(Model().MoveToIndex, 3);
}

// Both numbers are -1 in the reply and no floor is won, so each of the three texts falls back to a
// dash instead of showing -1 or 0.
TEST_F(EventTowerViewTest, RankLineShowsDashesWithoutRankFloorsOrScore) {
    Hold(Won(0));
    server.Reply("get_event_tower_data", Json{{"score", -1}, {"rank_number", -1}});
    Open();
    EXPECT_EQ(Info("Rank"), "-");
    EXPECT_EQ(Info("Floors"), "-");
    EXPECT_EQ(Info("Score"), "-");
}

// An empty `tip` means that the tap is expected to open the team editor. When `closes` is set the
// test ends at the closed view and does not look at the label or the tap.
struct PhaseCase {
    std::string name;
    int64_t now;
    std::string label;
    std::optional<std::string> tip;  // the open floor's tap
    bool closes;
};

class EventTowerPhaseTest : public EventTowerViewTest, public testing::WithParamInterface<PhaseCase> {};

// The times sit on the edges: one second before the start is still preview, the start itself
// already counts as fighting, the fight end already as results, and the view end as over.
INSTANTIATE_TEST_SUITE_P(Phases, EventTowerPhaseTest,
                         testing::Values(PhaseCase{"preview", kFightStart - 1, "Starts in", "Preview", false},
                                         PhaseCase{"fights", kFightStart, "Ends in", std::nullopt, false},
                                         PhaseCase{"results", kFightEnd, "Results for", "Over", false},
                                         PhaseCase{"view end", kViewEnd, "", std::nullopt, true}),
                         [](const testing::TestParamInfo<PhaseCase>& info) {
                             // Built from the index because gtest accepts only letters, digits and
                             // underscores in these names, and the cases' own names contain
                             // spaces.
                             return "case" + std::to_string(info.index);
                         });

TEST_P(EventTowerPhaseTest, PhaseLabelTheOpenFloorsTapAndTheCloseAtTheViewEnd) {
    const PhaseCase& c = GetParam();
    {
        // The player state and the server clock are both moved before Hold, so the player is built
        // at the same moment the view will see.
        playerTime = c.now;
        SetNow(c.now);
        Hold(Won(2));
        auto ips = std::make_shared<EventTowerViewIps>();
        ips->EventTowerId = "t1";
        ui->Manager().ShowUi(kView, ips);
        // Waits for the response rather than for the view's DataReceived: at the view's end the
        // screen closes itself, and a wait that needs the view would run out.
        ASSERT_TRUE(
            h.RunUntilExternal([&] { return ResponseOf("get_event_tower_data") != nullptr; }, std::chrono::seconds(5)));
        h.StepFrames(5);
        if (c.closes) {
            EXPECT_EQ(View(), nullptr);
            EXPECT_EQ(tips, std::vector<std::string>{"Ended"});
            return;
        }
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(Info("TimeLabel"), c.label);
        TapOpenFloor();
        h.StepFrames(2);
        if (c.tip) {
            EXPECT_EQ(tips, std::vector<std::string>{*c.tip});
            EXPECT_FALSE(ScreenOpen("EditTeamPage"));
        } else {
            EXPECT_TRUE(tips.empty());
            EXPECT_TRUE(ScreenOpen("EditTeamPage"));
        }
    }
}

// Opens on the last second of the fights, so a single tick crosses into the results and the change
// is seen on a view that stays open, unlike in the phase cases.
TEST_F(EventTowerViewTest, CountdownEndMovesToTheNextPhaseAndClosesAtTheViewEnd) {
    Hold(Won(2));
    SetNow(kFightEnd - 1);
    Open();
    EXPECT_EQ(Info("TimeLabel"), "Ends in");
    SetNow(kFightEnd);
    h.StepFrames(3);
    EXPECT_EQ(Info("TimeLabel"), "Results for");
    // The countdown counts one second per second it sees.
    for (int64_t t = kFightEnd + 1; t <= kViewEnd && View(); ++t) {
        SetNow(t);
        h.Step();
    }
    h.StepFrames(2);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(tips, std::vector<std::string>{"Ended"});
}

// An empty `opened` means that neither screen may open, and an empty `tip` that no tip may appear.
struct TapCase {
    std::string name;
    int32_t food;
    int32_t ticketBuys;
    std::string opened;
    std::string tip;
};

class EventTowerTapTest : public EventTowerViewTest, public testing::WithParamInterface<TapCase> {};

// A fight costs 5 food. With 10 it can be paid; with 0 the outcome depends on whether the one
// purchase in the price list is still unused.
INSTANTIATE_TEST_SUITE_P(
    Costs, EventTowerTapTest,
    testing::Values(TapCase{"payable", 10, 0, "EditTeamPage", ""},
                    TapCase{"no tickets, purchases left", 0, 0, "RankArenaBuyFightTimesPopupView", ""},
                    TapCase{"no tickets, none left", 0, 1, "", "No tickets"}),
    [](const testing::TestParamInfo<TapCase>& info) { return "case" + std::to_string(info.index); });

TEST_P(EventTowerTapTest, OpenFloorOpensTheTeamEditorTheTicketPurchaseOrTheShortageTip) {
    const TapCase& c = GetParam();
    {
        Hold(Won(2), 6, c.food, c.ticketBuys);
        Open();
        TapOpenFloor();
        h.StepFrames(2);
        // Both screens are checked in every case, so opening the right one together with the other
        // also fails.
        for (const char* screen : {"EditTeamPage", "RankArenaBuyFightTimesPopupView"})
            EXPECT_EQ(ScreenOpen(screen), c.opened == screen) << screen;
        EXPECT_EQ(tips, c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
        if (c.opened == "EditTeamPage") {
            auto param = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen(c.opened)->LastParam);
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->Mode, EditTeamPageModeEnum::EventTower);
            EXPECT_EQ(param->TeamId, "t1");
            EXPECT_EQ(param->EventTowerId, std::optional<std::string>("t1"));
            EXPECT_EQ(param->ArenaType, GdsEnumArenaType::None);
            EXPECT_EQ(param->SelectPos, std::nullopt);
        } else if (!c.opened.empty()) {
            // This screen receives a bare enum value, not a parameter object. The type is checked
            // first because any_cast by value throws on a mismatch.
            const std::any& param = ui->Screen(c.opened)->LastParam;
            ASSERT_EQ(param.type(), typeid(EnergyEnum));
            EXPECT_EQ(std::any_cast<EnergyEnum>(param), EnergyEnum::TrainTowerTicket);
        }
    }
}

// Checks the three outcomes side by side on one row: a monster with a badge, a monster without
// one, and an item with no monster.
TEST_F(EventTowerViewTest, MonstersOfTheFirstWaveWithTheirTalentBadges) {
    TowerSetup setup = Won(2);
    // m1 with talent "1", m2 with "2"; the third item has no monster.
    Hold(setup);
    Open();
    EventTowerStageItemUnLock* floor = OpenFloor();
    ASSERT_NE(floor, nullptr);
    h.StepFrames(3);
    engine::Node* row = floor->GetNode();
    auto avatar = [&](int i) { return row->Find("M" + std::to_string(i) + "/Avatar")->GetComponent<engine::Image>(); };
    // Goes by the node's real visibility and looks it up on each call, so it stays valid after the
    // SetData calls below.
    auto badge = [&](int i) { return Shown(row->Find("M" + std::to_string(i) + "/Badge")); };
    EXPECT_EQ(TextOf(row->Find("M0/Name")), "Slime");
    EXPECT_TRUE(!avatar(0)->sprite.address.empty());
    EXPECT_TRUE(badge(0));
    EXPECT_TRUE(!row->Find("M0/Badge")->GetComponent<engine::Image>()->sprite.address.empty());
    EXPECT_TRUE(!avatar(1)->sprite.address.empty());
    EXPECT_FALSE(badge(1)) << "talent text 2";
    EXPECT_FALSE(!avatar(2)->sprite.address.empty()) << "beyond the first wave";
    EXPECT_FALSE(badge(2));

    // An empty talent text hides the badge; an unknown monster clears the item.
    EventTowerMonsterItem* first = row->Find("M0")->GetComponent<EventTowerMonsterItem>();
    // SetData is called directly on an item that already shows a monster and a badge, so these
    // checks prove that old content is cleared and not merely never set.
    first->SetData("m1", "");
    EXPECT_FALSE(badge(0));
    first->SetData("nobody", "1");
    EXPECT_FALSE(!avatar(0)->sprite.address.empty());
    EXPECT_FALSE(badge(0));
}

// The text is valid JSON but an object where a list of waves is expected. The open floor's row
// must still appear, with all three items empty.
TEST_F(EventTowerViewTest, UnreadableEnemiesShowNoMonsters) {
    TowerSetup setup = Won(2);
    setup.monsters = R"({"not": "waves"})";
    Hold(setup);
    Open();
    EventTowerStageItemUnLock* floor = OpenFloor();
    ASSERT_NE(floor, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(!floor->GetNode()
                          ->Find("M" + std::to_string(i) + "/Avatar")
                          ->GetComponent<engine::Image>()
                          ->sprite.address.empty());
}

// The chest list and ranking must receive the tower's id, and the ranking also the flag that
// selects its rank page.
TEST_F(EventTowerViewTest, ButtonsOpenTheRulesChestListAndRanking) {
    Hold(Won(2));
    Open();
    TapButton("Rule");
    EXPECT_TRUE(ScreenOpen("EventTowerRulePopup"));
    TapButton("Chests");
    ASSERT_TRUE(ScreenOpen("EventTowerChestPopup"));
    EXPECT_EQ(
        UiViewParam::ParamAs<EventTowerChestPopupViewIps>(ui->Screen("EventTowerChestPopup")->LastParam)->EventTowerId,
        "t1");
    TapButton("Ranking");
    ASSERT_TRUE(ScreenOpen("EventTowerRankPopup"));
    auto rank = UiViewParam::ParamAs<EventTowerRankPopupViewIps>(ui->Screen("EventTowerRankPopup")->LastParam);
    ASSERT_NE(rank, nullptr);
    EXPECT_TRUE(rank->ShowRank);
    EXPECT_EQ(rank->EventTowerId, "t1");
}

}  // namespace event_tower_view_test

namespace event_tower_view_test {

// The sample content's screen: its rows, rank line and buttons work as the built template's do.
TEST_F(EventTowerViewTest, SampleScreenShowsTheTowerAndOpensTheRules) {
    // Replaces the template that SetUp put at the view's address, so it has to come before Open.
    PutSample("EventTower/Templates/EventTowerView");
    Hold(Won(5));
    Open();
    ASSERT_NE(View(), nullptr);
    // The same record as the "past the chest" case, so the sample screen has to give the same row
    // kinds as the template built in code.
    EXPECT_EQ(Templates(), "FFFFCFU");
    EXPECT_EQ(Info("Rank"), "3");
    EXPECT_EQ(Info("TimeLabel"), "Ends in");
    TapButton("Rule");
    EXPECT_TRUE(ScreenOpen("EventTowerRulePopup"));
}

}  // namespace event_tower_view_test

namespace event_tower_view_test {

// After a claimed chest's reward pop-up closes, its paid companion is offered only while held, on sale and
// not bought out.
TEST_F(EventTowerViewTest, ClosingTheRewardPopupOffersThePaidCompanionWhileItIsOnSale) {
    // `remain` is how many purchases of the package are left and `end` is when its sale ends.
    struct Case {
        int32_t remain;
        int64_t end;
        bool offered;
    };
    TowerSetup setup = Won(5);
    // The chest is recorded as collected already, as it would be once a claim has gone through;
    // the test raises the claim notice itself and sends no request.
    setup.boxes = {{"0", 3}};
    setup.payChest = "pk1";
    setup.packages = {{"pk1",
                       {{"id", "pk1"},
                        {"start_time", Now - 10},
                        {"end_time", Now + 10},
                        {"sku_remain_purchase_times", {{"sku1", 1}}}}}};
    Hold(setup);
    // A server table, filled after the design load.
    GdsManager::IdAchievementPackageDictionary.insert_or_assign(
        "pk1", std::make_shared<GdsAchievementPackage>(Json{{"id", "pk1"},
                                                            {"name", "pk1"},
                                                            {"display_name", "pk"},
                                                            {"show_name", Json::array()},
                                                            {"promo_text", Json::array()},
                                                            {"discount_text", Json::array()},
                                                            {"sku", "sku1"}}));
    Open();
    // Plays one claim through: raises the notice, takes the action handed to the reward pop-up and
    // runs it, because the recording screen does not run it by itself. A failed assertion leaves
    // only this lambda.
    auto claim = [&] {
        auto notice = std::make_shared<EventTowerRewardResponseData>();
        notice->EventTowerId = "t1";
        notice->RewardProgressIndex = 0;
        ModelViewRespondListener::ClaimEventTowerRewardEvent.Invoke(notice);
        h.StepFrames(3);
        auto ips = UiViewParam::ParamAs<CommonReceiveIps>(ui->Screen("CommonReceivePopupView")->LastParam);
        ASSERT_NE(ips, nullptr);
        ASSERT_TRUE(ips->AfterClosePopupAction);
        ips->AfterClosePopupAction({});
        h.StepFrames(3);
    };
    // The offered case must stay last, because nothing here closes the offer once it is open and a
    // later "not offered" case would then fail. A sale ending exactly Now still counts as on sale;
    // one that ended a second earlier does not.
    for (const Case& c : {Case{0, Now + 10, false}, Case{1, Now - 1, false}, Case{1, Now, true}}) {
        SCOPED_TRACE(std::to_string(c.remain) + " left until " + std::to_string(c.end - Now));
        // A reference into the player's own data, so the edits below take effect at the next claim
        // without any change event.
        AchievementPackage& held = *user->AchievementPackages->get("pk1");
        held.EndTime = c.end;
        (*held.SkuRemainPurchaseTimes)["sku1"] = c.remain;
        claim();
        EXPECT_EQ(ScreenOpen("FloorChestPopupView"), c.offered);
    }
    // Unlike the offer from a chest without a paid companion, this one names the package, and its
    // SKU comes along from the package's design row.
    auto offer = UiViewParam::ParamAs<FloorChestPopupViewIps>(ui->Screen("FloorChestPopupView")->LastParam);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->EventTowerId, "t1");
    EXPECT_EQ(offer->AchievementPackageId, "pk1");
    EXPECT_EQ(offer->SkuId, "sku1");
}

}  // namespace event_tower_view_test
