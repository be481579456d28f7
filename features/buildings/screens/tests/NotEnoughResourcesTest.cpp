// The two shortage pop-ups opened by name in the test city: the chest rows of the food pop-up (preselection,
// the picker held and tapped, opening chests with "use_item"), the gem purchase with "buy_resource", the
// storage guide to the city, and the general pop-up's buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronItemView.h"
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/buildings/screens/NotEnoughResourcesView.h"
#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "features/equipment/bag/BagCommandMask.h"
#include "foundation/ui/RepeatButton.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace screenstest {
namespace {

// Each name does several jobs: the key for ScreenRegistry::Find, the root node and component type
// of the template, and the first part of the control paths that the tests tap and read.
constexpr const char* Food = NotEnoughResourcesForFoodOrIronView::Name;
constexpr const char* General = NotEnoughResourcesView::Name;
// Real time for the loopback server's replies, which a loaded machine can hold back for many frames.
constexpr std::chrono::seconds kReplyWait{10};

// One reward entry of a player attribute.
Json Attr(const std::string& name, int32_t value) {
    // Attr("food", 100) gives [0, 0, ["u", ["p-food", 100]]]. The "u" and "p-" parts are the same
    // ones the canned "use_item" reply below uses for its yield.
    return Json::array({0, 0, Json::array({"u", Json::array({"p-" + name, value})})});
}
// A press-and-hold button repeating every 0.1 s at (x, y).
Json Repeat(const std::string& name, float x, float y) {
    // The hold test counts ticks against this 0.1 s, so changing either value changes the numbers
    // expected there.
    return Control(name, {Type("engine::Image"), Type("RepeatButton", {{"Interval", 0.1}, {"SlowValue", 0.1}})}, x, y);
}

// The fixture builds both pop-ups from small templates and registers them with the real view
// classes, so the tests drive real view code with taps. What happens is noted as strings in
// events, which the tests query through Has. Each test sets up its own player with Player and then
// opens a pop-up with OpenFood or ShowUi.
class NotEnoughResourcesTest : public BuildingScreensFixture {
protected:
    void SetUp() override {
        BuildingScreensFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked here before anything uses the engine, the data or the user interface.
        if (HasFatalFailure()) return;
        // Static fields and routes outlive a single test in the process. They are emptied before
        // the registrations below, so that a test does not start with what an earlier one left
        // behind.
        ResetStatics();
        RespondRoutes::Clear();
        RegisterHeroEquipmentRoutes();
        NotEnoughResourcesView::RegisterType();
        NotEnoughResourcesForFoodOrIronView::Register();
        NotEnoughResourcesForFoodOrIronItemView::RegisterType();
        // The settings and rows are filled in before Load, so that they are in place when the
        // design data is loaded.
        AddRows();
        data.Load();
        PutPopupTemplates();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // Screens that only open as a consequence of a button: the guide's way to the city brings
        // up "Hud", and a chest that overflows the storage asks through "ConfirmDialogT2".
        for (const char* name : {"Hud", "ConfirmDialogT2"}) ui->AddScreenTemplate(name);
        // Each key is its own translation, so the tests compare texts by key and show which key
        // was chosen without depending on any wording.
        for (const char* key :
             {"ui_insufficient_resources", "ui_get_more_with_gems", "ui_think", "ui_you_have", "ui_food_not_enough",
              "ui_iron_not_enough", "ui_out_of_storage", "ui_food_out_of_storage_build_desc", "ui_build_food_storage",
              "ui_food_out_of_storage_desc", "ui_upgrade_food_storage", "ui_insufficient_gems", "error_popup_title",
              "ui_confirm", "name_food100", "name_zero"})
            I18N::Dictionary()[key] = key;
        // The one text with placeholders, so that a test can see the arguments: one chest of 100
        // with 50 free must read "100 food, room for 50".
        I18N::Dictionary()["use_food_chest_exceed"] = "{0} food, room for {1}";
        // The two pop-ups have separate to-city events. Each gets its own string, so a test can
        // tell which of them sent the player to the city and that the other one stayed silent.
        toCity = NotEnoughResourcesForFoodOrIronView::IsToCity.Subscribe([this] { events.push_back("food to city"); });
        generalToCity = NotEnoughResourcesView::IsToCity.Subscribe([this] { events.push_back("general to city"); });
        ownResource = NotEnoughResourcesForFoodOrIronView::RefreshOwnResourceEvent.Subscribe(
            [this] { events.push_back("refresh own resource"); });
    }
    void TearDown() override {
        // The callbacks capture this fixture while the events they listen to are static, so the
        // subscriptions are given up first, before the statics are reset and the fixture goes
        // away.
        toCity.Reset();
        generalToCity.Reset();
        ownResource.Reset();
        ResetStatics();
        RespondRoutes::Clear();
        BuildingScreensFixture::TearDown();
    }
    // Called at both ends of a test. A view or helper class whose static fields these tests change
    // belongs in this list, or its state carries over into the next test.
    static void ResetStatics() {
        NotEnoughResourcesView::ResetStaticFields();
        NotEnoughResourcesForFoodOrIronView::ResetStaticFields();
        NotEnoughResourcesForFoodOrIronItemView::ResetStaticFields();
        ViewRespondListener::ResetStaticFields();
        BagCommandMask::ResetStaticFields();
    }

