/*
 * Shows one item with a card for each reward of its use, and sends the picked counts when the
 * player confirms. The model view loads the item's name, image, owned number and rewards; the
 * screen then builds the cards from an asynchronously loaded template. A card changes its own
 * count and raises GetCount; the screen keeps the counts by reward index, sums them and answers
 * with GetMaxNum, which each enabled card uses to switch its add button. Both events are static,
 * so listeners are added on enable and must be removed on disable.
 */
#include "features/shop/package/ChoiceItemDetailsView.h"

#include <numeric>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/BagCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Layout.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/UiYieldItem.h"

using PlinthUtils::Utility;

namespace choice_item {

void Toast(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

// The look of a press-and-hold button: the button widget on its node, when there is one.
void SetLook(const engine::Ref<RepeatButton>& button, bool interactable) {
    // Both the ref and the engine::Button lookup may come up empty; the look is then left alone.
    // Only the look changes here: whether a press counts is decided by the card's own flags, so
    // callers set both together.
    if (RepeatButton* repeat = button.Get())
        if (auto* look = repeat->GetNode()->GetComponent<engine::Button>()) look->interactable = interactable;
}

}  // namespace choice_item

// ---- The card -----------------------------------------------------------------------------------------------

void ChoiceItemYieldCardView::ResetStaticFields() {
    // Drops every listener and the cached template pointer, so the next HeroCardTemplateAsync
    // starts from an empty cache.
    GetCount.Clear();
    _template = nullptr;
}

void ChoiceItemYieldCardView::HeroCardTemplateAsync(std::function<void(const engine::Template*)> action) {
    // The cached pointer goes in with the path, and the callback stores it only after a successful
    // load. A failed load therefore leaves the cache as it was and hands null to action, which has
    // to check for it.
    Utility::GetTemplateFieldAsync<engine::Template>(_template, TemplatePath,
                                                    [action = std::move(action)](const engine::Template* loaded) {
                                                        if (loaded) _template = loaded;
                                                        if (action) action(loaded);
                                                    });
}

// Puts the card back to count 0 before filling it, as the same card can be given another reward
// later. No GetCount is raised, so the screen's picks must be cleared separately, as its own
// SetData does.
void ChoiceItemYieldCardView::SetData(const std::shared_ptr<::YieldItem>& yield, int32_t index) {
    // 1.
    _getMax = false;
    _currentNum = 0;
    _index = index;
    // These three apply to avatars only: the reward is one, the player already has it, and the
    // notice about that was already shown on this card.
    _isAvatar = _haveOwnAvatar = _haveClickAvatar = false;
    choice_item::SetLook(ReduceButton, false);
    _removeBtnCanPress = false;
    choice_item::SetLook(AddButton, true);
    _addBtnCanPress = true;
    for (auto* display : {&YieldItem, &YieldHero, &YieldTroop, &YieldAvatar, &YieldEquipment})
        if (::UiYieldItem* shown = display->Get()) shown->GetNode()->SetActive(false);
    // 2. By kind, in this order.
    const auto show = [&](const engine::Ref<::UiYieldItem>& display) {
        if (::UiYieldItem* shown = display.Get()) {
            shown->GetNode()->SetActive(true);
            shown->Init(yield);
        }
    };
    // The reward's runtime type picks the one display to show, as all five were hidden above. A
    // null reward matches no cast, so the card stays without a display and Id is never read
    // through null.
    if (dynamic_cast<const YieldItemUnifiedAttr*>(yield.get())) {
        show(YieldItem);
    } else if (dynamic_cast<const YieldItemHero*>(yield.get())) {
        show(YieldHero);
    } else if (dynamic_cast<const YieldItemTroop*>(yield.get())) {
        show(YieldTroop);
    } else if (dynamic_cast<const YieldItemEquipment*>(yield.get())) {
        show(YieldEquipment);
    } else if (dynamic_cast<const YieldItemPlayerAvatar*>(yield.get())) {
        show(YieldAvatar);
        _isAvatar = true;
        std::string avatar = yield->Id.value_or("");
        // The reward's id may carry a "pa-" prefix that the player's avatar set is searched
        // without: "pa-7" is looked up as "7". An id without the prefix is used unchanged.
        if (avatar.starts_with("pa-")) avatar.erase(0, 3);
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        if (user && user->Avatars && user->Avatars->contains(avatar)) {
            choice_item::SetLook(AddButton, false);
            _addBtnCanPress = false;
            _haveOwnAvatar = true;
        }
    }
    // 3.
    RefreshCount();
}

void ChoiceItemYieldCardView::RefreshCount() {
    // Reducing is possible only above 0, so the look and the press flag follow the count together
    // after each change.
    choice_item::SetLook(ReduceButton, _currentNum > 0);
    _removeBtnCanPress = _currentNum > 0;
    Utility::SetTextContent(CurrentNum, std::to_string(_currentNum));
}

// One step up, reached from a hold or a tap. The limits are tested here and not only in the press
// flags, because AddRelease calls this without looking at _addBtnCanPress.
void ChoiceItemYieldCardView::AddButtonClick() {
    if (_getMax) return;
    if (_isAvatar) {
        // An avatar can be picked once at most. For one already owned, the first click only shows
        // the notice and later clicks do nothing.
        if (_currentNum > 0 || _haveClickAvatar) return;
        if (_haveOwnAvatar) {
            choice_item::Toast(AvatarOwnedKey);
            _haveClickAvatar = true;
        } else {
            _currentNum = 1;
        }
    } else {
        ++_currentNum;
    }
    // The count is stored before the notice goes out: the screen answers with GetMaxNum, and
    // GetMax reads _currentNum to decide whether an avatar can still be added. The owned-avatar
    // case reports an unchanged 0, which is harmless to the sum.
    GetCount.Invoke(_index, _currentNum);
    RefreshCount();
}

void ChoiceItemYieldCardView::ReduceButtonClick() {
    // Keeps the count from going below 0 whichever way the click arrived.
    if (_currentNum < 1) return;
    --_currentNum;
    GetCount.Invoke(_index, _currentNum);
    RefreshCount();
}

void ChoiceItemYieldCardView::SetAddActive(bool active) {
    choice_item::SetLook(AddButton, active);
    _addBtnCanPress = active;
}

void ChoiceItemYieldCardView::GetMax(bool reached) {
    // Remembered as well as shown, since AddButtonClick refuses on _getMax even after a release
    // has set _addBtnCanPress again. When a card is reduced and the total drops below the owned
    // number, the same notice with false opens the add buttons again.
    _getMax = reached;
    if (_isAvatar)
        SetAddActive(!reached && _currentNum == 0 && !_haveClickAvatar);
    else
        SetAddActive(!reached);
}

// A press notice while held adds when allowed; a release adds only for a tap (no press during the touch).
void ChoiceItemYieldCardView::AddPress() {
    // Set even when adding is not allowed, so that the release ending this touch does not count as
    // a tap.
    _addBtnPress = true;
    if (_addBtnCanPress) AddButtonClick();
}
void ChoiceItemYieldCardView::AddRelease() {
    if (!_addBtnPress) AddButtonClick();
    _addBtnPress = false;
    // Arms the next touch. The limit still holds, because AddButtonClick checks _getMax and the
    // avatar flags itself.
    _addBtnCanPress = true;
}
void ChoiceItemYieldCardView::ReducePress() {
    _removeBtnPress = true;
    if (_removeBtnCanPress) ReduceButtonClick();
}
void ChoiceItemYieldCardView::ReduceRelease() {
    if (!_removeBtnPress) ReduceButtonClick();
    _removeBtnPress = false;
    // Armed again even at count 0, where ReduceButtonClick returns without a change.
    _removeBtnCanPress = true;
}

void ChoiceItemYieldCardView::OnEnable() {
    // A nonzero token means the card already listens, so a repeated enable adds no second handler.
    // The handler holds a plain this, which is why OnDisable has to remove it.
    if (!_maxToken) _maxToken = ChoiceItemDetailsView::GetMaxNum.Add([this](bool reached) { GetMax(reached); });
    if (!_tokens.empty()) return;
    const auto listen = [this](Event<>& event, void (ChoiceItemYieldCardView::*handler)()) {
        // The event's address is kept beside its token, so OnDisable can remove the four handlers
        // in one loop without knowing which button each belongs to.
        _tokens.emplace_back(&event, event.Add([this, handler] { (this->*handler)(); }));
    };
    if (RepeatButton* add = AddButton.Get()) {
        listen(add->Press, &ChoiceItemYieldCardView::AddPress);
        listen(add->Release, &ChoiceItemYieldCardView::AddRelease);
    }
    if (RepeatButton* reduce = ReduceButton.Get()) {
        listen(reduce->Press, &ChoiceItemYieldCardView::ReducePress);
        listen(reduce->Release, &ChoiceItemYieldCardView::ReduceRelease);
    }
}

void ChoiceItemYieldCardView::OnDisable() {
    if (_maxToken) ChoiceItemDetailsView::GetMaxNum.Remove(_maxToken);
    _maxToken = 0;
    // The buttons are children of the card: while the card is disabled they still exist.
    for (auto& [event, token] : _tokens) event->Remove(token);
    _tokens.clear();
}

void ChoiceItemYieldCardView::RegisterType() {
    using V = ChoiceItemYieldCardView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call returns here, so the type is registered once.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
// The field name is made from the member's name, so renaming a member also renames the field it is
// registered under.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(YieldItem);
    PL_FIELD(YieldHero);
    PL_FIELD(YieldTroop);
    PL_FIELD(YieldAvatar);
    PL_FIELD(YieldEquipment);
    PL_FIELD(AddButton);
    PL_FIELD(ReduceButton);
    PL_FIELD(CurrentNum);
#undef PL_FIELD
}

// ---- The model view -----------------------------------------------------------------------------------------

void ChoiceItemDetailsModelView::SetData(const std::string& itemId) {
    // The id is stored before the event, so a listener that reloads the data reads the new one.
    _itemId = itemId;
    DataChangeEvent.Invoke();
}

void ChoiceItemDetailsModelView::UpdateInternalData() {
    // Cleared first, so an unknown item or one without a use ends with no rewards and therefore no
    // cards.
    ItemYield.clear();
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, _itemId);
    if (!item) return;
    ItemName = item->DisplayName;
    ItemImagePath = item->IconPath;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    OwnItemNum = user ? user->GetItemCountByItemId(_itemId) : 0;
    if (!item->UseYield) return;
    int32_t k = 0;
    // The position in the use's list becomes the card's index and later the key of the pick sent
    // on confirm, so rewards must not be filtered or sorted here without keeping their original
    // numbers.
    for (const auto& reward : item->UseYield->Items) ItemYield.emplace_back(k++, reward);
}

