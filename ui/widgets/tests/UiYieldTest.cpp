// The reward list as screens use it: a list built in code over a paged scroll list, cell templates in the content
// store, frames stepped by hand. Templates arrive a frame after they are asked for, so what a test sees is what a
// player would see frame by frame: which cells exist, which are shown, where the list scrolls and what it plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/Yield.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/RankingRewardsCardView.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/UiYieldItem.h"
#include "ui/widgets/UiYieldItemWithCanvasGroup.h"
#include "ui/widgets/UiYieldWithSimpleIcon.h"

namespace ui_yield_test {

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using Items = std::vector<std::shared_ptr<YieldItem>>;

// The payload [tag, args] sits in the third slot of the outer array, behind two zeros. The tag
// becomes the item's Type and the front of its Id: Reward("e", ["blade", 1]) is described as
// "e-blade 1".
std::shared_ptr<YieldItem> Reward(const std::string& tag, const Json& args) {
    return YieldItem::Create(Json::array({0, 0, Json::array({tag, args})}));
}
// Attributes and plain items share the kind "u", and the address tells them apart. Attr("p-food",
// 5) reads "u-p-food 5" and Attr("i-axe", 1) is the item axe.
std::shared_ptr<YieldItem> Attr(const std::string& address, int32_t value) {
    return Reward("u", Json::array({address, value}));
}
// The vector is moved in, but its elements are shared pointers. A caller that keeps its own copy
// of the vector still points at the same items, which the merging test relies on.
std::shared_ptr<Yield> YieldOf(Items items) {
    auto yield = std::make_shared<Yield>();
    yield->Items = std::move(items);
    return yield;
}
// A short form of what a cell shows: "<id> <value>".
std::string Describe(const YieldItem& item) { return item.Id.value_or("?") + " " + std::to_string(item.Value); }

// A bare UiYieldItem on a single node, with no icon image or text wired. The tests therefore read
// a cell's reward through CurrentYieldItem() rather than through what is drawn.
std::string CellTemplate() {
    Json root = {{"name", "Cell"}, {"components", Json::array({{{"type", "UiYieldItem"}}})}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// A horizontal reward list with real design data, plus recorders for sounds and scrolls. SetUp
// builds and activates it. Tests then call Init, step frames and read the result from the list's
// own references (Cells, ShownCells) or from the nodes under Content (Shown). The recorders are
// not emptied between the cases of a loop, so looping tests clear them where they compare them.
struct RewardListTest : ::testing::Test {
    // Declared first because the scene below is created from it during member initialisation.
    // Members are destroyed in reverse order, so the harness also outlives the ones after it.
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    PlayerDesignData data;
    engine::Node* root = nullptr;
    engine::Node* content = nullptr;
    UiYield* list = nullptr;
    SpecialScrollRect* scroll = nullptr;
    std::vector<std::string> sounds;
    // (index scrolled to, cells shown at that moment)
    std::vector<std::pair<int32_t, int32_t>> scrolls;

    void SetUp() override {
        // The asset manager's state is static and would carry over from an earlier test in the
        // same process, so it is reset before anything is loaded as well as in TearDown.
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // Four addresses with identical content. Having one address per kind lets a test hold back
        // the cells of one kind while the others load.
        for (const char* kind : {"Attr", "Hero", "Equipment", "Pass"})
            h.Content().Put(std::string("Cells/") + kind, CellTemplate());
        // These rows back the ids used in the tests: hero knight, equipment blade and item axe.
        // They are added before Load. The axe's icon path and display name are what the icon and
        // tip tests later expect to see.
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("knight", 5, "0"));
        data.AddEquipmentBasics();
        data.Add("Equipment", PlayerDesignData::EquipmentRow("blade", 1, 3));
        Json axe = testsupport::ItemRow("axe");
        axe["icon_path"] = "Icons/Axe";
        axe["display_name"] = "item_axe";
        data.Add("Item", axe);
        data.Load();
        // The hook and the scroll listener below both capture this and live in static storage.
        // TearDown has to remove them before the fixture is destroyed, or a later call would write
        // into a dead object.
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        // The number of shown cells is taken inside the event, so a recorded pair also proves
        // order: {1, 3} means the list scrolled to index 1 while three cells were showing, before
        // the fourth appeared.
        SpecialScrollRect::MoveToNextIndexEvent.Add(
            [this](SpecialScrollRect*, int32_t index, bool) { scrolls.emplace_back(index, ShownCells()); });

        root = scene->CreateRoot("Rewards");
        // The node stays inactive while components are added and fields are set, and is activated
        // at the end. The list thus becomes active with its content, scroll rect and template
        // paths already in place.
        root->SetActive(false);
        scroll = root->AddComponent<SpecialScrollRect>();
        scroll->vertical = false;
        content = root->CreateChild("Content");
        content->Rect().pivot = {1, 1};
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {100, 100};
        scroll->content = content;
        list = root->AddComponent<UiYield>();
        list->Content = content;
        list->RewardScrollRect = scroll;
        list->AttrTemplatePath = "Cells/Attr";
        list->HeroTemplatePath = "Cells/Hero";
        list->EquipmentTemplatePath = "Cells/Equipment";
        list->PassTemplatePath = "Cells/Pass";
        // The start delay must outlast the settling frames of AwaitCells. Tests check that cells
        // are still hidden, or change their stars, after that wait and before the reveal begins.
        list->StartDelayedTime = 0.1f;
        list->ShowInterval = 0.1f;
        list->MoveDuration = 0;
        root->SetActive(true);
        h.Step();
    }
    // Undoes the static state that SetUp filled. It runs before the members are destroyed, so no
    // callback that captured this outlives the fixture.
    void TearDown() override {
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        SpecialScrollRect::ResetStaticFields();
        UiYield::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
    }

    // The list keeps references that yield null once a cell is gone, and those are skipped. The
    // result can therefore be shorter than YieldItems().
    std::vector<UiYieldItem*> Cells() const {
        std::vector<UiYieldItem*> cells;
        for (const auto& ref : list->YieldItems())
            if (UiYieldItem* cell = ref.Get()) cells.push_back(cell);
        return cells;
    }
    // Counts the cell's own active flag, not its state in the hierarchy, so a hidden cell is told
    // apart from one under an inactive parent.
    int32_t ShownCells() const {
        int32_t shown = 0;
        for (UiYieldItem* cell : Cells()) shown += cell->GetNode()->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // What the cells show, in their order under Content.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        // Walks the nodes under Content instead of the list's references, so a stale cell that the
        // list has forgotten but not destroyed would still turn up. A cell that was never filled
        // reads "empty".
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (UiYieldItem* cell = content->Child(i)->GetComponent<UiYieldItem>())
                shown.push_back(cell->CurrentYieldItem() ? Describe(*cell->CurrentYieldItem()) : "empty");
        return shown;
    }
    // Steps until `count` cells exist, then two frames more so that late arrivals and destroys settle.
    void AwaitCells(size_t count) {
        // The condition is "at least", so surplus cells pass here and must be caught by the
        // caller's own comparison. Cells left from an earlier list could also meet it at once. On
        // a timeout the expectation fails but the test goes on.
        EXPECT_TRUE(h.RunUntil([&] { return list->YieldItems().size() >= count; }, 30)) << count << " cells";
        h.StepFrames(2);
    }
    // A list of `count` food rewards of values 1..count.
    static std::shared_ptr<Yield> Foods(int count) {
        Items items;
        // Every item has the same address, so the list keeps `count` cells only while Init is not
        // asked to merge. The values 1..count keep the rewards distinguishable.
        for (int i = 1; i <= count; ++i) items.push_back(Attr("p-food", i));
        return YieldOf(items);
    }
};

// ---- Building the list ----

TEST_F(RewardListTest, NothingShowableLeavesTheListEmptyAndFinishOnlyFollowsTheLastRewardsCell) {
    // Finish is tied to the cell of the last reward left after gem and jade points are filtered
    // out. With [gem points, food, jade points] food counts as last and finish runs once. With
    // [food, cpd] the last reward has no template, so finish does not run although food's cell
    // arrives.
    struct Case {
        const char* what;
        std::shared_ptr<Yield> yield;
        std::vector<std::string> shown;
        int finishes;
    };
    const Case cases[] = {
        {"no reward", nullptr, {}, 0},
        {"no items", YieldOf({}), {}, 0},
        {"gem and jade points", YieldOf({Attr("p-gem_point", 5), Attr("p-jade_point", 6)}), {}, 0},
        {"a template-less kind last",
         YieldOf({Attr("p-food", 1), Reward("cpd", Json::array({"cyp", 1}))}),
         {"u-p-food 1"},
         0},
        {"a template-less kind first",
         YieldOf({Reward("cpd", Json::array({"cyp", 1})), Attr("p-iron", 2)}),
         {"u-p-iron 2"},
         1},
        // The fixture's list leaves the troop template empty: no cell, and no load of an empty address.
        {"a kind whose template is left empty",
         YieldOf({Reward("t", Json::array({"troop_blade", 1})), Attr("p-iron", 2)}),
         {"u-p-iron 2"},
         1},
        {"points among rewards",
         YieldOf({Attr("p-gem_point", 5), Attr("p-food", 1), Attr("p-jade_point", 6)}),
         {"u-p-food 1"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so a warning logged by an earlier list cannot satisfy the
        // check of a later one.
        testsupport::LogCapture log;
        int finishes = 0;
        size_t cellsAtFinish = 0;
        // The callback records the cell count at the moment it runs. Reading the count after the
        // frames have been stepped would not show whether finish came too early.
        list->Init(c.yield, false, [&] {
            ++finishes;
            cellsAtFinish = list->YieldItems().size();
        });
        // A fixed number of frames instead of AwaitCells, because several cases expect no cells
        // and waiting for zero cells would succeed at once.
        h.StepFrames(4);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(finishes, c.finishes);
        if (finishes) {
            EXPECT_EQ(cellsAtFinish, c.shown.size()) << "finish runs once the last cell is in place";
        }
        // The missing-template warning is expected exactly when the list holds a "cpd" reward. The
        // comparison below works both ways, so the troop case, whose path is merely empty, must
        // not log it.
        bool discount = false;
        if (c.yield)
            for (const auto& item : c.yield->Items) discount = discount || item->Type == "cpd";
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "还未配置该类型的预制体:cpd"), discount);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Load Asset Async Failed"));
    }
}

// A merged reward keeps the position of its first occurrence: food 100, iron 7, food 50 becomes
// food 150, iron 7. Equipment adds up by id, so blade 1 and blade 2 become blade 3. Two knights
// stay two cells even with merging on.
TEST_F(RewardListTest, MergingSumsAttributesAndEquipmentAtTheFirstPlaceButNeverHeroes) {
    struct Case {
        const char* what;
        Items items;
        bool merge;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"food merged",
         {Attr("p-food", 100), Attr("p-iron", 7), Attr("p-food", 50)},
         true,
         {"u-p-food 150", "u-p-iron 7"}},
        {"food apart", {Attr("p-food", 100), Attr("p-food", 50)}, false, {"u-p-food 100", "u-p-food 50"}},
        {"equipment of one id",
         {Reward("e", Json::array({"blade", 1})), Reward("e", Json::array({"blade", 2}))},
         true,
         {"e-blade 3"}},
        {"heroes of one hero",
         {Reward("h", Json::array({"knight", 1})), Reward("h", Json::array({"knight", 1}))},
         true,
         {"h-knight 1", "h-knight 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The yield gets its own vector but shares the item objects with c.items, so the original
        // pointers remain available for the identity check at the end.
        std::shared_ptr<Yield> yield = YieldOf(c.items);
        // The texts are taken before Init because the items are shared. Summing into the first
        // item in place would turn 100 into 150 on both sides, and a comparison of pointers alone
        // would not notice.
        std::vector<std::string> before;
        for (const auto& item : yield->Items) before.push_back(Describe(*item));
        list->Init(yield, false, nullptr, c.merge);
        AwaitCells(c.shown.size());
        EXPECT_EQ(Shown(), c.shown);
        std::vector<std::string> after;
        for (const auto& item : yield->Items) after.push_back(Describe(*item));
        EXPECT_EQ(after, before) << "the caller's list and items are untouched";
        // Equal texts could also come from replaced copies. Comparing pointers shows that the
        // caller's list still holds the very same items in the same order.
        for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(yield->Items[i], c.items[i]);
    }
}

// Each build starts a new generation, and an arriving cell joins the list only if its generation
// is still current. The test covers a rebuild in the same frame, a rebuild while a template is
// held back, and a clear without a rebuild.
TEST_F(RewardListTest, ARebuildDestroysTheCellsOfEarlierGenerationsWhenTheyArrive) {
    // Two calls in one frame: the first list's templates arrive with the second's, in the same frame.
    list->Init(YieldOf({Attr("p-food", 1), Attr("p-iron", 2)}));
    list->Init(YieldOf({Attr("p-gem", 3)}));
    AwaitCells(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"u-p-gem 3"});
    // Shown() looks under Content, so the list's own references are checked as well: the two cells
    // of the first list must not be counted there either.
    EXPECT_EQ(list->YieldItems().size(), 1u);

    // A cell still loading when the next list is built: its late instance is destroyed on arrival.
    h.Hold("Cells/Hero");
    list->Init(YieldOf({Reward("h", Json::array({"knight", 1}))}));
    // One frame passes so that the hero's request is under way before the next list replaces it.
    h.Step();
    // The gem points are filtered out before the first reward is chosen, so the single cell is
    // iron, and food is dropped.
    list->InitJustFirst(YieldOf({Attr("p-gem_point", 9), Attr("p-iron", 4), Attr("p-food", 5)}));
    AwaitCells(1);
    // Released after the new list has its cell, so the hero's late instance meets a finished list
    // of a newer generation.
    h.Unhold("Cells/Hero");
    h.StepFrames(4);
    EXPECT_EQ(Shown(), std::vector<std::string>{"u-p-iron 4"});
    EXPECT_TRUE(Cells().front()->GetNode()->ActiveSelf()) << "the one cell of InitJustFirst shows";

    // Clearing alone starts no new generation: a cell loading meanwhile still joins. (A template not loaded
    // before, so that the hold keeps it back.)
    h.Hold("Cells/Equipment");
    list->Init(YieldOf({Reward("e", Json::array({"blade", 2}))}));
    h.Step();
    // There is no cell to remove yet, as the equipment is still loading. Because the generation
    // stays the same, its cell is accepted when the hold ends.
    list->ClearList();
    h.Unhold("Cells/Equipment");
    AwaitCells(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"e-blade 2"});
}

TEST_F(RewardListTest, AWidgetDisabledClearsItsCellsOnlyWhenAskedTo) {
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear);
        list->ClearWhenDisable = clear;
        list->Init(Foods(2));
        AwaitCells(2);
        // Deactivating the root disables the list widget on it, which is what triggers the
        // optional clearing.
        root->SetActive(false);
        h.Step();
        // Both counts matter. The first shows whether the list let go of its references, the
        // second whether the nodes really left Content. With ClearWhenDisable off, both cells
        // survive the disable.
        EXPECT_EQ(list->YieldItems().size(), clear ? 0u : 2u);
        EXPECT_EQ(content->ChildCount(), clear ? 0u : 2u);
        root->SetActive(true);
        list->ClearList();
        h.Step();
    }
}

