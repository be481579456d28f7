// The hero cap pop-up opened by name with each kind, driven by taps: its texts and reminder switch by kind,
// what each button opens or runs, and the reminder's one setting command to the loopback server.

#include "features/heroes/full/HeroFullPopUpView.h"

#include <gtest/gtest.h>

#include <memory>

#include "features/heroes/tests/HeroScreenFixture.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/params/HeroParams.h"
#include "ui/params/ItemDetailsViewParam.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace {

using dialoguetest::Ref;
using heroscreentest::Json;
using heroscreentest::Texts;
using nlohmann::json;
using Kind = HeroFullPopupType;

constexpr const char* kPopup = HeroFullPopUpView::Name;

// Builds the pop-up's node tree and the table that binds the view's fields to it. A reference
// reads "path#component", with the path starting below the root, so the nested switch is
// "TipPanel/Toggle#FixedNativeBugToggle" and hiding TipPanel hides the switch too. ButtonImage and
// ButtonNumberText get no entry, so these tests run with both unbound.
std::string PopupTemplate() {
    json toggle = dialoguetest::Node("Toggle", json::array({{{"type", "engine::Image"}}, {{"type", "FixedNativeBugToggle"}}}),
                                     json::array(), {0, -500});
    json panel = dialoguetest::Node("TipPanel", json::array(), json::array({toggle}));
    json children = json::array({dialoguetest::Text("Title"), dialoguetest::Text("Contents"),
                                 dialoguetest::Button("Button0", {-300, -300}), dialoguetest::Button("Button1", {300, -300}),
                                 dialoguetest::Button("Close", {400, 700}), panel});
    json fields = {{"TitleText", Ref("Title#engine::Text")},
                   {"ContentsText", Ref("Contents#engine::Text")},
                   {"Button0", Ref("Button0#engine::Button")},
                   {"ButtonText0", Ref("Button0/Label#engine::Text")},
                   {"Button1", Ref("Button1#engine::Button")},
                   {"ButtonText1", Ref("Button1/Label#engine::Text")},
                   {"TipPanel", Ref("TipPanel")},
                   {"TipPopupToggle", Ref("TipPanel/Toggle#FixedNativeBugToggle")},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(kPopup, "HeroFullPopUpView", fields, children);
}

struct HeroFullPopUpViewTest : heroscreentest::HeroScreenFixture {
    // The base fixture comes first because the later calls use what it prepares. HeroListPage and
    // NormalItemDetailsView are added as bare templates: the tests only need to see that they
    // opened and with which parameter.
    void SetUp() override {
        HeroScreenFixture::SetUp();
        LoadData();
        PutScreen(kPopup, PopupTemplate());
        for (const char* screen : {"HeroListPage", "NormalItemDetailsView"}) ui->AddScreenTemplate(screen);
        // No two keys share a text, so a title, message or label taken from the wrong key fails
        // the comparison.
        testsupport::LoadLanguage(
            {"ui_hero_cap_reached=Cap reached\nui_hero_cap_reached_desc=Raise it or fight\n"
             "error_popup_title=Notice\nui_hero_cap_reached_desc_train=No room for trained heroes\n"
             "ui_expand_hero_cap=Raise cap\nui_fight=Fight\ngo_to_shop=Shop\ngo_level_up_heroes=Level up\n"
             "buy_hero_cap_full_info=Cap bought out"});
    }
    // Wraps the kind and action in the shared HeroFullPopupViewParam that the view's SetData
    // accepts. Without an action the parameter carries an empty function.
    void OpenKind(Kind kind, std::function<void()> action = nullptr) {
        Open(kPopup, std::make_shared<HeroFullPopupViewParam>(std::move(action), kind));
    }
};

TEST_F(HeroFullPopUpViewTest, EachKindShowsItsTextsAndOnlyTheFightKindTheReminder) {
    // The reminder is stored as on, which is what the later check of the switch relies on.
    SignIn({{"setting", {{"popup", true}}}});
    struct Case {
        Kind kind;
        Texts texts;  // title, contents, button 0, button 1
        bool tip;
    };
    const Case cases[] = {
        {Kind::Fight, {"Cap reached", "Raise it or fight", "Raise cap", "Fight"}, true},
        {Kind::CollectHero, {"Notice", "No room for trained heroes", "Shop", "Level up"}, false},
    };
    for (const Case& c : cases) {
        // Adds the kind's number to a failure message, since both cases run through the same
        // checks.
        SCOPED_TRACE(static_cast<int>(c.kind));
        OpenKind(c.kind);
        EXPECT_EQ((Texts{Text(kPopup, "Title"), Text(kPopup, "Contents"), Text(kPopup, "Button0/Label"),
                         Text(kPopup, "Button1/Label")}),
                  c.texts);
        EXPECT_EQ(Shown(kPopup, "TipPanel"), c.tip);
        EXPECT_TRUE(Shown(kPopup, "Button0"));
        EXPECT_TRUE(Shown(kPopup, "Button1"));
        if (c.tip) {
            EXPECT_TRUE(Screen<HeroFullPopUpView>(kPopup)->TipPopupToggle->isOn());
        }
        // Closes the pop-up so that the next kind starts from a new opening instead of one already
        // on screen.
        Tap(kPopup, "Close");
    }
    // Showing the stored reminder sends nothing.
    EXPECT_TRUE(Received().empty());
}

TEST_F(HeroFullPopUpViewTest, TheFightButtonClosesAndRunsTheContinueActionWhenThereIsOne) {
    SignIn();
    // No action is given here. Calling an empty std::function throws, so the tap also proves that
    // the button tests for an action before running it.
    OpenKind(Kind::Fight);
    Tap(kPopup, "Button1");
    EXPECT_FALSE(IsOpen(kPopup));

    // Counts runs of the action. It must go from 0 to 1 here and still be 1 after the collection
    // kind, which is handed the same action.
    int fights = 0;
    OpenKind(Kind::Fight, [&] { ++fights; });
    Tap(kPopup, "Button1");
    EXPECT_FALSE(IsOpen(kPopup));
    EXPECT_EQ(fights, 1);

    // The collection kind keeps no action: its second button opens the hero list on the heroes tab.
    OpenKind(Kind::CollectHero, [&] { ++fights; });
    Tap(kPopup, "Button1");
    // Gives the list screen a few frames to open before it is looked up.
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(kPopup));
    EXPECT_EQ(fights, 1);
    testsupport::TestScreen* list = ui->Screen("HeroListPage");
    ASSERT_TRUE(list);
    EXPECT_EQ(std::any_cast<HeroListPageType>(list->LastParam), HeroListPageType::Hero);
}

