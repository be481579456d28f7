#pragma once
// A mesh effect that recolours a text's (or any interface graphic's) vertices along a colour gradient, across
// the mesh's horizontal or vertical extent.

#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Mesh.h"

class GradientText : public engine::BaseMeshEffect {
public:
    enum class Type { Horizontal = 0, Vertical = 1 };
    enum class Blend { Override = 0, Add = 1, Multiply = 2 };

    Type GradientType = Type::Horizontal;
    Blend BlendMode = Blend::Multiply;
    float Offset = 0;  // subtracted from every vertex's gradient position
    engine::Gradient EffectGradient = DefaultGradient();

    // Multiply: the channel-wise product; Add: the channel-wise sum (alpha included); otherwise b.
    engine::Color BlendColor(engine::Color colorA, engine::Color colorB) const;
    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    static engine::Gradient DefaultGradient();
};