// The caller supplies the map from kind to template path and must place and fill the cell itself.
// The callback can run inside the call, when the kind is not in the map, or some frames later, so
// callers have to cope with both timings and with null.
TEST_F(RewardListTest, ACellIsFetchedUnplacedAndUnfilledOrNullForAnUnmappedKind) {
    const UiYield::TemplateMap templates{{"u", "Cells/Attr"}};
    std::vector<UiYieldItem*> got;
    int calls = 0;
    auto hear = [&](UiYieldItem* cell) {
        ++calls;
        got.push_back(cell);
    };
    UiYield::GetYieldItemAsync(Reward("h", Json::array({"knight", 1})), templates, hear);
    EXPECT_EQ(calls, 1) << "an unmapped kind answers at once";
    EXPECT_EQ(got.back(), nullptr);
    UiYield::GetYieldItemAsync(Attr("p-food", 1), templates, hear);
    // Still one call: a mapped kind has to wait for its template, so its answer does not come
    // within the call itself.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(h.RunUntil([&] { return calls == 2; }, 10));
    ASSERT_NE(got.back(), nullptr);
    EXPECT_EQ(got.back()->CurrentYieldItem(), nullptr) << "not filled";
    EXPECT_NE(got.back()->GetNode()->Parent(), content) << "not placed";
}

