/*
 * Runs the particle system's clock and registers the render component types with their serialised
 * fields. Play, Stop and Clear change flags through ForEach, on one system or on those of the
 * whole subtree, and OnUpdate moves the time of a playing system until it wraps or ends. Being
 * alive is tracked apart from playing, so a system that has stopped still reports particles until
 * Clear.
 */
#include "platform/engine/render/Renderers.h"

#include <cmath>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/MaterialFields.h"
#include "platform/engine/render/Skeleton.h"

namespace engine {

// Without a node there is no hierarchy to search, so f runs on this system alone. Otherwise the
// systems are gathered into a list first and f is applied afterwards.
template <typename F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    if (!withChildren || !GetNode()) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    GetNode()->GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* p : all) f(*p);
}

// Only a stopped system goes back to time 0; one already playing keeps its time, though playCount_
// still rises. Setting awakePlayed_ here keeps OnStart from playing again after an explicit Play.
void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (!p.playing_) p.time_ = 0;
        p.playing_ = true;
        p.alive_ = true;
        p.awakePlayed_ = true;
        ++p.playCount_;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.alive_ = false; });
}

// Passes false so that child systems are left to their own playOnAwake setting.
void ParticleSystem::OnStart() {
    if (playOnAwake && !awakePlayed_) Play(false);
}

void ParticleSystem::OnUpdate() {
    if (!playing_) return;
    Engine* engine = GetEngine();
    time_ += static_cast<float>(engine->DeltaTime()) * simulationSpeed;
    if (time_ < duration) return;
    if (loop) {
        // Keeps the overshoot so that loops don't drift: with a duration of 5, a time of 5.2 wraps
        // to 0.2. A duration of 0 is handled apart because fmod by zero gives NaN.
        time_ = duration > 0 ? std::fmod(time_, duration) : 0;
    } else {
        // Time rests at exactly duration, and alive_ is left set; the next Play starts from 0
        // because playing_ is now false.
        time_ = duration;
        playing_ = false;
    }
}

namespace {

// Adds the fields common to all renderers, then returns the type so that the caller can add its
// own. The "material" field fills the whole slot, as a shared material.
template <typename T>
ComponentType& RegisterRenderer(const char* name, uint32_t phases = PhaseNone) {
    auto& t = ComponentRegistry::Instance().Register<T>(name, phases);
    AddField(t, "material", &T::materials);
    AddField(t, "sortingLayerName", &T::sortingLayerName);
    AddField(t, "sortingOrder", &T::sortingOrder);
    return t;
}

template <typename T>
ComponentType& RegisterSkeleton(const char* name) {
    auto& t = ComponentRegistry::Instance().Register<T>(name, PhaseUpdate);
    AddField(t, "skeletonData", &T::skeletonData);
    AddField(t, "color", &T::color);
    AddField(t, "timeScale", &T::timeScale);
    AddField(t, "animations", &T::animations);
    AddField(t, "startingAnimation", &T::startingAnimation);
    AddField(t, "startingLoop", &T::startingLoop);
    return t;
}

}  // namespace

// The first type registered doubles as the marker that this has already run, so a repeated call
// does nothing. ParticleSystem and the skeleton players ask for PhaseUpdate because their clocks
// advance in OnUpdate; the renderers have no per-frame work.
void RegisterRenderTypes() {
    auto& registry = ComponentRegistry::Instance();
    if (registry.Find("engine::MeshRenderer")) return;
    RegisterRenderer<MeshRenderer>("engine::MeshRenderer");
    auto& sprite = RegisterRenderer<SpriteRenderer>("engine::SpriteRenderer");
    AddField(sprite, "sprite", &SpriteRenderer::sprite);
    AddField(sprite, "color", &SpriteRenderer::color);
    AddField(sprite, "flipX", &SpriteRenderer::flipX);
    AddField(sprite, "flipY", &SpriteRenderer::flipY);
    auto& particleRenderer = RegisterRenderer<ParticleSystemRenderer>("engine::ParticleSystemRenderer");
    AddField(particleRenderer, "lengthScale", &ParticleSystemRenderer::lengthScale);
    auto& particles = registry.Register<ParticleSystem>("engine::ParticleSystem", PhaseUpdate);
    AddField(particles, "startColor", &ParticleSystem::startColor);
    AddField(particles, "duration", &ParticleSystem::duration);
    AddField(particles, "loop", &ParticleSystem::loop);
    AddField(particles, "playOnAwake", &ParticleSystem::playOnAwake);
    AddField(particles, "simulationSpeed", &ParticleSystem::simulationSpeed);
    auto& uiSkeleton = RegisterSkeleton<UiSkeletonPlayer>("engine::UiSkeletonPlayer");
    AddField(uiSkeleton, "raycastTarget", &UiSkeletonPlayer::raycastTarget);
    RegisterSkeleton<WorldSkeletonPlayer>("engine::WorldSkeletonPlayer");
}

}  // namespace engine
