// The research list of the forge on tile 6 (and of a training camp there), opened by name in the test city:
// the rows by state, the per-frame countdown into the collect state, adding and taking units from the queue,
// the skip, the collect bar and the tutorial steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/screens/ResearchListItemView.h"
#include "features/buildings/screens/ResearchListPageView.h"
#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LogCapture.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/TableView.h"

namespace screenstest {
namespace {

// The one name serves as the key for opening the page, as its component type in the template, as
// its node name under the Normal layer and as part of the tap paths, so all of these follow the
// view's own constant.
constexpr const char* Page = ResearchListPageView::Name;
using R = ResearchListItemStatusEnum;

// A control of 100 by 100 at (x, y) in its row.
Json Small(const std::string& name, Json components, float x, float y = 0, Json children = Json::array()) {
    // The position is the third argument because each control of a row needs its own place to be
    // tapped. The row's controls sit at x -400, -250, -100 and 150, at least 150 apart for a width
    // of 100, so a tap meets one of them. Bottom and Research share -400.
    Json node = Node(name, std::move(components), std::move(children));
    node["rect"] = {{"anchoredPosition", {x, y}}, {"sizeDelta", {100, 100}}};
    return node;
}

// Each test builds a player with Player, opens the page for tile 6, and reads the result from the
// live rows, the sent commands, the opened screens and the tutorial steps heard. Rows are looked
// up by entry id, so a test does not depend on their order unless it checks it.
class ResearchListPageViewTest : public BuildingScreensFixture {
protected:
    // The order matters: the types are registered and the statics reset first, then the data rows
    // are added and loaded, then the page template is stored, so that everything is in place
    // before a test opens the page by name.
    void SetUp() override {
        BuildingScreensFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // rest would run on a half-built fixture.
        if (HasFatalFailure()) return;
        ResearchListPageView::RegisterType();
        ResearchListItemView::RegisterType();
        // The model keeps static fields, which outlive a test in the same process. They are reset
        // here and again in TearDown, so neither an earlier test nor a later one sees this page's
        // state.
        ResearchListPageModelView::ResetStaticFields();
        AddRows();
        // Loading comes after AddRows, since the rows must be among the data when it is read.
        data.Load();
        PutPageTemplate();
        // Each key becomes its own text, so an expectation names the key and stays independent of
        // any wording.
        for (const char* key : {"ui_craft_item",
                                "ui_train_hero",
                                "ui_train_heroes",
                                "ui_act_research",
                                "ui_researching",
                                "ui_research_ready",
                                "ui_crafting_ready",
                                "ui_train_ready",
                                "ui_ok",
                                "ui_researching_in_another_forge",
                                "ui_skip",
                                "ui_insufficient_gems",
                                "ui_craft_stop_title",
                                "ui_craft_stop_info",
                                "ui_craft_stop_button_0",
                                "ui_craft_stop_button_1",
                                "craft_stop_resource_abandon",
                                "ui_train_stop_title",
                                "ui_train_stop_info",
                                "ui_train_stop_button_0",
                                "ui_train_stop_button_1",
                                "train_stop_resource_abandon",
                                "ui_collect_over"})
            I18N::Dictionary()[key] = key;
        // These four texts keep a placeholder, so the tests can see the number filled in: with 3
        // units left the row reads "crafting 3".
        I18N::Dictionary()["cfg_upgrade_to_level_to_unlock"] = "unlock {0}";
        I18N::Dictionary()["cfg_crafting"] = "crafting {0}";
        I18N::Dictionary()["cfg_training"] = "training {0}";
        I18N::Dictionary()["ui_the_account_of_item"] = "held {0}";
        // The pop-ups that the page opens need a template under their name. The tests then check
        // which ones opened with Opened and what they were given with Param.
        for (const char* name : {"ResearchOrCraftCostView", "InsufficientMaterialsPopUpView", "ConfirmDialogT2"})
            ui->AddScreenTemplate(name);
    }
    void TearDown() override {
        ResearchListPageModelView::ResetStaticFields();
        BuildingScreensFixture::TearDown();
    }