    // A rate of one gem a unit; the food chests "zero" (grants no food), "missing" (never held) and "food100",
    // in that order. The plain on tile 5 may become a food storage, of which the stronghold allows one.
    void AddRows() {
        data.Setting.FoodIronExchangeToGemRate = 10000;
        // The pop-up lists its rows in this order, which is why the tests find "zero" at index 0
        // and "food100" at index 1 when both are held.
        data.PlayerSection().QuickUseFoodItems = {"zero", "missing", "food100"};
        for (const auto& [id, food] :
             std::vector<std::pair<std::string, int32_t>>{{"zero", 0}, {"missing", 100}, {"food100", 100}}) {
            Json item = testsupport::ItemRow(id);
            item["display_name"] = "name_" + id;
            item["max_num"] = 1000000;
            // The yield per chest is what preselection divides by: 100 food for "food100", and 0
            // for "zero", which therefore can never help with a shortfall.
            item["use_yield"] = Json::array({Attr("food", food)});
            item["icon_path"] = "Icons/" + id;
            h.Content().Put("Icons/" + id, "sprite");
            data.Add("Item", item);
        }
        Json plain = testsupport::PlayerDesignData::BuildingRow("11", 1);
        plain["fixed_pos"] = 1;
        // This "4" is the kind of building the plain may turn into. It is not the tile "4" on
        // which the guide test places a finished storage.
        plain["basic_attr"][0]["convert_to"] = Json::array({"4"});
        data.Add("Building", plain);
        Json stronghold = testsupport::PlayerDesignData::BuildingRow("0", 4);
        stronghold["fixed_pos"] = 1;
        stronghold["extra_attr"][1] = Json{{"areas_unlocked", Json::parse("[[0], [0], [0], [1]]")}};
        // One entry for each of the stronghold's four levels: no food storage at the first, one at
        // the others. No level allows a second, so a city that already has one must be guided to
        // upgrade it and not to build.
        stronghold["upgrade_buff"] = Json::parse(R"([[0, ["p-max_food_storage", [0, 1, 1, 1]]]])");
        data.Add("Building", stronghold);
    }

    void PutPopupTemplates() {
        // References are written as node path, "#" and component type, with the path starting
        // below the screen's root. The row sits under "Items", so all its parts share this prefix.
        const std::string rows = "Items/Row/";
        // Plus, minus and use stand at different positions, so that a tap on one of them does not
        // land on another.
        Json row = Control(
            "Row",
            {Type("engine::Image"), Type(NotEnoughResourcesForFoodOrIronItemView::ComponentName,
                                         {{"ItemIcon", Ref(rows + "Icon#engine::Image")},
                                          {"ItemNameText", Ref(rows + "Name#engine::Text")},
                                          {"OwnNumText", Ref(rows + "Held#engine::Text")},
                                          {"AddRepeatButton", Ref(rows + "Add#RepeatButton")},
                                          {"RemoveRepeatButton", Ref(rows + "Remove#RepeatButton")},
                                          {"SelectNumText", Ref(rows + "Count#engine::Text")},
                                          {"UseButton", Ref(rows + "Use#engine::Button")}})},
            0, 0,
            {Node("Icon", Json::array({Type("engine::Image")})), Node("Name", Json::array({Text()})),
             Node("Held", Json::array({Text()})), Node("Count", Json::array({Text()})), Repeat("Add", -300, 0),
             Repeat("Remove", 300, 0), Control("Use", {Type("engine::Image"), Type("engine::Button")}, 0, -120)});
        // The row is only the pattern named by ItemTemplate below. It stays inactive so that it is
        // not displayed as a chest itself, and Rows counts active rows only.
        row["active"] = false;
        // Stored under the path the registry holds for the name, so that opening the screen by
        // name loads this template.
        h.Content().Put(
            std::string(ScreenRegistry::Find(Food)->path),
            Template(ScreenRoot(
                         Food,
                         Json::array(
                             {Type(Food, {{"ResourceIcon", Ref("Icon#engine::Image")},
                                          {"NeedText", Ref("Need#engine::Text")},
                                          {"OwnText", Ref("Own#engine::Text")},
                                          {"GemPriceText", Ref("Price#engine::Text")},
                                          {"UseGemButton", Ref("Gem#CostButton")},
                                          {"ItemParent", Ref("Items")},
                                          {"ItemTemplate", Ref(rows.substr(0, rows.size() - 1) + "#" +
                                                               NotEnoughResourcesForFoodOrIronItemView::ComponentName)},
                                          {"ItemLayoutNodes", Json::array({Ref("Items")})}})}),
                         {Node("Icon", Json::array({Type("engine::Image")})), Node("Need", Json::array({Text()})),
                          Node("Own", Json::array({Text()})), Node("Price", Json::array({Text()})),
                          CostButtonControl("", "Gem", -700), Node("Items", Json::array(), Json::array({row}))}))
                .dump());
        // Every text and button the tests read or tap has its own node here. The three buttons are
        // spread over the heights -300, 300 and 600 to keep the taps apart.
        h.Content().Put(
            std::string(ScreenRegistry::Find(General)->path),
            Template(
                ScreenRoot(General,
                           Json::array({Type(General, {{"TitleText", Ref("Title#engine::Text")},
                                                       {"ResourceDescText", Ref("Desc#engine::Text")},
                                                       {"ResourceIcon", Ref("Icon#engine::Image")},
                                                       {"GemDescText", Ref("GemDesc#engine::Text")},
                                                       {"GemCountText", Ref("Gems#engine::Text")},
                                                       {"GemCountLabelText", Ref("GemsLabel#engine::Text")},
                                                       {"NotNowButton", Ref("NotNow#LabelButton")},
                                                       {"CostBtn", Ref("Cost#CostButton")},
                                                       {"AddGemsButton", Ref("AddGems#engine::Button")}})}),
                           {Node("Title", Json::array({Text()})), Node("Desc", Json::array({Text()})),
                            Node("Icon", Json::array({Type("engine::Image")})), Node("GemDesc", Json::array({Text()})),
                            Node("Gems", Json::array({Text()})), Node("GemsLabel", Json::array({Text()})),
                            Control("NotNow",
                                    {Type("engine::Image"), Type("engine::Button"),
                                     Type("LabelButton", {{"Btn", Ref("NotNow#engine::Button")},
                                                          {"Label", Ref("NotNow/Label#engine::Text")}})},
                                    0, 300, Json::array({Node("Label", Json::array({Text()}))})),
                            CostButtonControl("", "Cost", -300),
                            Control("AddGems", {Type("engine::Image"), Type("engine::Button")}, 0, 600)}))
                .dump());
        for (const char* sprite : {"Common/Sprites/CommonIconAttr/AttrRecruits"}) h.Content().Put(sprite, "sprite");
    }

