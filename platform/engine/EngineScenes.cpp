// The engine's scenes: loads side by side and replacing, the active scene, the persistent root, finds and
// the soft-reload helpers.

#include <algorithm>

#include "base/Exceptions.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoad.h"
#include "platform/engine/Template.h"

namespace engine {
namespace {
const std::string scenePrefix = "Scenes/";
}

// Names are unique among the scenes of scenes_, because GetScene, SetActiveScene and UnloadScene
// pick a scene by name alone. The first scene made while none is active becomes the active one.
Scene* Engine::CreateScene(std::string name) {
    if (GetScene(name)) throw InvalidOperationException("A scene named " + name + " is already loaded.");
    scenes_.push_back(std::make_unique<Scene>(this, std::move(name)));
    Scene* scene = scenes_.back().get();
    scene->loaded_ = true;
    if (!activeScene_) activeScene_ = scene;
    return scene;
}

// Only requests the asset and queues the load; CompleteScenes builds the scene once the asset is
// there. For "Town" the catalogue is asked for "Scenes/Town". A name already in use is not refused
// here but on completion, since the set of loaded scenes can change in between.
SceneOperation Engine::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->engine = this;
    load->asset = assets_->Load(scenePrefix + name, AssetKind::Scene);
    sceneLoads_.push_back(load);
    return SceneOperation(load);
}

// Nothing is unloaded or requested yet, so the caller's scene keeps running until
// StartDueSceneLoad. A single replacing load can be due: with A and then B requested in one frame,
// A's operation is done and failed at once and B goes ahead.
SceneOperation Engine::LoadScene(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->engine = this;
    if (dueStartScene_) {
        // The superseded load has no asset to release, as a replacing load requests its asset only
        // in StartDueSceneLoad.
        dueStartScene_->done = true;
        dueStartScene_->error = "Superseded by the load of " + name;
    }
    dueStartScene_ = load;
    return SceneOperation(load);
}

void Engine::StartDueSceneLoad() {
    if (!dueStartScene_) return;
    // The slot is emptied before any handler runs, so a LoadScene called from a handler waits
    // there for the next frame instead of superseding this load.
    auto load = std::exchange(dueStartScene_, nullptr);
    // The flag turns true when a load first completes successfully, so after a failed first load
    // this event is raised again. Side-by-side loads requested by a handler are ended just below.
    if (!firstSceneLoaded_) BeforeFirstSceneLoad.Invoke();
    // Side-by-side loads still under way belong to the world being replaced: they end here, failed, so none
    // lands in the new one.
    for (auto& pending : std::exchange(sceneLoads_, {})) {
        if (pending->done) continue;
        pending->done = true;
        pending->error = "Superseded by the load of " + load->name;
        if (pending->asset) assets_->Release(pending->asset);
    }
    // Replace every other scene; the persistent root stays.
    while (!scenes_.empty()) UnloadSceneNow(*scenes_.back());
    // With no active scene, the first scene to be created or completed from here on takes the
    // place.
    activeScene_ = nullptr;
    load->asset = assets_->Load(scenePrefix + load->name, AssetKind::Scene);
    // Queued after the old list was emptied, otherwise this load would have been ended with the
    // loads it supersedes.
    sceneLoads_.push_back(load);
}

void Engine::CompleteScenes(int64_t) {
    auto loads = sceneLoads_;  // completing one may request another
    for (auto& load : loads) {
        if (load->done) continue;
        if (!load->asset.IsValid()) {
            load->done = true;
            load->error = "The scene load of " + load->name + " was released.";
        } else if (!load->asset.IsDone()) {
            // Not done, so the load stays in sceneLoads_ and is looked at again in the next
            // completion phase.
            continue;
        } else if (load->asset.Status() == LoadStatus::Failed) {
            load->done = true;
            load->error = load->asset.Error();
            Log::Error("Scene load failed: " + load->error);
        } else if (GetScene(load->name)) {
            load->done = true;
            load->error = "A scene named " + load->name + " is already loaded.";
        } else {
            // Build the scene inert, then activate its roots in order.
            auto scene = std::make_unique<Scene>(this, load->name);
            // Ownership moves to scenes_ below, while the raw pointer is still needed for
            // activation and for the operation's result.
            Scene* raw = scene.get();
            for (auto& root : load->asset.GetTemplate().Roots()) raw->AddRoot(CloneTree(*root, root->Name()));
            scenes_.push_back(std::move(scene));
            // The scene is listed, marked loaded and, if none was active, made active before its
            // roots are activated, so code running on activation can already find it. The
            // operation turns done only after that.
            raw->loaded_ = true;
            if (!activeScene_) activeScene_ = raw;
            for (Node* root : raw->RootNodes()) RefreshActive(*root);
            load->scene = raw;
            load->done = true;
            if (!firstSceneLoaded_) {
                firstSceneLoaded_ = true;
                AfterFirstSceneLoad.Invoke();
            }
        }
        // Every finished load, successful or failed, gives back its hold on the asset here; loads
        // still waiting have skipped this line.
        if (load->asset) assets_->Release(load->asset);
    }
    // Works on the member rather than the copy, so loads requested during the loop stay queued.
    std::erase_if(sceneLoads_, [](auto& l) { return l->done; });
}

