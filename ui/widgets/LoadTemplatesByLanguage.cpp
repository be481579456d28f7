/*
 * Fills a content node with one template chosen by language. Activation subscribes to language
 * changes and refreshes once; a refresh empties the node, settles on a path and loads by one of
 * two routes. Both routes end in the same instancing helper, the built-in one within the call and
 * the catalogue one from a load callback.
 */
#include "ui/widgets/LoadTemplatesByLanguage.h"

#include <memory>

#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/I18NLoadingItem.h"

namespace {

void AddInstance(engine::Engine& engine, const engine::Template& source, engine::Node* content) {
    if (!content) return;
    engine::Node* node = engine.Instantiate(source, content);
    if (!node) return;
    // Puts the instance at the parent's origin at unit scale, whatever offset or scale came with
    // the template.
    node->Rect().SetLocalPosition({0, 0, 0});
    node->Rect().localScale = {1, 1, 1};
}

}  // namespace

void LoadTemplatesByLanguage::OnEnable() {
    _languageChanged = I18NLoadingItem::LanguageChanged.Subscribe([this] { RefreshContent(); });
    RefreshContent();
}

void LoadTemplatesByLanguage::OnDisable() { _languageChanged = {}; }

void LoadTemplatesByLanguage::RefreshContent() {
    engine::Node* content = Content.Get();
    if (content) PlinthUtils::Utility::DestroyAllChildren(*content);
    // The old children are already gone here, so a return from this point on leaves the content
    // empty.
    if (!GdsManager::GdsLanguage) return;
    const int32_t language = I18NLoadingItem::SystemLanguage();
    std::string path = DefaultPath;
    for (const LoadTemplatesSetting& setting : Settings) {
        if (static_cast<int32_t>(setting.Language) == language) {
            path = setting.TemplatesPath;
            // The first matching setting wins; a later duplicate of the same language is ignored.
            break;
        }
    }
    engine::Engine* engine = GetEngine();
    if (path.empty() || !engine) return;
    if (UseResourcesLoad) {
        std::unique_ptr<engine::Template> source;
        try {
            source = engine->Assets().LoadResourceTemplate(path);
        } catch (const std::exception& e) {
            engine::Log::Error("LoadTemplatesByLanguage: the built-in template " + path +
                               " cannot be read: " + e.what());
        }
        // The template is owned by this call and freed on return, so it must be instanced before
        // that.
        if (source) AddInstance(*engine, *source, content);
        return;
    }
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [content = engine::NodeRef(content)](const std::string&, const engine::Template* source) {
                // The engine is looked up again and the content held by reference, since either
                // may be gone when the load completes.
                engine::Engine* current = engine::Engine::Current();
                if (source && current) AddInstance(*current, *source, content.Get());
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}