    // The player with food, the chests held, and 20 gems; both storages hold 1000.
    void Player(int32_t food, int32_t food100 = 0, int32_t zero = 0, const std::vector<Json>& replaced = {}) {
        // This replaces the player, so changes to gems or storage limits have to come after the
        // call. The buildings in replaced take the place of the default ones on their tiles.
        NewPlayer(replaced);
        user->Food = food;
        // A count of 0 adds no item at all, so the chest counts as not held and gets no row, which
        // is different from a row showing 0.
        if (food100 > 0) user->AddItem("food100", food100);
        if (zero > 0) user->AddItem("zero", zero);
    }
    // Opens the food pop-up the way the game does and returns it, or null if it did not open. An
    // earlier food pop-up must be closed first, because the wait below is satisfied by any open
    // one. The action after gets the string "payload" as its argument, and the UpgradeBuilding
    // task type shows up in the purchase request as "1".
    NotEnoughResourcesForFoodOrIronView* OpenFood(int64_t shortfall,
                                                  std::function<void(const std::any&)> after = nullptr) {
        ViewHelper::ShowNotEnoughResourcesView(PlayerResourceEnum::Food, shortfall, std::move(after),
                                               std::string("payload"), GdsEnumTaskType::UpgradeBuilding);
        // A fatal assertion cannot be used in a function that returns a value, so this only
        // records the failure and the caller's ASSERT_TRUE on the result stops the test.
        EXPECT_TRUE(h.RunUntil([&] { return Open<NotEnoughResourcesForFoodOrIronView>(Food) != nullptr; }, 30));
        h.StepFrames(2);
        NotEnoughResourcesForFoodOrIronView* popup = Open<NotEnoughResourcesForFoodOrIronView>(Food);
        // The rows one above the other, named Chest0.., so that taps find them.
        if (popup)
            for (size_t i = 0; i < popup->ItemViews().size(); ++i) {
                engine::Node* node = popup->ItemViews()[i]->GetNode();
                node->SetName("Chest" + std::to_string(i));
                // Row 0 lies at 500, row 1 at 200, and so on, 300 apart.
                node->Rect().anchoredPosition = {0, 500.0f - 300.0f * static_cast<float>(i)};
            }
        return popup;
    }
    // Returns the visible rows in list order. A null pop-up gives an empty list, so a size
    // assertion fails cleanly before any row is touched.
    std::vector<NotEnoughResourcesForFoodOrIronItemView*> Rows(NotEnoughResourcesForFoodOrIronView* popup) {
        std::vector<NotEnoughResourcesForFoodOrIronItemView*> shown;
        if (popup)
            for (const auto& row : popup->ItemViews())
                if (row && row->GetNode()->ActiveSelf()) shown.push_back(row.Get());
        return shown;
    }
    // The index is the one OpenFood gave, a position in ItemViews. It matches an index into Rows
    // only as long as no inactive row comes before it.
    std::string ChestPath(size_t index, const std::string& control) {
        return Path(Food, "Items/Chest" + std::to_string(index) + "/" + control);
    }
    // A tap and the frames that handle it.
    void Tap(const std::string& path) {
        h.Tap(path);
        h.StepFrames(2);
    }
    // The time between press and release is what produces the repeat ticks. The two frames at the
    // end let the release be handled before the test reads the count.
    void HoldButton(const std::string& path, double seconds) {
        h.Press(path);
        h.StepSeconds(seconds);
        h.Release(path);
        h.StepFrames(2);
    }
    // False both when the mask has never been created and when it exists but is inactive.
    bool MaskShown() {
        engine::Component* mask = ui->Manager().CommonMaskTemplate.Get();
        return mask && mask->GetNode()->ActiveSelf();
    }
    // The tests call the callbacks on this parameter object directly instead of tapping the
    // dialogue's buttons. Button 0 confirms, and button 1 cancels where there is one.
    std::shared_ptr<CommonDialogueViewParam> Dialogue(const std::string& screen) {
        return Param<CommonDialogueViewParam>(screen);
    }
    // Tells only whether the event happened, not how often or in what order.
    bool Has(const std::string& event) { return std::find(events.begin(), events.end(), event) != events.end(); }

