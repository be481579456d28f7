/*
 * Fills the routing tables with rows that pair a command name with a reaction, for leaderboards,
 * arena, account and server pushes. A reaction that needs data unpacks the std::any it is given
 * into the record type it expects, then raises a ViewRespondListener event or calls a pop-up,
 * settings or messenger service. Data of another type usually ends the reaction silently, while
 * the ranking and recent-activity reactions answer with an empty record instead. The reactions
 * keep no state of their own here; they work on the player state, the stored settings and the
 * login token.
 */
#include "ui/respond/RankingProfileRoutes.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "net/AccountCommands.h"
#include "net/LoginManager.h"
#include "net/SwitchServerCommands.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaLookupRecords.h"
#include "net/records/PushBroadcastData.h"
#include "net/records/RankingInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using RespondRows::ErrorText;

using RespondRows::Raise;
using RespondRows::OnReply;
using RespondRows::OnLocalCheck;

using L = ViewRespondListener;
using Json = nlohmann::ordered_json;


// The row's second field stays empty and the reaction goes into the third, wrapped in
// SuccessReaction::Now, so it runs during the dispatch and should stay short.
void OnReplyAtOnce(const char* name, RespondReaction reaction, bool withData = false) {
    RespondRoutes::AddSuccess({name, {}, SuccessReaction::Now(std::move(reaction), withData)});
}


// ---- Leaderboards and arena.

// The leaderboard record of the reply, or an empty one for other data: the screen always hears its answer.
void RaiseRanking(const Event<const std::shared_ptr<RankingInfo>&>& event, const std::any& argument) {
    std::shared_ptr<RankingInfo> info = RespondArgs::Record<RankingInfo>(argument);
    Raise(event, info ? info : std::make_shared<RankingInfo>());
}

// The text of a reply member: a string as itself, another value as its JSON text, nothing for none.
std::string MemberText(const Json& object, const char* key) {
    // An id sent as the number 7 and one sent as the string "7" both give the text 7: dump is kept
    // for non-strings because it would put quotes around a string.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// A reply that is not an object raises nothing, but an object lacking either member still raises
// the event, with empty text in that place.
void CollectRankingReward(const std::any& argument) {
    auto reply = RespondArgs::Record<Json>(argument);
    if (!reply || !reply->is_object()) return;
    Raise(L::GetCollectRankingRewardSuccess, MemberText(*reply, "leader_board_id"), MemberText(*reply, "reward_index"));
}

void ArenaTargetInfo(const std::any& argument) {
    if (auto data = RespondArgs::Record<GetArenaTargetInfoResponseData>(argument))
        Raise(L::GetArenaPlayerDetailInfoEvent, data);
}

// Code 10702 raises the lookup's own error event; any other code, such as 10703, goes to the
// common error processing under the command's name. An argument without a code is dropped.
void ArenaTargetInfoFail(const std::any& argument) {
    const std::optional<int32_t> code = RespondArgs::Code(argument);
    if (!code) return;
    if (*code == RankingProfileRoutes::TargetNotFoundCode)
        Raise(L::GetArenaTargetInfoErrorEvent);
    else
        ViewRespondListener::CommonErrorProcess("get_arena_target_info", L::Kind::Server, *code);
}

// Serves both rank_arena_search and tournament_search, so the choice of event does not tell a
// subscriber which search was answered.
void RankArenaTarget(const std::any& argument) {
    if (auto data = RespondArgs::Record<ArenaCommonResponseData>(argument))
        Raise(L::GetRankArenaPlayerDetailInfoEvent, data);
}

// The season comes from the player state at the moment of the call, so that state must still name
// the season whose score is to go.
void ClearArenaRecord(const std::any&) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    engine::Settings* settings = engine::Engine::CurrentSettings();
    if (!user || !settings) {
        engine::Log::Error("ViewRespondListener: no player state or stored settings; the arena record is kept");
        return;
    }
    // Player 42 in season 3 gives the key 42-ArenaSeason3-Score; the id in it keeps the scores of
    // several players on one device apart.
    settings->DeleteKey(
        base::Format(RankingProfileRoutes::ArenaScoreKeyPattern, {user->Id, user->RankArenaSeasonIndex}));
}

// ---- Profile and account.

void GetRecentRecords(const std::any& argument) {
    using List = RecentActivityCommand::Records;
    std::shared_ptr<List> list = RespondArgs::Record<List>(argument);
    Raise(L::GetRecentActivitySuccess, list ? *list : List{});
}

// The reward pop-up is requested before the event is raised; a reply without a rewards record does
// neither.
void ClaimGiftCode(const std::any& argument) {
    auto rewards = RespondArgs::Record<Yield>(argument);
    if (!rewards) return;
    ViewHelper::ShowChargeYieldPopup(rewards);
    Raise(L::GiftCodeSuccessEvent);
}

