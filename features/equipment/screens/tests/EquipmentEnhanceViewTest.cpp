// The enhance and evolve screen opened by name on the engine harness, its commands sent to the loopback game
// server and their replies routed as in the game: the states and the chance, the result timing, the failed
// attempt with its returned materials, auto enhance with its stops, the guarantee switch with its stored setting
// and confirmation, refusals, the evolve result and the way back to the hero detail page.

#include "features/equipment/screens/EquipmentEnhanceView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/screens/EnchantAttrUnlockedPopupView.h"
#include "features/equipment/tests/EquipmentScreenServer.h"
#include "features/equipment/widgets/EquipmentAttrItem.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EquipmentEvolveRespond.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/params/EquipmentParams.h"
#include "ui/params/HeroParams.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace equipment_enhance_view_test {

namespace {

// A design row whose attack values reach level 10.
nlohmann::ordered_json Design(const std::string& id, int32_t part, int32_t star) {
    // The array has eleven entries, so indexes 0 to 10 exist and a piece can be shown at any level
    // up to the maximum of 10.
    nlohmann::ordered_json row = testsupport::PlayerDesignData::EquipmentRow(id, part, star);
    row["equip_attr"][0]["value"] = nlohmann::ordered_json::array({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    return row;
}

using namespace std::chrono_literals;
using dialoguetest::Button;
using dialoguetest::Json;
using dialoguetest::Node;
using dialoguetest::Ref;
using dialoguetest::Text;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// Ends in a slash because the helpers append the child's name directly: "Switch" becomes
// "UiCanvas/Normal/EquipmentEnhanceView/Switch".
constexpr const char* ScreenPath = "UiCanvas/Normal/EquipmentEnhanceView/";

std::string EnhanceTemplate() {
    // The switch carries two components on one node, an image and the toggle itself. It gets its
    // own position, as the buttons below do, so that no tappable node lies at the same point as
    // another.
    Json toggle =
        Node("Switch", Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "FixedNativeBugToggle"}}}));
    toggle["rect"]["anchoredPosition"] = {300, 0};
    // The three tips start inactive and are placed beside TipContent, not in it. Whatever
    // TipCopies finds under TipContent was therefore put there by the view and is not one of these
    // originals.
    Json tips = Json::array();
    for (const char* tip : {"SuccessTip", "ExtraTip", "FailTip"}) {
        Json node = Node(tip);
        node["active"] = false;
        tips.push_back(node);
    }
    // A reference with "#" names a component on the node at that path, and one without it names
    // the node itself. The keys must match the view's field names and the paths must match the
    // children built below. The two sound ids are plain strings, which come back in the trace as
    // "sound EnhanceSfx" and "sound EvolveSfx".
    Json fields = {{"LevelText", Ref("Level#engine::Text")},
                   {"MaxLevelText", Ref("MaxLevel#engine::Text")},
                   {"TipText", Ref("Tip#engine::Text")},
                   {"TipContent", Ref("TipContent")},
                   {"EnhanceSuccessTip", Ref("SuccessTip")},
                   {"EnhanceExtraTip", Ref("ExtraTip")},
                   {"EnhanceFailTip", Ref("FailTip")},
                   {"EnhanceSuccessRateText", Ref("Rate#engine::Text")},
                   {"EnhanceButton", Ref("Enhance#engine::Button")},
                   {"EvolveButton", Ref("Evolve#engine::Button")},
                   {"ToRefiningButton", Ref("ToRefining#engine::Button")},
                   {"CloseButton", Ref("Close#engine::Button")},
                   {"LevelUpQuickButton", Ref("Quick#engine::Button")},
                   {"LevelupQuickText", Ref("Quick/Label#engine::Text")},
                   {"LevelUpSuccessToggle", Ref("Switch#FixedNativeBugToggle")},
                   {"UseItemNum", Ref("Price#engine::Text")},
                   {"ContentSuccess", Ref("Guarantee")},
                   {"MaxLevelTip", Ref("MaxLevelTip")},
                   {"PowerAttrItem", Ref("Power#EquipmentAttrItem")},
                   {"EnhanceSoundId", "EnhanceSfx"},
                   {"EvolveSoundId", "EvolveSfx"},
                   {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
    // Node names here are the paths used in the fields above, so renaming one means changing both.
    // "Power" holds its two texts as its own children, which is why they are referenced as
    // "Power/Name" and "Power/Value", and its component has its own fields to wire.
    Json children = Json::array(
        {Text("Level"), Text("MaxLevel"), Text("Tip"), Node("TipContent"), Text("Rate"), Button("Enhance", {0, -600}),
         Button("Evolve", {-200, -600}), Button("ToRefining", {-400, -600}), Button("Close", {400, 800}),
         Button("Quick", {200, -600}), toggle, Text("Price"), Node("Guarantee"), Node("MaxLevelTip"),
         Node("Power",
              Json::array({Json{
                  {"type", "EquipmentAttrItem"},
                  {"fields",
                   {{"NameText", Ref("Power/Name#engine::Text")}, {"ValueText", Ref("Power/Value#engine::Text")}}}}}),
              Json::array({Text("Name"), Text("Value")}))});
    for (Json& tip : tips) children.push_back(tip);
    return dialoguetest::TemplateText(EquipmentEnhanceView::Name, "EquipmentEnhanceView", fields, children);
}

std::string ReturnTemplate() {
    // The same node is referenced twice: as a node in CloseButton, whose active state a test
    // reads, and as a button component in CloseButtons.
    Json fields = {{"CloseButton", Ref("Close")}, {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(EquipmentEnhanceFailedReturnPopup::Name, "EquipmentEnhanceFailedReturnPopup",
                                      fields, Json::array({Button("Close", {400, 600})}));
}

// A break-through step reached at a level, holding that many enchant lines, paid with gems.
Json Step(int32_t level, int32_t lines, int32_t gems) {
    // Five gems give [["c", ["p-gem", 5]]] and zero gives an empty list, a free step. Json::array
    // is spelled out at each level because bare braces around a pair that starts with a string
    // would be read by nlohmann::json as an object.
    Json cost = gems ? Json::array({Json::array({"c", Json::array({"p-gem", gems})})}) : Json::array();
    return Json{{"break_through_level", level},
                {"break_through_cost", cost},
                {"equipment_effect_counts", lines},
                {"equipment_effect_cost", {{"EquipmentNum", 1}, {"EquipmentStar", 5}}}};
}

// "e5" is a 5-star weapon of maximum level 10 whose second step opens at level 3. An attempt costs as many
// stones as the level; its chance is 25 per cent a level (100 from level 4), and a sure success costs ten gems
// a stone. "p" is at level 1 worn by hero1, "top" at level 9 past its last step.
class EquipmentEnhanceViewTest : public ::testing::Test {
protected:
    // Static state is cleared first, then types and commands are registered, then design data,
    // language and templates are loaded. All of it must be in place before a test calls Open,
    // which builds the screen from the templates and reads the design rows.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        RegisterEquipmentCommands();
        // Nothing in TearDown empties the component registry, so after the first test in a process
        // the view's name is already found and registering is skipped. The command catalogue is
        // cleared each time and so is filled each time.
        if (!engine::ComponentRegistry::Instance().Find(EquipmentEnhanceView::Name)) RegisterEquipmentWidgets();
        InstallViewHelperHooks();
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("red", 5, "0", 3));
        // "jade" differs from "red" in its type, "2". The closing test relies on this for a wearer
        // without a detail page.
        data.Add("Hero", PlayerDesignData::HeroRow("jade", 5, "2", 3));
        data.Add("Item", testsupport::ItemRow("stone"));
        // The formulas give the numbers the tests expect. For a 5-star piece the maximum level is
        // 5 * 2 = 10. The success rate counts 10000 as 100 per cent, so level 1 gives 2500 or 25
        // per cent, and level 4 reaches 10000. At level 2 an attempt costs 2 stones, and making it
        // sure costs 2 * 10 = 20 gems. Changing a formula here shifts the expected values in
        // nearly every test.
        data.Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment",
            "power": "Level * 10 + Evolve + Star * 100", "hero_power_calculation": "SumEquipmentPower + SumSuitStar",
            "max_level": "Star * 2", "disintegration_yield": "Star", "success_rate": "Level * 2500",
            "refresh_equipment_effect_cost": {}, "equipment_take_off_consume": {},
            "lv_up_cost": "Level", "lv_up_cost_item": "stone", "lv_up_rate_display": [],
            "rare_equipment": 5, "success_gold_cost": "Cost * 10"})"));
        data.Add("EquipmentBuff",
                 PlayerDesignData::EquipmentBuffRow("def", false, "percentage", "ha-eq_defence_bonus"));
        auto design = Design("e5", 1, 5);
        // The first step is free and opens no line, the second is reached at level 3, opens one
        // line and costs five gems. Until the second is taken the piece is capped at level 3,
        // afterwards at 10.
        design["break_through"] = Json::array({Step(0, 0, 0), Step(3, 1, 5)});
        data.Add("Equipment", design);
        data.Load();
        testsupport::LoadLanguage(
            {"ui_enhance_tip=Enhance it\nui_evolve_tip=Evolve it\nui_cancel=Cancel\n"
             "title_auto_enhance=Auto\nui_confirm=OK\n"});
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("icon", "sprite");
        // The paths are taken from the screen registry, so the templates land where the manager
        // looks for them even if a registered path changes.
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentEnhanceView::Name)->path), EnhanceTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentEnhanceFailedReturnPopup::Name)->path),
                        ReturnTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find("CommonDialogue")->path),
                        dialoguetest::DialogueTemplate("CommonDialogue", "CommonDialogue"));
        // These screens are only ever opened by the view, never operated, so a generated template
        // is enough: the tests check that they are on the stack and read the parameter they were
        // opened with.
        for (const char* screen : {"EnchantAttrUnlockedPopupView", "EquipmentRefiningView", "HeroDetailPage"})
            ui.AddScreenTemplate(screen);
        NewPlayer(10, 100);
        // The routes and the listener component together carry a reply from the network to the
        // enhance and evolve events. Without either, a command would be answered but neither the
        // view nor the counter below would hear of it.
        RegisterHeroEquipmentRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // The sound hooks only append to one trace, so a test can check which sounds were asked
        // for and in what order. "split" entries belong to the playlist, "sound" entries to single
        // effects.
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { trace.push_back("sound " + key); };
        StartupHooks::SoundManagerPlaySplitSound = [this](const std::string& id) { trace.push_back("split " + id); };
        StartupHooks::SoundManagerStopSplitPlaylist = [this] { trace.push_back("split stop"); };
        // Both events raise the same counter, so UntilResult serves enhance and evolve alike.
        results = ViewRespondListener::EquipmentEnhanceEvent.Subscribe(
            [this](const std::shared_ptr<EnhanceCommandReturn>&) { ++heard; });
        evolved = ViewRespondListener::EquipmentEvolveEvent.Subscribe(
            [this](const std::shared_ptr<EquipmentEvolveRespond>&) { ++heard; });
    }
    // The subscriptions and sound hooks hold lambdas that capture this fixture, so they are
    // dropped here, before it is destroyed. The subscriptions go before the listener's static
    // fields are reset.
    void TearDown() override {
        results.Reset();
        evolved.Reset();
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        StartupHooks::SoundManagerPlaySplitSound = nullptr;
        StartupHooks::SoundManagerStopSplitPlaylist = nullptr;
        EquipmentEnhanceView::ResetStaticFields();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
    }

    // Replaces the whole player, not just the amounts, so a view opened earlier must be closed and
    // opened again to show the new one. Both pieces are of design "e5", and "p" is worn by the
    // given hero.
    void NewPlayer(int32_t stones, int32_t gems, const std::string& wearer = "hero1") {
        Json player = Json::parse(R"({"id": "p1", "level": 30,
            "heroes": {"hero1": {"id": "hero1", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1},
                       "hero2": {"id": "hero2", "base_id": "jade", "level": 1, "ascension_level": 1, "skill_level": 1}},
            "equipments": {"p": {"id": "p", "base_id": "e5", "level": 1},
                           "top": {"id": "top", "base_id": "e5", "level": 9, "evolve_num": 1}}})");
        player["equipments"]["p"]["hero_id"] = wearer;
        // The player's update time and the server time below both start at 100. Tests that need
        // time to pass only add to the latter.
        player["update_time"] = 100;
        player["channel_gem"] = Json{{"free", gems}, {"google", 0}};
        player["items"] = Json{{"stone", Json{{"id", "stone"}, {"num", stones}}}};
        user = UserData::GetUserDataFromJson(player.dump());
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100;
    }

    // Returns null when the screen was not created or is hidden, so callers assert on the result
    // before using it. The grandfather is the name of the screen to go back to on closing, and is
    // empty by default.
    EquipmentEnhanceView* Open(const std::string& id, const std::string& grandFather = {}) {
        auto info = std::make_shared<EquipmentEnhanceInfo>();
        info->id = id;
        info->grandFatherView = grandFather;
        ui.Manager().ShowUi(EquipmentEnhanceView::Name, std::shared_ptr<UiViewParam>(info));
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Normal)->Find(EquipmentEnhanceView::Name);
        return node && node->ActiveSelf() ? node->GetComponent<EquipmentEnhanceView>() : nullptr;
    }
    void Tap(const std::string& path) {
        h.Tap(ScreenPath + path);
        h.StepFrames(1);
    }
    // Runs frames until the next enhance or evolve result reached the screen (counted, so a result that came
    // during the tap's own frame is not waited for again).
    void UntilResult() {
        // Compares two running totals instead of waiting for a change. On the third call it waits
        // until heard is at least 3, and returns at once if the third result has already come.
        // Each result must be awaited once: one that is left out makes the next call return too
        // early. A failed ASSERT here leaves only this helper, so the test itself goes on.
        const int awaited = ++results_;
        ASSERT_TRUE(h.RunUntilExternal([&] { return heard >= awaited; }, 10s));
    }
    // Taps and holds the enhance reply until the test lets it go.
    void TapHeld(const std::string& path) {
        // The fault is bound to the number of the request among those of its own command. After
        // two enhance requests n becomes 3, so the next one is held. It has to be added before the
        // tap, which may send the request within its own frame.
        int32_t n = 1;
        for (const auto& request : server->Requests()) n += request.name == "equipment_enhance" ? 1 : 0;
        server->AddFault({testsupport::GameServer::FaultKind::Hold, n, "equipment_enhance"});
        Tap(path);
        // Waiting until the server holds the request proves that it was sent, so the caller can
        // look at the screen between press and reply, or move the time, without a race.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    }
    // Taps, then lets two seconds of server time pass before the enhance reply goes out.
    void TapAnsweredLate(const std::string& path) {
        TapHeld(path);
        // The time moves after the press and before the reply, because the view judges by server
        // time how long the reply took. Moved before the tap, it would change nothing.
        UserDataUpdateManager::Time += 2;
        server->ReleaseHeld();
    }
    // Which of enhance, evolve, to-refining, close and auto take taps ("-" hidden), then the back key.
    static std::string Buttons(EquipmentEnhanceView* view) {
        // An upper case letter means shown and interactable, a lower case one shown but blocked,
        // "-" hidden. "E-RCQK" is the idle enhance state, "e-rcqk" an attempt in progress, and
        // "e-rcQk" auto enhance, where only its own button can be tapped.
        std::string state;
        const std::pair<const engine::Ref<engine::Button>*, char> buttons[] = {{&view->EnhanceButton, 'e'},
                                                                               {&view->EvolveButton, 'v'},
                                                                               {&view->ToRefiningButton, 'r'},
                                                                               {&view->CloseButton, 'c'},
                                                                               {&view->LevelUpQuickButton, 'q'}};
        for (const auto& [button, letter] : buttons) {
            engine::Button* b = button->Get();
            // Subtracting 32 turns a lower case ASCII letter into its capital, 'e' (101) into 'E'
            // (69).
            state += !b->GetNode()->ActiveSelf() ? '-' : b->interactable ? static_cast<char>(letter - 32) : letter;
        }
        return state + (view->CanBeClosedByEscapeBtn() ? "K" : "k");
    }
    // The shown tip copies under the tip container.
    static Texts TipCopies(EquipmentEnhanceView* view) {
        // A copy queued for destruction may still be listed as a child, so it is left out, as are
        // inactive children.
        Texts copies;
        for (engine::Node* child : view->TipContent->Children())
            if (child->ActiveSelf() && !child->DestroyQueued()) copies.push_back(child->Name());
        return copies;
    }
    bool Switch(EquipmentEnhanceView* view) { return view->LevelUpSuccessToggle->isOn(); }
    // The default of -1 tells a setting that was never written from one stored as 0.
    int32_t Stored() { return engine::Engine::CurrentSettings()->GetInt(EquipmentEnhanceView::MustSuccessKey, -1); }
    // The index runs over the requests of all commands in the order they arrived, not only
    // enhance. An index past the end throws instead of returning an empty value.
    Json Sent(size_t i) { return server->Requests().at(i).parameters; }
    bool DialogueOpen() { return ui.Manager().CheckUiExistInStack("CommonDialogue"); }
    void TapDialogue(const std::string& button) {
        // The dialogue's layer is looked up in the registry, so the path holds whichever layer it
        // is registered on. In the guarantee test "Button0" cancels and "Button1" confirms.
        h.Tap(std::string("UiCanvas/") + UiLayerName(ScreenRegistry::Find("CommonDialogue")->layer) +
              "/CommonDialogue/" + button);
        h.StepFrames(3);
    }

    // The harness must stay the first member: the screen fixture and the server are built on it,
    // and members are destroyed in reverse order, so it outlives both.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    equipmenttest::ScreenServer net{h};
    // These are references to the pointers inside net, not copies, so they show whatever server
    // and network net.Connect() has put there. Tests use them only after connecting.
    std::unique_ptr<testsupport::GameServer>& server = net.server;
    std::unique_ptr<testsupport::LoopbackNetwork>& network = net.network;
    Texts trace;
    // heard counts the results that arrived, results_ those UntilResult has asked for. The
    // similarly named results below is the subscription to the enhance event.
    int heard = 0;
    int results_ = 0;
    Event<const std::shared_ptr<EnhanceCommandReturn>&>::Subscription results;
    Event<const std::shared_ptr<EquipmentEvolveRespond>&>::Subscription evolved;
};

}  // namespace

