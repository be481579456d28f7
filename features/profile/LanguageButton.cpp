/*
 * Builds the entries of the language list and carries out a language change. SetData turns an
 * item's id into a number and keeps it; ButtonClick later works from that number alone, so a
 * button needs its data before it can be pressed. Names come from the language table through
 * GetLanguageData, which other code can also ask for the current language. The template pointer is
 * shared by all buttons.
 */
#include "features/profile/LanguageButton.h"

#include <memory>

#include "base/NumberParse.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "net/MarkCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/facade/ViewHelper.h"

void LanguageButton::ItemTemplateAsync(std::function<void(const engine::Template*)> callback) {
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        _itemTemplate, TemplatesPath, [callback = std::move(callback)](const engine::Template* loaded) {
            // Only a successful load is kept. After a failure the field stays null, the callback
            // receives null and has to cope with it, and a later call can try again.
            if (loaded) _itemTemplate = loaded;
            if (callback) callback(loaded);
        });
}

void LanguageButton::ProcessItemCard(LanguageButton* button, const LanguageItem& item) {
    if (button) button->SetData(item);
}

std::pair<std::string, std::string> LanguageButton::GetLanguageData(std::optional<int32_t> language) {
    const int32_t number = language.value_or(I18NLoadingItem::SystemLanguage());
    // The table is keyed by the number as text, so language 6 is looked up as "6". A table not
    // loaded yet, a missing key and an empty entry all end in the same error branch.
    const std::shared_ptr<LanguageItem>* entry =
        GdsManager::GdsLanguage ? GdsManager::GdsLanguage->Languages.get(std::to_string(number)) : nullptr;
    if (!entry || !*entry) {
        engine::Log::Error("LanguageButton: the language table has no language " + std::to_string(number));
        return {};
    }
    return {(*entry)->NickName, (*entry)->IconPath};
}

void LanguageButton::SetData(const LanguageItem& item) {
    // An id that is not a number becomes language 0, while the node name keeps the id as given:
    // "6" gives language 6 and the node "LanguageButton6".
    _languageType = base::TryParseInt32(item.Id).value_or(0);
    // Named by the language, so each button has a path of its own.
    GetNode()->SetName(std::string(NodeNamePrefix) + item.Id);
    PlinthUtils::Utility::SetTextContent(CountryText, GetLanguageData(_languageType).first);
}

void LanguageButton::ButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // The command takes the current language as the old one, so it must be built before
    // SetSystemLanguage below; after it, old and new would be the same.
    std::make_shared<ChangeLanguageCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                            _languageType, I18NLoadingItem::SystemLanguage())
        ->Execute();
    I18NLoadingItem::SetSystemLanguage(_languageType);
    ViewHelper::ShowUi("SettingLanguageView", false);
}

void LanguageButton::OnEnable() {
    // The listener holds a Ref instead of a bare pointer, so a press that arrives after the button
    // is destroyed does nothing.
    clickToken_ = PlinthUtils::Utility::AddButtonClickListener(Button, [self = engine::Ref<LanguageButton>(this)] {
        if (LanguageButton* button = self.Get()) button->ButtonClick();
    });
}

void LanguageButton::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(Button, clickToken_);
    clickToken_ = 0;
}

// Only the pointer is dropped here; the next ItemTemplateAsync starts from null and fetches the
// template again.
void LanguageButton::ResetStaticFields() { _itemTemplate = nullptr; }

void LanguageButton::RegisterType() {
    // Registered even when the type already is, so a list run again after the resets were emptied has it.
    StaticResetRegistry::Add("LanguageButton", &LanguageButton::ResetStaticFields);
    using T = LanguageButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("LanguageButton")) return;
    auto& type = registry.Register<T>("LanguageButton", engine::PhaseNone);
    engine::AddField(type, "Button", &T::Button);
    engine::AddField(type, "CountryText", &T::CountryText);
}
