#include "ui/respond/MailTaskRoutes.h"

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "gamedata/rules/Yield.h"
#include "player/records/TaskRecords.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using RespondRows::Raise;
using RespondRows::OnReply;
using RespondRows::OnLocalCheck;

using L = ViewRespondListener;



void UpdateMail(const std::any&) { Raise(L::UpdateMail); }

// ---- Mail.

void ClaimMail(const std::any& argument) {
    auto rewards = RespondArgs::Record<YieldResult>(argument);
    if (!rewards) return;
    ViewHelper::ShowCommonMask(false);
    ViewHelper::ShowChargeYieldPopup(rewards);
    Raise(L::UpdateMail);
}

// The mask goes on every reply: a reply without a reward yield would otherwise leave the player blocked.
void ClaimPopupMail(const std::any& argument) {
    ViewHelper::ShowCommonMask(false);
    if (auto rewards = RespondArgs::Record<YieldResult>(argument)) ViewHelper::ShowChargeYieldPopup(rewards);
}

// The automatic push fails only when it is older than the player mirror: the log list is asked for again.
void BattleLogStale(const std::any&) { Raise(L::UpdateBattleLog); }

// ---- Missions and activity tasks.

void MissionCollect(const std::any& argument) {
    ViewHelper::ShowCommonMask(false);
    const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument);
    Raise(L::TaskFinishEvent, info ? RespondArgs::Text(*info) : std::string());
}

void ShowRewardResult(const std::any& argument) {
    if (auto rewards = RespondArgs::Record<YieldResult>(argument)) ViewHelper::ShowChargeYieldPopup(rewards);
}

// The claim raises the mask inside the dispatch of its local check and drops it inside the dispatch of its
// reply; the reward list follows on the main-thread queue.
void ActivityClaim(const char* name) {
    RespondRoutes::AddSuccess({name, SuccessReaction::Now([](const std::any&) { ViewHelper::ShowCommonMask(true); }),
                               {[](const std::any&) { ViewHelper::ShowCommonMask(false); }, &ShowRewardResult}});
}

// ---- Guide tasks.

void RefreshGuideTask(const std::any& argument) {
    if (!RespondArgs::Record<NewGuideTask>(argument)) return;
    ViewHelper::ShowCommonMask(false);
    Raise(L::GetNewGuideTaskEvent);
}

void ClaimGuideMission(const std::any& argument) {
    auto rewards = RespondArgs::Record<YieldResult>(argument);
    if (!rewards) return;
    ViewHelper::ShowCommonMask(false);
    ViewHelper::ShowChargeYieldPopup(rewards);
    Raise(L::GetNewGuideTaskEvent);
}

void ClaimGuideChapter(const std::any& argument) {
    auto rewards = RespondArgs::Record<YieldResult>(argument);
    if (!rewards) return;
    ViewHelper::ShowCommonMask(false);
    ViewHelper::ShowChargeYieldPopup(rewards, &ViewRespondListener::GetNewGuideTask);
}

}  // namespace

void ViewRespondListener::GetNewGuideTask(const std::any&) { Raise(GetNewGuideProgressTaskEvent); }

void RegisterMailTaskRoutes() {
    // Mail.
    OnReply("get_mail", &UpdateMail, true);
    OnLocalCheck("read_mail", &UpdateMail, true);
    OnLocalCheck("delete_mail", &UpdateMail, true);
    OnLocalCheck("push_mail", &UpdateMail, true);
    OnReply("send_yield_mail", &UpdateMail, true);
    OnReply("claim_mail", &ClaimMail);
    OnReply("claim_popup_mail", &ClaimPopupMail);
    RespondRoutes::AddFailure({"push_new_battle_log", FailureKinds::Any, &BattleLogStale});

    // Missions and activity tasks.
    OnReply("mission_collect", &MissionCollect);
    RespondRoutes::AddFailure({"create_active_task", FailureKinds::Any, nullptr});
    OnLocalCheck("push_activity_progress", [](const std::any&) { Raise(L::PushTaskEventSuccess); });
    ActivityClaim("claim_activity_mission_reward");
    ActivityClaim("claim_activity_active_reward");
    RespondRoutes::AddFailure({"change_hint", FailureKinds::Any, nullptr});

    // Guide tasks.
    OnReply("refresh_guide_task", &RefreshGuideTask);
    OnLocalCheck("push_guide_task_progress", [](const std::any&) { Raise(L::GetNewGuideTaskEvent); });
    OnReply("claim_guide_mission_reward", &ClaimGuideMission);
    OnReply("claim_guide_chapter_reward", &ClaimGuideChapter);
}
