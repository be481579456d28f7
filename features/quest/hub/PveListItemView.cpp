/*
 * Draws one hub entry from its model and turns taps into screens or tips. Enabling copies the
 * template's kind into the model before the base class starts it, and Refresh then hides the
 * shared texts and hands over to the branch for that kind. On the quest entry a coroutine rotates
 * the names the model collected, restarted by each open refresh and stopped on locking or
 * disabling. Countdown ends feed back into the model's change event. Grey is the combination of
 * the entry's own state and the flag the hub sets.
 */
#include "features/quest/hub/PveListItemView.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>

#include "features/quest/hub/PveHubData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventTowerViewIps.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

void Open(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

void Tip(const std::string& text) { CommonNoticeTip::ShowNoticeTipAction.Invoke(text, false); }

// Like the other text helpers here, it skips a reference that resolves to null, so an entry kind
// can leave texts it does not use unbound.
void Show(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.Get()) t->GetNode()->SetActive(shown);
}

void ShowWithText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) {
        t->text = value;
        t->GetNode()->SetActive(true);
    }
}

// Writes the string without touching visibility, unlike ShowWithText, so a hidden label stays
// hidden.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

// Toggles the node above the component, so whatever else sits under that parent appears and
// disappears together with it.
void ShowParent(engine::Component* component, bool shown) {
    if (!component) return;
    if (engine::Node* parent = component->GetNode()->Parent()) parent->SetActive(shown);
}

// Inside the boss's view window, its end included, as the tap reads it.
bool WorldBossWindowOpen(const UserData* user, int64_t now) {
    const WorldBossStateData* state = user ? user->WorldBossStateData.get() : nullptr;
    return state && state->ViewStartTime <= now && now <= state->ViewEndTime;
}

}  // namespace

void PveListItemView::OnEnable() {
    // The model's first update must already know the kind.
    ModelView().ItemType = Type;
    ViewBase::OnEnable();
    clickToken_ = PlinthUtils::Utility::AddButtonClickListener(ItemButton, [this] { OnItemButtonClick(); });
}

// The rotation is stopped before the base class shuts down because its coroutine reads the model
// on each turn. The token goes back to 0, its value before the first registration.
void PveListItemView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(ItemButton, clickToken_);
    clickToken_ = 0;
    StopNameRotation();
    ViewBase::OnDisable();
}

// Stores only the entry's own share. With own grey false and the hub's flag true the content stays
// grey, so a branch that calls SetGray(false) cannot undo the hub's decision.
void PveListItemView::SetGray(bool gray) {
    ownGray_ = gray;
    UiEffectHelper::SetContentGray(ownGray_ || outsideWindowGray_, GetNode());
}

void PveListItemView::SetOutsideWindowGray(bool gray) {
    outsideWindowGray_ = gray;
    UiEffectHelper::SetContentGray(ownGray_ || outsideWindowGray_, GetNode());
}

void PveListItemView::Refresh() {
    PveListItemModelView& model = ModelView();
    Show(ProgressText, false);
    Show(LockedText, false);
    // The string is written while the label is hidden. The event tower branch relies on this: it
    // only switches the label on and never sets its text.
    SetText(LockedText, model.LockedInfoText);
    PlinthUtils::Utility::SetActive(RedPointObject, model.ShowRedPoint);
    switch (model.ItemType) {
        case PveListItemEnum::Quest:
            RefreshQuestView();
            break;
        case PveListItemEnum::TrailTower:
            RefreshTrainTowerView();
            break;
        case PveListItemEnum::History:
            RefreshBiography();
            break;
        case PveListItemEnum::WorldBoss:
            RefreshWorldBossView();
            break;
        case PveListItemEnum::EventTower:
            RefreshEventTowerView();
            break;
        case PveListItemEnum::ChallengeBattle:
            break;  // its own entry view
    }
}

// An open entry shows the first name at once instead of waiting for the first sleep, and each
// refresh restarts the rotation from there. With no names the label is shown with its old text and
// the coroutine idles.
void PveListItemView::RefreshQuestView() {
    PveListItemModelView& model = ModelView();
    SetGray(!model.IsOpened);
    if (!model.IsOpened) {
        StopNameRotation();
        ShowWithText(LockedText, model.LockedInfoText);
        return;
    }
    Show(ProgressText, true);
    if (!model.ActiveQuestNames.empty()) SetText(ProgressText, model.ActiveQuestNames.front());
    StartNameRotation();
}

void PveListItemView::RefreshTrainTowerView() {
    PveListItemModelView& model = ModelView();
    SetGray(!model.IsOpened);
    if (model.IsOpened) {
        PlinthUtils::Utility::SetActive(RedPointObject, model.ShowRedPoint);
        ShowWithText(ProgressText, model.ProgressText);
    } else {
        ShowWithText(LockedText, model.LockedInfoText);
    }
}

