// The exchange screen and its selection pop-up opened by name on the engine harness: what the screen shows
// before and after a pick, the order of its refusals, the candidates the selection offers, the take-off of a
// worn rare piece before it is handed on, and the trade as the loopback game server receives it.

#include "features/equipment/exchange/EquipmentExchangeUpView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/commands/EquipmentWearCommand.h"
#include "features/equipment/exchange/EquipmentExchangeSelectPopupView.h"
#include "features/equipment/exchange/tests/ExchangeDesignData.h"
#include "features/equipment/model/EquipmentFilterManager.h"
#include "features/equipment/tests/EquipmentScreenServer.h"
#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace equipment_exchange_screens_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;
using OJson = nlohmann::ordered_json;
using Texts = std::vector<std::string>;

// Works on its own copy of the node, so the caller's JSON stays unchanged and the result has to be
// used.
Json Sized(Json node, std::pair<float, float> size) {
    node["rect"]["sizeDelta"] = {size.first, size.second};
    return node;
}

// Puts image, button and label button on one node and wires the last to the other two. The
// references consist of the bare name, so the node must sit directly under the template's root;
// deeper down they would need the full path.
Json LabelButtonNode(const std::string& name, std::pair<float, float> at) {
    return dialoguetest::Node(
        name,
        Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}},
                     Json{{"type", "LabelButton"},
                          {"fields", {{"Btn", Ref(name + "#engine::Button")}, {"Bg", Ref(name + "#engine::Image")}}}}}),
        Json::array(), at);
}

// Builds the smallest prefab in which the view's fields all resolve. Each reference is a node path
// from the root plus, after the hash sign, the component wanted there; renaming a node means
// changing its reference as well.
std::string ScreenTemplate() {
    Json stars = Json::array();
    Json starNodes = Json::array();
    // Five stars are supplied so that a 4-star piece must light four and leave one dark.
    for (int i = 0; i < 5; ++i) {
        stars.push_back(Ref("Chosen/Star" + std::to_string(i)));
        starNodes.push_back(dialoguetest::Node("Star" + std::to_string(i)));
    }
    for (const char* child : {"Image", "Level"})
        starNodes.push_back(dialoguetest::Node(
            child, Json::array({Json{{"type", std::string(child) == "Image" ? "engine::Image" : "engine::Text"}}})));
    // The suit text gets a holder of its own because the view hides the text's parent. Placed
    // directly under Chosen, a piece without a suit would hide the whole Chosen panel.
    starNodes.push_back(dialoguetest::Node("Suit", Json::array(), Json::array({dialoguetest::Text("Text")})));
    Json fields = {{"ExchangeEquipPanel", Ref("Result")},
                   {"ExchangeNoticeText", Ref("Result/Notice#engine::Text")},
                   {"ExchangeEquipIcon", Ref("Result/Icon#engine::Image")},
                   {"SelectedEquipRoot", Ref("Chosen")},
                   {"SelectedEquipmentImage", Ref("Chosen/Image#engine::Image")},
                   {"SelectedEquipStars", stars},
                   {"SelectedEquipLevelText", Ref("Chosen/Level#engine::Text")},
                   {"SelectedEquipSuitText", Ref("Chosen/Suit/Text#engine::Text")},
                   {"RemainTimesNotice", Ref("Remain#engine::Text")},
                   {"EventLeftTimeNoticeText", Ref("Left#ShowTimeText")},
                   {"SelectEquipButton", Ref("Select#engine::Button")},
                   {"CancelButton", Ref("Cancel#LabelButton")},
                   {"ExchangeButton", Ref("Exchange#LabelButton")},
                   {"GemCostText", Ref("Gems#engine::Text")},
                   {"CloseButtons", Json::array()}};
    // The three buttons lie 300 apart on one row, so that a tap at the centre of one does not land
    // on its neighbour.
    return dialoguetest::TemplateText(
        EquipmentExchangeUpView::Name, "EquipmentExchangeUpView", fields,
        Json::array(
            {dialoguetest::Node(
                 "Result", Json::array(),
                 Json::array({dialoguetest::Text("Notice"),
                              dialoguetest::Node("Icon", Json::array({Json{{"type", "engine::Image"}}}))})),
             dialoguetest::Node("Chosen", Json::array(), starNodes), dialoguetest::Text("Remain"),
             dialoguetest::Node("Left", Json::array({Json{{"type", "engine::Text"}}, Json{{"type", "ShowTimeText"}}})),
             dialoguetest::Button("Select", {-300, -850}), LabelButtonNode("Cancel", {0, -850}),
             LabelButtonNode("Exchange", {300, -850}), dialoguetest::Text("Gems")}));
}

