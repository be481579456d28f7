/*
 * Applies one colour, alpha and intensity to whichever target OnCreate finds on the node.
 * UpdateColor tries the sprite renderer first, then the image, and otherwise treats the node as a
 * skeleton. The setters only store values; OnEnable applies them at once, and OnEndOfFrame
 * compares them with the _lastFrame copies and calls UpdateColor again on a difference. Tint
 * materials may arrive frames later, so their callbacks read the component's state at arrival
 * instead of the state at the request. Sprites share one static tint material, while each image
 * component makes its own.
 */
#include "ui/widgets/ColorSpriteImageSkeleton.h"

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"

const int ColorSpriteImageSkeleton::ColorProperty = engine::Shader::PropertyToID("_Color");
const int ColorSpriteImageSkeleton::FillColor = engine::Shader::PropertyToID("_FillColor");
const int ColorSpriteImageSkeleton::FillPhase = engine::Shader::PropertyToID("_FillPhase");
const int ColorSpriteImageSkeleton::ToneColor = engine::Shader::PropertyToID("_ToneColor");
const int ColorSpriteImageSkeleton::ToneIntensity = engine::Shader::PropertyToID("_ToneIntensity");

engine::MaterialPtr ColorSpriteImageSkeleton::_spriteChangeColorMaterial;

// The alpha passed in is dropped: with _alpha at 0.5, SetColor({1, 0, 0, 0.2}) stores {1, 0, 0,
// 0.5}. Nothing is drawn here; the next UpdateColor applies the result.
void ColorSpriteImageSkeleton::SetColor(const engine::Color& color) {
    _color = color;
    _color.a = _alpha;
}

void ColorSpriteImageSkeleton::SetAlpha(float alpha) {
    _alpha = alpha;
    _color.a = alpha;
    _lastFrameColor = engine::Color{0, 0, 0, 1};
}

const engine::MaterialPtr& ColorSpriteImageSkeleton::OriginalMaterial() {
    // A separate flag marks the material as taken because null can be a valid result, and it must
    // not be read again once a tint material is in place. With neither a renderer nor an image the
    // flag stays false, so a later call tries again.
    if (!_originalMaterialTaken) {
        if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) {
            _originalMaterial = renderer->SharedMaterial();
            _originalMaterialTaken = true;
        } else if (engine::Image* image = Image.Get()) {
            _originalMaterial = image->material;
            _originalMaterialTaken = true;
        }
    }
    return _originalMaterial;
}

// The action runs before this returns when the material is cached, otherwise from the load
// callback, so callers must cope with both orders. When the load yields no material the action
// does not run at all.
void ColorSpriteImageSkeleton::SpriteChangeColorMaterialAsync(MaterialAction action, engine::Object* owner) {
    if (_spriteChangeColorMaterial) {
        if (action) action(_spriteChangeColorMaterial);
        return;
    }
    AssetBundleManager::LoadAsync<engine::Material>(
        kSpriteChangeColorMaterialPath,
        AssetBundleManager::LoadComplete<engine::Material>(
            [action = std::move(action)](const std::string&, engine::MaterialPtr material) {
                if (!material) return;  // not in the catalogue: the sprite keeps its look
                // Several sprites can request the material before the first load ends. The first
                // arrival fills the cache, and later callbacks receive that same material instead
                // of their own.
                if (!_spriteChangeColorMaterial) _spriteChangeColorMaterial = std::move(material);
                if (action) action(_spriteChangeColorMaterial);
            }),
        owner, AssetBundleManager::UnloadEnum::WithDelegator);
}

void ColorSpriteImageSkeleton::ImageChangeColorMaterialAsync(MaterialAction action, engine::Object* owner) {
    if (_imageChangeColorMaterial) {
        if (action) action(_imageChangeColorMaterial);
        return;
    }
    // The component can be destroyed while the shader loads, so the callback goes through a Ref
    // and stops when it yields null.
    engine::Ref<ColorSpriteImageSkeleton> self(this);
    AssetBundleManager::LoadAsync<engine::Shader>(
        kImageShaderPath,
        AssetBundleManager::LoadComplete<engine::Shader>(
            [self, action = std::move(action)](const std::string&, std::shared_ptr<engine::Shader> shader) {
                ColorSpriteImageSkeleton* component = self.Get();
                if (!component || !shader) return;
                // Updates that overlap the shader's load share the material the first arrival made.
                if (!component->_imageChangeColorMaterial)
                    component->_imageChangeColorMaterial = std::make_shared<engine::Material>(*shader);
                if (action) action(component->_imageChangeColorMaterial);
            }),
        owner, AssetBundleManager::UnloadEnum::WithDelegator);
}

