// The take-off, swap and rare-wear confirmations opened by the shared wear routine on the engine harness: which
// one a move of a rare piece opens with which wearers and cost, the cost button with and without the cost item,
// the once-per-device notice, and costs without an item cost.

#include "features/equipment/screens/EquipmentConfirmPopups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/widgets/EquipmentInfoItem.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/EquipmentParams.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace equipment_confirm_popups_test {

namespace {

// A design row whose attack values reach level 10.
nlohmann::ordered_json Design(const std::string& id, int32_t part, int32_t star) {
    // The array has eleven entries, so index 10 exists. That is the highest level a 5-star piece
    // can have under the "Star * 2" rule set up below.
    nlohmann::ordered_json row = testsupport::PlayerDesignData::EquipmentRow(id, part, star);
    row["equip_attr"][0]["value"] = nlohmann::ordered_json::array({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    return row;
}

using dialoguetest::Button;
using dialoguetest::Json;
using dialoguetest::Node;
using dialoguetest::Ref;
using dialoguetest::Text;
using Kind = AbstractCommand::CommandExecuteEnum;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// The level text is found by a path that starts with the item's own name, so the item has to sit
// directly under the template's root.
Json InfoItem(const std::string& name) {
    return Node(name,
                Json::array({Json{{"type", "EquipmentInfoItem"},
                                  {"fields", {{"LevelText", Ref(name + "/Level#engine::Text")}}}}}),
                Json::array({Text("Level")}));
}

// Shared by the take-off and swap templates, because the tests read both pop-ups through the same
// take-off view fields. CloseButtons is empty, so a test leaves these pop-ups through the cost
// button or through CloseAll.
Json CostFields() {
    return Json{{"DescText", Ref("Desc#engine::Text")},
                {"CostButton", Ref("Cost#engine::Button")},
                {"HaveNumberNumberText", Ref("Held#engine::Text")},
                {"ResourceNumberText", Ref("Need#engine::Text")},
                {"CloseButtons", Json::array()}};
}

// The node names must match the paths in CostFields, as the two functions describe the same part
// of the layout.
Json CostChildren() { return Json::array({Text("Desc"), Button("Cost", {0, -300}), Text("Held"), Text("Need")}); }

std::string TakeOffTemplate() {
    return dialoguetest::TemplateText("TakeOffEquipmentCheckPopupView", "TakeOffEquipmentCheckPopupView", CostFields(),
                                      CostChildren());
}

// Starts from the take-off layout and adds what only the swap has: the two pieces and the names of
// their wearers.
std::string SwapTemplate() {
    Json fields = CostFields();
    fields.update(Json{{"EquipmentInfoItemBefore", Ref("Before#EquipmentInfoItem")},
                       {"EquipmentInfoItemAfter", Ref("After#EquipmentInfoItem")},
                       {"HeroAfterPanel", Ref("AfterHero")},
                       {"HeroBeforeText", Ref("BeforeName#engine::Text")},
                       {"HeroAfterText", Ref("AfterHero/Name#engine::Text")}});
    Json children = CostChildren();
    // The second wearer's name is a child of AfterHero, so hiding that panel hides the name with
    // it. The first wearer's name stands directly under the root.
    for (Json child : {InfoItem("Before"), InfoItem("After"), Text("BeforeName"),
                       Node("AfterHero", Json::array(), Json::array({Text("Name")}))})
        children.push_back(child);
    return dialoguetest::TemplateText("SwapEquipmentPopupView", "SwapEquipmentPopupView", fields, children);
}

// The rare-wear notice has no cost, so it binds only a description and the wear button.
std::string RareTemplate() {
    Json fields = {{"DescText", Ref("Desc#engine::Text")},
                   {"WearButton", Ref("Wear#engine::Button")},
                   {"CloseButtons", Json::array()}};
    return dialoguetest::TemplateText("WearRareEquipmentPopupView", "WearRareEquipmentPopupView", fields,
                                      Json::array({Text("Desc"), Button("Wear", {0, -300})}));
}

// Pieces from 3 stars on are rare. Taking off a 5-star piece costs 3 coins, a 4-star one 2 gems, a 3-star one
// nothing. hero "a" (Aria) wears the 5-star "five"; hero "b" (Bran) the 5-star "other"; hero "c" (Cole) nothing.
class EquipmentConfirmPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        // Registration has to follow the Clear above, which would otherwise empty the catalogue
        // again.
        RegisterEquipmentCommands();
        // The component registry lives as long as the process, so one of the screens serves as the
        // sign that an earlier test has registered them already.
        if (!engine::ComponentRegistry::Instance().Find("SwapEquipmentPopupView")) RegisterEquipmentWidgets();
        InstallViewHelperHooks();
        data.AddHeroBasics();
        for (const char* hero : {"aria", "bran", "cole"}) data.Add("Hero", PlayerDesignData::HeroRow(hero, 5, "0", 3));
        data.Add("Item", testsupport::ItemRow("coin"));
        // The take-off cost is keyed by star. "5" asks for an item and "4" for gems, while "3" has
        // no entry although 3 stars already count as rare, which gives the free take-off.
        data.Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment",
            "power": "Level * 10 + Evolve + Star * 100", "hero_power_calculation": "SumEquipmentPower + SumSuitStar",
            "max_level": "Star * 2", "disintegration_yield": "Star", "success_rate": "10000",
            "refresh_equipment_effect_cost": {},
            "equipment_take_off_consume": {"5": [["c", ["i-coin", 3]]], "4": [["c", ["p-gem", 2]]]},
            "lv_up_cost": "Level", "lv_up_cost_item": "stone", "lv_up_rate_display": [],
            "rare_equipment": 3, "success_gold_cost": "Cost"})"));
        // w2 to w5 are all made for part 1, so they compete for one place on a hero: putting any
        // of them on a hero who wears another displaces that one.
        for (int star = 2; star <= 5; ++star) data.Add("Equipment", Design("w" + std::to_string(star), 1, star));
        data.Load();
        // In the rare notice {0} is the hero and {1} the piece, giving "Cole wears Sword". Only w5
        // has a name here, so a test that checks a piece's name has to use a w5 piece.
        testsupport::LoadLanguage(
            {"name_aria=Aria\nname_bran=Bran\nname_cole=Cole\nw5=Sword\n"
             "desc_take_off_equip=Take it from {0}\nui_rare_equip_confirm={0} wears {1}\n"
             "ui_equipment_coin_short=Too few coins\n"});
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("icon", "sprite");
        // Each template is stored under the path the screen registry holds for that name, which is
        // where opening the screen by name looks for it.
        for (const auto& [name, text] :
             {std::pair<const char*, std::string>{"TakeOffEquipmentCheckPopupView", TakeOffTemplate()},
              {"SwapEquipmentPopupView", SwapTemplate()},
              {"WearRareEquipmentPopupView", RareTemplate()}})
            h.Content().Put(std::string(ScreenRegistry::Find(name)->path), text);
        NewPlayer(5);
        // The notice flag is a device setting and not part of the player, so NewPlayer does not
        // clear it. Left at 1 by an earlier test, it would keep the rare-wear notice from opening.
        engine::Engine::CurrentSettings()->SetInt(ViewHelper::WearRareEquipmentKey, 0);
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
        // Tips and requests go into one trace, so a single comparison shows both what happened and
        // that nothing else did. The filter on LocalCheckSuccess records a command at that one
        // stage only, and element 1 of the request is its argument object.
        sent = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
                if (kind == Kind::LocalCheckSuccess) trace.push_back(command.RequestData()[1].dump());
            });
    }
    void TearDown() override {
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
    }

    // Replaces the whole player, so wearers, coins and gems return to the start while an open
    // pop-up and the device settings stay. Only the coin count varies. "five" at level 7 can be
    // told from the other w5 pieces by its level alone.
    void NewPlayer(int32_t coins) {
        Json player = Json::parse(R"({"id": "p1", "level": 30, "channel_gem": {"free": 10, "google": 0},
            "heroes": {"a": {"id": "a", "base_id": "aria", "level": 1, "ascension_level": 1, "skill_level": 1},
                       "b": {"id": "b", "base_id": "bran", "level": 1, "ascension_level": 1, "skill_level": 1},
                       "c": {"id": "c", "base_id": "cole", "level": 1, "ascension_level": 1, "skill_level": 1}},
            "equipments": {
                "five": {"id": "five", "base_id": "w5", "level": 7, "hero_id": "a"},
                "other": {"id": "other", "base_id": "w5", "level": 2, "hero_id": "b"},
                "plain": {"id": "plain", "base_id": "w2", "level": 3},
                "loose": {"id": "loose", "base_id": "w5", "level": 1},
                "four": {"id": "four", "base_id": "w4", "level": 1},
                "three": {"id": "three", "base_id": "w3", "level": 1}}})");
        player["update_time"] = 100;
        player["items"] = Json{{"coin", Json{{"id", "coin"}, {"num", coins}}}};
        user = UserData::GetUserDataFromJson(player.dump());
        // The equipment is initialised before the player is published as the current one.
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
        // This is the "time" that WearRequest expects in the request text.
        UserDataUpdateManager::Time = 100;
    }
    // Runs the shared wear routine and returns the confirmation it opened ("" for none).
    std::string Wear(const std::string& id, const std::string& hero) {
        // The routine either opens a confirmation or sends the wear at once. In the second case
        // none of the names is on the stack and the result is "", with the request in the trace.
        ViewHelper::WearEquipment(id, hero);
        h.StepFrames(4);
        for (const char* name :
             {"TakeOffEquipmentCheckPopupView", "SwapEquipmentPopupView", "WearRareEquipmentPopupView"})
            if (ui.Manager().CheckUiExistInStack(name)) return name;
        return "";
    }
    // Also used to fetch the swap pop-up as a TakeOffEquipmentCheckPopupView, so that one set of
    // checks can read the cost fields of both.
    template <class T>
    T* Popup(const std::string& name) {
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(name);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // The description, the held count ("-" hidden) and the amount needed.
    static std::string CostTexts(TakeOffEquipmentCheckPopupView* view) {
        return view->DescText->text + " | " +
               (view->HaveNumberNumberText->GetNode()->ActiveSelf() ? view->HaveNumberNumberText->text : "-") + " | " +
               view->ResourceNumberText->text;
    }
    // The comparison is made on text, so the keys must stand in the order the command writes them.
    // An ordered_json keeps them as listed, where plain json would sort them.
    static std::string WearRequest(const Texts& ids, const std::string& hero) {
        return nlohmann::ordered_json{{"time", 100}, {"player_id", "p1"}, {"equipment_ids", ids}, {"hero_id", hero}}
            .dump();
    }
    // Clears the trace too, so any check of what was sent has to come before this call.
    void CloseAll() {
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
        trace.clear();
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    // Declared ahead of the subscriptions because members are destroyed in reverse order: the
    // handlers' subscriptions go first, then the trace they write to.
    Texts trace;
    Event<const std::string&, bool>::Subscription tips;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription sent;
};

}  // namespace