// The season event mark needs both an open entry and a running event; locking switches it off
// explicitly, so it does not linger from an earlier refresh.
void PveListItemView::RefreshBiography() {
    PveListItemModelView& model = ModelView();
    SetGray(!model.IsOpened);
    if (model.IsOpened) {
        ShowWithText(ProgressText, model.ProgressText);
        const UserData* user = pve_hub::HeldPlayer();
        PlinthUtils::Utility::SetActive(EventGoingMark, user && user->HaveEffectiveHistorySeasonEvent());
    } else {
        ShowWithText(LockedText, model.LockedInfoText);
        PlinthUtils::Utility::SetActive(EventGoingMark, false);
    }
}

// Starts from everything hidden, ungreyed and marked as not opened, then layers on what applies:
// the server lock, the countdown within the view window, the rank, and finally the player's own
// lock. The later steps override the earlier ones, so their order matters.
void PveListItemView::RefreshWorldBossView() {
    PveListItemModelView& model = ModelView();
    SetGray(false);
    Show(LockedText, false);
    Show(ProgressText, false);
    ShowParent(WorldBossRankText.Get(), false);
    if (::ShowTimeText* time = LeftTime.Get()) time->GetNode()->SetActive(false);
    Show(WorldBossServerLockedText, false);
    SetText(LeftTimeInfoText, I18N::GetString("ui_event_not_opened"));
    // HasData false means the boss is not unlocked for the server. The text comes from
    // ProgressText, which the model fills with the unlock condition in that case.
    if (!model.HasData) {
        ShowWithText(WorldBossServerLockedText, model.ProgressText);
        SetGray(true);
    }
    const UserData* user = pve_hub::HeldPlayer();
    const WorldBossStateData* state = user ? user->WorldBossStateData.get() : nullptr;
    const int64_t now = pve_hub::Now();
    if (state && state->ViewStartTime <= now && now < state->ViewEndTime) {
        SetText(LeftTimeInfoText, model.LeftTimeInfo);
        if (::ShowTimeText* time = LeftTime.Get()) {
            time->GetNode()->SetActive(true);
            engine::Ref<PveListItemView> self(this);
            // When the countdown ends, the model's change event is raised so that the next phase
            // can be shown. The callback goes through a Ref and does nothing if the view no longer
            // resolves.
            time->SetTime(
                model.LeftTime, true,
                [self] {
                    if (PveListItemView* view = self.Get()) view->ModelView().InvokeDataChangeEvent();
                },
                false);
        }
        if (model.IsOpened) {
            ShowParent(WorldBossRankText.Get(), true);
            // While the entry is open the model's LockedInfoText carries the rank, not a lock
            // reason; the locked branch below uses the same field for the required level.
            SetText(WorldBossRankText, model.LockedInfoText);
        }
    }
    if (!model.IsOpened && model.HasData) {
        ShowWithText(LockedText, model.LockedInfoText);
        SetGray(true);
    }
    // An empty path keeps the sprite already displayed.
    if (!model.IconPath.empty())
        if (AsynchronousLoadSpriteComponent* icon = IconImage.Get()) icon->LoadSpriteByPath(model.IconPath);
}

// A locked tower shows its required floor and returns before the countdown and the banner are
// touched. An open one shows progress, countdown and a banner whose grey follows FunctionStatus
// separately from the entry's grey.
void PveListItemView::RefreshEventTowerView() {
    PveListItemModelView& model = ModelView();
    SetGray(!model.IsOpened);
    // Without a tower id only the grey has been updated; there is nothing to show for progress or
    // time.
    if (model.EventTowerId.empty()) return;
    Show(LockedText, false);
    Show(ProgressText, false);
    ShowParent(LeftTime.Get(), false);
    if (!model.IsOpened) {
        Show(LockedText, true);
        return;
    }
    ShowWithText(ProgressText, model.ProgressText);
    ShowParent(LeftTime.Get(), true);
    SetText(LeftTimeInfoText, model.LeftTimeInfo);
    if (::ShowTimeText* time = LeftTime.Get()) {
        engine::Ref<PveListItemView> self(this);
        time->SetTime(
            model.LeftTime, true,
            [self] {
                if (PveListItemView* view = self.Get()) view->ModelView().InvokeDataChangeEvent();
            },
            false);
    }
    if (engine::Image* banner = BannerImg.Get())
        UiEffectHelper::SetImageGray(model.FunctionStatus == TimeRelatedFunctionStatus::Locked ||
                                         model.FunctionStatus == TimeRelatedFunctionStatus::InPreview,
                                     banner);
}

// ---- Name rotation.

void PveListItemView::StartNameRotation() {
    StopNameRotation();
    rotation_ = StartRoutine(ProgressTextAnim());
}

