/*
 * Switches images, sprite renderers and grey-aware texts between their grey and normal looks.
 * SetContentGray walks a subtree and hands each component to its own setter; the setters obtain
 * materials through one loader with a static slot per material. A stored material reaches its
 * callback before the request returns, a fresh load reaches it later, so callers must cope with
 * both timings.
 */
#include "ui/widgets/UiEffectHelper.h"

#include <string>
#include <utility>
#include <vector>

#include "startup/assets/AssetBundleManager.h"
#include "ui/widgets/TextColorSetGray.h"

void UiEffectHelper::MaterialAsync(SharedMaterial& slot, const char* path, MaterialAction callback,
                                   engine::Object* delegator) {
    // Both parts are checked because the stored pointer alone does not tell whether its load still
    // lives. A hit ignores the delegator: the load stays bound to the object that started it.
    if (slot.material && slot.handle.IsValid()) {
        if (callback) callback(slot.material);
        return;
    }
    AssetBundleManager::LoadAsync<engine::Material>(
        path,
        AssetBundleManager::LoadCompleteWithHandle<engine::Material>(
            [&slot, callback = std::move(callback)](const std::string&, engine::MaterialPtr material,
                                                    const engine::AssetHandle& handle) {
                // The slot is captured by reference, which works because both slots are static
                // members; a local slot would dangle. It is filled before the callback runs, so a
                // request made from inside the callback can already find it.
                slot.material = material;
                slot.handle = handle;
                if (callback) callback(std::move(material));
            }),
        delegator, AssetBundleManager::UnloadEnum::WithDelegator);
}

void UiEffectHelper::UiGrayMatAsync(MaterialAction callback, engine::Object* delegator) {
    MaterialAsync(_uiGrayMat, UiGrayMaterialPath, std::move(callback), delegator);
}

void UiEffectHelper::SpriteDefaultAsync(MaterialAction callback, engine::Object* delegator) {
    MaterialAsync(_spriteDefault, SpriteDefaultMaterialPath, std::move(callback), delegator);
}

void UiEffectHelper::SetImageGray(bool gray, engine::Image* image) {
    if (!image) return;
    if (!gray) {
        image->material = nullptr;
        return;
    }
    // The callback holds a Ref because the image may be destroyed before the material arrives.
    engine::Ref<engine::Image> target(image);
    UiGrayMatAsync(
        [target](engine::MaterialPtr material) {
            if (engine::Image* shown = target.Get()) shown->material = std::move(material);
        },
        image);
}

void UiEffectHelper::SetSpriteGray(bool gray, engine::SpriteRenderer* sprite) {
    if (!sprite) return;
    engine::Ref<engine::SpriteRenderer> target(sprite);
    // Unlike an image, a sprite renderer gets an explicit default material when it turns normal,
    // so both directions go through the loader.
    auto apply = [target](engine::MaterialPtr material) {
        if (engine::SpriteRenderer* shown = target.Get()) shown->SetSharedMaterial(std::move(material));
    };
    if (gray)
        UiGrayMatAsync(std::move(apply), sprite);
    else
        SpriteDefaultAsync(std::move(apply), sprite);
}

void UiEffectHelper::SetContentGray(bool gray, engine::Node* content) {
    if (!content) return;
    std::vector<engine::Image*> images;
    content->GetComponentsInChildren(images, true);
    for (engine::Image* image : images) SetImageGray(gray, image);
    std::vector<TextColorSetGray*> texts;
    content->GetComponentsInChildren(texts, true);
    for (TextColorSetGray* text : texts) text->SetGray(gray);
    std::vector<engine::SpriteRenderer*> sprites;
    content->GetComponentsInChildren(sprites, true);
    for (engine::SpriteRenderer* sprite : sprites) SetSpriteGray(gray, sprite);
}