// Goes through the three states a piece can be in: enhance, evolve and final. The guarantee is
// offered only while enhancing below a sure chance, and closing and refining stay possible in each
// state.
TEST_F(EquipmentEnhanceViewTest, EachStateShowsItsButtonsTipAndChance) {
    struct Case {
        const char* what;
        int32_t level;
        int32_t stones;
        const char* buttons;
        const char* tip;
        const char* rate;
        bool guarantee;
        bool maxTip;
    };
    // With one stone at level 2 the price of two cannot be paid, so both the enhance and the auto
    // button are shown but blocked. In the evolve state the rate reads 100 per cent, although the
    // formula would give 75 at level 3.
    for (const Case& c : {
             Case{"enhance at level 1", 1, 10, "E-RCQK", "Enhance it", "<color=#D3C4A9>25%</color>", true, false},
             Case{"enhance at level 2", 2, 10, "E-RCQK", "Enhance it", "<color=#FDAB3D>50%</color>", true, false},
             Case{"enhance without stones", 2, 1, "e-RCqK", "Enhance it", "<color=#FDAB3D>50%</color>", true, false},
             Case{"evolve at the step's level", 3, 10, "-VRC-K", "Evolve it", "<color=#3FFF68>100%</color>", false,
                  false},
             Case{"enhance at a sure chance", 4, 10, "E-RCQK", "Enhance it", "<color=#3FFF68>100%</color>", false,
                  false},
             Case{"final at the maximum level", 10, 10, "--RC-K", "", "<color=#3FFF68>100%</color>", false, true},
         }) {
        NewPlayer(c.stones, 100);
        // Level and step are set on the player's piece before the screen opens. Level 3 with no
        // step taken is what makes the evolve state, and from level 4 on the piece has to count as
        // evolved.
        user->GetEquipment("p")->Level = c.level;
        user->GetEquipment("p")->EvolveNum = c.level >= 4 ? 1 : 0;
        EquipmentEnhanceView* view = Open("p");
        ASSERT_TRUE(view) << c.what;
        h.StepFrames(2);
        EXPECT_EQ(Buttons(view), c.buttons) << c.what;
        EXPECT_EQ(view->TipText->text, c.tip) << c.what;
        EXPECT_EQ(view->EnhanceSuccessRateText->text, c.rate) << c.what;
        EXPECT_EQ(view->ContentSuccess->ActiveSelf(), c.guarantee) << c.what;
        EXPECT_EQ(view->MaxLevelTip->ActiveSelf(), c.maxTip) << c.what;
        EXPECT_EQ(view->LevelText->text, std::to_string(c.level)) << c.what;
        EXPECT_EQ(view->PowerAttrItem->ValueText->text, std::to_string(500 + 10 * c.level)) << c.what;
        EXPECT_EQ(view->MaxLevelText->text, c.level >= 4 ? "10" : "3") << c.what;
        // The stack is emptied so that the next case opens the screen afresh on its own player.
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
    // The guarantee's price: 10 gems a stone at level 2, red while the player holds fewer.
    NewPlayer(10, 19);
    user->GetEquipment("p")->Level = 2;
    EquipmentEnhanceView* view = Open("p");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->UseItemNum->text, "<color=#FF0000>20</color>");
}