// ---- The reveal ----

TEST_F(RewardListTest, ARevealCentresShortListsAndScrollsLongOnesBeforeEachLaterCell) {
    struct Case {
        int cells;
        engine::Vector2 pivot;
        std::vector<std::pair<int32_t, int32_t>> scrolls;
    };
    const Case cases[] = {
        {4, {0.5f, 0.5f}, {}},
        {6, {0, 0.5f}, {{1, 3}, {2, 4}, {3, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        scrolls.clear();
        // Declared before the subscription whose callback writes to it, so it is destroyed after
        // the subscription.
        std::vector<bool> heard;
        auto subscription = UiYield::SkipAnimationEvent.Subscribe([&](bool skip) { heard.push_back(skip); });
        // A discount among them has no cell and holds nothing up.
        std::shared_ptr<Yield> yield = Foods(c.cells);
        // Placed second, between two rewards that do get cells. The child count, scroll indices
        // and number of sounds below all leave it out, so it takes up no slot in the reveal.
        yield->Items.insert(yield->Items.begin() + 1, Reward("cpd", Json::array({"cyp", 1})));
        // Reset to a value that neither case expects, so the pivot checked below must have been
        // set by this Init and not by the previous turn.
        content->Rect().pivot = {1, 1};
        list->Init(yield, true);
        AwaitCells(static_cast<size_t>(c.cells));
        // During the reveal, scrolling is clamped and dragging is off. At the end the movement
        // type goes back to elastic while dragging stays disabled.
        EXPECT_EQ(ShownCells(), 0) << "hidden until revealed";
        EXPECT_TRUE(scroll->DontDrag);
        EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Clamped);
        EXPECT_EQ(scroll->ChildCount, c.cells);
        EXPECT_EQ(content->Rect().pivot, c.pivot);
        ASSERT_TRUE(h.RunUntil([&] { return !heard.empty(); }, 200));
        // A reveal that plays to its end raises the event exactly once, with false.
        EXPECT_EQ(heard, std::vector<bool>{false});
        EXPECT_EQ(ShownCells(), c.cells);
        EXPECT_EQ(scrolls, c.scrolls);
        EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Elastic);
        EXPECT_TRUE(scroll->DontDrag) << "dragging stays off";
        EXPECT_EQ(sounds.size(), static_cast<size_t>(c.cells));
        sounds.clear();
    }
}

// Stars 0 and 1 share the normal sound, 2 is valuable, 3 is rare, 4 and 5 share the epic one,
// while 6 and -1 are silent. Eight cells therefore give six sounds.
TEST_F(RewardListTest, EachRevealedCellPlaysTheSoundOfItsStarsAndSixStarsPlayNothing) {
    const int32_t stars[] = {0, 1, 2, 3, 4, 5, 6, -1};
    list->Init(Foods(8), true);
    AwaitCells(8);
    std::vector<UiYieldItem*> cells = Cells();
    // The stars are overwritten after the cells have been filled and before the reveal reaches
    // them. This works because the sound is chosen from ItemStar at the moment a cell is revealed.
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->ItemStar = stars[i];
    bool done = false;
    auto subscription = UiYield::SkipAnimationEvent.Subscribe([&](bool) { done = true; });
    ASSERT_TRUE(h.RunUntil([&] { return done; }, 300));
    EXPECT_EQ(sounds, (std::vector<std::string>{"GetNormalItem", "GetNormalItem", "GetValuableItem", "GetRareItem",
                                                "GetEpicItem", "GetEpicItem"}));
    EXPECT_EQ(ShownCells(), 8) << "silent cells still show";
}

TEST_F(RewardListTest, ARebuildDuringARevealEndsTheOldRevealAndRevealsOnlyTheNewList) {
    std::vector<bool> heard;
    auto subscription = UiYield::SkipAnimationEvent.Subscribe([&](bool skip) { heard.push_back(skip); });
    list->Init(Foods(6), true);
    // Two sounds mean two of the six cells have been revealed, so the rebuild lands in the middle
    // of a running reveal.
    ASSERT_TRUE(h.RunUntil([&] { return sounds.size() == 2; }, 120));
    // Sounds from the old list are dropped here, so the count of two at the end belongs to what
    // played after the rebuild.
    sounds.clear();
    list->Init(YieldOf({Attr("p-gem", 1), Attr("p-iron", 2)}), true);
    AwaitCells(2);
    ASSERT_TRUE(h.RunUntil([&] { return !heard.empty(); }, 120));
    // Extra time after the end event: had the old reveal survived, its remaining cells would sound
    // or a second event would come in this span.
    h.StepSeconds(2);
    EXPECT_EQ(heard, std::vector<bool>{false}) << "one reveal ends, once";
    EXPECT_EQ(sounds.size(), 2u) << "one sound per cell of the new list";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"u-p-gem 1", "u-p-iron 2"}));
    EXPECT_EQ(ShownCells(), 2);
}

