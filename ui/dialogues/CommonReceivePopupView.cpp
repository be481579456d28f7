/*
 * Takes a set of rewards from opening to close: SetData picks it out of the parameter, ShowRewards
 * keeps it in _yield and hands it to the list, and CloseMethod runs the follow-up and passes the
 * closed rewards to OpenChainedPopup. _yield is kept after a close, because a SetData with an
 * unrecognised parameter shows it again. _openings ties the two ends together: through it
 * CloseMethod notices a SetData made by its own follow-up. The listeners last from
 * BeforeBaseOnEnable to BeforeBaseOnDisable.
 */
#include "ui/dialogues/CommonReceivePopupView.h"

#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/widgets/UiYield.h"

std::string CommonReceivePopupView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum CommonReceivePopupView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// The rewards come by value, so SetData can pass _yield itself: the move then empties a copy and
// not the member. Both values are stored before the list is looked up, so they are kept even when
// there is no list.
void CommonReceivePopupView::ShowRewards(std::shared_ptr<Yield> yield, bool hasAnim) {
    _yield = std::move(yield);
    _hasAnim = hasAnim;
    if (::UiYield* list = UiYield.Get()) list->Init(_yield, hasAnim, nullptr, true);
}

void CommonReceivePopupView::SetData(const std::any& param) {
    ++_openings;
    // Drops the action of an earlier opening, which would otherwise run after rewards it was not
    // meant for. AfterCloseData can stay, since CloseMethod reads it only together with an action.
    AfterClosePopupAction = nullptr;
    // The pointer form of any_cast gives null on a mismatch and matches the exact type only. A
    // shared_ptr to YieldResult therefore needs its own branch, although it converts to a
    // shared_ptr to Yield.
    if (const auto* yield = std::any_cast<std::shared_ptr<Yield>>(&param)) {
        ShowRewards(*yield, true);
    } else if (const auto* result = std::any_cast<std::shared_ptr<YieldResult>>(&param)) {
        ShowRewards(*result, true);
    } else if (const auto* pair = std::any_cast<PairParam>(&param)) {
        // The flag of the pair has no effect.
        ShowRewards(pair->first, false);
    } else if (std::shared_ptr<CommonReceiveIps> record = UiViewParam::ParamAs<CommonReceiveIps>(param)) {
        AfterClosePopupAction = record->AfterClosePopupAction;
        AfterCloseData = record->AfterCloseData;
        ShowRewards(record->Yield, true);
    } else {
        // The list dropped its cells when the pop-up last closed: build the kept rewards again, as last shown.
        ShowRewards(_yield, _hasAnim);
    }
    if (_yield)
        for (const std::shared_ptr<YieldItem>& item : _yield->Items)
            if (auto discount = std::dynamic_pointer_cast<YieldItemCyclePackageDiscount>(item)) {
                // The first discount item wins; the break keeps further ones from opening a second
                // pop-up.
                StartRoutine(ShowDiscountPopup(std::move(discount)));
                break;
            }
    ChangeSkip(true);
}

// The item is taken by value so that the coroutine owns it across the wait; a reference could
// dangle by the next frame.
engine::Routine CommonReceivePopupView::ShowDiscountPopup(std::shared_ptr<YieldItemCyclePackageDiscount> item) {
    co_await engine::NextFrame();
    ViewHelper::ShowCyclePackageDiscountPopup(std::move(item));
}

void CommonReceivePopupView::ChangeSkip(bool isSkip) {
    if (engine::Button* skip = SkipButton.Get()) PlinthUtils::Utility::SetNodeShow(skip->GetNode(), isSkip);
    PlinthUtils::Utility::SetNodeShow(CloseButton, !isSkip);
}

void CommonReceivePopupView::SkipButtonClick() {
    if (::UiYield* list = UiYield.Get()) list->StopDisplayAnim();
    // Switched here directly, so the close button appears even when there is no list to stop.
    ChangeSkip(false);
}

void CommonReceivePopupView::CloseMethod() {
    // Both are noted before the follow-up runs, since a SetData inside it changes them. With
    // _openings at 3, a reopening makes it 4, the comparison below fails and the base close is
    // left out.
    const uint32_t opening = _openings;
    const std::shared_ptr<Yield> closed = _yield;
    // The follow-up runs once, from its own copies: it may open this pop-up again, and that opening replaces
    // the stored action and data while they run.
    if (std::function<void(const std::any&)> action = std::exchange(AfterClosePopupAction, nullptr)) {
        const std::any data = AfterCloseData;
        action(data);
    }
    // Opened again by the follow-up, the pop-up stays with its new rewards and its own close comes later; only
    // the pop-up that the closed rewards call for still opens.
    if (_openings == opening) {
        if (!CannotSummonScroll.Empty()) CannotSummonScroll.Invoke(false);
        AbstractUiViewBase<ModelViewBase>::CloseMethod();
    }
    OpenChainedPopup(closed);
}

void CommonReceivePopupView::OpenPassPopup() { OpenChainedPopup(_yield); }

void CommonReceivePopupView::OpenChainedPopup(const std::shared_ptr<Yield>& yield) {
    if (yield)
        for (const std::shared_ptr<YieldItem>& item : yield->Items)
            if (auto pass = std::dynamic_pointer_cast<YieldItemPass>(item)) {
                // A pass ends the search, so the bag reminder is not reached; a pass without an id
                // is passed on as an empty string.
                ViewHelper::ShowPassActivity(pass->PassId.value_or(""), pass->Duration);
                return;
            }
    std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->OwnManyEquipment) return;
    ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>(EquipmentManyPopupCommandName,
                                                         Foundation::Utility::GetServerTimeStamp(), user);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(EquipmentTipViewName);
}

void CommonReceivePopupView::BeforeBaseOnEnable() {
    _skipSubscription = ::UiYield::SkipAnimationEvent.Subscribe([this](bool isSkip) { ChangeSkip(isSkip); });
    // A non-zero token means the listener is already registered, so a repeated enable does not
    // make one click count twice.
    if (engine::Button* skip = SkipButton.Get(); skip && !_skipToken)
        _skipToken = skip->onClick.AddListener([this] { SkipButtonClick(); });
}

void CommonReceivePopupView::BeforeBaseOnDisable() {
    if (engine::Button* skip = SkipButton.Get(); skip && _skipToken) skip->onClick.RemoveListener(_skipToken);
    // Cleared even when the button is gone, so that the next enable registers again.
    _skipToken = 0;
    _skipSubscription.Reset();
}
