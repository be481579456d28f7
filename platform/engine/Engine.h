#pragma once
// The headless engine: scenes, the frame, time, routines, and the owners of assets and input.
//
// Step(dt) runs one frame, in this order:
//   1. clock and time values (frame count, scaled and unscaled delta and time; real time is read live)
//   2. a due start-scene load (replacing every other scene)
//   3. asynchronous completions, in (due frame, request order) within each source, sources in this order:
//      assets, scenes, web requests, downloads
//   4. input (touches hit-tested through the raycaster of ui/Raycaster.h) and focus/pause notifications
//   5. the start pass, repeated until no start is pending
//   6. updates
//   7. tweens (tween/TweenRunner.h)
//   8. routine resumptions (registration order), then delayed calls
//   9. late updates
//  10. root canvases placed on the screen, the layout pass (ui/Layout.h), end-of-frame handlers, then
//      end-of-frame waits of routines
//  11. deferred destroys
//  12. reclaim of the memory of destroyed objects
// Per-phase lists hold components in enable order; a component enabled during a pass joins in the next
// frame (it is started first).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace engine {

class Application;
class AssetCatalogue;
class AudioLog;
class Files;
class GuidSource;
class IHttpBackend;
class Settings;
class Web;
class IContentStore;
class Random;
class Input;
class ObjectPool;
class Template;
struct HttpResult;
struct SceneLoad;

// The slots of the completion phase, run in this order.
enum class CompletionSlot { Assets = 0, Scenes = 1, WebRequests = 2, Downloads = 3 };

// A scene load by name: done once the scene is loaded and active in the hierarchy (or failed).
class SceneOperation {
public:
    SceneOperation() = default;
    explicit SceneOperation(std::shared_ptr<SceneLoad> load) : load_(std::move(load)) {}
    bool IsDone() const;
    bool Failed() const;
    const std::string& Error() const;
    Scene* GetScene() const;

private:
    std::shared_ptr<SceneLoad> load_;
};

struct EngineOptions {
    std::shared_ptr<IClock> clock;             // a SteadyClock when empty
    std::shared_ptr<IContentStore> content;    // what the asset catalogue serves; empty store when null
    std::shared_ptr<IContentStore> resources;  // built-in resources, loaded synchronously by path
    uint32_t randomSeed = 5489u;
    uint64_t guidSeed = 0;                            // 0: seeded from the device
    std::filesystem::path dataFolder = "data";        // the application's data folder (created when missing)
    std::filesystem::path contentFolder = "content";  // read-only built-in content
    std::unique_ptr<IHttpBackend> httpBackend;        // the network when null
};

class Engine {
public:
    using CompletionSource = std::function<void(int64_t frame)>;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine most recently made and not yet destroyed (one per process in the app).
    static Engine* Current();
    // The current engine's stored settings; null without an engine.
    static Settings* CurrentSettings();

    void Step(double dt);

