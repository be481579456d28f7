/*
 * Shows one finished ten-dice result and, on closing, leads the player on to at most one follow-up
 * screen. SetData fills the rewards, stars and title from the stored result and starts in the skip
 * state. Both the skip button and the end-of-reveal event lead to ShowClose, which makes the close
 * button available. CloseButtonClick then reads the same result again to choose what comes next.
 */
#include "features/hopscotch/ThrowDiceReceivePopup.h"

#include "features/equipment/commands/EquipmentManyPopupCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace throw_dice_receive {

// Returns the first item, in list order, whose runtime type is T or derives from it; later matches
// are ignored. A null result and a list without a match both give null, so callers need a single
// check.
template <class T>
std::shared_ptr<T> FirstOf(const std::shared_ptr<YieldResult>& yield) {
    if (!yield) return nullptr;
    for (const auto& item : yield->Items)
        if (auto found = std::dynamic_pointer_cast<T>(item)) return found;
    return nullptr;
}

}  // namespace throw_dice_receive

void ThrowDiceReceivePopup::SetData(const std::any& param) {
    const std::shared_ptr<ThrowDiceReceivePopupIPs> data = UiViewParam::ParamAs<ThrowDiceReceivePopupIPs>(param);
    if (!data || !data->ThrowDiceDatas) return;
    data_ = data->ThrowDiceDatas;
    // Hidden first so that a result with 0 star points doesn't keshowing the node from an earlier
    // one.
    Utility::SetActive(StarNode, false);
    if (UiYield* rewards = RewardList.Get()) rewards->Init(data_->YieldResult, true);
    if (data_->GainStarPoint > 0) {
        Utility::SetActive(StarNode, true);
        if (engine::Image* icon = StarIcon.Get()) {
            const engine::Ref<engine::Image> target(icon);
            GetSpriteUtil::GetSpriteAsync(
                data->IconPath,
                [target](const engine::AssetRef& sprite, engine::Object*) {
                    if (engine::Image* image = target.Get()) image->sprite = sprite;
                },
                icon);
        }
        Utility::SetTextContent(StarNumber, data_->GainStarPoint);
    }
    Utility::SetTextContent(TitleText, I18N::GetString("action_hopscotch_10dice_total_point", {data_->Step}));
    // A discount coupon among the rewards gets its own popup, opened while this screen is still
    // showing.
    if (auto coupon = throw_dice_receive::FirstOf<YieldItemCyclePackageDiscount>(data_->YieldResult))
        StartRoutine(ShowDiscount(std::move(coupon)));
    if (engine::Button* skip = SkipButton.Get()) skip->GetNode()->SetActive(true);
    if (engine::Button* close = CloseButton.Get()) close->GetNode()->SetActive(false);
}

// The coupon is taken by value because the routine outlives the call to SetData: its own copy
// keeps the item alive across the wait. The one-frame delay lets SetData finish before the second
// popup opens.
engine::Routine ThrowDiceReceivePopup::ShowDiscount(std::shared_ptr<YieldItemCyclePackageDiscount> coupon) {
    co_await engine::NextFrame();
    ViewHelper::ShowCyclePackageDiscountPopup(std::move(coupon));
}

// Can run more than once for a showing, by skip and by the event; it only sets two fixed states,
// so a repeat changes nothing.
void ThrowDiceReceivePopup::ShowClose() {
    if (engine::Button* skip = SkipButton.Get()) skip->GetNode()->SetActive(false);
    if (engine::Button* close = CloseButton.Get()) close->GetNode()->SetActive(true);
}

void ThrowDiceReceivePopup::SkipButtonClick() {
    if (UiYield* rewards = RewardList.Get()) rewards->StopDisplayAnim();
    ShowClose();
}

void ThrowDiceReceivePopup::CloseButtonClick() {
    // A local copy keeps the result alive for the checks that follow CloseMethod.
    const std::shared_ptr<ThrowDiceData> data = data_;
    CloseMethod();
    // A pass takes precedence: its screen opens and the return below leaves out the equipment
    // check. A pass without an id is shown with an empty one.
    if (auto pass = throw_dice_receive::FirstOf<YieldItemPass>(data ? data->YieldResult : nullptr)) {
        ViewHelper::ShowPassActivity(pass->PassId.value_or(""), pass->Duration);
        return;
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->OwnManyEquipment) return;
    std::make_shared<EquipmentManyPopupCommand>(UserDataUpdateManager::Time, user)->Execute();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("EquipmentTipPopupView");
}

void ThrowDiceReceivePopup::AfterBaseOnEnable() {
    skipToken_ = Utility::AddButtonClickListener(SkipButton, [this] { SkipButtonClick(); });
    closeToken_ = Utility::AddButtonClickListener(CloseButton, [this] { CloseButtonClick(); });
    // The event is shared by the whole UiYield class and sends true or false; only false, the end
    // of the reveal, matters here. The handler captures this, so the subscription is dropped on
    // disable.
    revealed_ = UiYield::SkipAnimationEvent.Subscribe([this](bool running) {
        if (!running) ShowClose();
    });
}

void ThrowDiceReceivePopup::AfterBaseOnDisable() {
    Utility::RemoveButtonClickListener(SkipButton, skipToken_);
    Utility::RemoveButtonClickListener(CloseButton, closeToken_);
    revealed_.Reset();
}

void ThrowDiceReceivePopup::Register() {
    using engine::AddField;
    using V = ThrowDiceReceivePopup;
    // A second call stops here, so the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "RewardList", &V::RewardList);
    AddField(type, "StarNode", &V::StarNode);
    AddField(type, "StarIcon", &V::StarIcon);
    AddField(type, "StarNumber", &V::StarNumber);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "SkipButton", &V::SkipButton);
    AddField(type, "CloseButton", &V::CloseButton);
}