TEST_F(EquipmentConfirmPopupsTest, MovingARarePieceOpensTheConfirmationWithItsWearerAndCost) {
    struct Case {
        const char* what;
        const char* piece;
        const char* hero;
        const char* popup;
        const char* texts;
    };
    // Each displaced or moved 5-star piece adds 3 coins. "plain" over "five" displaces one, so 3
    // is needed; "other" over "five" takes one from Bran and one from Aria, so 3 + 3 = 6, and the
    // pop-up opens although only 5 are held. The description names the wearer of the moved piece
    // and is empty for a loose one. The last case repeats an earlier one to show that Bran's name
    // and the 6 do not linger.
    for (const Case& c : {
             Case{"a rare piece taken off", "five", "", "TakeOffEquipmentCheckPopupView", "Take it from Aria | 5 | 3"},
             Case{"a rare piece moved to a hero wearing nothing there", "five", "c", "TakeOffEquipmentCheckPopupView",
                  "Take it from Aria | 5 | 3"},
             Case{"a loose piece over a rare one", "plain", "a", "SwapEquipmentPopupView", " | 5 | 3"},
             Case{"a rare piece over a rare one", "other", "a", "SwapEquipmentPopupView", "Take it from Bran | 5 | 6"},
             Case{"a loose piece again, on the reused pop-up", "plain", "a", "SwapEquipmentPopupView", " | 5 | 3"},
         }) {
        ASSERT_EQ(Wear(c.piece, c.hero), c.popup) << c.what;
        auto* view = Popup<TakeOffEquipmentCheckPopupView>(c.popup);
        ASSERT_TRUE(view) << c.what;
        EXPECT_EQ(CostTexts(view), c.texts) << c.what;
        EXPECT_EQ(trace, Texts{}) << c.what << ": nothing is sent before the confirmation";
        CloseAll();
    }

    // The swap shows both pieces with their wearers; the after piece's panel only when someone wears it.
    ASSERT_EQ(Wear("plain", "a"), "SwapEquipmentPopupView");
    auto* swap = Popup<SwapEquipmentPopupView>("SwapEquipmentPopupView");
    EXPECT_EQ(swap->EquipmentInfoItemBefore->BaseId(), "w5");
    // Level 7 shows that the piece is "five" itself, since "other" and "loose" share its base id
    // but have levels 2 and 1.
    EXPECT_EQ(swap->EquipmentInfoItemBefore->LevelText->text, "7");
    EXPECT_EQ(swap->EquipmentInfoItemAfter->BaseId(), "w2");
    EXPECT_EQ(swap->HeroBeforeText->text, "Aria");
    EXPECT_FALSE(swap->HeroAfterPanel->ActiveSelf());
    CloseAll();
    // "other" is worn by Bran, so the panel that was hidden for "plain" must come back.
    ASSERT_EQ(Wear("other", "a"), "SwapEquipmentPopupView");
    swap = Popup<SwapEquipmentPopupView>("SwapEquipmentPopupView");
    EXPECT_TRUE(swap->HeroAfterPanel->ActiveSelf());
    EXPECT_EQ(swap->HeroAfterText->text, "Bran");
}

