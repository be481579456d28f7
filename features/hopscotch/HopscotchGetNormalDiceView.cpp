/*
 * Runs the window in which the player picks a number of normal dice and buys them. The model view
 * turns an event id into the limit, the purchases so far, the price and the amount held; the view
 * keeps just the chosen number and whether a button is being held. Buttons and typing change that
 * number within the model's bounds and then redraw the texts that depend on it. Confirming checks
 * the amount held, asks in a dialog and sends the purchase command. The outcome comes back through
 * a static event, which closes the window and shows the rewards.
 */
#include "features/hopscotch/HopscotchGetNormalDiceView.h"

#include <algorithm>
#include <charconv>

#include "base/CompositeFormat.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

// Puts a loaded sprite on the image while it lives.
GetSpriteUtil::SpriteAction SetSprite(engine::Image* image) {
    return [target = engine::Ref<engine::Image>(image)](const engine::AssetRef& sprite, engine::Object*) {
        if (engine::Image* shown = target.Get()) shown->sprite = sprite;
    };
}

}  // namespace

// ---- model view ----

void HopscotchGetNormalDiceModelViewView::SetData(std::string eventId, BuyActiveItemEnum activeType) {
    // Both keys are set before the change is announced, so that listeners find the new event and
    // not the previous one.
    EventId = std::move(eventId);
    ActiveType = activeType;
    InvokeDataChangeEvent();
}

// Works out the purchase state from the design row and the player's record. Another kind or an
// unknown event returns early and leaves the earlier values standing.
void HopscotchGetNormalDiceModelViewView::UpdateInternalData() {
    if (ActiveType != BuyActiveItemEnum::Hopscotch) return;
    const GdsHopscotch* design = OptionalRecord(GdsManager::IdHopscotchDictionary, EventId);
    if (!design) return;
    GetItemCost = design->NormalDiceCost;
    ItemId = design->NormalDice;
    DicePurchaseLimit = design->DicePurchaseLimit;
    const HopscotchData* record = Hopscotch::Record(EventId);
    // No record counts as nothing bought yet.
    HavePurchaseDiceTimes = record ? record->ItemBuyTimes : 0;
    // With a limit of 50 and 47 bought, 3 remain; with 50 or more bought the result is 0, never
    // negative.
    CanGetMaxNum = std::max(DicePurchaseLimit - HavePurchaseDiceTimes, 0);
    NextRefreshTime = record ? record->NextRefreshTime : 0;
}

// The purchases so far are passed along as the starting place on the price ladder, so the same
// number can cost more later in the period.
int32_t HopscotchGetNormalDiceModelViewView::Price(int32_t number) const {
    if (ActiveType != BuyActiveItemEnum::Hopscotch || number <= 0) return 0;
    const GdsHopscotch* design = OptionalRecord(GdsManager::IdHopscotchDictionary, EventId);
    return design ? Hopscotch::DicePrice(*design, HavePurchaseDiceTimes, number) : 0;
}

// The first resource of the first price stands for the whole ladder: its icon is shown and its
// balance is compared with the total. An empty or null price list gives None.
PlayerResourceEnum HopscotchGetNormalDiceModelViewView::PriceResource() const {
    if (GetItemCost.empty() || !GetItemCost.front() || !GetItemCost.front()->CostResourceList ||
        GetItemCost.front()->CostResourceList->empty())
        return PlayerResourceEnum::None;
    return GetItemCost.front()->CostResourceList->front().ResourceType;
}

int64_t HopscotchGetNormalDiceModelViewView::Held() const {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const PlayerResourceEnum resource = PriceResource();
    if (!user || resource == PlayerResourceEnum::None) return 0;
    return user->GetResourceCountByResourceType(resource);
}

// ---- view ----

void HopscotchGetNormalDiceView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null on a parameter of another type instead of throwing;
    // the window then keeps its state.
    const auto* data = std::any_cast<std::pair<std::string, BuyActiveItemEnum>>(&param);
    if (!data) return;
    // The buttons stay live so that a release is always heard; whether a held press repeats is decided per
    // press from the number and what is left.
    if (RepeatButton* plus = PlusRepeat.Get()) plus->Interactive = true;
    if (RepeatButton* minus = MinusRepeat.Get()) minus->Interactive = true;
    // Clears a press left over from an earlier showing, which would otherwise swallow the first
    // release.
    plusPressed_ = minusPressed_ = false;
    number_ = 1;
    ModelView().SetData(data->first, data->second);
}

// Not clamped, unlike CanGetMaxNum: it goes below zero if more was bought than the limit allows.
int32_t HopscotchGetNormalDiceView::Left() { return ModelView().DicePurchaseLimit - ModelView().HavePurchaseDiceTimes; }