// The full wait is 1 + 0.65 + 0.4 = 2.05 s for a quick reply and 1.05 s for a late one. The steps
// below stop just before and just after each of these points.
TEST_F(EquipmentEnhanceViewTest, AResultWaitsASecondOnlyWhenItCameQuicklyAndPlaysTheSharedTiming) {
    net.Connect();
    server->Reply("equipment_enhance", Json{{"success", true}});
    EquipmentEnhanceView* view = Open("p");
    ASSERT_TRUE(view);
    IGuideEventHandler* guide = view;
    int guided = 0;
    guide->AddGuideEventListener([&guided] { ++guided; });
    // From the press until the result has played, every button and the back key are blocked, and
    // the playlist starts at the press, not at the reply.
    Tap("Enhance");
    EXPECT_EQ(Buttons(view), "e-rcqk");
    EXPECT_EQ(trace, Texts{"split SummonBgm"});
    UntilResult();
    EXPECT_EQ(Sent(0)["ensure_success"], false);
    // Within a second: 1 s, then "Success" and 0.65 s, then the burst with its sound and 0.4 s.
    h.StepSeconds(1.6);
    EXPECT_EQ(trace, Texts{"split SummonBgm"});
    h.StepSeconds(0.1);
    EXPECT_EQ(trace, (Texts{"split SummonBgm", "sound EnhanceSfx"}));
    EXPECT_EQ(Buttons(view), "e-rcqk");
    h.StepSeconds(0.4);
    EXPECT_EQ(trace, (Texts{"split SummonBgm", "sound EnhanceSfx", "split stop"}));
    EXPECT_EQ(guided, 1) << "the tutorial hears of the result once it has played";
    EXPECT_EQ(TipCopies(view), Texts{"SuccessTip"});
    // The new level and the freed buttons are checked two frames after the tip.
    h.StepFrames(2);
    EXPECT_EQ(view->LevelText->text, "2");
    EXPECT_EQ(Buttons(view), "E-RCQK");
    h.StepSeconds(1.05);
    EXPECT_EQ(TipCopies(view), Texts{}) << "the tip copy goes after a second";

    // Two seconds of server time after the press: the result starts at once.
    guide->RemoveGuideEventListener(nullptr);
    trace.clear();
    server->Reply("equipment_enhance", Json{{"success", true}, {"bonus", true}});
    TapAnsweredLate("Enhance");
    UntilResult();
    // Without the first second the burst comes at 0.65 s and the end at 1.05 s, so 0.7 and then
    // 0.45 more pass them one after the other.
    h.StepSeconds(0.7);
    EXPECT_EQ(trace, (Texts{"split SummonBgm", "sound EnhanceSfx"}));
    h.StepSeconds(0.45);
    EXPECT_EQ(TipCopies(view), Texts{"ExtraTip"});
    h.StepFrames(2);
    EXPECT_EQ(view->LevelText->text, "4") << "a surprised success climbs two levels";
    EXPECT_EQ(guided, 1) << "the tutorial left before the second result";
}

