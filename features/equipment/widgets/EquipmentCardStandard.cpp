/*
 * Draws an equipment card from its model view and turns clicks into a detail page or a pick event.
 * SetData drops the old icon before setting the new id, PreparePreLoadResources requests the new
 * sprite and Refresh puts it on the card. Between OnEnable and OnDisable the card listens to two
 * selection events: one carries a single picked id, the other the whole list of picked material.
 * The role stored by SetData decides which of them moves the frame.
 */
#include "features/equipment/widgets/EquipmentCardStandard.h"

#include <algorithm>

#include "features/equipment/screens/EquipmentEnchantingSelectPopupView.h"
#include "features/equipment/widgets/EnchantMarks.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/TutorialGuideHook.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "ui/cards/CardSprites.h"
#include "ui/facade/ViewHelper.h"

using PlinthUtils::Utility;

void EquipmentCardStandard::SetData(const std::string& equipmentId, EquipmentCardType cardType) {
    // A new binding needs a new icon handle.
    ClearPreloadResources();
    // The role is stored before the id, so any work started by SetId already sees the new role.
    _cardType = cardType;
    ModelView().SetId(equipmentId);
}

void EquipmentCardStandard::OnEnable() {
    ViewBaseComponent::OnEnable();
    selectedSubscription_ = OnEquipSelectedEvent.Subscribe([this](const std::string& id) { OnEquipmentSelected(id); });
    selectedListSubscription_ = EquipmentEnchantingSelectPopupView::OnEquipSelectedListEvent.Subscribe(
        [this](const std::vector<std::string>& ids) { OnEquipmentSelectedList(ids); });
    Utility::AddButtonClickListener(ClickButton, [this] { OnButtonClick(); });
    guideToken_ = Utility::AddButtonClickListener(GuideButton, [this] { OnGuideButtonClick(); });
}

// Undoes OnEnable, so a card enabled again does not react twice. ClickButton loses every listener,
// also those added elsewhere, while GuideButton loses only the one behind guideToken_.
void EquipmentCardStandard::OnDisable() {
    ViewBaseComponent::OnDisable();
    selectedSubscription_.Reset();
    selectedListSubscription_.Reset();
    if (engine::Button* button = ClickButton.Get()) button->onClick.RemoveAllListeners();
    Utility::RemoveButtonClickListener(GuideButton, guideToken_);
    guideToken_ = 0;
}

void EquipmentCardStandard::PreparePreLoadResources() {
    const ::GdsEquipment* design = ModelView().GdsEquipment;
    // Without a design nothing is requested and the icon handle stays null after
    // ClearPreloadResources.
    if (!design) return;
    ViewBaseComponent::PreparePreLoadResources();
    // Owned by the card: released when the card goes.
    AddPreloadSprite(design->IconPath);
    // Relies on the sprite just added being the last unit, so no other preload may be added
    // between these two lines.
    _iconSpriteResourceUnit = PreloadSpriteUnits.back();
}

void EquipmentCardStandard::ClearPreloadResources() {
    ViewBaseComponent::ClearPreloadResources();
    // The card holds its own shared reference, which would keep the old sprite unit alive after
    // the base has cleared its own.
    _iconSpriteResourceUnit.reset();
}

void EquipmentCardStandard::ShowDefaultData() {
    ViewBaseComponent::ShowDefaultData();
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(ViewHelper::Preparing, "Preparing");
}

void EquipmentCardStandard::TransFromDefaultDataToRealData() {
    ViewBaseComponent::TransFromDefaultDataToRealData();
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(ViewHelper::Show, "Show");
}

void EquipmentCardStandard::Lock() {
    // Without a mask the card stays clickable; OnButtonClick makes the same test, so the look and
    // the click agree.
    if (!HasLockMask()) return;
    if (engine::Button* button = ClickButton.Get()) button->interactable = false;
    Utility::SetActive(LockMask, true);
}

