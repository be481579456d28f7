// The dice board dialogs opened by name on templates built in code and driven by taps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/hopscotch/HopscotchGetNormalDiceView.h"
#include "features/hopscotch/HopscotchTileInfoPopupView.h"
#include "features/hopscotch/HopscotchTrioPopupView.h"
#include "features/hopscotch/HopscotchViewLuckyDice.h"
#include "features/hopscotch/ThrowDiceReceivePopup.h"
#include "features/hopscotch/tests/HopscotchFixture.h"
#include "features/hopscotch/tests/HopscotchScreenFixture.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiYield.h"

namespace {

using dialoguetest::Ref;
using nlohmann::json;

// Opens five dice board dialogs and checks what they show, what can be tapped and what closes
// them. For each one a template function writes the node tree as JSON, with fields given as
// references: node path, then '#' and a component type. PutScreen stores it under the dialog's
// name, and Open shows it with its parameter. Tests then tap nodes by path and step frames where
// something runs on time. The purchase and ten-dice dialogs also depend on the player, so their
// helpers install a record before opening.
constexpr const char* kLucky = HopscotchViewLuckyDice::Name;

// The three lists run parallel: entry i of buttons, effects and images belongs to the same face.
// Faces stand 200 apart, from x -400 for Face0 to 200 for Face3. A reference without '#' names the
// node itself, as for the effects, which are shown and hidden whole.
std::string LuckyTemplate(int faces) {
    json children = json::array({dialoguetest::Button("Confirm", {0, -600})});
    json buttons = json::array(), effects = json::array(), images = json::array();
    for (int i = 0; i < faces; ++i) {
        const std::string face = "Face" + std::to_string(i);
        children.push_back(dialoguetest::Node(
            face, json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}),
            json::array({dialoguetest::Node("Effect")}), {-400.0f + 200.0f * static_cast<float>(i), 0}));
        buttons.push_back(Ref(face + "#engine::Button"));
        effects.push_back(Ref(face + "/Effect"));
        images.push_back(Ref(face + "#engine::Image"));
    }
    json fields = {{"ChooseButtons", buttons},
                   {"ChooseEffects", effects},
                   {"FaceImages", images},
                   {"ConfirmButton", Ref("Confirm#engine::Button")}};
    return dialoguetest::TemplateText(kLucky, kLucky, fields, children);
}

class HopscotchDialogsTest : public hopscotch_test::HopscotchScreenFixture {};

}  // namespace

// Faces count from 0 and points from 1, so the second tap, on Face2, replaces Face0 and gives 3.
// Confirm holds back an empty choice: tapped while off, it neither calls back nor closes.
TEST_F(HopscotchDialogsTest, TheLuckyDiceConfirmStaysOffUntilAFaceIsChosenThenCallsBackWithItsPointAndCloses) {
    PutScreen(kLucky, LuckyTemplate(4));
    for (int i = 1; i <= 4; ++i)
        h.Content().Put(std::string(HopscotchViewLuckyDice::FaceSpritePrefix) + std::to_string(i), "sprite");
    std::vector<int32_t> points;
    Open(kLucky, std::make_shared<HopscotchViewLuckyDiceParam>([&](int32_t point) { points.push_back(point); }));
    HopscotchViewLuckyDice* view = Screen<HopscotchViewLuckyDice>(kLucky);
    ASSERT_NE(view, nullptr);
    h.StepFrames(3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Shown(kLucky, "Face" + std::to_string(i) + "/Effect")) << i;
        EXPECT_EQ(view->FaceImages[static_cast<size_t>(i)]->sprite.address,
                  "Hopscotch/Sprites/DiceNumber_0" + std::to_string(i + 1));
    }
    EXPECT_FALSE(Interactable(kLucky, "Confirm"));
    Tap(kLucky, "Confirm");
    EXPECT_TRUE(points.empty()) << "nothing chosen, nothing confirmed";
    EXPECT_TRUE(IsOpen(kLucky));

    Tap(kLucky, "Face0");
    Tap(kLucky, "Face2");
    EXPECT_TRUE(Interactable(kLucky, "Confirm"));
    EXPECT_EQ(view->ChosenPoint(), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(kLucky, "Face" + std::to_string(i) + "/Effect"), i == 2) << i;
    Tap(kLucky, "Confirm");
    EXPECT_EQ(points, (std::vector<int32_t>{3}));
    EXPECT_FALSE(IsOpen(kLucky));

    // Each opening starts unchosen again.
    Open(kLucky, std::make_shared<HopscotchViewLuckyDiceParam>([&](int32_t point) { points.push_back(point); }));
    EXPECT_FALSE(Interactable(kLucky, "Confirm"));
    // ChosenPoint gives 1 even before a choice, so it can't tell whether a face was chosen; the
    // state of Confirm does.
    EXPECT_EQ(Screen<HopscotchViewLuckyDice>(kLucky)->ChosenPoint(), 1);
    Tap(kLucky, "Face3");
    Tap(kLucky, "Confirm");
    EXPECT_EQ(points, (std::vector<int32_t>{3, 4}));
}

