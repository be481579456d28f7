/*
 * Recolours a finished mesh in two passes: the first finds the lowest and highest vertex
 * coordinate on the chosen axis, the second maps each vertex to a place on the gradient and blends
 * that colour into its own. Positions stay untouched.
 */
#include "foundation/ui/GradientText.h"

#include <algorithm>
#include <limits>

engine::Gradient GradientText::DefaultGradient() {
    engine::Gradient gradient;
    // Opaque black at 0 to opaque white at 1: under Multiply the low end of the text turns black
    // and the high end keeps its own colour.
    gradient.colorKeys = {{engine::Color{0, 0, 0, 1}, 0}, {engine::Color{1, 1, 1, 1}, 1}};
    return gradient;
}

engine::Color GradientText::BlendColor(engine::Color colorA, engine::Color colorB) const {
    switch (BlendMode) {
        case Blend::Multiply:
            return {colorA.r * colorB.r, colorA.g * colorB.g, colorA.b * colorB.b, colorA.a * colorB.a};
        case Blend::Add:
            // Sums are not clamped here: 0.75 and 0.5 give 1.25, which ModifyMesh passes to
            // Color32::From as it is.
            return {colorA.r + colorB.r, colorA.g + colorB.g, colorA.b + colorB.b, colorA.a + colorB.a};
        default:
            return colorB;
    }
}

void GradientText::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    const bool vertical = GradientType == Type::Vertical;
    auto coordinate = [vertical](const engine::UIVertex& v) { return vertical ? v.position.y : v.position.x; };
    float min = std::numeric_limits<float>::max(), max = std::numeric_limits<float>::lowest();
    for (const engine::UIVertex& v : vh.Vertices()) {
        min = std::min(min, coordinate(v));
        max = std::max(max, coordinate(v));
    }
    // A mesh without extent along the axis takes the gradient at -Offset everywhere.
    const float s = max > min ? 1.0f / (max - min) : 0.0f;
    engine::UIVertex vertex;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(vertex, i);
        // With x from 10 to 30, s is 0.05, so a vertex at 20 gets t = 0.5, or 0.25 with an Offset
        // of 0.25.
        const float t = s * (coordinate(vertex) - min) - Offset;
        vertex.color = engine::Color32::From(BlendColor(vertex.color.ToColor(), EffectGradient.Evaluate(t)));
        vh.SetUIVertex(vertex, i);
    }
}
