/*
 * Checks a set of static helpers for scenes, index and angle arithmetic, texts, node visibility,
 * materials, animation, coordinates, scrolling lists and template loading. Tests that need an
 * engine build a small scene in their own harness, call a helper and read the result back from the
 * nodes and components. The list tests share a fixture with a scroll view and one row template,
 * whose sizes decide the expected numbers. The helpers for templates also use the asset manager's
 * static state, which that test resets at both ends.
 */
#include "foundation/PlinthUtils.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/engine/Application.h"
#include "testsupport/EngineHarness.h"

namespace {

TEST(PlinthUtilsTest, TheActiveSceneChangesOnlyToALoadedSceneAndQuitIsRequested) {
    testsupport::EngineHarness h;
    h.Engine().CreateScene("City");
    h.Engine().CreateScene("Map");
    // Another scene than the target has to be active first, or the switch to "Map" would prove
    // nothing.
    ASSERT_TRUE(h.Engine().SetActiveScene("City"));

    EXPECT_TRUE(PlinthUtils::Utility::SetActiveSceneByName("Map"));
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Map");
    // No scene of this name was created, so the call reports false and the active scene stays.
    EXPECT_FALSE(PlinthUtils::Utility::SetActiveSceneByName("Battle"));
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Map");

    EXPECT_FALSE(h.Engine().GetApplication().QuitRequested());
    // Only a request is recorded, which is why the engine can still be asked about it afterwards.
    PlinthUtils::Utility::QuitGame();
    EXPECT_TRUE(h.Engine().GetApplication().QuitRequested());
}

}  // namespace