namespace {

constexpr const char* kTiles = HopscotchTileInfoPopupView::Name;

// Only one row is written; the view makes the others from ItemTemplate, up to four for a tile of
// four levels. The row's own fields still use paths from the template's root, Content/Item/Title
// and not just Title.
std::string TilesTemplate() {
    json item = dialoguetest::Node("Item",
                                   json::array({{{"type", HopscotchTileInfoPopupItemView::TypeName},
                                                 {"fields",
                                                  {{"TitleText", Ref("Content/Item/Title#engine::Text")},
                                                   {"Icon", Ref("Content/Item/Icon#engine::Image")},
                                                   {"NumberText", Ref("Content/Item/Number#engine::Text")}}}}}),
                                   json::array({dialoguetest::Text("Title"),
                                                dialoguetest::Node("Icon", json::array({{{"type", "engine::Image"}}})),
                                                dialoguetest::Text("Number")}));
    json children =
        json::array({dialoguetest::Text("Tip"), dialoguetest::Node("Content", json::array(), json::array({item}))});
    json fields = {{"TipText", Ref("Tip#engine::Text")},
                   {"Content", Ref("Content")},
                   {"ItemTemplate", Ref("Content/Item#HopscotchTileInfoPopupItemView")}};
    return dialoguetest::TemplateText(kTiles, kTiles, fields, children);
}

// Gives "(none)" for an unset reference, so a missing text fails the comparison instead of
// crashing the run.
std::string TextOf(engine::Ref<engine::Text> text) { return text ? text->text : "(none)"; }

class HopscotchTileInfoTest : public HopscotchDialogsTest {
protected:
    // Design, language and icon are in place before a dialog opens. The two language lines differ
    // in shape, so the tip with its counts can be told from a row's title.
    void SetUp() override {
        HopscotchDialogsTest::SetUp();
        hopscotch_test::AddDesign(data);
        testsupport::LoadLanguage({"hopscotch_tile_level=Level {0} ({1}/{2})\nhopscotch_tile_rewards_title=Level {0}"});
        h.Content().Put("Icons/Star", "sprite");
        PutScreen(kTiles, TilesTemplate());
    }
    testsupport::PlayerDesignData data;
};

}  // namespace

