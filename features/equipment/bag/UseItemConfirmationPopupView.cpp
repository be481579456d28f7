/*
 * Fills the item use pop-up, keeps the chosen amount within its bounds and sends the use as a
 * command. SetData stores the item, resets the amount to 1 and derives the maximum; the two repeat
 * buttons then step the amount, and UseItemCheck brings the add button and the shown number in
 * line. UseItem tests cost and reward, then either sends at once or opens an overflow dialogue
 * whose confirmation sends through ConfirmUse. The player is read afresh at the call, while the
 * maximum stays as GetMaxUseNum last computed it.
 */
#include "features/equipment/bag/UseItemConfirmationPopupView.h"

#include <algorithm>

#include "features/equipment/bag/BagCommandMask.h"
#include "features/equipment/bag/RepeatHold.h"
#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/AbstractUserCommand.h"
#include "net/BagCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"

namespace {

std::shared_ptr<UserData> CurrentPlayer() { return UserDataUpdateManager::UserDataInstance; }

// The free storage over the amount per use, rounded up: with the rounding the largest amount may overflow by
// less than one use, which the overflow dialogue then asks about. 0 or below for a storage already full.
int64_t StorageLimit(int64_t free, int64_t perUse) {
    // Division truncates towards zero: 2500 free at 1000 a use gives 2 with a rest of 500, so 3.
    // With -500 free the result is 0, with -1500 it is -1. perUse must not be 0, which
    // GetMaxUseNum checks before calling.
    const int64_t whole = free / perUse;
    return free % perUse > 0 ? whole + 1 : whole;
}

}  // namespace

int32_t UseItemConfirmationPopupView::HeldCount() const {
    const std::shared_ptr<UserData> user = CurrentPlayer();
    return user ? user->GetItemCountByItemId(_itemId) : 0;
}

// Sums the food and iron entries of the use reward and passes over the others. Callers read 0 as a
// storage the use does not touch; a missing record or reward gives 0 for both.
UseItemConfirmationPopupView::PerUse UseItemConfirmationPopupView::FoodAndIronPerUse() const {
    PerUse perUse;
    if (!_gdsItem || !_gdsItem->UseYield) return perUse;
    for (const std::shared_ptr<YieldItem>& entry : _gdsItem->UseYield->Items) {
        const auto* attrEntry = dynamic_cast<const YieldItemUnifiedAttr*>(entry.get());
        const auto* attr = attrEntry ? dynamic_cast<const UnifiedAttrUserData*>(attrEntry->UnifiedAttr.get()) : nullptr;
        if (!attr || !attr->AttrName) continue;
        if (*attr->AttrName == "food") perUse.food += attrEntry->Value;
        if (*attr->AttrName == "iron") perUse.iron += attrEntry->Value;
    }
    return perUse;
}

// The order matters: HeldCount reads _itemId, GetMaxUseNum reads _gdsItem through
// FoodAndIronPerUse, and UseItemCheck compares the amount with the maximum, so it comes last. An
// unknown id leaves name and description empty, and UseItem then refuses.
void UseItemConfirmationPopupView::SetData(const std::string& itemId) {
    _itemId = itemId;
    _gdsItem = OptionalRecord(GdsManager::IdItemDictionary, itemId);
    if (!_gdsItem) engine::Log::Error("UseItemConfirmationPopupView: the item " + itemId + " has no item record");
    const std::shared_ptr<UserData> user = CurrentPlayer();
    if (_gdsItem && _gdsItem->UseCost && user)
        AbstractUserCommand::GetCostResponseEnum(user.get(), *_gdsItem->UseCost, GdsEnumTaskType::None, true,
                                                 UserDataUpdateManager::Time);
    // The sprite may arrive after this method has returned, so the callback carries a Ref to the
    // image and looks it up again.
    engine::Ref<engine::Image> icon = ItemIcon;
    GetSpriteUtil::GetItemSpriteAsync(
        itemId,
        [icon](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* image = icon.Get()) image->sprite = sprite;
        },
        this);
    if (engine::Text* text = NameText.Get()) text->text = _gdsItem ? I18N::GetString(_gdsItem->DisplayName) : "";
    if (engine::Text* text = DescriptionText.Get()) text->text = _gdsItem ? I18N::GetString(_gdsItem->Description) : "";
    _itemUseNum = 1;
    if (engine::Text* text = UseNumText.Get()) text->text = std::to_string(_itemUseNum);
    const int32_t held = HeldCount();
    if (engine::Text* text = OwnNumText.Get()) text->text = std::to_string(held);
    if (RepeatButton* reduce = ReduceRepeatButton.Get()) reduce->Interactive = false;
    _removeBtnCanPress = false;
    if (engine::Button* button = UseButton.Get()) button->interactable = held > 0;
    GetMaxUseNum();
    UseItemCheck();
}

