#pragma once
// Texture scrolling: every frame the main texture of the renderer's own material moves by scrollSpeed texture
// units per second of game time since the component started, sideways (PrUvLr) or up and down (PrUvUd).

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/Renderers.h"

class PrUvLr : public engine::Component {
public:
    float scrollSpeed = 0;

protected:
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::Renderer> renderer_;
    double startTime_ = 0;

private:
    // The offset after t seconds.
    virtual engine::Vector2 OffsetAt(float t) const { return {-t * scrollSpeed, 0}; }
};

class PrUvUd : public PrUvLr {
public:
    int32_t OrderInLayer() const { return orderInLayer_; }
    // Stores the order and makes it the renderer's sorting order.
    void SetOrderInLayer(int32_t value);

protected:
    void OnStart() override;

private:
    friend void RegisterFoundationComponentTypes();
    engine::Vector2 OffsetAt(float t) const override { return {0, -t * scrollSpeed}; }
    int32_t orderInLayer_ = 0;
};
