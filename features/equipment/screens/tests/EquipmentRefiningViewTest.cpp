// The refining screen and the unlocked-lines pop-up opened by name on the engine harness: the rows with their
// lock toggles and texts, the cost by locked lines, the refine request against the loopback game server with
// its result timing and its refusal, and the pop-up's way on to the refining screen.

#include "features/equipment/screens/EquipmentRefiningView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/screens/EnchantAttrUnlockedPopupView.h"
#include "features/equipment/widgets/EquipmentRefiningEntryItem.h"
#include "features/equipment/tests/EquipmentScreenServer.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace equipment_refining_view_test {

namespace {

using namespace std::chrono_literals;
using dialoguetest::Button;
using dialoguetest::Json;
using dialoguetest::Node;
using dialoguetest::Ref;
using dialoguetest::Text;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// A refining row under `path`, with its lock button and the tip target.
Json Row(const std::string& path) {
    // The node is called "Row" whatever `path` is, so `path` has to lead to it from the root of
    // the template. The lock's button and image are two components of the one child "Lock", and
    // the tip target sits on a child of its own so that it can be shown or hidden apart from the
    // row.
    Json row = Node("Row",
                    Json::array({Json{{"type", "EquipmentRefiningEntryItem"},
                                      {"fields",
                                       {{"NameText", Ref(path + "/Name#engine::Text")},
                                        {"DescriptionText", Ref(path + "/Description#engine::Text")},
                                        {"ValueText", Ref(path + "/Value#engine::Text")},
                                        {"MaxText", Ref(path + "/Max#engine::Text")},
                                        {"LockButton", Ref(path + "/Lock#engine::Button")},
                                        {"LockImage", Ref(path + "/Lock#engine::Image")},
                                        {"FloatTarget", Ref(path + "/Tip#FloatTarget")}}}}}),
                    Json::array({Text("Name"), Text("Description"), Text("Value"), Text("Max"), Button("Lock", {0, 0}),
                                 Node("Tip", Json::array({Json{{"type", "FloatTarget"}}}))}));
    // The row is a template: it stays inactive so that it neither shows as a line nor takes the
    // taps meant for the rows made from it.
    row["active"] = false;
    return row;
}

std::string RefiningTemplate() {
    // References are resolved from the screen's root, so each path here must match a child built
    // below. "Close" is named twice, once as the button whose state the tests read and once in the
    // list of buttons that close the screen.
    Json fields = {{"LevelText", Ref("Level#engine::Text")},
                   {"CostPanel", Ref("CostPanel")},
                   {"TypeButton", Ref("Type#engine::Button")},
                   {"ToEnhanceButton", Ref("ToEnhance#engine::Button")},
                   {"EquipmentRefiningEntryItemTemplate", Ref("Row#EquipmentRefiningEntryItem")},
                   {"AttrBuffContent", Ref("Rows")},
                   {"LockTip", Ref("LockTip")},
                   {"UnlockTip", Ref("UnlockTip")},
                   {"CloseButton", Ref("Close#engine::Button")},
                   {"WaitAnimation", Ref("Wait")},
                   {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
    Json rows = Node("Rows");
    // Lifts the rows 400 above the middle, clear of the buttons at heights -600 and 800, so that a
    // tap on a row's lock does not land on one of them.
    rows["rect"]["anchoredPosition"] = {0, 400};
    return dialoguetest::TemplateText(
        EquipmentRefiningView::Name, "EquipmentRefiningView", fields,
        Json::array({Text("Level"), Node("CostPanel"), Button("Type", {0, -600}), Button("ToEnhance", {-300, -600}),
                     Button("Close", {400, 800}), Row("Row"), rows, Node("LockTip"), Node("UnlockTip"),
                     Node("Wait")}));
}

std::string UnlockedTemplate() {
    // The pop-up gets no close button, so the way out that the tests take is "Go". It reuses the
    // row of the refining screen, which lets one helper read the lines of both.
    Json fields = {{"Content", Ref("Content")},
                   {"EquipmentRefiningEntryItem", Ref("Row#EquipmentRefiningEntryItem")},
                   {"ToRefiningButton", Ref("Go#engine::Button")},
                   {"CloseButtons", Json::array()}};
    return dialoguetest::TemplateText(EnchantAttrUnlockedPopupView::Name, "EnchantAttrUnlockedPopupView", fields,
                                      Json::array({Row("Row"), Node("Content"), Button("Go", {0, -600})}));
}

// "c5" is a 5-star design whose steps at levels 0, 2 and 4 hold 0, 1 and 2 lines. "c" holds lines 1 and 2 of
// the kinds "def" (whole) and "pct" (percentage); "locked" is locked with one line, "bare" has none. Refining
// without a lock costs 30 gems, with one lock 20; the player holds 25.
class EquipmentRefiningViewTest : public ::testing::Test {
protected:
    // The order matters: statics left by an earlier test go first, component types are known
    // before templates name them, and the design data is loaded before the player's pieces that
    // refer to it are set up.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterEquipmentCommands();
        // The component registry is shared by the whole process and is not cleared between tests,
        // so the widgets are registered once. The command catalogue is cleared above and so is
        // filled anew for each test.
        if (!engine::ComponentRegistry::Instance().Find(EquipmentRefiningView::Name)) RegisterEquipmentWidgets();
        data.AddHeroBasics();
        // The refresh costs are keyed by the design's stars and the number of locked lines: "5_0"
        // is a 5-star piece without a lock, "5_1" one with a single lock. There is no "5_2", as a
        // piece here has two lines at most and the last unlocked one cannot be locked.
        data.Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment",
            "power": "Level * 10 + Evolve + Star * 100", "hero_power_calculation": "SumEquipmentPower + SumSuitStar",
            "max_level": "Star", "disintegration_yield": "Star", "success_rate": "10000",
            "refresh_equipment_effect_cost": {"5_0": [["c", ["p-gem", 30]]], "5_1": [["c", ["p-gem", 20]]]},
            "equipment_take_off_consume": {}, "lv_up_cost": "Level", "lv_up_cost_item": "stone",
            "lv_up_rate_display": [], "rare_equipment": 4, "success_gold_cost": "Cost"})"));
        // A roll counts in hundredths of the formula: "def" with 25 is 0.25 * 200 = 50, and its
        // maximum is 1 * 200 = 200. The flag of "pct" makes its result a share of ten thousand, so
        // a roll of 100 gives 1234, shown as 12.3%.
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("def", false, "percentage * 200", "ha-eq_defence_bonus"));
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("pct", true, "percentage * 1234", "ha-eq_health_bonus"));
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("9", false, "percentage * 100", "ha-eq_health_bonus"));
        Json design = PlayerDesignData::EquipmentRow("c5", 1, 5);
        design["break_through"] = Json::array();
        for (int i = 0; i < 3; ++i)
            design["break_through"].push_back(Json{{"break_through_level", 2 * i},
                                                   {"equipment_effect_counts", i},
                                                   {"equipment_effect_cost", {{"EquipmentNum", 1}, {"EquipmentStar", 5}}}});
        data.Add("Equipment", design);
        data.Load();
        // The texts are kept short and distinct so that the expected rows can be read back to
        // their keys; "ui_refine_max" is the word inside the brackets of the maximum, and
        // "ui_enchant_prefix" is the tip a locked piece gives.
        testsupport::LoadLanguage({"buff_def=Guard\nbuff_pct=Vigour\nbuff_9=Mana\nhero_level_n=Lv {0}\n"
                                   "ui_refine_max=Max\nui_enchant_prefix=Unlock it first\n"});
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* sprite : {"icon", "Common/Sprites/HeroCardLock", "Common/Sprites/HeroCardUnLock"})
            h.Content().Put(sprite, "sprite");
        h.Content().Put("Common/Materials/UiGray", R"({"name": "UiGray"})");
        // The template is stored at the path the registry holds for the screen, so opening the
        // screen by name loads this one. The lookup is dereferenced at once, so the screen must be
        // registered by now.
        h.Content().Put(std::string(ScreenRegistry::Find(EquipmentRefiningView::Name)->path), RefiningTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find(EnchantAttrUnlockedPopupView::Name)->path),
                        UnlockedTemplate());
        ui.AddScreenTemplate("EquipmentEnhanceView");
        // The 25 gems lie between the two costs on purpose: a refine is out of reach at 30 and
        // payable at 20, so the state of the refine button tells whether a lock counts. "locked"
        // has reached the step with one line, which leaves one slot of its design still closed.
        Json player = Json::parse(R"({"id": "p1", "level": 30, "channel_gem": {"free": 25, "google": 0},
            "equipments": {
              "c": {"id": "c", "base_id": "c5", "level": 4, "evolve_num": 2, "enchants": {
                "1": {"base_id": "def", "percentage": 25}, "2": {"base_id": "pct", "percentage": 100}}},
              "locked": {"id": "locked", "base_id": "c5", "level": 2, "evolve_num": 1, "lock": true,
                "enchants": {"1": {"base_id": "9", "percentage": 50}}},
              "bare": {"id": "bare", "base_id": "c5", "level": 1}}})");
        player["update_time"] = 100;
        user = UserData::GetUserDataFromJson(player.dump());
        user->InitEquipments();
        // The screens are handed no more than a piece's id, so they find the piece through this
        // shared instance.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100;
        // The callback writes to `trace` through `this`. The subscription is declared after
        // `trace` and is therefore destroyed before it.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
    }
    // Runs while the harness and the other members are still alive. What is reset here is static
    // and would otherwise carry this test's user, commands, events and texts into the next one.
    void TearDown() override {
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        ViewRespondListener::ResetStaticFields();
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
    }

    void Connect() { net.Connect(); }
    // Opens the screen, or shows another piece if it is already open, and gives it a few frames to
    // load and fill. The result is null when the node is missing or hidden, so callers assert it
    // before use.
    EquipmentRefiningView* Open(const std::string& id) {
        ui.Manager().ShowUi(EquipmentRefiningView::Name, id);
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Normal)->Find(EquipmentRefiningView::Name);
        return node && node->ActiveSelf() ? node->GetComponent<EquipmentRefiningView>() : nullptr;
    }
    // Each shown row: name, description, value, maximum, and the lock button: "-" hidden, "off" disabled,
    // "lock"/"open" by the line's lock.
    static Texts Rows(const std::vector<engine::Ref<EquipmentRefiningEntryItem>>& items) {
        Texts rows;
        for (const auto& item : items) {
            if (!item.Get() || !item->GetNode()->ActiveSelf()) continue;
            engine::Button* lock = item->LockButton.Get();
            // The checks run from the strongest state down: a hidden button is "-" whatever else
            // holds, and a disabled one reads "off" even if its line is locked. "lock" and "open"
            // thus also say that the button can be tapped.
            const std::string button = !lock->GetNode()->ActiveSelf() ? "-"
                                       : !lock->interactable         ? "off"
                                       : item->Entry().IsLock        ? "lock"
                                                                     : "open";
            rows.push_back(item->NameText->text + "|" + item->DescriptionText->text + "|" + item->ValueText->text +
                           "|" + item->MaxText->text + "|" + button +
                           (item->FloatTarget->GetNode()->ActiveSelf() ? "|tip" : ""));
        }
        return rows;
    }
    // Whether the refine, to-enhance and close buttons take taps, and the wait animation.
    static std::string Busy(EquipmentRefiningView* view) {
        // A capital letter means enabled, and K stands for closing by the escape button. "tECK" is
        // an idle screen whose refine cannot be pressed; "teck waiting" is one blocked while a
        // refine runs.
        return std::string(view->TypeButton->interactable ? "T" : "t") + (view->ToEnhanceButton->interactable ? "E" : "e") +
               (view->CloseButton->interactable ? "C" : "c") + (view->CanBeClosedByEscapeBtn() ? "K" : "k") +
               (view->WaitAnimation->ActiveSelf() ? " waiting" : "");
    }
    // The harness comes first because the UI fixture and the server are built on it; members are
    // destroyed in reverse, so it also outlives them.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    equipmenttest::ScreenServer net{h};
    // These are references to the pointers inside `net`, not copies, so they see what Connect()
    // puts there later. They must stay declared after `net`.
    std::unique_ptr<testsupport::GameServer>& server = net.server;
    std::unique_ptr<testsupport::LoopbackNetwork>& network = net.network;
    Texts trace;
    Event<const std::string&, bool>::Subscription tips;
};

}  // namespace