TEST_F(EquipmentConfirmPopupsTest, TheCostButtonSendsTheWearOnlyWhenTheTakeOffIsPaid) {
    ASSERT_EQ(Wear("five", "c"), "TakeOffEquipmentCheckPopupView");
    // The player is swapped while the pop-up is open, so the tap has to check the coins held now:
    // 2 against the 3 needed, though 5 were held at opening.
    NewPlayer(2);
    h.Tap("UiCanvas/Popup/TakeOffEquipmentCheckPopupView/Cost");
    h.StepFrames(2);
    // The tip is the only entry, so no wear was sent, and the pop-up stays open for another try.
    EXPECT_EQ(trace, Texts{"tip Too few coins"});
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("TakeOffEquipmentCheckPopupView"));
    CloseAll();

    // A fresh player with 5 coins can pay the 3, which leaves the 2 checked below.
    NewPlayer(5);
    ASSERT_EQ(Wear("five", "c"), "TakeOffEquipmentCheckPopupView");
    h.Tap("UiCanvas/Popup/TakeOffEquipmentCheckPopupView/Cost");
    h.StepFrames(2);
    EXPECT_EQ(trace, Texts{WearRequest({"five"}, "c")});
    EXPECT_EQ(user->GetItemCountByItemId("coin"), 2) << "the wear charges the take-off";
    EXPECT_EQ(user->GetEquipment("five")->HeroId, "c");
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("TakeOffEquipmentCheckPopupView"));
}

