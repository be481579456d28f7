// The equipment detail pop-up opened by name on the engine harness in its three modes: the buttons each mode
// and piece state shows, the enchant rows of the own piece with their next unlock level, the lock and decompose
// taps against the loopback game server, and the pop-up following the piece a wear reply names.

#include "features/equipment/detail/EquipmentDetailPopupView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/widgets/EquipmentEnchantingEntryItem.h"
#include "features/equipment/tests/EquipmentScreenServer.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/EquipmentParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace equipment_detail_popup_view_test {

namespace {

using dialoguetest::Button;
using dialoguetest::Json;
using dialoguetest::Node;
using dialoguetest::Ref;
using dialoguetest::Text;
using Mode = EquipmentDetailPopupViewShowType;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// The order matters: Shown pairs these names by position with its own list of button references.
// Each name also serves as the node name in the template, and with "Button" added it is the field
// that node is bound to.
const char* const Buttons[] = {"Enhance", "Evolve", "Refining", "Lock", "UnWield", "Replace", "Decompose"};

// Builds the smallest screen template the tests can read. Fields are bound by "path#type"
// references, where a path names nodes from the template root down, so "Row/Value" is the Value
// child of Row. Members of the view that have no entry here, such as the base attribute and suit
// contents, stay unbound, and a test that wants to read one must add both its node and its field.
std::string DetailTemplate() {
    Json row = Node("Row",
                    Json::array({Json{{"type", "EquipmentEnchantingEntryItem"},
                                      {"fields",
                                       {{"DescriptionText", Ref("Row/Description#engine::Text")},
                                        {"ValueText", Ref("Row/Value#engine::Text")},
                                        {"EnchantingButton", Ref("Row/Enchant#engine::Button")},
                                        {"EnchantingButtonText", Ref("Row/Enchant/Label#engine::Text")}}}}}),
                    Json::array({Text("Description"), Text("Value"), Button("Enchant", {0, 0})}));
    // The row is the pattern for the enchant rows and not an entry itself, so it starts hidden.
    row["active"] = false;
    Json fields = {{"DisplayNameText", Ref("Name#engine::Text")},
                   {"PowerText", Ref("Power#engine::Text")},
                   {"PartsInfoText", Ref("Part#engine::Text")},
                   {"LockImage", Ref("Lock#engine::Image")},
                   {"NotEnchantTip", Ref("NotEnchant")},
                   {"SuitPanel", Ref("Suit")},
                   {"EquipmentEnchantingEntryItemTemplate", Ref("Row#EquipmentEnchantingEntryItem")},
                   {"EnchantingAttrContent", Ref("Enchants")},
                   {"ConfirmButton", Ref("Confirm")},
                   {"CloseButtons", Json::array()}};
    Json children = Json::array({Text("Name"), Text("Power"), Text("Part"), Node("NotEnchant"), Node("Suit"), row,
                                 Node("Enchants"), Node("Confirm")});
    // Seven buttons at a spacing of 150 run from -450 to 450 on one line, so each has a place of
    // its own and a tap by path meets the button it names.
    float x = -450;
    for (const char* name : Buttons) {
        fields[std::string(name) + "Button"] = Ref(std::string(name) + "#engine::Button");
        children.push_back(Button(name, {x, -700}));
        x += 150;
    }
    return dialoguetest::TemplateText(EquipmentDetailPopupView::Name, "EquipmentDetailPopupView", fields, children);
}

// A 5-star design "w5x" whose steps at levels 0, 10, 20, 30 and 40 hold 0 to 4 lines, and a 3-star "bare" without steps.
Json Design(const std::string& id, int32_t star, int32_t steps) {
    Json row = PlayerDesignData::EquipmentRow(id, 1, star);
    // The array is set even when steps is 0, so "bare" has an empty list of steps, which is the
    // case that brings up the no-enchant notice.
    row["break_through"] = Json::array();
    // The line count equals the step's position: i = 3 gives level 30 with 3 lines. The unlock
    // levels expected further down (40 after three lines, 0 after four) follow from this, so a
    // change here changes them too.
    for (int32_t i = 0; i < steps; ++i)
        row["break_through"].push_back(Json{{"break_through_level", 10 * i},
                                            {"equipment_effect_counts", i},
                                            {"equipment_effect_cost", {{"EquipmentNum", 1}, {"EquipmentStar", 5}}}});
    return row;
}

// "three" holds three lines at evolve 3, "four" four lines at evolve 4 and is worn by hero1; "locked" is locked
// and "plain" a bare piece in the bag.
class EquipmentDetailPopupViewTest : public ::testing::Test {
protected:
    // The order counts. Statics are reset first, the component types and commands are registered
    // next, then the design rows and texts are loaded, and the player comes last because the
    // pieces refer to designs by base_id.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterEquipmentCommands();
        // The component registry is shared by the whole process and TearDown does not empty it, so
        // the widgets are registered by the first test that runs and found again by the later
        // ones.
        if (!engine::ComponentRegistry::Instance().Find(EquipmentDetailPopupView::Name)) RegisterEquipmentWidgets();
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("red", 5, "0", 3));
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("guard", false, "percentage", "ha-eq_defence_bonus"));
        data.Add("Equipment", Design("w5x", 5, 5));
        data.Add("Equipment", Design("bare", 3, 0));
        // Every design row has to be added before this call, which turns the collected rows into
        // the loaded tables.
        data.Load();
        // These texts are what the tests compare: a "guard" line reads "Guard", and the designs
        // w5x and bare read "Sword" and "Ring".
        testsupport::LoadLanguage({"buff_guard=Guard\nw5x=Sword\nbare=Ring\n"});
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* sprite : {"icon", "Common/Sprites/HeroCardLock", "Common/Sprites/HeroCardUnLock"})
            h.Content().Put(sprite, "sprite");
        // The template is stored under the path the screen registry gives for the pop-up, so
        // opening it by name finds this template. The lookup result is used directly, which is why
        // registration has to come earlier in SetUp.
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentDetailPopupView::Name)->path), DetailTemplate());
        for (const char* screen : {"EquipmentEnhanceView", "EquipmentRefiningView", "EquipmentWearPopupView",
                                   "SingleHeroDecomposePopup"})
            ui.AddScreenTemplate(screen);
        // The percentages differ from line to line so that a test can tell which line ended up in
        // which row. Only "four" has a hero_id, which makes it the worn piece, while "plain" and
        // "locked" differ in nothing but id and lock.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 30,
            "heroes": {"hero1": {"id": "hero1", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1}},
            "equipments": {
              "three": {"id": "three", "base_id": "w5x", "level": 3, "evolve_num": 3, "enchants": {
                "1": {"base_id": "guard", "percentage": 11}, "2": {"base_id": "guard", "percentage": 12},
                "3": {"base_id": "guard", "percentage": 13}}},
              "four": {"id": "four", "base_id": "w5x", "level": 5, "evolve_num": 4, "hero_id": "hero1", "enchants": {
                "1": {"base_id": "guard", "percentage": 1}, "2": {"base_id": "guard", "percentage": 2},
                "3": {"base_id": "guard", "percentage": 3}, "4": {"base_id": "guard", "percentage": 4}}},
              "locked": {"id": "locked", "base_id": "bare", "level": 1, "lock": true},
              "plain": {"id": "plain", "base_id": "bare", "level": 1}}})");
        user->InitEquipments();
        // Own pieces are opened by id alone, so the player has to be in place before a pop-up is
        // shown.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100;
        // Records the calls in order as words: "hold" for false, when paging is stopped, and
        // "slide" for true, when it is allowed again.
        slider = EquipmentDetailPopupView::ControlHeroDetailSliderEvent.Subscribe(
            [this](bool allowed) { sliding.push_back(allowed ? "slide" : "hold"); });
    }
    void TearDown() override {
        // TearDown runs while the fixture's members still exist. Clearing the event here means
        // that a pop-up disabled during their destruction no longer calls the handler, which
        // captures this fixture.
        EquipmentDetailPopupView::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
    }

    void Connect() { net.Connect(); }

    // Shows the pop-up and steps a few frames so that loading and the first refresh are done. It
    // returns null when the node is missing or inactive, so callers assert on the result before
    // they use it.
    EquipmentDetailPopupView* Open(std::shared_ptr<EquipmentDetailPopupViewIps> param) {
        // The pointer is converted to the base parameter type first, because a std::any gives back
        // only the exact type that was put into it.
        ui.Manager().ShowUi(EquipmentDetailPopupView::Name, std::shared_ptr<UiViewParam>(std::move(param)));
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(EquipmentDetailPopupView::Name);
        return node && node->ActiveSelf() ? node->GetComponent<EquipmentDetailPopupView>() : nullptr;
    }
    // Opens one of the player's pieces in NormalMode, the mode that offers actions.
    EquipmentDetailPopupView* OpenOwn(const std::string& id) {
        auto param = std::make_shared<EquipmentDetailPopupViewIps>(Mode::NormalMode, "HeroListPage");
        param->ShowByNormalMode(id);
        return Open(param);
    }
    // Taps need the full path from the canvas, which includes the Popup layer the view is
    // registered on.
    std::string Path(const std::string& child) const {
        return std::string("UiCanvas/Popup/") + EquipmentDetailPopupView::Name + "/" + child;
    }
    // The shown buttons, "(off)" for one that takes no taps, then "Confirm" and "NotEnchant" when shown.
    static Texts Shown(EquipmentDetailPopupView* view) {
        Texts shown;
        // Must list the references in the order of Buttons, since the loop below takes the label
        // for position i from there.
        const engine::Ref<engine::Button>* buttons[] = {&view->EnhanceButton, &view->EvolveButton,
                                                        &view->RefiningButton, &view->LockButton,
                                                        &view->UnWieldButton, &view->ReplaceButton,
                                                        &view->DecomposeButton};
        for (size_t i = 0; i < std::size(buttons); ++i)
            if (engine::Button* b = buttons[i]->Get(); b->GetNode()->ActiveSelf())
                shown.push_back(std::string(Buttons[i]) + (b->interactable ? "" : " (off)"));
        if (view->ConfirmButton->ActiveSelf()) shown.push_back("Confirm");
        if (view->NotEnchantTip->ActiveSelf()) shown.push_back("NotEnchant");
        return shown;
    }
    // The shown enchant rows' descriptions.
    static Texts Rows(EquipmentDetailPopupView* view) {
        Texts rows;
        // The list can also hold rows that are currently hidden, so the active state decides what
        // counts as shown.
        for (const auto& item : view->EnchantingItems())
            if (item.Get() && item->GetNode()->ActiveSelf()) rows.push_back(item->DescriptionText->text);
        return rows;
    }

    // Declared first because the UI fixture and the server are built on it. Members are destroyed
    // in reverse order, so the harness outlives both.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    equipmenttest::ScreenServer net{h};
    // These are references to the owning pointers inside net, not copies, so they show whatever
    // net holds at the moment, also after Connect has run.
    std::unique_ptr<testsupport::GameServer>& server = net.server;
    std::unique_ptr<testsupport::LoopbackNetwork>& network = net.network;
    Texts sliding;
    Event<bool>::Subscription slider;
};

