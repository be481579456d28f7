/*
 * Shows one challenge event according to where the current time falls among its view and fight
 * times, and opens the event on a tap. SetData hands an id to the model, and Refresh picks the
 * phase, its labels and its countdown. When a countdown runs out, OnCountDownEnd sets the same id
 * on the model again. TriggerEvent is static over a model view, so it depends on no widget of the
 * banner; it may put the opening story in front of the event screen.
 */
#include "features/quest/hub/PveChallengeEventItemView.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

void OpenChallengeEvent(const std::string& id) {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(PveChallengeEventItemView::ChallengeEventView, std::string(id));
}

}  // namespace

void PveChallengeEventItemView::OnEnable() {
    ViewBase::OnEnable();
    // The lambda captures this, so the listener has to be removed in OnDisable; the token kept
    // here is what identifies it.
    buttonToken_ = PlinthUtils::Utility::AddButtonClickListener(ChallengeEventButton, [this] { TriggerEvent(); });
}

void PveChallengeEventItemView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(ChallengeEventButton, buttonToken_);
    buttonToken_ = 0;
    ViewBase::OnDisable();
}

void PveChallengeEventItemView::Refresh() {
    PveChallengeEventItemModelView& model = ModelView();
    // Content is hidden as a whole and the other widgets keep their old values. The later
    // SetActive with true is needed because an earlier refresh may have hidden it.
    if (!model.HasData) {
        PlinthUtils::Utility::SetActive(Content, false);
        return;
    }
    PlinthUtils::Utility::SetActive(Content, true);
    PlinthUtils::Utility::SetTextContent(Name, model.Name);
    const bool canFight = model.CanFight();
    UiEffectHelper::SetImageGray(!canFight, BackGroundImage.Get());
    UiEffectHelper::SetImageGray(!canFight, StatusBg.Get());
    // The time is read once, so the phase test and the remaining time worked out from it cannot
    // disagree within one refresh.
    const int64_t now = UserDataUpdateManager::Time;
    PlinthUtils::Utility::SetActive(EndBanner, now >= model.FightEndTime);
    if (engine::Node* content = CountDownContent.Get()) content->Rect().localScale = {1, 1, 1};
    ::ShowTimeText* countDown = CountDownTime.Get();
    // Switched on at each refresh because the ended phase below switches it off.
    if (countDown) countDown->GetNode()->SetActive(true);
    engine::Ref<PveChallengeEventItemView> self(this);
    // Shared by both counted phases. It can run long after this call, hence the Ref that is tested
    // before use.
    auto phaseEnd = [self] {
        if (PveChallengeEventItemView* view = self.Get()) view->OnCountDownEnd();
    };

    const char* labelKey = nullptr;
    // Each window includes its start and excludes its end, so a boundary belongs to the later
    // phase. With view 100 to 400 and fight 200 to 300, time 150 previews with 50 left, 200 fights
    // with 100 left, 300 shows the ended text without a timer, and 400 hides the content.
    if (model.ViewBeginTime <= now && now < model.FightBeginTime) {
        if (countDown) countDown->SetTime(model.FightBeginTime - now, true, phaseEnd, false);
        labelKey = "ui_event_preview_cd";
        PlinthUtils::Utility::SetActive(OpenSoonText, true);
        PlinthUtils::Utility::SetActive(OpeningText, false);
    } else if (model.FightBeginTime <= now && now < model.FightEndTime) {
        if (countDown) countDown->SetTime(model.FightEndTime - now, true, phaseEnd, false);
        labelKey = "ui_event_ended_cd";
        PlinthUtils::Utility::SetActive(OpenSoonText, false);
        PlinthUtils::Utility::SetActive(OpeningText, true);
    } else if (model.FightEndTime <= now && now < model.ViewEndTime) {
        if (countDown) countDown->GetNode()->SetActive(false);
        labelKey = "ui_ce_ended_info";
        PlinthUtils::Utility::SetActive(OpenSoonText, false);
        PlinthUtils::Utility::SetActive(OpeningText, false);
    } else {
        PlinthUtils::Utility::SetActive(Content, false);
        // The label key is still null in this branch, so it must leave before the lookup below.
        return;
    }
    PlinthUtils::Utility::SetTextContent(CountDownKeyText, I18N::GetString(labelKey));
}

void PveChallengeEventItemView::OnCountDownEnd() {
    PveChallengeEventItemModelView& model = ModelView();
    model.SetId(model.Id());
}

void PveChallengeEventItemView::TriggerEvent(const PveChallengeEventItemModelView& model) {
    if (!model.CanOpenView()) {
        engine::Log::Debug("CEEnd");
        return;
    }
    // Copied out of the model because the callback below uses it only after the story, when the
    // model may hold another event.
    const std::string id = model.Id();
    // The story needs an open fight window, no passed stage and a known player id. If one of them
    // fails, the event opens directly.
    if (model.CanFight() && !model.HasPassedStage && PlayerPrefsUtil::UserId()) {
        // Event "e7" gives "challenge_event_e7". The key is stored as its own value, since only
        // its presence is tested.
        const std::string key = ChallengeEventKey + id;
        if (!PlayerPrefsUtil::HasKey(key)) {
            // Stored before the story plays, so leaving it half-way does not show it again.
            PlayerPrefsUtil::SetString(key, key);
            ViewHelper::ShowStoryLineView(model.BeginDramaId, [id] { OpenChallengeEvent(id); });
            // The event opens from the story's callback, so falling through would open it a second
            // time.
            return;
        }
    }
    OpenChallengeEvent(id);
}

void PveChallengeEventItemView::Register() {
    using engine::AddField;
    using V = PveChallengeEventItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, before fields are added again.
    if (registry.Find("PveChallengeEventItemView")) return;
    auto& type = registry.Register<V>("PveChallengeEventItemView", engine::PhaseEndOfFrame);
    AddField(type, "Name", &V::Name);
    AddField(type, "CountDownKeyText", &V::CountDownKeyText);
    AddField(type, "CountDownTime", &V::CountDownTime);
    AddField(type, "CountDownContent", &V::CountDownContent);
    AddField(type, "EndBanner", &V::EndBanner);
    AddField(type, "Content", &V::Content);
    AddField(type, "OpenSoonText", &V::OpenSoonText);
    AddField(type, "OpeningText", &V::OpeningText);
    AddField(type, "BackGroundImage", &V::BackGroundImage);
    AddField(type, "StatusBg", &V::StatusBg);
    AddField(type, "ChallengeEventButton", &V::ChallengeEventButton);
}
