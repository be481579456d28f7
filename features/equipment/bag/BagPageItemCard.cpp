/*
 * Draws one held item and routes the tap on its use button. SetData drops the old icon, stores the
 * item's id and use flags on the card and then hands the record to the model view, which copies
 * the display values from the design record. The base view's hooks load the icon before Refresh
 * puts it on the image. Refresh and UseButtonClick read both the model and the card's own fields,
 * so the two must describe the same item.
 */
#include "features/equipment/bag/BagPageItemCard.h"
#include "features/equipment/bag/BagScreens.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/ItemData.h"
#include "player/UserData.h"
#include "ui/cards/CardSprites.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/widgets/FloatView.h"

namespace {

using U = PlinthUtils::Utility;

const GdsItem* DesignOf(const std::string& itemId) { return OptionalRecord(GdsManager::IdItemDictionary, itemId); }

}  // namespace

void BagPageItemCardModelView::UpdateInternalData() {
    // Without a record or a design entry the fields keep their earlier values.
    const GdsItem* design = _itemData ? DesignOf(_itemData->itemId) : nullptr;
    if (!design) return;
    DisplayName = design->DisplayName;
    IconPath = design->IconPath;
    StarNum = design->Star;
    OwnNum = _itemData->itemNum;
    IsLuckyLoot = design->Type == GdsEnumItemType::LuckyLoot;
    if (IsLuckyLoot) LuckyCostNum = design->LuckyCostNum;
}

void BagPageItemCard::ReleaseIcon() {
    if (!_iconUnit) return;
    // The unit leaves the base view's list before it is unloaded and released, so that list keeps
    // no entry for an unloaded icon.
    std::erase(AllLoadSpriteUnit, _iconUnit);
    _iconUnit->Unload();
    _iconUnit.reset();
    // The next draw loads the new item's icon first.
    ClearPreloadResources();
    _defaultDataShowed = false;
}

void BagPageItemCard::SetData(const std::shared_ptr<ItemData>& item) {
    // A recycled card drops the icon it loaded before; the next draw loads the icon of this item.
    ReleaseIcon();
    // The id and the use flags are set before SetItemData at the end, because the change it raises
    // leads to a redraw that reads them.
    _itemId = item ? item->itemId : std::string();
    GetNode()->SetName(NodeNamePrefix + _itemId);
    const GdsItem* design = item ? DesignOf(_itemId) : nullptr;
    _itemCanUsed = design && design->TapToUse == 1;
    _gdsEnumItemType = design ? design->Type : GdsEnumItemType::BattleItem;
    if (::FloatTarget* target = FloatTarget.Get()) {
        // A usable item has no float tip, and the handler of an earlier item must be cleared from
        // a recycled card. The other branch holds an engine::Ref, so a tap after the card is gone
        // does nothing.
        if (_itemCanUsed)
            target->ClickDownEvent = nullptr;
        else
            target->ClickDownEvent = [self = engine::Ref<BagPageItemCard>(this)](FloatViewAlignmentType alignment,
                                                                                 float disX, float disY) {
                if (BagPageItemCard* card = self.Get()) card->ShowFloatTip(alignment, disX, disY);
            };
    }
    ModelView().SetItemData(item);
}

void BagPageItemCard::ShowFloatTip(FloatViewAlignmentType alignment, float disX, float disY) {
    // The id and the node are copied for the callback, which may run after this card has been
    // given another item.
    const std::string itemId = _itemId;
    const engine::NodeRef beside(FloatTarget.Get() ? FloatTarget->GetNode() : GetNode());
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [=](FloatView* view) {
        if (view) view->ItemSetData(beside.Get(), itemId, true, alignment, disX, disY);
    });
}

void BagPageItemCard::PreparePreLoadResources() {
    ViewBaseComponent::PreparePreLoadResources();
    const std::string& path = ModelView().IconPath;
    if (path.empty()) return;
    // Loaded as NotAuto and kept in _iconUnit, since ReleaseIcon unloads it by hand when the card
    // changes its item.
    _iconUnit = std::make_shared<SpriteUnit>(path, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    PreloadSpriteUnits.push_back(_iconUnit);
}

void BagPageItemCard::ShowDefaultData() {
    ViewBaseComponent::ShowDefaultData();
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(ViewHelper::Preparing, "Preparing");
}

void BagPageItemCard::TransFromDefaultDataToRealData() {
    ViewBaseComponent::TransFromDefaultDataToRealData();
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(ViewHelper::Show, "Show");
}

void BagPageItemCard::Refresh() {
    BagPageItemCardModelView& model = ModelView();
    if (!model.DataReady()) return;
    card_sprites::Put(IconImage, _iconUnit);
    if (engine::Text* text = NameText.Get()) text->text = I18N::GetString(model.DisplayName);
    U::ShowNodeCount(&StarList, model.StarNum);
    if (engine::Text* text = OwnNumText.Get()) text->text = std::to_string(model.OwnNum);
    bool isNew = false;
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance) {
        try {
            isNew = user->CheckNewItem(_itemId).first;
        } catch (const KeyNotFoundException&) {
            // An item dropped from the mirror since the list was built shows no badge.
        }
    }
    U::SetNodeShow(NewNode, isNew);
    if (engine::Text* text = NewNumText.Get()) text->text = NewBadgeText;
    // The new badge takes precedence over the red point. With a cost of 5, holding 5 shows the
    // point and holding 4 does not; a new item shows the badge alone.
    U::SetNodeShow(LuckyRedPoint, model.IsLuckyLoot && model.OwnNum >= model.LuckyCostNum && !isNew);
    if (engine::Button* button = UseButton.Get()) button->GetNode()->SetActive(_itemCanUsed);
}

void BagPageItemCard::OnEnable() {
    ViewBaseComponent::OnEnable();
    // A token that is still set means the listener is in place, so enabling twice does not make
    // one tap act twice.
    if (engine::Button* button = UseButton.Get(); button && !_useToken)
        _useToken = button->onClick.AddListener([this] { UseButtonClick(); });
}

void BagPageItemCard::OnDisable() {
    if (engine::Button* button = UseButton.Get(); button && _useToken) button->onClick.RemoveListener(_useToken);
    // Zero marks the listener as removed and lets the next OnEnable add it again.
    _useToken = 0;
    ViewBaseComponent::OnDisable();
}

void BagPageItemCard::UseButtonClick() {
    const std::shared_ptr<ItemData> item = ModelView().ItemData();
    if (!CanClick || !item || !_itemCanUsed) return;
    switch (_gdsEnumItemType) {
        case GdsEnumItemType::LuckyLoot:
            // The count is read from the record at the moment of the tap, not from the OwnNum
            // copied at the last update.
            OpenBagScreen("BagUseLuckyLoot", std::shared_ptr<UiViewParam>(std::make_shared<LuckyLootPara>(
                                                 _itemId, LuckyLootUseType::LuckyLoot, item->itemNum)));
            break;
        case GdsEnumItemType::ChoiceItem:
            OpenBagScreen("ChoiceItemDetailsView", _itemId);
            break;
        default:
            ViewHelper::ShowUseItemConfirmationPopupView(_itemId);
            break;
    }
}
