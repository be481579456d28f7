#pragma once
// Plays one effect key when its node becomes active, at once or after a delay of game time. Template nodes
// of screens and effects carry it; the sound manager is the one present when the component wakes.

#include <string>

#include "features/sound/SoundManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class SoundTriggerEvent : public engine::Component {
public:
    // A delay below this (in absolute value) plays at once.
    static constexpr float ImmediateDelay = 0.01f;

    std::string SoundKey;
    float TimeDelay = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play();
    engine::Routine PlayAfterDelay(float seconds);

    engine::Ref<SoundManager> _instance;
    engine::RoutineHandle pending_;
};

// Registers "SoundTriggerEvent" with its two template fields.
void RegisterSoundTriggerEvent();
