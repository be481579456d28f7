/*
 * Drives scene loading, lookup and soft reload through a harness engine whose content comes from
 * in-memory JSON and whose frames advance only when a test steps them. Each test asks for a load,
 * steps the frames it needs, then reads the handle and the engine's scene list. LoadSceneAsync
 * adds a scene beside the others, while LoadScene replaces them and ends loads still pending. The
 * tests pin the exact frame on which results appear, so the number of steps between a request and
 * its check matters.
 */
#include <gtest/gtest.h>

#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"

namespace {

// The names are pasted into the JSON unescaped, so they must hold no quotes or backslashes. The
// root's name doubles as the child's text, which lets a test tell whose Text it found, while
// Hidden and Second are the same in each scene so that lookups have to choose between scenes.
std::string SceneJson(const std::string& root, const std::string& child) {
    return R"({"format": "template/1", "roots": [{"name": ")" + root + R"(", "children": [{"name": ")" + child +
           R"(", "components": [{"type": "engine::Text", "fields": {"text": ")" + root +
           R"("}}]}, {"name": "Hidden", "active": false, "components": [{"type": "engine::Slider"}]}]},
           {"name": "Second"}]})";
}

struct Scenes : ::testing::Test {
    testsupport::EngineHarness h;
    // Bound from h, so it has to stay declared after it: members are initialised in declaration
    // order.
    engine::Engine& e = h.Engine();
    void SetUp() override {
        h.Content().Put("Scenes/City", SceneJson("CityRoot", "Hud"));
        h.Content().Put("Scenes/Map", SceneJson("MapRoot", "Board"));
        h.Content().Put("Scenes/Loading", SceneJson("LoadingRoot", "Bar"));
    }
};

