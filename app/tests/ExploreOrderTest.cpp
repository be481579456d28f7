#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ExploreRun.h"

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
        {"Leave", true},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::EndsPlace(c.path), c.ends) << c.path;
    for (const app::SkippedTap& ending : app::EndingTaps()) EXPECT_FALSE(ending.reason.empty()) << ending.name;
}

// What the last tap showed first, then what came since the first listing, then the rest; what ends the place
// after everything, each group kept in path order.
TEST(ExploreOrderTest, TapsWhatTheLastTapShowedFirstAndWhatEndsThePlaceLast) {
    const std::string hall = "Game/Canvas/Normal/AllianceView/";
    Paths controls = {hall + "Announcement",    hall + "Members/Leave",     hall + "Members/Rows/Card0/Info",
                      hall + "Members/Setting", hall + "Tabs/Tab0",         hall + "Tabs/Tab1",
                      hall + "Titan/Challenge", hall + "Titan/Rank",        hall + "Trial/Enter"};
    const std::set<std::string> first = {hall + "Announcement", hall + "Members/Leave", hall + "Members/Setting",
                                         hall + "Tabs/Tab0", hall + "Tabs/Tab1", hall + "Trial/Enter"};
    // The last listing lacked the titan's page (the tab just tapped showed it) and the trial's entry, which had
    // slid out of reach and is back; the member's card came after the first listing.
    const std::set<std::string> last = {hall + "Announcement", hall + "Members/Leave", hall + "Members/Rows/Card0/Info",
                                        hall + "Members/Setting", hall + "Tabs/Tab0", hall + "Tabs/Tab1"};
    app::OrderTaps(controls, first, last, "");
    EXPECT_EQ(controls, (Paths{hall + "Titan/Challenge", hall + "Titan/Rank", hall + "Trial/Enter",
                               hall + "Members/Rows/Card0/Info", hall + "Announcement", hall + "Members/Setting", hall + "Tabs/Tab0", hall + "Tabs/Tab1",
                               hall + "Members/Leave"}));

    // Listed the first time: path order, but for the leave.
    Paths fresh = {hall + "Announcement", hall + "Members/Leave", hall + "Tabs/Tab0"};
    const std::set<std::string> all(fresh.begin(), fresh.end());
    app::OrderTaps(fresh, all, all, "");
    EXPECT_EQ(fresh, (Paths{hall + "Announcement", hall + "Tabs/Tab0", hall + "Members/Leave"}));
}

// A tab's tap unlocks the tab that was shown: that one is not what the tap showed, the page it brought is.
TEST(ExploreOrderTest, TheTabsBesideTheLastTapAreNotWhatItShowed) {
    const std::string hall = "Game/Canvas/Normal/AllianceView/";
    Paths controls = {hall + "Announcement", hall + "Tabs/Tab0", hall + "Tabs/Tab1", hall + "Titan/Challenge"};
    const std::set<std::string> first = {hall + "Announcement", hall + "Tabs/Tab1"};
    app::OrderTaps(controls, first, first, hall + "Tabs/Tab1");
    EXPECT_EQ(controls, (Paths{hall + "Titan/Challenge", hall + "Tabs/Tab0", hall + "Announcement", hall + "Tabs/Tab1"}));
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

}  // namespace
