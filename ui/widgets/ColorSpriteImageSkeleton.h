#pragma once
// Tints and fades a sprite renderer, a UI image or an animated skeleton on its own node. Sprites and images
// switch between their untinted material and a tint material holding "_ToneColor" and "_ToneIntensity";
// skeletons take the colour's alpha and a property block with "_FillColor" and "_FillPhase". The look is
// re-applied at the end of any frame in which Normal, Color or Intensity changed since the last application.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/render/Skeleton.h"

class ColorSpriteImageSkeleton : public engine::Component {
public:
    using MaterialAction = std::function<void(const engine::MaterialPtr&)>;

    // True draws with the untinted material, false with the tint material.
    bool Normal = true;
    // Tone intensity of sprites and images, fill phase of skeletons.
    float Intensity = 0.0f;

    engine::Ref<engine::SpriteRenderer> SpriteRenderer;
    // The shared material of the node's skeleton mesh renderer, when there is one.
    engine::MaterialPtr SkeletonMaterial;
    engine::Ref<engine::Image> Image;

    static const int ColorProperty;
    static const int FillColor;
    static const int FillPhase;
    static const int ToneColor;
    static const int ToneIntensity;

    static constexpr const char* kSpriteChangeColorMaterialPath = "Common/Materials/SpriteChangeColor";
    static constexpr const char* kImageShaderPath = "Common/Shaders/UIBase";
    // The engine's colour equality: squared distance below (1e-5)^2 in single precision.
    static constexpr float kColorEpsilonSquared = 9.99999944e-11f;

    const engine::Color& Color() const { return _color; }
    // Keeps the colour but replaces its alpha by Alpha().
    void SetColor(const engine::Color& color);
    float Alpha() const { return _alpha; }
    // Sets the colour's alpha and forces the next end-of-frame check to apply the colour again.
    void SetAlpha(float alpha);

    // The untinted material, taken from the sprite renderer (else the image) on first read.
    const engine::MaterialPtr& OriginalMaterial();
    // The shared sprite tint material: at once when cached, else after it loads (bound to `owner`).
    static void SpriteChangeColorMaterialAsync(MaterialAction action, engine::Object* owner);
    // This instance's image tint material: at once when made, else after the shader loads (bound to `owner`).
    void ImageChangeColorMaterialAsync(MaterialAction action, engine::Object* owner);
    void UpdateColor();

    // This instance's image tint material, null when none is made.
    const engine::MaterialPtr& ImageChangeColorMaterial() const { return _imageChangeColorMaterial; }

    // Forgets the shared sprite tint material.
    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEndOfFrame() override;

private:
    engine::Color _color;
    float _alpha = 1.0f;
    engine::Ref<engine::MeshRenderer> _skeletonMeshRenderer;
    engine::Ref<engine::SkeletonPlayer> _skeletonAnimation;
    bool _lastFrameNormal = false;
    engine::Color _lastFrameColor;
    float _lastFrameIntensity = 0.0f;
    engine::MaterialPtr _originalMaterial;
    bool _originalMaterialTaken = false;
    engine::MaterialPtr _imageChangeColorMaterial;

    static engine::MaterialPtr _spriteChangeColorMaterial;
};
