#pragma once
// Clips the particle effects inside a scrolling list to the list's visible rectangle: the rectangle's world
// corners go as (left, bottom, right, top) into the property "_Area" of one property block, and every
// renderer with a material gets the clipping shader and that block. The shader loads once per request until
// a load has completed; from then on the static cache serves it until the soft reload forgets it.

#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderers.h"

class EffectClip : public engine::Component {
public:
    static constexpr const char* ShaderAddress = "Common/Shaders/ClipableEffect";
    static constexpr const char* AreaProperty = "_Area";

    std::vector<engine::Ref<engine::Renderer>> RenderList;

    void Refresh(const engine::RectTransform& rect);
    const engine::MaterialPropertyBlock& PropertyBlock() const { return _block; }
    static const std::shared_ptr<engine::Shader>& CachedShader() { return _shader; }
    static void ResetStaticFields() { _shader.reset(); }

private:
    void Apply(engine::Renderer& renderer, const engine::Shader& shader) const;

    engine::MaterialPropertyBlock _block;
    static inline std::shared_ptr<engine::Shader> _shader;
};