TEST_F(Scenes, LoadSideBySideByAddressCompletingOnALaterFrame) {
    auto city = e.LoadSceneAsync("City");
    auto map = e.LoadSceneAsync("Map");
    EXPECT_FALSE(city.IsDone());
    // Asking for a scene does not register it; it can be looked up only once its load is done.
    EXPECT_EQ(e.GetScene("City"), nullptr);
    h.Step();
    ASSERT_TRUE(city.IsDone());
    ASSERT_TRUE(map.IsDone());
    EXPECT_FALSE(city.Failed());
    EXPECT_EQ(e.ActiveSceneName(), "City") << "the first loaded scene becomes active";
    EXPECT_EQ(city.GetScene()->RootCount(), 2u);
    auto* hud = e.Find("CityRoot/Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->GetComponent<engine::Text>()->IsCreated()) << "activated on load";
    EXPECT_EQ(e.Find("CityRoot/Hidden"), nullptr) << "finds see active nodes only";
    EXPECT_NE(e.Find("MapRoot/Board"), nullptr);
    EXPECT_EQ(e.Find("Board"), e.Find("MapRoot/Board")) << "a plain name is found at any depth";
    EXPECT_EQ(e.Find("Hidden"), nullptr);
    // Both scenes have a root called Second, so this result depends on City having been requested
    // before Map.
    EXPECT_EQ(e.Find("Second")->GetScene()->Name(), "City") << "scenes in load order";
    EXPECT_TRUE(e.SetActiveScene("Map"));
    EXPECT_EQ(e.ActiveSceneName(), "Map");
    EXPECT_FALSE(e.SetActiveScene("Nowhere"));
    EXPECT_EQ(e.Assets().LiveOperationCount(), 0u) << "the scene asset is released once built";
}

TEST_F(Scenes, AwaitableAndFailingWithTheAddress) {
    struct Waiter : engine::Component {};
    e.CreateScene("Boot");
    auto* w = e.GetScene("Boot")->CreateRoot("W")->AddComponent<Waiter>();
    int64_t doneAt = -1;
    // The lambda captures nothing and takes its references as parameters. A coroutine frame keeps
    // its parameters but not the closure, which dies at the end of this statement, so captured
    // variables would dangle after the first suspension.
    w->StartRoutine([](engine::Engine& e, int64_t& at) -> engine::Routine {
        auto op = e.LoadSceneAsync("City");
        co_await engine::WaitForOperation(op);
        at = e.FrameCount();
    }(e, doneAt));
    auto missing = e.LoadSceneAsync("Nowhere");
    h.StepFrames(2);
    // The initial -1 separates a routine that never resumed from one that resumed on a given
    // frame.
    EXPECT_EQ(doneAt, 1);
    EXPECT_TRUE(missing.Failed());
    EXPECT_NE(missing.Error().find("Scenes/Nowhere"), std::string::npos);
}

TEST_F(Scenes, StartSceneReplacesOthersPersistentRootSurvives) {
    std::vector<std::string> hooks;
    // The flag prints as 0 or 1, so the recorded strings show both the order of the hooks and
    // whether the scene existed when each ran.
    e.BeforeFirstSceneLoad.Add([&] { hooks.push_back("before:" + std::to_string(e.GetScene("Loading") != nullptr)); });
    e.AfterFirstSceneLoad.Add([&] { hooks.push_back("after:" + std::to_string(e.GetScene("Loading") != nullptr)); });
    auto first = e.LoadScene("Loading");
    h.Step();
    EXPECT_FALSE(first.IsDone()) << "a start-scene load completes on a later frame";
    h.Step();
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(hooks, (std::vector<std::string>{"before:0", "after:1"}));

    engine::Node* keeper = e.GetScene("Loading")->CreateRoot("Keeper");
    // The keeper starts out in Loading, the scene about to be replaced; without this call it would
    // not be expected to outlive the next load.
    e.MakePersistent(keeper);
    EXPECT_TRUE(keeper->ActiveInHierarchy());
    auto city = e.LoadScene("City");
    h.StepFrames(2);
    ASSERT_TRUE(city.IsDone());
    EXPECT_EQ(e.GetScene("Loading"), nullptr);
    EXPECT_EQ(e.ActiveSceneName(), "City");
    EXPECT_EQ(e.Find("Keeper"), keeper);
    EXPECT_EQ(hooks.size(), 2u) << "the hooks run around the first load only";
}

TEST_F(Scenes, AStartSceneLoadEndsTheSideBySideLoadsStillUnderWay) {
    e.LoadScene("Loading");
    h.StepFrames(2);
    // Only Map is slowed, so after one step City is done while Map is still pending, which is the
    // mixed state this test needs.
    h.SetLatency("Scenes/Map", 5);
    auto city = e.LoadSceneAsync("City");
    auto map = e.LoadSceneAsync("Map");
    h.Step();
    ASSERT_TRUE(city.IsDone());
    ASSERT_FALSE(map.IsDone());

    // A reload: the slow load of Map belongs to the world being replaced.
    auto again = e.LoadScene("Loading");
    auto late = e.LoadSceneAsync("Map");  // asked for in the same frame, before the replacement starts
    h.Step();
    EXPECT_TRUE(map.Failed());
    EXPECT_TRUE(late.Failed());
    EXPECT_EQ(map.Error(), "Superseded by the load of Loading");
    EXPECT_EQ(map.GetScene(), nullptr);
    // Eight frames run past the latency of 5, so a superseded Map load that still finished would
    // show up in the scene list below.
    h.StepFrames(8);
    ASSERT_TRUE(again.IsDone());
    EXPECT_FALSE(again.Failed());
    std::vector<std::string> names;
    for (engine::Scene* s : e.LoadedScenes()) names.push_back(s->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Loading", e.PersistentScene().Name()})) << "only the start scene";

    // The new world loads Map again without a clash.
    auto map2 = e.LoadSceneAsync("Map");
    // The latency set above still applies, hence six steps here instead of one.
    h.StepFrames(6);
    ASSERT_TRUE(map2.IsDone());
    EXPECT_FALSE(map2.Failed()) << map2.Error();
    EXPECT_EQ(e.Assets().LiveOperationCount(), 0u) << "the superseded loads' assets are released";
}

TEST_F(Scenes, FindComponentsAcrossScenesIncludingOrExcludingInactive) {
    e.LoadSceneAsync("City");
    e.LoadSceneAsync("Map");
    h.Step();
    // The sliders sit on the inactive Hidden nodes, so the default search misses them and passing
    // true finds one in each scene.
    EXPECT_EQ(e.FindComponent<engine::Slider>(), nullptr);
    ASSERT_NE(e.FindComponent<engine::Slider>(true), nullptr);
    EXPECT_EQ(e.FindComponent<engine::Slider>(true)->GetNode()->Path(), "CityRoot/Hidden");
    auto texts = e.FindComponents<engine::Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "CityRoot");  // scene order, then depth-first
    EXPECT_EQ(texts[1]->text, "MapRoot");
    EXPECT_EQ(e.FindComponents<engine::Slider>(true).size(), 2u);
}

TEST_F(Scenes, SoftReloadDestroysActiveNodesExceptExemptOnes) {
    e.LoadSceneAsync("City");
    h.Step();
    engine::Node* persistent = e.GetScene("City")->CreateRoot("Net");
    e.MakePersistent(persistent);
    engine::Node* exemptChild = e.Find("CityRoot/Hud");
    exemptChild->SetReloadExempt(true);
    engine::NodeRef second = e.Find("Second");
    engine::NodeRef net = persistent;
    // Looked up from its parent node, because the engine-wide Find skips inactive nodes and would
    // give an empty reference.
    engine::NodeRef hidden = e.GetScene("City")->RootNodes()[0]->Find("Hidden");
    e.DestroyAllForReload();
    EXPECT_TRUE(second) << "deferred to the end of the frame";
    h.Step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(net) << "the persistent root is included";
    EXPECT_TRUE(hidden) << "inactive nodes are not destroyed";
    // The full path still resolves, so CityRoot, which is not exempt itself, also stays in place
    // above its exempt child.
    EXPECT_NE(e.Find("CityRoot/Hud"), nullptr) << "exempt nodes stay";
}

}  // namespace
