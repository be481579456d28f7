/*
 * Draws one challenge event as an entry whose look follows the clock. Refresh compares the current
 * time with the event's view and fight windows, picks a phase and sets the marks, the grey
 * background and the countdown for it. When the countdown ends, the same id is set again, which
 * leads back into Refresh for the next phase. Taps come through a click event shared by every
 * Clickable, and the view listens to it only between OnEnable and OnDisable.
 */
#include "features/challengeevent/ChallengeEventEntryView.h"

#include "features/quest/hub/PveChallengeEventItemView.h"
#include "features/quest/hub/PveHubData.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/Clickable.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

void ChallengeEventEntryView::OnEnable() {
    ViewBase::OnEnable();
    // The handler captures this, so the subscription must not outlive the enabled time; OnDisable
    // drops it before the base class shuts down.
    clickSubscription_ = Clickable::ClickEvent.Subscribe([this](Clickable* clicked) { OnSceneClick(clicked); });
}

void ChallengeEventEntryView::OnDisable() {
    clickSubscription_.Reset();
    ViewBase::OnDisable();
}

void ChallengeEventEntryView::OnSceneClick(Clickable* clicked) {
    // ClickEvent is static and reports taps on other objects too, hence the comparison with this
    // entry's own button. A tap that lands on UI drawn over the map is ignored.
    if (!clicked || clicked != EntryButton.Get() || !Clickable::NotPointerOverUi()) return;
    PveChallengeEventItemView::TriggerEvent(ModelView());
}

void ChallengeEventEntryView::Refresh() {
    ChallengeEventEntryModelView& model = ModelView();
    if (!model.HasData) {
        Utility::SetActive(Content, false);
        return;
    }
    Utility::SetActive(Content, true);
    Utility::SetTextContent(NameText, model.Name);
    const int64_t now = pve_hub::Now();
    // The window is half open: with a fight from 100 to 200, the times 100 and 199 can fight,
    // while 200 cannot and already shows EndBanner. Before 100 the image is grey without the
    // banner.
    const bool canFight = model.FightBeginTime <= now && now < model.FightEndTime;
    UiEffectHelper::SetImageGray(!canFight, BackGroundImage.Get());
    Utility::SetActive(EndBanner, now >= model.FightEndTime);
    engine::Node* countDownGroup = CountDownContent.Get();
    // Undoes the zero scale that the ended phase sets below, so a view reused for an event in an
    // earlier phase shows its countdown again.
    if (countDownGroup) countDownGroup->Rect().localScale = {1, 1, 1};

    int64_t until = 0;
    if (model.ViewBeginTime <= now && now < model.FightBeginTime) {
        until = model.FightBeginTime;
        Utility::SetActive(OpenSoonMark, true);
        Utility::SetActive(OpeningMark, false);
    } else if (canFight) {
        until = model.FightEndTime;
        Utility::SetActive(OpenSoonMark, false);
        Utility::SetActive(OpeningMark, true);
    } else if (model.FightEndTime <= now && now < model.ViewEndTime) {
        // Invisible but running: its end moves the entry out of the map.
        if (countDownGroup) countDownGroup->Rect().localScale = {0, 0, 0};
        until = model.ViewEndTime;
        Utility::SetActive(OpenSoonMark, false);
        Utility::SetActive(OpeningMark, false);
    } else {
        // Outside the view window the content switched on above is hidden again. This branch
        // starts no countdown, so it schedules no later refresh by itself.
        Utility::SetActive(Content, false);
        return;
    }
    if (ShowTimeText* countDown = CountDownTime.Get()) {
        engine::Ref<ChallengeEventEntryView> self(this);
        // The phase's end reads the event again, which refreshes the entry into its next phase.
        countDown->SetTime(
            until - now, true,
            [self] {
                // The countdown may fire after the view is gone, so the callback goes through the
                // Ref and does nothing when it yields null.
                if (ChallengeEventEntryView* view = self.Get()) view->SetData(view->ModelView().Id());
            },
            false);
    }
}

void ChallengeEventEntryView::Register() {
    using engine::AddField;
    using V = ChallengeEventEntryView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type and returns, so the fields are added only once.
    if (registry.Find("ChallengeEventEntryView")) return;
    auto& type = registry.Register<V>("ChallengeEventEntryView", engine::PhaseEndOfFrame);
    AddField(type, "Content", &V::Content);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "BackGroundImage", &V::BackGroundImage);
    AddField(type, "EndBanner", &V::EndBanner);
    AddField(type, "CountDownContent", &V::CountDownContent);
    AddField(type, "CountDownTime", &V::CountDownTime);
    AddField(type, "OpenSoonMark", &V::OpenSoonMark);
    AddField(type, "OpeningMark", &V::OpeningMark);
    AddField(type, "EntryButton", &V::EntryButton);
}