// Takes the smallest of the held count and the limits of the storages the reward fills. With 10
// items of 1000 food, MaxFood 100000 and 97500 in store, 2500 are free, so the limit and the
// maximum are 3. The result may be below 1 while the amount stays 1; AddButtonClick then refuses
// to step.
void UseItemConfirmationPopupView::GetMaxUseNum() {
    const PerUse perUse = FoodAndIronPerUse();
    int64_t max = HeldCount();
    if (const std::shared_ptr<UserData> user = CurrentPlayer()) {
        if (perUse.food != 0)
            max = std::min(max, StorageLimit(static_cast<int64_t>(user->MaxFood) - user->Food, perUse.food));
        if (perUse.iron != 0)
            max = std::min(max, StorageLimit(static_cast<int64_t>(user->MaxIron) - user->Iron, perUse.iron));
    }
    _maxUseNum = max;
}

// Sets the look and the hold flag of the add button together so that they agree. At 3 of 3 both
// turn off; a step down to 2 turns them on again.
void UseItemConfirmationPopupView::UseItemCheck() {
    const bool more = _itemUseNum < _maxUseNum;
    if (RepeatButton* add = AddRepeatButton.Get()) add->Interactive = more;
    _addBtnCanPress = more;
    if (engine::Text* text = UseNumText.Get()) text->text = std::to_string(_itemUseNum);
}

// Tests the maximum itself, since holding the button calls it repeatedly. The step from 1 to 2
// turns the reduce button on, and UseItemCheck turns the add button off at the maximum.
void UseItemConfirmationPopupView::AddButtonClick() {
    if (_itemUseNum >= _maxUseNum) return;
    ++_itemUseNum;
    const bool reducible = _itemUseNum > 1;
    if (!reducible) _itemUseNum = 1;
    if (RepeatButton* reduce = ReduceRepeatButton.Get()) reduce->Interactive = reducible;
    _removeBtnCanPress = reducible;
    UseItemCheck();
}

void UseItemConfirmationPopupView::ReduceButtonClick() {
    if (_itemUseNum < 2) return;
    --_itemUseNum;
    const bool reducible = _itemUseNum != 1;
    if (RepeatButton* reduce = ReduceRepeatButton.Get()) reduce->Interactive = reducible;
    _removeBtnCanPress = reducible;
    UseItemCheck();
}

// A failing test returns before anything is sent, in this order: player and record, cost, reward,
// food storage, iron storage. A nonzero response to the cost or reward test counts as a refusal.
void UseItemConfirmationPopupView::UseItem() {
    const std::shared_ptr<UserData> user = CurrentPlayer();
    if (!user || !_gdsItem) {
        StartupHooks::PlayBaseSound("ErrorButtonClick");
        return;
    }
    if (_gdsItem->UseCost &&
        AbstractUserCommand::GetCostResponseEnum(user.get(), *_gdsItem->UseCost, GdsEnumTaskType::None, true,
                                                 UserDataUpdateManager::Time) != 0) {
        StartupHooks::PlayBaseSound("ErrorButtonClick");
        return;
    }
    if (_gdsItem->UseYield && AbstractUserCommand::GetAddResponseEnum(user.get(), *_gdsItem->UseYield) != 0) {
        StartupHooks::PlayBaseSound("ErrorButtonClick");
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(ExceedCapacityKey), false);
        return;
    }
    const PerUse perUse = FoodAndIronPerUse();
    // The products are 64-bit: two uses of 2000000000 food make 4000000000, more than a signed
    // 32-bit number holds.
    const int64_t food = perUse.food * _itemUseNum;
    const int64_t iron = perUse.iron * _itemUseNum;
    // The answer comes later, possibly after the view has gone, so both callbacks go through a Ref
    // and do nothing if it yields null. One use of 1000 food with 500 free passes 1000 and 500 to
    // the text.
    auto ask = [this](const char* key, int64_t amount, int64_t free) {
        engine::Ref<UseItemConfirmationPopupView> self(this);
        ViewHelper::ShowConfirmDialogT2(
            I18N::GetString("error_popup_title"), I18N::GetString(key, {amount, free}),
            [self] {
                if (UseItemConfirmationPopupView* view = self.Get()) view->ConfirmUse();
            },
            [self] {
                if (UseItemConfirmationPopupView* view = self.Get()) view->Hide();
            },
            false, I18N::GetString("ui_confirm"), I18N::GetString("ui_cancel"));
    };
    // Only a reward that brings food (iron) can overflow that storage.
    if (perUse.food != 0 && user->MaxFood < user->Food + food) {
        ask("use_food_chest_exceed", food, static_cast<int64_t>(user->MaxFood) - user->Food);
        return;
    }
    if (perUse.iron != 0 && user->MaxIron < user->Iron + iron) {
        ask("use_iron_chest_exceed", iron, static_cast<int64_t>(user->MaxIron) - user->Iron);
        return;
    }
    StartupHooks::PlayBaseSound("CostButtonClick");
    SendUse();
    Hide();
}