namespace {

TEST(PlinthUtilsHelpersTest, IndicesAnglesAndRedPointTexts) {
    // Neighbour indices wrap around the count: right of 4 in a list of 5 is 0, and left of 0 is 4.
    EXPECT_EQ(PlinthUtils::Utility::GetRightIndex(4, 5), 0);
    EXPECT_EQ(PlinthUtils::Utility::GetRightIndex(2, 5), 3);
    EXPECT_EQ(PlinthUtils::Utility::GetLeftIndex(0, 5), 4);
    EXPECT_EQ(PlinthUtils::Utility::GetLeftIndex(3, 5), 2);

    // Angles run counterclockwise from the positive x axis. Straight right gives 360 and not 0,
    // and so does the zero vector.
    const std::pair<engine::Vector2, float> angles[] = {{{1, 0}, 360}, {{0, 0}, 360},  {{1, 1}, 45},  {{1, -1}, 315},
                                                        {{0, 1}, 90},  {{-1, 0}, 180}, {{0, -1}, 270}};
    for (const auto& [v, degrees] : angles) {
        EXPECT_NEAR(PlinthUtils::Utility::Angle360(v), degrees, 1e-3) << v.x << "," << v.y;
    }

    testsupport::EngineHarness h;
    auto* label = h.Engine().CreateScene("Main")->CreateRoot("Red")->AddComponent<engine::Text>();
    // From 100 on the text is capped at "99+"; zero and negative numbers are written as they are.
    const std::pair<int, const char*> counts[] = {{99, "99"}, {100, "99+"}, {150, "99+"}, {-3, "-3"}, {0, "0"}};
    for (const auto& [num, text] : counts) {
        PlinthUtils::Utility::SetRedPointTextContext(label, num);
        EXPECT_EQ(label->text, text) << num;
    }
    PlinthUtils::Utility::SetTextContent(label, 0.5f);
    EXPECT_EQ(label->text, "0.5");
    // The reference is taken while the label lives, so after the node is destroyed it stands for
    // an element that has gone.
    engine::Ref<engine::Text> destroyed = label;
    h.Engine().DestroyImmediate(label->GetNode());
    PlinthUtils::Utility::SetRedPointTextContext(destroyed, 7);  // a missing element is left alone
    PlinthUtils::Utility::SetTextContent(engine::Ref<engine::Text>(), "x");
}

TEST(PlinthUtilsHelpersTest, ShowHelpersAndPositionsByAxisLetters) {
    testsupport::EngineHarness h;
    auto* root = h.Engine().CreateScene("Main")->CreateRoot("Panels");
    std::vector<engine::NodeRef> nodes;
    for (int i = 0; i < 4; ++i) nodes.push_back(root->CreateChild("P" + std::to_string(i)));
    // Reads the nodes' own active flags, in list order.
    auto actives = [&] {
        std::vector<bool> out;
        for (auto& n : nodes) out.push_back(n->ActiveSelf());
        return out;
    };
    // The count shows nodes from the front of the list, here 0 and 1, and hides the others.
    PlinthUtils::Utility::ShowNodeCount(&nodes, 2);
    EXPECT_EQ(actives(), (std::vector<bool>{true, true, false, false}));
    // Takes an index instead of a count, so only the last of the four stays shown.
    PlinthUtils::Utility::ShowOneNode(&nodes, 3);
    EXPECT_EQ(actives(), (std::vector<bool>{false, false, false, true}));
    PlinthUtils::Utility::PanelGroupShow(nodes, 1);
    EXPECT_EQ(actives(), (std::vector<bool>{false, true, false, false}));
    // Four panels have indices 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(PlinthUtils::Utility::PanelGroupShow(nodes, 4), IndexOutOfRangeException);
    // A missing list is accepted and nothing happens.
    PlinthUtils::Utility::ShowNodeCount(nullptr, 2);

    engine::Node& node = *nodes[0].Get();
    node.Rect().SetLocalPosition({1, 2, 3});
    // Each letter names the axis for the value at the same place: z takes 7 and x takes 8, while y
    // keeps its 2.
    PlinthUtils::Utility::SetPosition(node, "zx", true, {7, 8});
    EXPECT_EQ(node.Rect().LocalPosition().x, 8);
    EXPECT_EQ(node.Rect().LocalPosition().y, 2);
    EXPECT_EQ(node.Rect().LocalPosition().z, 7);
    // A letter that is no axis is rejected, and so is a single letter for two values in the next
    // call.
    EXPECT_THROW(PlinthUtils::Utility::SetPosition(node, "xw", true, {1, 2}), ArgumentOutOfRangeException);
    EXPECT_THROW(PlinthUtils::Utility::SetPosition(node, "x", true, {1, 2}), ArgumentOutOfRangeException);
    // Sets position and size in the plane; the depth of 7 from the earlier call survives.
    PlinthUtils::Utility::SetRectTransform(node, 5, 6, 40, 30);
    EXPECT_EQ(node.Rect().GetRect().width, 40);
    EXPECT_EQ(node.Rect().GetRect().height, 30);
    EXPECT_EQ(node.Rect().LocalPosition().x, 5);
    EXPECT_EQ(node.Rect().LocalPosition().y, 6);
    EXPECT_EQ(node.Rect().LocalPosition().z, 7);
}

TEST(PlinthUtilsHelpersTest, PackageNameQueries) {
    testsupport::EngineHarness h;
    h.Engine().GetApplication().SetPackageId("com.pawnline.global");
    // The suffix is what follows the last dot; an id without a dot is returned whole, as the end
    // of this test shows.
    EXPECT_EQ(PlinthUtils::Utility::GetPackageNameSuffix(), "global");
    const std::vector<std::string> empty;
    // The second entry is a piece of the package id that stops in the middle of a word, so
    // matching is by substring and not by whole segments.
    const std::vector<std::string> matching{"cn", "pawnline.glo"};
    const std::vector<std::string> other{"cn", "jp"};
    // A missing or empty list sets no restriction and counts as a match.
    EXPECT_TRUE(PlinthUtils::Utility::IsIncludePackageName(nullptr));
    EXPECT_TRUE(PlinthUtils::Utility::IsIncludePackageName(&empty));
    EXPECT_TRUE(PlinthUtils::Utility::IsIncludePackageName(&matching));
    EXPECT_FALSE(PlinthUtils::Utility::IsIncludePackageName(&other));
    h.Engine().GetApplication().SetPackageId("pawnline");
    EXPECT_EQ(PlinthUtils::Utility::GetPackageNameSuffix(), "pawnline");
}

}  // namespace

#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/ScrollRect.h"
#include "startup/assets/AssetBundleManager.h"

