#pragma once
// Renderers and effects as state only: mesh and sprite renderers with materials, property blocks and
// sorting, and a particle system stand-in. Nothing draws.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/render/Material.h"

namespace engine {

// What mesh and sprite renderers share: materials (Material.h), a property block and sorting.
class Renderer : public Component {
public:
    MaterialSlot materials;
    std::string sortingLayerName = "Default";
    int32_t sortingOrder = 0;

    const MaterialPtr& SharedMaterial() const { return materials.Shared(); }
    void SetSharedMaterial(MaterialPtr m) { materials.SetShared(std::move(m)); }
    // The renderer's own instance (made on first use).
    const MaterialPtr& GetMaterial() { return materials.Instance(); }
    // The block is copied in; an empty block clears the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Copies the current overrides into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }

private:
    MaterialPropertyBlock block_;
};

class MeshRenderer : public Renderer {};

class SpriteRenderer : public Renderer {
public:
    AssetRef sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
};

// The particle renderer's settings the game reads.
class ParticleSystemRenderer : public Renderer {
public:
    float lengthScale = 2.0f;
};

// Particles as a clock: Play starts (or restarts a stopped system), a non-looping system stops by itself
// once `duration` seconds of scaled time have passed, Stop stops emitting (particles stay until Clear),
// Clear removes the particles. `playOnAwake` plays when the node first becomes active. Play, Stop and Clear
// act on the particle systems below too unless withChildren is false.
class ParticleSystem : public Component {
public:
    Color startColor;
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    bool IsStopped() const { return !playing_; }
    // Whether particles are alive: from Play until Clear.
    bool HasParticles() const { return alive_; }
    // Seconds into the current cycle.
    float Time() const { return time_; }
    int32_t PlayCount() const { return playCount_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    template <typename F>
    void ForEach(bool withChildren, F f);
    bool playing_ = false;
    bool alive_ = false;
    bool awakePlayed_ = false;
    float time_ = 0;
    int32_t playCount_ = 0;
};

// Registers "engine::MeshRenderer", "engine::SpriteRenderer", "engine::ParticleSystemRenderer",
// "engine::ParticleSystem" and the skeleton players (Skeleton.h).
void RegisterRenderTypes();

}  // namespace engine
