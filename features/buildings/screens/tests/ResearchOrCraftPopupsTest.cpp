// The cost pop-up of the forge on tile 6 and the finish pop-up, opened by name in the test city: what the cost
// shows by task type, the confirm's order of shortfalls, the start of the task, and the finish texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/screens/ResearchOrCraftCostView.h"
#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "testsupport/GameDataLoader.h"
#include "ui/widgets/NameValueLabel.h"

namespace screenstest {
namespace {

// The registered name is also the component type in the template and the start of each path below
// the pop-up layer.
constexpr const char* CostView = ResearchOrCraftCostView::Name;
constexpr const char* Finish = ResearchOrCraftFinishView::Name;
using T = GdsEnumTaskType;

// Each test opens a pop-up for the entry "piece" and checks its labels, the screens it opens in
// turn, the commands it sends and its tutorial steps. The items, texts and sprites are set up once
// for all of them.
class ResearchOrCraftPopupsTest : public BuildingScreensFixture {
protected:
    // The rows have to be added before data.Load, and the types registered before a pop-up is
    // opened by name.
    void SetUp() override {
        BuildingScreensFixture::SetUp();
        if (HasFatalFailure()) return;
        ResearchOrCraftCostView::RegisterType();
        ResearchOrCraftFinishView::RegisterType();
        // The two kinds of cost rows keep static fields, which would otherwise carry over from an
        // earlier test in the same process.
        CostItemBox::ResetStaticFields();
        CostResourceBox::ResetStaticFields();
        // The forge offers "piece" at every level. A piece is researched for 10 food in 600 s and crafted from
        // two "mat", 30 food and 20 iron in 60 s.
        data.Add("Building", testsupport::BuildingRowWithCraftItems(
                                 "9", std::vector<std::vector<std::string>>(28, std::vector<std::string>{"piece"})));
        Json piece = testsupport::ItemRow("piece");
        piece["display_name"] = "piece_name";
        piece["icon_path"] = "Icons/piece";
        // The research costs no item, which makes it the case for the "no material" node.
        piece["research_cost"] = Json::parse(R"([["c", ["p-food", 10]], ["t", [600]]])");
        // One item and two resources, so the two groups of rows have different counts, and a
        // confirm can fall short of three things in a set order.
        piece["craft_cost"] =
            Json::parse(R"([["c", ["i-mat", 2]], ["c", ["p-food", 30]], ["c", ["p-iron", 20]], ["t", [60]]])");
        data.Add("Item", piece);
        data.Add("Item", testsupport::ItemRow("mat"));
        data.Load();
        PutCostRowTemplates();
        // Each text is its own key, so the expectations name keys and not wording.
        for (const char* key : {"ui_research_time", "ui_act_research", "ui_craft_time", "ui_craft_item",
                                "ui_insufficient_resources", "crafting_material_not_enough_info", "piece_name",
                                "ui_crafting_ready", "ui_research_ready", "ui_you_crafted_battle_item",
                                "ui_you_researched_battle_item"})
            I18N::Dictionary()[key] = key;
        for (const char* sprite : {"Icons/piece", "Common/Sprites/CommonIconAttr/AttrFood",
                                   "Common/Sprites/CommonIconAttr/AttrIron"})
            h.Content().Put(sprite, "sprite");
        // The item and the hero have separate icons, both active in the template, so the view
        // itself has to hide the one that does not apply.
        put(CostView,
            ScreenRoot(
                CostView,
                {Appear(), Type(CostView, {{"ItemName", Ref("Name#engine::Text")},
                                           {"TimeCaption", Ref("Caption#engine::Text")},
                                           {"TimeText", Ref("Time#ShowTimeText")},
                                           {"DescText", Ref("Desc#engine::Text")},
                                           {"ItemIcon", Ref("ItemIcon#engine::Image")},
                                           {"HeroIcon", Ref("HeroIcon#engine::Image")},
                                           {"OwnCountLabel", Ref("Own#NameValueLabel")},
                                           {"ItemContent", Ref("Items")},
                                           {"NoMaterialNode", Ref("NoMaterial")},
                                           {"ResourceContent", Ref("Resources")},
                                           {"ConfirmButton", Ref("Confirm#LabelButton")},
                                           {"Animator", Ref("#engine::Animator")}})},
                {Node("Name", Json::array({Text()})), Node("Caption", Json::array({Text()})),
                 Node("Time", {Text(), Type("ShowTimeText")}), Node("Desc", Json::array({Text()})),
                 Node("ItemIcon", Json::array({Type("engine::Image")})),
                 Node("HeroIcon", Json::array({Type("engine::Image")})),
                 Node("Own", Json::array({Type("NameValueLabel", {{"ValueLabel", Ref("Own/Value#engine::Text")}})}),
                      Json::array({Node("Value", Json::array({Text()}))})),
                 Node("Items"), Node("NoMaterial"), Node("Resources"),
                 Control("Confirm",
                         {Type("engine::Image"), Type("engine::Button"),
                          Type("LabelButton",
                               {{"Btn", Ref("Confirm#engine::Button")}, {"Label", Ref("Confirm/Label#engine::Text")}})},
                         0, -500, Json::array({Node("Label", Json::array({Text()}))}))}));
        put(Finish, ScreenRoot(Finish,
                               {Appear(), Type(Finish, {{"Title", Ref("Title#engine::Text")},
                                                        {"CraftOrResearchText", Ref("Caption#engine::Text")},
                                                        {"ItemName", Ref("Name#engine::Text")},
                                                        {"CountText", Ref("Count#engine::Text")},
                                                        {"Icon", Ref("Icon#engine::Image")},
                                                        {"Animator", Ref("#engine::Animator")}})},
                               {Node("Title", Json::array({Text()})), Node("Caption", Json::array({Text()})),
                                Node("Name", Json::array({Text()})), Node("Count", Json::array({Text()})),
                                Node("Icon", Json::array({Type("engine::Image")}))}));
        // The default player holds enough for the research, so a test has to set amounts only
        // where it wants a shortfall.
        NewPlayer({BuildingAt("6", B::Forge, 1)});
    }
    void put(const char* name, const Json& root) {
        h.Content().Put(std::string(ScreenRegistry::Find(name)->path), Template(root).dump());
    }
    // Opens the pop-up for the piece in the building on tile 6; only the task type differs between
    // tests. The pointer is converted to the base parameter type before it is handed over. Both
    // records are emptied afterwards, while the tutorial steps are kept.
    void OpenCost(T type) {
        ShowUi(CostView, std::shared_ptr<UiViewParam>(std::make_shared<ResearchOrCraftCostViewParam>(type, "piece", "6")));
        testsupport::LifecycleRecorder::Take();
        Take();
    }
    // The frames after the tap let the command go out and the pop-up close before a test looks.
    void Confirm() {
        h.Tap(Path(CostView, "Confirm"));
        h.StepFrames(2);
    }
    // Counts the active children only, so a row that is present but hidden does not count. The
    // pop-up has to be open, since the parent is looked up in it.
    size_t Rows(const std::string& parent) {
        size_t shown = 0;
        for (engine::Node* row : ui->Layer(UiLayerEnum::Popup)->Find(std::string(CostView) + "/" + parent)->Children())
            shown += row->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // OpenCost does not clear the steps, so the count adds up over several openings until a test
    // clears it.
    int32_t Steps(TutorialStepEventEnum step) const {
        return static_cast<int32_t>(std::count(stepsHeard.begin(), stepsHeard.end(), static_cast<int32_t>(step)));
    }
};

// The same piece is shown twice, first to research and then to craft. One "mat" is held where two
// are needed, and the rows are still shown: a shortfall matters only at the confirm.
TEST_F(ResearchOrCraftPopupsTest, TheCostShowsItsCaptionLabelIconHeldCountAndRowsByTaskType) {
    user->AddItem("mat", 1);
    user->AddItem("piece", 4);
    OpenCost(T::UnlockCraft);
    EXPECT_EQ(TextAt(CostView, "Name"), "piece_name");
    EXPECT_EQ(TextAt(CostView, "Caption"), "ui_research_time");
    EXPECT_EQ(TextAt(CostView, "Confirm/Label"), "ui_act_research");
    EXPECT_TRUE(Shown(CostView, "ItemIcon"));
    EXPECT_FALSE(Shown(CostView, "HeroIcon"));
    EXPECT_TRUE(Shown(CostView, "Own"));
    // The four pieces held, not a number from the cost.
    EXPECT_EQ(TextAt(CostView, "Own/Value"), "4");
    EXPECT_TRUE(Shown(CostView, "NoMaterial")) << "a research without materials";
    // Food is the only resource of the research.
    EXPECT_EQ(Rows("Resources"), 1u);
    EXPECT_EQ(Rows("Items"), 0u);
    // Closed before the next opening, so the second part reads labels and rows set up for the
    // craft.
    ui->Manager().CloseUi(CostView);
    h.StepFrames(2);

    OpenCost(T::Craft);
    EXPECT_EQ(TextAt(CostView, "Caption"), "ui_craft_time");
    EXPECT_EQ(TextAt(CostView, "Confirm/Label"), "ui_craft_item");
    EXPECT_FALSE(Shown(CostView, "NoMaterial"));
    // One row each for food and iron; the material has its row in the other group.
    EXPECT_EQ(Rows("Resources"), 2u);
    EXPECT_EQ(Rows("Items"), 1u);
}

// The order is materials, then food, then iron. Only the first shortfall is reported, no task is
// started, and the cost pop-up closes all the same.
TEST_F(ResearchOrCraftPopupsTest, ConfirmReportsTheFirstShortfallInOrderAndAlwaysCloses) {
    struct Case {
        const char* name;
        int32_t mats, food, iron;
        std::string opened;
    };
    // The first case lacks everything: 1 of 2 mats, no food and no iron, yet only the materials
    // dialogue may open. In the second the mats suffice, and food with 5 of 30 comes before iron
    // with 0 of 20.
    const std::vector<Case> cases = {
        {"short of a material and of food: the materials dialogue", 1, 0, 0, "CommonDialogue"},
        {"short of food and iron: the food pop-up", 2, 5, 0, "NotEnoughResourcesForFoodOrIronView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AddItem adds to what is held, so each case needs a new player; the mats would otherwise
        // sum up to 1 + 2 = 3.
        NewPlayer({BuildingAt("6", B::Forge, 1)});
        user->AddItem("mat", c.mats);
        user->Food = c.food;
        user->Iron = c.iron;
        OpenCost(T::Craft);
        Confirm();
        EXPECT_FALSE(IsOpen(CostView));
        // Compares the whole list of opened screens, so a second report for the next shortfall
        // would fail here.
        EXPECT_EQ(Opened(), Strings{c.opened});
        EXPECT_TRUE(Sent().empty());
        if (c.opened == "CommonDialogue") {
            auto dialogue = Param<CommonDialogueViewParam>("CommonDialogue");
            ASSERT_TRUE(dialogue != nullptr);
            EXPECT_EQ(dialogue->Title, "ui_insufficient_resources");
            EXPECT_EQ(dialogue->Contents, "crafting_material_not_enough_info");
            EXPECT_EQ(dialogue->Button0Contents, "error_popup");
            // With no second text and no close button, the first button is the only way offered to
            // answer.
            EXPECT_FALSE(dialogue->Button1Contents.has_value());
            EXPECT_FALSE(dialogue->ShowCloseBtn);
        } else {
            auto shortage = Param<NotEnoughResourcesForFoodOrIronViewParam>(c.opened);
            ASSERT_TRUE(shortage != nullptr);
            EXPECT_EQ(shortage->ResourceEnum, PlayerResourceEnum::Food);
            // The amount that is missing and not the whole price: 30 - 5 = 25.
            EXPECT_EQ(shortage->NeedValue, 25);
            EXPECT_EQ(shortage->TaskType, T::Craft);
        }
        // Removes the pop-up opened by this case, so it can't be taken for one of the next.
        ui->Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(2);
    }
}

// The counterpart to the shortfalls: one command goes out, with the building, the entry and the
// task type, and the pop-up closes.
TEST_F(ResearchOrCraftPopupsTest, WithEverythingHeldConfirmStartsTheTaskAndCloses) {
    OpenCost(T::UnlockCraft);
    Confirm();
    EXPECT_FALSE(IsOpen(CostView));
    EXPECT_EQ(Sent(), Strings{"begin_task"});
    const auto requests = Received(1);
    // Fatal, because the lines below read the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameters["building_id"], "6");
    EXPECT_EQ(requests[0].parameters["select_id"], "piece");
    // The task type travels as the decimal number of the enum value, written as a string.
    EXPECT_EQ(requests[0].parameters["task_type"], std::to_string(static_cast<int32_t>(T::UnlockCraft)));
}

// The step has to come once for each opening, however often the appear animation plays.
TEST_F(ResearchOrCraftPopupsTest, TrainConfirmIsPostedOncePerOpeningAfterTheAppearAnimation) {
    OpenCost(T::UnlockCraft);
    stepsHeard.clear();
    // Long enough for the appear animation to end, with many frames after it in which the step
    // must not come again.
    h.StepSeconds(3);
    EXPECT_EQ(Steps(TutorialStepEventEnum::TrainConfirm), 1);
    ui->Manager().CloseUi(CostView);
    h.StepFrames(2);
    OpenCost(T::UnlockCraft);
    // Plays the appear animation once more within the second opening. The total then has to be 2,
    // one for each opening; a step for each play would make it higher.
    Open<engine::Animator>(CostView)->Play("PopupAppear", 0, 0);
    h.StepSeconds(3);
    EXPECT_EQ(Steps(TutorialStepEventEnum::TrainConfirm), 2);
}

// Both kinds of finish are given a count of 3, so whether it is shown depends on the type alone.
TEST_F(ResearchOrCraftPopupsTest, TheFinishPopUpShowsTheCountOnlyForACraftAndPostsItsSteps) {
    struct Case {
        CollectType type;
        const char* title;
        const char* caption;
        bool count;
    };
    for (const Case& c : {Case{CollectType::CollectCraftItem, "ui_crafting_ready", "ui_you_crafted_battle_item", true},
                          Case{CollectType::CollectResearchItem, "ui_research_ready", "ui_you_researched_battle_item",
                               false}}) {
        SCOPED_TRACE(c.title);
        // Cleared for each case, so that both steps are counted from zero.
        stepsHeard.clear();
        ShowUi(Finish, std::shared_ptr<UiViewParam>(std::make_shared<ResearchOrCraftFinishViewParam>(c.type, "piece", 3)));
        EXPECT_EQ(TextAt(Finish, "Title"), c.title);
        EXPECT_EQ(TextAt(Finish, "Caption"), c.caption);
        EXPECT_EQ(TextAt(Finish, "Name"), "piece_name");
        EXPECT_EQ(Shown(Finish, "Count"), c.count);
        // The text is read only where it is shown; for a research only its being hidden matters.
        if (c.count) {
            EXPECT_EQ(TextAt(Finish, "Count"), "x3");
        }
        // Gives the appear animation time to end before the first step is counted.
        h.StepSeconds(3);
        EXPECT_EQ(Steps(TutorialStepEventEnum::ItemCollect), 1);
        // Closed through the view's own method, after which the second step has to have been
        // posted exactly once.
        Open<ResearchOrCraftFinishView>(Finish)->CloseMethod();
        h.StepFrames(2);
        EXPECT_EQ(Steps(TutorialStepEventEnum::ItemConfirm), 1);
        EXPECT_FALSE(IsOpen(Finish));
    }
}

}  // namespace
}  // namespace screenstest