// Asks whether one more still fits: with 3 available, a number of 2 may grow and a number of 3 may
// not.
bool HopscotchGetNormalDiceView::PlusMayRepeat() { return ModelView().CanGetMaxNum >= number_ + 1; }

void HopscotchGetNormalDiceView::Refresh() {
    const HopscotchGetNormalDiceModelViewView& model = ModelView();
    if (engine::Image* image = ItemImage.Get())
        GetSpriteUtil::GetItemSpriteAsync(model.ItemId, SetSprite(image), image);
    if (engine::Image* icon = PriceIcon.Get())
        GetSpriteUtil::GetResourceIconByResourceTypeAsync(model.PriceResource(), SetSprite(icon), icon);
    Utility::SetTextContent(RemainText, Left());
    const bool spent = model.HavePurchaseDiceTimes >= model.DicePurchaseLimit;
    Utility::SetActive(RefreshNode, spent);
    // The countdown to the next refresh runs only while the limit is used up. It has no end
    // callback, so reaching zero changes nothing here by itself.
    if (ShowTimeText* countdown = RefreshTime.Get(); countdown && spent)
        countdown->SetTime(model.NextRefreshTime - ShowTimeText::ClientTime(), true, nullptr, false);
    RefreshTexts();
}

// Redraws what depends on the chosen number. Each step and each typed change ends here, without
// loading the sprites again as Refresh does.
void HopscotchGetNormalDiceView::RefreshTexts() {
    const HopscotchGetNormalDiceModelViewView& model = ModelView();
    // Zero can be reached by typing or clearing the field, and it is the one number that disables
    // confirming.
    Utility::SetInteractable(ConfirmButton, number_ > 0);
    // Written without notification, because the change handler calls this method and would
    // otherwise be entered again from here.
    if (engine::InputField* input = NumberInput.Get()) input->SetTextWithoutNotify(std::to_string(number_));
    Utility::SetInteractable(MinusButton, number_ > 1);
    // Plus also stays enabled when nothing is left to buy, so that pressing it can explain why.
    // With 3 available it is off at 3; with 0 available it is on.
    Utility::SetInteractable(PlusButton, model.CanGetMaxNum >= number_ + 1 || model.CanGetMaxNum < 1);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    Utility::SetTextContent(OwnedText, user ? user->GetItemCountByItemId(model.ItemId) : 0);
    const int32_t price = model.Price(number_);
    const std::string format = model.Held() < price ? "<color=red>{0}</color>" : "<color=white>{0}</color>";
    Utility::SetTextContent(PriceText, base::Format(format, {price}));
}

// Stops at what may still be bought, so a held button cannot push the number past the limit.
void HopscotchGetNormalDiceView::AddButtonClick() {
    if (number_ >= ModelView().CanGetMaxNum) return;
    ++number_;
    RefreshTexts();
}

void HopscotchGetNormalDiceView::ReduceButtonClick() {
    // The button stops at 1, while typing can go down to 0.
    if (number_ <= 1) return;
    --number_;
    RefreshTexts();
}

// Handles a held press. The flag is set even when the number cannot grow, so that the release that
// follows does not count as a tap. From 1, three presses give 4 and the release adds nothing; a
// release without a press gives 2.
void HopscotchGetNormalDiceView::AddBtnLongPress() {
    if (Left() < 1) return;
    plusPressed_ = true;
    if (PlusMayRepeat()) AddButtonClick();
}

void HopscotchGetNormalDiceView::AddBtnRelease() {
    // With no purchases left the release shows a notice and leaves the number alone.
    if (Left() < 1) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_hopscotch_buy_chances_none"), false);
        return;
    }
    if (!plusPressed_) AddButtonClick();
    plusPressed_ = false;
}

// Mirrors the plus button: the flag is set even at 1, and the release then skips its own step.
void HopscotchGetNormalDiceView::RemoveBtnLongPress() {
    minusPressed_ = true;
    if (number_ > 1) ReduceButtonClick();
}

void HopscotchGetNormalDiceView::RemoveBtnRelease() {
    if (!minusPressed_) ReduceButtonClick();
    minusPressed_ = false;
}

// Turns typed text into a number within bounds. With 5 available, "3" gives 3, "12" gives 5, and
// "-3", "3x" and an empty field give 0.
void HopscotchGetNormalDiceView::OnInputValueChange(const std::string& text) {
    int32_t typed = 0;
    if (!text.empty()) {
        const char* end = text.data() + text.size();
        // from_chars reports errors instead of throwing and stops at the first character that does
        // not fit, so the end position must be checked as well.
        auto [at, error] = std::from_chars(text.data(), end, typed);
        // A text that is no whole integer (or out of range) counts as the nearest bound.
        if (error == std::errc::result_out_of_range)
            typed = text.front() == '-' ? 0 : ModelView().CanGetMaxNum;
        else if (error != std::errc() || at != end)
            typed = 0;
    }
    // std::clamp requires an upper bound no lower than the lower one, hence the inner max.
    number_ = std::clamp(typed, 0, std::max(ModelView().CanGetMaxNum, 0));
    RefreshTexts();
}

