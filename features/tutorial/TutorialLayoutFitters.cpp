/*
 * Sizes tutorial text and rectangles from what the layout engine measures, and registers both
 * components with their fields by name. The text fitter works from its own per-frame update, while
 * the filter is registered with no phase and acts when its two layout setters call Fit with axis 0
 * or 1.
 */
#include "features/tutorial/TutorialLayoutFitters.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"

void TutorialTextHeightFitter::OnUpdate() {
    engine::Text* text = Text.Get();
    // The fallback is looked up each frame and not written to the field, so a text component added
    // later is still found.
    if (!text) text = GetComponent<engine::Text>();
    if (!text) return;
    text->GetNode()->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                      std::ceil(text->PreferredHeight()));
}

void MinContentSizeFilter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    engine::Node& node = *GetNode();
    // The floor applies in PreferredSize mode alone: a preferred width of 80 with m_MinWidth 120
    // gives 120, while MinSize ignores m_MinWidth and m_MinHeight.
    const float size = mode == FitMode::MinSize ? engine::LayoutUtility::GetMinSize(node, axis)
                                                : std::max(engine::LayoutUtility::GetPreferredSize(node, axis),
                                                           axis == 0 ? m_MinWidth : m_MinHeight);
    node.Rect().SetSizeWithCurrentAnchors(
        axis == 0 ? engine::RectTransform::Axis::Horizontal : engine::RectTransform::Axis::Vertical, size);
}

void RegisterTutorialLayoutTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& fitter = registry.Register<TutorialTextHeightFitter>("TutorialTextHeightFitter", engine::PhaseUpdate);
    engine::AddField(fitter, "Text", &TutorialTextHeightFitter::Text);
    auto& filter = registry.Register<MinContentSizeFilter>("MinContentSizeFilter", engine::PhaseNone);
    engine::AddField(filter, "horizontalFit", &MinContentSizeFilter::horizontalFit);
    engine::AddField(filter, "verticalFit", &MinContentSizeFilter::verticalFit);
    engine::AddField(filter, "m_MinWidth", &MinContentSizeFilter::m_MinWidth);
    engine::AddField(filter, "m_MinHeight", &MinContentSizeFilter::m_MinHeight);
}
