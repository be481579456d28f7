#pragma once
// A developer component for watching replays: holds the game's time scale at playSpeed every frame and reloads
// the scene that is loaded now when the space key is released.

#include "platform/engine/Component.h"

class ReplayTolvan : public engine::Component {
public:
    float playSpeed = 1.0f;

    // Reloads the current scene at once.
    void Tolvan();

protected:
    void OnUpdate() override;
};
