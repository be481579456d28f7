// The quest stage list's model over design rows built in the test: the levels a set computes, the level the
// list opens on, the per-level stage index, list and item template, and what stays when the focused set or a
// level's province is gone.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/quest/QuestAutoCommands.h"
#include "features/quest/QuestCommands.h"
#include "features/quest/QuestSetItemModelView.h"
#include "features/quest/QuestStageItemModelView.h"
#include "features/quest/QuestStageListModelView.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Clock.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;

// Easy province e1 has the stages a1..a3, Normal n1 b1..b2, Hard h1 c1..c4; every quest lasts 500 s from 1000.
// The first stages' templates: a1 "Items/Easy", b1 "Items/Normal"; c1 has no stage record.
class QuestStageListModelTest : public ::testing::Test {
protected:
    // The design rows are all added before the one Load call, and both time sources are set last,
    // so each test starts 200 s into every quest with 300 s left.
    void SetUp() override {
        RegisterQuestCommands();
        // e2 holds only a1, so one cleared record is enough to clear Easy in the second quest of
        // "double".
        const std::pair<const char*, Texts> provinces[] = {
            {"e1", {"a1", "a2", "a3"}}, {"e2", {"a1"}}, {"n1", {"b1", "b2"}}, {"h1", {"c1", "c2", "c3", "c4"}}};
        for (const auto& [id, stages] : provinces) {
            Json province = testsupport::ProvinceRow(id, stages, 500);
            province["display_name"] = std::string(id) + "_name";
            data.Add("Province", province);
        }
        // The key must match the display_name built above for e1, since the expected title is
        // looked up through it.
        I18N::Dictionary()["e1_name"] = "The first quest";
        // c1 is left out on purpose: its province still lists it, which gives Hard a first stage
        // without a template to read.
        for (const char* id : {"a1", "a2", "a3", "b1", "b2", "c2", "c3", "c4"}) {
            Json stage = testsupport::StageRow(id, "");
            if (std::string(id) == "a1") stage["preview_img"] = "Items/Easy";
            if (std::string(id) == "b1") stage["preview_img"] = "Items/Normal";
            data.Add("Stage", stage);
        }
        data.Add("QuestSets", testsupport::QuestSetRow("single", 1000, 0, {"e1"}));
        Json twoLevels = testsupport::QuestSetRow("double", 1000, 0, {"e1", "e2"});
        // One province short: the second quest has no Normal level.
        twoLevels["quest_list_2"] = Json::array({"n1"});
        data.Add("QuestSets", twoLevels);
        Json threeLevels = testsupport::QuestSetRow("treble", 1000, 0, {"e1"}, 1);
        threeLevels["quest_list_2"] = Json::array({"n1"});
        threeLevels["quest_list_3"] = Json::array({"h1"});
        data.Add("QuestSets", threeLevels);
        data.Load();
        // The update manager counts in seconds and the engine clock in milliseconds, so both are
        // set to the same moment, 1200 s.
        UserDataUpdateManager::Time = 1200;
        clock->SetUnixMillis(1200 * 1000);
        Foundation::Utility::SetClock(clock);
    }
    // What is reset here is static and outlives the fixture. Without it the player, the focus, the
    // texts and the registered commands of one test would reach the next.
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        QuestSetItemModelView::ResetStaticFields();
        // Written after the reset, so the focused kind ends as Single whatever the reset leaves in
        // it.
        QuestSetItemModelView::FocusedQuestSetEnum = QuestSetEnum::Single;
        I18N::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // A player holding one set at the quest index, with the JSON members of its three levels' stage records.
    std::shared_ptr<UserData> Hold(const std::string& set, int index, const std::string& easy,
                                   const std::string& normal = "", const std::string& hard = "") {
        // The JSON names are one step off the level names: Normal's records go under "hard_stages"
        // and Hard's under "hell_stages". The four closing braces end the last stage map, the set,
        // quest_sets and the player.
        std::string json = R"({"id": "p1", "update_time": 1200, "quest_sets": {")" + set + R"(": {"id": ")" + set +
                           R"(", "province_index": )" + std::to_string(index) + R"(, "stages": {)" + easy +
                           R"(}, "hard_stages": {)" + normal + R"(}, "hell_stages": {)" + hard + "}}}}";
        auto user = UserData::GetUserDataFromJson(json);
        // Each call replaces the current player, so a table case never sees the records of the
        // case before it. The pointer is also returned for tests that change the player
        // afterwards.
        UserDataUpdateManager::UserDataInstance = user;
        return user;
    }
    // Stage records, cleared ("1") or fought and not cleared ("0").
    static std::string Records(const Texts& stages, const char* defaulted = "1") {
        // Builds bare members without outer braces, so two results can be joined with ", " to mix
        // cleared and uncleared stages. Records({"a1"}, "0") gives "a1": {"id": "a1", "defaulted":
        // 0}, and an empty list gives an empty string.
        std::string members;
        for (const std::string& id : stages)
            members += (members.empty() ? "" : ", ") + ("\"" + id + R"(": {"id": ")" + id + R"(", "defaulted": )") +
                       defaulted + "}";
        return members;
    }
    // SetFocusedQuest takes the level before the kind, the reverse of this helper's order.
    static void Focus(const std::string& set, QuestSetEnum kind, QuestProvinceEnum level) {
        QuestSetItemModelView::SetFocusedQuest(set, level, kind);
    }

    // Values a level keeps when the update does not compute it.
    const Texts keptList{"kept"};
    // 7 lies past the end of every stage list here (the highest index is 3), so a kept index can't
    // be mistaken for a computed one. The list pointers refer to the fixture's own keptList, which
    // lets a test compare addresses as well as contents.
    void Preset(QuestStageListModelView& model) const {
        model.NormalStageIndex = model.HardStageIndex = 7;
        model.NormalStageList = model.HardStageList = &keptList;
        model.NormalStageTemplatePath = model.HardStageTemplatePath = "kept";
    }

    testsupport::PlayerDesignData data;
    // The tests move only UserDataUpdateManager::Time after SetUp; this clock stays at 1200 s.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

// These repeat the stage lists of e1, n1 and h1 from SetUp and must change with them. They serve
// both as expected lists and as input to Records for a fully cleared level.
const Texts E1{"a1", "a2", "a3"}, N1{"b1", "b2"}, H1{"c1", "c2", "c3", "c4"};

}  // namespace