// Stopping shows the cells at once but leaves the scroll to the next frame. From five cells on,
// the list goes to the last index, recorded as {4, 5}: index 4 with all five shown. Four cells fit
// and stay where they are.
TEST_F(RewardListTest, StoppingARevealShowsEveryCellAndScrollsLongListsToTheEndAFrameLater) {
    struct Case {
        int cells;
        bool scrollsRight;
    };
    for (const Case& c : {Case{5, true}, Case{4, false}}) {
        SCOPED_TRACE(c.cells);
        scrolls.clear();
        sounds.clear();
        bool raised = false;
        auto subscription = UiYield::SkipAnimationEvent.Subscribe([&](bool) { raised = true; });
        list->Init(Foods(c.cells), true);
        AwaitCells(static_cast<size_t>(c.cells));
        list->StopDisplayAnim();
        EXPECT_EQ(ShownCells(), c.cells);
        EXPECT_TRUE(scrolls.empty()) << "nothing moves in the frame of the stop";
        h.Step();
        if (c.scrollsRight) {
            EXPECT_EQ(scrolls, (std::vector<std::pair<int32_t, int32_t>>{{c.cells - 1, c.cells}}));
            EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Elastic);
        } else {
            EXPECT_TRUE(scrolls.empty());
        }
        // Long enough for a reveal that had not really been stopped to play a sound or raise its
        // event.
        h.StepSeconds(2);
        EXPECT_FALSE(raised) << "a stopped reveal raises nothing";
        EXPECT_TRUE(sounds.empty()) << "and plays nothing";
    }
}

