#pragma once
// Greys UI content: images draw with the shared grey UI material, sprite renderers with it or with the default
// sprite material, and grey-aware texts switch their colours. Each material is loaded on first use, bound to
// the object that asked for it, and shared while that load lives; once the load has been released with its
// owner the next request loads it again.

#include <functional>

#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderers.h"

class UiEffectHelper {
public:
    using MaterialAction = std::function<void(engine::MaterialPtr)>;

    static constexpr const char* UiGrayMaterialPath = "Common/Materials/UiGray";
    static constexpr const char* SpriteDefaultMaterialPath = "Common/Materials/SpriteDefault";

    // Grey: the grey material once it is available; not grey: the image's material is cleared at once.
    static void SetImageGray(bool gray, engine::Image* image);
    // Grey: the grey material; not grey: the default sprite material. Both when loaded.
    static void SetSpriteGray(bool gray, engine::SpriteRenderer* sprite);
    // Every image, grey-aware text and sprite renderer under `content` (itself included, inactive ones too).
    static void SetContentGray(bool gray, engine::Node* content);

    // The stored material at once while its load lives, else a load bound to `delegator`. Requests made while
    // a load runs start loads of their own; the last to arrive stays stored.
    static void UiGrayMatAsync(MaterialAction callback, engine::Object* delegator);
    static void SpriteDefaultAsync(MaterialAction callback, engine::Object* delegator);

    // The materials survive the soft reload: nothing to clear.
    static void ResetStaticFields() {}

private:
    struct SharedMaterial {
        engine::MaterialPtr material;
        engine::AssetHandle handle;
    };
    static void MaterialAsync(SharedMaterial& slot, const char* path, MaterialAction callback,
                              engine::Object* delegator);

    static inline SharedMaterial _uiGrayMat;
    static inline SharedMaterial _spriteDefault;
};
