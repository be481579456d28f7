/*
 * Lets the player pick a flag and an icon from two grids of cards, and hands the pair back to the
 * screen that opened the pop-up. SetData takes the owner and the current pair, then LayOutCards
 * loads the templates and builds the cards. A card's click goes through a static event to the
 * pop-up, which stores the index, moves the check mark and redraws the preview. Until Save the
 * choice lives only in the pop-up's _flag and _icon. The static events are set on enabling and
 * emptied on disabling, so they serve one pop-up at a time.
 */
#include "features/alliance/screens/AllianceSettingFlagPopupView.h"

#include <tuple>

#include "features/alliance/screens/AllianceCreateView.h"
#include "features/alliance/screens/AllianceSettingView.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

using PlinthUtils::Utility;

namespace {

const Alliance* FlagSection() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Alliance.get() : nullptr;
}

// Loads a card type's template and passes it on. The static field is written only after a
// successful load, so a failure does not overwrite a cached template with null. The callback runs
// in both cases and must cope with null.
template <class Card>
void CardTemplateAsync(std::function<void(const engine::Template*)> callback) {
    Utility::GetTemplateFieldAsync<engine::Template>(Card::TemplateField, Card::Path,
                                                     [callback = std::move(callback)](const engine::Template* loaded) {
                                                         if (loaded) Card::TemplateField = loaded;
                                                         if (callback) callback(loaded);
                                                     });
}

// One card per index under the parent, made from the template.
template <class Card>
void LayOut(std::vector<engine::Ref<Card>>& cards, const std::vector<int32_t>& indexes, const engine::Template* from,
            engine::Node* parent) {
    // After a failed load or without a parent node, the existing cards stay as they are.
    if (!from || !parent) return;
    // The first function fills a card for its index, the second makes a new card when one is
    // needed. Index 3 of the flags, for example, gives a node named "Flag3".
    Utility::RefreshItemList<Card, int32_t>(
        cards, &indexes, nullptr,
        [](Card* card, const int32_t& index) {
            card->SetData(index);
            card->GetNode()->SetName(Card::NodePrefix + std::to_string(index));
        },
        parent,
        [from]() -> Card* {
            // Gives null when nothing was instantiated or when the node lacks the expected card
            // component.
            engine::Node* node = engine::Engine::Current()->Instantiate(*from);
            return node ? node->GetComponent<Card>() : nullptr;
        });
}

// Both card types keep these three fields in their common base, so the base's member pointers
// serve either one and only the type name differs.
template <class Card>
void RegisterCard(const char* name) {
    using engine::AddField;
    auto& type = engine::ComponentRegistry::Instance().Register<Card>(name, engine::PhaseNone);
    AddField(type, "ItemImage", &AllianceSelectItemCard::ItemImage);
    AddField(type, "CheckMark", &AllianceSelectItemCard::CheckMark);
    AddField(type, "ClickButton", &AllianceSelectItemCard::ClickButton);
}

}  // namespace

// Must run before SetCheck, which compares with the index stored here. As it also hides the check
// mark, the marks have to be set again after each layout.
void AllianceSelectItemCard::SetData(int32_t index) {
    _index = index;
    const std::string sprite = SpriteAt(index);
    // SpriteAt returns an empty string when there is no sprite name; this turns it back into
    // nullopt, so SetSprite is not asked for a sprite without a name.
    AllianceSettingsText::SetSprite(ItemImage, sprite.empty() ? std::nullopt : std::optional<std::string>(sprite),
                                    this);
    Utility::SetActive(CheckMark, false);
}

// The pop-up calls this on each card of a grid, so going from 2 to 5 clears card 2 and marks card
// 5 without remembering the old choice.
void AllianceSelectItemCard::SetCheck(int32_t chosen) { Utility::SetActive(CheckMark, chosen == _index); }