TEST_F(EquipmentRefiningViewTest, RowsShowTheirLinesAndLockingOneLeavesTheOtherUnlockableAndCheapensTheRefine) {
    EquipmentRefiningView* view = Open("c");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->LevelText->text, "4");
    EXPECT_EQ(Rows(view->Items()),
              (Texts{"Lv 4|Guard|+50|（Max200）|open", "Lv 5|Vigour|+12.3%|（Max12.3%）|open"}));
    // 25 gems do not pay the 30 of a refine without locks.
    EXPECT_EQ(Busy(view), "tECK");
    // The two tips exclude each other: a piece with lines shows this one, while "bare" below shows
    // the other.
    EXPECT_TRUE(view->UnlockTip->ActiveSelf());
    EXPECT_FALSE(view->LockTip->ActiveSelf());

    // The rows lie on one another: the tap reaches the second, drawn last.
    engine::Node* second = view->Items()[1]->GetNode();
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*second->Find("Lock")));
    h.StepFrames(2);
    // The last unlocked line cannot be locked too; one lock costs 20, which the player pays.
    EXPECT_EQ(Rows(view->Items()),
              (Texts{"Lv 4|Guard|+50|（Max200）|off", "Lv 5|Vigour|+12.3%|（Max12.3%）|lock"}));
    EXPECT_EQ(Busy(view), "TECK");
}

