#pragma once
// What the create and the settings screens share: the profile form with its name, oath and announcement fields
// and their remaining-characters hints, the join type, trophy and language steppers, the flag button and the
// flag and icon images. Profile values are indexes into the alliance settings' lists (the language into the
// used-language list) and are sent as decimal text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/widgets/InputCharactersShow.h"

class AllianceProfileFormView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* FlagPopupName = "AllianceSettingFlagPopupView";

    engine::Ref<engine::InputField> NameInput;
    engine::Ref<engine::InputField> OathInput;
    engine::Ref<engine::InputField> AnnouncementInput;
    engine::Ref<::InputCharactersShow> NameHint;
    engine::Ref<::InputCharactersShow> OathHint;
    engine::Ref<::InputCharactersShow> AnnouncementHint;
    engine::Ref<engine::Text> JoinTypeText;
    engine::Ref<engine::Text> TrophyText;
    engine::Ref<engine::Text> LanguageText;
    engine::Ref<engine::Button> JoinLeftButton;
    engine::Ref<engine::Button> JoinRightButton;
    engine::Ref<engine::Button> TrophyLeftButton;
    engine::Ref<engine::Button> TrophyRightButton;
    engine::Ref<engine::Button> LanguageLeftButton;
    engine::Ref<engine::Button> LanguageRightButton;
    engine::Ref<engine::Button> FlagButton;
    engine::Ref<engine::Image> FlagImage;
    engine::Ref<engine::Image> IconImage;

    // Stores the chosen flag and icon and redraws both images; nothing is sent.
    void SetFlagAndIcon(int32_t flag, int32_t icon);

    int32_t Flag() const { return _flag; }
    int32_t Icon() const { return _icon; }
    int32_t JoinType() const { return _joinType; }
    int32_t Trophy() const { return _trophy; }
    // The language key sent: the used language at the index, else the kept key (empty on the create screen).
    std::string LanguageKey() const;

protected:
    template <class V>
    static void AddFormFields(engine::ComponentType& type);

    // Counts of join types, thresholds and used languages, and the three fields' limits.
    void ReadCounts();
    // The join type, threshold and language texts.
    void WriteChoices();
    void LoadFlagAndIcon();
    void UpdateHint(const engine::Ref<::InputCharactersShow>& hint, const engine::Ref<engine::InputField>& field,
                    int32_t limit);
    void UpdateHints();
    // Subscribes the steppers, the flag button and the fields' hints; the handles go to `held`.
    void HoldForm(std::vector<std::shared_ptr<void>>& held);
    virtual void OpenFlagPopup() = 0;

    std::string FieldText(const engine::Ref<engine::InputField>& field) const;
    void SetFieldText(const engine::Ref<engine::InputField>& field, const std::string& text);

    // The empty-name dialogue; true when the name is empty.
    bool RefuseEmptyName();
    // The refusal dialogue of a create or save.
    static void ShowRefusal(int32_t code);

    int32_t _flag = 0;
    int32_t _icon = 0;
    int32_t _joinType = 0;
    int32_t _trophy = 0;
    int32_t _language = 0;
    int32_t _joinCount = 0;
    int32_t _trophyCount = 0;
    int32_t _languageCount = 0;
    int32_t _nameLimit = 0;
    int32_t _descLimit = 0;
    int32_t _announcementLimit = 0;
    // The key sent while the language index lies outside the used languages.
    std::string _keptLanguage;
};

template <class V>
void AllianceProfileFormView::AddFormFields(engine::ComponentType& type) {
    using engine::AddField;
    AddField(type, "NameInput", &V::NameInput);
    AddField(type, "OathInput", &V::OathInput);
    AddField(type, "AnnouncementInput", &V::AnnouncementInput);
    AddField(type, "NameHint", &V::NameHint);
    AddField(type, "OathHint", &V::OathHint);
    AddField(type, "AnnouncementHint", &V::AnnouncementHint);
    AddField(type, "JoinTypeText", &V::JoinTypeText);
    AddField(type, "TrophyText", &V::TrophyText);
    AddField(type, "LanguageText", &V::LanguageText);
    AddField(type, "JoinLeftButton", &V::JoinLeftButton);
    AddField(type, "JoinRightButton", &V::JoinRightButton);
    AddField(type, "TrophyLeftButton", &V::TrophyLeftButton);
    AddField(type, "TrophyRightButton", &V::TrophyRightButton);
    AddField(type, "LanguageLeftButton", &V::LanguageLeftButton);
    AddField(type, "LanguageRightButton", &V::LanguageRightButton);
    AddField(type, "FlagButton", &V::FlagButton);
    AddField(type, "FlagImage", &V::FlagImage);
    AddField(type, "IconImage", &V::IconImage);
}