    // The forge offers a at level 1, b at 2, c at 3, d at 4 and e from level 5 on; its complete list (level 27)
    // starts with x. Each item is crafted from 10 food in 20 s and researched from 5 food in 100 s, and its
    // research skips for 10 gems. The camp offers the hero plan h, trained from 10 food in 30 s.
    void AddRows() {
        const std::vector<std::string> all = {"a", "b", "c", "d", "e"};
        // There are 28 lists, for levels 0 to 27, all starting out with the five entries. The loop
        // below cuts levels 0 to 4 down to their first entries: none at level 0, a at 1, a and b
        // at 2, up to a to d at 4.
        std::vector<std::vector<std::string>> forge(28, all);
        for (size_t level = 0; level < 5; ++level) forge[level].assign(all.begin(), all.begin() + level);
        // The extra x moves every other entry one place back in this list only. A number taken
        // from the place here therefore differs from one taken from the level at which the entry
        // first appears, and the unlock texts show which is used.
        forge[27] = {"x", "a", "b", "c", "d", "e"};
        data.Add("Building", testsupport::BuildingRowWithCraftItems("9", forge));
        // The camp has lists for levels 0 to 20, each with the hero plan alone, so the level of a
        // camp has no effect on what it offers.
        data.Add("Building", testsupport::BuildingRowWithCraftItems(
                                 "8", std::vector<std::vector<std::string>>(21, std::vector<std::string>{"h"})));
        for (const char* id : {"a", "b", "c", "d", "e", "x"}) {
            Json item = testsupport::ItemRow(id);
            item["display_name"] = std::string("name_") + id;
            item["description"] = std::string("desc_") + id;
            item["icon_path"] = std::string("Icons/") + id;
            item["max_num"] = 1000;
            // The time holds for one unit and the queue's end has to match it: five units of a
            // take 5 x 20 = 100 s.
            item["craft_cost"] = Json::parse(R"([["c", ["p-food", 10]], ["t", [20]]])");
            item["research_cost"] = Json::parse(R"([["c", ["p-food", 5]], ["t", [100]]])");
            item["research_skip_cost"] = Json::parse(R"([["c", ["p-gem", 10]]])");
            // The item's name and description are themselves dictionary keys, so they need entries
            // as well. Mapping them to themselves lets a row be checked against "name_a" or
            // "desc_a".
            I18N::Dictionary()[std::string("name_") + id] = std::string("name_") + id;
            I18N::Dictionary()[std::string("desc_") + id] = std::string("desc_") + id;
            data.Add("Item", item);
            h.Content().Put(std::string("Icons/") + id, "sprite");
        }
        // The hero's name and description get no dictionary entries, unlike those of the items.
        // The camp tests read the state texts and the held count of its row, not these two.
        data.Add("TrainHero", Json::parse(R"({"id": "h", "name": "h", "heroes": [], "icon_path": "Icons/h",
            "display_name": "name_h", "description": "desc_h", "train_cost": [["c", ["p-food", 10]], ["t", [30]]],
            "train_skip_cost": [["c", ["p-gem", 6]]], "research_cost": [["t", [300]]],
            "research_skip_cost": [["c", ["p-gem", 30]]]})"));
        h.Content().Put("Icons/h", "sprite");
    }

