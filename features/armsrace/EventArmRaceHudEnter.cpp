/*
 * Keeps one entry of the event strip up to date for the race it was given. SetData stores the race
 * id and the strip, then starts the countdown and fills the red point; when the countdown ends,
 * Expire asks that strip to clear the entry. While enabled, the entry also listens for its button
 * and for claims and pushes, which recount the red point. OnEnable binds these listeners and
 * Unbind drops them, with the tokens at 0 in between.
 */
#include "features/armsrace/EventArmRaceHudEnter.h"

#include "features/armsrace/ArmsRaceRules.h"
#include "features/events/hub/EventEntryHudView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;
using V = ViewRespondListener;

void EventArmRaceHudEnter::SetData(const std::string& armsRaceId, EventEntryHudView& hud) {
    // The id and the strip come first: the countdown and the red point read the id, and Expire
    // needs both.
    _armsRaceId = armsRaceId;
    _hud = engine::Ref<EventEntryHudView>(&hud);
    Utility::SetActive(ShowTimeNode, true);
    SetUpCountdown();
    RefreshRed();
}

void EventArmRaceHudEnter::SetUpCountdown() {
    const GdsArmsRace* design = arms_race::Design(_armsRaceId);
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const ScheduleTime* window = design ? arms_race::ShownWindow(*design, now) : nullptr;
    ::ShowTimeText* time = ShowTimeText.Get();
    if (!time) return;
    // A race without windows has nothing to count down to: the entry goes at once.
    time->SetTime(
        window ? window->ViewEndTime - now : 0, true,
        [self = engine::Ref<EventArmRaceHudEnter>(this)] {
            // The callback holds a Ref and checks it instead of using a bare this, so it does
            // nothing once the entry no longer resolves.
            if (EventArmRaceHudEnter* entry = self.Get()) entry->Expire();
        },
        false);
}

void EventArmRaceHudEnter::Expire() {
    if (EventEntryHudView* hud = _hud.Get()) hud->ClearEventDrawHudEntry(_armsRaceId, EventType::ArmsRace);
}

void EventArmRaceHudEnter::RefreshRed() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a player the red point keeps its last count.
    if (::RedPointButton* red = redPoint.Get(); red && user)
        red->Refresh(user->GetArmRaceCollectNum(_armsRaceId), false);
}

void EventArmRaceHudEnter::OnEnable() {
    // Drops earlier bindings first, so enabling twice cannot leave a second set of listeners
    // behind.
    Unbind();
    // The id is still empty when the entry is enabled before SetData; otherwise the countdown
    // starts again from the current server time.
    if (!_armsRaceId.empty()) SetUpCountdown();
    _click = Utility::AddButtonClickListener(EnterButton, [this] { ButtonClick(); });
    _claimed = V::ClaimArmsRaceCommandSuccessEvent.Add([this] { RefreshRed(); });
    _pushed = V::PushArmsRaceSuccessSuccessEvent.Add([this] { RefreshRed(); });
}

void EventArmRaceHudEnter::OnDisable() { Unbind(); }
void EventArmRaceHudEnter::OnDestroy() { Unbind(); }

// Runs from OnEnable, OnDisable and OnDestroy, so it has to cope with nothing being bound. The
// listeners capture a bare this and must not outlive the component.
void EventArmRaceHudEnter::Unbind() {
    if (_click) Utility::RemoveButtonClickListener(EnterButton, _click);
    V::ClaimArmsRaceCommandSuccessEvent.Remove(_claimed);
    V::PushArmsRaceSuccessSuccessEvent.Remove(_pushed);
    _click = _claimed = _pushed = 0;
}

void EventArmRaceHudEnter::RegisterType() {
    using T = EventArmRaceHudEnter;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated registration ends here and leaves the first one in place.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    engine::AddField(type, "EnterButton", &T::EnterButton);
    engine::AddField(type, "ShowTimeText", &T::ShowTimeText);
    engine::AddField(type, "ShowTimeNode", &T::ShowTimeNode);
    engine::AddField(type, "redPoint", &T::redPoint);
}
