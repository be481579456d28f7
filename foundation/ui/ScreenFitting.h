#pragma once
// Components a scene or template carries to fit the interface to the screen and to set a scene up: each acts
// once when the engine creates or starts it, and several then remove themselves.

#include <cstdint>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Canvas.h"

// Sets a canvas scaler's reference resolution from the design size and the screen's aspect when created,
// then removes itself: the design's width is kept on a narrow screen, its height on a wide one.
class CanvasAdjuster : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> CanvasScaler;
    int32_t StandardWidth = 1080;
    int32_t StandardHeight = 1920;

    // The reference resolution for a screen of aspect (width / height) a; halves round to even.
    engine::Vector2 ReferenceFor(float a) const;

protected:
    void OnCreate() override;
};

// Clamps the node's aspect-ratio fitter (fit in parent) to a range of width-to-height ratios when it starts,
// then removes itself.
class MinWidthHeightRateUiContainer : public engine::Component {
public:
    static inline engine::Ref<engine::Camera> CameraCache;
    static void ResetStaticFields() { CameraCache = nullptr; }

    float MinWidthHeightRate = 0.51282054f;  // 20 : 39
    float MaxWidthHeightRate = 0.75f;        // 3 : 4

    float RatioFor(float a) const {
        return a < MinWidthHeightRate ? MinWidthHeightRate : (a > MaxWidthHeightRate ? MaxWidthHeightRate : a);
    }

protected:
    void OnStart() override;
};

// Makes a camera show at least the given width and height of the world when created.
class SetMinCameraSize : public engine::Component {
public:
    float MinHeightSize = 0;
    float MinWidthSize = 0;
    engine::Ref<engine::Camera> Camera;
    bool UsedForSkillEffectCamera = false;

    void Apply();

protected:
    void OnCreate() override { Apply(); }
};

// Keeps the device's screen from sleeping.
class ScreenNeverSleep : public engine::Component {
protected:
    void OnCreate() override;
};

// Records the viewport bounds of two corner markers one frame after it starts (once layouts have run), then
// destroys its node. The bounds stay until the soft reload clears them.
class RangeRectGetter : public engine::Component {
public:
    static inline float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    static void ResetStaticFields() { MinX = MaxX = MinY = MaxY = 0; }

    engine::NodeRef BottomLeftTransform;
    engine::NodeRef TopRightTransform;

protected:
    void OnStart() override { StartRoutine(InitRoutine()); }

private:
    engine::Routine InitRoutine();
};

// Activates its nodes when it starts, then optionally destroys its own node.
class DelayActiveNodes : public engine::Component {
public:
    std::vector<engine::NodeRef> Nodes;
    bool DestroySelf = false;

protected:
    void OnStart() override;
};
