/*
 * Drives the jade-to-gem pop-up from a proposed amount to the command that is sent. SetData reads
 * the jade owned first, and steps, buttons and typed text then go through SetExchangeNumber, which
 * clamps the amount and redraws all widgets; only a lone minus sign takes its own path.
 * ConfirmClick sends the amount held at that moment. Listeners live from BeforeBaseOnEnable to
 * BeforeBaseOnDisable.
 */
#include "ui/widgets/JadeExchangeResourceView.h"

#include <algorithm>
#include <limits>

#include "base/NumberParse.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/MallViewIps.h"

namespace {

int64_t OwnedJade() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // No player state or no jade record counts as owning nothing, which leaves 0 as the only
    // possible amount.
    if (!user || !user->ChannelJade) return 0;
    return user->ChannelJade->Jade();
}

// Looks for the two integer types in turn; an empty or other parameter proposes 0. A 64-bit
// 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int32_t ProposedAmount(const std::any& param) {
    if (const auto* v = std::any_cast<int32_t>(&param)) return *v;
    if (const auto* v = std::any_cast<int64_t>(&param))
        return static_cast<int32_t>(std::clamp<int64_t>(*v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    return 0;
}

void SetLabel(const engine::Ref<engine::Text>& ref, int64_t value) {
    if (engine::Text* text = ref.Get()) text->text = std::to_string(value);
}

void SetInteractable(const engine::Ref<engine::Button>& ref, bool on) {
    if (engine::Button* button = ref.Get()) button->interactable = on;
}

}  // namespace

void JadeExchangeResourceView::SetData(const std::any& param) {
    // Must be set before the amount, which is clamped against it: with 5 owned, a proposal of 8
    // becomes 5. The lower bound of 0 also keeps that later clamp valid, since its upper limit may
    // not be below its lower one. The figure is a snapshot and is not read again until the next
    // SetData.
    _haveNumber = static_cast<int32_t>(std::clamp<int64_t>(OwnedJade(), 0, std::numeric_limits<int32_t>::max()));
    SetExchangeNumber(ProposedAmount(param));
}

// Kept between 0 and the jade owned, so confirmation always follows the amount shown.
void JadeExchangeResourceView::SetExchangeNumber(int64_t number) {
    _exchangeNumber = static_cast<int32_t>(std::clamp<int64_t>(number, 0, _haveNumber));
    RefreshView();
}

void JadeExchangeResourceView::RefreshView() {
    SetLabel(ExchangeJadeNumberText, _exchangeNumber);
    SetLabel(ExchangeGemNumberText, _exchangeNumber);
    SetLabel(JadeHaveNumberText, _haveNumber);
    SetInteractable(ReduceButton, _exchangeNumber > 0);
    SetInteractable(AddButton, _exchangeNumber < _haveNumber);
    // Written without notification, because a normal change would call OnInputChanged, which
    // redraws again.
    if (engine::InputField* input = ExchangeInputField.Get()) input->SetTextWithoutNotify(std::to_string(_exchangeNumber));
    SetInteractable(ConfirmButton, _exchangeNumber != 0 && _haveNumber >= _exchangeNumber);
}

// The sum is made in 64 bits so that a step from the largest 32-bit amount cannot overflow before
// the clamp. A step down from 0 gives -1 and is brought back to 0.
void JadeExchangeResourceView::AddClick() { SetExchangeNumber(static_cast<int64_t>(_exchangeNumber) + ChangeNumber); }
void JadeExchangeResourceView::ReduceClick() { SetExchangeNumber(static_cast<int64_t>(_exchangeNumber) - ChangeNumber); }
void JadeExchangeResourceView::ZeroingClick() { SetExchangeNumber(0); }
void JadeExchangeResourceView::AllClick() { SetExchangeNumber(_haveNumber); }

