#pragma once
// Puts the element-coloured glow behind a hero card: one glow instance under Content, replaced on each call.

#include <cstdint>
#include <string>

#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class CommonHeroEffectLightComponent : public engine::Component {
public:
    static constexpr const char* PathRoot = "UIEffectCommon/Templates/UIEffectCommonGlow";

    engine::NodeRef Content;

    // Destroys the current glow and loads the element's one. Of overlapping loads only the latest request
    // places its glow; earlier arrivals are destroyed.
    void ShowHeroEffectLight(ElementEnum element);

    const std::string& AssetsPath() const { return _assetsPath; }
    engine::Node* Effect() const { return _effect.Get(); }

private:
    std::string _assetsPath;
    engine::NodeRef _effect;
    uint64_t _request = 0;
};