TEST_F(QuestStageListModelTest, TheLevelsComputedAndTheLevelShownFollowTheKindAndWhatIsCleared) {
    struct Case {
        const char* name;
        const char* set;
        QuestSetEnum kind;
        QuestProvinceEnum focused;
        std::string easy, normal, hard;
        QuestProvinceEnum shown;
        // The expected index is the position of the last recorded stage, cleared or not, and 0
        // when there is none: records for a1 and a2 give 1.
        int easyIndex, normalIndex, hardIndex;  // 7: kept
    };
    // The level shown moves on to the first uncleared level once all levels before it are cleared.
    // The focus stays when Easy is not cleared or when every level of the kind is. The single case
    // also carries Normal records, to show that the kind decides what is computed, not the
    // records.
    const Case cases[] = {
        {"single: only Easy", "single", QuestSetEnum::Single, QuestProvinceEnum::Easy, Records(E1), Records(N1), "",
         QuestProvinceEnum::Easy, 2, 7, 7},
        {"double, Easy cleared: Normal", "double", QuestSetEnum::Double, QuestProvinceEnum::Easy, Records(E1), "", "",
         QuestProvinceEnum::Normal, 2, 0, 7},
        {"double, Easy cleared: Normal whatever was focused", "double", QuestSetEnum::Double, QuestProvinceEnum::Hard,
         Records(E1), Records({"b1"}), "", QuestProvinceEnum::Normal, 2, 0, 7},
        {"double, both cleared: the focus stays", "double", QuestSetEnum::Double, QuestProvinceEnum::Easy, Records(E1),
         Records(N1), "", QuestProvinceEnum::Easy, 2, 1, 7},
        {"double, Easy not cleared: the focus stays", "double", QuestSetEnum::Double, QuestProvinceEnum::Easy,
         Records({"a1", "a2"}), "", "", QuestProvinceEnum::Easy, 1, 0, 7},
        {"double, the last Easy stage fought but not cleared", "double", QuestSetEnum::Double, QuestProvinceEnum::Easy,
         Records({"a1", "a2"}) + ", " + Records({"a3"}, "0"), "", "", QuestProvinceEnum::Easy, 2, 0, 7},
        {"treble, Easy and Normal cleared: Hard", "treble", QuestSetEnum::Treble, QuestProvinceEnum::Easy, Records(E1),
         Records(N1), Records({"c1"}), QuestProvinceEnum::Hard, 2, 1, 0},
        {"treble, Easy cleared only: Normal", "treble", QuestSetEnum::Treble, QuestProvinceEnum::Hard, Records(E1), "",
         "", QuestProvinceEnum::Normal, 2, 0, 0},
        {"treble, all cleared: the focus stays", "treble", QuestSetEnum::Treble, QuestProvinceEnum::Normal, Records(E1),
         Records(N1), Records(H1), QuestProvinceEnum::Normal, 2, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.set, 0, c.easy, c.normal, c.hard);
        // The focus has to be set again for every case, because the update writes the level it
        // shows back into the same static field.
        Focus(c.set, c.kind, c.focused);
        QuestStageListModelView model;
        Preset(model);
        model.UpdateInternalData();

        EXPECT_EQ(model.QuestSetEnum, c.kind);
        EXPECT_EQ(model.SelectQuestProvinceEnum, c.shown);
        EXPECT_EQ(QuestSetItemModelView::FocusQuestProvinceEnum, c.shown);
        EXPECT_EQ(model.EasyStageIndex, c.easyIndex);
        EXPECT_EQ(model.NormalStageIndex, c.normalIndex);
        EXPECT_EQ(model.HardStageIndex, c.hardIndex);
        // Stops the test here on a null pointer, since the next check dereferences it.
        ASSERT_NE(model.EasyStageList, nullptr);
        EXPECT_EQ(*model.EasyStageList, E1);
        EXPECT_EQ(model.EasyStageTemplatePath, "Items/Easy");
        // Normal is computed for Double and Treble, Hard for Treble alone. For the other levels
        // Preset has already given the list pointers a target, so they can be dereferenced below
        // in every case.
        const bool normal = c.kind != QuestSetEnum::Single, hard = c.kind == QuestSetEnum::Treble;
        EXPECT_EQ(*model.NormalStageList, normal ? N1 : keptList);
        EXPECT_EQ(model.NormalStageTemplatePath, normal ? "Items/Normal" : "kept");
        EXPECT_EQ(*model.HardStageList, hard ? H1 : keptList);
        // Hard's first stage has no record: its path keeps its value even when the level is computed.
        EXPECT_EQ(model.HardStageTemplatePath, "kept");
    }
}