TEST_F(EquipmentConfirmPopupsTest, ALooseRarePieceAsksOncePerDevice) {
    ASSERT_EQ(Wear("loose", "c"), "WearRareEquipmentPopupView");
    // The flag is already set before the button is tapped, so showing the notice is what uses it
    // up, not confirming it.
    EXPECT_EQ(engine::Engine::CurrentSettings()->GetInt(ViewHelper::WearRareEquipmentKey, 0), 1);
    auto* notice = Popup<WearRareEquipmentPopupView>("WearRareEquipmentPopupView");
    EXPECT_EQ(notice->DescText->text, "Cole wears Sword");
    h.Tap("UiCanvas/Popup/WearRareEquipmentPopupView/Wear");
    h.StepFrames(2);
    EXPECT_EQ(trace, Texts{WearRequest({"loose"}, "c")});
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("WearRareEquipmentPopupView"));
    CloseAll();

    // The second rare wear goes out at once.
    ASSERT_EQ(Wear("four", "b"), "SwapEquipmentPopupView") << "b wears a rare piece: the swap still asks";
    CloseAll();
    ASSERT_EQ(Wear("three", "a"), "SwapEquipmentPopupView");
    CloseAll();
    // Cole wears "loose" since the first wear, so another piece for him would open the swap. A new
    // player leaves him with nothing again, while the device flag stays set.
    NewPlayer(5);
    // No pop-up opens for a rare loose piece this time, and the request is in the trace straight
    // away.
    ASSERT_EQ(Wear("three", "c"), "");
    EXPECT_EQ(trace, Texts{WearRequest({"three"}, "c")});
}

