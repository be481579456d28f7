// The quest set models over design data built in the test: the kind and completion of a set by its level
// lists, its names and time left, the quest screens' focus, and the list that completes finished sets.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/quest/QuestCommands.h"
#include "features/quest/QuestListModelView.h"
#include "features/quest/QuestSelections.h"
#include "features/quest/QuestSetItemModelView.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Clock.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/RespondFeatureHooks.h"

namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

// Every set starts at 1000 and its first province lasts 500 s, so its first quest ends at 1500.
class QuestSetModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterQuestCommands();
        // Each province gets a single stage named after it, "e1s" for "e1", so clearing that one
        // stage clears the province. The name and title in the row are dictionary keys: "e1_name"
        // is looked up and gives "Name of e1".
        for (const char* id : {"e1", "e2", "e3", "n1", "h1"}) {
            Json province = testsupport::ProvinceRow(id, {std::string(id) + "s"}, 500);
            province["display_name"] = std::string(id) + "_name";
            province["title"] = std::string(id) + "_title";
            province["icon_path"] = std::string("Icons/") + id;
            data.Add("Province", province);
            I18N::Dictionary()[std::string(id) + "_name"] = std::string("Name of ") + id;
            I18N::Dictionary()[std::string(id) + "_title"] = std::string("Title of ") + id;
        }
        data.Add("QuestSets", testsupport::QuestSetRow("single", 1000, 0, {"e1"}));
        data.Add("QuestSets", testsupport::QuestSetRow("three", 1000, 0, {"e1", "e2", "e3"}));
        // This set starts at 0 instead of 1000, so its only province was over at 500, long before
        // the 1200 at which the tests stand.
        data.Add("QuestSets", testsupport::QuestSetRow("ended", 0, 0, {"e1"}));
        Json twoLevels = testsupport::QuestSetRow("double", 1000, 0, {"e1"});
        twoLevels["quest_list_2"] = Json::array({"n1"});
        data.Add("QuestSets", twoLevels);
        Json hardOnly = testsupport::QuestSetRow("treble", 1000, 0, {"e1"});
        // The normal list is present but empty while the hard list is filled, which separates the
        // number of levels from the number of lists with content.
        hardOnly["quest_list_2"] = Json::array();
        hardOnly["quest_list_3"] = Json::array({"h1"});
        data.Add("QuestSets", hardOnly);
        data.Load();
        // The server clock and the player data stand at 1200, so the commands run no tick of their own.
        UserDataUpdateManager::Time = 1200;
        // The manual clock counts milliseconds while the server time above counts seconds, hence
        // the factor of 1000.
        clock->SetUnixMillis(1200 * 1000);
        Foundation::Utility::SetClock(clock);
        success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& info) {
                // A text carried by the event is appended to the command's name, giving entries
                // such as "quest_complete ended"; an event without one leaves the name alone.
                auto id = info.As<std::string>();
                executed.push_back(command.Name().value_or("") + (id ? " " + *id : ""));
            });
    }
    void TearDown() override {
        success_.Reset();
        // The utility would otherwise go on using this test's manual clock in the tests that
        // follow.
        Foundation::Utility::SetClock(nullptr);
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        QuestSetItemModelView::ResetStaticFields();
        // The kind of the focused set is put back by hand after the reset, because
        // SetFocusedQuest() changes this shared value in the tests.
        QuestSetItemModelView::FocusedQuestSetEnum = QuestSetEnum::Single;
        I18N::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // A player holding the given quest sets (JSON members of "quest_sets").
    std::shared_ptr<UserData> Hold(const std::string& questSets) {
        // The text goes between the braces of "quest_sets", so it is a list of members without
        // braces of its own. Each call replaces the installed player, which lets a loop start
        // afresh for every case.
        auto user =
            UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1200, "quest_sets": {)" + questSets + "}}");
        UserDataUpdateManager::UserDataInstance = user;
        return user;
    }
    // The stage records of one level: the province's only stage, cleared or not.
    static std::string Cleared(const char* stage, bool cleared) {
        // Cleared("e1s", true) gives {"e1s": {"id": "e1s", "defaulted": 1}}. With false the stage
        // is still recorded, only with 0, so an uncleared case is not the same as a missing
        // record.
        return std::string(R"({")") + stage + R"(": {"id": ")" + stage + R"(", "defaulted": )" + (cleared ? "1" : "0") +
               "}}";
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    Names executed;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

}  // namespace

TEST_F(QuestSetModelTest, TheKindAndCompletionFollowTheLevelListsTheSetHas) {
    struct Case {
        const char* set;
        bool easy, normal, hard;  // the current province's stage cleared in that level
        QuestSetEnum kind;
        bool complete;
    };
    // Levels that a set lacks are varied as well: "single" with normal and hard cleared but easy
    // open stays incomplete, since only its easy list counts.
    const Case cases[] = {
        {"single", true, false, false, QuestSetEnum::Single, true},
        {"single", false, true, true, QuestSetEnum::Single, false},
        {"double", true, true, false, QuestSetEnum::Double, true},
        {"double", true, false, true, QuestSetEnum::Double, false},
        // An empty normal list with a hard one: three levels, and only easy and hard count.
        {"treble", true, false, true, QuestSetEnum::Treble, true},
        {"treble", true, true, false, QuestSetEnum::Treble, false},
        {"treble", false, false, true, QuestSetEnum::Treble, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.easy) + std::to_string(c.normal) +
                     std::to_string(c.hard));
        // The JSON names are shifted against the level names: "stages" is easy, "hard_stages" is
        // normal and "hell_stages" is hard. All three are filled in each case, even where the set
        // has no such list.
        Hold(std::string(R"(")") + c.set + R"(": {"id": ")" + c.set + R"(", "is_new": true, "stages": )" +
             Cleared("e1s", c.easy) + R"(, "hard_stages": )" + Cleared("n1s", c.normal) + R"(, "hell_stages": )" +
             Cleared("h1s", c.hard) + "}");
        QuestSetItemModelView model;
        model.SetQuestSetId(c.set);
        model.UpdateInternalData();
        EXPECT_EQ(model.QuestSetEnum, c.kind);
        EXPECT_EQ(model.IsComplete, c.complete);
        EXPECT_EQ(model.DisplayName, "Name of e1");
        EXPECT_EQ(model.Title, "Title of e1");
        EXPECT_EQ(model.IconPath, "Icons/e1");
        EXPECT_TRUE(model.IsNew);
        // The first province runs from 1000 to 1500 and the server time is 1200, which leaves 300.
        EXPECT_EQ(model.LeftTime, 300);
    }
}

TEST_F(QuestSetModelTest, TheFieldsFollowTheHeldSetAndStayWithoutOne) {
    // The record under "far" carries the id "three" and an index beyond that set's three
    // provinces. It waits there until the end of the test, where it is copied under the key
    // "three".
    auto user = Hold(R"("three": {"id": "three", "province_index": 1}, "far": {"id": "three", "province_index": 5})");
    QuestSetItemModelView model;
    int changes = 0;
    model.DataChangeEvent.Add([&] { ++changes; });
    EXPECT_FALSE(model.DataReady()) << "no id yet";
    model.SetQuestSetId("three");
    model.SetQuestSetId("three");
    EXPECT_EQ(changes, 1) << "announced only when the id changes";
    EXPECT_TRUE(model.DataReady());

    // Province 1 starts at 1500 and ends at 2000; past its end (the tick has not removed it) the time goes
    // negative.
    UserDataUpdateManager::Time = 2100;
    model.UpdateInternalData();
    EXPECT_EQ(model.DisplayName, "Name of e2");
    // The end at 2000 less the time of 2100 gives -100; the value is not held at zero.
    EXPECT_EQ(model.LeftTime, -100);
    EXPECT_FALSE(model.IsNew);
    EXPECT_EQ(changes, 1) << "the rebuild assigns without announcing";

    // An id the player no longer holds leaves every field as it was.
    user->RemoveQuestSet("three");
    // With the time back at 1200 a recomputed value would be 2000 - 1200 = 800, so the -100 below
    // shows that the time left was not touched.
    UserDataUpdateManager::Time = 1200;
    model.UpdateInternalData();
    EXPECT_EQ(model.DisplayName, "Name of e2");
    EXPECT_EQ(model.LeftTime, -100);

    // An index past the easy list names no province: the names and icon stay, only completion and time change.
    (*user->QuestSets)["three"] = user->QuestSets->at("far");
    // Set by hand to the opposite of the expected result, so that the false below can only come
    // from the rebuild.
    model.IsComplete = true;
    EXPECT_NO_THROW(model.UpdateInternalData());
    EXPECT_EQ(model.DisplayName, "Name of e2");
    EXPECT_EQ(model.IconPath, "Icons/e2");
    EXPECT_FALSE(model.IsComplete);

    model.SetQuestSetId("");
    EXPECT_FALSE(model.DataReady());
}

TEST_F(QuestSetModelTest, TheFocusIsSharedAndHeardByEnabledItemsOnly) {
    std::vector<bool> raised;
    // The listener gets true when a focus is set and false when it is dropped.
    QuestSetItemModelView::FocusQuestChangeEvent.Add([&](bool focused) { raised.push_back(focused); });
    QuestSetItemModelView enabled, disabled;
    enabled.SetQuestSetId("single");
    disabled.SetQuestSetId("double");
    int enabledChanges = 0, disabledChanges = 0;
    enabled.DataChangeEvent.Add([&] { ++enabledChanges; });
    disabled.DataChangeEvent.Add([&] { ++disabledChanges; });
    enabled.Activate();
    // Activation may announce a change of its own, so counting starts after it.
    enabledChanges = 0;

    QuestSetItemModelView::SetFocusedQuest("double", QuestProvinceEnum::Normal, QuestSetEnum::Double);
    QuestSetItemModelView::SetFocusedQuest("double", QuestProvinceEnum::Normal, QuestSetEnum::Double);
    QuestSetItemModelView::SetNotFocused();
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false})) << "the same focus again is raised again";
    EXPECT_FALSE(QuestSetItemModelView::FocusedQuestSetId);
    EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetEnum, QuestSetEnum::Double) << "kept when dropped";
    EXPECT_EQ(QuestSetItemModelView::FocusQuestProvinceEnum, QuestProvinceEnum::Normal) << "kept when dropped";
    // Two calls that set the focus and one that drops it, each passed on by the enabled item as
    // one change.
    EXPECT_EQ(enabledChanges, 3);
    EXPECT_EQ(disabledChanges, 0);

    enabled.Deactivate();
    QuestSetItemModelView::SetFocusedQuest("single", QuestProvinceEnum::Hard, QuestSetEnum::Single);
    EXPECT_EQ(enabledChanges, 3) << "not heard once disabled";
    EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetId, "single");
    ASSERT_TRUE(RespondFeatureHooks::FocusedQuestSetId) << "the response routing reads the focus through its slot";
    EXPECT_EQ(RespondFeatureHooks::FocusedQuestSetId(), "single");

    QuestSetItemModelView::ResetStaticFields();
    QuestSetItemModelView::SetNotFocused();
    // Three raises came from the first part and the fourth from focusing "single"; the drop after
    // the reset finds no listener and adds none.
    EXPECT_EQ(raised.size(), 4u) << "the reset drops the listeners";
    EXPECT_EQ(QuestSetItemModelView::FocusQuestProvinceEnum, QuestProvinceEnum::Easy);
}

