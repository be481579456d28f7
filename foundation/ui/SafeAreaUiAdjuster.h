#pragma once
// Sizes and places its interface rectangle over the screen's safe area when it starts: the device's safe
// area on phones; elsewhere the canvas camera's rectangle, or a fixed phone's safe area while
// UseSpecialPhoneSafeArea holds. Needs a canvas with a camera and a canvas scaler above it.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

class SafeAreaUiAdjuster : public engine::Component {
public:
    static constexpr engine::Rect DefaultSpecialPhoneSafeArea{102, 0, 2454, 1242};
    static inline bool UseSpecialPhoneSafeArea = true;
    static inline engine::Rect SpecialPhoneSafeArea = DefaultSpecialPhoneSafeArea;

    static void ResetStaticFields();

    // Fits the rectangle now; false (nothing changed) without a canvas, its camera or its scaler.
    bool Adjust();

protected:
    void OnStart() override { Adjust(); }
};