namespace {

TEST(PlinthUtilsSceneTest, AlphaAndMaterialsReachOnlyWhatIsActiveInTheHierarchy) {
    testsupport::EngineHarness h;
    auto* root = h.Engine().CreateScene("Main")->CreateRoot("Effect");
    auto* shown = root->CreateChild("Shown");
    auto* hidden = root->CreateChild("Hidden");
    // The one inactive node, which each helper below is expected to pass over.
    hidden->SetActive(false);
    std::vector<engine::SpriteRenderer*> sprites;
    std::vector<engine::TextMesh*> texts;
    std::vector<engine::MeshRenderer*> meshes;
    std::vector<engine::Image*> images;
    // One material shared by the three mesh renderers, so that a write to it in place would show
    // up on the hidden node too.
    auto shared = std::make_shared<engine::Material>("UI/Default", "Glow");
    shared->SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
    for (engine::Node* n : {root, shown, hidden}) {
        sprites.push_back(n->AddComponent<engine::SpriteRenderer>());
        sprites.back()->color = {0.5f, 0.5f, 0.5f, 1};
        texts.push_back(n->AddComponent<engine::TextMesh>());
        meshes.push_back(n->AddComponent<engine::MeshRenderer>());
        meshes.back()->SetSharedMaterial(shared);
        images.push_back(n->AddComponent<engine::Image>());
    }
    // The root handed in is treated like its descendants, not just used as the starting point.
    PlinthUtils::Utility::SetSpriteRendererChildrenAlpha(*root, 0.25f);
    PlinthUtils::Utility::SetTextMeshChildrenAlpha(*root, 0.5f);
    PlinthUtils::Utility::SetMeshRendererChildrenAlpha(*root, 0.75f);
    auto highlight = std::make_shared<engine::Material>("UI/Default", "Highlight");
    PlinthUtils::Utility::SetMaterial(*root, highlight);
    // Index 0 is the root, 1 the shown child and 2 the hidden one.
    for (size_t i = 0; i < 3; ++i) {
        const bool active = i < 2;
        EXPECT_EQ(sprites[i]->color, (engine::Color{0.5f, 0.5f, 0.5f, active ? 0.25f : 1})) << i;
        EXPECT_EQ(texts[i]->color.a, active ? 0.5f : 1) << i;
        // Changing the alpha gives an active renderer its own material instance; the hidden one
        // keeps using the shared material.
        EXPECT_EQ(meshes[i]->materials.HasInstance(), active) << i;
        // An active renderer now reports its instance here, with alpha 0.75 and the red, green and
        // blue of the shared material.
        EXPECT_EQ(meshes[i]->SharedMaterial()->GetColor("_Color"),
                  (engine::Color{0.2f, 0.4f, 0.6f, active ? 0.75f : 1}))
            << i;
        EXPECT_EQ(images[i]->material, active ? highlight : nullptr) << i;
    }
    EXPECT_EQ(shared->GetColor("_Color").a, 1) << "the shared material is left alone";
}

TEST(PlinthUtilsSceneTest, AnimationProgressAndWorldPointsOnTheInterface) {
    testsupport::EngineHarness h;
    h.Engine().GetApplication().SetScreenSize(1080, 1920);
    engine::Scene* scene = h.Engine().CreateScene("Main");
    auto* animator = scene->CreateRoot("Hero")->AddComponent<engine::Animator>();
    engine::AnimatorLayerData layer;
    // With a length of 2, advancing "Attack" by 1.5 gives a progress of exactly 0.75, which a
    // float can hold, so the equality case below is reliable.
    for (auto [name, length] : {std::pair<const char*, float>{"Idle", 1}, {"Attack", 2}}) {
        engine::AnimatorStateData state;
        state.name = name;
        state.length = length;
        layer.states.push_back(state);
    }
    animator->controller.layers = {layer};
    animator->Play("Attack");
    animator->Advance(1.5f);  // 0.75 of the attack
    // Each row holds whether there is an animator, the state asked for, the progress asked for and
    // the answer. Reaching the progress exactly is enough, and a state that is not playing fails
    // even at 0.
    const std::tuple<bool, const char*, float, bool> checks[] = {
        {true, "Attack", 0.7f, true}, {true, "Attack", 0.75f, true}, {true, "Attack", 0.8f, false},
        {true, "Idle", 0.0f, false},  {true, "", 0.0f, false},       {false, "Attack", 0.0f, false},
    };
    for (const auto& [present, state, time, expected] : checks) {
        engine::Ref<engine::Animator> ref = present ? animator : nullptr;
        EXPECT_EQ(PlinthUtils::Utility::CheckAnimationStateProgress(ref, state, time, 0), expected)
            << state << " " << time;
    }

    // An orthographic scene camera showing 10 units across the screen's height, an overlay interface.
    auto* cameraNode = scene->CreateRoot("Camera");
    // Set back along z so that the points at depth 0 lie in front of the camera.
    cameraNode->Rect().SetLocalPosition({0, 0, -10});
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    auto* canvas = scene->CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* hud = canvas->CreateChild("Hud");
    // Moves this node 100 to the right of the canvas, which the last conversion has to subtract.
    hud->Rect().anchoredPosition = {100, 0};
    h.Step();
    EXPECT_EQ(PlinthUtils::Utility::World2Ui(*camera, nullptr, {0, 0, 0}, *canvas), (engine::Vector2{0, 0}));
    // 1920 pixels over 10 world units make 192 per unit, so (1, 2) becomes (192, 384). Relative to
    // the shifted node, x is 192 - 100 = 92.
    EXPECT_EQ(PlinthUtils::Utility::World2Ui(*camera, nullptr, {1, 2, 0}, *canvas), (engine::Vector2{192, 384}));
    EXPECT_EQ(PlinthUtils::Utility::World2Ui(*camera, nullptr, {1, 2, 0}, *hud), (engine::Vector2{92, 384}));
}

// A view of 1920 height in a scroll view, rows of 400 from the template.
struct ListRefreshFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* view = nullptr;
    engine::Node* row = nullptr;
    std::vector<std::string> asked;