TEST_F(EquipmentRefiningViewTest, RefiningSendsTheUnlockedSlotsAndPlaysTheResultWithTheSharedTiming) {
    Connect();
    // The reply names slot 2 alone, so the test also shows that slot 1, left out of it, keeps its
    // line.
    server->Reply("equipment_refresh_enchants",
                  Json{{"enchants", Json::parse(R"({"2": {"base_id": "def", "percentage": 50}})")}});
    EquipmentRefiningView* view = Open("c");
    ASSERT_TRUE(view);
    // The first argument is the slot's key in the piece's enchants, not a position in Items(),
    // which counts from 0. Without this lock the refine would cost 30 and the button would not
    // take the tap.
    view->RefiningEntryLock(1, true);
    h.StepFrames(2);
    h.Tap("UiCanvas/Normal/EquipmentRefiningView/Type");
    h.StepFrames(1);
    EXPECT_EQ(Busy(view), "teck waiting");
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    ASSERT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(server->Requests()[0].name, "equipment_refresh_enchants");
    EXPECT_EQ(server->Requests()[0].parameters["enchants_indexs"], Json::array({"2"}));
    // The listener's event for that reply: within a second of the press the result waits 1 s, then 0.65 s and
    // 0.4 s.
    ViewRespondListener::EquipmentRefiningEvent.Invoke();
    // The three waits add up to 1 + 0.65 + 0.4 = 2.05 s. At 1.9 s the screen must still be
    // blocked, and 0.3 s later, at 2.2 s, it must be free again.
    h.StepSeconds(1.9);
    EXPECT_EQ(Busy(view), "teck waiting");
    h.StepSeconds(0.3);
    // The refine took 20 of the 25 gems: another is not payable.
    EXPECT_EQ(Busy(view), "tECK");
    // The lock outlives the refine, so the second line still cannot be locked. Its new roll of 50
    // gives 0.5 * 200 = 100.
    EXPECT_EQ(Rows(view->Items()), (Texts{"Lv 4|Guard|+50|（Max200）|lock", "Lv 5|Guard|+100|（Max200）|off"}));
}

