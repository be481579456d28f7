// Pins the order of a frame and the lifecycle rules with one recorded trace.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

std::vector<std::string> trace;
std::function<void(const std::string&)> script;

class Tracer : public engine::Component {
public:
    std::string label;
    void Log(const char* what) {
        std::string entry = label + ":" + what;
        trace.push_back(entry);
        if (script) script(entry);
    }

protected:
    void OnCreate() override { Log("create"); }
    void OnEnable() override { Log("enable"); }
    void OnStart() override { Log("start"); }
    void OnUpdate() override { Log("update"); }
    void OnLateUpdate() override { Log("late"); }
    void OnEndOfFrame() override { Log("eof"); }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }
    void OnFocusChanged(bool focused) override { Log(focused ? "focus" : "unfocus"); }
};

engine::Routine Watch(Tracer* owner) {
    owner->Log("routine-begin");
    co_await engine::NextFrame();
    owner->Log("routine");
    co_await engine::WaitForEndOfFrame();
    owner->Log("routine-eof");
}

std::unique_ptr<engine::Node> MakeNode(const std::string& name, const std::string& label, bool active = true) {
    auto node = std::make_unique<engine::Node>(name);
    node->AddComponent<Tracer>()->label = label;
    node->SetActive(active);
    return node;
}

std::vector<std::string> Take() { return std::exchange(trace, {}); }

using Trace = std::vector<std::string>;

TEST(LifecycleTrace, FrameOrderAndLifecycleRules) {
    auto& type = engine::ComponentRegistry::Instance().Register<Tracer>("Tracer");
    type.fields.clear();
    engine::AddField(type, "label", &Tracer::label);
    testsupport::EngineHarness h;
    h.Content().Put("Data/Note", "hello");
    h.Content().Put("Scenes/Extra", R"({"format": "template/1", "root": {"name": "S",
        "components": [{"type": "Tracer", "fields": {"label": "s"}}]}})");
    engine::Engine& e = h.Engine();
    engine::Scene* scene = e.CreateScene("Main");

    // Prototypes live in no scene: adding components and children runs nothing.
    auto proto = MakeNode("P", "p");
    auto inactiveProto = MakeNode("Q", "q", false);

    auto a = MakeNode("A", "a");
    a->AddChild(MakeNode("B", "b"));
    a->AddChild(MakeNode("C", "c", false));
    EXPECT_TRUE(Take().empty());

    // Activation is synchronous and pre-order; an inactive child is left alone.
    engine::Node* root = scene->AddRoot(std::move(a));
    EXPECT_EQ(Take(), (Trace{"a:create", "a:enable", "b:create", "b:enable"}));

    Tracer* ta = root->GetComponent<Tracer>();
    ta->StartRoutine(Watch(ta));
    auto note = e.Assets().Load("Data/Note", engine::AssetKind::Text);
    note.Completed([](const engine::AssetHandle&) { trace.push_back("asset"); });
    e.LoadSceneAsync("Extra");
    e.SetCompletionSource(engine::CompletionSlot::WebRequests, [](int64_t) { trace.push_back("web"); });
    e.SetCompletionSource(engine::CompletionSlot::Downloads, [](int64_t) { trace.push_back("download"); });
    h.Focus(false);
    EXPECT_EQ(Take(), (Trace{"a:routine-begin"}));

    h.Step();
    EXPECT_EQ(Take(), (Trace{"asset",     "s:create",  "s:enable",  "web",          "download", "a:unfocus",
                             "b:unfocus", "s:unfocus", "a:start",   "b:start",      "s:start",  "a:update",
                             "b:update",  "s:update",  "a:routine", "a:late",       "b:late",   "s:late",
                             "a:eof",     "b:eof",     "s:eof",     "a:routine-eof"}));
    e.UnloadScene("Extra");
    EXPECT_EQ(Take(), (Trace{"s:disable", "s:destroy"}));
    e.SetCompletionSource(engine::CompletionSlot::WebRequests, nullptr);
    e.SetCompletionSource(engine::CompletionSlot::Downloads, nullptr);

    // Frame 2: during a's update, activate C, instantiate an active and an inactive copy, destroy B.
    engine::Node* b = root->Find("B");
    script = [&](const std::string& entry) {
        if (entry != "a:update" || e.FrameCount() != 2) return;
        root->Find("C")->SetActive(true);
        engine::Node* copy = e.Instantiate(*proto, root);
        trace.push_back("instantiated " + copy->Name());
        e.Instantiate(*inactiveProto, root, "Q2");
        trace.push_back("instantiated Q2");
        e.Destroy(b);
        trace.push_back(std::string("after destroy: ") + (e.Find("A/B") == b ? "found" : "gone"));
    };
    h.Step();
    script = nullptr;
    EXPECT_EQ(Take(), (Trace{"a:update", "c:create", "c:enable", "p:create", "p:enable", "instantiated P (Copy)",
                             "instantiated Q2", "after destroy: found",
                             // B keeps its frame code until the end of the frame; C and P join next frame
                             "b:update", "a:late", "b:late", "a:eof", "b:eof", "b:disable", "b:destroy"}));
    EXPECT_EQ(root->Find("B"), nullptr);

    h.Step();
    EXPECT_EQ(Take(), (Trace{"c:start", "p:start", "a:update", "c:update", "p:update", "a:late", "c:late", "p:late",
                             "a:eof", "c:eof", "p:eof"}));

    // Deactivating the root disables everything enabled below; nothing runs while inactive.
    root->SetActive(false);
    EXPECT_EQ(Take(), (Trace{"a:disable", "c:disable", "p:disable"}));
    h.StepFrames(2);
    EXPECT_TRUE(Take().empty());

    // Reactivation enables again without create; start does not run twice. Q2 stays inactive (never created).
    root->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"a:enable", "c:enable", "p:enable"}));

    // A component's own flag is independent of its node.
    Tracer* tc = root->Find("C")->GetComponent<Tracer>();
    tc->SetEnabled(false);
    EXPECT_EQ(Take(), (Trace{"c:disable"}));
    h.Step();
    EXPECT_EQ(Take(), (Trace{"a:update", "p:update", "a:late", "p:late", "a:eof", "p:eof"}));

    // Deferred destroy of the whole tree: disable of the enabled ones, then destroy of the created ones.
    e.Destroy(root);
    h.Step();
    EXPECT_EQ(Take(), (Trace{"a:update", "p:update", "a:late", "p:late", "a:eof", "p:eof", "a:disable", "p:disable",
                             "a:destroy", "c:destroy", "p:destroy"}));
    EXPECT_EQ(scene->RootCount(), 0u);
}

