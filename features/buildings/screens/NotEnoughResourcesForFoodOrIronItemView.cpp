/*
 * Runs one chest row: it preselects a number of chests, lets the player change it and opens them
 * after checking the cost, the yield and the free storage. The view's SetData feeds the model
 * view, which works out the owned count and the preselection; Refresh copies these into the row,
 * and SelectValueChange then keeps the number and the buttons consistent after each step.
 * UseButtonClick either refuses, asks about overflow or goes straight to UseItems. A refusal over
 * the yield is raised through the static ResourceExceedEvent, so the pop-up that owns the rows can
 * react.
 */
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronItemView.h"

#include <algorithm>
#include <memory>

#include "features/equipment/bag/BagCommandMask.h"
#include "features/equipment/bag/RepeatHold.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/AbstractUserCommand.h"
#include "net/BagCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

using PlinthUtils::Utility;

namespace {

// The bag's use pop-up, which the overflow question's cancel closes when it is open.
constexpr const char* UseItemPopupName = "UseItemConfirmationPopupView";

// Both callers handle a null result as an unknown item.
const GdsItem* ItemRecord(const std::string& id) { return OptionalRecord(GdsManager::IdItemDictionary, id); }

// A chest may grant both resources; a zero means it does not bring that one, and the overflow
// check for it is skipped.
struct PerChest {
    int64_t food = 0;
    int64_t iron = 0;
};

// The food and iron one chest grants.
PerChest FoodAndIronPerChest(const GdsItem& item) {
    // Entries of the same resource add up: food 500, food 200 and iron 100 give 700 food and 100
    // iron. A chest without a yield gives zeros.
    PerChest per;
    if (!item.UseYield) return per;
    for (const std::shared_ptr<YieldItem>& entry : item.UseYield->Items) {
        // dynamic_cast on a null pointer yields null, so empty entries and entries of another kind
        // both end at the continue below.
        const auto* attrEntry = dynamic_cast<const YieldItemUnifiedAttr*>(entry.get());
        const auto* attr = attrEntry ? dynamic_cast<const UnifiedAttrUserData*>(attrEntry->UnifiedAttr.get()) : nullptr;
        if (!attr || !attr->AttrName) continue;
        if (*attr->AttrName == "food") per.food += attrEntry->Value;
        if (*attr->AttrName == "iron") per.iron += attrEntry->Value;
    }
    return per;
}

}  // namespace

void NotEnoughResourcesForFoodOrIronItemModelView::SetData(std::string itemId, int64_t need,
                                                           PlayerResourceEnum resource) {
    // All three values are in place before the change event is raised, since UpdateInternalData
    // combines them.
    _itemId = std::move(itemId);
    _need = need;
    _resource = resource;
    InvokeDataChangeEvent();
}

void NotEnoughResourcesForFoodOrIronItemModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsItem* item = ItemRecord(_itemId);
    DisplayName = item ? item->DisplayName : std::string();
    OwnNum = user ? user->GetItemCountByItemId(_itemId) : 0;
    int64_t perChest = 0;
    // The first yield entry alone sets the amount per chest here. An empty yield or a null first
    // entry leaves it at zero, which leads to a preselection of zero.
    if (item && item->UseYield && !item->UseYield->Items.empty() && item->UseYield->Items.front())
        perChest = item->UseYield->Items.front()->Value;
    // Free storage for the short resource. It can be negative when the player holds more than the
    // maximum, and then nothing is preselected.
    const int64_t room =
        user ? user->GetResourceMaxCountByResourceType(_resource) - user->GetResourceCountByResourceType(_resource) : 0;
    // With a need of 2500, room for 1800 and 500 per chest, v is 1800 and the preselection is 3:
    // the division rounds down, so the chests counted this way stay within the room. The number
    // held is not considered here; SelectValueChange caps it.
    const int64_t v = std::min(_need, room);
    // A chest that grants none of the resource is not preselected (and never divides by zero).
    DefaultChooseNum = v < 1 || perChest < 1 ? 0 : static_cast<int32_t>(std::min<int64_t>(v / perChest, INT32_MAX));
}