void JadeExchangeResourceView::OnInputChanged(const std::string& changed) {
    const std::string text = changed;  // the field's own text, which the redraw rewrites
    // A lone minus sign is a number still being typed: the amount is 0 and the field keeps the sign, so the
    // next digit makes a negative number (kept at 0) and not a positive one.
    if (text == "-") {
        _exchangeNumber = 0;
        RefreshView();
        if (engine::InputField* input = ExchangeInputField.Get()) input->SetTextWithoutNotify(text);
        return;
    }
    // Text that does not parse counts as 0. Typing 250 with 100 owned gives 100, and the redraw
    // puts that into the field.
    SetExchangeNumber(base::TryParseInt64(text).value_or(0));
}

void JadeExchangeResourceView::ConfirmClick() {
    CloseMethod();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) {
        engine::Log::Error("JadeExchangeResourceView: no player state; the exchange is not sent");
        return;
    }
    std::shared_ptr<AbstractCommand> command = BuildPlayerCommand<int64_t, std::shared_ptr<Data>, int32_t>(
        CommandName, UserDataUpdateManager::Time, user, _exchangeNumber);
    // Without a command there is nothing to send, and no tip is shown.
    if (!command) return;
    // The success tip only for an exchange its local check lets through; a refusal reports itself.
    const bool passes = UserDataUpdateManager::Time >= user->UpdateTime && command->GetResultCode() == 0;
    // The check is made before Execute, so the tip depends on the state the command was built from
    // and not on what executing it changes.
    if (passes && CommonNoticeTip::ShowNoticeTipAction.Count() > 0)
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_exchange_success"), false);
    command->Execute();
}

void JadeExchangeResourceView::GetJadeClick() {
    CloseMethod();
    ViewHelper::ShowStorePage(MallPage::CyclePackage);
}

// The handlers capture this, so each one added here has to be taken off in BeforeBaseOnDisable;
// otherwise a second activation would step twice for one press.
void JadeExchangeResourceView::BeforeBaseOnEnable() {
    if (RepeatButton* add = AddRepeatButton.Get()) {
        add->Press.Add([this] { AddClick(); });
        add->Release.Add([this] { AddClick(); });
    }
    if (RepeatButton* reduce = ReduceRepeatButton.Get()) {
        reduce->Press.Add([this] { ReduceClick(); });
        reduce->Release.Add([this] { ReduceClick(); });
    }
    if (engine::InputField* input = ExchangeInputField.Get())
        input->onValueChanged.Add([this](const std::string& text) { OnInputChanged(text); });
    zeroingToken_ = PlinthUtils::Utility::AddButtonClickListener(ZeroingButton, [this] { ZeroingClick(); });
    allToken_ = PlinthUtils::Utility::AddButtonClickListener(AllButton, [this] { AllClick(); });
    confirmToken_ = PlinthUtils::Utility::AddButtonClickListener(ConfirmButton, [this] { ConfirmClick(); });
    getJadeToken_ = PlinthUtils::Utility::AddButtonClickListener(GetJadeButton, [this] { GetJadeClick(); });
}

// The repeat buttons and the input field kept no tokens, so their events are cleared whole,
// including handlers added by others. The four plain buttons lose only the listener their token
// names.
void JadeExchangeResourceView::BeforeBaseOnDisable() {
    if (RepeatButton* add = AddRepeatButton.Get()) {
        add->Press.Clear();
        add->Release.Clear();
    }
    if (RepeatButton* reduce = ReduceRepeatButton.Get()) {
        reduce->Press.Clear();
        reduce->Release.Clear();
    }
    if (engine::InputField* input = ExchangeInputField.Get()) input->onValueChanged.Clear();
    PlinthUtils::Utility::RemoveButtonClickListener(ZeroingButton, zeroingToken_);
    PlinthUtils::Utility::RemoveButtonClickListener(AllButton, allToken_);
    PlinthUtils::Utility::RemoveButtonClickListener(ConfirmButton, confirmToken_);
    PlinthUtils::Utility::RemoveButtonClickListener(GetJadeButton, getJadeToken_);
    zeroingToken_ = allToken_ = confirmToken_ = getJadeToken_ = 0;
}