// Builds the selection pop-up around a staggered grid. The grid clones its cells from templates
// that are themselves children of the grid node, and the cards carry a real button so that tests
// can tap them.
std::string PopupTemplate() {
    const std::string grid = "Grid";
    const std::string card = grid + "/EquipmentCardStandard";
    const std::pair<float, float> cell{200, 250};
    // The child name Tap matters twice: the card's ClickButton refers to it, and TapCard looks it
    // up by that name.
    Json cardCell = Sized(dialoguetest::Node("EquipmentCardStandard",
                                             Json::array({Json{{"type", "EquipmentCardStandard"},
                                                               {"fields",
                                                                {{"ClickButton", Ref(card + "/Tap#engine::Button")},
                                                                 {"SelectedImage", Ref(card + "/Selected")},
                                                                 {"LockMask", Ref(card + "/Lock")}}}}}),
                                             Json::array({dialoguetest::Node("Selected"), dialoguetest::Node("Lock"),
                                                          dialoguetest::Button("Tap", {0, 0})})),
                          cell);
    Json titleCell =
        Sized(dialoguetest::Node(
                  "EquipCardTitle",
                  Json::array({Json{{"type", "EquipmentFilterTitleBarPanel"},
                                    {"fields", {{"TitleText", Ref(grid + "/EquipCardTitle/Title#engine::Text")}}}}}),
                  Json::array({dialoguetest::Text("Title")})),
              cell);
    // Besides the card come a suit title and two empty cells; they carry no card component, which
    // is how Cards and TapCard tell them apart.
    Json cells = Json::array({cardCell, titleCell, Sized(dialoguetest::Node("EquipCardEmptyStart"), cell),
                              Sized(dialoguetest::Node("EquipCardEmptyEnd"), cell)});
    Json templates = Json::array();
    Json children = Json::array({Sized(dialoguetest::Node("Content"), {1080, 1920})});
    for (Json& c : cells) {
        templates.push_back(Ref(grid + "/" + c["name"].get<std::string>()));
        // Must be set before the push below, which stores a copy. The templates stay inactive so
        // that they are not themselves seen as cells.
        c["active"] = false;
        children.push_back(c);
    }
    Json view = Sized(
        dialoguetest::Node(
            grid,
            Json::array({Json{{"type", "engine::Image"}},
                         Json{{"type", "engine::ScrollRect"},
                              {"fields", {{"content", Ref(grid + "/Content")}, {"horizontal", false}}}},
                         Json{{"type", "engine::LoopStaggeredGridView"}, {"fields", {{"itemTemplates", templates}}}}}),
            children),
        {1080, 1500});
    Json fields = {{"NoEquipments", Ref("None")},
                   {"EquipmentStaggeredGridView", Ref("Grid#engine::LoopStaggeredGridView")},
                   {"NotSelectNoticeObject", Ref("Notice")},
                   {"ExchangeButton", Ref("Exchange#LabelButton")},
                   {"CloseButtons", Json::array()}};
    return dialoguetest::TemplateText(EquipmentExchangeSelectPopupView::Name, "EquipmentExchangeSelectPopupView",
                                      fields,
                                      Json::array({view, LabelButtonNode("Exchange", {0, -850}),
                                                   dialoguetest::Node("None"), dialoguetest::Node("Notice")}));
}