TEST_F(QuestStageListModelTest, TheTitleTimeLeftAndQuestTypeComeFromTheCurrentQuest) {
    Hold("treble", 0, "");
    Focus("treble", QuestSetEnum::Treble, QuestProvinceEnum::Easy);
    QuestStageListModelView model;
    model.UpdateInternalData();
    EXPECT_EQ(model.QuestTitle, "The first quest");
    // The quest starts at 1000 and lasts 500 s, so at 1200 the time left is 1500 - 1200 = 300.
    EXPECT_EQ(model.LeftTime, 300);
    EXPECT_EQ(model.QuestType, QuestType::TavernOfLegend);
    // The stage list's level toggles: the model and the quest focus together.
    model.SwitchSelectModes(QuestProvinceEnum::Hard);
    EXPECT_EQ(model.SelectQuestProvinceEnum, QuestProvinceEnum::Hard);
    EXPECT_EQ(QuestSetItemModelView::FocusQuestProvinceEnum, QuestProvinceEnum::Hard);

    // After the quest's end and before the tick removes the set.
    UserDataUpdateManager::Time = 1600;
    model.UpdateInternalData();
    // 1500 - 1600: the time left goes negative and is not held at zero. It follows the manager's
    // Time, as the engine clock has not moved.
    EXPECT_EQ(model.LeftTime, -100);
}

