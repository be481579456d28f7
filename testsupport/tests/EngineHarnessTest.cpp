/*
 * Checks the harness that engine tests stand on: touches by node path, frame stepping, waiting for
 * another thread, scripted web replies, stored settings and the main thread waker. The harness
 * runs frames when a test asks for them, so the tests act first, then step, and can compare frame
 * counts exactly. ColliderScene builds the scene for the touch tests and its PointerLog components
 * record what arrives. The settings test makes its engines by hand, as it needs two in turn on one
 * folder.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Exceptions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Files.h"
#include "platform/engine/HttpScriptedBackend.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Web.h"
#include "platform/engine/ui/Raycaster.h"
#include "testsupport/EngineHarness.h"

namespace {

// Writes every pointer event it gets with its screen position.
class PointerLog : public engine::Component, public engine::IPointerHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(const engine::PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Add("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { Add("click", e); }
    void OnBeginDrag(const engine::PointerEvent& e) override { Add("begin", e); }
    void OnDrag(const engine::PointerEvent& e) override { Add("drag", e); }
    void OnEndDrag(const engine::PointerEvent& e) override { Add("end", e); }

private:
    // The casts cut off the fraction, so a position of 299.9 would be written as 299.
    void Add(const char* kind, const engine::PointerEvent& e) {
        events.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)));
    }
};

// Two scene objects under no canvas, 100 pixels wide, seen by an orthographic collider camera on a 1000 x 1000
// screen (100 pixels a unit, the origin at the screen's centre): "Board/Left" at (-2, 0) with a box collider on
// a child, "Board/Right" at (2, 0) with its own.
struct ColliderScene {
    // The two log pointers lead into the scene of h's engine, so they can be used only while h
    // exists.
    testsupport::EngineHarness h;
    PointerLog* left = nullptr;
    PointerLog* right = nullptr;
    ColliderScene() {
        h.Engine().GetApplication().SetScreenSize(1000, 1000);
        engine::Scene* scene = h.Engine().CreateScene("Main");
        engine::Node* camera = scene->CreateRoot("Camera");
        // The camera stands at z -10 and the objects at z 0, so moving an object to z -1 brings it
        // nearer to the camera and in front of the others.
        camera->Rect().SetLocalPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::Physics2DRaycaster>();
        engine::Node* board = scene->CreateRoot("Board");
        engine::Node* l = board->CreateChild("Left");
        l->Rect().SetLocalPosition({-2, 0, 0});
        // The collider sits on a child and the log on its parent, so a hit on "Area" has to be
        // passed up to "Left". "Right" has both on one node and covers the direct case.
        l->CreateChild("Area")->AddComponent<engine::BoxCollider2D>();
        left = l->AddComponent<PointerLog>();
        engine::Node* r = board->CreateChild("Right");
        r->Rect().SetLocalPosition({2, 0, 0});
        r->AddComponent<engine::BoxCollider2D>();
        right = r->AddComponent<PointerLog>();
    }
};

TEST(EngineHarness, ASceneObjectWithAColliderIsTouchedThroughTheRaycasterAtScreenPoints) {
    ColliderScene s;
    EXPECT_EQ(s.h.ScreenCentre("Board/Left"), (engine::Vector2{300, 500}));
    EXPECT_EQ(s.h.ScreenCentre("Board/Right"), (engine::Vector2{700, 500}));

    s.h.Tap("Board/Left");
    s.h.Step();
    EXPECT_EQ(s.left->events, (std::vector<std::string>{"down 300,500", "up 300,500", "click 300,500"}));

    s.left->events.clear();
    s.h.Press("Board/Left");
    s.h.Step();
    EXPECT_EQ(s.left->events, (std::vector<std::string>{"down 300,500"})) << "held until the release";
    s.h.Release("Board/Left");
    s.h.Step();
    EXPECT_EQ(s.left->events, (std::vector<std::string>{"down 300,500", "up 300,500", "click 300,500"}));

    // The drag stays with the object it started on, even over the other one, and is no tap.
    s.left->events.clear();
    s.h.Drag("Board/Left", {300, 500}, {700, 540}, 2);
    s.h.Step();
    // Two moves split the way at 500,520. The first brings begin and drag together, the second
    // another drag, and the release gives up before end, with no click.
    EXPECT_EQ(s.left->events, (std::vector<std::string>{"down 300,500", "begin 500,520", "drag 500,520", "drag 700,540",
                                                        "up 700,540", "end 700,540"}));
    EXPECT_TRUE(s.right->events.empty());
}

TEST(EngineHarness, ATouchByPathOnASceneObjectMustHitIt) {
    ColliderScene s;
    // The right object covers the left one's point.
    s.h.Engine().Find("Board/Right")->Rect().SetLocalPosition({-2, 0, -1});
    // "Right" is now nearer to the camera and would take the touch. The throw keeps a test from
    // going on after touching the wrong object.
    EXPECT_THROW(s.h.Tap("Board/Left"), InvalidOperationException);
    EXPECT_THROW(s.h.Drag("Board/Left", {300, 500}, {400, 500}), InvalidOperationException);
    // Beside both objects.
    EXPECT_THROW(s.h.Drag("Board/Right", {900, 900}, {950, 900}), InvalidOperationException);
    s.h.Step();
    EXPECT_TRUE(s.left->events.empty());
}

TEST(EngineHarness, StepsFramesSecondsAndUntil) {
    testsupport::EngineHarness h;
    h.StepFrames(3);
    EXPECT_EQ(h.Engine().FrameCount(), 3);
    h.StepSeconds(1.0, 0.1);
    EXPECT_EQ(h.Engine().FrameCount(), 13);
    // Ten frames of 0.1 s make 1.0 s, and the three frames before them add 0.05 s, or 1/60 s each.
    EXPECT_NEAR(h.Engine().RealtimeSinceStartup(), 1.05, 1e-9);
    // From frame 13 the condition holds after 7 frames, within the limit of 10, and the run stops
    // there. The next call uses up its 5 frames, giving 25.
    EXPECT_TRUE(h.RunUntil([&] { return h.Engine().FrameCount() == 20; }, 10));
    EXPECT_FALSE(h.RunUntil([] { return false; }, 5));
    EXPECT_EQ(h.Engine().FrameCount(), 25);
    EXPECT_TRUE(std::filesystem::is_directory(h.DataFolder()));
}

TEST(EngineHarness, RunUntilExternalSeesPushesFromAnotherThreadWithoutSleeping) {
    testsupport::EngineHarness h;
    std::mutex mutex;
    std::vector<int> queue;  // what another thread hands to the main thread
    std::vector<int> drained;
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i) {
            {
                // The lock ends with this block, before the notify, so the woken thread does not
                // find the mutex still held here.
                std::lock_guard lock(mutex);
                queue.push_back(i);
            }
            h.NotifyExternal();
        }
    });
    bool ok = h.RunUntilExternal(
        [&] {
            std::lock_guard lock(mutex);
            drained.insert(drained.end(), queue.begin(), queue.end());
            queue.clear();
            return drained.size() == 3;
        },
        std::chrono::seconds(10));
    // The thread must be joined before it is destroyed, as destroying a joinable std::thread ends
    // the program.
    worker.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(drained, (std::vector<int>{1, 2, 3}));

    // Work that needs frames after the push still completes: frames go on while waiting.
    int64_t pushedAt = -1;
    // Atomic because the worker writes it while the predicate reads it; pushedAt is used by the
    // predicate alone.
    std::atomic<bool> pushed{false};
    std::thread late([&] {
        pushed = true;
        h.NotifyExternal();
    });
    bool done = h.RunUntilExternal(
        [&] {
            // Notes the frame in which the push is first seen. Seen at frame 40, the wait ends at
            // frame 43, and no further notify comes in between, so the wait itself has to keep the
            // frames running.
            if (pushed && pushedAt < 0) pushedAt = h.Engine().FrameCount();
            return pushedAt >= 0 && h.Engine().FrameCount() >= pushedAt + 3;
        },
        std::chrono::seconds(10));
    late.join();
    EXPECT_TRUE(done);

    // Nothing comes: false once the real timeout passes.
    EXPECT_FALSE(h.RunUntilExternal([] { return false; }, std::chrono::milliseconds(20)));
}

}  // namespace

TEST(EngineHarness, WebRequestsCompleteInTheFrameAfterTheRequest) {
    using testsupport::EngineHarness;
    EngineHarness h;
    // The reply is set for the base address and also answers the longer address requested under
    // it.
    h.Http().ReplyText("http://config/", 200, "{\"ok\":1}");
    std::vector<int64_t> seen;
    auto op = h.Engine().GetWeb().Get("http://config/get_config/", 5,
                                      [&](const engine::HttpOperation&) { seen.push_back(h.Engine().FrameCount()); });
    EXPECT_TRUE(seen.empty());  // never inside the requesting call
    const int64_t requested = h.Engine().FrameCount();
    ASSERT_TRUE(h.RunUntil([&] { return !seen.empty(); }, 5));
    EXPECT_EQ(seen, std::vector<int64_t>{requested + 1});
    EXPECT_EQ(op->Result().status, 200);
}

TEST(EngineHarness, StoredSettingsLiveInTheDataFolderAcrossEngines) {
    using testsupport::TempDir;
    TempDir folder;
    // Each engine gets its own clock and web backend. The folder is all they share, so a value the
    // second one finds came through it.
    auto makeEngine = [&] {
        engine::EngineOptions o;
        o.clock = std::make_shared<engine::ManualClock>();
        o.dataFolder = folder.Path();
        o.httpBackend = std::make_unique<engine::HttpScriptedBackend>();
        return std::make_unique<engine::Engine>(std::move(o));
    };
    {
        // This engine is destroyed at the end of the block, before the second is made, so the
        // settings must come from the folder.
        auto first = makeEngine();
        first->GetSettings().SetInt("Volume", 7);
        first->GetSettings().SetString("Account", "player-1");
        ASSERT_TRUE(first->GetSettings().Save());
    }
    auto second = makeEngine();
    EXPECT_EQ(second->GetSettings().GetInt("Volume"), 7);
    EXPECT_EQ(second->GetSettings().GetString("Account"), "player-1");
    EXPECT_EQ(second->GetFiles().DataPath(), std::filesystem::absolute(folder.Path()));
}

namespace {

TEST(EngineHarness, InstallsTheMainThreadWakerForItsLifetime) {
    std::atomic<int> outerWakes = 0;
    engine::SetMainThreadWaker([&] { ++outerWakes; });
    {
        testsupport::EngineHarness h;
        std::thread worker([] { engine::WakeMainThread(); });
        worker.join();
        EXPECT_EQ(outerWakes.load(), 0);  // the harness's waker took the wake
    }
    engine::WakeMainThread();
    EXPECT_EQ(outerWakes.load(), 1);  // the previous waker is back once the harness has gone
    // The waker refers to the local outerWakes, so it must be cleared before the test returns.
    engine::SetMainThreadWaker(nullptr);
}

}  // namespace