std::string Sprite(const engine::Ref<engine::Image>& image) { return image->sprite.address; }

}  // namespace

TEST_F(EquipmentDetailPopupViewTest, ReadOnlyModesShowNoActionButNeitherLockAndTheirLinesAsText) {
    // The observed pieces are separate EquipmentData objects built from the player's own, which
    // gives them known lines without a second player.
    auto observed = std::make_shared<EquipmentData>(user->GetEquipment("three").get());
    auto plain = std::make_shared<EquipmentData>(user->GetEquipment("plain").get());
    struct Case {
        const char* what;
        std::shared_ptr<EquipmentDetailPopupViewIps> param;
        Texts shown;
        Texts rows;
        const char* name;
    };
    // A preview knows only the design. It shows no rows even though w5x has five steps, because
    // lines belong to a piece and not to its design.
    auto display = std::make_shared<EquipmentDetailPopupViewIps>(Mode::DisplayMode, "");
    display->ShowByDisplayMode("w5x");
    // The observed piece has the same three lines as the own piece "three" but gets three rows,
    // without the empty fourth row that NormalMode adds for the next unlock.
    auto observe = std::make_shared<EquipmentDetailPopupViewIps>(Mode::ObserveMode, "");
    observe->ShowByObserveMode(observed);
    auto observeBare = std::make_shared<EquipmentDetailPopupViewIps>(Mode::ObserveMode, "");
    observeBare->ShowByObserveMode(plain);
    const Case cases[] = {
        {"a design preview", display, {"Confirm", "NotEnchant"}, {}, "Sword"},
        {"another player's piece with lines", observe, {"Confirm"}, {"Guard", "Guard", "Guard"}, "Sword"},
        {"another player's piece without lines", observeBare, {"Confirm", "NotEnchant"}, {}, "Ring"},
    };
    for (const Case& c : cases) {
        EquipmentDetailPopupView* view = Open(c.param);
        ASSERT_TRUE(view) << c.what;
        EXPECT_EQ(Shown(view), c.shown) << c.what;
        EXPECT_EQ(Rows(view), c.rows) << c.what;
        EXPECT_EQ(view->DisplayNameText->text, c.name) << c.what;
        // Closing and stepping lets the disable run before the next case opens, so each case adds
        // exactly one pair to the recorded slider calls.
        view->CloseMethod();
        h.StepFrames(2);
    }
    // Three cases, each with valid data and then a close, give three pairs of "hold" and "slide".
    EXPECT_EQ(sliding, (Texts{"hold", "slide", "hold", "slide", "hold", "slide"}));
}