    Event<>::Subscription toCity;
    Event<>::Subscription generalToCity;
    Event<>::Subscription ownResource;
};

// The preselected count is the smallest of three whole numbers: chests that fit the shortfall,
// chests that fit the free storage, and chests held. In the first case that is 250 / 100 = 2,
// (1000 - 820) / 100 = 1 and 5, so 1 is chosen.
TEST_F(NotEnoughResourcesTest, ChestRowsListTheHeldChestsAndPreselectWhatTheShortfallAndTheFreeStorageAllow) {
    struct Case {
        const char* what;
        int32_t food;
        int32_t held;
        int64_t shortfall;
        int32_t chosen;
        // Plus depends on whether more chests are held than chosen, not on free storage, so it
        // stays on in the second case. Minus and use need at least one chosen chest.
        bool plus, minus, use;
    };
    const Case cases[] = {
        {"250 short with 180 free: one chest of 100", 820, 5, 250, 1, true, true, true},
        {"no free storage: none, the use button off", 1000, 5, 250, 0, true, false, false},
        {"three wanted, two held: clamped, plus off", 0, 2, 300, 2, false, true, true},
    };
    for (const Case& c : cases) {
        // Three "zero" chests are held in every case, so their row is always there and the
        // "food100" row is always the second.
        Player(c.food, c.held, 3);
        NotEnoughResourcesForFoodOrIronView* popup = OpenFood(c.shortfall);
        ASSERT_TRUE(popup) << c.what;
        const std::vector<NotEnoughResourcesForFoodOrIronItemView*> rows = Rows(popup);
        // The held chests in the settings' order; "missing" is not held.
        ASSERT_EQ(rows.size(), 2u) << c.what;
        EXPECT_EQ(rows[0]->ModelView().ItemId(), "zero") << c.what;
        EXPECT_EQ(rows[0]->CurrentSelectNum(), 0) << c.what << ": a chest of no food is not preselected";
        EXPECT_EQ(rows[1]->ModelView().ItemId(), "food100") << c.what;
        EXPECT_EQ(rows[1]->ItemNameText->text, "name_food100");
        EXPECT_EQ(rows[1]->OwnNumText->text, std::to_string(c.held));
        EXPECT_EQ(rows[1]->CurrentSelectNum(), c.chosen) << c.what;
        EXPECT_EQ(rows[1]->SelectNumText->text, std::to_string(c.chosen)) << c.what;
        EXPECT_EQ(rows[1]->AddRepeatButton->Interactive, c.plus) << c.what;
        EXPECT_EQ(rows[1]->RemoveRepeatButton->Interactive, c.minus) << c.what;
        EXPECT_EQ(rows[1]->UseButton->interactable, c.use) << c.what;
        // The need is the total and not the gap: 820 held and 250 short reads 1070. The price
        // equals the gap, because the rate is one gem a unit.
        EXPECT_EQ(TextAt(Food, "Need"), std::to_string(c.food + c.shortfall)) << c.what;
        EXPECT_EQ(TextAt(Food, "Own"), std::to_string(c.food)) << c.what;
        EXPECT_EQ(TextAt(Food, "Price"), std::to_string(c.shortfall)) << c.what;
        // Without closing it, OpenFood in the next case would find this pop-up still open and hand
        // it back with the old player's numbers.
        popup->CloseMethod();
        h.StepFrames(2);
    }
}

// A tap and a hold go through the same button, so the test guards against a tap counting twice,
// once as a click and once as a tick.
TEST_F(NotEnoughResourcesTest, PlusAndMinusStepOnceOnATapAndOncePerPressTickWhenHeld) {
    Player(0, 9);
    NotEnoughResourcesForFoodOrIronView* popup = OpenFood(100);
    ASSERT_TRUE(popup);
    ASSERT_EQ(Rows(popup).size(), 1u);
    NotEnoughResourcesForFoodOrIronItemView* row = Rows(popup)[0];
    ASSERT_EQ(row->CurrentSelectNum(), 1);

    Tap(ChestPath(0, "Add"));
    EXPECT_EQ(row->CurrentSelectNum(), 2) << "a tap adds exactly one";
    Tap(ChestPath(0, "Remove"));
    EXPECT_EQ(row->CurrentSelectNum(), 1);
    Tap(ChestPath(0, "Add"));
    EXPECT_EQ(row->CurrentSelectNum(), 2) << "also right after a minus";

    // Held for 0.4 s: a press tick every 0.1 s after the first, three in all, nothing more on release.
    HoldButton(ChestPath(0, "Add"), 0.4);
    EXPECT_EQ(row->CurrentSelectNum(), 5);
    EXPECT_EQ(row->SelectNumText->text, "5");
    // From 5, two seconds give far more ticks than the four chests left, so the count must stop at
    // the 9 held.
    HoldButton(ChestPath(0, "Add"), 2);
    EXPECT_EQ(row->CurrentSelectNum(), 9) << "at the chests held further ticks add nothing";
    EXPECT_FALSE(row->AddRepeatButton->Interactive);
    // That hold ended on a button turned off, without a release: the next tap still adds exactly one.
    row->RemoveOne();
    Tap(ChestPath(0, "Add"));
    EXPECT_EQ(row->CurrentSelectNum(), 9);
    // Nine ticks empty the row and two seconds leave plenty to spare, so this also checks that the
    // count does not go below 0.
    HoldButton(ChestPath(0, "Remove"), 2);
    EXPECT_EQ(row->CurrentSelectNum(), 0);
    EXPECT_FALSE(row->RemoveRepeatButton->Interactive);
    EXPECT_FALSE(row->UseButton->interactable);
}

TEST_F(NotEnoughResourcesTest, ChestsCoveringPartOfTheNeedKeepThePopupOpenAndChestsCoveringAllRunTheActionAndClose) {
    // The yield scales with the number of chests sent and is JSON text inside a string: two chests
    // answer [["u", ["p-food", 200]]].
    server->Reply("use_item", [](const testsupport::GameServer::Request& request) {
        const int32_t count = request.parameters["item_num"].get<int32_t>();
        return Json{{"yield_result", "[[\"u\", [\"p-food\", " + std::to_string(100 * count) + "]]]"}};
    });
    Player(500, 5);
    std::vector<std::string> after;
    NotEnoughResourcesForFoodOrIronView* popup =
        OpenFood(250, [&](const std::any& data) { after.push_back(std::any_cast<std::string>(data)); });
    ASSERT_TRUE(popup && Rows(popup).size() == 1u);
    // 250 / 100 rounds down to 2, so the preselection leaves 50 food uncovered. That is what makes
    // this first use a partial one.
    ASSERT_EQ(Rows(popup)[0]->CurrentSelectNum(), 2);
    Take();
    // The reply is held, so the mask is read before the reply can take it down.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "use_item"});
    Tap(ChestPath(0, "Use"));
    EXPECT_TRUE(MaskShown()) << "the waiting mask while the chests open";
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, kReplyWait));
    server->ReleaseHeld();
    Received(1);
    // The food arrives with the server's reply and not with the tap, so the test waits for 500 +
    // 200 = 700 before it looks at the pop-up again.
    ASSERT_TRUE(h.RunUntilExternal([&] { return user->Food == 700; }, kReplyWait));
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(server->Requests().back().name, "use_item");
    EXPECT_EQ(server->Requests().back().parameters["item_id"], "food100");
    ASSERT_TRUE(IsOpen(Food)) << "700 of the 750 needed";
    // The pop-up recalculates itself from the new stock: 750 - 700 leaves 50, and the price
    // follows.
    EXPECT_EQ(popup->ModelView().NeedValue, 50);
    EXPECT_EQ(TextAt(Food, "Price"), "50");
    EXPECT_EQ(Rows(popup)[0]->CurrentSelectNum(), 0) << "half a chest is not preselected";
    // The action must not run while anything is still missing.
    EXPECT_TRUE(after.empty());

    // Nothing is preselected now, so one chest is added by hand. It lifts the food to 800, past
    // the 750 needed, and the pop-up closes.
    Rows(popup)[0]->AddOne();
    Tap(ChestPath(0, "Use"));
    // The number is the total of requests since the test began, so the second use waits for 2.
    Received(2);
    ASSERT_TRUE(h.RunUntilExternal([&] { return !IsOpen(Food); }, kReplyWait));
    EXPECT_EQ(after, Strings{"payload"});
    EXPECT_TRUE(Has("refresh own resource"));
    EXPECT_FALSE(MaskShown());
}