// A stop that comes before the last template has loaded must be remembered. Cells already present
// show immediately, later ones arrive shown, and the final scroll is put off until the list is
// complete. Four foods and a hero make five cells and scroll to index 4; two foods and a piece of
// equipment make three and do not scroll.
TEST_F(RewardListTest, ASkipWhileCellsLoadShowsTheLateCellsAsTheyArriveAndNeverStartsTheReveal) {
    struct Case {
        const char* held;  // a template not loaded before, so that the hold keeps it back
        std::shared_ptr<YieldItem> late;
        int foods;
    };
    const Case cases[] = {
        {"Cells/Hero", Reward("h", Json::array({"knight", 1})), 4},
        {"Cells/Equipment", Reward("e", Json::array({"blade", 1})), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        scrolls.clear();
        sounds.clear();
        bool raised = false;
        auto subscription = UiYield::SkipAnimationEvent.Subscribe([&](bool) { raised = true; });
        std::shared_ptr<Yield> yield = Foods(c.foods);
        // The held reward goes last, so the list stays incomplete until the hold is released,
        // however quickly the foods arrive.
        yield->Items.push_back(c.late);
        const int cells = c.foods + 1;
        // The hold must be in place before Init asks for the template, otherwise the late cell
        // could arrive with the others.
        h.Hold(c.held);
        list->Init(yield, true);
        AwaitCells(static_cast<size_t>(c.foods));
        EXPECT_EQ(ShownCells(), 0);
        list->StopDisplayAnim();
        EXPECT_EQ(ShownCells(), c.foods);
        h.Step();
        EXPECT_TRUE(scrolls.empty()) << "the scroll waits for the last cell";
        h.Unhold(c.held);
        AwaitCells(static_cast<size_t>(cells));
        EXPECT_EQ(ShownCells(), cells) << "the late cell arrives shown";
        // The limit is the total number of cells, including the late one, not the number present
        // when the stop was called.
        if (cells >= 5)
            EXPECT_EQ(scrolls, (std::vector<std::pair<int32_t, int32_t>>{{cells - 1, cells}}));
        else
            EXPECT_TRUE(scrolls.empty());
        h.StepSeconds(2);
        EXPECT_EQ(ShownCells(), cells);
        EXPECT_TRUE(sounds.empty()) << "no reveal plays";
        EXPECT_FALSE(raised);
        EXPECT_FALSE(list->IsRevealing());
    }
}

// Two things decide a flight: the kind of end point a reward belongs to, which selects the fly
// settings, and whether such an end point exists in the scene. Food gives three icons, the axe two
// and gems none, so five are in the air.
TEST_F(RewardListTest, EachCellFliesItsIconWithTheSettingsOfItsEndKindWhereTheHudHasAnEndPoint) {
    CollectFlyAnimationManager::ResetStaticFields();
    for (const char* sprite : {"Icons/Axe", "Common/Sprites/CommonIconAttr/AttrFood"})
        h.Content().Put(sprite, "sprite");
    engine::Node* fly = scene->CreateRoot("Fly");
    fly->SetActive(false);
    engine::Node* icon = fly->CreateChild("Icon");
    icon->AddComponent<engine::Image>();
    // The template icon is a child of the same node as the flying copies. Keeping it inactive
    // leaves it out of the count below.
    icon->SetActive(false);
    auto* manager = fly->AddComponent<CollectFlyAnimationManager>();
    manager->TemplateItem = icon;
    // Items fly two icons, base resources three; both stay in the air for a long while.
    manager->ResFly = {ResFly{FlyType::NormalItem, 2, 0.01f, 1, 0, 0, 30},
                       ResFly{FlyType::BaseResource, 3, 0.01f, 1, 0, 0, 30}};
    fly->SetActive(true);
    // End points are registered for food and items only. The absence of one for gems is what the
    // third reward tests.
    for (EndPosType kind : {EndPosType::Food, EndPosType::Item}) {
        engine::Node* end = scene->CreateRoot("End");
        end->SetActive(false);
        end->AddComponent<CityCollectEndPos>()->Type = kind;
        end->SetActive(true);
    }

    // Food flies to its counter, the item to the bag (with the sprite of the cell's icon image, which these cells
    // lack); gems have no end point here and do not fly.
    list->Init(YieldOf({Attr("p-food", 5), Attr("i-axe", 1), Attr("p-gem", 3)}));
    AwaitCells(3);
    list->FlyAnimation();
    // Enough time for the icons to be launched, yet far less than their flight, so they can be
    // counted before any has landed.
    h.StepSeconds(0.5);
    std::vector<std::string> flying;
    for (engine::Node* child : fly->Children())
        if (child->ActiveSelf() && !child->DestroyQueued())
            flying.push_back(child->GetComponent<engine::Image>()->sprite.address);
    // Sorted so that the comparison does not depend on the order in which the icons were launched.
    std::sort(flying.begin(), flying.end());
    EXPECT_EQ(flying, (std::vector<std::string>{"", "", "Common/Sprites/CommonIconAttr/AttrFood",
                                                "Common/Sprites/CommonIconAttr/AttrFood",
                                                "Common/Sprites/CommonIconAttr/AttrFood"}));
    CollectFlyAnimationManager::ResetStaticFields();
}

// ---- The compact list, the animated cell and the ranking row ----

struct CompactListTest : RewardListTest {
    UiYieldWithSimpleIcon* compact = nullptr;
    engine::Node* cells = nullptr;

    void SetUp() override {
        RewardListTest::SetUp();
        for (const char* sprite : {"Icons/Axe", "Common/Sprites/CommonIconAttr/AttrFood"})
            h.Content().Put(sprite, "sprite");

        engine::Node* node = scene->CreateRoot("Compact");
        node->SetActive(false);
        // The prototype stays inactive and outside Cells, so the children of Cells are pooled
        // copies and the prototype is not counted among them.
        engine::Node* prototype = node->CreateChild("Prototype");
        prototype->SetActive(false);
        auto* cell = prototype->AddComponent<UiYieldItemWithSimpleIcon>();
        cell->Icon = prototype->CreateChild("Icon")->AddComponent<engine::Image>();
        cells = node->CreateChild("Cells");
        compact = node->AddComponent<UiYieldWithSimpleIcon>();
        compact->Content = cells;
        compact->UiYieldItem = cell;
        node->SetActive(true);
        h.Step();
    }
    // A cell with no icon image gives "?", which keeps a wiring mistake apart from a cell whose
    // image simply has no sprite.
    std::vector<std::string> Icons() {
        std::vector<std::string> icons;
        for (const auto& ref : compact->Cells())
            if (UiYieldItemWithSimpleIcon* cell = ref.Get())
                icons.push_back(cell->Icon.Get() ? cell->Icon.Get()->sprite.address : "?");
        return icons;
    }
};

TEST_F(CompactListTest, EveryRewardGetsAPooledCellAndOnlyResourcesAndItemsShowAnIcon) {
    compact->SetData(
        YieldOf({Attr("p-food", 5), Reward("h", Json::array({"knight", 1})), Attr("i-axe", 2), Attr("p-food", 5)}));
    h.StepFrames(3);
    // Asserted rather than expected, because the loops below dereference each cell. The two equal
    // food rewards keep separate cells.
    ASSERT_EQ(compact->Cells().size(), 4u) << "nothing filtered or merged";
    EXPECT_EQ(Icons(), (std::vector<std::string>{"Common/Sprites/CommonIconAttr/AttrFood", "", "Icons/Axe",
                                                 "Common/Sprites/CommonIconAttr/AttrFood"}));
    std::vector<FloatViewType> tips;
    for (const auto& ref : compact->Cells()) tips.push_back(ref.Get()->FloatViewType());
    // The tip kind follows the reward: food is a resource, the axe an item, and the hero falls
    // back to the normal tip.
    EXPECT_EQ(tips, (std::vector<FloatViewType>{FloatViewType::Resource, FloatViewType::Normal, FloatViewType::Item,
                                                FloatViewType::Resource}));
    for (const auto& ref : compact->Cells()) EXPECT_EQ(ref.Get()->GetNode()->Parent(), cells);

    // A second list returns the cells to the pool and takes what it needs again; a null one changes nothing.
    compact->SetData(YieldOf({Attr("i-axe", 1)}));
    h.StepFrames(3);
    EXPECT_EQ(Icons(), std::vector<std::string>{"Icons/Axe"});
    // Active children are counted, not all of them, because cells returned to the pool may stay
    // under the node switched off. Going from four rewards to one must leave one active.
    size_t active = 0;
    for (size_t i = 0; i < cells->ChildCount(); ++i) active += cells->Child(i)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 1u);
    compact->SetData(nullptr);
    EXPECT_EQ(Icons(), std::vector<std::string>{"Icons/Axe"});
}

