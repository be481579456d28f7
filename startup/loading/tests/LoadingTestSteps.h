#pragma once
// Loading steps whose work a test scripts, and a recorder of every loading notice with its frame.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/RoutineUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "startup/loading/LoadingItemBase.h"

namespace loadingtest {

// A step whose work is the routine `work` makes, or for a step placed by a template the one scripted under
// its node's name (the base's own work when there is neither).
class ScriptedStep : public LoadingItemBase {
public:
    std::function<IteratorRoutine()> work;
    static inline std::map<std::string, std::function<IteratorRoutine()>> scriptsByName;

protected:
    IteratorRoutine ActualLoadingRoutine() override {
        if (work) return work();
        if (auto it = scriptsByName.find(ItemName()); it != scriptsByName.end()) return it->second();
        return LoadingItemBase::ActualLoadingRoutine();
    }
};

inline void RegisterScriptedStep() { LoadingItemBase::RegisterStep<ScriptedStep>("ScriptedStep"); }

// A step of weight 1 on a new root "Step" of the scene, set up while inactive, then activated and started as
// the sequencer would.
template <class T>
T* StartStep(engine::Scene& scene, const std::function<void(T&)>& configure = {}) {
    engine::Node* node = scene.CreateRoot("Step");
    node->SetActive(false);
    auto* step = node->AddComponent<T>();
    step->Weight = 1;
    if (configure) configure(*step);
    node->SetActive(true);
    step->StartRoutine(step->LoadingRoutine());
    return step;
}

inline IteratorRoutine Frames(int frames) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
}

inline IteratorRoutine Until(std::function<bool()> done) { co_yield engine::WaitUntil(std::move(done)); }

// A nested routine of `innerFrames`, then `outerFrames` of its own.
inline IteratorRoutine Nested(int outerFrames, int innerFrames) {
    co_yield Frames(innerFrames);
    for (int i = 0; i < outerFrames; ++i) co_yield nullptr;
}

inline IteratorRoutine Throw(int frames, std::string message) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    throw std::runtime_error(message);
}

// Throws inside a nested routine after `frames`.
inline IteratorRoutine ThrowAfter(int frames, std::string message) { co_yield Throw(frames, std::move(message)); }

// Records "<frame> <notice> <step>" for every static notice of the steps.
class NoticeRecorder {
public:
    explicit NoticeRecorder(engine::Engine& engine) : engine_(engine) {
        Watch(LoadingItemBase::BeginEvent, "begin");
        Watch(LoadingItemBase::KeyWordAvailableEvent, "tips+");
        Watch(LoadingItemBase::KeyWordUnavailableEvent, "tips-");
        Watch(LoadingItemBase::CompleteEvent, "complete");
        allComplete_ = LoadingItemBase::AllCompleteEvent.Subscribe([this] { Add("all-complete"); });
        errors_ = LoadingItemBase::LoadingItemErrorAction.Subscribe(
            [this](const std::string& step, const std::string& error) { Add("error " + step + ": " + error); });
    }
    void Add(const std::string& notice) { notices.push_back(std::to_string(engine_.FrameCount()) + " " + notice); }

    std::vector<std::string> notices;

private:
    void Watch(Event<LoadingItemBase*>& event, std::string what) {
        watched_.push_back(
            event.Subscribe([this, what](LoadingItemBase* step) { Add(what + " " + step->ItemName()); }));
    }
    engine::Engine& engine_;
    std::vector<Event<LoadingItemBase*>::Subscription> watched_;
    Event<>::Subscription allComplete_;
    Event<const std::string&, const std::string&>::Subscription errors_;
};

}  // namespace loadingtest