TEST_F(HeroFullPopUpViewTest, TheCapButtonOpensTheCapItemWhileItCanBeBoughtAndElseTellsItIsBoughtOut) {
    SignIn();
    OpenKind(Kind::Fight);
    Tap(kPopup, "Button0");
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(kPopup));
    testsupport::TestScreen* details = ui->Screen("NormalItemDetailsView");
    // Stops the test here if the screen is absent, because the next line dereferences it.
    ASSERT_TRUE(details && ui->Manager().CheckUiExistInStack("NormalItemDetailsView"));
    auto param = UiViewParam::ParamAs<ItemDetailsViewParam>(details->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->Type, ShopItemType::Resources);
    EXPECT_EQ(param->Data, "302");
    EXPECT_TRUE(tips.empty());
    ui->Manager().CloseUi("NormalItemDetailsView");
    h.StepFrames(2);

    // Bought before, and no price list allows another.
    (*user->ShopSpecialItemTimes)["302"] = 1;
    OpenKind(Kind::CollectHero);
    Tap(kPopup, "Button0");
    // The pop-up closes in this case as well; only what follows differs, a tip instead of the
    // item's details.
    EXPECT_FALSE(IsOpen(kPopup));
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("NormalItemDetailsView"));
    EXPECT_EQ(tips, (Texts{"Cap bought out"}));
}

TEST_F(HeroFullPopUpViewTest, TurningTheReminderOffSendsOneSettingCommand) {
    SignIn({{"setting", {{"popup", true}}}});
    OpenKind(Kind::Fight);
    Tap(kPopup, "TipPanel/Toggle");
    // The command is answered asynchronously, so the request and the player's setting are checked
    // only after one reply has arrived.
    UntilAnswered(1);
    EXPECT_EQ(Received(), (Texts{"change_setting"}));
    // The command's data is the second element of the request, and its setting object must hold
    // the changed key alone.
    EXPECT_EQ(LastRequest()[1]["setting"], (Json{{"popup", false}}));
    EXPECT_FALSE(user->GetPlayerSetting("popup"));
}

}  // namespace