// A handler that destroys its own node at once must not touch freed memory (the sanitiser run checks).
bool sawOwnDestroy = false;

class SelfDestroyer : public engine::Component {
protected:
    void OnUpdate() override {
        GetEngine()->DestroyImmediate(GetNode());
        // The node is logically gone, its memory lives until the end of the frame.
        sawOwnDestroy = GetNode()->IsDestroyed() && IsDestroyed();
    }
};

TEST(LifecycleTrace, HandlerDestroysItsOwnNodeAtOnce) {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::Node* n = scene->CreateRoot("Doomed");
    auto* c = n->AddComponent<SelfDestroyer>();
    engine::Ref<SelfDestroyer> ref(c);
    engine::NodeRef nodeRef(n);
    h.Step();
    EXPECT_TRUE(sawOwnDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(scene->RootCount(), 0u);
}

}  // namespace

namespace {

class Thrower : public engine::Component {
public:
    int updates = 0;

protected:
    void OnUpdate() override {
        ++updates;
        throw std::runtime_error("bad update");
    }
};

class Counter : public engine::Component {
public:
    int updates = 0;
    bool enableSibling = false;
    Counter* sibling = nullptr;

protected:
    void OnStart() override {
        if (enableSibling && sibling) sibling->SetEnabled(true);
    }
    void OnUpdate() override { ++updates; }
};

TEST(LifecycleTrace, AThrowingHandlerIsLoggedWithItsPathAndTheFrameGoesOn) {
    testsupport::LogCapture log;
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Root");
    auto* thrower = root->CreateChild("Bad")->AddComponent<Thrower>();
    auto* counter = root->AddComponent<Counter>();
    h.StepFrames(2);
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(counter->updates, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Root/Bad"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad update"));
}

TEST(LifecycleTrace, AComponentEnabledInTheStartPassStartsAndUpdatesInTheSameFrame) {
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Root");
    auto* first = root->AddComponent<Counter>();
    auto* second = root->AddComponent<Counter>();
    second->SetEnabled(false);
    first->enableSibling = true;
    first->sibling = second;
    h.Step();
    EXPECT_TRUE(second->IsStarted()) << "the start pass repeats until none is pending";
    EXPECT_EQ(second->updates, 1);
}

}  // namespace

// A soft reload from inside a frame: the world it destroys is switched off at once, so nothing of it (a later
// update, a routine, a late update) runs in the rest of the frame; the destruction still waits for its end.
TEST(LifecycleTrace, TheReloadsWorldRunsNothingInTheRestOfTheFrame) {
    testsupport::EngineHarness h;
    engine::Engine& e = h.Engine();
    engine::Node* first = e.CreateScene("Main")->AddRoot(MakeNode("A", "a"));
    engine::Node* second = e.CreateScene("Other")->AddRoot(MakeNode("B", "b"));
    Tracer* tb = second->GetComponent<Tracer>();
    tb->StartRoutine(Watch(tb));
    h.Step();
    Take();
    script = [&](const std::string& entry) {
        if (entry == "a:update") e.DestroyAllForReload();
    };
    engine::NodeRef kept = first;
    h.Step();
    script = nullptr;
    EXPECT_EQ(Take(), (Trace{"a:update", "a:disable", "b:disable", "a:destroy", "b:destroy"}));
    EXPECT_FALSE(kept);
}