void AllianceSelectItemCard::OnEnable() {
    _click = AllianceSettingsText::HoldClick(ClickButton, [self = engine::Ref<AllianceSelectItemCard>(this)] {
        if (AllianceSelectItemCard* card = self.Get()) card->Clicked();
    });
}

void AllianceSelectItemCard::OnDisable() { _click.reset(); }

std::string AllianceFlagItemCard::SpriteAt(int32_t index) const {
    return AllianceSettingsText::FlagSprite(std::to_string(index)).value_or(std::string());
}

void AllianceFlagItemCard::Clicked() {
    // The event is empty while no pop-up is enabled, and calling an empty std::function throws,
    // hence the test.
    if (AllianceSettingFlagPopupView::FlagItemClickEvent) AllianceSettingFlagPopupView::FlagItemClickEvent(_index);
}

// Empties the icon event as well, so the reset of the icon card only has to drop its own template.
void AllianceFlagItemCard::ResetStaticFields() {
    AllianceFlagItemCard::TemplateField = nullptr;
    AllianceSettingFlagPopupView::FlagItemClickEvent = nullptr;
    AllianceSettingFlagPopupView::IconItemClickEvent = nullptr;
}

void AllianceFlagItemCard::RegisterType() { RegisterCard<AllianceFlagItemCard>("AllianceFlagItemCard"); }

std::string AllianceIconItemCard::SpriteAt(int32_t index) const {
    return AllianceSettingsText::IconSprite(std::to_string(index)).value_or(std::string());
}

void AllianceIconItemCard::Clicked() {
    if (AllianceSettingFlagPopupView::IconItemClickEvent) AllianceSettingFlagPopupView::IconItemClickEvent(_index);
}

void AllianceIconItemCard::ResetStaticFields() { AllianceIconItemCard::TemplateField = nullptr; }

void AllianceIconItemCard::RegisterType() { RegisterCard<AllianceIconItemCard>("AllianceIconItemCard"); }

// The pointer form of any_cast gives null for another type instead of throwing. The tuple type
// must match exactly: a tuple holding a raw screen pointer, for example, is not recognised. With
// an unrecognised parameter the former owner and pair stay, and the cards are still laid out.
void AllianceSettingFlagPopupView::SetData(const std::any& param) {
    using CreateTriple = std::tuple<engine::Ref<AllianceCreateView>, int32_t, int32_t>;
    using SettingTriple = std::tuple<engine::Ref<AllianceSettingView>, int32_t, int32_t>;
    if (const auto* create = std::any_cast<CreateTriple>(&param)) {
        _createOwner = std::get<0>(*create);
        // Exactly one owner is kept. Save tries the create screen first, so an old owner left in
        // place could receive the choice meant for the other.
        _settingOwner = nullptr;
        _flag = std::get<1>(*create);
        _icon = std::get<2>(*create);
    } else if (const auto* setting = std::any_cast<SettingTriple>(&param)) {
        _settingOwner = std::get<0>(*setting);
        _createOwner = nullptr;
        _flag = std::get<1>(*setting);
        _icon = std::get<2>(*setting);
    }
    LayOutCards();
}

void AllianceSettingFlagPopupView::LayOutCards() {
    const Alliance* section = FlagSection();
    _flagIndexes.clear();
    _iconIndexes.clear();
    // The cards carry positions, not the entries themselves: four entries give 0, 1, 2 and 3. The
    // section is tested in the loop condition, so missing settings give empty lists.
    for (size_t i = 0; section && i < section->FlagArr.size(); ++i) _flagIndexes.push_back(static_cast<int32_t>(i));
    for (size_t i = 0; section && i < section->IconArr.size(); ++i) _iconIndexes.push_back(static_cast<int32_t>(i));
    const engine::Ref<AllianceSettingFlagPopupView> self(this);
    // The load may finish after the pop-up has gone, so each callback looks it up again through
    // the Ref. The icon template is requested only once the flags are laid out.
    CardTemplateAsync<AllianceFlagItemCard>([self](const engine::Template* flagTemplate) {
        AllianceSettingFlagPopupView* view = self.Get();
        if (!view) return;
        LayOut(view->_flagCards, view->_flagIndexes, flagTemplate, view->FlagList.Get());
        CardTemplateAsync<AllianceIconItemCard>([self](const engine::Template* iconTemplate) {
            AllianceSettingFlagPopupView* popup = self.Get();
            if (!popup) return;
            LayOut(popup->_iconCards, popup->_iconIndexes, iconTemplate, popup->IconList.Get());
            // These come last because filling a card hides its mark. They read the current
            // members, so a flag clicked while the icons were still loading is kept.
            popup->ChooseFlag(popup->_flag);
            popup->ChooseIcon(popup->_icon);
        });
    });
}

