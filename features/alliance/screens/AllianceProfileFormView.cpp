/*
 * Holds the shared logic of an alliance profile form: name, oath and announcement inputs, join
 * type, trophy and language choices, and the flag and icon. ReadCounts loads the list sizes and
 * text limits from the game data, and the steppers, WriteChoices and the hints then work from
 * those stored values, so it has to run first. HoldForm connects the widgets and hands the
 * listener handles to the caller. The last two methods show the dialogues for an empty name and
 * for an error code.
 */
#include "features/alliance/screens/AllianceProfileFormView.h"

#include <optional>

#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Node.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/InputCharactersShow.h"

using PlinthUtils::Utility;

namespace {

const Alliance* AllianceSection() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Alliance.get() : nullptr;
}

const std::vector<std::string>* UsedLanguages() {
    return GdsManager::GdsLanguage ? &GdsManager::GdsLanguage->GetAllUsedLanguages() : nullptr;
}

}  // namespace

// Turns the language index into its key. An index outside the used languages, such as -1, or an
// unloaded table gives the kept language instead, so a choice that is not in the list is not lost.
std::string AllianceProfileFormView::LanguageKey() const {
    const std::vector<std::string>* used = UsedLanguages();
    if (used && _language >= 0 && static_cast<size_t>(_language) < used->size())
        return (*used)[static_cast<size_t>(_language)];
    return _keptLanguage;
}

// Missing settings or language data leave the matching counts and limits at 0, which makes the
// steppers do nothing instead of indexing an empty list.
void AllianceProfileFormView::ReadCounts() {
    const Alliance* section = AllianceSection();
    _joinCount = section ? static_cast<int32_t>(section->JoinTypes.size()) : 0;
    _trophyCount = section ? static_cast<int32_t>(section->RequiredTrophies.size()) : 0;
    const std::vector<std::string>* used = UsedLanguages();
    _languageCount = used ? static_cast<int32_t>(used->size()) : 0;
    _nameLimit = section ? section->NameLimit : 0;
    _descLimit = section ? section->DescLimit : 0;
    _announcementLimit = section ? section->AnnouncementLimit : 0;
    if (engine::InputField* field = NameInput.Get()) field->characterLimit = _nameLimit;
    if (engine::InputField* field = OathInput.Get()) field->characterLimit = _descLimit;
    if (engine::InputField* field = AnnouncementInput.Get()) field->characterLimit = _announcementLimit;
}

// The join index is checked against the count stored by ReadCounts and then used on the list
// itself, so that count must match the current settings. An index out of range gives an empty
// text.
void AllianceProfileFormView::WriteChoices() {
    const Alliance* section = AllianceSection();
    std::string joinText;
    if (section && _joinType >= 0 && _joinType < _joinCount)
        joinText = AllianceSettingsText::JoinTypeName(section->JoinTypes[static_cast<size_t>(_joinType)]);
    Utility::SetTextContent(JoinTypeText, joinText);
    Utility::SetTextContent(TrophyText, AllianceSettingsText::RequiredTrophies(_trophy));
    // The name is looked up only for a key that is not empty; otherwise the text is cleared.
    const std::string key = LanguageKey();
    Utility::SetTextContent(LanguageText, key.empty() ? std::string() : AllianceSettingsText::LanguageName(key));
}

// The numbers become decimal strings before the sprite lookup, so flag 3 is looked up as "3".
void AllianceProfileFormView::LoadFlagAndIcon() {
    AllianceSettingsText::SetSprite(FlagImage, AllianceSettingsText::FlagSprite(std::to_string(_flag)), this);
    AllianceSettingsText::SetSprite(IconImage, AllianceSettingsText::IconSprite(std::to_string(_icon)), this);
}

void AllianceProfileFormView::SetFlagAndIcon(int32_t flag, int32_t icon) {
    _flag = flag;
    _icon = icon;
    LoadFlagAndIcon();
}

// A missing field reads as empty text, so callers need no null check of their own.
std::string AllianceProfileFormView::FieldText(const engine::Ref<engine::InputField>& field) const {
    const engine::InputField* input = field.Get();
    return input ? input->GetText() : std::string();
}

// Skips the change event, so the listeners from HoldForm do not run and UpdateHints has to be
// called afterwards to correct the counters.
void AllianceProfileFormView::SetFieldText(const engine::Ref<engine::InputField>& field, const std::string& text) {
    if (engine::InputField* input = field.Get()) input->SetTextWithoutNotify(text);
}