// A failure runs on the same timing, but without a success sound. Returned materials in the reply
// add a popup, which stays open until it is closed or the next automatic attempt is sent.
TEST_F(EquipmentEnhanceViewTest, AFailureShowsItsTipAndOnlyASurprisedOneTheReturnedMaterials) {
    net.Connect();
    server->Reply("equipment_enhance", Json{{"success", false}});
    EquipmentEnhanceView* view = Open("p");
    ASSERT_TRUE(view);
    TapAnsweredLate("Enhance");
    UntilResult();
    h.StepSeconds(1.55);
    EXPECT_EQ(TipCopies(view), Texts{"FailTip"});
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EquipmentEnhanceFailedReturnPopup::Name));
    EXPECT_EQ(trace, (Texts{"split SummonBgm", "split stop"})) << "a failure plays no success sound";

    // The returned materials come as a string that itself holds JSON, here two stones.
    server->Reply("equipment_enhance", Json{{"success", false}, {"return_yield", R"([["u", ["i-stone", 2]]])"}});
    h.StepFrames(2);
    TapAnsweredLate("Enhance");
    UntilResult();
    h.StepSeconds(1.55);
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack(EquipmentEnhanceFailedReturnPopup::Name));
    auto* popup =
        UiLayer::GetUiNode(EquipmentEnhanceFailedReturnPopup::Name)->GetComponent<EquipmentEnhanceFailedReturnPopup>();
    ASSERT_TRUE(popup->Rewards());
    ASSERT_EQ(popup->Rewards()->Items.size(), 1u);
    EXPECT_TRUE(popup->CloseButton->ActiveSelf()) << "shown at once, so it can be closed at once";
    // Both attempts were made at level 1, since a failure does not raise the level, so each cost
    // one stone: 10 - 1 - 1 + 2 = 10.
    EXPECT_EQ(user->GetItemCountByItemId("stone"), 10 - 1 - 1 + 2);

    // Auto enhance: the attempt sent after the next result closes it.
    server->Reply("equipment_enhance", Json{{"success", true}});
    h.StepFrames(2);
    // Auto enhance is started by calling the method because the popup is still open over the
    // screen.
    view->QuickLevelUp();
    UntilResult();
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack(EquipmentEnhanceFailedReturnPopup::Name));
    // Two failures and the first automatic attempt make three requests. The fourth goes out only
    // after the 2.05 s of the third result, and by then the popup must be gone.
    h.StepSeconds(2.1);
    EXPECT_TRUE(h.RunUntilExternal([&] { return server->RequestCount() == 4; }, 10s));
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EquipmentEnhanceFailedReturnPopup::Name));
}