// Two ways a chest use can stop short: the player cancels the overflow question before anything is
// sent, or the server refuses the request afterwards. In both the pop-up stays open, and a mask
// put up for the request must come down again.
TEST_F(NotEnoughResourcesTest, ARefusedChestUseHidesTheMaskAndAnOverflowAsksFirst) {
    // A refusal whose common reaction is only a notice tip, so the pop-up stays.
    server->Reply("use_item", Json{{"status", 30030}});
    Player(950, 5);
    NotEnoughResourcesForFoodOrIronView* popup = OpenFood(250);
    ASSERT_TRUE(popup && Rows(popup).size() == 1u);
    NotEnoughResourcesForFoodOrIronItemView* row = Rows(popup)[0];
    EXPECT_EQ(row->CurrentSelectNum(), 0) << "50 free: half a chest";

    // One chest of 100 with 50 free: the question, whose cancel closes only the bag's use pop-up.
    row->AddOne();
    // The bag's use pop-up, which opens outside the screen registry.
    engine::Node* bagPopup = ui->Layer(UiLayerEnum::Popup)->CreateChild("UseItemConfirmationPopupView");
    UiLayer::AddToLayer(*bagPopup, UiLayerEnum::Popup);
    Opened();
    Tap(ChestPath(0, "Use"));
    h.StepFrames(3);
    auto question = Dialogue("ConfirmDialogT2");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->Title, "error_popup_title");
    EXPECT_EQ(question->Contents, "100 food, room for 50");
    EXPECT_FALSE(question->ShowCloseBtn);
    // The question comes before the request, so a cancel has nothing to take back.
    EXPECT_EQ(server->RequestCount(), 0u);
    question->Button1CallBack();
    h.StepFrames(3);
    EXPECT_FALSE(bagPopup->ActiveSelf());
    EXPECT_TRUE(IsOpen(Food));
    // Cancelling keeps the chosen chest, so the player can lower the count or try again.
    EXPECT_EQ(row->CurrentSelectNum(), 1);

    // Confirmed, the chest goes out under the mask; the server's refusal hides the mask.
    Take();
    // The parameter object is still held by the test, so the confirm callback can be run although
    // the same question was cancelled above.
    question->Button0CallBack();
    EXPECT_TRUE(MaskShown());
    EXPECT_FALSE(Has("sound CostButtonClick")) << "the confirmation plays no cost sound";
    Received(1);
    // The mask blocks the screen while the request runs. If only a successful reply hid it, a
    // refusal would leave it up and this wait would run out.
    ASSERT_TRUE(h.RunUntilExternal([&] { return !MaskShown(); }, kReplyWait));
    EXPECT_TRUE(IsOpen(Food));
}

