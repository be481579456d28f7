/*
 * Connects ImageText to the game's data, asset loading and object pool through three static hooks.
 * One turns a text into a template path, another loads such a path and hands over a pooled node,
 * and the third gives the node back to the pool. The hooks use no member of the component, so they
 * keep working whatever happens to the instance that installed them.
 */
#include "ui/widgets/ImageTextSetting.h"

#include "foundation/ui/ImageText.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsImageCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/pool/ObjectPool.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/I18NLoadingItem.h"

void ImageTextSetting::OnStart() {
    ImageText::GetInfoFromStringMethod = &ImageTextSetting::GetInfoFromStringMethod;
    ImageText::SpawnMethod = &ImageTextSetting::Instantiate;
    ImageText::DespawnMethod = &ImageTextSetting::DestroyMethod;
}

std::optional<std::string> ImageTextSetting::GetInfoFromStringMethod(std::string_view text, int32_t /*language*/) {
    const GdsImageCharacter* record = nullptr;
    // A null table, an unknown text and a null record all end the same way: no path.
    if (!GdsManager::IdImageCharacterDictionary || !GdsManager::IdImageCharacterDictionary->TryGetValue(text, record) ||
        !record) {
        return std::nullopt;
    }
    const std::string defaultLanguage = GdsManager::GdsLanguage ? GdsManager::GdsLanguage->DefaultLanguage : "";
    const std::string* path = record->GetPath(I18NLoadingItem::GetLanguage(), defaultLanguage);
    return path ? std::optional<std::string>(*path) : std::nullopt;
}

void ImageTextSetting::Instantiate(const std::string& path, std::function<void(engine::Node*)> action,
                                   engine::Component* owner) {
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [action = std::move(action)](const std::string&, const engine::Template* source) {
                // The load may finish much later, so the engine is looked up on completion.
                // Without a template or an engine, action is never called.
                engine::Engine* engine = engine::Engine::Current();
                if (!source || !engine) return;
                engine::Node* node = engine->Pool().Take(*source);
                if (action) action(node);
            }),
        owner, AssetBundleManager::UnloadEnum::WithDelegator);
}

void ImageTextSetting::DestroyMethod(engine::Node* node) {
    if (engine::Engine* engine = engine::Engine::Current(); engine && node) engine->Pool().Return(node);
}