// Stopping the coroutine does not end a fade it has already started, so the tween is killed
// separately and the text made opaque again.
void PveListItemView::StopNameRotation() {
    rotation_.Stop();
    // A fade half-way keeps no half-transparent text behind.
    if (engine::Text* text = ProgressText.Get()) {
        engine::Tweens::Kill(text);
        text->color.a = 1.0f;
    }
}

// The list must not be empty, since front() is the fallback; the fade callback checks this first.
// For names A, B, C, the name after B is C, and after C it is A again.
std::string PveListItemView::NextQuestName(const std::string& current) {
    const std::vector<std::string>& names = ModelView().ActiveQuestNames;
    auto it = std::find(names.begin(), names.end(), current);
    if (it == names.end() || std::next(it) == names.end()) return names.front();
    return *std::next(it);
}

// With the default timings the fade-out starts at 2.0 s, the name is swapped at 2.3 s, the fade-in
// ends at 2.6 s and the next fade-out starts at 4.0 s. Both halves have to fit within one sleep,
// otherwise two fades would run on the same text.
engine::Routine PveListItemView::ProgressTextAnim() {
    while (true) {
        co_await engine::WaitForSeconds(AnimSleepTime);
        engine::Text* text = ProgressText.Get();
        if (!text || ModelView().ActiveQuestNames.empty()) continue;
        // The fade runs beside the next wait, so a name changes once per sleep.
        engine::Ref<PveListItemView> self(this);
        engine::Ref<engine::Text> target = ProgressText;
        const double interval = FadeAnimInterval;
        // The swap happens at zero alpha, where it cannot be seen. View, text and list are checked
        // again because any of them may have changed during the fade.
        engine::TweenFade(*text, 0.0f, interval)->OnComplete([self, target, interval] {
            PveListItemView* view = self.Get();
            engine::Text* faded = target.Get();
            if (!view || !faded || view->ModelView().ActiveQuestNames.empty()) return;
            faded->text = view->NextQuestName(faded->text);
            engine::TweenFade(*faded, 1.0f, interval);
        });
    }
}

// ---- Taps.

void PveListItemView::OnItemButtonClick() {
    PveListItemModelView& model = ModelView();
    if (Type == PveListItemEnum::WorldBoss && !model.HasData) {
        Tip(model.LockedInfoText);
        return;
    }
    if (!model.IsOpened) {
        Tip(model.LockedInfoText);
        return;
    }
    switch (model.ItemType) {
        case PveListItemEnum::Quest:
            Open("QuestListView");
            break;
        case PveListItemEnum::TrailTower:
            Open("TrainTowerDetailView");
            break;
        case PveListItemEnum::History:
            Open("HistoryView");
            break;
        case PveListItemEnum::WorldBoss:
            // The window is checked against the clock at the moment of the tap, because the
            // model's state dates from its last update and the window may have closed since.
            if (WorldBossWindowOpen(pve_hub::HeldPlayer(), pve_hub::Now()))
                Open("WorldBossView");
            else
                Tip(I18N::GetString("ui_event_not_opened"));
            break;
        case PveListItemEnum::EventTower:
            // A previewed tower can be unlocked and still not be enterable, so it gets its own
            // tip; in the other states the screen opens with the tower's id.
            if (model.FunctionStatus == TimeRelatedFunctionStatus::InPreview) {
                Tip(I18N::GetString("ce_in_preview"));
            } else {
                auto ips = std::make_shared<EventTowerViewIps>();
                ips->EventTowerId = model.EventTowerId;
                Open(EventTowerViewIps::ViewName, ips);
            }
            break;
        case PveListItemEnum::ChallengeBattle:
            break;  // its own entry view
    }
}

// The registry receives the strings, not the C++ identifiers, so renaming a member alone leaves
// its registered name unchanged.
void PveListItemView::Register() {
    using engine::AddField;
    using V = PveListItemView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("PveListItemView", engine::PhaseEndOfFrame);
    AddField(type, "Type", &V::Type);
    AddField(type, "ProgressText", &V::ProgressText);
    AddField(type, "LockedText", &V::LockedText);
    AddField(type, "LeftTimeInfoText", &V::LeftTimeInfoText);
    AddField(type, "WorldBossRankText", &V::WorldBossRankText);
    AddField(type, "WorldBossServerLockedText", &V::WorldBossServerLockedText);
    AddField(type, "ItemButton", &V::ItemButton);
    AddField(type, "EventGoingMark", &V::EventGoingMark);
    AddField(type, "RedPointObject", &V::RedPointObject);
    AddField(type, "BannerImg", &V::BannerImg);
    AddField(type, "LeftTime", &V::LeftTime);
    AddField(type, "IconImage", &V::IconImage);
    AddField(type, "AnimSleepTime", &V::AnimSleepTime);
    AddField(type, "FadeAnimInterval", &V::FadeAnimInterval);
}