// The player holds 45 gems and the pieces p3 (3 stars), p4 and q4 (4 stars), pz (3 stars, no entry), v2 (2
// stars) and p5 (the suit's 5-star piece); rare from 4 stars.
class EquipmentExchangeScreensTest : public ::testing::Test {
protected:
    // Prepares the static registries, the design data, the language and the assets first, and the
    // player and time last. Shared state is cleared before it is filled, so a test does not depend
    // on which one ran before it.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterEquipmentCommands();
        // Component types stay registered from one test to the next, unlike the command catalogue
        // cleared above, so the widgets are registered only when they are not yet known.
        if (!engine::ComponentRegistry::Instance().Find(EquipmentExchangeUpView::Name)) RegisterEquipmentWidgets();
        exchangetest::AddExchangeData(data);
        data.Load();
        // The texts are short and all different, so that an assertion on a text also proves which
        // key was looked up.
        testsupport::LoadLanguage(
            {"equip_evolve_today_left=Left {0}\nequip_evolve_tip_3=Sure in {0}\n"
             "equip_evolve_tip_2=Normal\nui_equip_exchange_no_times=No times\n"
             "ui_equip_exchange_need_select=Choose\nui_insufficient_gems_tip=Gems\n"
             "ui_select_exchange_equip=Pick one\nsuit=Iron\n"});
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The material that greyed buttons load; Grey recognises them by it.
        h.Content().Put("Common/Materials/UiGray", R"({"name": "UiGray"})");
        for (const char* icon : {"icon", "icon_x3", "icon_x4", "icon_y4", "icon_z3", "icon_v2", "icon_x5"})
            h.Content().Put(icon, "sprite");
        // One placeholder for each part that GetExchangeEquipmentIcon knows.
        for (const char* part : {"UnknownSword", "UnknownHelmet", "UnknownArmor", "UnknownShoe"})
            h.Content().Put(std::string("Hero/Equipment/Sprites/EquipmentExchangeUp/") + part, "sprite");
        // The templates go under the paths the screen registry names, since the views are opened
        // by name and load from there.
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentExchangeUpView::Name)->path), ScreenTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentExchangeSelectPopupView::Name)->path),
                        PopupTemplate());
        // A stock template is enough for the take-off confirmation: the tests check only that it
        // was opened, and send its command themselves.
        ui.AddScreenTemplate("TakeOffEquipmentCheckPopupView");
        // Two trades left, and a counter of 3 under key 2, the one the model reads for the rare
        // trade.
        UsePlayer(R"({"0": {"id": "0", "next_refresh_time": 900, "remain_times": 2, "guarantee_times": {"2": 3}}})");
        // The current event period ends at 200 in the test data, so this leaves 50 on the
        // countdown.
        UserDataUpdateManager::Time = 150;
        // The countdown steps on the foundation's clock: a manual one keeps it from ticking when a second of wall
        // time passes between the screen's opening and the test's reading.
        Foundation::Utility::SetClock(std::make_shared<engine::ManualClock>());
        // Tips go into the trace in the order shown, so a test can compare the whole list and
        // notice an extra one too.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
    }
    // Static events, caches and the clock outlive the fixture, so they are put back here for
    // whichever test runs next.
    void TearDown() override {
        EquipmentCardStandard::ResetStaticFields();
        EquipmentExchangeSelectPopupView::ResetStaticFields();
        EquipmentFilterManager::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
    }
    // Replaces the player as a whole. The records are pasted in as raw JSON, and the two wearers
    // are hero ids for p5 and p4; an empty id means not worn. The gems come from two channels, 30
    // and 15, which the screen must show as 45. Call it before opening a screen, since the views
    // read the player when they refresh.
    void UsePlayer(const std::string& records, const std::string& wearer5 = "", const std::string& wearer4 = "") {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100, "level": 30,
            "channel_gem": {"free": 30, "google": 15},
            "heroes": {"hero1": {"id": "hero1", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1},
                       "hero2": {"id": "hero2", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1}},
            "equipments": {"p3": {"id": "p3", "base_id": "x3", "level": 2},
                           "p4": {"id": "p4", "base_id": "x4", "level": 5, "hero_id": ")" +
                                             wearer4 + R"("},
                           "q4": {"id": "q4", "base_id": "y4", "level": 1},
                           "pz": {"id": "pz", "base_id": "z3", "level": 1},
                           "v2": {"id": "v2", "base_id": "v2", "level": 1},
                           "p5": {"id": "p5", "base_id": "x5", "level": 1, "hero_id": ")" +
                                             wearer5 + R"("}},
            "equipment_up_events": )" + records +
                                             "}");
        // The pieces are set up before the player is published, so that no reader meets a
        // half-prepared one.
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
    }

    // Opens the screen and steps a few frames so that loading and the first refresh can finish. It
    // returns null when the screen did not appear, so callers assert on the result.
    EquipmentExchangeUpView* Screen() {
        ui.Manager().ShowUi(EquipmentExchangeUpView::Name);
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Normal)->Find(EquipmentExchangeUpView::Name);
        return node ? node->GetComponent<EquipmentExchangeUpView>() : nullptr;
    }
    EquipmentExchangeSelectPopupView* Popup() {
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(EquipmentExchangeSelectPopupView::Name);
        // A closed pop-up may still exist as an inactive node, so it counts as open only while it
        // is active in the hierarchy.
        return node && node->ActiveInHierarchy() ? node->GetComponent<EquipmentExchangeSelectPopupView>() : nullptr;
    }
    // Opens the selection without going through the screen. No chosen id is passed, so no piece is
    // left out on that account.
    EquipmentExchangeSelectPopupView* OpenPopup(EquipmentStarFilterEnum stars) {
        auto param = std::make_shared<EquipmentExchangeParam>();
        param->StarFilterEnum = stars;
        ui.Manager().ShowUi(EquipmentExchangeSelectPopupView::Name, std::shared_ptr<UiViewParam>(param));
        h.StepFrames(4);
        return Popup();
    }
    // The ids of the cards the selection shows, sorted.
    Texts Cards(EquipmentExchangeSelectPopupView* view) {
        Texts cards;
        engine::LoopStaggeredGridView* grid = view->EquipmentStaggeredGridView.Get();
        // Reads only cells the grid has on show; a candidate scrolled out of sight would be
        // missing from the result.
        for (int i = 0; i < grid->ItemTotalCount(); ++i)
            if (engine::Node* item = grid->ShownItemByIndex(i))
                if (auto* card = item->GetComponent<EquipmentCardStandard>()) cards.push_back(card->Id());
        // Sorted so that the tests compare which pieces are offered and do not depend on the
        // grouping by suit.
        std::sort(cards.begin(), cards.end());
        return cards;
    }
    // Taps the middle of the card's button on the screen instead of calling the view, so that hit
    // testing and the card's own click event take part.
    void TapCard(EquipmentExchangeSelectPopupView* view, const std::string& id) {
        engine::LoopStaggeredGridView* grid = view->EquipmentStaggeredGridView.Get();
        for (int i = 0; i < grid->ItemTotalCount(); ++i)
            if (engine::Node* item = grid->ShownItemByIndex(i))
                if (auto* card = item->GetComponent<EquipmentCardStandard>(); card && card->Id() == id) {
                    h.TapAt(engine::RectTransformUtility::ScreenCentre(*item->Find("Tap")));
                    h.StepFrames(2);
                    return;
                }
        // Records the failure without ending the test, so later expectations still run and may
        // fail as a consequence.
        ADD_FAILURE() << "no card shows " << id;
    }
    // Taps a direct child of the screen by name, then steps three frames to let the click and the
    // redraw go through.
    void TapScreen(const std::string& control) {
        h.Tap(std::string("UiCanvas/Normal/") + EquipmentExchangeUpView::Name + "/" + control);
        h.StepFrames(3);
    }
    void TapPopup(const std::string& control) {
        h.Tap(std::string("UiCanvas/Popup/") + EquipmentExchangeSelectPopupView::Name + "/" + control);
        h.StepFrames(3);
    }
    // Greying puts a material on the background image and the normal look has none, so the pointer
    // alone tells the state.
    static bool Grey(const engine::Ref<LabelButton>& button) { return button->Bg->material != nullptr; }

    // The interface and server fixtures are built on the harness, so it must be declared before
    // them; members are destroyed in reverse order, which ends the harness after its users.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    equipmenttest::ScreenServer net{h};
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Texts trace;
    // Declared after the trace it writes to, so the subscription ends before the trace is
    // destroyed.
    Event<const std::string&, bool>::Subscription tips;
};

}  // namespace