TEST_F(EquipmentDetailPopupViewTest, OwnPieceButtonsFollowWearAndLock) {
    struct Case {
        const char* id;
        Texts shown;
    };
    // Lists follow the order of Buttons, with the confirm button and the notice last. A locked
    // piece keeps its decompose button on screen, but the button takes no taps.
    const Case cases[] = {
        // Worn: take off and replace, no decompose and no confirm.
        {"four", {"Refining", "Lock", "UnWield", "Replace"}},
        // In the bag: decompose and confirm; without steps the no-enchant notice.
        {"plain", {"Enhance", "Lock", "Decompose", "Confirm", "NotEnchant"}},
        {"locked", {"Enhance", "Lock", "Decompose (off)", "Confirm", "NotEnchant"}},
    };
    for (const Case& c : cases) {
        EquipmentDetailPopupView* view = OpenOwn(c.id);
        ASSERT_TRUE(view) << c.id;
        EXPECT_EQ(Shown(view), c.shown) << c.id;
        view->CloseMethod();
        h.StepFrames(2);
    }
}

TEST_F(EquipmentDetailPopupViewTest, EnchantRowsOnePerStepWithLinesAndTheNextUnlockLevel) {
    EquipmentDetailPopupView* view = OpenOwn("three");
    ASSERT_TRUE(view);
    // Step 0 holds no line and gives no row; step 4 is past the three lines and shows an empty entry.
    EXPECT_EQ(Rows(view), (Texts{"Guard", "Guard", "Guard", "？？？"}));
    // The lines are also read straight from the model, because the row texts show neither the
    // unlock level nor whether the piece has evolved far enough.
    auto lines = EquipmentDetailPopupView::GetEnchantingEntryLines(view->ModelView());
    ASSERT_EQ(lines.size(), 4u);
    Texts seen;
    // Puts a whole line into one string, so a mismatch shows all its values together. The first is
    // read as percentage 11, step level 10, next unlock at level 40, evolved far enough, piece
    // "three". The last has percentage 0 because no line fills it, and no "evolved" because evolve
    // 3 is short of step 4.
    for (const EnchantingEntryLine& line : lines)
        seen.push_back(std::to_string(line.Entry.Percentage) + " L" + std::to_string(line.BreakThrough->LevelCondition) +
                       " next " + std::to_string(line.CurrentUnlock) + (line.EvolveEnough ? " evolved" : "") + " " +
                       line.EquipmentId);
    // Three lines of five steps: the next line opens at the level of the step at position 4.
    EXPECT_EQ(seen, (Texts{"11 L10 next 40 evolved three", "12 L20 next 40 evolved three",
                           "13 L30 next 40 evolved three", "0 L40 next 40 three"}));
    view->CloseMethod();
    h.StepFrames(2);

    view = OpenOwn("four");
    ASSERT_TRUE(view);
    lines = EquipmentDetailPopupView::GetEnchantingEntryLines(view->ModelView());
    ASSERT_EQ(lines.size(), 4u);
    // With four lines the next one would belong to position 5, but five steps end at position 4,
    // so 0 stands for nothing left to unlock.
    for (const EnchantingEntryLine& line : lines) EXPECT_EQ(line.CurrentUnlock, 0);
}

