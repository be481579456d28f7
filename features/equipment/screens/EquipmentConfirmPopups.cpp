/*
 * Asks for confirmation before an EquipmentWearCommand is executed, and fills the pop-ups with the
 * cost, hero names and pieces concerned. The take-off and swap pop-ups share Fill, which stores
 * the ids, hero and cost that CostButtonClick later checks and sends. The rare-wear pop-up keeps
 * its whole record instead and sends it without a cost check. User data is fetched again through
 * CurrentUser at each step, so a missing user is handled each time.
 */
#include "features/equipment/screens/EquipmentConfirmPopups.h"

#include <optional>

#include "features/equipment/commands/EquipmentWearCommand.h"
#include "features/equipment/widgets/EquipmentInfoItem.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/params/EquipmentParams.h"

using PlinthUtils::Utility;

namespace {

std::shared_ptr<UserData> CurrentUser() { return UserDataUpdateManager::UserDataInstance; }

// The localised display name of the player's hero; empty for a hero not held.
std::string HeroName(const std::string& heroId) {
    const std::shared_ptr<UserData> user = CurrentUser();
    const HeroData* hero = user && !heroId.empty() ? user->GetHeroDataByGuid(heroId) : nullptr;
    const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
    return design ? I18N::GetString(design->DisplayName) : std::string();
}

std::shared_ptr<EquipmentData> ConfirmPiece(const std::string& id) {
    const std::shared_ptr<UserData> user = CurrentUser();
    return user ? user->GetEquipment(id) : nullptr;
}

// The item of an item cost; none for another kind of cost.
std::optional<std::string> CostItemId(const CostItem& item) {
    // Both casts must succeed. A cast of a null pointer yields null, so a cost whose Attr is empty
    // also ends in nullopt.
    const auto* withAttr = dynamic_cast<const CostItemWithUnifiedAttr*>(&item);
    const auto* attr = withAttr ? dynamic_cast<const UnifiedAttrItem*>(withAttr->Attr.get()) : nullptr;
    if (!attr) return std::nullopt;
    return attr->Id;
}

}  // namespace

void TakeOffEquipmentCheckPopupView::SetData(const std::any& param) {
    std::shared_ptr<TakeOffViewIps> record = UiViewParam::ParamAs<TakeOffViewIps>(param);
    if (!record || record->EquipmentIds.empty()) {
        CloseMethod();
        return;
    }
    Fill(record->EquipmentIds, record->HeroId);
}

// Needs at least one id, because front() is read below: the take-off SetData turns empty lists
// away and the swap passes exactly one id. The ids and hero are stored here so that the button
// sends the same request the cost was worked out for.
void TakeOffEquipmentCheckPopupView::Fill(const std::vector<std::string>& equipmentIds, const std::string& heroId) {
    _equipmentIds = equipmentIds;
    _heroId = heroId;
    const std::shared_ptr<UserData> user = CurrentUser();
    // An empty hero id becomes nullopt, which asks for the cost of a plain take-off. Without a
    // user the cost is an empty Cost rather than null.
    _cost = user ? user->GetWearEquipmentCost(std::vector<std::string>(_equipmentIds),
                                              heroId.empty() ? std::nullopt : std::optional<std::string>(heroId))
                 : std::make_shared<Cost>();
    const std::shared_ptr<EquipmentData> first = ConfirmPiece(_equipmentIds.front());
    if (engine::Text* desc = DescText.Get()) {
        // Captured once, before the first overwrite; reading it on a later opening could pick up a
        // wearer's text instead of the template.
        if (!_templateDesc) _templateDesc = desc->text;
        desc->text = first && first->IsWear() ? I18N::GetString("desc_take_off_equip", {HeroName(first->HeroId)})
                                              : *_templateDesc;
    }
    // A cost without an item, or whose first item is not an item, has no held count to show.
    const CostItem* item = _cost && !_cost->Items.empty() ? _cost->Items.front().get() : nullptr;
    // Only the first cost item is displayed, whereas CostButtonClick checks the whole cost.
    const std::optional<std::string> itemId = item ? CostItemId(*item) : std::nullopt;
    if (engine::Text* held = HaveNumberNumberText.Get()) {
        held->GetNode()->SetActive(itemId.has_value());
        if (itemId) held->text = std::to_string(user ? user->GetItemCountByItemId(*itemId) : 0);
    }
    // itemId is set only when item is non-null, so the dereference holds. With a cost of 500 and
    // 1200 held, the texts read 500 and 1200; with no item cost the held count is hidden and this
    // reads 0.
    Utility::SetTextContent(ResourceNumberText, std::to_string(itemId ? item->RequireValue : 0));
}