// Walks through one visit to the screen: no pick, a pick that costs too much, an affordable one
// that is traded, and finally no trades left. Each step builds on the state of the one before, so
// the order cannot be changed freely.
TEST_F(EquipmentExchangeScreensTest, TheScreenShowsThePickAndRefusesInOrderBeforeSendingTheTrade) {
    net.Connect();
    EquipmentExchangeUpView* view = Screen();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->ExchangeEquipPanel->ActiveSelf());
    EXPECT_FALSE(view->SelectedEquipRoot->ActiveSelf());
    EXPECT_EQ(view->RemainTimesNotice->text, "Left 2");
    // No piece means price 0, against the 30 and 15 gems held.
    EXPECT_EQ(view->GemCostText->text, "0/45");
    // End of the period at 200 less the current time 150.
    EXPECT_EQ(view->EventLeftTimeNoticeText->Seconds(), 50);
    EXPECT_TRUE(Grey(view->ExchangeButton));
    EXPECT_TRUE(Grey(view->CancelButton));
    TapScreen("Exchange");
    // A greyed button still answers a tap, and with two trades left the missing choice is the
    // first reason that applies.
    EXPECT_EQ(trace, (Texts{"tip Choose"}));

    // The selection offers the three- and four-star pieces of every part.
    TapScreen("Select");
    EquipmentExchangeSelectPopupView* popup = Popup();
    ASSERT_TRUE(popup);
    // v2 with 2 stars and p5 with 5 are filtered out. pz is offered although no exchange entry
    // takes it, since the selection goes by stars.
    EXPECT_EQ(Cards(popup), (Texts{"p3", "p4", "pz", "q4"}));
    TapCard(popup, "p4");
    TapPopup("Exchange");
    EXPECT_FALSE(Popup());
    // The id travelled from the pop-up through the static event into the screen's model.
    EXPECT_EQ(view->ModelView().SelectEquipmentId, "p4");
    EXPECT_TRUE(view->ExchangeEquipPanel->ActiveSelf());
    EXPECT_EQ(view->ExchangeNoticeText->text, "Sure in 7") << "the guarantee limit 10 less the counter 3";
    EXPECT_EQ(view->ExchangeEquipIcon->sprite.address, "Hero/Equipment/Sprites/EquipmentExchangeUp/UnknownSword");
    EXPECT_EQ(view->SelectedEquipmentImage->sprite.address, "icon_x4");
    EXPECT_EQ(view->SelectedEquipLevelText->text, "5");
    // Counts the star nodes that are switched on, four out of the five in the template.
    EXPECT_EQ(std::count_if(view->SelectedEquipStars.begin(), view->SelectedEquipStars.end(),
                            [](const engine::NodeRef& star) { return star->ActiveSelf(); }),
              4);
    EXPECT_FALSE(view->SelectedEquipSuitText->GetNode()->Parent()->ActiveSelf()) << "no suit";
    // The price of p4 is 50, more than the 45 held, which sets up the refusal tested next.
    EXPECT_EQ(view->GemCostText->text, "50/45");
    // The button depends on trades and choice only, so it is not grey even though the gems fall
    // short.
    EXPECT_FALSE(Grey(view->ExchangeButton));
    // Drops the earlier tip, so that the next comparison sees only what this tap causes.
    trace.clear();
    TapScreen("Exchange");
    EXPECT_EQ(trace, (Texts{"tip Gems"}));

    // The piece chosen is not offered again; a cleared choice greys the buttons.
    TapScreen("Select");
    popup = Popup();
    ASSERT_TRUE(popup);
    // p4 is still the screen's choice and is therefore missing from the list this time.
    EXPECT_EQ(Cards(popup), (Texts{"p3", "pz", "q4"}));
    TapCard(popup, "q4");
    TapPopup("Exchange");
    // The hint has no number now, which also proves that the rare mark left by p4 was cleared.
    EXPECT_EQ(view->ExchangeNoticeText->text, "Normal");
    // 40 is within the 45 held, so this piece can go through to the server.
    EXPECT_EQ(view->GemCostText->text, "40/45");

    // The answer is prepared before the tap. It grants a new piece and sets the trades left to 0,
    // but says nothing of gems or of the piece given away.
    net.server->Reply("exchange_equipment_up",
                      OJson{{"equipments", {{"n1", "x5"}}},
                            {"equipment_up", {{"id", "0"}, {"next_refresh_time", 900}, {"remain_times", 0}}}});
    trace.clear();
    TapScreen("Exchange");
    // Waits for the one request to be answered; the frames stepped afterwards let the reply reach
    // the model and the screen.
    ASSERT_TRUE(net.network->UntilAnswered(*net.server, 1));
    h.StepFrames(3);
    // The request must name the second pick, not p4, which was chosen before it.
    EXPECT_EQ(net.server->Requests().back().parameters.value("equip_id", ""), "q4");
    // No refusal was shown on the way to the server.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(view->ModelView().SelectEquipmentId, "") << "the choice empties after the reply";
    EXPECT_FALSE(view->ExchangeEquipPanel->ActiveSelf());
    EXPECT_EQ(view->RemainTimesNotice->text, "Left 0");
    // With the choice gone the price is 0 again. The 5 gems are 45 less 40, taken off on the
    // player's side since the reply holds no balance.
    EXPECT_EQ(view->GemCostText->text, "0/5");
    // The traded piece is gone from the player although the reply did not list it.
    EXPECT_FALSE(user->GetEquipment("q4"));

    // With no trade left the button is greyed and says so first, even with a piece chosen.
    view->OnEquipmentSelectEvent("p3");
    // The pick was given straight to the handler, without the pop-up, so only the redraw has to be
    // waited for.
    h.StepFrames(2);
    EXPECT_TRUE(Grey(view->ExchangeButton));
    // Cancel depends on the choice alone and stays usable when the trades have run out.
    EXPECT_FALSE(Grey(view->CancelButton));
    TapScreen("Exchange");
    // The count is tested first, so this is the only tip, whatever the piece costs.
    EXPECT_EQ(trace, (Texts{"tip No times"}));
    TapScreen("Cancel");
    EXPECT_EQ(view->ModelView().SelectEquipmentId, "");
    EXPECT_TRUE(Grey(view->CancelButton));
    // Still the single trade from before: neither the refusals nor the cancelled choice sent
    // anything.
    EXPECT_EQ(net.server->Requests().size(), 1u);
}