TEST_F(EquipmentConfirmPopupsTest, ACostWithoutAnItemCostShowsNothingHeldAndStillWears) {
    struct Case {
        const char* what;
        const char* piece;
        const char* wearer;
    };
    for (const Case& c : {Case{"a gem take-off", "four", "a"}, Case{"a free take-off", "three", "b"}}) {
        NewPlayer(5);
        // Puts the piece on directly in the player data. This sends no command, so the trace holds
        // only the take-off when it is compared below.
        user->WearEquipments({c.piece}, std::string(c.wearer));
        ASSERT_EQ(Wear(c.piece, ""), "TakeOffEquipmentCheckPopupView") << c.what;
        auto* view = Popup<TakeOffEquipmentCheckPopupView>("TakeOffEquipmentCheckPopupView");
        // Only item costs are shown. Two gems for "four" and no cost for "three" therefore read
        // the same: the held count hidden and 0 needed.
        EXPECT_EQ(CostTexts(view),
                  std::string("Take it from ") + (c.wearer == std::string("a") ? "Aria" : "Bran") + " | - | 0")
            << c.what;
        h.Tap("UiCanvas/Popup/TakeOffEquipmentCheckPopupView/Cost");
        h.StepFrames(2);
        // The empty hero id in the request is what makes it a take-off.
        EXPECT_EQ(trace, Texts{WearRequest({c.piece}, "")}) << c.what;
        CloseAll();
    }

    // A parameter of another kind, or no piece, closes the confirmation.
    auto empty = std::make_shared<TakeOffViewIps>();
    // Passed as the base pointer, so the any holds the same type as for a real request and the
    // missing piece is what closes the pop-up.
    ui.Manager().ShowUi("TakeOffEquipmentCheckPopupView", std::shared_ptr<UiViewParam>(empty));
    h.StepFrames(4);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("TakeOffEquipmentCheckPopupView"));
}

}  // namespace equipment_confirm_popups_test