TEST_F(EquipmentRefiningViewTest, ARefusedRefineEndsTheWaitAndALockedOrBarePieceIsNotRefined) {
    Connect();
    server->Reply("equipment_refresh_enchants", Json{{"status", 7}});
    EquipmentRefiningView* view = Open("c");
    ASSERT_TRUE(view);
    view->RefiningEntryLock(1, true);
    h.StepFrames(2);
    // The refusal is held, so the wait is read before it can arrive.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "equipment_refresh_enchants"});
    h.Tap("UiCanvas/Normal/EquipmentRefiningView/Type");
    h.StepFrames(1);
    EXPECT_EQ(Busy(view), "teck waiting");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_EQ(Busy(view), "teck waiting");
    server->ReleaseHeld();
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    // The capital T shows that the refusal cost nothing and kept the lock: with 20 gems gone, or
    // with the price back at 30, the refine would not be payable.
    EXPECT_EQ(Busy(view), "TECK");

    // A locked piece on the same screen: the lock chosen for the other piece is gone, its one line cannot be
    // locked, its mana-boost line offers its tip, and a refine only tips.
    view = Open("locked");
    ASSERT_TRUE(view);
    h.StepFrames(2);
    EXPECT_TRUE(view->TypeButton->GetNode()->GetComponent<engine::Image>()->material) << "greyed while locked";
    // The roll of 50 gives 0.5 * 100 = 50. The second row is the slot not opened yet: it has no
    // value, no maximum and no lock button.
    EXPECT_EQ(Rows(view->Items()), (Texts{"Lv 4|Mana|+50|（Max100）|off|tip", "Lv 4|？？？|||-"}));
    // The handler is called directly, so the refusal is tested in the handler itself and does not
    // depend on whether the button takes taps.
    view->TypeButtonClick();
    EXPECT_EQ(trace, Texts{"tip Unlock it first"});
    EXPECT_FALSE(view->WaitAnimation->ActiveSelf());
    h.StepFrames(2);
    // The frames before this give a wrongly sent request the chance to go out. The one counted is
    // the refused refine from earlier.
    EXPECT_EQ(server->Requests().size(), 1u);

    view = Open("bare");
    ASSERT_TRUE(view);
    // With no lines there is nothing to refine, so the button is hidden rather than disabled, and
    // the cost goes with it.
    EXPECT_FALSE(view->TypeButton->GetNode()->ActiveSelf());
    EXPECT_TRUE(view->LockTip->ActiveSelf());
    EXPECT_FALSE(view->UnlockTip->ActiveSelf());
    EXPECT_FALSE(view->CostPanel->ActiveSelf());
}