// Covers both sides of the rare star, which is 4 here: the worn 4-star p4 is handed on directly,
// while the worn 5-star p5 has to be taken off first. The pop-up is opened by itself, and a
// subscriber to its static event records what it hands on.
TEST_F(EquipmentExchangeScreensTest, AWornPieceAboveTheRareStarIsTakenOffBeforeItIsHandedOn) {
    // p5 is worn by hero1 and p4 by hero2, so that taking one off cannot be confused with the
    // other.
    UsePlayer(R"({"0": {"id": "0", "next_refresh_time": 900, "remain_times": 2}})", "hero1", "hero2");
    Texts picks;
    // The handler holds references to locals of this test, so the subscription is kept in a local
    // as well and ends with them.
    auto pick = EquipmentExchangeSelectPopupView::EquipSelectedEvent.Subscribe(
        [&](const std::string& id) { picks.push_back(id); });

    // All stars are allowed, because p5 would not be offered under the screen's own three- and
    // four-star filter.
    EquipmentExchangeSelectPopupView* popup = OpenPopup(EquipmentStarFilterEnum::All);
    ASSERT_TRUE(popup);
    // Tapped before a card is chosen, so the pop-up has nothing to hand on.
    TapPopup("Exchange");
    EXPECT_EQ(trace, (Texts{"tip Pick one"}));
    EXPECT_TRUE(Popup()) << "no pick keeps the pop-up open";
    EXPECT_TRUE(popup->NotSelectNoticeObject->ActiveSelf());
    EXPECT_TRUE(Grey(popup->ExchangeButton));

    // At the rare star itself the worn piece is handed on as it is.
    TapCard(popup, "p4");
    // Choosing a card hides the notice and wakes the button together.
    EXPECT_FALSE(popup->NotSelectNoticeObject->ActiveSelf());
    EXPECT_FALSE(Grey(popup->ExchangeButton));
    TapPopup("Exchange");
    EXPECT_EQ(picks, (Texts{"p4"}));
    EXPECT_FALSE(Popup());
    // Handing the piece on did not take it off its hero.
    EXPECT_EQ(user->GetEquipment("p4")->HeroId, "hero2");

    // Above it the take-off confirmation comes first; the pick follows the take-off's local success.
    popup = OpenPopup(EquipmentStarFilterEnum::All);
    // The pop-up closed after the first pick, so it is opened afresh and p5 has to be chosen in
    // it.
    ASSERT_TRUE(popup);
    TapCard(popup, "p5");
    TapPopup("Exchange");
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("TakeOffEquipmentCheckPopupView"));
    // p5 is held back: the list still has only the first pick while the confirmation is open.
    EXPECT_EQ(picks, (Texts{"p4"}));
    // The pop-up stays open behind the confirmation, because it is the one that waits for the
    // take-off and then hands the pick on.
    EXPECT_TRUE(Popup());
    // What the confirmation sends once accepted.
    std::make_shared<EquipmentWearCommand>(150, user, Texts{"p5"}, "")->Execute();
    // The command was run with an empty hero id, which takes the piece off. No server was
    // connected in this test, so the local success alone must carry the pick forward.
    h.StepFrames(2);
    // p5 arrives exactly once, after p4.
    EXPECT_EQ(picks, (Texts{"p4", "p5"}));
    EXPECT_FALSE(Popup());
    EXPECT_EQ(user->GetEquipment("p5")->HeroId, "");
}