// ---- The screen ---------------------------------------------------------------------------------------------

float ChoiceItemDetailsView::ContentHeight(size_t rewards) {
    // The height grows in steps of three rewards: 3 gives 660, 4 to 6 give 840, 7 to 9 give 1020,
    // and 10 or more stay at 1110.
    if (rewards < 4) return 660;
    if (rewards < 7) return 840;
    if (rewards < 10) return 1020;
    return 1110;
}

void ChoiceItemDetailsView::SetData(const std::any& param) {
    const auto* itemId = std::any_cast<std::string>(&param);
    if (!itemId) return;
    // The old picks and total go before the model raises its change, so a refresh that follows
    // shows 0 used and no count of an earlier item can be confirmed.
    _chooseDic = {};
    _useNum = 0;
    _itemId = *itemId;
    ModelView().SetData(_itemId);
}

void ChoiceItemDetailsView::ShowUseNum() {
    Utility::SetTextContent(UseNumText, base::Format("{0}/{1}", _useNum, ModelView().OwnItemNum));
}

void ChoiceItemDetailsView::RaiseMax() {
    // Reached also when nothing is owned: 0 picked of 0 is already the limit, so no card can add.
    // With 3 owned, counts 2 and 1 raise true, and lowering either raises false.
    if (GetMaxNum.Count() > 0) GetMaxNum.Invoke(_useNum >= ModelView().OwnItemNum);
}