TEST_F(EquipmentRefiningViewTest, TheUnlockedLinesPopupListsItsLinesAndGoesOnToRefining) {
    auto param = std::make_shared<EnchantAttrUnlockedIps>();
    param->EquipmentId = "c";
    RefiningEntryAttrData line;
    line.EntryIndex = 2;
    line.UnLockLevel = 4;
    line.EquipmentBuffId = "pct";
    line.Percentage = 100;
    line.IsApply = true;
    param->RefiningEntryAttrInfos = {line};
    // The list holds a copy of `line`, so changing it here leaves the first entry alone. The
    // unlock level and the apply flag carry over, which is why both rows read "Lv 4". The player's
    // piece has no slot 3: the pop-up lists what the parameter brings.
    line.EntryIndex = 3;
    line.EquipmentBuffId = "def";
    line.Percentage = 50;
    param->RefiningEntryAttrInfos.push_back(line);
    // The pointer is cast to the base type first because a std::any gives its value back only as
    // the exact type that was put in.
    ui.Manager().ShowUi(EnchantAttrUnlockedPopupView::Name, std::shared_ptr<UiViewParam>(param));
    h.StepFrames(4);
    engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(EnchantAttrUnlockedPopupView::Name);
    ASSERT_TRUE(node);
    auto* popup = node->GetComponent<EnchantAttrUnlockedPopupView>();
    // Both lock buttons are "off": the pop-up shows the lines without letting them be locked.
    EXPECT_EQ(Rows(popup->Items()), (Texts{"Lv 4|Vigour|+12.3%|（Max12.3%）|off", "Lv 4|Guard|+100|（Max200）|off"}));
    h.Tap("UiCanvas/Popup/EnchantAttrUnlockedPopupView/Go");
    h.StepFrames(4);
    // Checks the stack and not just visibility, so the pop-up has really closed rather than lying
    // hidden under the new screen.
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(EnchantAttrUnlockedPopupView::Name));
    engine::Node* refining = ui.Layer(UiLayerEnum::Normal)->Find(EquipmentRefiningView::Name);
    ASSERT_TRUE(refining && refining->ActiveSelf());
    EXPECT_EQ(refining->GetComponent<EquipmentRefiningView>()->ModelView().Id(), "c");
}

}  // namespace equipment_refining_view_test