void EquipmentCardStandard::Refresh() {
    EquipmentModelView& model = ModelView();
    const ::GdsEquipment* design = model.GdsEquipment;
    if (!design) return;

    // Lock only switches the mask on and the button off, so both are reset here before the checks
    // below. Otherwise a recycled card would stay locked for its next piece.
    Utility::SetActive(LockMask, false);
    if (engine::Button* button = ClickButton.Get()) button->interactable = true;
    Utility::SetTextContent(DisplayNameText, design->GetDisplayName());
    Utility::SetActive(SelectedImage, false);
    Utility::ShowNodeCount(&Stars, design->Star);
    card_sprites::Put(IconImage, _iconSpriteResourceUnit);

    if (model.IsBeUsed()) {
        Utility::SetActive(UsedHeroPanel, true);
        Utility::SetTextContent(UsedHeroText, I18N::GetString(model.BeUsedByHeroName()));
        // A worn piece is locked only as material; in the exchange list it can still be picked.
        if (_cardType == EquipmentCardType::EnchantingEquipmentPage) Lock();
    } else {
        Utility::SetActive(UsedHeroPanel, false);
    }
    if (_cardType == EquipmentCardType::ExchangeEquipmentPage && model.IsLock()) Lock();
    if (_cardType == EquipmentCardType::EnchantingEquipmentPage && model.IsLock()) Lock();

    Utility::SetTextContent(PowerText, model.Power());
    Utility::SetTextContent(LevelText, model.Level());

    const bool browsing = _cardType == EquipmentCardType::HeroListPage;
    const GdsEquipmentSuit* suit = browsing && !design->GetSuitId().empty()
                                       ? OptionalRecord(GdsManager::IdEquipmentSuitDictionary, design->GetSuitId())
                                       : nullptr;
    Utility::SetActive(SuitPanel, browsing && !design->GetSuitId().empty());
    if (suit) Utility::SetTextContent(SuitNameText, I18N::GetString(suit->DisplayName));
    Utility::SetActive(NewMark, browsing && model.IsNew());

    // A model with an id counts only the lines of MyselfEquipmentData, and EquipmentData is used
    // only when the id is empty. With an id set and no MyselfEquipmentData the count is 0 and the
    // marks turn white, even if EquipmentData has 3 lines.
    size_t enchants = model.EquipmentData() ? model.EquipmentData()->EnchantCount() : 0;
    if (!model.Id().empty()) enchants = model.MyselfEquipmentData ? model.MyselfEquipmentData->EnchantCount() : 0;
    enchant_marks::Tint(EnchantTipImage, enchants > 0);
}

void EquipmentCardStandard::OnButtonClick() {
    EquipmentModelView& model = ModelView();
    switch (_cardType) {
        case EquipmentCardType::ExchangeEquipmentPage:
            if (model.IsLock() && HasLockMask()) return;
            break;
        case EquipmentCardType::EnchantingEquipmentPage:
            if ((model.IsLock() || model.IsBeUsed()) && HasLockMask()) return;
            break;
        // The hero list role leaves here with the detail page, so it neither frames the card nor
        // raises the event.
        default:
            ViewHelper::OpenEquipmentDetailPage(model.Id(), {}, nullptr);
            return;
    }
    Utility::SetActive(SelectedImage, true);
    // The event also reaches this card. In the exchange list each listening card compares the id
    // with its own, which clears the previous frame.
    OnEquipSelectedEvent.Invoke(model.Id());
}

void EquipmentCardStandard::OnGuideButtonClick() {
    if (TutorialGuideHook::Guiding()) OnButtonClick();
}

void EquipmentCardStandard::OnEquipmentSelected(const std::string& id) {
    // Several material cards can be framed at once, and a single id would clear all but one. Their
    // frames follow the list event instead.
    if (_cardType == EquipmentCardType::EnchantingEquipmentPage) return;
    Utility::SetActive(SelectedImage, id == Id());
}

void EquipmentCardStandard::OnEquipmentSelectedList(const std::vector<std::string>& ids) {
    // The list is the full selection, so an empty list clears the frame.
    Utility::SetActive(SelectedImage, std::find(ids.begin(), ids.end(), Id()) != ids.end());
}