// Levels count from 0 in the parameter and from 1 on screen: tile 3 at level 2 of four reads
// "Level 3 (3/4)". The first row shows its 2 beside the star icon, while level 3 hides the icon.
TEST_F(HopscotchTileInfoTest, ATileListsOneRowPerLevelAndShowsWhatEachLevelPays) {
    Open(kTiles, HopscotchTileLevel{"h1", 3, 2});
    HopscotchTileInfoPopupView* view = Screen<HopscotchTileInfoPopupView>(kTiles);
    ASSERT_NE(view, nullptr);
    h.StepFrames(3);
    EXPECT_EQ(TextOf(view->TipText), "Level 3 (3/4)");
    const auto& items = view->Items();
    ASSERT_EQ(items.size(), 4u);
    std::vector<std::string> titles, numbers;
    std::vector<bool> icons;
    for (const auto& item : items) {
        titles.push_back(TextOf(item->TitleText));
        numbers.push_back(TextOf(item->NumberText));
        icons.push_back(item->Icon->GetNode()->ActiveSelf());
        EXPECT_TRUE(item->GetNode()->ActiveInHierarchy());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Level 1", "Level 2", "Level 3", "Level 4"}));
    EXPECT_EQ(numbers[0], "2");
    EXPECT_EQ(numbers[1], "4");
    EXPECT_EQ(items[0]->Icon->sprite.address, "Icons/Star");
    EXPECT_FALSE(icons[2]) << "a plain level shows its rewards, not the icon";

    // Reopened on a tile of one level: the rows are reused and the rest hidden.
    view->CloseMethod();
    h.StepFrames(3);
    Open(kTiles, HopscotchTileLevel{"h1", 2, 0});
    view = Screen<HopscotchTileInfoPopupView>(kTiles);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf(view->TipText), "Level 1 (1/1)");
    ASSERT_EQ(view->Items().size(), 4u);
    int shown = 0;
    // Items() keeps the spare rows, so its size stays 4; the active rows tell how many levels are
    // listed, 1 for this tile.
    for (const auto& item : view->Items()) shown += item->GetNode()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    // An event the table lacks lists nothing.
    view->CloseMethod();
    h.StepFrames(3);
    // The level still prints as 0 + 1, while an unknown event has 0 levels, hence 1/0.
    Open(kTiles, HopscotchTileLevel{"ghost", 0, 0});
    EXPECT_EQ(TextOf(Screen<HopscotchTileInfoPopupView>(kTiles)->TipText), "Level 1 (1/0)");
}

namespace {

constexpr const char* kTrio = HopscotchTrioPopupView::Name;

// Buttons, names and marks are parallel again, one entry per card, so a card's index in the view
// is its place from left to right, starting at x -400 in steps of 300.
std::string TrioTemplate(int cards) {
    json children = json::array({dialoguetest::Button("Confirm", {0, -600}), dialoguetest::Button("Close", {400, 700}),
                                 dialoguetest::Node("Tip")});
    json buttons = json::array(), names = json::array(), marks = json::array();
    for (int i = 0; i < cards; ++i) {
        const std::string card = "Card" + std::to_string(i);
        children.push_back(dialoguetest::Node(card,
                                              json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}),
                                              json::array({dialoguetest::Text("Name"), dialoguetest::Node("Mark")}),
                                              {-400.0f + 300.0f * static_cast<float>(i), 0}));
        buttons.push_back(Ref(card + "#engine::Button"));
        names.push_back(Ref(card + "/Name#engine::Text"));
        marks.push_back(Ref(card + "/Mark"));
    }
    json fields = {{"CardButtons", buttons},
                   {"CardNames", names},
                   {"CardMarks", marks},
                   {"ConfirmButton", Ref("Confirm#engine::Button")},
                   {"CloseButton", Ref("Close#engine::Button")},
                   {"TipNode", Ref("Tip")}};
    return dialoguetest::TemplateText(kTrio, kTrio, fields, children);
}

std::shared_ptr<YieldResult> Result(const char* text) { return std::make_shared<YieldResult>(text); }

class HopscotchTrioTest : public HopscotchDialogsTest {
protected:
    // Only the gem key is given a text, so a card that reads "Gems" has gone through the language
    // table.
    void SetUp() override {
        HopscotchDialogsTest::SetUp();
        hopscotch_test::AddDesign(data);
        testsupport::LoadLanguage({"attr_gem=Gems"});
        PutScreen(kTrio, TrioTemplate(3));
    }
    // A card counts as turned once it holds a result, so this reads the view's state and not what
    // is drawn. The 3 must match the card count given to TrioTemplate.
    std::vector<bool> Turned() {
        std::vector<bool> turned;
        for (size_t i = 0; i < 3; ++i)
            turned.push_back(Screen<HopscotchTrioPopupView>(kTrio)->CardResult(i) != nullptr);
        return turned;
    }
    testsupport::PlayerDesignData data;
};

}  // namespace