void HopscotchGetNormalDiceView::ConfirmButtonClick() {
    const HopscotchGetNormalDiceModelViewView& model = ModelView();
    const int32_t price = model.Price(number_);
    // A player who holds too little is sent to the shortage view and never sees the confirmation
    // dialog. Holding exactly the price is enough.
    if (model.Held() < price) {
        ViewHelper::ShowGemNotEnoughResourceView(0);
        return;
    }
    ViewHelper::ShowConfirmDialogT2(
        I18N::GetString("common_dialogue_title"),
        I18N::GetString("ui_hopscotch_buy_chances", {model.HavePurchaseDiceTimes, number_, price}),
        [ref = engine::Ref<HopscotchGetNormalDiceView>(this)] {
            // The dialog can outlast this window, so the Ref is checked before buying.
            if (HopscotchGetNormalDiceView* view = ref.Get()) view->ConfirmPurchase();
        },
        [] {}, false, I18N::GetString("ui_confirm"), I18N::GetString("ui_cancel"));
}

// Sends the purchase with the number and event as they stand when the dialog is confirmed. Nothing
// is returned here; success is reported later through BuyActiveItemEvent.
void HopscotchGetNormalDiceView::ConfirmPurchase() {
    const HopscotchGetNormalDiceModelViewView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Returning before the mask is raised matters: without a command no reply would follow.
    if (!user) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<HopscotchBuyActiveItemCommand>(UserDataUpdateManager::Time, user, model.ItemId, model.ActiveType,
                                                    number_, model.EventId)
        ->Execute();
}

void HopscotchGetNormalDiceView::GetSuccess(const std::shared_ptr<YieldResult>& rewards) {
    CloseMethod();
    RespondRows::ShowRewards(rewards);
}

// The handlers capture a bare this, so every subscription made here has to be dropped in
// AfterBaseOnDisable.
void HopscotchGetNormalDiceView::AfterBaseOnEnable() {
    confirmToken_ = Utility::AddButtonClickListener(ConfirmButton, [this] { ConfirmButtonClick(); });
    repeats_.clear();
    // Steps come from the RepeatButton's press and release alone. PlusButton and MinusButton get
    // no click listener, as a second one would count a tap twice.
    if (RepeatButton* plus = PlusRepeat.Get()) {
        repeats_.push_back(plus->Press.Subscribe([this] { AddBtnLongPress(); }));
        repeats_.push_back(plus->Release.Subscribe([this] { AddBtnRelease(); }));
    }
    if (RepeatButton* minus = MinusRepeat.Get()) {
        repeats_.push_back(minus->Press.Subscribe([this] { RemoveBtnLongPress(); }));
        repeats_.push_back(minus->Release.Subscribe([this] { RemoveBtnRelease(); }));
    }
    if (engine::InputField* input = NumberInput.Get())
        typed_ = input->onValueChanged.Subscribe([this](const std::string& text) { OnInputValueChange(text); });
    bought_ = ViewRespondListener::BuyActiveItemEvent.Subscribe(
        [this](const std::shared_ptr<YieldResult>& rewards) { GetSuccess(rewards); });
    // A newly created record can change the purchases and the refresh time, so the model is read
    // again while the window is open.
    created_ = ViewRespondListener::CreateHopscotchSuccessEvent.Subscribe([this] { ModelView().Refresh(); });
}

// Undoes AfterBaseOnEnable in full, so a hidden window neither reacts to a purchase nor gathers
// duplicate handlers when shown again.
void HopscotchGetNormalDiceView::AfterBaseOnDisable() {
    Utility::RemoveButtonClickListener(ConfirmButton, confirmToken_);
    repeats_.clear();
    typed_.Reset();
    bought_.Reset();
    created_.Reset();
}

void HopscotchGetNormalDiceView::Register() {
    using engine::AddField;
    using V = HopscotchGetNormalDiceView;
    // A second call finds the name already registered and stops, so the fields are added once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "PlusButton", &V::PlusButton);
    AddField(type, "MinusButton", &V::MinusButton);
    AddField(type, "PlusRepeat", &V::PlusRepeat);
    AddField(type, "MinusRepeat", &V::MinusRepeat);
    AddField(type, "NumberInput", &V::NumberInput);
    AddField(type, "RemainText", &V::RemainText);
    AddField(type, "OwnedText", &V::OwnedText);
    AddField(type, "PriceText", &V::PriceText);
    AddField(type, "RefreshNode", &V::RefreshNode);
    AddField(type, "ItemImage", &V::ItemImage);
    AddField(type, "PriceIcon", &V::PriceIcon);
    AddField(type, "RefreshTime", &V::RefreshTime);
}