void NotEnoughResourcesForFoodOrIronItemView::SetData(const std::string& itemId, int64_t need,
                                                      PlayerResourceEnum resource) {
    // The row keeps its own id and resource for Refresh and UseButtonClick, and sets them before
    // the model view raises its change event.
    _itemId = itemId;
    _playerResourceEnum = resource;
    ModelView().SetData(itemId, need, resource);
}

void NotEnoughResourcesForFoodOrIronItemView::Refresh() {
    const NotEnoughResourcesForFoodOrIronItemModelView& model = ModelView();
    // The sprite may arrive later, so the callback carries a copy of the icon reference instead of
    // reaching through the row.
    GetSpriteUtil::GetItemSpriteAsync(
        _itemId,
        [icon = ItemIcon](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(icon, sprite); },
        this);
    Utility::SetTextContent(ItemNameText, I18N::GetString(model.DisplayName));
    Utility::SetTextContent(OwnNumText, std::to_string(model.OwnNum));
    // A refresh discards the player's own pick and returns to the preselection.
    _currentSelectNum = model.DefaultChooseNum;
    SelectValueChange();
}

// Expects _currentSelectNum to be changed already. With 3 held, a count of 5 becomes 3 and adding
// is switched off; with none held, the count is 0 and the use button is off as well.
void NotEnoughResourcesForFoodOrIronItemView::SelectValueChange() {
    const int32_t held = ModelView().OwnNum;
    const bool removable = _currentSelectNum >= 1;
    if (!removable) _currentSelectNum = 0;
    if (RepeatButton* remove = RemoveRepeatButton.Get()) remove->Interactive = removable;
    _removeBtnCanPress = removable;
    const bool addable = _currentSelectNum < held;
    if (!addable) _currentSelectNum = std::max(held, 0);
    if (RepeatButton* add = AddRepeatButton.Get()) add->Interactive = addable;
    // Mirrors the button's Interactive state in the flag that OnEnable hands to BindRepeatHold.
    _addBtnCanPress = addable;
    Utility::SetTextContent(SelectNumText, std::to_string(_currentSelectNum));
    if (engine::Button* use = UseButton.Get()) use->interactable = _currentSelectNum > 0;
}

void NotEnoughResourcesForFoodOrIronItemView::AddOne() {
    if (_currentSelectNum < ModelView().OwnNum) ++_currentSelectNum;
    SelectValueChange();
}

void NotEnoughResourcesForFoodOrIronItemView::RemoveOne() {
    if (_currentSelectNum > 0) --_currentSelectNum;
    SelectValueChange();
}