// Covers the choice of guide text and of the tile in focus. With a storage already standing the
// guide leads to it on tile 4, and otherwise to the plain on tile 5 where one can be built.
TEST_F(NotEnoughResourcesTest, AChestOfAFullResourceAndAPurchasePastTheStorageOpenTheStorageGuide) {
    struct Case {
        const char* what;
        bool storageStands;  // a food storage on tile 4, the only one the stronghold allows
        bool byChest;
        const char* text;
        const char* button;
        const char* focused;
    };
    const Case cases[] = {
        {"buy, buildable: the plain to build on", false, false, "ui_food_out_of_storage_build_desc",
         "ui_build_food_storage", "click 5 select"},
        {"buy, none more allowed: the storage", true, false, "ui_food_out_of_storage_desc", "ui_upgrade_food_storage",
         "click 4 select"},
        {"a chest with the food at its maximum", false, true, "ui_food_out_of_storage_build_desc",
         "ui_build_food_storage", "click 5 select"},
    };
    // The city's views stand on the tiles 0 to 7 whatever their players build there.
    Player(0);
    OpenCity();
    for (const Case& c : cases) {
        std::vector<Json> replaced;
        if (c.storageStands) replaced.push_back(BuildingAt("4", B::FoodStorage, 1));
        // For a purchase, 900 + 200 = 1100 does not fit into 1000. For a chest, the food is
        // already at 1000, so no chest can add anything and the guide replaces the overflow
        // question.
        Player(c.byChest ? 1000 : 900, 2, 0, replaced);
        NotEnoughResourcesForFoodOrIronView* popup = OpenFood(200);
        ASSERT_TRUE(popup) << c.what;
        // Another screen is opened as well, so that the test can show that going to the city
        // closes it too and not just the dialogue.
        ui->Manager().ShowUi("ResearchListPageView");
        h.StepFrames(3);
        Take();
        if (c.byChest) {
            NotEnoughResourcesForFoodOrIronItemView* row = Rows(popup).at(0);
            // With a full storage nothing is preselected, so one chest has to be chosen before the
            // use is asked for.
            row->AddOne();
            row->UseButtonClick();
        } else {
            Tap(Path(Food, "Gem"));
        }
        h.StepFrames(3);
        EXPECT_FALSE(IsOpen(Food)) << c.what;
        // The error sound belongs to the chest's path only. A purchase that does not fit opens the
        // guide without it.
        EXPECT_TRUE(Has("sound ErrorButtonClick") == c.byChest) << c.what;
        EXPECT_TRUE(Has("refresh own resource")) << c.what;
        auto guide = Dialogue("CommonDialogue");
        ASSERT_TRUE(guide) << c.what;
        EXPECT_EQ(guide->Title, "ui_out_of_storage");
        EXPECT_EQ(guide->Contents, c.text) << c.what;
        EXPECT_EQ(guide->Button0Contents, c.button) << c.what;
        EXPECT_FALSE(guide->Button1Contents.has_value());
        EXPECT_TRUE(guide->ShowCloseBtn);
        EXPECT_EQ(server->RequestCount(), 0u) << c.what << ": nothing bought or opened";

        Opened();
        Take();
        guide->Button0CallBack();
        h.StepFrames(3);
        EXPECT_FALSE(IsOpen("ResearchListPageView")) << c.what;
        EXPECT_FALSE(IsOpen("CommonDialogue")) << c.what;
        const Strings opened = Opened();
        EXPECT_NE(std::find(opened.begin(), opened.end(), "Hud"), opened.end()) << c.what;
        EXPECT_TRUE(Has("food to city")) << c.what;
        EXPECT_FALSE(Has("general to city")) << c.what;
        // The tile that gets the click shows which building was chosen: the text alone would not
        // reveal a wrong tile.
        EXPECT_TRUE(Has(c.focused)) << c.what;
        // Clears what the guide opened, so that the next case starts without it. The city itself
        // was opened once, before the loop.
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// The purchase is applied on the client as the request is sent, so gems, food and the action are
// checked before the request is looked at.
TEST_F(NotEnoughResourcesTest, BuyingWithGemsSendsTheRequestOrOpensTheGemShortage) {
    Player(500);
    user->ChannelGem->Free = 100;
    std::vector<std::string> after;
    NotEnoughResourcesForFoodOrIronView* popup =
        OpenFood(30, [&](const std::any& data) { after.push_back(std::any_cast<std::string>(data)); });
    ASSERT_TRUE(popup);
    Take();
    Tap(Path(Food, "Gem"));
    h.StepFrames(2);
    EXPECT_EQ(after, Strings{"payload"}) << "run as the request goes out";
    EXPECT_FALSE(IsOpen(Food));
    // 500 + 30, already there before the test waits for the server.
    EXPECT_EQ(user->Food, 530);
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "buy_resource");
    EXPECT_EQ(requests[0].parameters["resource"], "food");
    EXPECT_EQ(requests[0].parameters["num"], 30);
    EXPECT_EQ(requests[0].parameters["task_type"], "1");

    // 30 gems for 30 food with 20 held: the gem shortage, and the pop-up closes.
    user->ChannelGem->Free = 20;
    ASSERT_TRUE(OpenFood(30));
    Take();
    Tap(Path(Food, "Gem"));
    h.StepFrames(3);
    EXPECT_TRUE(Has("sound ErrorButtonClick"));
    EXPECT_FALSE(IsOpen(Food));
    ASSERT_TRUE(Dialogue("CommonDialogue"));
    EXPECT_EQ(Dialogue("CommonDialogue")->Title, "ui_insufficient_gems");
    // Still the one request from the first purchase, so the second attempt sent nothing.
    EXPECT_EQ(server->RequestCount(), 1u);
}

// The price shown and the gems charged are checked against the same number, so a different
// rounding in either of them fails here.
TEST_F(NotEnoughResourcesTest, ThePopupShowsExactlyWhatThePurchaseCharges) {
    struct Case {
        int32_t shortfall;
        int32_t rate;
        int32_t price;
    };
    // 300000 x 10000 is past 32 bits: the price must not wrap.
    const Case cases[] = {{150, 10000, 150}, {150, 15, 1}, {0, 10000, 0}, {0, 15, 0}, {300000, 10000, 300000}};
    // More than the highest price in the table, so no case ends in the gem shortage.
    constexpr int32_t gems = 400000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shortfall) + " at " + std::to_string(c.rate));
        data.Setting.FoodIronExchangeToGemRate = c.rate;
        Player(0);
        // The largest purchase of 300000 would not fit into the usual 1000, and the storage guide
        // would open instead of the purchase going through.
        user->MaxFood = 1000000;
        user->ChannelGem->Free = gems;
        NotEnoughResourcesForFoodOrIronView* popup = OpenFood(c.shortfall);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->GemPriceText->text, std::to_string(c.price));
        Tap(Path(Food, "Gem"));
        h.StepFrames(2);
        EXPECT_FALSE(IsOpen(Food));
        EXPECT_EQ(gems - user->ChannelGem->Free, c.price) << "charged what was shown";
        EXPECT_EQ(user->Food, c.shortfall);
    }
}