// Auto enhance ends by itself in each of the three ways in the table: at a step that needs
// evolving, when the next attempt cannot be paid, and at the maximum level.
TEST_F(EquipmentEnhanceViewTest, AutoEnhanceKeepsTheSwitchOffAndSendsEachAttemptAfterTheLastHasPlayed) {
    struct Case {
        const char* what;
        int32_t stones;
        int32_t level;
        size_t attempts;
        int32_t endLevel;
        const char* buttons;
    };
    net.Connect();
    server->Reply("equipment_enhance", Json{{"success", true}});
    // From level 1 the attempts cost 1 and 2 stones and stop at level 3. With a single stone the
    // first attempt succeeds, but level 2 asks for two. At level 9 one attempt costs nine of the
    // ten stones and reaches level 10.
    for (const Case& c : {
             Case{"up to the evolve state", 10, 1, 2, 3, "-VRC-K"},
             Case{"until the stones run out", 1, 1, 1, 2, "e-RCqK"},
             Case{"up to the final level", 10, 9, 1, 10, "--RC-K"},
         }) {
        NewPlayer(c.stones, 100);
        user->GetEquipment("p")->Level = c.level;
        user->GetEquipment("p")->EvolveNum = c.level >= 9 ? 1 : 0;
        // The server and its list of requests are shared by all cases, so each one counts from
        // where the last stopped.
        const size_t before = server->RequestCount();
        EquipmentEnhanceView* view = Open("p");
        ASSERT_TRUE(view) << c.what;
        // The switch is turned on first so that finding it off after the tap shows that auto
        // enhance turned it off.
        view->LevelUpSuccessToggle->Set(true, false);
        Tap("Quick");
        EXPECT_FALSE(Switch(view)) << c.what;
        EXPECT_EQ(view->LevelupQuickText->text, "Cancel") << c.what;
        EXPECT_EQ(Buttons(view), "e-rcQk") << c.what << ": only the auto button stays";
        for (size_t i = 0; i < c.attempts; ++i) {
            UntilResult();
            EXPECT_EQ(server->RequestCount(), before + i + 1) << c.what << ": nothing more before the result played";
            // 2.1 s covers the whole 2.05 s of a quick result, and the frames after it let the
            // next attempt go out.
            h.StepSeconds(2.1);
            h.StepFrames(3);
        }
        ASSERT_TRUE(h.RunUntilExternal([&] { return !view->IsQuickLevelup(); }, 2s)) << c.what;
        // Ten more frames give a surplus attempt the chance to show up before the requests are
        // counted.
        h.StepFrames(10);
        EXPECT_EQ(server->RequestCount(), before + c.attempts) << c.what;
        for (size_t i = 0; i < c.attempts; ++i) EXPECT_EQ(Sent(before + i)["ensure_success"], false) << c.what;
        EXPECT_EQ(user->GetEquipment("p")->Level, c.endLevel) << c.what;
        EXPECT_EQ(view->LevelupQuickText->text, "Auto") << c.what;
        EXPECT_EQ(Buttons(view), c.buttons) << c.what;
        EXPECT_FALSE(Switch(view)) << c.what;
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// The switch shows as on only after a confirmation. Turning it off needs none, and each change is
// written to the settings.
TEST_F(EquipmentEnhanceViewTest, TheGuaranteeSwitchAsksFirstStoresItsStateAndChargesOnlyBelowASureChance) {
    // The setting must be written before the screen opens, as it is on opening that the view reads
    // it.
    engine::Engine::CurrentSettings()->SetInt(EquipmentEnhanceView::MustSuccessKey, 1);
    EquipmentEnhanceView* view = Open("p");
    ASSERT_TRUE(view);
    // Turned on from the stored setting, it asks again and shows on only once confirmed.
    ASSERT_TRUE(DialogueOpen());
    EXPECT_FALSE(Switch(view));
    TapDialogue("Button1");
    EXPECT_TRUE(Switch(view));
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(view->EnhanceSuccessRateText->text, "<color=#3FFF68>100%</color>");

    // Cancelling a switch turned on by hand leaves it off.
    h.Tap(std::string(ScreenPath) + "Switch");
    h.StepFrames(3);
    EXPECT_FALSE(Switch(view));
    EXPECT_EQ(Stored(), 0);
    h.Tap(std::string(ScreenPath) + "Switch");
    h.StepFrames(3);
    ASSERT_TRUE(DialogueOpen());
    TapDialogue("Button0");
    EXPECT_FALSE(Switch(view));
    EXPECT_EQ(Stored(), 0);

    // On again: an attempt at 25 per cent buys the sure success, one at 100 does not.
    view->ConfirmToggleIsOn(true);
    net.Connect();
    server->Reply("equipment_enhance", Json{{"success", true}});
    Tap("Enhance");
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    EXPECT_EQ(Sent(0)["ensure_success"], true);
    // "p" at level 1 costs one stone, so the guarantee takes 10 of the 100 gems.
    EXPECT_EQ(user->GetGem(), 90);
    ui.Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(3);
    // "top" is at level 9, where the chance is already 100 per cent. The switch stays on, yet the
    // request does not ask for a sure success and the gems remain at 90.
    view = Open("top");
    ASSERT_TRUE(view);
    EXPECT_TRUE(Switch(view)) << "an open switch stays on without asking";
    EXPECT_FALSE(DialogueOpen());
    Tap("Enhance");
    ASSERT_TRUE(network->UntilAnswered(*server, 2));
    EXPECT_EQ(Sent(1)["ensure_success"], false);
    EXPECT_EQ(user->GetGem(), 90);
}

TEST_F(EquipmentEnhanceViewTest, TooFewGemsForTheGuaranteeAskForGemsAndARefusalGivesTheScreenBack) {
    // Five gems are too few for the ten that a sure attempt at level 1 costs.
    NewPlayer(10, 5);
    EquipmentEnhanceView* view = Open("p");
    ASSERT_TRUE(view);
    view->ConfirmToggleIsOn(true);
    h.StepFrames(2);
    // The auto button's title is loaded again along with the new text, because the label is
    // expected to read "Auto" at the end of the test.
    testsupport::LoadLanguage({"ui_insufficient_gems=No gems\ntitle_auto_enhance=Auto\n"});
    Tap("Enhance");
    h.StepFrames(2);
    ASSERT_TRUE(DialogueOpen());
    EXPECT_EQ(UiLayer::GetUiNode("CommonDialogue")->Find("Title")->GetComponent<engine::Text>()->text, "No gems");
    EXPECT_EQ(trace, Texts{}) << "no attempt, no playlist";
    EXPECT_EQ(Buttons(view), "E-RCQK");
    // Both layers are cleared because an open dialogue would stay above the buttons tapped next.
    ui.Manager().ClearUi(UiLayerEnum::Popup);
    ui.Manager().ClearUi(UiLayerEnum::Dialog);
    h.StepFrames(2);

    // The server refuses an automatic attempt: auto enhance stops and every button comes back.
    view->ConfirmToggleIsOn(false);
    net.Connect();
    server->Reply("equipment_enhance", Json{{"status", 9}});
    // Holding the reply makes the running state visible before the refusal arrives.
    TapHeld("Quick");
    EXPECT_EQ(Buttons(view), "e-rcQk");
    server->ReleaseHeld();
    // Waits for the answer on the network, not through UntilResult, whose counter depends on the
    // result events.
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    h.StepFrames(2);
    EXPECT_FALSE(view->IsQuickLevelup());
    EXPECT_EQ(view->LevelupQuickText->text, "Auto");
    EXPECT_EQ(Buttons(view), "E-RCQK");
    // The playlist was started by the press, so a refusal has to stop it just as a played result
    // does.
    EXPECT_EQ(trace, (Texts{"split SummonBgm", "split stop"}));
}

// An evolve uses the same 1 s and 0.65 s as an enhance, but starts no playlist. Its sound and the
// popup with the new line come together at 1.65 s.
TEST_F(EquipmentEnhanceViewTest, AnEvolveOpensTheUnlockedLinesAtTheStepsLevel) {
    // Level 3 with the second step not yet taken is the only level at which "p" offers to evolve.
    user->GetEquipment("p")->Level = 3;
    net.Connect();
    server->Reply("equipment_evolve",
                  Json{{"enchants", Json::parse(R"({"1": {"base_id": "def", "percentage": 40}})")}});
    EquipmentEnhanceView* view = Open("p");
    ASSERT_TRUE(view);
    Tap("Evolve");
    EXPECT_EQ(Buttons(view), "-vrc-k");
    UntilResult();
    h.StepSeconds(1.6);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EnchantAttrUnlockedPopupView::Name));
    h.StepSeconds(0.1);
    EXPECT_EQ(trace, Texts{"sound EvolveSfx"});
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack(EnchantAttrUnlockedPopupView::Name));
    // The popup is checked through the parameter it was opened with. The entry index comes from
    // the key "1" in the reply, the buff and percentage from its value, and the unlock level 3
    // from the design's second step.
    auto param = UiViewParam::ParamAs<EnchantAttrUnlockedIps>(ui.Screen(EnchantAttrUnlockedPopupView::Name)->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->EquipmentId, "p");
    ASSERT_EQ(param->RefiningEntryAttrInfos.size(), 1u);
    const RefiningEntryAttrData& line = param->RefiningEntryAttrInfos[0];
    EXPECT_EQ(line.EntryIndex, 1);
    EXPECT_EQ(line.UnLockLevel, 3);
    EXPECT_EQ(line.EquipmentBuffId, "def");
    EXPECT_EQ(line.Percentage, 40);
    EXPECT_TRUE(line.IsApply && !line.IsLock && !line.IsShowLock);
    h.StepFrames(2);
    EXPECT_EQ(Buttons(view), "E-RCQK") << "evolved, the piece enhances again";
    EXPECT_EQ(view->MaxLevelText->text, "10");
}

