#include <gtest/gtest.h>

#include "foundation/GameSingleton.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/SceneSingleton.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "testsupport/EngineHarness.h"

namespace {

class Manager : public GameSingleton<Manager> {
public:
    static inline int created = 0;
    int initialised = 0;

protected:
    void OnCreated() override {
        ++created;
        ++initialised;
    }
};

class SceneService : public SceneSingleton<SceneService> {
public:
    static inline int destroyed = 0;

protected:
    void OnSingletonDestroy() override { ++destroyed; }
};

TEST(GameSingleton, CreatesOnceOnAPersistentNodeAndAgainAfterItsNodeIsGone) {
    testsupport::EngineHarness h;
    Manager::created = 0;
    h.Engine().CreateScene("City");
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager* first = Manager::CreateInstance();
    EXPECT_EQ(Manager::CreateInstance(), first);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Manager::created, 1);
    EXPECT_EQ(first->initialised, 1);
    EXPECT_EQ(first->GetNode()->Name(), TypeNameOf<Manager>());
    EXPECT_EQ(first->GetNode()->GetScene(), &h.Engine().PersistentScene());
    EXPECT_TRUE(first->IsCreated());

    h.Engine().UnloadScene("City");  // a scene change leaves it alone
    EXPECT_EQ(Manager::Instance(), first);

    h.Engine().Destroy(first->GetNode());
    h.Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager* second = Manager::CreateInstance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(Manager::created, 2);
    h.Engine().Destroy(second->GetNode());
    h.Step();
}

TEST(SceneSingleton, FindsTheFirstActiveInstanceAndAgainAfterTheSceneIsReloaded) {
    testsupport::EngineHarness h;
    engine::ComponentRegistry::Instance().Register<SceneService>("SceneService");
    h.Content().Put("Scenes/Battle", R"({"format": "template/1", "roots": [
        {"name": "Off", "active": false, "components": [{"type": "SceneService"}]},
        {"name": "Services", "components": [{"type": "SceneService"}]}]})");
    EXPECT_EQ(SceneService::Instance(), nullptr);  // no scene holds one

    h.Engine().LoadSceneAsync("Battle");
    h.Step();
    SceneService* first = SceneService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode()->Name(), "Services");  // the inactive one is skipped
    const uint64_t firstId = first->Id();

    // Destroying another copy clears the cache too; the next call finds the live one again.
    SceneService::destroyed = 0;
    auto* copy = h.Engine().GetScene("Battle")->CreateRoot("Copy")->AddComponent<SceneService>();
    h.Engine().Destroy(copy);
    h.Step();
    EXPECT_EQ(SceneService::destroyed, 1);
    EXPECT_EQ(SceneService::Instance(), first);

    h.Engine().UnloadScene("Battle");
    EXPECT_EQ(SceneService::Instance(), nullptr);
    h.Engine().LoadSceneAsync("Battle");
    h.Step();
    SceneService* reloaded = SceneService::Instance();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded->Id(), firstId);
    EXPECT_EQ(reloaded->GetNode()->Name(), "Services");
}

TEST(SceneSingleton, TheQueueComponentsComeWithAScene) {
    testsupport::EngineHarness h;
    RegisterFoundationComponentTypes();
    MainThreadDelegateAction::ResetStaticFields();
    h.Content().Put("Scenes/Main", R"({"format": "template/1", "roots": [
        {"name": "Queues", "components": [{"type": "MainThreadDelegateAction"}]}]})");
    int ran = 0;
    MainThreadDelegateAction::PushLateUpdateAction([&] { ++ran; });
    h.Engine().LoadSceneAsync("Main");
    h.StepFrames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_NE(MainThreadDelegateAction::Instance(), nullptr);
}

}  // namespace
