// The build-new list of the plain on tile 5, opened by name in the test city: the entries and their order,
// what an entry that cannot be built shows, the builder and resource checks of a press, and the construction.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "features/buildings/screens/BuildingListPageView.h"
#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "features/tutorial/TutorialManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/ShowTimeText.h"

namespace screenstest {
namespace {

constexpr const char* List = BuildingListPageView::Name;
constexpr const char* Busy = BuildingBusyPopUpView::Name;

// Builds its own design rows and templates on top of the shared fixture, then drives the list
// through taps on its entries. The order in SetUp matters: the rows go in before data.Load(), and
// the templates are in place before a test opens the list.
class BuildingListPageViewTest : public BuildingScreensFixture {
protected:
    void SetUp() override {
        BuildingScreensFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the rest would run on a half-built fixture.
        if (HasFatalFailure()) return;
        BuildingListPageView::RegisterType();
        BuildingListItem::RegisterType();
        // Static fields outlive a test, so they are reset both here and in TearDown to keep one
        // test's state from the next.
        BuildingListItem::ResetStaticFields();
        AddListRows();
        data.Load();
        PutListTemplates();
        // These entries give each refusal its own short text, which the tests compare. The second
        // key is the whole source sentence with its colour markup and must match it character for
        // character.
        I18N::Dictionary()["building_upgrade_desc_stronghold"] = "maximum reached";
        I18N::Dictionary()["<color=#F8DD30>Stronghold Level</color> is not Enough!"] = "stronghold too low";
        for (const char* id : {"3", "4", "5", "7"}) {
            I18N::Dictionary()[std::string("name_") + id] = std::string("name ") + id;
            I18N::Dictionary()[std::string("desc_") + id] = std::string("desc ") + id;
        }
    }
    void TearDown() override {
        BuildingListItem::ResetStaticFields();
        // One test turns guiding on; as a static it would otherwise stay on for later tests.
        TutorialManager::IsGuiding = false;
        BuildingScreensFixture::TearDown();
    }

    // The plain turns into a house, a mine, a food storage or a farm (in that order in its row). The farm costs
    // 50 food, the food storage 30 food and 20 iron, the mine needs stronghold level 2, and the stronghold allows
    // three farms, one food storage and two houses (both stand already).
    void AddListRows() {
        Json plain = testsupport::PlayerDesignData::BuildingRow("11", 1);
        plain["fixed_pos"] = 1;
        // Listed in the reverse of the order the screen shows, so a list that merely kept this
        // order would fail.
        plain["basic_attr"][0]["convert_to"] = Json::array({"7", "5", "4", "3"});
        data.Add("Building", plain);
        Json stronghold = testsupport::PlayerDesignData::BuildingRow("0", 4);
        stronghold["fixed_pos"] = 1;
        stronghold["extra_attr"][1] = Json{{"areas_unlocked", Json::parse("[[0], [0], [0], [1]]")}};
        // Each inner list is read by level, starting at level 0: at level 1 the farm limit is 3,
        // the food storage limit 1 and the mine and house limits 2.
        stronghold["upgrade_buff"] = Json::parse(R"([[0, ["p-max_farm", [0, 3, 3, 3]]],
            [0, ["p-max_food_storage", [0, 1, 1, 1]]], [0, ["p-max_mine", [0, 2, 2, 2]]],
            [0, ["p-max_house", [0, 2, 2, 2]]]])");
        data.Add("Building", stronghold);
        const std::vector<std::pair<const char*, const char*>> costs = {
            {"3", R"([["c", ["p-food", 50]], ["t", [60]]])"},
            {"4", R"([["c", ["p-food", 30]], ["c", ["p-iron", 20]], ["t", [120]]])"},
            {"5", R"([["c", ["p-iron", 10]], ["t", [60]], ["b", ["p-stronghold_lvl", 2, -1]]])"},
            {"7", R"([["c", ["p-food", 10]], ["t", [60]]])"}};
        for (const auto& [id, cost] : costs) {
            Json row = testsupport::PlayerDesignData::BuildingRow(id, 3);
            row["display_name"] = std::string("name_") + id;
            row["desc"] = std::string("desc_") + id;
            // A new building's price sits in the first level entry, index 0; the later levels keep
            // what BuildingRow gives them.
            row["basic_attr"][0]["upgrade_cost"] = Json::parse(cost);
            // What the city's views of these kinds read.
            if (row["id"] == "3" || row["id"] == "5")
                row["extra_attr"][1] = Json{{"production", {0, 360, 720}}, {"capacity", {0, 100, 1000}}};
            if (row["id"] == "7") row["upgrade_buff"] = Json::parse(R"([[0, ["p-max_recruits", [0, 10, 20]]]])");
            if (row["id"] == "4") row["upgrade_buff"] = Json::parse(R"([[0, ["p-max_food", [0, 200, 200]]]])");
            data.Add("Building", row);
        }
    }