// The general pop-up runs its action when its own purchase succeeds. The test makes that purchase
// fail and then lets other purchases go through, to prove that the failed one is no longer waited
// for.
TEST_F(NotEnoughResourcesTest, TheGeneralPopupBuysShowsTheStoreAndForgetsARefusedPurchase) {
    Player(500);
    user->ChannelGem->Free = 100;
    // The limit decides the outcome below: 20 recruits are refused and 5 fit.
    user->MaxRecruits = 10;
    int runs = 0;
    const auto open = [&](PlayerResourceEnum resource, int64_t need) {
        auto record = std::make_shared<NotEnoughResourceViewParam>();
        record->ResourceEnum = resource;
        record->NeedValue = need;
        // Counts the runs over all the pop-ups opened in this test, so the value must stay 0 until
        // the last purchase.
        record->AfterBuyAction = [&](const std::any&) { ++runs; };
        record->TaskType = GdsEnumTaskType::HeroLevelUp;
        ShowUi(General, std::shared_ptr<UiViewParam>(record));
        return Open<NotEnoughResourcesView>(General);
    };
    NotEnoughResourcesView* popup = open(PlayerResourceEnum::Recruits, 20);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextAt(General, "Title"), "ui_insufficient_resources");
    EXPECT_EQ(TextAt(General, "GemDesc"), "ui_get_more_with_gems");
    EXPECT_EQ(TextAt(General, "GemsLabel"), "ui_you_have");
    EXPECT_EQ(TextAt(General, "NotNow/Label"), "ui_think");
    EXPECT_EQ(TextAt(General, "Desc"), "ui_iron_not_enough") << "every kind but food reads the iron text";
    EXPECT_EQ(TextAt(General, "Gems"), "100");
    EXPECT_EQ(popup->CostBtn->NeedNumber(), 20);

    // 20 recruits do not fit 10: the command refuses, the pop-up stays and stops waiting for it. (Without the
    // entered game the common error reaction, which clears the screens, stays out of it.)
    AnyDataChangeListener::EnterGameBefore = false;
    Tap(Path(General, "Cost"));
    EXPECT_TRUE(IsOpen(General));
    EXPECT_EQ(runs, 0);
    // Another screen's purchase while it is open, and one after it closed, never run its action.
    ASSERT_TRUE(OpenFood(30));
    Tap(Path(Food, "Gem"));
    EXPECT_EQ(runs, 0);
    popup->CloseMethod();
    h.StepFrames(2);
    ASSERT_TRUE(OpenFood(30));
    Tap(Path(Food, "Gem"));
    // These are the two food purchases. The refused recruits never reached the server.
    Received(2);
    EXPECT_EQ(runs, 0);
    AnyDataChangeListener::EnterGameBefore = true;

    // Not now closes; add gems closes the Popup layer and opens the store's cycle-package page.
    ASSERT_TRUE(open(PlayerResourceEnum::Recruits, 5));
    Tap(Path(General, "NotNow"));
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(General));
    ASSERT_TRUE(open(PlayerResourceEnum::Recruits, 5));
    // Read once before the tap, so that the list compared below holds only what the tap opens.
    Opened();
    Tap(Path(General, "AddGems"));
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(General));
    EXPECT_EQ(Opened(), Strings{"MallView"});
    auto page = Param<MallViewIps>("MallView");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->MallPage, MallPage::CyclePackage);

    // Recruits that fit: bought, the action runs as the request goes out.
    ASSERT_TRUE(open(PlayerResourceEnum::Recruits, 5));
    Tap(Path(General, "Cost"));
    h.StepFrames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(IsOpen(General));
    // The third request of the test, after the two food purchases. HeroLevelUp, set in open, is
    // sent as the task type "6".
    const auto requests = Received(3);
    EXPECT_EQ(requests.back().parameters["resource"], "recruits");
    EXPECT_EQ(requests.back().parameters["task_type"], "6");
}

// Both pop-ups lead to the same guide, which has to remember who opened it. The food total of 900
// + 200 is past the storage limit, and with no storage built the guide points to the plain on tile
// 5.
TEST_F(NotEnoughResourcesTest, TheGuideFromTheGeneralPopupRaisesItsOwnToCityEvent) {
    Player(900);
    OpenCity();
    auto record = std::make_shared<NotEnoughResourceViewParam>();
    record->ResourceEnum = PlayerResourceEnum::Food;
    record->NeedValue = 200;
    ShowUi(General, std::shared_ptr<UiViewParam>(record));
    ASSERT_TRUE(Open<NotEnoughResourcesView>(General));
    Tap(Path(General, "Cost"));
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(General));
    auto guide = Dialogue("CommonDialogue");
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->Contents, "ui_food_out_of_storage_build_desc");
    Take();
    guide->Button0CallBack();
    h.StepFrames(3);
    EXPECT_TRUE(Has("general to city"));
    EXPECT_FALSE(Has("food to city"));
    EXPECT_TRUE(Has("click 5 select"));
}

}  // namespace
}  // namespace screenstest
