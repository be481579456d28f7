/*
 * Carries a feedback request from SetData to a single answer. The buttons end in one of two paths:
 * RateNow accepts, closes a frame later and opens the link, while CloseMethod declines if nothing
 * was sent before. The flag answered_ links the two, so the close that follows an acceptance sends
 * nothing more. The larger prompt adds pages and analytics on top, and both prompts add their
 * click listeners on enable and remove them on disable.
 */
#include "features/profile/FeedbackPopupView.h"

#include <memory>

#include "features/analytics/DataLogUtility.h"
#include "features/profile/FeedBackChoiceCommand.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/ForcePopupParams.h"

namespace {

// Accepts the request as a shared pointer or as a plain value, and gives null for other types. The
// result points into what `param` holds, so it must not be kept beyond the call.
const FeedbackParam* FeedbackOf(const std::any& param) {
    if (const auto* shared = std::any_cast<std::shared_ptr<FeedbackParam>>(&param)) return shared->get();
    return std::any_cast<FeedbackParam>(&param);
}

}  // namespace

void FeedbackPromptView::SetData(const std::any& param) {
    const FeedbackParam* feedback = FeedbackOf(param);
    if (!feedback) return;
    _where = feedback->Where;
    _feedbackId = feedback->FeedbackId;
    // Re-arms the prompt, so a view that is given a new request can answer again. Shown comes last
    // and finds the new fields in place.
    answered_ = false;
    Shown();
}

// The decline goes out before the base class closes the view.
void FeedbackPromptView::CloseMethod() {
    if (!answered_) SendChoice(false);
    UiViewComponent::CloseMethod();
}

void FeedbackPromptView::SendChoice(bool accept) {
    // Set before Execute, so a close during that call would not send a second answer.
    answered_ = true;
    std::make_shared<FeedBackChoiceCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                            accept, _feedbackId)
        ->Execute();
}

void FeedbackPromptView::RateNow() {
    // The prompt stays open for one more frame after the acceptance; a second click in that time
    // stops here.
    if (answered_) return;
    SendChoice(true);
    StartRoutine(CloseAndOpenLink());
}

engine::Routine FeedbackPromptView::CloseAndOpenLink() {
    co_await engine::NextFrame();
    // The link is copied first, so what follows the close does not depend on the view's field.
    const std::string where = _where;
    CloseMethod();
    // The link comes from a server push: only a web address is handed to the browser.
    if (!ViewHelper::IsWebAddress(where)) {
        engine::Log::Warning("Feedback prompt: the link \"" + where + "\" is not a web address; nothing is opened.");
        co_return;
    }
    if (engine::Engine* e = engine::Engine::Current()) e->GetApplication().OpenAddress(where);
}

// Shows the node whose index equals `page` and hides the others; an index outside the list hides
// them all.
void FeedbackPopupView::ShowPage(int32_t page) {
    page_ = page;
    for (size_t i = 0; i < Content.size(); ++i)
        if (engine::Node* node = Content[i].Get()) node->SetActive(static_cast<int32_t>(i) == page);
}

// Only turns the page and logs the step. The server hears nothing until the player rates or
// closes.
void FeedbackPopupView::LikeUsButtonClick() {
    ShowPage(1);
    DataLogUtility::RateLog(Liked);
}

void FeedbackPopupView::DislikeUsButtonClick() {
    ShowPage(2);
    DataLogUtility::RateLog(Disliked);
}

void FeedbackPopupView::RateButtonClick() {
    DataLogUtility::RateLog(Rate);
    // The trigger event carries the player's level, so it is skipped without user data; the rating
    // itself goes on.
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance; user) {
        EvaluateTriggerEventItem evaluate;
        evaluate.ExtraInfo.insert_or_assign(std::string(ExtraTriggerEventKey::PlayerLevel), user->Level);
        NewMessenger::Broadcast(TriggerEventType::Evaluate, evaluate);
    }
    RateNow();
}