    // Time values of the current frame.
    int64_t FrameCount() const { return frameCount_; }
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Real seconds since the engine started, read live from the clock.
    double RealtimeSinceStartup() const;
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // The largest scaled delta a frame takes (longer frames are cut to it); the unscaled delta is not cut.
    double MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }
    int64_t UnixMillis() const { return clock_->UnixMillis(); }
    int32_t UtcOffsetSeconds() const { return clock_->UtcOffsetSeconds(); }
    IClock& Clock() const { return *clock_; }
    // The general random source (never the battle's) and the GUID source, both seedable.
    Random& GetRandom() { return *random_; }
    GuidSource& Guids() { return *guids_; }
    std::string NewGuid();

    AssetCatalogue& Assets() { return *assets_; }
    Input& GetInput() { return *input_; }
    ObjectPool& Pool() { return *pool_; }
    // The data and content folders, the stored settings (in the data folder), the app facade and the web layer
    // (its requests complete in the WebRequests slot).
    Files& GetFiles() { return *files_; }
    Settings& GetSettings() { return *settings_; }
    Application& GetApplication() { return *application_; }
    Web& GetWeb() { return *web_; }
    // What the audio stand-ins would have played (audio/Audio.h).
    AudioLog& Audio() { return *audio_; }

    // Replaces a completion slot's source (the web backend plugs its requests in here).
    void SetCompletionSource(CompletionSlot slot, CompletionSource source);

    // Scenes.
    // An empty loaded scene, side by side with the others (code-built scenes and tests).
    Scene* CreateScene(std::string name);
    // Loads "Scenes/" + name side by side; activated when it completes (on a later frame).
    SceneOperation LoadSceneAsync(const std::string& name);
    // Loads a scene replacing every other (the persistent root stays): done at the next frame's start-scene
    // step, completing on a later frame.
    SceneOperation LoadScene(const std::string& name);
    void UnloadScene(const std::string& name);
    Scene* GetScene(std::string_view name) const;
    std::vector<Scene*> LoadedScenes() const;  // the persistent root's scene last
    Scene* ActiveScene() const { return activeScene_; }
    std::string ActiveSceneName() const;
    bool SetActiveScene(std::string_view name);
    // The persistent root survives scene changes.
    Scene& PersistentScene() { return *persistent_; }
    void MakePersistent(Node* node);
    Event<> BeforeFirstSceneLoad;
    Event<> AfterFirstSceneLoad;

    // Finds across loaded scenes, active nodes only: a plain name anywhere (depth-first, scene order), or an
    // "a/b" path from a root.
    Node* Find(std::string_view path) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (Scene* s : LoadedScenes())
            for (Node* root : s->RootNodes())
                if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : LoadedScenes())
            for (Node* root : s->RootNodes()) root->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // Soft reload: destroys every active node of every loaded scene (the persistent root included) except
    // exempt nodes; unloads assets no longer referenced.
    void DestroyAllForReload();
    int UnloadUnusedAssets();

    // Objects.
    // Deferred: the node stays a child, keeps its frame code and answers lookups until the end of the frame.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // At once (handlers run now); the memory still goes only at the end of the frame.
    void DestroyImmediate(Node* node);
    void DestroyImmediate(Component* component);
    // Copies a tree (components from the registry, serialised fields, references inside remapped) under
    // `parent`, or as a root of the active scene. The copy's name is the source's with " (Copy)" unless given.
    Node* Instantiate(const Node& source, Node* parent = nullptr, std::string name = {});
    Node* Instantiate(const Template& source, Node* parent = nullptr, std::string name = {});

    // Application focus and pause: components hear them in the next frame's input phase.
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    bool Focused() const { return focused_; }
    bool Paused() const { return paused_; }

    // Number of routines alive (tests).
    size_t RoutineCount() const;

private:
    friend class Component;
    friend class Node;
    friend class Scene;
    friend class RoutineHandle;
    friend void detail::SetWait(Routine::Handle, RoutineWait::Kind, double, std::function<bool()>);

    struct DelayedCall {
        Ref<Component> owner;
        int64_t frame;
        double deadline;
        std::function<void()> action;
    };

    HttpResult ReadContentFile(std::string_view path) const;

    // Lifecycle.
    void RefreshActive(Node& node);
    void Activate(Node& node);
    void Deactivate(Node& node);
    void OnComponentAdded(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Unlist(Component& c);
    void DestroyNodeNow(Node& node);
    void DestroyComponentNow(Component& c);
    void RunDestroyHandlers(Node& node);
    void MarkTreeDestroyed(Node& node);
    void ReloadDestroy(Node& node);
    void UnloadSceneNow(Scene& scene);

    // Phases.
    void RunPhase(std::vector<Component*>& list, uint32_t phase);
    void RunStartPass();
    void RunRoutines(bool endOfFrame);
    void RunDelayedCalls();
    void RunDestroys();
    void CompleteScenes(int64_t frame);
    void StartDueSceneLoad();

    // Routines.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);
    void ResumeRoutine(const std::shared_ptr<RoutineState>& state);
    void FinishRoutine(RoutineState& state);
    void StopRoutine(RoutineState& state);
    bool WaitIsDue(RoutineState& state);

    std::shared_ptr<IClock> clock_;
    double startRealtime_ = 0.0;
    int64_t frameCount_ = 0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double timeScale_ = 1.0;
    double maximumDeltaTime_ = 1.0 / 3.0;
    std::unique_ptr<Random> random_;
    std::unique_ptr<GuidSource> guids_;
    bool stepping_ = false;

    std::unique_ptr<AssetCatalogue> assets_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<Web> web_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<ObjectPool> pool_;
    std::unique_ptr<AudioLog> audio_;
    std::vector<CompletionSource> completionSources_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;
    std::shared_ptr<SceneLoad> dueStartScene_;
    bool firstSceneLoaded_ = false;

    std::vector<Component*> startPending_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> endOfFrame_;
    int passDepth_ = 0;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<DelayedCall> delayedCalls_;

    std::vector<NodeRef> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<Node>> reclaimNodes_;
    std::vector<std::unique_ptr<Component>> reclaimComponents_;
    std::vector<std::unique_ptr<Scene>> reclaimScenes_;

    std::vector<bool> focusEvents_;
    std::vector<bool> pauseEvents_;
    bool focused_ = true;
    bool paused_ = false;
};

}  // namespace engine