void AllianceProfileFormView::UpdateHint(const engine::Ref<::InputCharactersShow>& hint,
                                         const engine::Ref<engine::InputField>& field, int32_t limit) {
    if (::InputCharactersShow* shown = hint.Get())
        shown->ValueChanged(limit, AllianceSettingsText::CharacterCount(FieldText(field)));
}

void AllianceProfileFormView::UpdateHints() {
    UpdateHint(NameHint, NameInput, _nameLimit);
    UpdateHint(OathHint, OathInput, _descLimit);
    UpdateHint(AnnouncementHint, AnnouncementInput, _announcementLimit);
}

// Adds to the caller's list without clearing it, so the caller must release the old handles before
// calling again or the listeners would be doubled.
void AllianceProfileFormView::HoldForm(std::vector<std::shared_ptr<void>>& held) {
    using AllianceSettingsText::HoldChange;
    using AllianceSettingsText::HoldClick;
    const engine::Ref<AllianceProfileFormView> self(this);
    // Each stepper moves its index cyclically over its count and rewrites the texts.
    const auto stepper = [self](int32_t AllianceProfileFormView::*index, int32_t AllianceProfileFormView::*count,
                                bool right) {
        // Member pointers are captured rather than values, so every click reads the current index
        // and count, including a count that ReadCounts has changed since.
        return [self, index, count, right] {
            AllianceProfileFormView* view = self.Get();
            // A count of 0 stops here, because there is no valid index to move to.
            if (!view || view->*count <= 0) return;
            view->*index = right ? Utility::GetRightIndex(view->*index, view->*count)
                                 : Utility::GetLeftIndex(view->*index, view->*count);
            view->WriteChoices();
        };
    };
    using F = AllianceProfileFormView;
    held.push_back(HoldClick(JoinLeftButton, stepper(&F::_joinType, &F::_joinCount, false)));
    held.push_back(HoldClick(JoinRightButton, stepper(&F::_joinType, &F::_joinCount, true)));
    held.push_back(HoldClick(TrophyLeftButton, stepper(&F::_trophy, &F::_trophyCount, false)));
    held.push_back(HoldClick(TrophyRightButton, stepper(&F::_trophy, &F::_trophyCount, true)));
    held.push_back(HoldClick(LanguageLeftButton, stepper(&F::_language, &F::_languageCount, false)));
    held.push_back(HoldClick(LanguageRightButton, stepper(&F::_language, &F::_languageCount, true)));
    held.push_back(HoldClick(FlagButton, [self] {
        if (AllianceProfileFormView* view = self.Get()) view->OpenFlagPopup();
    }));
    const auto hint = [self](engine::Ref<::InputCharactersShow> F::*hintField,
                             engine::Ref<engine::InputField> F::*inputField, int32_t F::*limit) {
        // The new text passed by the event is ignored; UpdateHint reads the field again, so typing
        // and a manual refresh give the same count.
        return [self, hintField, inputField, limit](const std::string&) {
            if (AllianceProfileFormView* view = self.Get())
                view->UpdateHint(view->*hintField, view->*inputField, view->*limit);
        };
    };
    held.push_back(HoldChange(NameInput, hint(&F::NameHint, &F::NameInput, &F::_nameLimit)));
    held.push_back(HoldChange(OathInput, hint(&F::OathHint, &F::OathInput, &F::_descLimit)));
    held.push_back(
        HoldChange(AnnouncementInput, hint(&F::AnnouncementHint, &F::AnnouncementInput, &F::_announcementLimit)));
}

// Returns true when the name was refused and the dialogue shown, so the caller must stop. A
// missing name input counts as empty and is refused too.
bool AllianceProfileFormView::RefuseEmptyName() {
    if (!FieldText(NameInput).empty()) return false;
    ViewHelper::ShowCommonDialogue(I18N::GetString("common_dialogue_title"),
                                   I18N::GetString("create_alliance_content_empty_info"),
                                   I18N::GetString("common_dialogue_button"), std::nullopt, false);
    return true;
}

// The code forms the text key, so 1203 shows the text of "error_1203"; each code passed here needs
// such an entry.
void AllianceProfileFormView::ShowRefusal(int32_t code) {
    ViewHelper::ShowCommonDialogue(I18N::GetString("common_dialogue_title"),
                                   I18N::GetString("error_" + std::to_string(code)), I18N::GetString("error_popup"),
                                   std::nullopt, false);
}