    // A Ref names a node by its path below the template's root, with the component after the hash
    // sign; an empty path means the root itself. Each path has to match a node built in the same
    // template, so a renamed child must be renamed in both places.
    void PutListTemplates() {
        h.Content().Put(std::string(ScreenRegistry::Find(List)->path),
                        Template(ScreenRoot(List, Json::array({Type(List, {{"ItemParent", Ref("Items")}})}),
                                            Json::array({Node("Items")})))
                            .dump());
        const auto cost = [](const std::string& name) {
            return Node(name, Json::array(), Json::array({Node("Num", Json::array({Text()}))}));
        };
        h.Content().Put(
            BuildingListPageView::ItemTemplatePath,
            Template(Control("BuildingListItem",
                             {Type("engine::Image"), Type("engine::Button"),
                              Type("BuildingListItem", {{"Icon", Ref("Icon#engine::Image")},
                                                        {"NameText", Ref("Name#engine::Text")},
                                                        {"DescText", Ref("Desc#engine::Text")},
                                                        {"TimeText", Ref("Time#ShowTimeText")},
                                                        {"FoodNode", Ref("Cost/Food")},
                                                        {"FoodText", Ref("Cost/Food/Num#engine::Text")},
                                                        {"IronNode", Ref("Cost/Iron")},
                                                        {"IronText", Ref("Cost/Iron/Num#engine::Text")},
                                                        {"CostBlock", Ref("Cost")},
                                                        {"Mask", Ref("Mask")},
                                                        {"CostAndTimeLayout", Ref("Cost")},
                                                        {"Button", Ref("#engine::Button")}})},
                             0, 0,
                             {Node("Icon", Json::array({Type("engine::Image")})), Node("Name", Json::array({Text()})),
                              Node("Desc", Json::array({Text()})), Node("Time", {Text(), Type("ShowTimeText")}),
                              Node("Cost", Json::array(), {cost("Food"), cost("Iron")}), Node("Mask")}))
                .dump());
        for (const char* kind : {"Farm", "FoodStorage", "Mine", "House"})
            h.Content().Put(std::string("Res/IconBuildList/") + kind, "sprite");
    }