    void SetUp() override {
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        auto* canvas = h.Engine().CreateScene("Main")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        view = canvas->CreateChild("List");
        view->Rect().sizeDelta = {1080, 1920};
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        auto* content = view->CreateChild("Content");
        // Starts with no height; the list sets it from its rows, as the test with init parameters
        // checks.
        content->Rect().sizeDelta = {1080, 0};
        scroll->content = content;
        scroll->viewport = view;
        row = view->CreateChild("Row");
        // A width of 360 fits three times into 1080, giving the grid its three columns, and a
        // height of 400 means that five rows at most touch the 1920 view.
        row->Rect().sizeDelta = {360, 400};
        // The template itself stays hidden; lists make their items from it by the name "Row".
        row->SetActive(false);
        h.Step();
    }
};

TEST_F(ListRefreshFixture, TheFirstRefreshInitialisesAndLaterOnesSetTheCountAndRefill) {
    auto* list = view->AddComponent<engine::LoopListView>();
    list->itemTemplates = {row};
    // The tag goes into each recorded request, so the trace tells which call's factory was asked
    // for which row.
    auto factory = [this](const char* tag) {
        return [this, tag](engine::LoopListView& v, int index) {
            asked.push_back(std::string(tag) + std::to_string(index));
            return v.NewListViewItem("Row");
        };
    };
    PlinthUtils::Utility::ListViewRefresh(nullptr, factory("a"), 3);
    PlinthUtils::Utility::ListViewRefresh(list, factory("a"), -1);
    EXPECT_FALSE(list->ListViewInited()) << "a missing view or a negative count changes nothing";

    PlinthUtils::Utility::ListViewRefresh(list, factory("a"), 2);
    EXPECT_TRUE(list->ListViewInited());
    EXPECT_EQ(asked, (std::vector<std::string>{"a0", "a1"}));
    asked.clear();
    // The factory of the first call stays; the count grows and every shown row is asked again.
    PlinthUtils::Utility::ListViewRefresh(list, factory("b"), 3);
    EXPECT_EQ(list->ItemTotalCount(), 3);
    // The tag "a" shows that the factory "b" of this call was not taken over.
    EXPECT_EQ(asked.front(), "a0");
    EXPECT_EQ(list->ShownItems().size(), 3u);

    asked.clear();
    PlinthUtils::Utility::LoopListRefresh(*list, factory("c"), 1, true);
    EXPECT_EQ(list->ItemTotalCount(), 1);
    // The single remaining row is asked for twice within this call, and still through the first
    // factory.
    EXPECT_EQ(asked, (std::vector<std::string>{"a0", "a0"}));
}

TEST_F(ListRefreshFixture, InitParametersGiveTheHeightOfRowsNotYetMeasured) {
    auto* list = view->AddComponent<engine::LoopListView>();
    list->itemTemplates = {row};
    engine::LoopListViewInitParam param;
    // The height, padding included, that a row counts for until it has been shown and measured.
    param.itemDefaultWithPaddingSize = 100;
    PlinthUtils::Utility::LoopListRefresh(
        *list, [](engine::LoopListView& v, int) { return v.NewListViewItem("Row"); }, 100, false, &param);
    // Rows 0 to 4 are shown and measured (400 each), the other 95 count 100.
    EXPECT_EQ(list->ShownItems().size(), 5u);
    // 5 * 400 + 95 * 100 = 11,500. The estimate affects the scroll range at once, before the other
    // rows exist.
    EXPECT_EQ(view->GetComponent<engine::ScrollRect>()->content->Rect().GetRect().height, 5 * 400 + 95 * 100);
}