    // The references are paths from the template's root, with the component after the "#". A
    // control that moves or is renamed has to be changed in its node and in its reference alike.
    void PutPageTemplate() {
        const std::string cell = "List/Cell/";
        // Plus and minus are repeat buttons. With an interval of 0.1 a press held for half a
        // second covers several repeats, which the test of the held plus relies on.
        const auto repeat = [](const std::string& name, float x) {
            return Small(name, {Type("engine::Image"), Type("RepeatButton", {{"Interval", 0.1}, {"SlowValue", 0.1}})},
                         x);
        };
        Json skipButton = CostButtonControl(cell, "Skip", 0);
        // Replaces the control's own rectangle, so that Skip lies to the right of Remove and does
        // not cover another control of the row.
        skipButton["rect"] = {{"anchoredPosition", {150, 0}}, {"sizeDelta", {100, 100}}};
        // Skip starts hidden, so a test that finds it shown knows that the row itself switched it
        // on. Bottom is treated the same way.
        skipButton["active"] = false;
        Json bottomButton = Small("Bottom",
                                  {Type("engine::Image"), Type("engine::Button"),
                                   Type("LabelButton", {{"Btn", Ref(cell + "Bottom#engine::Button")},
                                                        {"Label", Ref(cell + "Bottom/Label#engine::Text")}})},
                                  -400, 0, Json::array({Node("Label", Json::array({Text()}))}));
        bottomButton["active"] = false;
        Json row = Node("Cell",
                        Json::array({Type(ResearchListItemView::ComponentName,
                                          {{"Icon", Ref(cell + "Icon#engine::Image")},
                                           {"NameText", Ref(cell + "Name#engine::Text")},
                                           {"DescText", Ref(cell + "Desc#engine::Text")},
                                           {"BottomBtn", Ref(cell + "Bottom#LabelButton")},
                                           {"Mask", Ref(cell + "Mask")},
                                           {"UnlockText", Ref(cell + "Unlock#engine::Text")},
                                           {"AddRepeatButton", Ref(cell + "Add#RepeatButton")},
                                           {"RemoveRepeatButton", Ref(cell + "Remove#RepeatButton")},
                                           {"LeftTimeText", Ref(cell + "Time#ShowTimeText")},
                                           {"SkipBtn", Ref(cell + "Skip#CostButton")},
                                           {"MaxCountNode", Ref(cell + "Max")},
                                           {"MaxCountText", Ref(cell + "Max/Count#engine::Text")},
                                           {"OwnCountText", Ref(cell + "Own#engine::Text")},
                                           {"ResearchBtn", Ref(cell + "Research#engine::Button")}})}),
                        {Node("Icon", Json::array({Type("engine::Image")})), Node("Name", Json::array({Text()})),
                         Node("Desc", Json::array({Text()})), bottomButton,
                         Small("Research", {Type("engine::Image"), Type("engine::Button")}, -400), Node("Mask"),
                         Node("Unlock", Json::array({Text()})), repeat("Add", -250), repeat("Remove", -100),
                         Node("Time", {Text(), Type("ShowTimeText")}), skipButton,
                         Node("Max", Json::array(), Json::array({Node("Count", Json::array({Text()}))})),
                         Node("Own", Json::array({Text()}))});
        // A row is 150 high and the list 1200, which leaves room for 8 rows. The longest list here
        // has 6 entries and takes 900, so every row fits without scrolling.
        row["rect"] = {{"sizeDelta", {1000, 150}}};
        // The cell is only the pattern for the rows, which the tests find under List/Content, so
        // it stays inactive and does not show up as a row of its own.
        row["active"] = false;
        Json list = Node(
            "List",
            {Type("engine::ScrollRect",
                  {{"content", Ref("List/Content")}, {"horizontal", false}, {"movementType", 2}, {"inertia", false}}),
             Type("TableView", {{"MCell", Ref("List/Cell")}})},
            {Node("Content"), row});
        list["rect"] = {{"sizeDelta", {1000, 1200}}};
        // The collect button is a child of the Bottom node that the page holds as its BottomBar,
        // so hiding the bar takes the button along.
        Json collect = Control("Collect",
                               {Type("engine::Image"), Type("engine::Button"),
                                Type("LabelButton", {{"Btn", Ref("Bottom/Collect#engine::Button")},
                                                     {"Label", Ref("Bottom/Collect/Label#engine::Text")}})},
                               0, -800, Json::array({Node("Label", Json::array({Text()}))}));
        // The template is stored under the path that the registry holds for the page, since
        // opening by name looks it up there.
        h.Content().Put(std::string(ScreenRegistry::Find(Page)->path),
                        Template(ScreenRoot(Page,
                                            Json::array({Type(Page, {{"TitleText", Ref("Title#engine::Text")},
                                                                     {"ListTableView", Ref("List#TableView")},
                                                                     {"CollectBtn", Ref("Bottom/Collect#LabelButton")},
                                                                     {"BottomBar", Ref("Bottom")},
                                                                     {"TrainingInfoNode", Ref("Info")},
                                                                     {"UserDataCommandTypeEnums", Json::array({4})}})}),
                                            {Node("Title", Json::array({Text()})), list,
                                             Node("Bottom", Json::array(), Json::array({collect})), Node("Info")}))
                            .dump());
    }

    // A forge (or camp) on tile 6 at a level, with its work; more buildings may be given.
    static Json Worker(B kind, int32_t level, S state = S::Idle, const std::string& select = "", int32_t count = 0,
                       int64_t begin = 0, int64_t end = 0, const std::string& tile = "6") {
        // The count is the size of the whole queue and begin to end is its whole span, not that of
        // one unit. How many units are finished follows from the clock: five units of 20 s begun
        // 45 s ago have two finished.
        Json building = testsupport::BuildingJson(tile, kind, level, state, begin, end, select, count);
        building["resource_collect_time"] = Now;
        // The building's id and its position are the same string, so the "6" given to the page is
        // also the id that the requests carry.
        building["pos"] = tile;
        return building;
    }
    // Makes a new player each time, so a test has to set food, gems or items after this call. By
    // default only a is researched, which leaves b and c open for research at forge level 3.
    void Player(std::vector<Json> buildings, std::vector<std::string> plans = {"a"}) {
        NewPlayer(buildings);
        Dict<int32_t> researched;
        for (const std::string& id : plans) researched.insert_or_assign(id, 1);
        user->ItemProductionPlans = researched;
        // The hero plan is held in every test, whatever plans are given, so a camp can train h at
        // once.
        user->HeroProductionPlans = Dict<int32_t>{{"h", 1}};
    }