    BuildingListPageView* Page() {
        engine::Node* node = ui->Layer(UiLayerEnum::Normal)->Find(List);
        return node ? node->GetComponent<BuildingListPageView>() : nullptr;
    }
    // Opens the list of the plain and names its entries Entry0.. one below the other, so that taps find them.
    BuildingListPageView* OpenList() {
        ui->Manager().ShowUi(List, std::string("5"));
        // Waits until the first entry exists, as the entries do not have to be there right after
        // ShowUi returns.
        EXPECT_TRUE(h.RunUntil([&] { return Page() && Page()->GetNodeByIndex(0, "") != nullptr; }, 30));
        h.StepFrames(2);
        BuildingListPageView* page = Page();
        if (!page) return nullptr;
        // Relies on GetNodeByIndex giving null past the last entry, which ends the loop.
        for (int32_t i = 0; engine::Node* entry = page->GetNodeByIndex(i, ""); ++i) {
            entry->SetName("Entry" + std::to_string(i));
            // Spaced 150 apart from the top, entries 0 to 3 land at 600, 450, 300 and 150, so that
            // a tap at one entry does not hit another.
            entry->Rect().anchoredPosition = {0, 600.0f - 150.0f * static_cast<float>(i)};
        }
        return page;
    }
    std::string EntryPath(int32_t index) {
        return std::string("UiCanvas/Normal/") + List + "/Items/Entry" + std::to_string(index);
    }
    engine::Node* EntryChild(int32_t index, const std::string& child) {
        BuildingListPageView* page = Page();
        engine::Node* entry = page ? page->GetNodeByIndex(index, "") : nullptr;
        return entry ? entry->Find(child) : nullptr;
    }
    // A missing node or text gives a marker word, which a check can tell from an entry whose text
    // is empty.
    std::string EntryText(int32_t index, const std::string& child) {
        engine::Node* node = EntryChild(index, child);
        return node && node->GetComponent<engine::Text>() ? node->GetComponent<engine::Text>()->text : "(none)";
    }
    // Looks at the parents too, so a child under a hidden block counts as hidden even when its own
    // flag is on.
    bool EntryShows(int32_t index, const std::string& child) {
        engine::Node* node = EntryChild(index, child);
        return node && node->ActiveInHierarchy();
    }
    // Empties both records before the tap, so that Opened, Sent and Take afterwards tell only of
    // this press; the frames let its effects run.
    void PressEntry(int32_t index) {
        testsupport::LifecycleRecorder::Take();
        Take();
        h.Tap(EntryPath(index));
        h.StepFrames(3);
    }
    int32_t ConstructionOpenSteps() const {
        return static_cast<int32_t>(std::count(stepsHeard.begin(), stepsHeard.end(),
                                               static_cast<int32_t>(TutorialStepEventEnum::ConstructionOpen)));
    }
};

TEST_F(BuildingListPageViewTest, BuildableCandidatesComeFirstEachGroupByKindAndEachEntryShowsItsCostOrItsReason) {
    NewPlayer();
    // Covers the mine's 10 iron but not the food storage's 20, which still counts as buildable: a
    // shortage does not mask an entry.
    user->Iron = 15;
    BuildingListPageView* page = OpenList();
    ASSERT_NE(page, nullptr);
    std::vector<B> kinds;
    for (const BuildingListItemVo& vo : page->ItemData()) kinds.push_back(vo.BuildingType);
    EXPECT_EQ(kinds, (std::vector<B>{B::Farm, B::FoodStorage, B::Mine, B::House}));

    struct Row {
        const char* name;
        const char* desc;
        bool food, iron, costBlock, mask;
    };
    // The mine is refused by the stronghold level and the house by its limit of 2, already used
    // up; their cost nodes are still set from the price, but the block around them is hidden.
    const std::vector<Row> rows = {{"name 3", "desc 3", true, false, true, false},
                                   {"name 4", "desc 4", true, true, true, false},
                                   {"name 5", "stronghold too low", false, true, false, true},
                                   {"name 7", "maximum reached", true, false, false, true}};
    for (int32_t i = 0; i < static_cast<int32_t>(rows.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EntryText(i, "Name"), rows[i].name);
        EXPECT_EQ(EntryText(i, "Desc"), rows[i].desc);
        // Reads the node's own flag because the masked rows hide the whole Cost block, which would
        // make every node in it look off.
        EXPECT_EQ(EntryChild(i, "Cost/Food")->ActiveSelf(), rows[i].food) << "a cost node only for a cost above 0";
        EXPECT_EQ(EntryChild(i, "Cost/Iron")->ActiveSelf(), rows[i].iron);
        EXPECT_EQ(EntryShows(i, "Cost"), rows[i].costBlock);
        EXPECT_EQ(EntryShows(i, "Mask"), rows[i].mask);
        EXPECT_EQ(page->GetNodeByIndex(i, "")->GetComponent<engine::Button>()->interactable, !rows[i].mask);
    }
    EXPECT_EQ(EntryText(1, "Cost/Food/Num"), "30");
    EXPECT_EQ(EntryText(1, "Cost/Iron/Num"), "20");
    // 500 food covers 30; 15 iron does not cover 20.
    const BuildingListItem* storage = page->GetNodeByIndex(1, "")->GetComponent<BuildingListItem>();
    EXPECT_EQ(EntryChild(1, "Cost/Food/Num")->GetComponent<engine::Text>()->color, storage->EnoughColor);
    EXPECT_EQ(EntryChild(1, "Cost/Iron/Num")->GetComponent<engine::Text>()->color, storage->NotEnoughColor);
    EXPECT_EQ(EntryChild(0, "Icon")->GetComponent<engine::Image>()->sprite.address, "Res/IconBuildList/Farm");

    // Both ends out of range must give null; OpenList depends on the upper one.
    EXPECT_EQ(page->GetNodeByIndex(-1, ""), nullptr);
    EXPECT_EQ(page->GetNodeByIndex(4, ""), nullptr) << "the entry count is past the end";

    // A masked entry ignores presses.
    PressEntry(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Opened().empty());
}

TEST_F(BuildingListPageViewTest, TheFirstRefreshOfEachOpeningPostsConstructionOpen) {
    NewPlayer();
    BuildingListPageView* page = OpenList();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ConstructionOpenSteps(), 1);
    // Changing the kind and changing it back refreshes the open screen without closing it, so the
    // count has to stay at 1.
    page->ModelView().SetBuildingType(B::Ruin);
    page->ModelView().SetBuildingType(B::Plain);
    h.StepFrames(3);
    EXPECT_EQ(ConstructionOpenSteps(), 1) << "a later refresh of the same opening";
    ui->Manager().CloseUi(List);
    h.StepFrames(2);
    ASSERT_NE(OpenList(), nullptr);
    EXPECT_EQ(ConstructionOpenSteps(), 2);
}