// The prize won goes to whichever card was chosen, here Card2, and the expired ones fill the
// remaining cards from left to right. Two waits of a second follow the confirm, at 60 frames a
// second: the others are still down after 50 frames and turned after 62, and 62 more bring the
// close button.
TEST_F(HopscotchTrioTest, TheChosenCardTurnsAtOnceTheOthersASecondLaterAndTheCloseButtonASecondAfterThat) {
    auto data = std::make_shared<ThrowDiceData>();
    data->YieldResult = Result(R"([["u", ["p-gem", 5]]])");
    data->ExpiredYieldResult = {Result(R"([["u", ["p-food", 1]]])"), Result(R"([["u", ["p-food", 2]]])")};
    Open(kTrio, data);
    HopscotchTrioPopupView* view = Screen<HopscotchTrioPopupView>(kTrio);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(kTrio, "Close"));
    EXPECT_FALSE(Shown(kTrio, "Confirm"));
    EXPECT_TRUE(Shown(kTrio, "Tip"));

    Tap(kTrio, "Card2");
    EXPECT_TRUE(Shown(kTrio, "Confirm"));
    EXPECT_FALSE(Shown(kTrio, "Tip"));
    EXPECT_EQ((std::vector<bool>{Shown(kTrio, "Card0/Mark"), Shown(kTrio, "Card1/Mark"), Shown(kTrio, "Card2/Mark")}),
              (std::vector<bool>{false, false, true}));
    Tap(kTrio, "Confirm");
    EXPECT_FALSE(Shown(kTrio, "Confirm"));
    EXPECT_EQ(Turned(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(view->CardResult(2), data->YieldResult);
    EXPECT_EQ(view->CardNames[2]->text, "Gems");
    EXPECT_FALSE(Interactable(kTrio, "Card0")) << "no second choice";

    h.StepFrames(50);  // 0.83 s
    EXPECT_EQ(Turned(), (std::vector<bool>{false, false, true}));
    h.StepFrames(12);
    EXPECT_EQ(Turned(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(view->CardResult(0), data->ExpiredYieldResult[0]);
    EXPECT_EQ(view->CardResult(1), data->ExpiredYieldResult[1]);
    EXPECT_FALSE(Shown(kTrio, "Card0/Name")) << "a food result has no name";
    EXPECT_FALSE(Shown(kTrio, "Close"));
    h.StepFrames(62);
    EXPECT_TRUE(Shown(kTrio, "Close"));
    Tap(kTrio, "Close");
    EXPECT_FALSE(IsOpen(kTrio));
}

// Two cards remain but only one expired result, so Card1 takes it and Card2 gets none. 130 frames,
// about 2.17 s, cover both waits, and the close button must come in spite of the empty card.
TEST_F(HopscotchTrioTest, ACardPastThePrizesNotWonStaysFaceDownAndEmpty) {
    auto data = std::make_shared<ThrowDiceData>();
    data->YieldResult = Result(R"([["u", ["p-food", 9]]])");
    data->ExpiredYieldResult = {Result(R"([["u", ["p-food", 1]]])")};
    Open(kTrio, data);
    Tap(kTrio, "Card0");
    Tap(kTrio, "Confirm");
    h.StepFrames(130);
    EXPECT_EQ(Turned(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Screen<HopscotchTrioPopupView>(kTrio)->CardResult(1), data->ExpiredYieldResult[0]);
    EXPECT_TRUE(Shown(kTrio, "Close"));
}

// GetName gives a language key, not the text: attr_gem for gems, item_dice for dice, name_h5 for
// hero h5. Only the first item counts, so gems before dice give attr_gem. Food, type t, a hero the
// design lacks, an empty result and null all give an empty string.
TEST_F(HopscotchTrioTest, AResultIsNamedByItsFirstItem) {
    struct Case {
        const char* yield;
        const char* name;
    };
    for (const Case& c : {Case{R"([["u", ["p-gem", 5]], ["u", ["i-dice", 1]]])", "attr_gem"},
                          Case{R"([["u", ["i-dice", 1]]])", "item_dice"}, Case{R"([["h", ["h5", 1]]])", "name_h5"},
                          Case{R"([["h", ["ghost", 1]]])", ""}, Case{R"([["t", ["t1", 1]]])", ""},
                          Case{R"([["u", ["p-food", 5]]])", ""}, Case{"[]", ""}}) {
        SCOPED_TRACE(c.yield);
        EXPECT_EQ(HopscotchTrioPopupView::GetName(Result(c.yield).get()), c.name);
    }
    EXPECT_EQ(HopscotchTrioPopupView::GetName(nullptr), "");
}

namespace {

constexpr const char* kBuy = HopscotchGetNormalDiceView::Name;

// Plus and minus carry an engine button and a RepeatButton on one node, so one press can act as a
// tap or as a hold. The frame counts in the tests are worked out from the interval of 0.25 s.
std::string BuyTemplate() {
    const auto repeat = [](const char* name, std::pair<float, float> at) {
        return dialoguetest::Node(name,
                                  json::array({{{"type", "engine::Image"}},
                                               {{"type", "engine::Button"}},
                                               {{"type", "RepeatButton"}, {"fields", {{"Interval", 0.25}}}}}),
                                  json::array(), at);
    };
    json input = dialoguetest::Node(
        "Number",
        json::array({{{"type", "engine::Image"}},
                     {{"type", "engine::InputField"},
                      {"fields", {{"contentType", 2}, {"textComponent", Ref("Number/Text#engine::Text")}}}}}),
        json::array({dialoguetest::Text("Text")}), {0, -200});
    json children =
        json::array({dialoguetest::Button("Confirm", {0, -600}), repeat("Plus", {300, -200}),
                     repeat("Minus", {-300, -200}), input, dialoguetest::Text("Remain"), dialoguetest::Text("Owned"),
                     dialoguetest::Text("Price"), dialoguetest::Node("Refresh")});
    json fields = {{"ConfirmButton", Ref("Confirm#engine::Button")}, {"PlusButton", Ref("Plus#engine::Button")},
                   {"MinusButton", Ref("Minus#engine::Button")},     {"PlusRepeat", Ref("Plus#RepeatButton")},
                   {"MinusRepeat", Ref("Minus#RepeatButton")},       {"NumberInput", Ref("Number#engine::InputField")},
                   {"RemainText", Ref("Remain#engine::Text")},       {"OwnedText", Ref("Owned#engine::Text")},
                   {"PriceText", Ref("Price#engine::Text")},         {"RefreshNode", Ref("Refresh")}};
    return dialoguetest::TemplateText(kBuy, kBuy, fields, children);
}

class HopscotchPurchaseTest : public HopscotchDialogsTest {
protected:
    // Confirming sends the real command, so commands, routes and listener are set up as for the
    // command tests; without them the reply would not reach the player. The three other dialogs
    // get bare templates, as the tests only ask whether they opened and with what parameter.
    void SetUp() override {
        HopscotchDialogsTest::SetUp();
        CommandCatalogue::Clear();
        RegisterHopscotchCommands();
        RespondRoutes::Clear();
        RegisterEventRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        hopscotch_test::AddDesign(data);
        testsupport::LoadLanguage(
            {"ui_hopscotch_buy_chances={0} bought; buy {1} for {2}?\n"
             "ui_hopscotch_buy_chances_none=None left\ncommon_dialogue_title=Notice\n"
             "ui_confirm=OK\nui_cancel=Cancel"});
        for (const char* screen : {"ConfirmDialogT2", "CommonDialogue", "CommonReceivePopupView"})
            ui->AddScreenTemplate(screen);
        PutScreen(kBuy, BuyTemplate());
    }
    void TearDown() override {
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        CommandCatalogue::Clear();
        HopscotchDialogsTest::TearDown();
    }
    // Installs a player with 3 dice, the given food and the purchases already made, then opens the
    // dialog on h1. The record must be in place first, because the dialog shows its numbers on
    // opening. Each call looks view up again, so tests use it only after this helper has run.
    void OpenWith(int32_t bought, int32_t food) {
        user = UserData::GetUserDataFromJson(
            hopscotch_test::Holding(3, 0, food, {{"h1", hopscotch_test::Record("h1", 0, 4, bought)}}).dump());
        UserDataUpdateManager::UserDataInstance = user;
        Open(kBuy, std::pair<std::string, BuyActiveItemEnum>("h1", BuyActiveItemEnum::Hopscotch));
        view = Screen<HopscotchGetNormalDiceView>(kBuy);
        ASSERT_NE(view, nullptr);
    }
    std::string Field() { return view->NumberInput->GetText(); }
    std::string TextAt(const char* path) {
        engine::Node* node = Part(kBuy, path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
    // Holds for one frame, about 0.017 s and well short of the 0.25 s repeat, so the step comes
    // from the release alone.
    void TapPlus() {
        h.Press("UiCanvas/Popup/" + std::string(kBuy) + "/Plus");
        h.StepFrames(1);
        h.Release("UiCanvas/Popup/" + std::string(kBuy) + "/Plus");
        h.StepFrames(2);
    }
    testsupport::PlayerDesignData data;
    HopscotchGetNormalDiceView* view = nullptr;
};

}  // namespace

// The design allows six purchases, so after 4 there are 2 left. They are the fifth and sixth, past
// the four places of the ladder, and each pays the last price: 40, then 80. The number starts at
// 1, where minus is already off.
TEST_F(HopscotchPurchaseTest, TheNumberStaysWithinWhatThePeriodHasLeftByTapHoldOrTyping) {
    OpenWith(4, 500);
    EXPECT_EQ(view->ViewName(), kBuy);
    EXPECT_EQ(view->ModelView().CanGetMaxNum, 2);
    EXPECT_EQ(Field(), "1");
    EXPECT_EQ(TextAt("Remain"), "2");
    EXPECT_EQ(TextAt("Owned"), "3");
    EXPECT_EQ(TextAt("Price"), "<color=white>40</color>") << "the fifth purchase pays the last price";
    EXPECT_FALSE(Interactable(kBuy, "Minus"));
    EXPECT_FALSE(Shown(kBuy, "Refresh"));

    TapPlus();
    EXPECT_EQ(Field(), "2") << "a tap moves by one on release";
    EXPECT_EQ(TextAt("Price"), "<color=white>80</color>");
    EXPECT_FALSE(Interactable(kBuy, "Plus"));
    TapPlus();
    EXPECT_EQ(Field(), "2") << "stops at what is left";
    EXPECT_TRUE(tips.empty());

    struct Typed {
        const char* text;
        const char* shown;
    };
    // Typed text is brought into 0 to 2: 9 falls to what is left, while -3 and an empty field
    // become 0, lower than minus allows.
    for (const Typed& t : {Typed{"9", "2"}, Typed{"-3", "0"}, Typed{"", "0"}, Typed{"1", "1"}}) {
        view->OnInputValueChange(t.text);
        EXPECT_EQ(Field(), t.shown) << t.text;
    }
    EXPECT_FALSE(Interactable(kBuy, "Confirm") && Field() == "0");

    // Holding plus moves once per repeat, not again on release.
    view->CloseMethod();
    h.StepFrames(2);
    OpenWith(0, 500);
    h.Press("UiCanvas/Popup/" + std::string(kBuy) + "/Plus");
    // 35 frames are about 0.58 s: repeats fall at 0.25 and 0.5 s, and the next, at 0.75 s, isn't
    // reached, so 1 becomes 3. The release must then add nothing, since the hold has already
    // counted.
    h.StepFrames(35);  // two repeats of 0.25 s
    EXPECT_EQ(Field(), "3");
    h.Release("UiCanvas/Popup/" + std::string(kBuy) + "/Plus");
    h.StepFrames(2);
    EXPECT_EQ(Field(), "3");
}

// Confirm goes one of two ways by the player's food: too little opens the shortage dialogue,
// enough opens the question. The purchase goes out from the question's first button, and once its
// reply is handled this dialog is closed and the receive popup is open.
TEST_F(HopscotchPurchaseTest, ConfirmingAsksOrTellsOfTheShortageAndTheAnswerClosesTheScreen) {
    // No purchase left: plus tells so on release.
    OpenWith(6, 500);
    EXPECT_TRUE(Shown(kBuy, "Refresh"));
    TapPlus();
    EXPECT_EQ(tips, (std::vector<std::string>{"None left"}));
    EXPECT_EQ(Field(), "1");
    view->CloseMethod();
    h.StepFrames(2);

    // Short of food: the shortage dialogue instead of the question.
    OpenWith(0, 5);
    EXPECT_EQ(TextAt("Price"), "<color=red>10</color>");
    Tap(kBuy, "Confirm");
    h.StepFrames(3);
    EXPECT_NE(ui->Screen("CommonDialogue"), nullptr);
    EXPECT_EQ(ui->Screen("ConfirmDialogT2"), nullptr);
    view->CloseMethod();
    h.StepFrames(2);

    OpenWith(1, 500);
    TapPlus();
    Tap(kBuy, "Confirm");
    h.StepFrames(3);
    testsupport::TestScreen* question = ui->Screen("ConfirmDialogT2");
    ASSERT_NE(question, nullptr);
    auto param = UiViewParam::ParamAs<CommonDialogueViewParam>(question->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->Title, "Notice");
    // One die was bought before, so the next two cost 20 and 30, the 50 in the question.
    EXPECT_EQ(param->Contents, "1 bought; buy 2 for 50?");
    EXPECT_EQ(param->Button0Contents, "OK");
    EXPECT_EQ(param->Button1Contents, std::optional<std::string>("Cancel"));
    EXPECT_FALSE(param->ShowCloseBtn);
    const size_t sent = server.Requests().size();
    server.Reply("buy_active_item", json{{"yield_result", json::parse(R"([["u", ["i-dice", 2]]])")}});
    // The question is a bare template, so its button is pressed by calling the parameter's
    // callback. The mask is up from here and must be gone once the reply has been handled.
    param->Button0CallBack();
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(network->UntilAnswered(server, sent + 1));
    h.StepFrames(4);
    // ordered_json keeps the keys as sent, so the dump can check their order. The test sets no
    // time for the dialog, so only the key's place is checked before it is removed.
    nlohmann::ordered_json request = server.Requests().back().parameters;
    EXPECT_EQ(request.begin().key(), "time");
    request.erase("time");
    EXPECT_EQ(request.dump(), R"({"player_id":"p1","item_id":"dice","active_type":0,"num":2,"active_id":"h1"})");
    EXPECT_FALSE(IsOpen(kBuy));
    EXPECT_FALSE(MaskShown());
    EXPECT_NE(ui->Screen("CommonReceivePopupView"), nullptr);
    // 500 less the 50 paid; the dice below are the 3 held plus the 2 from the reply.
    EXPECT_EQ(user->Food, 450);
    EXPECT_EQ(user->GetItemCountByItemId("dice"), 5);
}

namespace {

constexpr const char* kTen = ThrowDiceReceivePopup::Name;

// Icon and number sit under Star, so hiding that one node hides both. Skip and Close are separate
// buttons because they take turns on screen.
std::string TenTemplate() {
    json star = dialoguetest::Node("Star", json::array(),
                                   json::array({dialoguetest::Node("Icon", json::array({{{"type", "engine::Image"}}})),
                                                dialoguetest::Text("Number")}));
    json children = json::array({dialoguetest::Text("Title"), star, dialoguetest::Button("Skip", {0, -600}),
                                 dialoguetest::Button("Close", {300, -600})});
    json fields = {{"StarNode", Ref("Star")},
                   {"StarIcon", Ref("Star/Icon#engine::Image")},
                   {"StarNumber", Ref("Star/Number#engine::Text")},
                   {"TitleText", Ref("Title#engine::Text")},
                   {"SkipButton", Ref("Skip#engine::Button")},
                   {"CloseButton", Ref("Close#engine::Button")}};
    return dialoguetest::TemplateText(kTen, kTen, fields, children);
}

class ThrowDiceReceiveTest : public HopscotchDialogsTest {
protected:
    void SetUp() override {
        HopscotchDialogsTest::SetUp();
        testsupport::LoadLanguage({"action_hopscotch_10dice_total_point=Total {0}"});
        ui->AddScreenTemplate("EquipmentTipPopupView");
        h.Content().Put("Icons/Star", "sprite");
        PutScreen(kTen, TenTemplate());
    }
    // The step is 23 in every opening; only stars, equipment flag and yield vary. The flag is set
    // on the parsed record, which becomes the global instance before the dialog opens, because
    // closing the dialog acts on it.
    void OpenResult(int32_t stars, bool manyEquipment, const char* yield = R"([["u", ["p-food", 4]]])") {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000})");
        user->OwnManyEquipment = manyEquipment;
        UserDataUpdateManager::UserDataInstance = user;
        auto data = std::make_shared<ThrowDiceData>();
        data->Step = 23;
        data->GainStarPoint = stars;
        data->YieldResult = std::make_shared<YieldResult>(yield);
        Open(kTen, std::make_shared<ThrowDiceReceivePopupIPs>(data, "Icons/Star"));
    }
    std::string TextAt(const char* path) {
        engine::Node* node = Part(kTen, path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
};

}  // namespace

// SkipAnimationEvent tells the dialog whether the reveal is still running: true leaves Close
// hidden, false swaps Skip for Close. The second opening gets there by tapping Skip instead.
TEST_F(ThrowDiceReceiveTest, TheStarsShowOnlyWhenGainedAndTheCloseButtonOnlyAfterTheReveal) {
    OpenResult(0, false);
    EXPECT_FALSE(Shown(kTen, "Star"));
    EXPECT_EQ(TextAt("Title"), "Total 23");
    EXPECT_TRUE(Shown(kTen, "Skip"));
    EXPECT_FALSE(Shown(kTen, "Close"));
    UiYield::SkipAnimationEvent.Invoke(true);
    EXPECT_FALSE(Shown(kTen, "Close")) << "still revealing";
    UiYield::SkipAnimationEvent.Invoke(false);
    EXPECT_TRUE(Shown(kTen, "Close"));
    EXPECT_FALSE(Shown(kTen, "Skip"));
    Tap(kTen, "Close");
    EXPECT_FALSE(IsOpen(kTen));
    EXPECT_EQ(ui->Screen("EquipmentTipPopupView"), nullptr) << "no equipment surplus, no tip";

    OpenResult(7, false);
    EXPECT_TRUE(Shown(kTen, "Star"));
    EXPECT_EQ(TextAt("Star/Number"), "7");
    h.StepFrames(3);
    EXPECT_EQ(Screen<ThrowDiceReceivePopup>(kTen)->StarIcon->sprite.address, "Icons/Star");
    Tap(kTen, "Skip");
    EXPECT_TRUE(Shown(kTen, "Close"));
}

// The cleared flag and the unchanged request count together show that the command works on the
// local record alone. Frames are stepped before the check, so a request sent a little late would
// still be counted.
TEST_F(ThrowDiceReceiveTest, ClosingWithTooMuchEquipmentRunsTheAutomaticCommandAndOpensTheTip) {
    OpenResult(0, true);
    const size_t sent = server.Requests().size();
    Tap(kTen, "Skip");
    Tap(kTen, "Close");
    h.StepFrames(3);
    EXPECT_FALSE(user->OwnManyEquipment);
    EXPECT_EQ(server.Requests().size(), sent) << "the automatic command sends nothing";
    EXPECT_TRUE(IsOpen("EquipmentTipPopupView"));
}

// A pass reward takes the place of the whole equipment step: the flag staying true shows that the
// automatic command didn't run either.
TEST_F(ThrowDiceReceiveTest, ClosingWithAPassRewardShowsThePassActivityInsteadOfTheEquipmentTip) {
    OpenResult(0, true, R"([["u", ["p-food", 4]], ["ps", ["pass1", 86400]]])");
    testsupport::LogCapture logs;
    Tap(kTen, "Skip");
    Tap(kTen, "Close");
    h.StepFrames(3);
    // The pass activity looks the pass up by the reward's id (this design has no pass table).
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "no pass record pass1"));
    EXPECT_TRUE(user->OwnManyEquipment);
    EXPECT_FALSE(IsOpen("EquipmentTipPopupView"));
}