// Runs after the player has accepted the overflow, so it sends without going through the tests of
// UseItem again.
void UseItemConfirmationPopupView::ConfirmUse() {
    StartupHooks::PlayBaseSound("CostButtonClick");
    ViewHelper::ShowCommonMask(true);
    SendUse();
    Hide();
}

void UseItemConfirmationPopupView::SendUse() {
    BagCommandMask::Execute(std::make_shared<BagUseItemCommand>(UserDataUpdateManager::Time, CurrentPlayer(), _itemId,
                                                                nullptr, _itemUseNum));
}

void UseItemConfirmationPopupView::Hide() { ViewHelper::HideUi(Name); }

// Tokens are kept with their buttons so that OnDisable can remove exactly these listeners. Without
// that removal a second enabling would run the handlers twice for one click.
void UseItemConfirmationPopupView::OnEnable() {
    for (const engine::Ref<engine::Button>& close : CloseButtons)
        if (engine::Button* button = close.Get())
            _buttonTokens.emplace_back(close, button->onClick.AddListener([this] {
                StartupHooks::PlayBaseSound("NormalButtonClick");
                Hide();
            }));
    if (engine::Button* button = UseButton.Get())
        _buttonTokens.emplace_back(UseButton, button->onClick.AddListener([this] { UseItem(); }));
    if (RepeatButton* add = AddRepeatButton.Get())
        BindRepeatHold(
            *add, _addBtnPress, _addBtnCanPress, [this] { AddButtonClick(); },
            [] { StartupHooks::PlayBaseSound("CostButtonClick"); }, _repeatSubscriptions);
    if (RepeatButton* reduce = ReduceRepeatButton.Get())
        BindRepeatHold(
            *reduce, _removeBtnPress, _removeBtnCanPress, [this] { ReduceButtonClick(); },
            [] { StartupHooks::PlayBaseSound("NormalButtonClick"); }, _repeatSubscriptions);
    _addBtnCanPress = true;
    _removeBtnCanPress = true;
}

// A button may be gone by now, so its Ref is looked up first. Clearing both lists lets the next
// OnEnable start from nothing.
void UseItemConfirmationPopupView::OnDisable() {
    for (auto& [button, token] : _buttonTokens)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
    _buttonTokens.clear();
    _repeatSubscriptions.clear();
}

void UseItemConfirmationPopupView::RegisterType() {
    using engine::AddField;
    using V = UseItemConfirmationPopupView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(Name, engine::PhaseNone);
    // The strings are the keys by which templates fill the members, so a renamed key must change
    // in the templates too.
    AddField(type, "NameText", &V::NameText);
    AddField(type, "DescriptionText", &V::DescriptionText);
    AddField(type, "ItemIcon", &V::ItemIcon);
    AddField(type, "CloseButtons", &V::CloseButtons);
    AddField(type, "UseButton", &V::UseButton);
    AddField(type, "UseNumText", &V::UseNumText);
    AddField(type, "OwnNumText", &V::OwnNumText);
    AddField(type, "AddRepeatButton", &V::AddRepeatButton);
    AddField(type, "ReduceRepeatButton", &V::ReduceRepeatButton);
}

void UseItemConfirmationPopupView::InstallSetDataHook() {
    // The lambda captures nothing and finds the view on the node it is given, so it does not
    // depend on one particular view.
    StartupHooks::UseItemConfirmationPopupViewSetData = [](engine::Node& node, const std::string& itemId) {
        if (auto* view = node.GetComponent<UseItemConfirmationPopupView>())
            view->SetData(itemId);
        else
            engine::Log::Error("The node " + node.Name() + " has no UseItemConfirmationPopupView");
    };
}
