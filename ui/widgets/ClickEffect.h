#pragma once
// The tap effect of the UI scene: after every completion of the loading steps it loads its effect template;
// a press and release of the primary pointer at most Dis screen pixels apart, once the game has been entered
// and while the player's "click_effect" setting is on, plays a pooled instance at the release point for
// 0.75 s of game time.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace engine {
class Template;
}

class ClickEffect : public engine::Component {
public:
    static constexpr const char* Path = "UIEffectCommon/Templates/EffectClick";
    static constexpr float Dis = 25.0f;
    static constexpr double Lifetime = 0.75;

    static inline ClickEffect* Instance = nullptr;
    static void ResetStaticFields() { Instance = nullptr; }

    bool EffectLoaded() const { return _effect != nullptr; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void LoadEffect();
    bool EffectWanted() const;
    void SetPos(engine::Node& instance, engine::Vector2 screen);

    const engine::Template* _effect = nullptr;
    engine::Vector2 _lastClickPos;
    EventToken completeToken_ = 0;
};
