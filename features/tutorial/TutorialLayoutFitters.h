#pragma once
// Layout components of the tutorial overlay's bars.
// - TutorialTextHeightFitter: every frame, its text's height becomes the ceiling of the text's preferred
//   height; the width is kept.
// - MinContentSizeFilter: a fitter of its own rectangle: per axis, Unconstrained drives nothing, MinSize sets
//   the layout minimum size and PreferredSize the larger of the preferred size and m_MinWidth (horizontal) or
//   m_MinHeight (vertical), through the size delta. The engine lays every active layout root out each frame,
//   so a change of the modes or of the rectangle is laid out at the end of its frame and a disabled filter
//   drives nothing.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Layout.h"

class TutorialTextHeightFitter : public engine::Component {
public:
    // The text to fit; the node's own text when none is set.
    engine::Ref<engine::Text> Text;

protected:
    void OnUpdate() override;
};

class MinContentSizeFilter : public engine::Component, public engine::ILayoutSelfController {
public:
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    float m_MinWidth = 0;
    float m_MinHeight = 0;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

void RegisterTutorialLayoutTypes();