// A tip panel whose FloatView reaches a name and a description text.
std::string TipTemplate(const std::string& name) {
    auto rect = [](float w, float hgt) { return Json{{"anchoredPosition", {0, 0}}, {"sizeDelta", {w, hgt}}}; };
    // Each reference names a child node and a component type on it, so the names must match the
    // children built below or the FloatView would have no texts to fill.
    Json fields = {{"Name", {{"ref", "Name#engine::Text"}}}, {"Desc", {{"ref", "Desc#engine::Text"}}}};
    Json children = Json::array();
    // The texts do not take part in hit testing, so they cannot catch a tap meant for something
    // else.
    for (const char* text : {"Name", "Desc"})
        children.push_back(
            {{"name", text},
             {"rect", rect(300, 30)},
             {"components", Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}})}});
    Json root = {
        {"name", name},
        {"rect", rect(300, 120)},
        {"components", Json::array({{{"type", "engine::Image"}}, {{"type", "FloatView"}, {"fields", fields}}})},
        {"children", children}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// The compact list on the screen: a tap on a cell opens the float tip of what the cell shows.
struct CompactListTapTest : RewardListTest {
    std::unique_ptr<testsupport::UiFixture> ui;
    UiYieldWithSimpleIcon* compact = nullptr;

    void SetUp() override {
        RewardListTest::SetUp();
        ui = std::make_unique<testsupport::UiFixture>(h);
        InstallViewHelperHooks();
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        // The tip templates must be in the store before the loading-complete event is raised
        // below, since that event makes the helper load them.
        for (const char* name : {"NormalFloatView", "ItemFloatView", "ResourceFloatView"})
            h.Content().Put(std::string("Common/Templates/") + name, TipTemplate(name));
        for (const char* sprite : {"Icons/Axe", "Common/Sprites/CommonIconAttr/AttrFood"})
            h.Content().Put(sprite, "sprite");
        // The item_axe key matches the display name given to the axe row in the base fixture, so
        // the axe's tip reads "Axe".
        testsupport::LoadLanguage({"item_axe=Axe\nattr_food=Food\n"});
        // The helper loads the tip templates once the loading steps are over.
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);

        engine::Node* node = ui->Layer(UiLayerEnum::Base)->CreateChild("Compact");
        node->SetActive(false);
        engine::Node* prototype = node->CreateChild("Prototype");
        prototype->SetActive(false);
        // A tap needs something to hit: the size gives the cell an area and the image makes it a
        // target.
        prototype->Rect().sizeDelta = {100, 100};
        prototype->AddComponent<engine::Image>();
        auto* cell = prototype->AddComponent<UiYieldItemWithSimpleIcon>();
        cell->FloatTarget = prototype->AddComponent<FloatTarget>();
        cell->FloatRectTransform = prototype;
        compact = node->AddComponent<UiYieldWithSimpleIcon>();
        compact->Content = node->CreateChild("Cells");
        compact->UiYieldItem = cell;
        node->SetActive(true);
        h.Step();
    }
    // Taken down in the reverse order of SetUp: the UI fixture was built on the harness, so it
    // goes before the base fixture is cleaned up.
    void TearDown() override {
        ui.reset();
        I18N::ResetStaticFields();
        RewardListTest::TearDown();
    }
    // A missing panel and a hidden one both give nullopt, so a tip that exists but did not open
    // cannot pass for an open one.
    static std::optional<std::string> TipName(const std::string& panel) {
        engine::Node* tip = UiLayer::GetUiNode(panel);
        if (!tip || !tip->ActiveInHierarchy()) return std::nullopt;
        return tip->GetComponent<FloatView>()->Name->text;
    }
};