TEST_F(BuildingListPageViewTest, APressWithTheResourcesStartsTheConstructionClosesTheListAndTapsTheTile) {
    NewPlayer();
    // The tap on the tile needs the city's building views, so the city opens first.
    OpenCity();
    ASSERT_NE(OpenList(), nullptr);
    PressEntry(0);
    const Strings heard = Take();
    ASSERT_GE(heard.size(), 2u);
    // Sound and request must come first and in this order; the click is accepted at any position.
    EXPECT_EQ(Strings(heard.begin(), heard.begin() + 2), (Strings{"sound Building", "send begin_task"}));
    EXPECT_NE(std::find(heard.begin(), heard.end(), "click 5"), heard.end())
        << "the tile is tapped, with no select when the move finishes while no guide runs";
    EXPECT_FALSE(ui->Manager().GetInStackUi(List));
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "begin_task");
    // The time is copied from the request because it varies; the other values are compared
    // exactly, and an extra or missing parameter fails too.
    EXPECT_EQ(requests[0].parameters,
              (Json{{"time", requests[0].parameters["time"]}, {"player_id", "p1"}, {"building_id", "5"},
                    {"select_id", "3"}, {"task_type", "1"}}));
    EXPECT_EQ(user->Buildings->at("5")->BuildingState(), S::Upgrading);
}

TEST_F(BuildingListPageViewTest, WhileAGuideRunsTheTileIsTappedWithSelectWhenItsMoveFinishes) {
    // Guiding is the only difference in setup from the test before; it changes the recorded click
    // from a plain one to one with select.
    TutorialManager::IsGuiding = true;
    NewPlayer();
    OpenCity();
    ASSERT_NE(OpenList(), nullptr);
    PressEntry(0);
    const Strings heard = Take();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "click 5 select"), heard.end());
}