TEST_F(EquipmentDetailPopupViewTest, LockTapSendsTheNegationAndTurnsTheIconAtOnce) {
    Connect();
    // The answer is set up before the tap, so the request finds it waiting.
    server->Reply("equipment_lock", Json::object());
    EquipmentDetailPopupView* view = OpenOwn("plain");
    ASSERT_TRUE(view);
    h.StepFrames(2);
    EXPECT_EQ(Sprite(view->LockImage), "Common/Sprites/HeroCardUnLock");
    h.Tap(Path("Lock"));
    h.StepFrames(2);
    // The piece and the icon are checked before the test waits for an answer, since the change is
    // made locally when the tap is handled.
    EXPECT_TRUE(user->GetEquipment("plain")->LockStatus);
    EXPECT_EQ(Sprite(view->LockImage), "Common/Sprites/HeroCardLock");
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "equipment_lock");
    EXPECT_EQ(requests[0].parameters["equipment_id"], "plain");
    // "plain" starts unlocked, so the negation that is sent is true.
    EXPECT_EQ(requests[0].parameters["lock"], true);
}

TEST_F(EquipmentDetailPopupViewTest, AWearReplyMovesThePopupToTheNamedPieceAndADecomposeReplyClosesIt) {
    EquipmentDetailPopupView* view = OpenOwn("four");
    ASSERT_TRUE(view);
    // The event is raised directly, without a server, and names a piece in the bag. The pop-up has
    // to change both its piece and its buttons: take off and replace go, decompose and confirm
    // come.
    ViewRespondListener::EquipmentWearEvent.Invoke("three");
    h.StepFrames(2);
    EXPECT_EQ(view->ModelView().Id(), "three");
    EXPECT_EQ(Shown(view), (Texts{"Enhance", "Refining", "Lock", "Decompose", "Confirm"}));
    ViewRespondListener::EquipmentDecomposeSuccess.Invoke();
    h.StepFrames(2);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EquipmentDetailPopupView::Name));
    // A closed pop-up no longer follows the events.
    ViewRespondListener::EquipmentWearEvent.Invoke("plain");
    // Closing empties the model. If the wear subscription were still alive, the event above would
    // have filled it with "plain".
    EXPECT_TRUE(view->ModelView().Id().empty());
}