// Opens the selection twice with different stars, first with one match and then with none, so that
// the empty notice is seen both hidden and shown.
TEST_F(EquipmentExchangeScreensTest, WithoutThreeOrFourStarPiecesTheSelectionShowsItsEmptyNotice) {
    EquipmentExchangeSelectPopupView* popup = OpenPopup(EquipmentStarFilterEnum::Two);
    ASSERT_TRUE(popup);
    // v2 is the only 2-star piece, and one card is enough to keep the notice away.
    EXPECT_EQ(Cards(popup), (Texts{"v2"}));
    EXPECT_FALSE(popup->NoEquipments->ActiveSelf());
    // Closed first, so that the second opening starts with its own parameter and a new list.
    popup->CloseMethod();
    h.StepFrames(2);

    // Removes the 3- and 4-star pieces. v2 and p5 remain, so the list is empty because of the
    // filter and not because the player owns nothing.
    user->EquipmentDecompose({"p3", "p4", "q4", "pz"});
    popup = OpenPopup(EquipmentStarFilterEnum::Three | EquipmentStarFilterEnum::Four);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Cards(popup).empty());
    // Checked together with the empty list, since a grid without cards alone would leave the
    // player with a blank pop-up.
    EXPECT_TRUE(popup->NoEquipments->ActiveSelf());
}

