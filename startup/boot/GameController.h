#pragma once
// The component of the first scene that opens the loading template when it is created. It also owns the
// game-entered action and the flag that keeps the transport's traffic log silent.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GameController : public engine::Component {
public:
    // Where the built-in resources hold the loading template (not a catalogue address).
    static constexpr const char* DefaultLoadingViewPath = "PreloadRes/Loading/LoadingView";

    // Set in scene data.
    engine::NodeRef GameTransform;
    std::string LoadingViewPath = DefaultLoadingViewPath;
    // The parent actually used; GameTransform unless something else was set.
    engine::NodeRef _content;

    // The controller of the current first scene.
    static GameController* Instance() { return instance_.Get(); }
    // Raised once every game scene is loaded, just before the switch to the city.
    static inline Event<> EnterGameAction;
    // While true the transport writes no traffic log; nothing in the client sets it to false.
    static inline bool PerformanceMode = true;

    void FindRoot();
    // Instantiates the built-in template at LoadingViewPath under _content, at scale 1, active, as the first
    // child (drawn beneath its siblings). A missing or malformed template is logged and nothing opens.
    void StartLoading();
    // For scene data: FindRoot, then StartLoading.
    void ReloadFinish();

    static void ResetStaticFields();

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<GameController> instance_;
};