// Destroys the roots while the scene is still listed, then takes it out of scenes_. The caller
// must not use an iterator into scenes_ across this call.
void Engine::UnloadSceneNow(Scene& scene) {
    for (Node* root : scene.RootNodes()) DestroyNodeNow(*root);
    scene.loaded_ = false;
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if (it->get() == &scene) {
            // The Scene object is kept alive in reclaimScenes_, so the reference is still valid
            // for the comparison below and for pointers held until the reclaim.
            reclaimScenes_.push_back(std::move(*it));
            scenes_.erase(it);
            break;
        }
    // The earliest scene left in the list takes over: with A, B and C loaded and B active,
    // unloading B makes A active, while unloading C changes nothing.
    if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void Engine::UnloadScene(const std::string& name) {
    if (Scene* s = GetScene(name)) UnloadSceneNow(*s);
}

// Searches scenes_ only, so the persistent scene cannot be found, unloaded or made active by name.
Scene* Engine::GetScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

std::string Engine::ActiveSceneName() const { return activeScene_ ? activeScene_->Name() : std::string(); }

bool Engine::SetActiveScene(std::string_view name) {
    Scene* s = GetScene(name);
    if (!s) return false;
    activeScene_ = s;
    return true;
}

void Engine::MakePersistent(Node* node) {
    if (!node || node->IsDestroyed()) return;
    // Only a root moves; a child takes its root with it.
    Node* root = node;
    while (root->Parent()) root = root->Parent();
    if (root->GetScene() == persistent_.get()) return;
    Scene* from = root->GetScene();
    if (!from) throw InvalidOperationException("Only a node of a scene can be made persistent: " + root->Name());
    auto& list = from->roots_;
    auto it = std::find_if(list.begin(), list.end(), [root](auto& p) { return p.get() == root; });
    // Ownership is taken before the erase; erasing the entry first would delete the node.
    std::unique_ptr<Node> owned = std::move(*it);
    list.erase(it);
    // Moving keeps the active state: both scenes are loaded, so nothing is enabled or disabled.
    owned->AssignScene(persistent_.get());
    persistent_->roots_.push_back(std::move(owned));
}

namespace {
// Pre-order over active nodes: the first with the name.
Node* FindActiveByName(Node& node, std::string_view name) {
    // An inactive node ends the search of its whole branch, as nothing below it is active in the
    // hierarchy.
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == name) return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* found = FindActiveByName(*node.Child(i), name)) return found;
    return nullptr;
}
}  // namespace

Node* Engine::Find(std::string_view path) const {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (Scene* s : LoadedScenes())
            for (Node* root : s->RootNodes())
                if (Node* found = FindActiveByName(*root, path)) return found;
        return nullptr;
    }
    // "Canvas/Panel/Title" splits into the root name "Canvas" and the path "Panel/Title" below it.
    // Roots may share a name, so a miss or an inactive target moves on to the next root.
    std::string_view first = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    for (Scene* s : LoadedScenes())
        for (Node* root : s->RootNodes()) {
            if (root->Name() != first || !root->ActiveInHierarchy()) continue;
            Node* found = root->Find(rest);
            if (found && found->ActiveInHierarchy()) return found;
        }
    return nullptr;
}

namespace {
bool HasExempt(const Node& node) {
    if (node.ReloadExempt()) return true;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (HasExempt(*node.Child(i))) return true;
    return false;
}
}  // namespace

// An exempt or inactive node is kept with everything below it. A node that merely contains an
// exempt one survives as its holder, and its children are judged one by one: if A holds B and the
// exempt C, only B is destroyed.
void Engine::ReloadDestroy(Node& node) {
    if (node.ReloadExempt() || !node.ActiveInHierarchy()) return;
    if (HasExempt(node)) {
        for (Node* child : node.Children()) ReloadDestroy(*child);
    } else {
        Destroy(&node);
    }
}

void Engine::DestroyAllForReload() {
    // Marks where this call's entries begin. With two destroys already queued and three added,
    // only entries 2 to 4 are switched off below.
    const size_t first = destroyNodes_.size();
    for (Scene* s : LoadedScenes())
        for (Node* root : s->RootNodes()) ReloadDestroy(*root);
    // The destruction waits for the end of the frame, but the reload empties the static state at once: the old
    // world is switched off now, so none of its updates, routines or handlers runs against the emptied state.
    const std::vector<NodeRef> doomed(destroyNodes_.begin() + static_cast<std::ptrdiff_t>(first), destroyNodes_.end());
    // The loop runs over a copy because code triggered by SetActive may queue more destroys and so
    // reallocate destroyNodes_.
    for (const NodeRef& ref : doomed)
        if (Node* node = ref.Get()) node->SetActive(false);
}

int Engine::UnloadUnusedAssets() { return assets_->UnloadUnused(); }

}  // namespace engine
