#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ExploreRun.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RepeatButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/EngineHarness.h"

namespace {

using Paths = std::vector<std::string>;

// The controls that end a place, by the last names of their paths.
TEST(ExploreOrderTest, EndingControlsAreKnownByTheirPathsLastNames) {
    struct Case {
        const char* path;
        bool ends;
    };
    const Case cases[] = {
        {"Game/Canvas/Normal/AllianceView/Members/Leave", true},
        {"Game/Canvas/Normal/InboxView/Root/DeleteAll", true},
        {"Game/Canvas/Popup/InboxGainPopUpView/Panel/Delete", true},
        {"Game/Canvas/Base/BattleUiPage/Quit", true},
        {"Game/Canvas/Base/BattleUiPage/ReplayQuit", true},
        {"Game/Canvas/Normal/AllianceView/Members/LeaveNote/Open", false},
        {"Game/Canvas/Normal/AllianceView/Members/Leaves", false},
        {"Game/Canvas/Normal/AllianceView/Tabs/Tab1", false},
        {"Game/Canvas/Normal/HistoryView/Back", true},
        {"Game/Canvas/Normal/EquipmentExchangeUpView/Cancel", true},
        {"Game/Canvas/Normal/SummonShowEffectView/SkipShowProcess", true},
        {"Game/Canvas/Normal/SummonShowEffectView/SkipAniButton", false},
        {"Leave", true},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::EndsPlace(c.path), c.ends) << c.path;
    for (const app::SkippedTap& ending : app::EndingTaps()) EXPECT_FALSE(ending.reason.empty()) << ending.name;
    // The show's skip is also waited on; the skip of a research's time is not.
    EXPECT_TRUE(app::WaitedOn("Game/Canvas/Normal/SummonShowEffectView/SkipShowProcess"));
    EXPECT_FALSE(app::WaitedOn("Game/Canvas/Normal/ResearchListPageView/List/Content/Item/Skip"));
    for (const app::SkippedTap& waited : app::WaitedTaps()) EXPECT_FALSE(waited.reason.empty()) << waited.name;
}

// What the last tap showed first, then what came since the first listing, then the rest; what ends the place
// after everything, each group kept in path order.
TEST(ExploreOrderTest, TapsWhatTheLastTapShowedFirstAndWhatEndsThePlaceLast) {
    const std::string hall = "Game/Canvas/Normal/AllianceView/";
    Paths controls = {hall + "Announcement",    hall + "Members/Leave", hall + "Members/Rows/Card0/Info",
                      hall + "Members/Setting", hall + "Tabs/Tab0",     hall + "Tabs/Tab1",
                      hall + "Titan/Challenge", hall + "Titan/Rank",    hall + "Trial/Enter"};
    const std::set<std::string> first = {hall + "Announcement", hall + "Members/Leave", hall + "Members/Setting",
                                         hall + "Tabs/Tab0",    hall + "Tabs/Tab1",     hall + "Trial/Enter"};
    // The last listing lacked the titan's page (the tab just tapped showed it) and the trial's entry, which had
    // slid out of reach and is back; the member's card came after the first listing.
    const std::set<std::string> last = {
        hall + "Announcement",    hall + "Members/Leave", hall + "Members/Rows/Card0/Info",
        hall + "Members/Setting", hall + "Tabs/Tab0",     hall + "Tabs/Tab1"};
    app::OrderTaps(controls, first, last, "");
    EXPECT_EQ(controls, (Paths{hall + "Titan/Challenge", hall + "Titan/Rank", hall + "Trial/Enter",
                               hall + "Members/Rows/Card0/Info", hall + "Announcement", hall + "Members/Setting",
                               hall + "Tabs/Tab0", hall + "Tabs/Tab1", hall + "Members/Leave"}));

    // Listed the first time: path order, but for the leave.
    Paths fresh = {hall + "Announcement", hall + "Members/Leave", hall + "Tabs/Tab0"};
    const std::set<std::string> all(fresh.begin(), fresh.end());
    app::OrderTaps(fresh, all, all, "");
    EXPECT_EQ(fresh, (Paths{hall + "Announcement", hall + "Tabs/Tab0", hall + "Members/Leave"}));

    // The share of a team before the default choice that would make the page ask to save first.
    const std::string team = "Game/Canvas/Normal/EditTeamPage/Groups/Table/Content/Cell0/";
    Paths cell = {team + "Rename", team + "SetDefault", team + "Share"};
    const std::set<std::string> listed(cell.begin(), cell.end());
    app::OrderTaps(cell, listed, listed, "");
    EXPECT_EQ(cell, (Paths{team + "Share", team + "Rename", team + "SetDefault"}));
    for (const app::SkippedTap& leading : app::LeadingTaps()) EXPECT_FALSE(leading.reason.empty()) << leading.name;
}

// A tab's tap unlocks the tab that was shown: that one is not what the tap showed, the page it brought is.
TEST(ExploreOrderTest, TheTabsBesideTheLastTapAreNotWhatItShowed) {
    const std::string hall = "Game/Canvas/Normal/AllianceView/";
    Paths controls = {hall + "Announcement", hall + "Tabs/Tab0", hall + "Tabs/Tab1", hall + "Titan/Challenge"};
    const std::set<std::string> first = {hall + "Announcement", hall + "Tabs/Tab1"};
    app::OrderTaps(controls, first, first, hall + "Tabs/Tab1");
    EXPECT_EQ(controls,
              (Paths{hall + "Titan/Challenge", hall + "Tabs/Tab0", hall + "Announcement", hall + "Tabs/Tab1"}));
}

// A scene lists its own objects before the buttons over it. A tap on one of its objects that showed a panel over
// the scene (the focused province's star chests on the HUD) has that panel tapped before the scene objects it
// showed too (the province's stages, whose fights leave the map); after a tap on the canvas, and for what was there
// before the tap, the scene's objects stay first, and what ends the place stays last.
TEST(ExploreOrderTest, WhatASceneObjectsTapBroughtUpOverTheSceneComesBeforeTheObjectsItShowed) {
    const std::string province = "Map/Provinces/Province1/";
    const std::string hud = "Game/Canvas/Base/Hud/";
    const std::string chests = hud + "MapStarProgressPanel/Chests/";
    // In a scene's order: its own objects, then the canvas, each in path order.
    const Paths listed = {province + "Plots/Plot1",
                          province + "Plots/Plot2",
                          "Map/Provinces/Province2/Button",
                          hud + "Back",
                          hud + "HeroButton",
                          chests + "Chest0",
                          chests + "Chest1",
                          hud + "MapStarProgressPanel/OpenButton"};
    const std::set<std::string> before = {"Map/Provinces/Province2/Button", hud + "Back", hud + "HeroButton"};
    struct Case {
        const char* lastTap;
        Paths order;
    };
    const Case cases[] = {
        {"Map/Provinces/Province1/Button",
         {chests + "Chest0", chests + "Chest1", hud + "MapStarProgressPanel/OpenButton", province + "Plots/Plot1",
          province + "Plots/Plot2", "Map/Provinces/Province2/Button", hud + "HeroButton", hud + "Back"}},
        // The HUD's own button showed the same: the scene's objects first, as listed.
        {"Game/Canvas/Base/Hud/HeroButton",
         {province + "Plots/Plot1", province + "Plots/Plot2", chests + "Chest0", chests + "Chest1",
          hud + "MapStarProgressPanel/OpenButton", "Map/Provinces/Province2/Button", hud + "HeroButton", hud + "Back"}},
    };
    for (const Case& c : cases) {
        Paths controls = listed;
        app::OrderTaps(controls, before, before, c.lastTap);
        EXPECT_EQ(controls, c.order) << c.lastTap;
    }
}

// A tab's tap unlocks the tab beside it, which was shown but not usable: that one is not what the tap showed. A
// button the tap brought into view beside it (the room choice only the global channel shows) is, after what the tap
// showed elsewhere (the channel's messages) and before the other channels' buttons, which would leave that channel.
TEST(ExploreOrderTest, AButtonTheLastTapBroughtIntoViewBesideItIsWhatItShowed) {
    const std::string top = "Game/Canvas/Normal/ChatView/Top/";
    const std::string bubble = "Game/Canvas/Normal/ChatView/ViewContent/Bubble";
    Paths controls = {top + "Alliance", top + "Kingdom", top + "Room", bubble};
    const std::set<std::string> first = {top + "Global", top + "Kingdom"};
    // In the alliance channel its own button was shown but locked; the room choice was hidden.
    const std::set<std::string> locked = {top + "Alliance"};
    app::OrderTaps(controls, first, first, top + "Global", &locked);
    EXPECT_EQ(controls, (Paths{bubble, top + "Room", top + "Alliance", top + "Kingdom"}));
    // Without what was locked, every control beside the tap counts as one of its row's tabs.
    Paths unknown = {top + "Alliance", top + "Kingdom", top + "Room", bubble};
    app::OrderTaps(unknown, first, first, top + "Global");
    EXPECT_EQ(unknown, (Paths{bubble, top + "Alliance", top + "Room", top + "Kingdom"}));
}

// What the tap that brought a button into view beside it showed (the channel's messages), then that button, keep
// their places ahead of the row's other tabs at the listings after, while the messages' floats are tapped between;
// once the button is gone, the order is the plain one again.
TEST(ExploreOrderTest, WhatATapShowedAndTheButtonItBroughtBesideItStayAheadOfTheOtherTabs) {
    const std::string top = "Game/Canvas/Normal/ChatView/Top/";
    const std::string bubble = "Game/Canvas/Normal/ChatView/ViewContent/Bubble";
    const std::set<std::string> first = {top + "Kingdom"};
    const std::set<std::string> locked = {top + "Alliance"};
    app::TapShowed kept;
    Paths controls = {top + "Alliance", top + "Kingdom", top + "Room", bubble, bubble + " [1]"};
    app::OrderTaps(controls, first, first, top + "Global", &locked, &kept);
    EXPECT_EQ(controls, (Paths{bubble, bubble + " [1]", top + "Room", top + "Alliance", top + "Kingdom"}));
    // Back from the first message's float: its tap showed nothing here.
    const std::set<std::string> all(controls.begin(), controls.end());
    Paths again = {top + "Alliance", top + "Kingdom", top + "Room", bubble, bubble + " [1]"};
    app::OrderTaps(again, first, all, bubble, &locked, &kept);
    EXPECT_EQ(again, (Paths{bubble, bubble + " [1]", top + "Room", top + "Alliance", top + "Kingdom"}));
    Paths plain = {top + "Alliance", top + "Kingdom", top + "Room", bubble, bubble + " [1]"};
    app::OrderTaps(plain, first, all, bubble, &locked);
    EXPECT_EQ(plain, (Paths{top + "Alliance", top + "Room", bubble, bubble + " [1]", top + "Kingdom"}))
        << "without what was kept";
    // Another channel hides the button: nothing kept.
    Paths kingdom = {top + "Alliance", top + "Global", bubble};
    app::OrderTaps(kingdom, first, {top + "Alliance", top + "Global", bubble}, "", &locked, &kept);
    EXPECT_EQ(kingdom, (Paths{top + "Alliance", top + "Global", bubble}));
    EXPECT_TRUE(kept.shown.empty() && kept.beside.empty());
}

// The rows of one list are remembered as one; a few alike side by side (tabs, a dialogue's answers) keep their
// own numbers.
TEST(ExploreOrderTest, RowsOfOneListShareTheirShapeAndAFewTabsKeepTheirNumbers) {
    struct Case {
        const char* path;
        bool keepLastNumber;
        const char* shape;
    };
    const Case cases[] = {
        {"Ring/Slot0/Tile0/Info", false, "Ring/Slot#/Tile#/Info"},
        {"Ring/Slot12/Tile12/Info", true, "Ring/Slot#/Tile#/Info"},
        {"AllianceView/Tabs/Tab1", true, "AllianceView/Tabs/Tab1"},
        {"AllianceView/Tabs/Tab1", false, "AllianceView/Tabs/Tab#"},
        {"Popup2/CommonDialogue/Panel/Button10", true, "Popup#/CommonDialogue/Panel/Button10"},
        {"Languages/LanguageButton10", false, "Languages/LanguageButton#"},
        {"Tab3", true, "Tab3"},
        {"", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(app::RowShape(c.path, c.keepLastNumber), c.shape) << c.path;
}

// A control is held for as long as its own hold handler waits: a press-and-hold card until its first repeat
// (the slow first interval of an accelerating one), a scene object for its long press; a control that clicks,
// one switched off and a scene object without the long press take no hold.
TEST(ExploreOrderTest, AControlIsHeldForTheTimeItsHoldHandlerReads) {
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Root");
    struct Case {
        const char* name;
        std::function<void(engine::Node&)> make;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"card", [](engine::Node& n) { n.AddComponent<RepeatButton>()->Interval = 0.5f; }, 0.5},
        {"accelerating",
         [](engine::Node& n) {
             auto* button = n.AddComponent<RepeatButton>();
             button->IsAcceleration = true;
             button->SlowValue = 0.8f;
         },
         0.8},
        {"clicks too",
         [](engine::Node& n) {
             n.AddComponent<RepeatButton>();
             n.AddComponent<engine::Button>();
         },
         std::nullopt},
        {"off", [](engine::Node& n) { n.AddComponent<RepeatButton>()->Interactive = false; }, std::nullopt},
        {"building",
         [](engine::Node& n) {
             auto* clickable = n.AddComponent<::Clickable>();
             clickable->EnableLongPress = true;
             clickable->LongPressTime = 1.5f;
         },
         1.5},
        {"plot", [](engine::Node& n) { n.AddComponent<::Clickable>(); }, std::nullopt},
        {"nothing", [](engine::Node&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        engine::Node* node = root->CreateChild(c.name);
        c.make(*node);
        const std::optional<double> seconds = app::HoldSeconds(*node);
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.name;
        if (seconds) EXPECT_NEAR(*seconds, *c.seconds, 1e-6) << c.name;
    }
}

// A list's rows are remembered as one, but a row that offers other controls than the rest is tapped too; a
// menu that shows a few of its many buttons keeps them apart.
TEST(ExploreOrderTest, ARowWithOtherControlsAndAFewShownButtonsAreTappedApart) {
    testsupport::EngineHarness h;
    engine::Node* screen = h.Engine().CreateScene("Main")->CreateRoot("Mail");
    screen->AddComponent<engine::Canvas>();
    engine::Node* rows = screen->CreateChild("Rows");
    for (int i = 0; i < 8; ++i) {
        engine::Node* row = rows->CreateChild("Row" + std::to_string(i));
        row->CreateChild("Open")->AddComponent<engine::Button>();
        // The fourth mail carries an attachment to claim.
        if (i == 3) row->CreateChild("Claim")->AddComponent<engine::Button>();
    }
    engine::Node* menu = screen->CreateChild("Buttons");
    for (int i = 0; i < 10; ++i) {
        engine::Node* button = menu->CreateChild("Button" + std::to_string(i));
        button->AddComponent<engine::Button>();
        button->SetActive(i == 0 || i == 9);
    }
    auto shape = [&](const std::string& path) { return app::TapShape(*h.Engine().Find(path), path); };
    EXPECT_EQ(shape("Mail/Rows/Row0/Open"), shape("Mail/Rows/Row6/Open")) << "rows alike are one";
    EXPECT_NE(shape("Mail/Rows/Row0/Open"), shape("Mail/Rows/Row3/Open")) << "the row with an attachment";
    EXPECT_NE(shape("Mail/Buttons/Button0"), shape("Mail/Buttons/Button9")) << "two of ten shown";
    for (int i = 1; i < 9; ++i) menu->Child(i)->SetActive(true);
    EXPECT_EQ(shape("Mail/Buttons/Button0"), shape("Mail/Buttons/Button9")) << "ten shown: the rows of a list";
}

// The row of a short list a control stands on: a member's card among a few; none on a long list, a lone row or a
// control numbered only in its own name.
TEST(ExploreOrderTest, AControlsRowIsOneOfAShortList) {
    testsupport::EngineHarness h;
    engine::Node* screen = h.Engine().CreateScene("Main")->CreateRoot("Hall");
    screen->AddComponent<engine::Canvas>();
    auto rows = [&](const char* list, const char* row, int count) {
        engine::Node* parent = screen->CreateChild(list);
        for (int i = 0; i < count; ++i)
            parent->CreateChild(row + std::to_string(i))->CreateChild("Info")->AddComponent<engine::Button>();
    };
    rows("Members", "Card", 3);
    rows("Mails", "Mail", 8);
    rows("Leader", "Card", 1);
    screen->CreateChild("Tab2")->AddComponent<engine::Button>();
    struct Case {
        const char* path;
        const char* row;
    };
    const Case cases[] = {
        {"Hall/Members/Card0/Info", "Card0"}, {"Hall/Members/Card2/Info", "Card2"}, {"Hall/Mails/Mail3/Info", ""},
        {"Hall/Leader/Card0/Info", ""},       {"Hall/Tab2", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(app::ListRow(*h.Engine().Find(c.path)), c.row) << c.path;
    // A row hidden leaves the other alone.
    h.Engine().Find("Hall/Members/Card1")->SetActive(false);
    h.Engine().Find("Hall/Members/Card2")->SetActive(false);
    EXPECT_EQ(app::ListRow(*h.Engine().Find("Hall/Members/Card0/Info")), "");
}

// A short list's rows share their tap; where the first row's tap opened a place, the next row is tapped once to
// see, and only where its place offers a control the first's did not is every row tapped on its own.
TEST(ExploreOrderTest, TheRowsOfAShortListOpenTheirOwnPlaceOnlyWhereTheNextRowsPlaceOffersMore) {
    const std::string card = "screen AllianceView|Members/Rows/playerItemCard#/Info";
    const std::set<std::string> own = {"Popup/PlayerInfoPopupView/Close", "Popup/PlayerInfoPopupView/Copy"};
    app::RowProbes members;
    EXPECT_FALSE(members.Tapped(card, "playerItemCard0")) << "the first row's tap is the list's own";
    EXPECT_FALSE(members.Worth(card, "playerItemCard1")) << "its tap has opened nothing yet";
    members.Opened(card, false, own);
    EXPECT_FALSE(members.Worth(card, "playerItemCard0"));
    EXPECT_TRUE(members.Worth(card, "playerItemCard1")) << "the next row, to see";
    EXPECT_TRUE(members.Tapped(card, "playerItemCard1"));
    EXPECT_FALSE(members.Worth(card, "playerItemCard2")) << "until its place is seen";
    std::set<std::string> other = own;
    other.insert("Popup/PlayerInfoPopupView/ChangeJurisdiction");
    members.Opened(card, true, other);
    EXPECT_FALSE(members.Worth(card, "playerItemCard1")) << "tapped once";
    EXPECT_TRUE(members.Worth(card, "playerItemCard2")) << "another member's card offers more: each row";
    EXPECT_TRUE(members.Tapped(card, "playerItemCard2"));
    EXPECT_FALSE(members.Worth(card, "playerItemCard2"));

    // Rows whose places offer alike: the next row once, no more.
    const std::string hero = "screen HeroListPage|HeroPanel/Grid/Content/HeroCardStandardh#/Tap";
    app::RowProbes heroes;
    heroes.Tapped(hero, "HeroCardStandardh1");
    heroes.Opened(hero, false, own);
    EXPECT_TRUE(heroes.Tapped(hero, "HeroCardStandardh2"));
    heroes.Opened(hero, true, {"Popup/PlayerInfoPopupView/Copy"});
    EXPECT_FALSE(heroes.Worth(hero, "HeroCardStandardh3"));
    EXPECT_FALSE(heroes.Tapped(hero, "HeroCardStandardh3")) << "a tap made for another reason";
    EXPECT_FALSE(heroes.Worth("screen Other|Rows/Row#/Open", "Row1")) << "a list never tapped";
    EXPECT_FALSE(heroes.Tapped(hero, "")) << "a control on no row";
}

// A press without a click is a tap on a float tip's source; a button clicks, a hold-and-repeat card is held and a
// list that scrolls takes a swipe.
TEST(ExploreOrderTest, AFloatTipsSourceIsTappedByItsPressAlone) {
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Root");
    root->AddComponent<engine::Canvas>();
    struct Case {
        const char* name;
        std::function<void(engine::Node&)> make;
        bool pressOnly;
    };
    const Case cases[] = {
        {"tip source", [](engine::Node& n) { n.AddComponent<FloatTarget>(); }, true},
        {"button", [](engine::Node& n) { n.AddComponent<engine::Button>(); }, false},
        {"tip on a button",
         [](engine::Node& n) {
             n.AddComponent<engine::Button>();
             n.AddComponent<FloatTarget>();
         },
         false},
        {"card", [](engine::Node& n) { n.AddComponent<RepeatButton>(); }, false},
        {"list",
         [](engine::Node& n) {
             n.AddComponent<FloatTarget>();
             n.AddComponent<engine::ScrollRect>();
         },
         false},
        {"picture", [](engine::Node& n) { n.AddComponent<engine::Image>(); }, false},
    };
    for (const Case& c : cases) {
        engine::Node* node = root->CreateChild(c.name);
        c.make(*node);
        EXPECT_EQ(app::PressOnly(*node), c.pressOnly) << c.name;
    }
}

// Nodes that share a path (the unnumbered cards of a grid) are each a control of their own, named by their place
// among the shown ones: a locked first card hides none of the others. A few keep their places apart in what a
// tap is remembered by; of many, one stands for all.
TEST(ExploreOrderTest, NodesThatShareAPathAreEachTheirOwnControl) {
    testsupport::EngineHarness h;
    engine::Node* screen = h.Engine().CreateScene("Main")->CreateRoot("Pick");
    screen->AddComponent<engine::Canvas>();
    engine::Node* grid = screen->CreateChild("Grid");
    auto card = [&](bool shown, bool usable) {
        engine::Node* node = grid->CreateChild("Card");
        node->SetActive(shown);
        node->CreateChild("Tap")->AddComponent<engine::Button>()->interactable = usable;
        return node->Child(0);
    };
    card(false, true);  // a hidden first card takes no place
    engine::Node* locked = card(true, false);
    engine::Node* second = card(true, true);
    engine::Node* third = card(true, true);
    struct Case {
        engine::Node* node;
        const char* name;
    };
    const Case cases[] = {
        {locked, "Pick/Grid/Card/Tap"},
        {second, "Pick/Grid/Card/Tap [1]"},
        {third, "Pick/Grid/Card/Tap [2]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::ControlName(h.Engine(), *c.node), c.name);
        EXPECT_EQ(app::FindControl(h.Engine(), c.name), c.node) << c.name;
    }
    EXPECT_EQ(app::FindControl(h.Engine(), "Pick/Grid/Card/Tap [3]"), nullptr);
    EXPECT_EQ(app::FindControl(h.Engine(), "Pick/Grid/Card/Tap [x]"), nullptr) << "no node of that name";
    auto shape = [&](engine::Node* node) { return app::TapShape(*node, app::ControlName(h.Engine(), *node)); };
    EXPECT_NE(shape(second), shape(third)) << "three shown: each its own";
    for (int i = 0; i < 6; ++i) card(true, true);
    EXPECT_EQ(shape(second), shape(third)) << "nine shown: the rows of a list";
}

// A tap that left its place as it was is worth one more once the place has changed; one that changed the place,
// or whose place was left for another, is not.
TEST(ExploreOrderTest, ATapThatChangedNothingIsWorthAnotherOnceThePlaceChanged) {
    app::InertTaps taps;
    taps.Tapped("confirm", 1);
    taps.Returned(1);
    EXPECT_FALSE(taps.WorthAgain("confirm", 1)) << "nothing changed since";
    taps.Tapped("card", 1);
    taps.Returned(2);
    EXPECT_TRUE(taps.WorthAgain("confirm", 2)) << "the card's tap changed the place";
    EXPECT_FALSE(taps.WorthAgain("card", 1)) << "the card's own tap changed it";
    taps.Tapped("open", 2);
    taps.Elsewhere();
    taps.Returned(2);
    EXPECT_FALSE(taps.WorthAgain("open", 3)) << "its tap showed another place";
    taps.Tapped("confirm", 2);
    taps.Returned(3);
    EXPECT_FALSE(taps.WorthAgain("confirm", 3)) << "the second tap worked";
}

// A fight's way back: the screen it was started from and those that opened it in turn, up to the scene (whose
// own controls are not tapped again); a loop of openers ends.
TEST(ExploreOrderTest, TheWayToAFightRunsThroughItsOpenersUpToTheScene) {
    const std::map<std::string, std::string> openedFrom = {
        {"screen RankArenaSearchView", "screen RankArenaView"},
        {"screen RankArenaView", "screen ArenaListView"},
        {"screen ArenaListView", "scene City"},
        {"screen A", "screen B"},
        {"screen B", "screen A"},
    };
    EXPECT_EQ(app::WayTo("screen RankArenaSearchView", openedFrom),
              (std::set<std::string>{"screen RankArenaSearchView", "screen RankArenaView", "screen ArenaListView"}));
    EXPECT_EQ(app::WayTo("screen A", openedFrom), (std::set<std::string>{"screen A", "screen B"}));
    EXPECT_EQ(app::WayTo("scene Battle", openedFrom), std::set<std::string>());
    EXPECT_EQ(app::WayTo("screen Alone", openedFrom), std::set<std::string>{"screen Alone"});
}

// A place's mode is the tabs selected on it, in path order: the challenge event's rarity, the stage list's level;
// a tab hidden, switched off or not selected is none of it.
TEST(ExploreOrderTest, APlacesModeIsTheTabsSelectedOnIt) {
    testsupport::EngineHarness h;
    engine::Node* screen = h.Engine().CreateScene("Main")->CreateRoot("ChallengeEventView");
    auto tab = [&](engine::Node* parent, const char* name) {
        engine::Node* node = parent->CreateChild(name);
        auto* toggle = node->AddComponent<QelToggleButton>();
        toggle->Bg = node->AddComponent<engine::Image>();
        return toggle;
    };
    QelToggleButton* epic = tab(screen, "Epic");
    QelToggleButton* rare = tab(screen, "Rare");
    engine::Node* stages = screen->CreateChild("Stages");
    QelToggleButton* sort = tab(stages, "Sort");
    EXPECT_EQ(app::PlaceMode(*screen), "") << "none selected";
    rare->SetSelected(true);
    EXPECT_EQ(app::PlaceMode(*screen), "Rare");
    rare->SetSelected(false);
    epic->SetSelected(true);
    EXPECT_EQ(app::PlaceMode(*screen), "Epic") << "another mode";
    sort->SetSelected(true);
    EXPECT_EQ(app::PlaceMode(*screen), "Epic,Sort") << "two rows of tabs";
    stages->SetActive(false);
    EXPECT_EQ(app::PlaceMode(*screen), "Epic") << "a hidden tab";
    epic->SetEnabled(false);
    EXPECT_EQ(app::PlaceMode(*screen), "") << "a tab switched off";
}

// A tap that acted is tapped again on its place opened for another (the team page's fight for a second stage), at
// most for kOpenings openings from one place; a tap that did not act, and the opening it acted on, are not.
TEST(ExploreOrderTest, ATapThatActedIsTappedAgainOnlyWhereItsPlaceWasOpenedForAnother) {
    app::ActingTaps taps;
    const std::string fight = "screen EditTeamPage|Game/Canvas/Normal/EditTeamPage/Battle/Fight";
    const std::string easy = "screen QuestStageListView|Easy/Content/QuestStageItem#/Button";
    const std::string lair = "screen QuestStageListView|Normal/Content/QuestStageItem#/Button";
    EXPECT_EQ(taps.Key(fight, easy), fight) << "before it acted, the place alone";
    const std::string first = taps.Acted(fight, easy);
    EXPECT_EQ(taps.Key(fight, easy), first) << "the opening it acted on";
    EXPECT_NE(taps.Key(fight, lair), first) << "another opening";
    EXPECT_EQ(taps.Key("screen EditTeamPage|Close", lair), "screen EditTeamPage|Close") << "a tap that never acted";
    EXPECT_EQ(taps.Acted(fight, lair), taps.Key(fight, lair));
    EXPECT_EQ(taps.Acted(fight, easy), first) << "acting again on an opening adds none";
    const std::string third = taps.Acted(fight, "screen QuestStageListView|Hard/Content/QuestStageItem#/Button");
    EXPECT_NE(third, first);
    // Past the openings from the stage list, its first stands for the rest: nothing new to tap there.
    const std::string special = "screen QuestStageListView|Special/Content/QuestStageItem#/Button";
    EXPECT_EQ(taps.Key(fight, special), first);
    EXPECT_EQ(taps.Acted(fight, special), first);
    // An opening from another place counts apart: the arena's challenge opened the page after the stages.
    const std::string arena = "screen ArenaChallengeView|Cards/Card#/Challenge";
    EXPECT_NE(taps.Key(fight, arena), first);
    EXPECT_NE(taps.Acted(fight, arena), taps.Key(fight, easy));
    // A page a reply opened over the stage list counts among the list's openings.
    EXPECT_EQ(taps.Key(fight, "screen QuestStageListView"), first);
    // Besides a fight, only a dialogue's confirm acts so: a hero's decomposition is not made again for each hero.
    EXPECT_TRUE(app::PerOpening("Game/Canvas/Popup/ResearchOrCraftCostView/Confirm"));
    EXPECT_TRUE(app::PerOpening("Game/Canvas/Popup/BuildingConfirmCostGemView/Frame/Confirm"));
    EXPECT_FALSE(app::PerOpening("Game/Canvas/Popup/HeroDetailPage/BreakDownButton"));
    EXPECT_FALSE(app::PerOpening("Game/Canvas/Popup/ConfirmDialogT2/Panel/Button0"));
    // An alliance's join joins the alliance its pop-up was opened for.
    EXPECT_TRUE(app::PerOpening("Game/Canvas/Popup/AllianceInfoPopupView/Members/Join"));
    EXPECT_FALSE(app::PerOpening("Game/Canvas/Popup/AllianceSettingView/JoinLeft"));
    for (const app::SkippedTap& each : app::PerOpeningTaps()) EXPECT_FALSE(each.reason.empty()) << each.name;
}

// A fight counts for the tap that opened the team page it began on: the stage page's next, opened for the first
// stage, is made again on the page opened for the second, and the team page that next opens fights again. The tap
// that opened the stage page, and a place whose fight began on it with no tap opening it, credit nothing more.
TEST(ExploreOrderTest, AFightCountsForTheTapThatOpenedItsTeamPage) {
    app::ActingTaps taps;
    const std::string team = "screen EditTeamPage", page = "screen StageDetailPage";
    const std::string fight = "screen EditTeamPage over screen StageDetailPage|Game/Canvas/Normal/EditTeamPage/Fight";
    const std::string next = "screen StageDetailPage over scene Map|Game/Canvas/Normal/StageDetailPage/Next";
    const std::string first = "scene Map|Map/Provinces/Province1/Plots/Plot1";
    const std::string second = "scene Map|Map/Provinces/Province1/Plots/Plot2";
    taps.Opened(page, first, "scene Map");
    taps.Opened(team, next, first);
    const std::string teamFor = taps.Key(next, first);
    EXPECT_EQ(teamFor, next) << "a next that has not led to a fight yet is the same for every stage";
    const std::vector<std::string> keys = taps.Fought(team, fight, teamFor);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], taps.Key(fight, teamFor));
    EXPECT_EQ(keys[1], taps.Key(next, first)) << "the next counts for the stage it was opened for";
    EXPECT_NE(keys[1], next);
    const std::string nextForSecond = taps.Key(next, second);
    EXPECT_NE(nextForSecond, keys[1]) << "the second stage's next is another tap";
    EXPECT_NE(taps.Key(fight, nextForSecond), keys[0]) << "and so is the fight on the team page it opens";
    EXPECT_EQ(taps.Key(first, "scene Map"), first) << "the stage's own tap did not act";
    EXPECT_EQ(taps.Key(second, "scene Map"), second);
    // The team page opened last by the second stage's next: its fight credits that next.
    taps.Opened(team, next, second);
    const std::vector<std::string> again = taps.Fought(team, fight, nextForSecond);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1], nextForSecond);
    // A fight on a place no tap opened acts alone.
    const std::vector<std::string> alone = taps.Fought("screen ArenaChallengeView", "screen ArenaChallengeView|Fight",
                                                       "screen ArenaChallengeView");
    EXPECT_EQ(alone, (std::vector<std::string>{taps.Key("screen ArenaChallengeView|Fight", "screen ArenaChallengeView")}));
}

// The tap that showed a float whose controls each close it (the player menu's block, copy, profile and report)
// is worth one more while the float had controls left, once for each; a float that came with no tap of its own
// place, or whose controls are all tapped, asks for none.
TEST(ExploreOrderTest, TheTapThatShowedAFloatIsMadeAgainForEachOfItsControls) {
    const Paths menu = {"Popup/ChatPlayerInfoFloatView/Block", "Popup/ChatPlayerInfoFloatView/Copy",
                        "Popup/ChatPlayerInfoFloatView/Info", "Popup/ChatPlayerInfoFloatView/Report"};
    const std::string bubble = "screen ChatView|Content/PlayerMessageItem/Bubble";
    app::FloatTaps taps;
    EXPECT_FALSE(taps.WorthAgain(bubble, 0)) << "never shown";
    int made = 0;
    for (size_t left = 3;; --left) {
        taps.Shown(menu, bubble);
        taps.Tapping(left);
        taps.Shown({}, menu[3 - left]);
        if (!taps.WorthAgain(bubble, made)) break;
        ++made;
    }
    EXPECT_EQ(made, 3) << "four controls: shown four times";
    // The float stays over two steps: it keeps its opener, whatever was tapped between.
    const Paths settings = {"Popup/ChatLanguageRoomSettingFloatView/Blocked",
                            "Popup/ChatLanguageRoomSettingFloatView/Room"};
    app::FloatTaps staying;
    staying.Shown(settings, "screen ChatView|Top/Settings");
    staying.Shown(settings, "screen ChatView|Top/Alliance");
    staying.Tapping(1);
    EXPECT_TRUE(staying.WorthAgain("screen ChatView|Top/Settings", 0));
    EXPECT_FALSE(staying.WorthAgain("screen ChatView|Top/Alliance", 0));
    EXPECT_FALSE(staying.WorthAgain("screen ChatView|Top/Settings", 1)) << "two controls: one tap more";
    // Another float in its place has the last tap for its opener.
    staying.Shown(menu, "screen ChatView|Content/PlayerMessageItem/Bubble");
    staying.Tapping(3);
    EXPECT_TRUE(staying.WorthAgain(bubble, 0));
    app::FloatTaps pushed;
    pushed.Shown(menu, "");
    pushed.Tapping(3);
    EXPECT_FALSE(pushed.WorthAgain("", 0)) << "no tap showed it";
}

}  // namespace
