/*
 * Keeps at most one reward entry in the HUD's drop list, in step with the size of the user's login
 * reward dictionary. RefreshView either starts a load whose callback creates and inserts the
 * entry, or removes the entry; _entry and _loading carry the state between calls.
 */
#include "features/hud/LoginRewardHudView.h"

#include <memory>
#include <string>

#include "features/hud/HudDropList.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"

void LoginRewardHudView::RefreshView() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // A missing dictionary counts as zero days, so the entry is shown. Size 6 still keeps it, and
    // size 7 takes the removal path.
    const size_t days = user->LoginRewardDictionary ? user->LoginRewardDictionary->size() : 0;
    if (days <= static_cast<size_t>(MaxEntryDays)) {
        // One load at a time: a second refresh while the template loads makes no second entry.
        if (_entry.Get() || _loading) return;
        _loading = true;
        AssetBundleManager::LoadAsync<engine::Template>(
            EntryTemplatePath,
            AssetBundleManager::LoadComplete<engine::Template>(
                [self = engine::Ref<LoginRewardHudView>(this)](const std::string&, const engine::Template* loaded) {
                    LoginRewardHudView* view = self.Get();
                    if (!view) return;
                    // Cleared before the other checks, so a failed load or a missing list does not
                    // block the next refresh from trying again.
                    view->_loading = false;
                    ::HudDropList* list = view->HudDropList.Get();
                    if (!loaded || !list || view->_entry.Get()) return;
                    engine::Node* entry = view->GetEngine()->Instantiate(*loaded, list->GetNode());
                    view->_entry = entry;
                    list->InsertObject(entry, 0);
                }),
            this);
        return;
    }
    if (engine::Node* entry = _entry.Get())
        if (::HudDropList* list = HudDropList.Get()) list->RemoveObject(entry);
    // Forgetting the node lets a later refresh load a new entry.
    _entry = engine::NodeRef();
}

void LoginRewardHudView::RegisterType() {
    using T = LoginRewardHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("LoginRewardHudView")) return;
    auto& type = registry.Register<T>("LoginRewardHudView", engine::PhaseNone);
    engine::AddField(type, "HudDropList", &T::HudDropList);
}
