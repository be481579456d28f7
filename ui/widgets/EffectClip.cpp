/*
 * Gives the listed renderers a shader and a property block that limit drawing to a rectangle.
 * Refresh writes the rectangle into the block, then applies at once if the shader is cached or
 * else when its load completes. A late completion uses the block as it is then, so the newest
 * rectangle wins.
 */
#include "ui/widgets/EffectClip.h"

#include "startup/assets/AssetBundleManager.h"

void EffectClip::Refresh(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();  // bottom-left first, top-right third
    _block.SetVector(AreaProperty, engine::Vector4{corners[0].x, corners[0].y, corners[2].x, corners[2].y});
    for (const engine::Ref<engine::Renderer>& ref : RenderList) {
        engine::Renderer* renderer = ref.Get();
        if (!renderer || !renderer->SharedMaterial()) continue;
        if (_shader) {
            Apply(*renderer, *_shader);
            continue;
        }
        engine::Ref<EffectClip> self(this);
        engine::Ref<engine::Renderer> target(renderer);
        AssetBundleManager::LoadAsync<engine::Shader>(
            ShaderAddress,
            AssetBundleManager::LoadComplete<engine::Shader>(
                [self, target](const std::string&, std::shared_ptr<engine::Shader> shader) {
                    if (!shader) return;
                    // Stored before the clip and renderer are checked, so the cache is filled even
                    // if both are gone.
                    _shader = shader;
                    EffectClip* clip = self.Get();
                    engine::Renderer* renderer = target.Get();
                    if (clip && renderer) clip->Apply(*renderer, *shader);
                }),
            renderer);
    }
}

void EffectClip::Apply(engine::Renderer& renderer, const engine::Shader& shader) const {
    // Checked again because the material may have been removed during the load.
    if (!renderer.SharedMaterial()) return;
    renderer.GetMaterial()->shaderName = shader.Name();
    renderer.SetPropertyBlock(_block);
}