void NotEnoughResourcesForFoodOrIronItemView::UseButtonClick() {
    // A copy of the shared pointer, so the user data stays alive through the checks and the event
    // even if the instance is replaced meanwhile.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const GdsItem* item = ItemRecord(_itemId);
    if (!user || !item) {
        StartupHooks::PlayBaseSound("ErrorButtonClick");
        return;
    }
    // Any nonzero answer counts as a refusal. The cost is checked before the yield, so a chest
    // that cannot be paid for never raises the storage event.
    if (item->UseCost &&
        AbstractUserCommand::GetCostResponseEnum(user.get(), *item->UseCost, GdsEnumTaskType::None, true, 0) != 0) {
        StartupHooks::PlayBaseSound("ErrorButtonClick");
        return;
    }
    if (item->UseYield && AbstractUserCommand::GetAddResponseEnum(user.get(), *item->UseYield) != 0) {
        StartupHooks::PlayBaseSound("ErrorButtonClick");
        // The pop-up listens to this event, closes itself and leads the player to the storage
        // guide.
        ResourceExceedEvent.Invoke(_playerResourceEnum);
        return;
    }
    const PerChest per = FoodAndIronPerChest(*item);
    // per.food and per.iron are 64-bit, so the products are computed in 64 bits.
    const int64_t food = per.food * _currentSelectNum;
    const int64_t iron = per.iron * _currentSelectNum;
    // Shows the amount the chests bring and the space left. With 900 of 1000 food and three chests
    // of 50, 1050 exceeds the maximum and the question names 150 and 100.
    const auto ask = [this](const char* key, int64_t amount, int64_t free) {
        engine::Ref<NotEnoughResourcesForFoodOrIronItemView> self(this);
        ViewHelper::ShowConfirmDialogT2(
            I18N::GetString("error_popup_title"), I18N::GetString(key, {amount, free}),
            [self] {
                // The row may be gone by the time the player confirms, in which case nothing is
                // opened. UseItems reads the selected number now, not when the question was asked.
                if (NotEnoughResourcesForFoodOrIronItemView* row = self.Get()) row->UseItems();
            },
            [] { ViewHelper::HideUi(UseItemPopupName); }, false, I18N::GetString("ui_confirm"),
            I18N::GetString("ui_cancel"));
    };
    // Only chests that bring food (iron) can overflow that storage.
    if (per.food != 0 && user->Food + food > user->MaxFood)
        return ask("use_food_chest_exceed", food, static_cast<int64_t>(user->MaxFood) - user->Food);
    // Reached only when food raised no question, so one click asks at most once.
    if (per.iron != 0 && user->Iron + iron > user->MaxIron)
        return ask("use_iron_chest_exceed", iron, static_cast<int64_t>(user->MaxIron) - user->Iron);
    StartupHooks::PlayBaseSound("CostButtonClick");
    UseItems();
}

void NotEnoughResourcesForFoodOrIronItemView::UseItems() {
    // Raised before the command starts; after a successful use the pop-up's UseItemSuccess takes
    // it down.
    ViewHelper::ShowCommonMask(true);
    // A refusal by the rule check or the server hides the mask again.
    BagCommandMask::Execute(std::make_shared<BagUseItemCommand>(
        UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance, _itemId, nullptr, _currentSelectNum));
}

void NotEnoughResourcesForFoodOrIronItemView::OnEnable() {
    ViewBase::OnEnable();
    // Both directions start out allowed; the next SelectValueChange sets them from the actual
    // count.
    _addBtnCanPress = _removeBtnCanPress = true;
    if (RepeatButton* add = AddRepeatButton.Get())
        BindRepeatHold(
            *add, _addBtnPress, _addBtnCanPress, [this] { AddOne(); }, nullptr, _repeatSubscriptions);
    if (RepeatButton* remove = RemoveRepeatButton.Get())
        BindRepeatHold(
            *remove, _removeBtnPress, _removeBtnCanPress, [this] { RemoveOne(); }, nullptr, _repeatSubscriptions);
    // The token guard keeps a repeated enable from adding a second listener, which would run the
    // use twice per click.
    if (!_useToken) _useToken = Utility::AddButtonClickListener(UseButton, [this] { UseButtonClick(); });
}

void NotEnoughResourcesForFoodOrIronItemView::OnDisable() {
    // Emptied here because OnEnable binds both buttons into this list anew.
    _repeatSubscriptions.clear();
    if (_useToken) Utility::RemoveButtonClickListener(UseButton, _useToken);
    _useToken = 0;
    ViewBase::OnDisable();
}

void NotEnoughResourcesForFoodOrIronItemView::RegisterType() {
    using engine::AddField;
    using V = NotEnoughResourcesForFoodOrIronItemView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(ComponentName, engine::PhaseEndOfFrame);
    // The member pointer follows a rename through the compiler, but the string beside it does not.
    AddField(type, "ItemIcon", &V::ItemIcon);
    AddField(type, "ItemNameText", &V::ItemNameText);
    AddField(type, "OwnNumText", &V::OwnNumText);
    AddField(type, "AddRepeatButton", &V::AddRepeatButton);
    AddField(type, "RemoveRepeatButton", &V::RemoveRepeatButton);
    AddField(type, "SelectNumText", &V::SelectNumText);
    AddField(type, "UseButton", &V::UseButton);
}