    // Looks the page up anew at each call and gives null while it is not open, which lets the
    // waits below poll it from the first frame.
    ResearchListPageView* PageView() {
        engine::Node* node = ui->Layer(UiLayerEnum::Normal)->Find(Page);
        return node ? node->GetComponent<ResearchListPageView>() : nullptr;
    }
    // For tests that look at what happens after opening. It drops the events and steps recorded so
    // far, so a test that checks the steps posted on opening calls ShowUi itself.
    ResearchListPageView* OpenPage() {
        ui->Manager().ShowUi(Page, std::string("6"));
        // The rows appear some frames after the page, so the wait is for the first row and not
        // just for the page. A function that returns a value can't use ASSERT, so a timeout is
        // reported here and the callers assert the result.
        EXPECT_TRUE(h.RunUntil([&] { return PageView() && PageView()->GetNodeByIndex(0, "") != nullptr; }, 30));
        h.StepFrames(2);
        Take();
        stepsHeard.clear();
        return PageView();
    }
    // Does nothing if no page is open. The extra frames let the closing finish before a test
    // changes the player and opens the page again.
    void ClosePage() {
        if (ResearchListPageView* page = PageView()) page->CloseMethod();
        h.StepFrames(2);
    }
    // Gives null for a closed page, an index outside the list or a node without the row component,
    // so callers assert the result before they use it.
    ResearchListItemView* Row(int32_t index) {
        ResearchListPageView* page = PageView();
        engine::Node* node = page ? page->GetNodeByIndex(index, "") : nullptr;
        return node ? node->GetComponent<ResearchListItemView>() : nullptr;
    }
    // The row of an entry among the created ones.
    ResearchListItemView* RowOf(const std::string& id) {
        // Eight is more than the longest list has. Indexes past its end give null and are passed
        // over, so no length has to be known here.
        for (int32_t i = 0; i < 8; ++i)
            if (ResearchListItemView* row = Row(i); row && row->ModelView().Id == id) return row;
        return nullptr;
    }
    // The page appends the entry's id to the row's name and to its Bottom and Research buttons,
    // which become "ResearchButtona" and "ToResearchButtona". Add, Remove and Skip keep their
    // template names, so the control is passed just as it is named in the live row.
    std::string RowPath(const std::string& id, const std::string& control) {
        return std::string("UiCanvas/Normal/") + Page + "/List/Content/ResearchListItemView" + id + "/" + control;
    }
    // Reads the node's own flag and not that of its parents, so a control counts as shown even
    // under a hidden parent. A null reference reads as not shown.
    static bool Shows(const engine::Component* widget) { return widget && widget->GetNode()->ActiveSelf(); }
    static bool Shows(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    // Counts since stepsHeard was last cleared, so a result of 1 means that the step was posted
    // exactly once in that time.
    int32_t Steps(TutorialStepEventEnum step) const {
        return static_cast<int32_t>(std::count(stepsHeard.begin(), stepsHeard.end(), static_cast<int32_t>(step)));
    }
    // A missing node or text gives "(none)" instead of a crash, and this differs from a label that
    // is there but empty.
    std::string PageText(const std::string& child) {
        engine::Node* node = ui->Layer(UiLayerEnum::Normal)->Find(std::string(Page) + "/" + child);
        return node && node->GetComponent<engine::Text>() ? node->GetComponent<engine::Text>()->text : "(none)";
    }
};

// A forge at level 3 shows the list of level 5, so d and e appear before they can be used. The
// test goes through the states of an idle forge, the two ways into the cost pop-up, the closing,
// and a level beyond the last list.
TEST_F(ResearchListPageViewTest, AForgeListsTheEntriesTwoLevelsAheadWithTheLaterOnesLocked) {
    Player({Worker(B::Forge, 3)});
    user->AddItem("a", 4);
    // Opened by hand, because OpenPage would clear the step that is checked below.
    ui->Manager().ShowUi(Page, std::string("6"));
    ASSERT_TRUE(h.RunUntil([&] { return PageView() && PageView()->GetNodeByIndex(0, "") != nullptr; }, 30));
    h.StepFrames(2);
    // The step is posted for a forge as well, despite its name.
    EXPECT_EQ(Steps(TutorialStepEventEnum::TrainingCampOpen), 1);
    ResearchListPageView* page = PageView();
    ASSERT_TRUE(page);
    // The list for level 3 itself would end with c. The other two entries come from looking ahead
    // to 3 + 2 = 5.
    EXPECT_EQ(page->ModelView().ProductionList, (Strings{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(PageText("Title"), "ui_craft_item");
    EXPECT_FALSE(Shows(page->TrainingInfoNode));
    EXPECT_FALSE(Shows(page->BottomBar));
    // An index on either side of the five rows gives null, which Row and RowOf build on.
    EXPECT_EQ(page->GetNodeByIndex(-1, ""), nullptr);
    EXPECT_EQ(page->GetNodeByIndex(5, ""), nullptr);

    struct Case {
        const char* id;
        R status;
        bool bottom, research, mask;
        const char* label;
        const char* unlock;
    };
    // The state comes from level and plans: a is researched, b and c are within level 3 but not
    // researched, and d and e belong to later levels. In the complete list x, a, b, c, d, e the
    // entry d is fifth, so it reads "unlock 5" although level 4 already lists it.
    const Case cases[] = {
        {"a", R::CanCraft, true, false, false, "ui_craft_item", ""},
        {"b", R::CanResearch, false, true, false, "ui_act_research", ""},
        {"c", R::CanResearch, false, true, false, "ui_act_research", ""},
        // Their places in the complete forge list, which starts with x.
        {"d", R::Locked, false, false, true, "", "unlock 5"},
        {"e", R::Locked, false, false, true, "", "unlock 6"},
    };
    for (int32_t i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        ResearchListItemView* row = Row(i);
        ASSERT_TRUE(row) << c.id;
        EXPECT_EQ(row->ModelView().Id, c.id);
        // The taps find their targets by these names, so a change in the naming would break every
        // RowPath.
        EXPECT_EQ(row->GetNode()->Name(), std::string("ResearchListItemView") + c.id);
        EXPECT_EQ(row->BottomBtn->GetNode()->Name(), std::string("ResearchButton") + c.id);
        EXPECT_EQ(row->ResearchBtn->GetNode()->Name(), std::string("ToResearchButton") + c.id);
        EXPECT_EQ(row->ModelView().Status, c.status) << c.id;
        EXPECT_EQ(Shows(row->BottomBtn.Get()), c.bottom) << c.id;
        EXPECT_EQ(Shows(row->ResearchBtn.Get()), c.research) << c.id;
        EXPECT_EQ(Shows(row->Mask), c.mask) << c.id;
        EXPECT_EQ(row->BottomBtn->Text(), c.label) << c.id;
        EXPECT_EQ(row->UnlockText->text, c.unlock) << c.id;
        EXPECT_EQ(row->NameText->text, std::string("name_") + c.id);
        EXPECT_EQ(row->DescText->text, std::string("desc_") + c.id);
        // Skip and plus belong to running work, so an idle forge shows them in no row.
        EXPECT_FALSE(Shows(row->SkipBtn.Get()) || Shows(row->AddRepeatButton.Get())) << c.id;
    }
    EXPECT_EQ(Row(0)->OwnCountText->text, "held 4");

    // Research opens the cost pop-up for the entry; a craftable entry opens it to craft.
    Opened();
    // The entry to be crafted is tapped last, since the parameter read below is the one from the
    // latest opening.
    h.Tap(RowPath("b", "ToResearchButtonb"));
    h.Tap(RowPath("a", "ResearchButtona"));
    h.StepFrames(2);
    EXPECT_EQ(Opened(), (Strings{"ResearchOrCraftCostView", "ResearchOrCraftCostView"}));
    auto cost = Param<ResearchOrCraftCostViewParam>("ResearchOrCraftCostView");
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->ProduceType, GdsEnumTaskType::Craft);
    EXPECT_EQ(cost->Id, "a");
    EXPECT_EQ(cost->BuildingId, "6");

    // Closing through the page's own method posts the close step and empties the building id held
    // by the model.
    ClosePage();
    EXPECT_EQ(Steps(TutorialStepEventEnum::TrainingCampClose), 1);
    EXPECT_EQ(page->ModelView().Id(), "");

    // A level whose entry list is missing takes the last list instead of reading past them.
    GdsManager::IdBuildingDictionary->MutableItem("9")->MaxLevel = 40;
    // Level 27 looks ahead to 29, which the raised maximum of 40 allows, but the lists end at 27.
    // The list of level 27 is used, recognisable by its leading x.
    Player({Worker(B::Forge, 27)});
    ASSERT_TRUE(OpenPage());
    EXPECT_EQ(PageView()->ModelView().ProductionList, (Strings{"x", "a", "b", "c", "d", "e"}));
}

// Three situations follow one another: this forge is busy, another forge is busy, and this forge
// has finished. The page is closed between them, so each is built from its own player.
TEST_F(ResearchListPageViewTest, AResearchingForgeMasksTheOtherEntriesAndAnotherForgesResearchGreysItsEntry) {
    // Researching b for 100 s since 40 s ago.
    Player({Worker(B::Forge, 3, S::Researching, "b", 1, Now - 40, Now + 60)});
    // 40 of the 100 s have passed, which leaves the 60 s checked below.
    ASSERT_TRUE(OpenPage());
    ResearchListItemView* b = RowOf("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->ModelView().Status, R::IsResearching);
    EXPECT_EQ(b->DescText->text, "ui_researching");
    EXPECT_TRUE(Shows(b->SkipBtn.Get()));
    EXPECT_TRUE(Shows(b->LeftTimeText.Get()));
    EXPECT_EQ(b->ModelView().LeftTime, 60);
    EXPECT_FALSE(Shows(b->AddRepeatButton.Get())) << "a research has no queue";
    ResearchListItemView* a = RowOf("a");
    ResearchListItemView* c = RowOf("c");
    ASSERT_TRUE(a && c);
    // The work on b blocks the others without hiding what they are: a is researched and keeps its
    // craft button, c is not and keeps its research button. Both have the same status, so the
    // button is chosen by the plan and not by the status.
    EXPECT_EQ(a->ModelView().Status, R::OtherItemIsResearchingOrCrafting);
    EXPECT_TRUE(Shows(a->Mask));
    EXPECT_TRUE(Shows(a->BottomBtn.Get())) << "researched: keeps its craft label";
    EXPECT_EQ(a->BottomBtn->Text(), "ui_craft_item");
    EXPECT_EQ(c->ModelView().Status, R::OtherItemIsResearchingOrCrafting);
    EXPECT_TRUE(Shows(c->ResearchBtn.Get()));
    EXPECT_FALSE(Shows(c->BottomBtn.Get()));
    Opened();
    // The research button of c is visible here, so the tap reaches a live control and it is its
    // handler that has to refuse.
    h.Tap(RowPath("c", "ToResearchButtonc"));
    h.StepFrames(2);
    EXPECT_TRUE(Opened().empty()) << "the research button does nothing while the forge is busy";
    ClosePage();

    // An idle forge beside another forge researching c.
    Player({Worker(B::Forge, 3), Worker(B::Forge, 3, S::Researching, "c", 1, Now - 40, Now + 60, "7")});
    // The page belongs to the idle forge on tile 6, the research to the one on tile 7. Only the
    // entry being researched there is blocked, while b can still be researched here.
    ASSERT_TRUE(OpenPage());
    c = RowOf("c");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ModelView().Status, R::CurrentItemIsResearchingInOtherBuilding);
    EXPECT_EQ(c->DescText->text, "ui_researching_in_another_forge");
    // c is not researched, yet in this state it shows the craft button, not interactive, in place
    // of the research button.
    EXPECT_TRUE(Shows(c->BottomBtn.Get()));
    EXPECT_EQ(c->BottomBtn->Text(), "ui_craft_item");
    EXPECT_FALSE(c->BottomBtn->Btn->interactable) << "greyed and not interactive";
    EXPECT_EQ(RowOf("b")->ModelView().Status, R::CanResearch);
    ClosePage();

    // A finished research is collected from its row.
    Player({Worker(B::Forge, 3, S::Researching, "b", 1, Now - 100, Now)});
    // The end time equals the present time, so no time left already counts as finished.
    ASSERT_TRUE(OpenPage());
    b = RowOf("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->ModelView().Status, R::CanCollectResearch);
    EXPECT_EQ(b->DescText->text, "ui_research_ready");
    EXPECT_EQ(b->BottomBtn->Text(), "ui_ok");
    // A queue shows finished units out of all units at this place, as in "2/5"; a research shows
    // the plain label.
    EXPECT_EQ(PageText("Bottom/Collect/Label"), "ui_ok") << "a research is no production queue";
    h.Tap(RowPath("b", "ResearchButtonb"));
    h.StepFrames(2);
    EXPECT_EQ(Sent(), Strings{"collect_building"});
}

// The row is taken once and read again after each change of the clock, so the test shows that the
// open page keeps its rows up to date by itself, without being opened again.
TEST_F(ResearchListPageViewTest, ARunningQueueCountsDownAndTurnsIntoItsCollectStateOnTheNextFrame) {
    // Five units of a, 20 s each, begun 45 s ago.
    Player({Worker(B::Forge, 3, S::Crafting, "a", 5, Now - 45, Now + 55)});
    // 45 s at 20 s a unit make two finished units and a third that has run for 5 s. Opened by
    // hand, because the step for the running queue is posted on opening.
    ui->Manager().ShowUi(Page, std::string("6"));
    ASSERT_TRUE(h.RunUntil([&] { return RowOf("a") != nullptr; }, 30));
    h.StepFrames(2);
    ResearchListItemView* a = RowOf("a");
    EXPECT_EQ(a->ModelView().Status, R::IsCrafting);
    // 5 - 2 = 3: the unit in progress still counts as open.
    EXPECT_EQ(a->ModelView().CraftingOrTrainingCount, 3);
    EXPECT_EQ(a->ModelView().LeftTime, 55);
    EXPECT_EQ(a->DescText->text, "crafting 3");
    EXPECT_TRUE(Shows(a->AddRepeatButton.Get()) && Shows(a->RemoveRepeatButton.Get()) && Shows(a->SkipBtn.Get()));
    // The number beside plus is what the food still pays for: 500 / 10 = 50. The five units
    // already queued are not part of it.
    EXPECT_TRUE(Shows(a->MaxCountNode)) << "500 food pay for 50 more";
    EXPECT_EQ(a->MaxCountText->text, "50");
    EXPECT_EQ(Steps(TutorialStepEventEnum::StartTraining), 1);
    ResearchListPageView* page = PageView();
    // The page counts the finished units and the row the open ones, so 2 here and 3 above add up
    // to the queue of 5.
    EXPECT_EQ(page->ModelView().CurrentCount, 2);
    EXPECT_TRUE(Shows(page->BottomBar));
    EXPECT_EQ(PageText("Bottom/Collect/Label"), "ui_collect_over <color=#3FFF68>2</color>/5");

    // Ten seconds on, the count follows the clock frame by frame.
    At(10);
    // 55 s have passed by now, which is still short of the third unit's end at 60 s, so the time
    // drops and the count stays.
    EXPECT_EQ(a->ModelView().LeftTime, 45);
    EXPECT_EQ(a->DescText->text, "crafting 3");
    // Exactly 60 s have passed. A unit counts as finished at the very moment its time is up, so
    // two are left.
    At(15);
    EXPECT_EQ(a->DescText->text, "crafting 2");
    // At the end time the row turns into its collect state.
    At(55);
    // The same row object changes its state in place, so its buttons have to be switched over as
    // well: Skip goes and the collect button comes.
    EXPECT_EQ(a->ModelView().Status, R::CanCollectItem);
    EXPECT_EQ(a->DescText->text, "ui_crafting_ready");
    EXPECT_TRUE(Shows(a->BottomBtn.Get()));
    EXPECT_EQ(a->BottomBtn->Text(), "ui_ok");
    EXPECT_FALSE(Shows(a->SkipBtn.Get()));
    // The step belongs to the change of state. Running frames in the collect state must not post
    // it again.
    EXPECT_EQ(Steps(TutorialStepEventEnum::CraftComplete), 1);
    EXPECT_EQ(Steps(TutorialStepEventEnum::StartTraining), 1) << "once, when it appeared";
    EXPECT_EQ(PageText("Bottom/Collect/Label"), "ui_collect_over <color=#3FFF68>5</color>/5");

    // Clears what the countdown recorded, so that the one command below can only come from the
    // tap.
    Take();
    h.Tap(std::string("UiCanvas/Normal/") + Page + "/Bottom/Collect");
    h.StepFrames(2);
    EXPECT_EQ(Sent(), Strings{"collect_building"});
}

TEST_F(ResearchListPageViewTest, PlusAddsAUnitOnlyWhenTheCheckPassesElseShowsTheMaterialsAndAHeldPlusStops) {
    // The queue has the length that fits its units, 3 x 20 = 60 s, and has just begun, so no unit
    // is finished while plus is being tested.
    Player({Worker(B::Forge, 3, S::Crafting, "a", 3, Now, Now + 60)});
    // Enough for one unit of 10 food, with 5 left over, so the first tap passes the check and the
    // next press fails it with no further setup.
    user->Food = 15;
    ASSERT_TRUE(OpenPage());
    ASSERT_TRUE(RowOf("a"));
    h.Tap(RowPath("a", "Add"));
    h.StepFrames(2);
    EXPECT_EQ(Sent(), Strings{"begin_task"});
    const auto requests = Received(1);
    EXPECT_EQ(requests.back().parameters["select_id"], "a");
    EXPECT_EQ(requests.back().parameters["task_type"], "3");
    EXPECT_EQ(user->Food, 5);

    // 5 food left: the materials pop-up with the entry's cost; holding plus opens it once and sends nothing.
    Opened();
    // The press lasts several repeats of the button. The failed check has to end the repeating, or
    // each repeat would open the pop-up again.
    h.Press(RowPath("a", "Add"));
    h.StepSeconds(0.5);
    h.Release(RowPath("a", "Add"));
    h.StepFrames(2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Opened(), Strings{"InsufficientMaterialsPopUpView"});
    testsupport::TestScreen* materials = ui->Screen("InsufficientMaterialsPopUpView");
    ASSERT_TRUE(materials);
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
    // parameter fails the assertion below.
    const auto* cost = std::any_cast<std::shared_ptr<Cost>>(&materials->LastParam);
    ASSERT_TRUE(cost && *cost);
    // 20 s is the craft time of one unit; the research cost would give 100.
    EXPECT_EQ((*cost)->Duration, 20);
}

// Removing a unit gives its cost back. The page asks first when the refund does not fit or when
// the queue would become empty, and otherwise cancels at once.
TEST_F(ResearchListPageViewTest, MinusCancelsAtOnceWithRoomAndAsksOtherwise) {
    struct Case {
        const char* what;
        B kind;
        const char* entry;
        int32_t queued;
        int32_t food;
        const char* title;  // null: "cancel_task" at once
        const char* text;
        const char* confirm;
    };
    // The refund is 10 food. From 500 it fits, while 995 + 10 = 1005 does not. The last unit asks
    // even at 500, and with a text of its own. A camp follows the same rules with its own texts.
    const Case cases[] = {
        {"three queued with room", B::Forge, "a", 3, 500, nullptr, nullptr, nullptr},
        {"three queued, the refund overflows", B::Forge, "a", 3, 995, "ui_craft_stop_title",
         "craft_stop_resource_abandon", "ui_craft_stop_button_0"},
        {"the last unit always asks", B::Forge, "a", 1, 500, "ui_craft_stop_title", "ui_craft_stop_info",
         "ui_craft_stop_button_0"},
        {"the camp's last hero", B::TrainingCamp, "h", 1, 500, "ui_train_stop_title", "ui_train_stop_info",
         "ui_train_stop_button_0"},
        {"the camp, overflowing", B::TrainingCamp, "h", 2, 995, "ui_train_stop_title", "train_stop_resource_abandon",
         "ui_train_stop_button_0"},
    };
    for (const Case& c : cases) {
        // A new player for each case, since a cancel changes the queue and the food. The end is
        // 600 s away, so no unit finishes in the meantime. A camp that trains is in the same
        // Crafting state as a forge.
        Player({Worker(c.kind, 1, S::Crafting, c.entry, c.queued, Now, Now + 600)});
        user->Food = c.food;
        ASSERT_TRUE(OpenPage()) << c.what;
        ASSERT_TRUE(RowOf(c.entry)) << c.what;
        Opened();
        h.Tap(RowPath(c.entry, "Remove"));
        h.StepFrames(2);
        if (!c.title) {
            EXPECT_EQ(Sent(), Strings{"cancel_task"}) << c.what;
            EXPECT_TRUE(Opened().empty()) << c.what;
        } else {
            // Nothing may be sent before the question is answered; the command goes out only with
            // the callback of the first button.
            EXPECT_TRUE(Sent().empty()) << c.what;
            auto question = Param<CommonDialogueViewParam>("ConfirmDialogT2");
            ASSERT_TRUE(question) << c.what;
            EXPECT_EQ(question->Title, c.title) << c.what;
            EXPECT_EQ(question->Contents, c.text) << c.what;
            EXPECT_EQ(question->Button0Contents, c.confirm) << c.what;
            EXPECT_TRUE(question->ShowCloseBtn);
            question->Button0CallBack();
            EXPECT_EQ(Sent(), Strings{"cancel_task"}) << c.what;
        }
        // Clears the page and the dialogue, so the next case opens a page built for its own
        // building.
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }

    // A state without a queue: an error in the log and nothing else.
    Player({Worker(B::Forge, 3)});
    ASSERT_TRUE(OpenPage());
    testsupport::LogCapture log;
    Opened();
    // Called directly, because an idle row has no minus to tap. The log is captured only from just
    // before the call, so the error found belongs to it.
    RowOf("a")->RemoveBtnClick();
    h.StepFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error:Status is incorrect!"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Opened().empty());
    // The refused call leaves the row's state as it was.
    EXPECT_EQ(RowOf("a")->ModelView().Status, R::CanCraft);
}

// The same tap leads to two places, depending on whether the gems held cover the price.
TEST_F(ResearchListPageViewTest, TheSkipOpensTheGemConfirmationOrTheGemShortage) {
    Player({Worker(B::Forge, 3, S::Researching, "b", 1, Now, Now + 100)});
    ASSERT_TRUE(OpenPage());
    ResearchListItemView* b = RowOf("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->SkipBtn->NeedNumber(), 10);
    h.Tap(RowPath("b", "Skip"));
    h.StepFrames(3);
    ASSERT_TRUE(IsOpen(BuildingConfirmCostGemView::Name));
    // Closed again, so that the later check that it is not open says something about the second
    // tap.
    ui->Manager().CloseUi(BuildingConfirmCostGemView::Name);
    h.StepFrames(2);

    // 5 gems against a price of 10.
    user->ChannelGem->Free = 5;
    // Empties the record, so that the error sound looked for at the end comes from this second
    // tap.
    Take();
    h.Tap(RowPath("b", "Skip"));
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(BuildingConfirmCostGemView::Name));
    auto shortage = Param<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_TRUE(shortage);
    EXPECT_EQ(shortage->Title, "ui_insufficient_gems");
    EXPECT_NE(std::find(events.begin(), events.end(), "sound ErrorButtonClick"), events.end());
}

// Covers what sets a camp apart from a forge, with a queue that was already finished when the page
// opened.
TEST_F(ResearchListPageViewTest, ACampShowsItsTitleAndInfoAndItsFinishedHeroesSayTheyAreReady) {
    // Two heroes of 30 s each make 60 s, which ended 40 s ago.
    Player({Worker(B::TrainingCamp, 1, S::Crafting, "h", 2, Now - 100, Now - 40)});
    ui->Manager().ShowUi(Page, std::string("6"));
    ASSERT_TRUE(h.RunUntil([&] { return RowOf("h") != nullptr; }, 30));
    h.StepFrames(2);
    ResearchListPageView* page = PageView();
    EXPECT_EQ(PageText("Title"), "ui_train_heroes");
    EXPECT_TRUE(Shows(page->TrainingInfoNode));
    ResearchListItemView* row = RowOf("h");
    EXPECT_EQ(row->ModelView().Status, R::CanCollectHero);
    EXPECT_EQ(row->DescText->text, "ui_train_ready");
    // A hero row leaves the held count empty and does not show a "held 0".
    EXPECT_EQ(row->OwnCountText->text, "");
    // The step is also posted when the page opens on a finished queue, not only when a running one
    // ends before the player's eyes.
    EXPECT_EQ(Steps(TutorialStepEventEnum::TrainingComplete), 1);
    EXPECT_EQ(PageText("Bottom/Collect/Label"), "ui_collect_over <color=#3FFF68>2</color>/2");
}

}  // namespace
}  // namespace screenstest