// The trigger goes out only when the reply sets ShouldSend, and it carries the reply's own day
// count, with nothing computed here.
void CheckRetention(const std::any& argument) {
    auto check = RespondArgs::Record<AfCheckCommand::Result>(argument);
    if (check && check->ShouldSend)
        NewMessenger::Broadcast(TriggerEventType::RetentionDay,
                                RetentionDayCheckTriggerEventItem(check->LoginDaysAfterRegister));
}

// ---- Server pushes.

void PushBroadcast(const std::any& argument) {
    if (auto data = RespondArgs::Record<PushBroadcastData>(argument)) Raise(L::GetPushBroadcastSuccess, *data);
}

void PushFeedback(const std::any& argument) {
    auto push = RespondArgs::Record<Json>(argument);
    // The conversion copies the reply from ordered_json, which keeps member order, into plain
    // json, which sorts members by key, so the pop-up cannot rely on the order sent.
    if (push && push->is_object()) ForcePopUpManager::FeedBackPopup(nlohmann::json(*push));
}

}  // namespace

// A reply without a login record returns before anything is written, so the stored token and
// player id stay as they were.
void ViewRespondListener::SwitchServerSuccess(const std::any& argument) {
    auto login = RespondArgs::Record<SwitchServerStruct>(argument);
    if (!login) return;
    // The token goes where the login reads it, the protected store, and never into a log line or the settings
    // file; the id goes into the stored settings.
    LoginManager::StoreLoginToken(login->Token);
    if (engine::Settings* settings = engine::Engine::CurrentSettings())
        settings->SetString(LoginManager::UserIdKey, login->PlayerId);
    else
        engine::Log::Error("ViewRespondListener: no stored settings; the switched player id is not saved");
    // Raised last, so that subscribers run after the token and id have been handed over.
    Raise(SwitchServerSuccessEvent);
}

void RegisterRankingProfileRoutes() {
    // Leaderboards and arena.
    OnReply("get_rank_list", [](const std::any&) { Raise(L::GetRankingListSuccessEvent); });
    OnReply("get_ranking_info", [](const std::any& a) { RaiseRanking(L::GetRankingInfoSuccess, a); });
    OnReply("get_rank_reward_list", [](const std::any& a) { RaiseRanking(L::GetRankRewardListSuccess, a); });
    OnReply("show_complete_rank", [](const std::any& a) { RaiseRanking(L::GetShowCompleteSuccess, a); });
    OnReply("collect_ranking_reward", &CollectRankingReward, true);
    OnLocalCheck("push_rank_hint", [](const std::any&) { Raise(L::GetPushRankHintSuccess); }, true);
    OnReplyAtOnce("get_arena_target_info", &ArenaTargetInfo);
    RespondRoutes::AddFailure({"get_arena_target_info", FailureKinds::Any, &ArenaTargetInfoFail});
    OnReplyAtOnce("rank_arena_search", &RankArenaTarget);
    OnReplyAtOnce("tournament_search", &RankArenaTarget);
    OnLocalCheck("tournament_apply", [](const std::any&) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_tournament_signed_in_tip"), false);
    });
    // The reaction sits in the second field here and the third stays empty, the reverse of
    // OnReplyAtOnce.
    RespondRoutes::AddSuccess({"clear_arena_record", SuccessReaction::PostNothing(&ClearArenaRecord), {}});

    // Profile and account.
    OnReply("change_nickname", [](const std::any&) { Raise(L::ChangeNameSuccessEvent); });
    // Only server failures take this row, while the binding and gift code rows accept any kind.
    RespondRoutes::AddFailure({"change_nickname", FailureKinds::ServerOnly, [](const std::any& a) {
                                   if (auto code = RespondArgs::Code(a)) Raise(L::ChangeNameFailEvent, ErrorText(*code));
                               }});
    // Both bindings raise the same two events; the failure passes the raw code, not the text made
    // from it as for nicknames and gift codes.
    for (const char* name : {"bind_fb_id", "bind_gpgs_email"}) {
        OnReply(name, [](const std::any&) { Raise(L::BindingSuccessEvent); });
        RespondRoutes::AddFailure({name, FailureKinds::Any, [](const std::any& a) {
                                       if (auto code = RespondArgs::Code(a)) Raise(L::BindingFailEvent, *code);
                                   }});
    }
    OnReply("switch_register_or_login", &ViewRespondListener::SwitchServerSuccess);
    OnReply("get_recent_records", &GetRecentRecords);
    OnReply("claim_gift_code", &ClaimGiftCode);
    RespondRoutes::AddFailure({"claim_gift_code", FailureKinds::Any, [](const std::any& a) {
                                   if (auto code = RespondArgs::Code(a)) Raise(L::GetGiftCodeFailEvent, ErrorText(*code));
                               }});
    OnReplyAtOnce("check_af", &CheckRetention, true);

    // Server pushes.
    OnLocalCheck("push_broadcast", &PushBroadcast, true);
    RespondRoutes::AddSuccess({"push_feedback", SuccessReaction::Now(&PushFeedback), {}});
    OnLocalCheck("push_kick", &ViewRespondListener::PushKick);
    OnLocalCheck("push_maintenance", &ViewRespondListener::ReceivePushMaintenance);
}