// The way back depends on both the screen that was named on opening and the type of the wearer.
// The enhance screen must close in every case, even when no page follows it.
TEST_F(EquipmentEnhanceViewTest, ClosingReturnsToTheWearersDetailPageWhenOpenedFromIt) {
    EquipmentEnhanceView* view = Open("p", "HeroDetailPage");
    ASSERT_TRUE(view);
    Tap("Close");
    h.StepFrames(3);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EquipmentEnhanceView::Name));
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("HeroDetailPage"));
    auto page = UiViewParam::ParamAs<HeroDetailPageViewIps>(ui.Screen("HeroDetailPage")->LastParam);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->HeroId, "hero1");
    // The detail page is removed here, or the checks below would find this one on the stack.
    ui.Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);

    // A wearer of type "2" has no detail page: the screen closes all the same. From elsewhere, no page opens.
    for (const char* wearer : {"hero2", "hero1"}) {
        NewPlayer(10, 100, wearer);
        // "hero2" is opened from the detail page, so only its type prevents the page. "hero1"
        // could have one, but is opened from another screen.
        view = Open("p", std::string(wearer) == "hero2" ? "HeroDetailPage" : "HeroListPage");
        ASSERT_TRUE(view) << wearer;
        Tap("Close");
        h.StepFrames(3);
        EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EquipmentEnhanceView::Name)) << wearer;
        EXPECT_FALSE(ui.Manager().CheckUiExistInStack("HeroDetailPage")) << wearer;
    }
}

}  // namespace equipment_enhance_view_test