// An index that no card has leaves all flags unmarked, while the preview is still redrawn for it.
void AllianceSettingFlagPopupView::ChooseFlag(int32_t index) {
    _flag = index;
    for (const auto& card : _flagCards)
        if (AllianceFlagItemCard* c = card.Get()) c->SetCheck(index);
    DrawPreview();
}

void AllianceSettingFlagPopupView::ChooseIcon(int32_t index) {
    _icon = index;
    for (const auto& card : _iconCards)
        if (AllianceIconItemCard* c = card.Get()) c->SetCheck(index);
    DrawPreview();
}

// Draws both images on each call, so the preview shows the flag and icon together whichever of
// them changed.
void AllianceSettingFlagPopupView::DrawPreview() {
    AllianceSettingsText::SetSprite(PreviewFlag, AllianceSettingsText::FlagSprite(std::to_string(_flag)), this);
    AllianceSettingsText::SetSprite(PreviewIcon, AllianceSettingsText::IconSprite(std::to_string(_icon)), this);
}

// Hands both values over together and then closes. If neither owner exists any longer, it returns
// before CloseMethod and the pop-up stays open.
void AllianceSettingFlagPopupView::Save() {
    if (AllianceCreateView* create = _createOwner.Get()) {
        create->SetFlagAndIcon(_flag, _icon);
    } else if (AllianceSettingView* setting = _settingOwner.Get()) {
        setting->SetFlagAndIcon(_flag, _icon);
    } else {
        return;
    }
    CloseMethod();
}

void AllianceSettingFlagPopupView::AfterBaseOnEnable() {
    const engine::Ref<AllianceSettingFlagPopupView> self(this);
    // The cards know nothing of their pop-up and report only through these static events, so
    // assigning them here replaces any handler set before.
    FlagItemClickEvent = [self](int32_t index) {
        if (AllianceSettingFlagPopupView* view = self.Get()) view->ChooseFlag(index);
    };
    IconItemClickEvent = [self](int32_t index) {
        if (AllianceSettingFlagPopupView* view = self.Get()) view->ChooseIcon(index);
    };
    _save = AllianceSettingsText::HoldClick(SaveButton, [self] {
        if (AllianceSettingFlagPopupView* view = self.Get()) view->Save();
    });
}

// Undoes what enabling set up. With the events empty, a card's click finds no handler and does
// nothing.
void AllianceSettingFlagPopupView::BeforeBaseOnDisable() {
    FlagItemClickEvent = nullptr;
    IconItemClickEvent = nullptr;
    _save.reset();
}

void AllianceSettingFlagPopupView::RegisterType() {
    using engine::AddField;
    using V = AllianceSettingFlagPopupView;
    auto& type = RegisterScreenType<V>("AllianceSettingFlagPopupView");
    AddField(type, "FlagList", &V::FlagList);
    AddField(type, "IconList", &V::IconList);
    AddField(type, "PreviewFlag", &V::PreviewFlag);
    AddField(type, "PreviewIcon", &V::PreviewIcon);
    AddField(type, "SaveButton", &V::SaveButton);
}