TEST_F(BuildingListPageViewTest, AShortResourceOpensItsPopUpWithTheKindAndBuyingBuilds) {
    NewPlayer();
    user->Iron = 15;
    ASSERT_NE(OpenList(), nullptr);
    PressEntry(1);  // the food storage: 30 food held, 5 iron short
    EXPECT_EQ(Opened(), Strings{"NotEnoughResourcesForFoodOrIronView"});
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(ui->Manager().GetInStackUi(List)) << "the list stays under the pop-up";
    auto shortage = Param<NotEnoughResourcesForFoodOrIronViewParam>("NotEnoughResourcesForFoodOrIronView");
    ASSERT_TRUE(shortage != nullptr);
    EXPECT_EQ(shortage->ResourceEnum, PlayerResourceEnum::Iron);
    // The shortfall, not the price: 20 needed minus 15 held.
    EXPECT_EQ(shortage->NeedValue, 5);
    EXPECT_EQ(shortage->TaskType, GdsEnumTaskType::UpgradeBuilding);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // payload ends as a failed check.
    ASSERT_TRUE(std::any_cast<B>(&shortage->Data));
    EXPECT_EQ(std::any_cast<B>(shortage->Data), B::FoodStorage);
    user->Iron = 100;  // bought
    // Calls the pop-up's follow-up by hand, as after a purchase. It gets the stored kind back,
    // which is how the construction knows to build the food storage, id 4, without another press.
    shortage->AfterBuyAction(shortage->Data);
    h.StepFrames(2);
    EXPECT_EQ(Sent(), Strings{"begin_task"});
    const auto requests = Received(1);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().parameters["select_id"], "4");
}

// One running upgrade is enough to leave no builder free here. The press then only plays the error
// sound and opens the pop-up; skipping that upgrade frees the builder, and the construction
// follows without a second press on the entry.
TEST_F(BuildingListPageViewTest, WithEveryBuilderBusyAPressOffersTheBusyPopUpAndItsFreeSkipBuildsTheChosenKind) {
    // The watch tower's upgrade has no skip price.
    NewPlayer({Upgrading("1", B::WatchTower, Now)});
    ASSERT_NE(OpenList(), nullptr);
    PressEntry(0);
    ASSERT_TRUE(h.RunUntil([&] { return Open<BuildingBusyPopUpView>(Busy) != nullptr; }, 30));
    h.StepFrames(2);
    EXPECT_EQ(Take(), Strings{"sound ErrorButtonClick"});
    EXPECT_EQ(Open<BuildingBusyPopUpView>(Busy)->ModelView().BuildingId, "1");
    EXPECT_TRUE(ui->Manager().GetInStackUi(List)) << "the list stays open";
    h.Tap(Path(Busy, "Skip"));
    h.StepFrames(2);
    EXPECT_EQ(Take(), (Strings{"send skip_task", "sound Building", "send begin_task"}));
    const auto requests = Received(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].parameters["building_id"], "5");
    EXPECT_EQ(requests[1].parameters["select_id"], "3") << "the chosen kind rode along the skip";
}

TEST_F(BuildingListPageViewTest, AnEntryWithAStatusOutsideTheKnownOnesIsAnError) {
    NewPlayer();
    BuildingListPageView* page = OpenList();
    ASSERT_NE(page, nullptr);
    // A copy with just the status changed, so the exception can come only from the status; the
    // page's own data stays as it was.
    BuildingListItemVo vo = page->ItemData()[0];
    vo.BuildingCanBuildStatus = static_cast<BuildingAvailableStatus>(9);
    EXPECT_THROW(page->GetNodeByIndex(0, "")->GetComponent<BuildingListItem>()->SetData(vo),
                 ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace screenstest
