/*
 * Keeps the live top-level tweens in one list and advances them on each Run. Tweens added while
 * Run walks that list wait in a second one and join at the end, so a tween made by another tween
 * first moves in the following Run. Kills and queries go through Live, a snapshot over both lists,
 * so they also see waiting tweens. Ended tweens stay listed until Run sweeps them out.
 */
#include "platform/engine/tween/TweenRunner.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace engine {

TweenRunner* TweenRunner::Find(Engine& engine) {
    // A node already queued for destruction is passed over, so Of makes a fresh runner instead of
    // adding tweens to one about to go.
    for (Node* root : engine.PersistentScene().RootNodes())
        if (root->Name() == NodeName && !root->DestroyQueued())
            if (auto* runner = root->GetComponent<TweenRunner>()) return runner;
    return nullptr;
}

TweenRunner& TweenRunner::Of(Engine& engine) {
    if (TweenRunner* runner = Find(engine)) return *runner;
    Node* node = engine.PersistentScene().CreateRoot(NodeName);
    node->SetReloadExempt(true);
    return *node->AddComponent<TweenRunner>();
}

void TweenRunner::Add(const TweenPtr& tween) {
    if (!tween) return;
    tween->engine_ = GetEngine();
    (running_ ? added_ : tweens_).push_back(tween);
}

void TweenRunner::Run() {
    Engine* engine = GetEngine();
    if (!engine) return;
    running_ = true;
    // A tween added on its own may since have been put into a sequence; it leaves this list so
    // that Run does not advance it as well.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->InSequence(); });
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The copied pointer keeps the tween alive while its own Advance runs.
        TweenPtr t = tweens_[i];
        // Checked again because an earlier tween's Advance in this same pass may have ended this
        // one.
        if (!t->IsActive() || t->InSequence()) continue;
        t->Advance(t->IgnoresTimeScale() ? engine->UnscaledDeltaTime() : engine->DeltaTime());
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->InSequence(); });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    running_ = false;
}

std::vector<TweenPtr> TweenRunner::Live() const {
    std::vector<TweenPtr> out;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (t->IsActive() && !t->InSequence()) out.push_back(t);
    return out;
}

int TweenRunner::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Works on the snapshot and tests IsActive again, so a tween ended by an earlier kill in this
    // loop is not counted.
    for (auto& t : Live())
        if (t->TargetId() == target->Id() && t->IsActive()) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int TweenRunner::KillById(std::string_view id, bool complete) {
    int n = 0;
    for (auto& t : Live())
        if (t->Id() == id && t->IsActive()) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int TweenRunner::KillAll(bool complete) {
    int n = 0;
    for (auto& t : Live())
        if (t->IsActive()) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

bool TweenRunner::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto& t : Live())
        if (t->TargetId() == target->Id()) return true;
    return false;
}

size_t TweenRunner::ActiveCount() const { return Live().size(); }

void RegisterTweenTypes() {
    auto& registry = ComponentRegistry::Instance();
    // The lookup makes a repeated call harmless.
    if (!registry.Find("engine::TweenRunner")) registry.Register<TweenRunner>("engine::TweenRunner", PhaseNone);
}

}  // namespace engine
