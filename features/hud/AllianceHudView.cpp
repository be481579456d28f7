/*
 * Drives the alliance button of the HUD: whether it looks locked, which marks it carries and what
 * a click opens. One unlock check decides both the look and the click, so the two cannot disagree.
 * The marks combine the player's and the alliance's data, taken from the update manager's shared
 * instances, with times this device has stored. Enabling the view only attaches the click handler;
 * the look and the marks change when RefreshView is called.
 */
#include "features/hud/AllianceHudView.h"

#include <charconv>
#include <memory>
#include <string>
#include <string_view>

#include "features/alliance/model/AllianceData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

// A device setting; the default without a running engine.
std::string StoredSetting(const std::string& key, std::string_view defaultValue) {
    engine::Settings* settings = engine::Engine::CurrentSettings();
    return settings ? settings->GetString(key, defaultValue) : std::string(defaultValue);
}

// A stored server time; a text that is not a whole decimal number reads as 0.
int64_t StoredTime(const std::string& key) {
    // The text stays in a local because from_chars works on pointers into it. "12a" gives 0 since
    // parsing stops before the end, and a number too large for 64 bits gives 0 through the error
    // code.
    const std::string text = StoredSetting(key, "0");
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

// Without a player the alliance is locked; without a configured cost it is open to any player.
// Otherwise the cost must check out with 0. A true result therefore also means that a player
// exists, which RefreshView and AllianceButtonClick rely on.
bool AllianceHudView::AllianceUnlocked() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return false;
    const GdsSetting* setting = GdsManager::GdsSetting();
    const Cost* cost = setting && setting->Alliance ? setting->Alliance->UnLockCost.get() : nullptr;
    return !cost || cost->Check(user.get(), nullptr) == 0;
}

void AllianceHudView::RefreshView() {
    const bool unlocked = AllianceUnlocked();
    UiEffectHelper::SetImageGray(!unlocked, AllianceImage.Get());
    if (engine::Node* titan = TitanEnergyView.Get()) titan->SetActive(unlocked);
    ::RedPointButton* marks = AllianceRedPoint.Get();
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    // Clears both marks, so none set earlier stays on a button that is locked or has no alliance
    // data.
    if (!unlocked || !alliance) {
        if (marks) marks->ShowRedPointAndShowSpecial(false, false);
        return;
    }
    // Used below without a null check, because the return above has already ruled out a missing
    // player.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = UserDataUpdateManager::Time;
    const std::string& gve = user->NormalGveId;
    const GveDataStatus status = alliance->GetGveStatus(now, gve);
    const bool warRed = alliance->GetGvgNormalRed(now, user->GvgEnergy, user->Id);
    // Any one of the three is enough: the GVE mark, the GVG mark or a treasure chest ready to
    // collect.
    const bool red = user->ShowGveRedPoint(gve, status) || warRed || alliance->CanCollectGvgTreasureChest();
    // The cases are tried in order. A GVE fight with energy left settles it at once; otherwise
    // waiting missions are enough, and an unjoined battlefield counts only while the GVG mark is
    // on. With no fight, no GVG mark and two missions, special is true whatever red is.
    bool special;
    if (status == GveDataStatus::Fighting && user->GetGveEnergy(gve) > 0) {
        special = true;
    } else if (warRed) {
        // The key ends in the player's id, so players sharing a device keep separate times.
        // Nothing stored reads as 0, earlier than any real join.
        const int64_t lastJoin = StoredTime("LastIntoGvgBattleFieldTime" + user->Id);
        special = alliance->HaveNotIntoGvgBattleField(lastJoin, now, user->Id) || GetAllianceMissionNum() > 0;
    } else {
        special = GetAllianceMissionNum() > 0;
    }
    if (marks) marks->ShowRedPointAndShowSpecial(red, special);
}

// Adds up three counts: activity, tasks and boxes. One activity, two tasks and no box give 3. It
// returns 0 when the player, the alliance, the membership or the player's mission data is missing.
int32_t AllianceHudView::GetAllianceMissionNum() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!user || !alliance || user->AllianceId.empty() || !user->AllianceMissionData) return 0;
    const int64_t now = UserDataUpdateManager::Time;
    const bool boxAccepted = user->AllianceMissionData->BoxState == ScheduledTaskStatus::Accepted;
    const int32_t activity = alliance->GetAllianceMissionActivityNum(
        now, boxAccepted, StoredSetting("AllianceMissionActivityNew", ""), user->AllianceId);
    // An alliance without mission data counts as outside the activity; the task count still runs,
    // with false passed in.
    const bool inActivity = alliance->AllianceMissionData && alliance->AllianceMissionData->InActivity(now);
    const int32_t tasks = user->GetAllianceMissionTaskNum(StoredTime("AllianceMissionTaskTime"),
                                                          Foundation::Utility::GetZeroOnThatDay(now), inActivity);
    return activity + tasks + alliance->GetAllianceMissionBoxNum();
}

// A locked alliance gives only a notice. A member goes to the members page, and a player with an
// empty alliance id goes to the creation screen.
void AllianceHudView::AllianceButtonClick() {
    if (!AllianceUnlocked()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_alliance_locked_info"), false);
        return;
    }
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user->AllianceId.empty()) {
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MembersPanel);
        return;
    }
    // Without a running UI manager the click does nothing.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("AllianceCreateView");
}

void AllianceHudView::OnEnable() {
    // A token of 0 means no listener is attached, so enabling twice does not make one click act
    // twice.
    if (!_clickToken)
        _clickToken = PlinthUtils::Utility::AddButtonClickListener(AllianceButton, [] {
            // The sound comes before the unlock check, so a locked button clicks audibly too.
            StartupHooks::PlayBaseSound("NormalButtonClick");
            AllianceButtonClick();
        });
}

void AllianceHudView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(AllianceButton, _clickToken);
    // Back to 0, or the next OnEnable would take the listener for attached and leave the button
    // dead.
    _clickToken = 0;
}

void AllianceHudView::RegisterType() {
    using engine::AddField;
    using T = AllianceHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call returns here, so the type and its fields are registered once.
    if (registry.Find("AllianceHudView")) return;
    auto& type = registry.Register<T>("AllianceHudView", engine::PhaseNone);
    // The names given here are the keys by which the fields are found, so renaming a member must
    // leave the strings as they are.
    AddField(type, "AllianceButton", &T::AllianceButton);
    AddField(type, "AllianceImage", &T::AllianceImage);
    AddField(type, "TitanEnergyView", &T::TitanEnergyView);
    AddField(type, "AllianceRedPoint", &T::AllianceRedPoint);
}