void ColorSpriteImageSkeleton::UpdateColor() {
    if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) {
        if (Normal) {
            renderer->SetSharedMaterial(OriginalMaterial());
            renderer->color = _color;
        } else {
            // Called for its side effect: it records the untinted material before the callback
            // replaces it. Without this, a first read after tinting would return the tint
            // material, and switching back to Normal would keep the tint.
            OriginalMaterial();
            engine::Ref<ColorSpriteImageSkeleton> self(this);
            engine::Ref<engine::SpriteRenderer> target(renderer);
            SpriteChangeColorMaterialAsync(
                [self, target](const engine::MaterialPtr& material) {
                    ColorSpriteImageSkeleton* component = self.Get();
                    engine::SpriteRenderer* r = target.Get();
                    // A later untinted update wins over a tint material that arrives after it.
                    if (!component || !r || component->Normal) return;
                    r->SetSharedMaterial(material);
                    r->color = component->_color;
                    // The tone values are written through the renderer's GetMaterial, not through
                    // `material`, which is the static one handed to every tinted sprite. The tint
                    // material has to be set first, so that GetMaterial refers to it.
                    const engine::MaterialPtr& own = r->GetMaterial();
                    own->SetColor(ToneColor, component->_color);
                    own->SetFloat(ToneIntensity, component->Intensity);
                },
                renderer);
        }
    } else if (engine::Image* image = Image.Get()) {
        if (Normal) {
            image->material = OriginalMaterial();
            image->color = _color;
        } else {
            // As for sprites, the untinted material must be recorded before the image's material
            // is overwritten.
            OriginalMaterial();
            engine::Ref<ColorSpriteImageSkeleton> self(this);
            engine::Ref<engine::Image> target(image);
            ImageChangeColorMaterialAsync(
                [self, target](const engine::MaterialPtr& material) {
                    ColorSpriteImageSkeleton* component = self.Get();
                    engine::Image* img = target.Get();
                    if (!component || !img || component->Normal) return;
                    img->material = material;
                    img->color = component->_color;
                    // Writing straight to the material is enough here, since it was made for this
                    // component alone.
                    material->SetColor(ToneColor, component->_color);
                    material->SetFloat(ToneIntensity, component->Intensity);
                },
                image);
        }
    } else {
        if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.Get()) skeleton->SetAlpha(_color.a);
        if (engine::MeshRenderer* meshRenderer = _skeletonMeshRenderer.Get()) {
            // Skeletons keep their material and switch the tint by fill phase: with Intensity 0.6
            // the phase is 0 while Normal is true and 0.6 while it is false. The fill colour is
            // written in both cases.
            engine::MaterialPropertyBlock block;
            block.SetColor(FillColor, _color);
            block.SetFloat(FillPhase, Normal ? 0.0f : Intensity);
            meshRenderer->SetPropertyBlock(block);
        }
    }
    // Recorded even when a tint material is still loading, so waiting does not trigger a new
    // request each frame. A value changed meanwhile is picked up by the callback, which reads the
    // current fields.
    _lastFrameColor = _color;
    _lastFrameNormal = Normal;
    _lastFrameIntensity = Intensity;
}

// The next tinted sprite update then finds the cache empty and starts a new load.
void ColorSpriteImageSkeleton::ResetStaticFields() { _spriteChangeColorMaterial.reset(); }

// Fills the refs that decide UpdateColor's branch, so it has to run before the first update. A
// node with neither a sprite renderer nor an image falls through to the skeleton branch, where
// each missing part is skipped.
void ColorSpriteImageSkeleton::OnCreate() {
    engine::Node* node = GetNode();
    SpriteRenderer = node->GetComponent<engine::SpriteRenderer>();
    Image = node->GetComponent<engine::Image>();
    if (auto* meshRenderer = node->GetComponent<engine::MeshRenderer>()) {
        _skeletonMeshRenderer = meshRenderer;
        if (meshRenderer->SharedMaterial()) SkeletonMaterial = meshRenderer->SharedMaterial();
    }
    _skeletonAnimation = node->GetComponent<engine::SkeletonPlayer>();
}

void ColorSpriteImageSkeleton::OnEnable() { UpdateColor(); }

void ColorSpriteImageSkeleton::OnDisable() {
    // The material is this instance's own; the next tinted update makes a new one.
    _imageChangeColorMaterial.reset();
}

// Normal and Intensity are public fields without setters, so comparing them here is the only way a
// direct write to them gets noticed.
void ColorSpriteImageSkeleton::OnEndOfFrame() {
    const float dr = _color.r - _lastFrameColor.r;
    const float dg = _color.g - _lastFrameColor.g;
    const float db = _color.b - _lastFrameColor.b;
    const float da = _color.a - _lastFrameColor.a;
    // The squared distance spans all four channels. A step of 1/255 in one channel gives about
    // 1.5e-5 and counts as a change; a step of 0.000005 gives 2.5e-11, below the limit of about
    // 1e-10, and does not.
    const bool colorChanged = dr * dr + dg * dg + db * db + da * da >= kColorEpsilonSquared;
    const bool intensityChanged =
        std::fabs(Intensity - _lastFrameIntensity) > std::numeric_limits<float>::denorm_min();
    if (Normal != _lastFrameNormal || colorChanged || intensityChanged) UpdateColor();
}
