/*
 * OnStart walks the list and gets each template either from built-in resources or through the
 * asynchronous loader; both ways end in InstantiateNode, which makes and places the copy. The
 * asynchronous callback holds copies of the info and the parent reference and does not use the
 * loader object.
 */
#include "foundation/ui/TemplatesLoader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"

engine::Node* TemplatesLoader::InstantiateNode(const engine::Template& source, const TemplateInfo& info,
                                               engine::Node* parent) {
    // Being static and also called from late callbacks, this takes the current engine instead of a
    // component's.
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !source.Root()) return nullptr;
    engine::Node* node = engine->Instantiate(source, nullptr, source.Root()->Name());
    engine::RectTransform& rect = node->Rect();
    rect.SetLocalPosition(info.Position);
    rect.localScale = info.Scale;
    rect.localEulerAngles = info.Rotation;
    // Attaching comes last: with a parent already set, the local values above would be read
    // relative to it.
    node->SetParent(parent, true);
    return node;
}

void TemplatesLoader::OnStart() {
    for (const TemplateInfo& info : TemplateInfos) {
        if (UseResourcesLoad) {
            // The template is owned by this pass of the loop and freed at its end; only the
            // instance remains.
            std::unique_ptr<engine::Template> source = GetEngine()->Assets().LoadResourceTemplate(info.Path);
            InstantiateNode(*source, info, Parent.Get());
            continue;
        }
        // The parent is looked up when the template arrives: the loader itself may be gone by then.
        AssetBundleManager::LoadAsync<engine::Template>(
            info.Path, AssetBundleManager::LoadCompleteOwnerLater<engine::Template>(
                           [info, parent = Parent](const std::string&, const engine::Template* source,
                                                   const AssetBundleManager::AddDelegatorAction& addDelegator) {
                               // A load that brings no template leaves its entry out and does not
                               // affect the others.
                               if (!source) return;
                               engine::Node* node = InstantiateNode(*source, info, parent.Get());
                               if (node && addDelegator) addDelegator(node);
                           }));
    }
    if (DestroySelf) GetEngine()->Destroy(GetNode());
}