void ChoiceItemDetailsView::Refresh() {
    const ChoiceItemDetailsModelView& model = ModelView();
    // 1.-3.
    Utility::SetTextContent(NameText, I18N::GetString(model.ItemName));
    Utility::SetTextContent(OwnNumText, std::to_string(model.OwnItemNum));
    if (!model.ItemImagePath.empty()) {
        Utility::SetImageSprite(ItemImage, {model.ItemImagePath});
        Utility::SetImageSprite(IconImage, {model.ItemImagePath});
    }
    ShowUseNum();
    // 4. The width stays.
    if (engine::Node* content = Content.Get()) {
        content->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                  ContentHeight(model.ItemYield.size()));
        // Rebuilt at once so the layout takes the new height now.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
    // 5.-6.
    ChoiceItemYieldCardView::HeroCardTemplateAsync(
        [self = engine::Ref<ChoiceItemDetailsView>(this)](const engine::Template* card) {
            // The load can finish after the screen is gone, so the view is resolved from its ref
            // only here, and a failed load or an absent parent ends the refresh without cards.
            ChoiceItemDetailsView* view = self.Get();
            engine::Node* parent = view ? view->ItemContent.Get() : nullptr;
            if (!view || !card || !parent) return;
            using Pair = std::pair<int32_t, std::shared_ptr<YieldItem>>;
            Utility::RefreshItemList<ChoiceItemYieldCardView, Pair>(
                view->_choiceItemYieldCardViews, &view->ModelView().ItemYield, nullptr,
                [](ChoiceItemYieldCardView* item, const Pair& pair) { item->SetData(pair.second, pair.first); },
                parent,
                [view, card, parent]() -> ChoiceItemYieldCardView* {
                    engine::Node* node = view->GetEngine()->Instantiate(*card, parent);
                    return node->GetComponent<ChoiceItemYieldCardView>();
                });
            // Must come after the cards got their data, because their SetData sets _getMax to
            // false and turns the add button on.
            view->RaiseMax();
        });
}