// Liking without rating still sends a decline, because CloseMethod finds no answer given.
void FeedbackPopupView::LikeAndCloseClick() {
    DataLogUtility::RateLog(LikedClose);
    CloseMethod();
}

void FeedbackPopupView::DislikeAndCloseClick() {
    DataLogUtility::RateLog(DislikedClose);
    CloseMethod();
}

void FeedbackPopupView::HelpShiftClick() {
    // This close also declines the request, before the support conversation opens.
    CloseMethod();
    DataLogUtility::RateLog(Support);
    StartupHooks::CallHelpShift(SupportConversation, "", "");
}

void FeedbackPopupView::AfterBaseOnEnable() {
    // Keeps the escape button from closing the prompt, which leaves its own buttons as the way
    // out; disabling the view restores it.
    SetCanBeClosedByEscapeBtn(false);
    const engine::Ref<FeedbackPopupView> self(this);
    // Stores each button with its token, so that disabling can pair them again. Buttons that are
    // not set are skipped.
    auto bind = [&](const engine::Ref<engine::Button>& button, void (FeedbackPopupView::*method)()) {
        engine::Button* b = button.Get();
        if (!b) return;
        bound_.emplace_back(button, b->onClick.AddListener([self, method] {
            if (FeedbackPopupView* view = self.Get()) (view->*method)();
        }));
    };
    bind(LikeButton, &FeedbackPopupView::RateButtonClick);
    // Both rating buttons share one handler, so they log and answer alike.
    bind(LikeAndGotoMark, &FeedbackPopupView::RateButtonClick);
    bind(LikeUsButton, &FeedbackPopupView::LikeUsButtonClick);
    bind(DislikeUsButton, &FeedbackPopupView::DislikeUsButtonClick);
    bind(LikeAndClose, &FeedbackPopupView::LikeAndCloseClick);
    bind(DislikeAndClose, &FeedbackPopupView::DislikeAndCloseClick);
    bind(DislikeAndHelpShift, &FeedbackPopupView::HelpShiftClick);
}

void FeedbackPopupView::BeforeBaseOnDisable() {
    for (auto& [ref, token] : bound_)
        if (engine::Button* button = ref.Get()) button->onClick.RemoveListener(token);
    // Without this the list would grow with each enable and keep tokens that were already removed.
    bound_.clear();
    SetCanBeClosedByEscapeBtn(true);
}

void FeedbackPopupView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<FeedbackPopupView>(Name);
    AddField(type, "Content", &FeedbackPopupView::Content);
    AddField(type, "LikeButton", &FeedbackPopupView::LikeButton);
    AddField(type, "LikeUsButton", &FeedbackPopupView::LikeUsButton);
    AddField(type, "DislikeUsButton", &FeedbackPopupView::DislikeUsButton);
    AddField(type, "LikeAndGotoMark", &FeedbackPopupView::LikeAndGotoMark);
    AddField(type, "LikeAndClose", &FeedbackPopupView::LikeAndClose);
    AddField(type, "DislikeAndClose", &FeedbackPopupView::DislikeAndClose);
    AddField(type, "DislikeAndHelpShift", &FeedbackPopupView::DislikeAndHelpShift);
}

// The lone button goes straight to RateNow, with no page change and no analytics step.
void LikeUsPopupView::AfterBaseOnEnable() {
    engine::Button* b = LikeButton.Get();
    if (!b) return;
    bound_ = b->onClick.AddListener([self = engine::Ref<LikeUsPopupView>(this)] {
        if (LikeUsPopupView* view = self.Get()) view->RateNow();
    });
}

void LikeUsPopupView::BeforeBaseOnDisable() {
    if (engine::Button* b = LikeButton.Get(); b && bound_) b->onClick.RemoveListener(bound_);
    // Reset so that a later disable without a listener has nothing to remove.
    bound_ = {};
}

void LikeUsPopupView::Register() {
    auto& type = RegisterScreenType<LikeUsPopupView>(Name);
    engine::AddField(type, "LikeButton", &LikeUsPopupView::LikeButton);
}