TEST_F(QuestSetModelTest, TheListCompletesFinishedSetsAndLeavesOutSetsWithoutDesign) {
    // "ended" ran out at 500, "past" is beyond its last province, "nodesign" has no record.
    auto user = Hold(R"("ended": {"id": "ended"}, "single": {"id": "single"}, "nodesign": {"id": "nodesign"},
        "past": {"id": "three", "province_index": 3}, "double": {"id": "double"})");
    (*user->QuestSets)["three"] = user->QuestSets->at("past");
    user->QuestSets->erase("past");
    QuestListModelView list;
    // The rebuild has a side effect: it runs quest_complete for each finished set it meets, and
    // the player loses those sets while the list is being made.
    list.UpdateInternalData();
    Names listed;
    // The list holds pointers into the player's quest sets, so an entry is valid only as long as
    // its record stays there.
    for (const PlayerQuestSet* set : list.QuestSetList) listed.push_back(set->Id);
    EXPECT_EQ(listed, (Names{"single", "double"}));
    EXPECT_EQ(executed, (Names{"quest_complete ended", "quest_complete three"}));
    EXPECT_FALSE(user->QuestSets->contains("ended"));
    EXPECT_FALSE(user->QuestSets->contains("three"));
    EXPECT_TRUE(user->QuestSets->contains("nodesign")) << "never completed without a record";
    EXPECT_EQ(list.QuestSetList[0], &user->QuestSets->at("single")) << "the player's own record";

    // Rebuilt on every update; without quest sets the list is empty.
    user->QuestSets.reset();
    list.UpdateInternalData();
    EXPECT_TRUE(list.QuestSetList.empty());
}

