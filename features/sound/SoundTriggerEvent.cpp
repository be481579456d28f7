/*
 * Plays one SoundManager effect whenever its component is enabled, at once or after a delay, with
 * the key and the delay registered as component fields.
 */
#include "features/sound/SoundTriggerEvent.h"

#include <cmath>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void SoundTriggerEvent::OnCreate() { _instance = SoundManager::Instance; }

void SoundTriggerEvent::OnEnable() {
    if (std::fabs(TimeDelay) < ImmediateDelay) {
        Play();
        return;
    }
    pending_ = StartRoutine(PlayAfterDelay(TimeDelay));
}

// Cancels a delay still running, so a component disabled before its time makes no sound.
void SoundTriggerEvent::OnDisable() { pending_.Stop(); }

void SoundTriggerEvent::Play() {
    if (SoundManager* manager = _instance.Get()) manager->PlayBaseSound(SoundKey);
}

engine::Routine SoundTriggerEvent::PlayAfterDelay(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Play();
}

void RegisterSoundTriggerEvent() {
    engine::ComponentType& type =
        engine::ComponentRegistry::Instance().Register<SoundTriggerEvent>("SoundTriggerEvent", engine::PhaseNone);
    engine::AddField(type, "SoundKey", &SoundTriggerEvent::SoundKey);
    engine::AddField(type, "TimeDelay", &SoundTriggerEvent::TimeDelay);
}