// Starts with a record that is present but null, then supplies it while the screen is open. The
// first half shows that Refresh touches nothing, the second that the same view recovers without
// being opened again.
TEST_F(EquipmentExchangeScreensTest, WhileTheCurrentRecordIsMissingOrPendingTheScreenShowsNothing) {
    // The key 0 exists with a null value, which the model must treat like a record that is not
    // there.
    UsePlayer(R"({"0": null})");
    EquipmentExchangeUpView* view = Screen();
    ASSERT_TRUE(view);
    // The text is still the template's empty one; a refresh that ran would have written a count.
    EXPECT_EQ(view->RemainTimesNotice->text, "");
    EXPECT_TRUE(view->ExchangeEquipPanel->ActiveSelf()) << "left as the template has it";

    // The record arrives: the next notice shows it.
    user->EquipmentUpEvents->insert_or_assign("0", std::make_shared<EquipmentUp>(EquipmentUp{"0", 900, 3, {}}));
    // Changing the map raises no notice by itself, so it is sent by hand to make the active model
    // reread the player.
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    h.StepFrames(2);
    // The 3 is the remaining count given to the record just inserted.
    EXPECT_EQ(view->RemainTimesNotice->text, "Left 3");
    // Now hidden because no piece is chosen, which shows that the full refresh has run this time.
    EXPECT_FALSE(view->ExchangeEquipPanel->ActiveSelf());
}

}  // namespace equipment_exchange_screens_test