TEST_F(QuestSetModelTest, TheSavedQuestKeyNamesThePlayerTheSetAndItsCurrentQuest) {
    auto user = Hold(R"("three": {"id": "three", "province_index": 2}, "far": {"id": "three", "province_index": 5})");
    // The key is built from the id at the time of the call, so changing it after loading is
    // enough.
    user->Id = "1001";
    struct Case {
        const char* id;
        const char* key;
    };
    // The parts are player id, set id, province index and province id: "1001", "three", 2 and "e3"
    // join to "1001three2e3". An empty id or a set the player does not hold gives an empty key.
    // For "far" the id passed in is used, not the "three" inside the record.
    for (const Case& c : {Case{"three", "1001three2e3"}, Case{"", ""}, Case{"unheld", ""},
                          Case{"far", "1001far5"}})  // no design under that id: no province
        EXPECT_EQ(QuestListView::GetSavedQuestKey(c.id), c.key) << c.id;
    (*user->QuestSets)["three"].ProvinceIndex = 5;
    EXPECT_EQ(QuestListView::GetSavedQuestKey("three"), "1001three5") << "past the easy list: no province";
    EXPECT_EQ(std::string(QuestListView::QuestBegin) + QuestListView::GetSavedQuestKey("three"),
              "quest_begin_1001three5");
}
