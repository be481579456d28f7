/*
 * Runs the engine one frame at a time and drives the life cycle of nodes and components. Step
 * advances the time values, then runs completions, input, starts, updates, routines, layout and
 * destroys in a fixed order. EnableComponent puts a component in the start queue and phase lists,
 * and Unlist takes it out; those lists hold raw pointers, with null marking an entry removed
 * during a pass. Destruction has two stages: handlers run and objects are marked first, while the
 * memory is kept in the reclaim lists until the end of a frame.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/Http.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Web.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentStore.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneLoad.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/PageCurlBook.h"
#include "platform/engine/ui/Raycaster.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/TweenRunner.h"

namespace engine {

// An operation without a load is neither done nor failed, so code that waits on IsDone must not
// wait on an empty one.
bool SceneOperation::IsDone() const { return load_ && load_->done; }
bool SceneOperation::Failed() const { return load_ && load_->done && !load_->error.empty(); }
const std::string& SceneOperation::Error() const {
    // Error returns a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return load_ ? load_->error : none;
}
Scene* SceneOperation::GetScene() const { return load_ && load_->done ? load_->scene : nullptr; }

namespace {

// The engine constructed last. The destructor clears it only if it still points at the engine
// being destroyed, so an older engine going away does not unset a newer one.
Engine* currentEngine = nullptr;

// Handlers run behind this guard: an exception is logged with the node's path, and the frame goes on.
template <typename F>
void Guarded(const Component& c, const char* what, F&& f) {
    // Handlers that follow in the same pass still run after one throws. Only exceptions derived
    // from std::exception are stopped here.
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in ") + what + " of " + c.TypeName() + " on " +
                   (c.GetNode() ? c.GetNode()->Path() : std::string("?")) + ": " + ex.what());
    }
}

// Handlers may add, move or destroy entries while a caller walks the list, which would invalidate
// iterators into it. Callers walk this copy instead and test each Ref for null before use.
template <typename T>
std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<Ref<T>> out;
    out.reserve(list.size());
    for (auto& p : list) out.emplace_back(p.get());
    return out;
}

// Writes null instead of erasing, so the indices of a pass that is running over the list do not
// shift. The holes are erased once no pass is active.
void RemoveFrom(std::vector<Component*>& list, Component* c) {
    for (auto& p : list)
        if (p == c) p = nullptr;
}

}  // namespace

// Lets the engine call the protected handlers of components.
struct ComponentAccess {
    // Nothing is caught at this level; the callers wrap each of these in Guarded.
    static void Create(Component& c) { c.OnCreate(); }
    static void Enable(Component& c) { c.OnEnable(); }
    static void Start(Component& c) { c.OnStart(); }
    static void Update(Component& c) { c.OnUpdate(); }
    static void LateUpdate(Component& c) { c.OnLateUpdate(); }
    static void EndOfFrame(Component& c) { c.OnEndOfFrame(); }
    static void Disable(Component& c) { c.OnDisable(); }
    static void Destroy(Component& c) { c.OnDestroy(); }
    static void Focus(Component& c, bool v) { c.OnFocusChanged(v); }
    static void Pause(Component& c, bool v) { c.OnPauseChanged(v); }
};

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? options.clock : std::make_shared<SteadyClock>()),
      random_(std::make_unique<Random>(options.randomSeed)),
      guids_(std::make_unique<GuidSource>(options.guidSeed ? options.guidSeed : std::random_device{}())) {
    // The registry is shared by the whole process, so a second engine registers these names again
    // and replaces the records in place.
    RegisterWidgetTypes();
    RegisterRenderTypes();
    RegisterTweenTypes();
    RegisterAnimatorTypes();
    RegisterPageCurlTypes();
    RegisterAudioTypes();
    startRealtime_ = clock_->RealtimeSeconds();
    auto content = options.content ? options.content : std::make_shared<MemoryContentStore>();
    auto resources = options.resources ? options.resources : std::make_shared<MemoryContentStore>();
    assets_ = std::make_unique<AssetCatalogue>(content, resources);
    // Files has to exist before Settings, which takes its path from it, and before SetFolders
    // below.
    files_ = std::make_unique<Files>(options.dataFolder, options.contentFolder);
    settings_ = std::make_unique<Settings>(files_->InData(Settings::FileName));
    application_ = std::make_unique<Application>();
    web_ = std::make_unique<Web>(options.httpBackend ? std::move(options.httpBackend) : CreateNetworkHttpBackend());
    input_ = std::make_unique<Input>();
    pool_ = std::make_unique<ObjectPool>(*this);
    input_->SetRaycaster([this](Vector2 screen) { return UiRaycaster::Raycast(*this, screen); });
    web_->SetFileReader([this](std::string_view path) { return ReadContentFile(path); });
    assets_->SetFolders(files_->DataPath(), files_->ContentPath());
    audio_ = std::make_unique<AudioLog>();
    // Slots are indexed by CompletionSlot. Three are filled here, and Step skips a slot that holds
    // no source.
    completionSources_.resize(4);
    completionSources_[static_cast<size_t>(CompletionSlot::Assets)] = [this](int64_t f) { assets_->Complete(f); };
    completionSources_[static_cast<size_t>(CompletionSlot::Scenes)] = [this](int64_t f) { CompleteScenes(f); };
    completionSources_[static_cast<size_t>(CompletionSlot::WebRequests)] = [this](int64_t f) {
        web_->RunCompletions(f);
    };
    persistent_ = std::make_unique<Scene>(this, "Persistent");
    // The persistent scene never goes through a load, and RefreshActive activates a root node only
    // if its scene is loaded.
    persistent_->loaded_ = true;
    currentEngine = this;
}

Engine::~Engine() {
    // Routines go before the components that own them; no handlers run at shutdown.
    for (auto& r : routines_)
        if (r->root) {
            r->root.destroy();
            r->root = {};
        }
    routines_.clear();
    // These lists point into components owned by the scenes, so they are emptied before the scenes
    // free them.
    startPending_.clear();
    updates_.clear();
    lateUpdates_.clear();
    endOfFrame_.clear();
    scenes_.clear();
    persistent_.reset();
    reclaimNodes_.clear();
    reclaimComponents_.clear();
    reclaimScenes_.clear();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

// Gives null when no engine exists, so callers need a check.
Settings* Engine::CurrentSettings() {
    Engine* current = Current();
    return current ? &current->GetSettings() : nullptr;
}

std::string Engine::NewGuid() { return guids_->NewGuid(); }

// Reads the clock directly, so neither the time scale nor the delta limit affects it, and it moves
// on within a frame.
double Engine::RealtimeSinceStartup() const { return clock_->RealtimeSeconds() - startRealtime_; }

HttpResult Engine::ReadContentFile(std::string_view path) const {
    // Only files inside the built-in content folder are answered; a path that leads out of it fails.
    std::filesystem::path p(path);
    // An absolute path is rewritten relative to the content folder. With the folder at
    // /game/content, /game/content/a/x.json becomes a/x.json, while /game/other/x.json becomes
    // ../other/x.json and is refused with status 0. A missing file gets 404 instead.
    std::filesystem::path relative =
        p.is_absolute() ? p.lexically_normal().lexically_relative(files_->ContentPath()) : p;
    std::string text = relative.generic_string();
    if (text.empty() || text.starts_with("..") || relative.is_absolute())
        return {0, "The file is outside the built-in content folder: " + std::string(path), {}};
    auto bytes = files_->ReadContentBytes(text);
    if (!bytes) return {404, "File not found: " + std::string(path), {}};
    return {200, {}, std::move(*bytes)};
}

// Replaces the source of the slot, including the ones set by the constructor; an empty function
// switches the slot off.
void Engine::SetCompletionSource(CompletionSlot slot, CompletionSource source) {
    completionSources_[static_cast<size_t>(slot)] = std::move(source);
}

// ---- frame ----

void Engine::Step(double dt) {
    if (stepping_) throw InvalidOperationException("Engine::Step cannot run inside a frame.");
    stepping_ = true;
    // Clears the flag on every way out, including an exception; otherwise each later Step would
    // throw.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{stepping_};
    // 1. clock and time values
    ++frameCount_;
    // A negative step counts as zero. The limit and the scale apply to the scaled values only:
    // with a maximum of 0.1 and a scale of 0.5, a dt of 0.3 adds 0.05 to time_ and 0.3 to
    // unscaledTime_.
    if (dt < 0) dt = 0;
    unscaledDeltaTime_ = dt;
    deltaTime_ = std::min(dt, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    assets_->SetCurrentFrame(frameCount_);
    // 2. a due start-scene load
    StartDueSceneLoad();
    // 3. completions
    for (auto& source : completionSources_)
        if (source) source(frameCount_);
    // 4. input, focus and pause
    input_->Process();
    // Components are gathered before any handler runs, and each is checked again just before its
    // call, since an earlier handler may have disabled it.
    auto notifyAll = [this](bool focus, bool value) {
        std::vector<Component*> all;
        for (Scene* s : LoadedScenes())
            for (Node* r : s->RootNodes()) r->GetComponentsInChildren<Component>(all, false);
        for (Component* c : all) {
            if (!c->IsActiveAndEnabled()) continue;
            Guarded(*c, focus ? "focus" : "pause",
                    [&] { focus ? ComponentAccess::Focus(*c, value) : ComponentAccess::Pause(*c, value); });
        }
    };
    // Taking the queue first means a focus change made by a handler waits for the next frame. A
    // pause change made by a focus handler is still delivered in this one, because the pause queue
    // is taken afterwards.
    auto focusEvents = std::exchange(focusEvents_, {});
    for (bool f : focusEvents) notifyAll(true, f);
    auto pauseEvents = std::exchange(pauseEvents_, {});
    for (bool p : pauseEvents) notifyAll(false, p);
    // 5. start pass
    RunStartPass();
    // 6. updates
    RunPhase(updates_, PhaseUpdate);
    // 7. tweens
    if (TweenRunner* tweens = TweenRunner::Find(*this)) tweens->Run();
    // 8. routines, then delayed calls
    RunRoutines(false);
    RunDelayedCalls();
    // 9. late updates
    RunPhase(lateUpdates_, PhaseLateUpdate);
    // 10. layout, then end of frame
    for (Canvas* c : FindComponents<Canvas>())
        if (c->IsRootCanvas()) c->ApplyScreen();
    LayoutRebuilder::EndOfFramePass(*this);
    RunPhase(endOfFrame_, PhaseEndOfFrame);
    RunRoutines(true);
    // 11. deferred destroys
    RunDestroys();
    // 12. reclaim
    reclaimComponents_.clear();
    // Objects destroyed during the frame stay allocated up to this point, so a raw pointer still
    // held by a running pass or handler does not dangle before then.
    reclaimNodes_.clear();
    reclaimScenes_.clear();
}

// Start runs at most once per component. Components enabled by a start handler land in the fresh
// queue and are started by the next turn of the loop, so they take part in this frame's updates. A
// component disabled meanwhile is skipped through enableRan_, since Unlist cannot reach into the
// batch. started_ is set before the call, so a start that throws is not repeated.
void Engine::RunStartPass() {
    while (!startPending_.empty()) {
        auto batch = std::exchange(startPending_, {});
        for (Component* c : batch) {
            if (!c || c->started_ || !c->enableRan_) continue;
            c->startQueued_ = false;
            c->started_ = true;
            Guarded(*c, "start", [c] { ComponentAccess::Start(*c); });
        }
    }
}

void Engine::RunPhase(std::vector<Component*>& list, uint32_t phase) {
    const size_t end = list.size();  // components enabled during the pass join next frame
    ++passDepth_;
    // Walks by index because a handler that enables a component may make the vector reallocate.
    for (size_t i = 0; i < end && i < list.size(); ++i) {
        Component* c = list[i];
        // A component first enabled during the update pass is already in lateUpdates_ but has not
        // started, so its first late update comes in the next frame, after its start.
        if (!c || !c->started_) continue;
        switch (phase) {
            case PhaseUpdate:
                Guarded(*c, "update", [c] { ComponentAccess::Update(*c); });
                break;
            case PhaseLateUpdate:
                Guarded(*c, "late update", [c] { ComponentAccess::LateUpdate(*c); });
                break;
            default:
                Guarded(*c, "end of frame", [c] { ComponentAccess::EndOfFrame(*c); });
                break;
        }
    }
    --passDepth_;
    // Only the outermost pass erases the holes; doing so earlier would shift entries under a pass
    // still running.
    if (passDepth_ == 0) std::erase(list, nullptr);
}

void Engine::RunDestroys() {
    // Destroy handlers may destroy more; those go in the same phase.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // The queue is swapped out because destroy handlers may append to it. Nodes go before
        // components, so a component queued along with its node is normally gone when its own turn
        // comes.
        auto nodes = std::exchange(destroyNodes_, {});
        for (auto& ref : nodes)
            if (Node* n = ref.Get()) DestroyNodeNow(*n);
        auto comps = std::exchange(destroyComponents_, {});
        for (auto& ref : comps)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
    }
}

// ---- lifecycle ----

void Engine::RefreshActive(Node& node) {
    // A node is active when it is switched on itself and its parent is active; a root needs a
    // loaded scene instead. A free node with neither parent nor scene therefore stays inactive. An
    // unchanged result returns early, so handlers do not run twice.
    bool should = node.activeSelf_ && !node.IsDestroyed() &&
                  (node.parent_ ? node.parent_->activeInHierarchy_ : (node.scene_ && node.scene_->loaded_));
    if (should == node.activeInHierarchy_) return;
    if (should)
        Activate(node);
    else
        Deactivate(node);
}

// Components come before children, so a parent's create and enable handlers run before those below
// it. Create runs on first activation even for a disabled component, enable only for enabled ones.
// Handlers can deactivate the node or move a child away, which is why the state is checked again
// at each step.
void Engine::Activate(Node& node) {
    node.activeInHierarchy_ = true;
    auto components = Snapshot(node.components_);
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || !node.activeInHierarchy_) continue;
        if (!c->created_) {
            c->created_ = true;
            Guarded(*c, "create", [c] { ComponentAccess::Create(*c); });
        }
        if (c->enabled_ && !c->enableRan_ && node.activeInHierarchy_ && !c->IsDestroyed()) EnableComponent(*c);
    }
    auto children = Snapshot(node.children_);
    for (auto& ref : children) {
        Node* child = ref.Get();
        if (!child || !node.activeInHierarchy_ || child->parent_ != &node) continue;
        if (child->activeSelf_ && !child->activeInHierarchy_) Activate(*child);
    }
}

// Mirrors Activate, again parents first, and stops early if a handler switches the node back on.
// Routines are stopped here because DisableComponent leaves them alone.
void Engine::Deactivate(Node& node) {
    node.activeInHierarchy_ = false;
    auto components = Snapshot(node.components_);
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || node.activeInHierarchy_) continue;
        StopRoutines(*c);
        if (c->enableRan_) DisableComponent(*c);
    }
    auto children = Snapshot(node.children_);
    for (auto& ref : children) {
        Node* child = ref.Get();
        if (!child || node.activeInHierarchy_ || child->parent_ != &node) continue;
        if (child->activeInHierarchy_) Deactivate(*child);
    }
}

void Engine::OnComponentAdded(Component& c) {
    Node& node = *c.node_;
    // On an inactive node nothing runs yet; Activate calls the create handler later, which is why
    // created_ stays false.
    if (!node.activeInHierarchy_) return;
    c.created_ = true;
    Guarded(c, "create", [&c] { ComponentAccess::Create(c); });
    if (c.enabled_ && !c.enableRan_ && node.activeInHierarchy_ && !c.IsDestroyed()) EnableComponent(c);
}

// Callers check enableRan_ first: a second call without a disable between would list the component
// twice and update it twice per frame. The handler comes last, so if it disables its own
// component, Unlist finds the entries to remove.
void Engine::EnableComponent(Component& c) {
    c.enableRan_ = true;
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startPending_.push_back(&c);
    }
    // A component without a type description joins all phases.
    uint32_t phases = c.type_ ? c.type_->phases : PhaseAll;
    if (phases & PhaseUpdate) updates_.push_back(&c);
    if (phases & PhaseLateUpdate) lateUpdates_.push_back(&c);
    if (phases & PhaseEndOfFrame) endOfFrame_.push_back(&c);
    Guarded(c, "enable", [&c] { ComponentAccess::Enable(c); });
}

// Works for a component that is not listed too, so the destroy paths call it without checking.
// Within a pass the entries only become null, and RunPhase erases them afterwards.
void Engine::Unlist(Component& c) {
    RemoveFrom(startPending_, &c);
    c.startQueued_ = false;
    RemoveFrom(updates_, &c);
    RemoveFrom(lateUpdates_, &c);
    RemoveFrom(endOfFrame_, &c);
    if (passDepth_ == 0) {
        std::erase(updates_, nullptr);
        std::erase(lateUpdates_, nullptr);
        std::erase(endOfFrame_, nullptr);
    }
}

// The flag and the lists are settled before the handler runs, so a handler that enables the
// component again starts from a clean state.
void Engine::DisableComponent(Component& c) {
    c.enableRan_ = false;
    Unlist(c);
    Guarded(c, "disable", [&c] { ComponentAccess::Disable(c); });
}

// Only queues the node; handlers run in RunDestroys near the end of the frame, and the node stays
// usable until then. destroyQueued_ makes repeated calls harmless, and null is ignored.
void Engine::Destroy(Node* node) {
    if (!node || node->IsDestroyed() || node->destroyQueued_) return;
    node->destroyQueued_ = true;
    destroyNodes_.emplace_back(node);
}

void Engine::Destroy(Component* component) {
    if (!component || component->IsDestroyed() || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    destroyComponents_.emplace_back(component);
}

// Runs the handlers before returning. An owned node's memory is still kept until the end of a
// frame.
void Engine::DestroyImmediate(Node* node) {
    if (node && !node->IsDestroyed()) DestroyNodeNow(*node);
}

void Engine::DestroyImmediate(Component* component) {
    if (component && !component->IsDestroyed()) DestroyComponentNow(*component);
}

// A component whose node was never active was not created, so it gets no destroy handler. Parents
// are handled before children, and nothing is marked destroyed yet, so handlers can still reach
// the rest of the subtree.
void Engine::RunDestroyHandlers(Node& node) {
    auto components = Snapshot(node.components_);
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        StopRoutines(*c);
        if (c->enableRan_) DisableComponent(*c);
        if (c->created_) Guarded(*c, "destroy", [c] { ComponentAccess::Destroy(*c); });
        StopRoutines(*c);  // a destroy handler may have started one
    }
    auto children = Snapshot(node.children_);
    for (auto& ref : children)
        if (Node* child = ref.Get()) RunDestroyHandlers(*child);
}

// Runs after all destroy handlers of the subtree. Unlisting once more catches components that such
// a handler enabled again.
void Engine::MarkTreeDestroyed(Node& node) {
    for (auto& c : node.components_) {
        Unlist(*c);
        c->MarkDestroyed();
    }
    for (auto& child : node.children_) MarkTreeDestroyed(*child);
    node.MarkDestroyed();
}

void Engine::DestroyNodeNow(Node& node) {
    // Disable the subtree first (parents before children), then the destroy handlers.
    if (node.activeInHierarchy_) Deactivate(node);
    RunDestroyHandlers(node);
    if (node.IsDestroyed()) return;  // a handler destroyed it at once
    MarkTreeDestroyed(node);
    // Detach; memory goes at the end of the frame. A free node without owner stays with whoever holds it.
    auto* list = node.parent_ ? &node.parent_->children_ : (node.scene_ ? &node.scene_->roots_ : nullptr);
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == &node) {
            // Ownership moves to the reclaim list before the erase, which would otherwise free the
            // node while one of its handlers may still be on the call stack.
            reclaimNodes_.push_back(std::move(*it));
            list->erase(it);
            break;
        }
}

// The same steps as for a node, limited to one component, which must be attached to a node.
// Routines and lists are cleared again after the destroy handler, which may have started or
// enabled something.
void Engine::DestroyComponentNow(Component& c) {
    StopRoutines(c);
    if (c.enableRan_) DisableComponent(c);
    if (c.created_) Guarded(c, "destroy", [&c] { ComponentAccess::Destroy(c); });
    if (c.IsDestroyed()) return;
    StopRoutines(c);
    Unlist(c);
    c.MarkDestroyed();
    auto& list = c.node_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            reclaimComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

// ---- focus and pause ----

void Engine::SetFocus(bool focused) {
    // The flag changes at once, while handlers hear of it in the next Step. Losing and regaining
    // focus between two frames delivers both events, in that order.
    focused_ = focused;
    focusEvents_.push_back(focused);
}

void Engine::SetPaused(bool paused) {
    paused_ = paused;
    pauseEvents_.push_back(paused);
}

// ---- instantiate ----

Node* Engine::Instantiate(const Node& source, Node* parent, std::string name) {
    // A source named "Dialog" gives "Dialog (Copy)". Names are not made unique, so two copies
    // under one parent share that name.
    if (name.empty()) name = source.Name() + " (Copy)";
    std::unique_ptr<Node> copy = CloneTree(source, std::move(name));
    if (parent) return parent->AddChild(std::move(copy));
    // Needed only when no parent is given. The clone is still held by copy here, so throwing frees
    // it.
    if (!activeScene_) throw InvalidOperationException("No active scene to instantiate into.");
    return activeScene_->AddRoot(std::move(copy));
}

// Copies the template's root through the overload above, so parent and active scene are handled in
// the same way.
Node* Engine::Instantiate(const Template& source, Node* parent, std::string name) {
    if (!source.Root()) throw InvalidOperationException("The template " + source.Name() + " has no root.");
    if (name.empty()) name = source.Root()->Name() + " (Copy)";
    return Instantiate(*source.Root(), parent, std::move(name));
}

}  // namespace engine
