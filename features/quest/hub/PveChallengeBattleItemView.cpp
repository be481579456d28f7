/*
 * Draws one hub entry from its model view and decides what a tap does. OnEnable hooks the button
 * and keeps a token, with which OnDisable unhooks it again. Refresh sets the widgets from the
 * model's lock, status and fight flags, then starts the countdown, whose end asks the model to
 * refresh itself. The tap reads the model anew, so it follows the state at that moment and not the
 * one last drawn.
 */
#include "features/quest/hub/PveChallengeBattleItemView.h"

#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

void Open(const char* name) {
    // Without a UiManager instance the request is dropped silently.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name);
}

}  // namespace

void PveChallengeBattleItemView::OnEnable() {
    ViewBase::OnEnable();
    buttonToken_ = PlinthUtils::Utility::AddButtonClickListener(ItemButton, [this] { OnButtonClick(); });
}

void PveChallengeBattleItemView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(ItemButton, buttonToken_);
    buttonToken_ = 0;
    ViewBase::OnDisable();
}

void PveChallengeBattleItemView::Refresh() {
    PveChallengeBattleItemModelView& model = ModelView();
    // Status 0 hides the level and the countdown. Status 1 adds the end label and status 2 the
    // refresh label, so these two labels are not on together.
    const bool inPhase = model.Status != 0;
    if (engine::Text* locked = LockedText.Get()) locked->GetNode()->SetActive(model.IsLocked);
    if (engine::Text* level = ChallengeBattleLevel.Get()) level->GetNode()->SetActive(inPhase);
    ::ShowTimeText* countDown = CountDownTime.Get();
    if (countDown) {
        countDown->GetNode()->SetActive(inPhase);
        // The parent is switched along with the countdown, so whatever else sits under it appears
        // and disappears with the timer.
        if (engine::Node* parent = countDown->GetNode()->Parent()) parent->SetActive(inPhase);
    }
    PlinthUtils::Utility::SetActive(EndKeyTextObject, model.Status == 1);
    PlinthUtils::Utility::SetActive(RefreshTextObject, model.Status == 2);
    PlinthUtils::Utility::SetActive(RedPointObject, model.CanFight);
    UiEffectHelper::SetContentGray(model.IsLocked, GetNode());
    // ProgressText serves both states: here it fills the locked label, further down the level
    // label. Returning early also keeps a locked entry from starting a countdown.
    if (model.IsLocked) {
        PlinthUtils::Utility::SetTextContent(LockedText, model.ProgressText);
        return;
    }
    if (countDown) {
        // The countdown may end after this view is gone, so the callback holds a Ref and tests it
        // instead of capturing this.
        engine::Ref<PveChallengeBattleItemView> self(this);
        countDown->SetTime(
            model.LeftTime, true,
            [self] {
                if (PveChallengeBattleItemView* view = self.Get()) view->ModelView().Refresh();
            },
            false);
    }
    PlinthUtils::Utility::SetTextContent(ChallengeBattleLevel, model.ProgressText);
}

void PveChallengeBattleItemView::OnButtonClick() {
    PveChallengeBattleItemModelView& model = ModelView();
    // Only an unlocked entry at status 1 or 2 opens a screen. A locked entry with status 1 still
    // falls through to the notice.
    if (!model.IsLocked && model.Status == 1) {
        Open(ChallengeBattleMainView);
    } else if (!model.IsLocked && model.Status == 2) {
        Open(ChallengeBattleRefreshingPopupView);
    } else {
        // Locked: the unlock text; not available: the model's text saying so.
        CommonNoticeTip::ShowNoticeTipAction.Invoke(model.ProgressText, false);
    }
}

void PveChallengeBattleItemView::Register() {
    using engine::AddField;
    using V = PveChallengeBattleItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, so the type and its fields are registered once.
    if (registry.Find("PveChallengeBattleItemView")) return;
    auto& type = registry.Register<V>("PveChallengeBattleItemView", engine::PhaseEndOfFrame);
    AddField(type, "ChallengeBattleLevel", &V::ChallengeBattleLevel);
    AddField(type, "LockedText", &V::LockedText);
    AddField(type, "RedPointObject", &V::RedPointObject);
    AddField(type, "EndKeyTextObject", &V::EndKeyTextObject);
    AddField(type, "RefreshTextObject", &V::RefreshTextObject);
    AddField(type, "CountDownTime", &V::CountDownTime);
    AddField(type, "ItemButton", &V::ItemButton);
}