TEST_F(CompactListTapTest, ATapOpensTheTipOfTheCellsKind) {
    struct Case {
        std::shared_ptr<YieldItem> reward;
        const char* panel;
        std::string name;
    };
    // The hero first: a pooled cell keeps what it showed before for the kinds it does not show.
    const Case cases[] = {
        {Reward("h", Json::array({"knight", 1})), "NormalFloatView", "Unknown"},
        {Attr("i-axe", 1), "ItemFloatView", "Axe"},
        {Attr("p-food", 5), "ResourceFloatView", "Food"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        compact->SetData(YieldOf({c.reward}));
        h.StepFrames(2);
        // Stops the test here if no cell was made, because the tap below takes the first cell
        // without checking.
        ASSERT_EQ(compact->Cells().size(), 1u);
        h.Tap(compact->Cells().front().Get()->GetNode()->Path());
        h.StepFrames(3);
        EXPECT_EQ(TipName(c.panel), c.name);
        // Closes whatever is open so the next case starts without a tip on screen. A panel that
        // has not been opened yet may have no node, hence the null check.
        for (const char* panel : {"NormalFloatView", "ItemFloatView", "ResourceFloatView"})
            if (engine::Node* tip = UiLayer::GetUiNode(panel)) tip->GetComponent<FloatView>()->Hide();
        h.Step();
    }
}

TEST(AnimatedRewardCellTest, AlphaGoesToTheCanvasGroupAndScaleToAllThreeAxes) {
    testsupport::EngineHarness h;
    engine::Node* node = h.Engine().CreateScene("Main")->CreateRoot("Cell");
    auto* cell = node->AddComponent<UiYieldItemWithCanvasGroup>();
    // The call must simply return. Its value differs from the one set later, so the two could not
    // be confused in the check.
    cell->SetAlpha(0.5f);  // no group yet: nothing
    cell->CanvasGroup = node->AddComponent<engine::CanvasGroup>();
    cell->SetAlpha(0.25f);
    cell->SetScale(1.5f);
    EXPECT_FLOAT_EQ(cell->CanvasGroup.Get()->alpha, 0.25f);
    EXPECT_EQ(node->Rect().localScale, (engine::Vector3{1.5f, 1.5f, 1.5f}));
}

// A ranking row that drives the base fixture's reward list as its own, so Shown() and AwaitCells()
// observe the row's rewards directly.
struct RankingRowTest : RewardListTest {
    RankingRewardsCardView* row = nullptr;
    engine::Text* title = nullptr;

    void SetUp() override {
        RewardListTest::SetUp();
        testsupport::LoadLanguage(
            {"ce_ranking_rewards_title_single=Rank {0}\nce_ranking_rewards_title=Ranks {0} to {1}\n"});
        engine::Node* node = scene->CreateRoot("Row");
        row = node->AddComponent<RankingRewardsCardView>();
        title = node->CreateChild("Title")->AddComponent<engine::Text>();
        row->RankTitle = title;
        row->Yield = list;
    }
    // The row template is cached in static storage. Without this reset, a later test would be
    // handed it at once and the check that the first call waits would fail.
    void TearDown() override {
        RankingRewardsCardView::ResetStaticFields();
        I18N::ResetStaticFields();
        RewardListTest::TearDown();
    }
    // The begin is exclusive and the end inclusive: Range(0, 1) is rank 1 alone, Range(1, 3) is
    // ranks 2 to 3.
    static std::shared_ptr<ChallengeRankingReward> Range(int32_t begin, int32_t end, Items rewards) {
        auto range = std::make_shared<ChallengeRankingReward>();
        range->RankingBegin = begin;
        range->RankingEnd = end;
        range->Rewards = YieldOf(std::move(rewards));
        return range;
    }
};

// The title depends on the row's place in the table as well as on its range. Range(3, 10) as the
// last of three rows reads "Rank > 3", while the same range alone in a table reads "Ranks 4 to
// 10". The row also merges its rewards, so gems 100 and 50 show as 150.
TEST_F(RankingRowTest, RowsAreTitledByTheirRankRangeAndTheLastOneIsOpenEnded) {
    const std::vector<std::shared_ptr<ChallengeRankingReward>> table = {
        Range(0, 1, {Attr("p-gem", 100), Attr("p-gem", 50)}), Range(1, 3, {Attr("p-gem", 60)}),
        Range(3, 10, {Attr("p-gem", 10)})};
    struct Case {
        size_t row;
        std::string title;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {0, "Rank 1", {"u-p-gem 150"}},
        {1, "Ranks 2 to 3", {"u-p-gem 60"}},
        {2, "Rank > 3", {"u-p-gem 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        row->SetData(table[c.row], table);
        EXPECT_EQ(title->text, c.title);
        AwaitCells(1);
        EXPECT_EQ(Shown(), c.shown) << "merged and shown at once";
        EXPECT_EQ(ShownCells(), 1);
    }
    // A table of one row has no previous row to quote: it is titled by its own range.
    const std::vector<std::shared_ptr<ChallengeRankingReward>> single = {Range(3, 10, {})};
    // The reward list is empty here, so only the title is checked.
    row->SetData(single.front(), single);
    EXPECT_EQ(title->text, "Ranks 4 to 10");
}

TEST_F(RankingRowTest, TheRowTemplateIsLoadedOnceAndThenHandedAtOnce) {
    // The row's real layout does not matter to this test, which compares only when the template is
    // handed over and which pointer it is. Any valid template will do.
    h.Content().Put(RankingRewardsCardView::Path, CellTemplate());
    std::vector<const engine::Template*> handed;
    auto hear = [&](const engine::Template* loaded) { handed.push_back(loaded); };
    RankingRewardsCardView::TemplateAsync(hear);
    EXPECT_TRUE(handed.empty()) << "the first call waits for the load";
    ASSERT_TRUE(h.RunUntil([&] { return !handed.empty(); }, 10));
    ASSERT_NE(handed.front(), nullptr);
    RankingRewardsCardView::TemplateAsync(hear);
    // The size is asserted before the second entry is read. Equal pointers then show that the
    // cached template was handed over and not a second copy.
    ASSERT_EQ(handed.size(), 2u) << "the cached template is handed at once";
    EXPECT_EQ(handed[1], handed[0]);
}

}  // namespace

}  // namespace ui_yield_test