void TakeOffEquipmentCheckPopupView::CostButtonClick() {
    const std::shared_ptr<UserData> user = CurrentUser();
    // The cost is checked against the user data at the moment of the click, not at opening. A
    // missing user or cost takes the same path as a shortage: the notice appears, nothing is sent
    // and the pop-up stays open.
    if (!user || !_cost || _cost->Check(user.get(), nullptr) != CostCheckCode::Success) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_equipment_coin_short"), false);
        return;
    }
    // The command charges the take-off itself.
    std::make_shared<EquipmentWearCommand>(UserDataUpdateManager::Time, user, _equipmentIds, _heroId)->Execute();
    CloseMethod();
}

void TakeOffEquipmentCheckPopupView::AfterBaseOnEnable() {
    if (CostButton.Get()) _costToken = Utility::AddButtonClickListener(CostButton, [this] { CostButtonClick(); });
}

void TakeOffEquipmentCheckPopupView::AfterBaseOnDisable() {
    if (CostButton.Get()) Utility::RemoveButtonClickListener(CostButton, _costToken);
    _costToken = 0;
}

// Fill prepares the inherited button too: a click on it sends the after piece and the hero through
// CostButtonClick. The before piece serves only the display here.
void SwapEquipmentPopupView::SetData(const std::any& param) {
    std::shared_ptr<SwapEquipmentIps> record = UiViewParam::ParamAs<SwapEquipmentIps>(param);
    if (!record) return;
    // The cost of putting the after piece on the hero: its own take-off when worn, plus the before piece's.
    Fill({record->EquipmentAfterId}, record->HeroId);
    const std::shared_ptr<EquipmentData> before = ConfirmPiece(record->EquipmentBeforeId);
    const std::shared_ptr<EquipmentData> after = ConfirmPiece(record->EquipmentAfterId);
    if (EquipmentInfoItem* item = EquipmentInfoItemBefore.Get(); item && before)
        item->SetData(before->BaseId, before->Level, false);
    if (EquipmentInfoItem* item = EquipmentInfoItemAfter.Get(); item && after)
        item->SetData(after->BaseId, after->Level, false);
    Utility::SetTextContent(HeroBeforeText, HeroName(before ? before->HeroId : std::string()));
    // The after piece has a wearer to name only while another hero or this one wears it; otherwise
    // the panel is hidden and its text left as it was.
    const bool afterWorn = after && after->IsWear();
    Utility::SetActive(HeroAfterPanel, afterWorn);
    if (afterWorn) Utility::SetTextContent(HeroAfterText, HeroName(after->HeroId));
}

void WearRareEquipmentPopupView::SetData(const std::any& param) {
    std::shared_ptr<WearRareEquipmentIps> record = UiViewParam::ParamAs<WearRareEquipmentIps>(param);
    if (!record) return;
    _viewIps = record;
    // The notice names only the first piece, though ButtonClick sends all ids of the record. An
    // empty list, or a piece or design that is not found, leaves the name blank instead of
    // failing.
    const std::shared_ptr<EquipmentData> first =
        record->EquipmentIds.empty() ? nullptr : ConfirmPiece(record->EquipmentIds[0]);
    const GdsEquipment* design = first ? OptionalRecord(GdsManager::IdEquipmentDictionary, first->BaseId) : nullptr;
    Utility::SetTextContent(DescText, I18N::GetString("ui_rare_equip_confirm",
                                                      {HeroName(record->HeroId),
                                                       design ? I18N::GetString(design->DisplayName) : std::string()}));
}

void WearRareEquipmentPopupView::ButtonClick() {
    // The ids and hero come from the record kept by SetData; without one the click just closes the
    // pop-up.
    if (_viewIps)
        std::make_shared<EquipmentWearCommand>(UserDataUpdateManager::Time, CurrentUser(), _viewIps->EquipmentIds,
                                               _viewIps->HeroId)
            ->Execute();
    CloseMethod();
}

void WearRareEquipmentPopupView::AfterBaseOnEnable() {
    if (WearButton.Get()) _wearToken = Utility::AddButtonClickListener(WearButton, [this] { ButtonClick(); });
}

void WearRareEquipmentPopupView::AfterBaseOnDisable() {
    // The token from enabling identifies the listener to remove; it is then zeroed so that no
    // stale token is kept.
    if (WearButton.Get()) Utility::RemoveButtonClickListener(WearButton, _wearToken);
    _wearToken = 0;
}