TEST_F(ListRefreshFixture, GridAndStaggeredGridRefreshes) {
    auto* grid = view->AddComponent<engine::LoopGridView>();
    grid->itemTemplates = {row};
    PlinthUtils::Utility::LoopGridRefresh(
        *grid,
        [this](engine::LoopGridView& g, int index, int r, int c) {
            // Recorded as index:row,column, so "3:1,0" is the fourth item wrapping into the second
            // row.
            asked.push_back(std::to_string(index) + ":" + std::to_string(r) + "," + std::to_string(c));
            return g.NewListViewItem("Row");
        },
        4);
    EXPECT_EQ(asked, (std::vector<std::string>{"0:0,0", "1:0,1", "2:0,2", "3:1,0"}));
    // Later refreshes keep the factory of the first one, so none has to be passed.
    PlinthUtils::Utility::LoopGridRefresh(*grid, nullptr, 2);
    EXPECT_EQ(grid->ShownItems().size(), 2u);
    // Removed at once, so that the staggered view added next is the only list on this node.
    h.Engine().DestroyImmediate(grid);

    // Two columns; items of 300, 500, 200 and 400 go to the column that ends highest.
    auto* staggered = view->AddComponent<engine::LoopStaggeredGridView>();
    staggered->itemTemplates = {row};
    const float heights[] = {300, 500, 200, 400};
    engine::StaggeredGridLayoutParam param;
    param.columnCount = 2;
    // With this gap each column is (1080 - 20) / 2 = 530 wide, the width the factory gives its
    // items. The left edges are then -540 and -540 + 530 + 20 = 10.
    param.columnPadding = 20;
    param.itemPadding = 10;
    auto factory = [&](engine::LoopStaggeredGridView& v, int index) {
        engine::Node* item = v.NewListViewItem("Row");
        item->Rect().sizeDelta = {530, heights[index]};
        return item;
    };
    PlinthUtils::Utility::LoopStaggeredGridRefresh(*staggered, factory, 4, param);
    auto at = [&](int index) { return staggered->ShownItemByIndex(index)->Rect().anchoredPosition; };
    EXPECT_EQ(at(0), (engine::Vector2{-540, 0}));
    EXPECT_EQ(at(1), (engine::Vector2{10, 0}));
    // Item 0 ends at 300 and the item padding adds 10. Item 2 is 200 high and so ends at 510.
    EXPECT_EQ(at(2), (engine::Vector2{-540, -310}));  // under item 0 (ends at 300)
    // Column 1 ends higher, at 500 against 510, so item 3 goes there, and the padding of 10 puts
    // it at -510.
    EXPECT_EQ(at(3), (engine::Vector2{10, -510}));    // column 0 ends at 510, column 1 at 500
    PlinthUtils::Utility::LoopStaggeredGridRefresh(*staggered, factory, 1, param, true);
    EXPECT_EQ(staggered->ShownItems().size(), 1u);
}

TEST(PlinthUtilsTemplateTest, ALiveTemplateIsHandedBackAtOnceElseItIsLoadedAndKept) {
    testsupport::EngineHarness h;
    // Drops what earlier tests left in the static asset manager, so that the load below really
    // starts from this harness's content.
    AssetBundleManager::ResetStaticFields();
    h.Content().Put("Common/Templates/Tip", R"({"format": "template/1", "roots": [{"name": "Tip"}]})");
    std::vector<const engine::Template*> got;
    auto record = [&](const engine::Template* t) { got.push_back(t); };
    // Null stands for a template that is not loaded yet. The callback then waits for a later
    // frame, so nothing has arrived right after the call.
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(nullptr, "Common/Templates/Tip", record);
    EXPECT_TRUE(got.empty());
    h.StepFrames(2);
    ASSERT_EQ(got.size(), 1u);
    // Has to hold before the next line dereferences the template.
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->Root()->Name(), "Tip");
    AssetBundleManager::UnloadNotUsedBundles();
    // The load keeps one reference, so unloading unused bundles leaves the template alive for
    // whoever stored the pointer.
    EXPECT_EQ(h.Assets().RefCount("Common/Templates/Tip", engine::AssetKind::Template), 1) << "never released";

    // This path has no content behind it, which does not matter: with a live template the path is
    // not used and the callback gets the same pointer back.
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(got[0], "Common/Templates/Other", record);
    ASSERT_EQ(got.size(), 2u) << "in the same call";
    EXPECT_EQ(got[1], got[0]);
    // Done while the harness still exists, so the static manager does not carry this test's assets
    // into the next one.
    AssetBundleManager::ResetStaticFields();
}

}  // namespace
