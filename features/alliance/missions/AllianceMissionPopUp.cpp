/*
 * Counts down to the end or the next start of the alliance mission and leads to its hall page. A
 * string passed to SetData requests the mission info; the success event, held while the pop-up is
 * enabled, then draws the countdown from the activity in the alliance data. When a countdown ends,
 * RefreshTime moves on to the next activity or requests the info again, and that answer starts the
 * cycle afresh.
 */
#include "features/alliance/missions/AllianceMissionPopUp.h"

#include <string>

#include "features/alliance/missions/AllianceMissionPages.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace alliance_mission_popup {

// Null both without an alliance and while the alliance holds no activity, so callers need a single
// check.
std::shared_ptr<::AllianceMissionData> Activity() {
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    return alliance ? alliance->AllianceMissionData : nullptr;
}

}  // namespace alliance_mission_popup

void AllianceMissionPopUp::SetData(const std::any& param) {
    if (!std::any_cast<std::string>(&param)) return;
    alliance_mission::FetchInfo();
    alliance_mission::StoreText(alliance_mission::PopupTimeKey, std::to_string(alliance_mission::Now()));
    ModelView().SetData();
}

void AllianceMissionPopUp::ShowTimes() {
    const std::shared_ptr<::AllianceMissionData> activity = alliance_mission_popup::Activity();
    if (!activity) return;
    // The timer's callback may run after the pop-up is gone, so it holds a Ref and does nothing
    // once Get returns null.
    engine::Ref<AllianceMissionPopUp> self(this);
    alliance_mission::ActivityCountDown(TimeLabelText, CountDown, activity->StartTime, activity->EndTime,
                                        activity->NextTime, [self] {
                                            if (AllianceMissionPopUp* popup = self.Get()) popup->RefreshTime();
                                        });
}

void AllianceMissionPopUp::RefreshTime() {
    const std::shared_ptr<::AllianceMissionData> activity = alliance_mission_popup::Activity();
    engine::Ref<AllianceMissionPopUp> self(this);
    // While the next activity is ahead, its countdown calls this method again at zero;
    // NextActivityCountDown then returns false and the info is fetched instead.
    if (activity && alliance_mission::NextActivityCountDown(TimeLabelText, CountDown, activity->NextTime, [self] {
            if (AllianceMissionPopUp* popup = self.Get()) popup->RefreshTime();
        }))
        return;
    alliance_mission::FetchInfo();
}

void AllianceMissionPopUp::GoClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MissionPanel);
    CloseMethod();
}

void AllianceMissionPopUp::AfterBaseOnEnable() {
    _held.push_back(AllianceSettingsText::HoldClick(GoButton, [this] { GoClick(); }));
    _held.push_back(
        AllianceSettingsText::Hold(ViewRespondListener::GetAllianceMissionInfoSuccessEvent, [this] { ShowTimes(); }));
}

// AfterBaseOnEnable adds a fresh set of handles each time, so the old set has to go here or a
// second showing would react twice.
void AllianceMissionPopUp::BeforeBaseOnDisable() { _held.clear(); }

void AllianceMissionPopUp::RegisterType() {
    using engine::AddField;
    using V = AllianceMissionPopUp;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TimeLabelText", &V::TimeLabelText);
    AddField(type, "CountDown", &V::CountDown);
    AddField(type, "GoButton", &V::GoButton);
}