TEST_F(EquipmentDetailPopupViewTest, ARefusedDecomposeTakesTheWaitingMaskDown) {
    // The mask is a sibling of the UI layers, so it is looked up from the parent of the Base
    // layer.
    engine::Node* mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
    ASSERT_TRUE(mask);
    // The manager gets the image on this node as its mask, so the node's active state shows
    // whether the mask is up.
    ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    Connect();
    server->Reply("equipment_destroy", Json{{"status", 7}});
    // The reply is held, so the mask is read before the refusal takes it down.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "equipment_destroy"});
    EquipmentDetailPopupView* view = OpenOwn("plain");
    ASSERT_TRUE(view);
    h.Tap(Path("Decompose"));
    h.StepFrames(1);
    EXPECT_TRUE(mask->ActiveSelf());
    // Waits in real time until the request has arrived and is being held. Releasing earlier would
    // find nothing to release.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, std::chrono::seconds(10)));
    server->ReleaseHeld();
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    EXPECT_EQ(server->Requests().back().name, "equipment_destroy");
    EXPECT_FALSE(mask->ActiveSelf());
    // A refusal takes down only the mask. The piece still exists, so the pop-up stays open on it.
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack(EquipmentDetailPopupView::Name));
    view->CloseMethod();
    h.StepFrames(2);

    // A locked piece is refused by the local check: nothing is sent and the mask goes again.
    view = OpenOwn("locked");
    ASSERT_TRUE(view);
    // Calls the handler directly because the decompose button of a locked piece takes no taps.
    // This reaches the local check behind the button.
    view->DecomposeButtonClick();
    EXPECT_FALSE(mask->ActiveSelf());
    h.StepFrames(2);
    // The single request is the one sent for "plain" above.
    EXPECT_EQ(server->Requests().size(), 1u);
}

TEST_F(EquipmentDetailPopupViewTest, WrongParametersCloseAndAnUnknownModeIsAnError) {
    // A plain string is not the parameter type the pop-up accepts, even though it is the id of an
    // existing piece.
    ui.Manager().ShowUi(EquipmentDetailPopupView::Name, std::string("three"));
    h.StepFrames(4);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EquipmentDetailPopupView::Name));
    // There was no valid data, so "hold" is missing, and only the disable is recorded.
    EXPECT_EQ(sliding, Texts{"slide"});
    EquipmentDetailPopupView* view = OpenOwn("plain");
    ASSERT_TRUE(view);
    // The value 7 lies outside the modes the enum names, and the cast is the way to get it into a
    // parameter.
    auto unknown = std::make_shared<EquipmentDetailPopupViewIps>(static_cast<Mode>(7), "");
    // SetData is called on the open view itself, so the exception comes straight back to the test.
    EXPECT_THROW(view->SetData(std::shared_ptr<UiViewParam>(unknown)), ArgumentOutOfRangeException);
}

}  // namespace equipment_detail_popup_view_test