TEST_F(QuestStageListModelTest, ASetGoneWhileTheListIsOpenOrALevelWithoutTheQuestKeepsTheValues) {
    // The automatic completion removes the focused set while its list is open.
    std::shared_ptr<UserData> user = Hold("double", 0, Records(E1), Records({"b1"}));
    Focus("double", QuestSetEnum::Double, QuestProvinceEnum::Easy);
    QuestStageListModelView model;
    model.UpdateInternalData();
    // Easy is cleared and Normal is not, so Normal is selected over the focused Easy. Checking it
    // here makes the same check after the removal prove that the value was kept.
    ASSERT_EQ(model.SelectQuestProvinceEnum, QuestProvinceEnum::Normal);
    // Runs the completion command directly on the held player, with no tick involved.
    std::make_shared<QuestCompleteCommand>(UserDataUpdateManager::Time, user, "double")->Execute();
    // If the set were still there, the next update would simply compute everything again and the
    // checks below would prove nothing.
    ASSERT_FALSE(user->QuestSets->contains("double"));
    UserDataUpdateManager::Time = 1400;
    EXPECT_NO_THROW(model.UpdateInternalData());
    EXPECT_EQ(model.QuestTitle, "The first quest");
    // At 1400 a fresh calculation would give 100, so 300 shows that the old value was kept.
    EXPECT_EQ(model.LeftTime, 300);
    EXPECT_EQ(model.EasyStageIndex, 2);
    EXPECT_EQ(model.NormalStageIndex, 0);
    // Reads through the pointer, so the stage list has to stay alive after the player's set is
    // gone.
    EXPECT_EQ(*model.NormalStageList, N1);
    EXPECT_EQ(model.SelectQuestProvinceEnum, QuestProvinceEnum::Normal);

    // The second quest of the set has no Normal province: Normal keeps its values and is not selected, though
    // Easy is cleared.
    Hold("double", 1, Records({"a1"}));
    // Quest index 1 selects e2 for Easy, while quest_list_2 has only one entry and so nothing at
    // that index.
    Focus("double", QuestSetEnum::Double, QuestProvinceEnum::Easy);
    QuestStageListModelView second;
    Preset(second);
    EXPECT_NO_THROW(second.UpdateInternalData());
    EXPECT_EQ(*second.EasyStageList, Texts{"a1"});
    // With a Normal province present, a cleared Easy would have moved the selection to Normal, as
    // the double cases of the first test show.
    EXPECT_EQ(second.SelectQuestProvinceEnum, QuestProvinceEnum::Easy);
    EXPECT_EQ(second.NormalStageIndex, 7);
    // Compares the address, not the contents: the pointer itself must be untouched.
    EXPECT_EQ(second.NormalStageList, &keptList);
    EXPECT_EQ(second.NormalStageTemplatePath, "kept");
}

TEST_F(QuestStageListModelTest, TheListCentresOnTheLastRecordedStageWhileItsItemsOpenTheNextOne) {
    struct Case {
        const char* name;
        std::string easy;
        int index;
        std::vector<PvePlotOpenEnum> states;  // a1..a3
    };
    using P = PvePlotOpenEnum;
    // The list index and the open item differ once stages are cleared: with a1 and a2 cleared the
    // list centres on a2 (index 1) while a3 is in progress. A stage fought but not cleared stays
    // in progress itself and keeps the next one locked.
    const Case cases[] = {
        {"nothing recorded", "", 0, {P::InProgress, P::Locked, P::Locked}},
        {"two cleared", Records({"a1", "a2"}), 1, {P::Complete, P::Complete, P::InProgress}},
        {"the first fought, not cleared", Records({"a1"}, "0"), 0, {P::InProgress, P::Locked, P::Locked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold("single", 0, c.easy);
        Focus("single", QuestSetEnum::Single, QuestProvinceEnum::Easy);
        QuestStageListModelView list;
        list.UpdateInternalData();
        EXPECT_EQ(list.EasyStageIndex, c.index);
        std::vector<PvePlotOpenEnum> states;
        // Each item gets its position, set and stage id from the list's own result before it
        // updates, so the two models are tested together.
        for (size_t i = 0; i < list.EasyStageList->size(); ++i) {
            QuestStageItemModelView item;
            item.StageIndex = static_cast<int32_t>(i);
            item.QuestSetId = "single";
            item.SetStageId((*list.EasyStageList)[i]);
            item.UpdateInternalData();
            states.push_back(item.QuestStageEnum);
        }
        // Comparing whole vectors checks the number of items and their order along with each
        // state.
        EXPECT_EQ(states, c.states);
    }
}