void ChoiceItemDetailsView::OnGetCount(int32_t index, int32_t count) {
    // The card sends its whole count, not a step, so the entry is replaced and the total summed
    // afresh. With {0: 2, 2: 1}, a new count of 3 for index 0 gives 3 + 1 = 4.
    _chooseDic.insert_or_assign(index, count);
    _useNum = 0;
    for (const auto& [k, picked] : _chooseDic) _useNum += picked;
    RaiseMax();
    ShowUseNum();
}

void ChoiceItemDetailsView::ConfirmUseClick() {
    int32_t total = 0;
    for (const auto& [k, picked] : _chooseDic) total += picked;
    // Counts that all went back to 0 are treated like no pick: the notice shows and the screen
    // stays open.
    if (total < 1) {
        choice_item::Toast(NoneSelectedKey);
        return;
    }
    ViewHelper::ShowCommonMask(true);
    // Every index ever changed goes, those back at 0 too.
    std::make_shared<BagUseItemCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance, _itemId,
                                        &_chooseDic, total)
        ->Execute();
    CloseMethod();
}

void ChoiceItemDetailsView::BeforeBaseOnEnable() {
    // The tokens double as "already listening" marks, so enabling twice without a disable in
    // between adds no second click or count handler.
    if (!_confirmToken) _confirmToken = Utility::AddButtonClickListener(ConfirmUse, [this] { ConfirmUseClick(); });
    if (!_countToken)
        _countToken = ChoiceItemYieldCardView::GetCount.Add(
            [this](int32_t index, int32_t count) { OnGetCount(index, count); });
}

void ChoiceItemDetailsView::BeforeBaseOnDisable() {
    if (_confirmToken) Utility::RemoveButtonClickListener(ConfirmUse, _confirmToken);
    if (_countToken) ChoiceItemYieldCardView::GetCount.Remove(_countToken);
    // Zeroed so the next enable registers again.
    _confirmToken = _countToken = 0;
}

void ChoiceItemDetailsView::Register() {
    using V = ChoiceItemDetailsView;
    // Registers the screen type and its fields once; later calls return here.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(NameText);
    PL_FIELD(OwnNumText);
    PL_FIELD(UseNumText);
    PL_FIELD(ItemImage);
    PL_FIELD(IconImage);
    PL_FIELD(ItemContent);
    PL_FIELD(Content);
    PL_FIELD(ConfirmUse);
#undef PL_FIELD
}
