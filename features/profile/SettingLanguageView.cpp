/*
 * Lists the languages a player can choose from. The model view copies the used entries out of the
 * loaded language table and sorts them; the view then fills one button from each copy. The button
 * template comes through a callback, so the buttons are made there and not in Refresh itself.
 */
#include "features/profile/SettingLanguageView.h"

#include <algorithm>

#include "features/profile/LanguageButton.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

void SettingLanguageModelView::UpdateInternalData() {
    Languages.clear();
    // Without a loaded table the list stays empty and the screen shows no buttons.
    if (GdsManager::GdsLanguage)
        for (const auto& [id, item] : GdsManager::GdsLanguage->Languages)
            if (item && item->Used()) Languages.push_back(*item);
    // Stable, so languages with the same Order keep the sequence in which the table yields them.
    std::stable_sort(Languages.begin(), Languages.end(),
                     [](const LanguageItem& a, const LanguageItem& b) { return a.Order < b.Order; });
}

void SettingLanguageView::Refresh() {
    LanguageButton::ItemTemplateAsync([self = engine::Ref<SettingLanguageView>(this)](const engine::Template* source) {
        SettingLanguageView* view = self.Get();
        engine::Node* parent = view ? view->Content.Get() : nullptr;
        // The screen may have gone before the template arrived, or the template may be missing;
        // either way nothing is drawn.
        if (!source || !parent) return;
        RefreshItemList<LanguageButton, LanguageItem>(
            view->_languageButtons, &view->ModelView().Languages, nullptr, &LanguageButton::ProcessItemCard, parent,
            [parent, source]() -> LanguageButton* {
                engine::Node* copy = parent->GetEngine()->Instantiate(*source, parent);
                return copy ? copy->GetComponent<LanguageButton>() : nullptr;
            });
    });
}

void SettingLanguageView::Register() {
    auto& type = RegisterScreenType<SettingLanguageView>(Name);
    engine::AddField(type, "Content", &SettingLanguageView::Content);
}
