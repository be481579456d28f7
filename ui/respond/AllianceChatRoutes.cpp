/*
 * Connects the replies, pushes and refusals of the alliance and chat commands to the screens. The
 * registration function binds command names to reactions; a reaction that needs a record reads it
 * from the std::any argument and usually stops when it is missing, then raises ViewRespondListener
 * events. Several reactions first work on the shared mirrors held by UserDataUpdateManager,
 * through a further command from the catalogue or through a feature hook, and raise their events
 * after that. Failure rows pass the error code, or its text, to the event of the screen concerned.
 */
#include "ui/respond/AllianceChatRoutes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/Yield.h"
#include "net/ChatInfo.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/GetMessageInfo.h"
#include "platform/engine/Log.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using RespondRows::ErrorText;

using RespondRows::Raise;
using RespondRows::OnReply;
using RespondRows::OnLocalCheck;

using L = ViewRespondListener;
namespace Names = AllianceChatRoutes;
using Json = nlohmann::ordered_json;



// Builds a feature command through the catalogue and executes it; a name without a builder is logged.
template <class... Args>
void Execute(std::string_view name, const char* reaction, Args... args) {
    // Create is instantiated with the types the caller spells out, which is why callers list them
    // and convert where needed, for instance a UserData pointer to std::shared_ptr<Data>. A list
    // that differs from the builder's is not the same request.
    std::shared_ptr<AbstractCommand> command = CommandCatalogue::Create<Args...>(name, std::move(args)...);
    if (!command) {
        engine::Log::Error(std::string("ViewRespondListener::") + reaction + ": \"" + std::string(name) +
                           "\" has no command builder; it is not executed");
        return;
    }
    command->Execute();
}

// Shared by the player's own create or join and by the pushed acceptance, so each of these ways
// into an alliance sends the same trigger event, with the player's level at that moment.
void BroadcastJoinAlliance(const UserData& user) {
    JoinAllianceTriggerEventItem item;
    item.ExtraInfo[std::string(ExtraTriggerEventKey::PlayerLevel)] = user.Level;
    NewMessenger::Broadcast(TriggerEventType::JoinAlliance, item);
}

// "read_chat" of the first page of the player's channel, then ChangeChatChannelEvent.
void ReadFirstPage(const UserData& user, const char* reaction) {
    // The channel is taken from the user at this point, so a caller that switches channels has to
    // do that before calling here.
    Execute<int64_t, std::shared_ptr<ChatData>, GdsEnumChatChannel, int32_t, std::string>(
        Names::ReadChatName, reaction, UserDataUpdateManager::Time, UserDataUpdateManager::ChatDataInstance,
        user.ChatChannelType, Names::DefaultReadCount, std::string(Names::FirstPageChatId));
    // Raised as soon as Execute returns, also when no builder was found. It announces the channel,
    // not the messages; those arrive with GetMessageSuccess.
    Raise(L::ChangeChatChannelEvent);
}

// Finishes the claim of both the daily and the super task, so both raise the daily task's success
// event.
void ClaimTaskReward(const std::any& argument) {
    // Comes before the record is checked, so that a reply without a YieldResult does not leave the
    // mask up.
    ViewHelper::ShowCommonMask(false);
    std::shared_ptr<YieldResult> result = RespondArgs::Record<YieldResult>(argument);
    if (!result) return;
    // The claim updated only the alliance mirror: the player receives the reward here.
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        result->Gain(user.get(), ChannelType::Free, nullptr, 0);
    ViewHelper::ShowChargeYieldPopup(result);
    Raise(L::ClaimAllianceDailyTaskCommandSuccessEvent);
}

// Rows; withData: nothing without change information.
void OnReplyNothing(const char* name, RespondReaction reaction) {
    // A success row has two reaction slots after its name. This helper fills the second and leaves
    // the first empty; the push_titan and send_chat rows do the reverse.
    RespondRoutes::AddSuccess({name, {}, SuccessReaction::PostNothing(std::move(reaction))});
}
// A failure row handing the code to its screen's event.
void OnFailure(const char* name, FailureKinds kinds, std::function<void(int32_t)> reaction) {
    // Unpacks the argument so that the reaction can take a plain number. When the argument holds
    // no code, the row does nothing.
    RespondRoutes::AddFailure({name, kinds, [reaction = std::move(reaction)](const std::any& argument) {
                                   if (std::optional<int32_t> code = RespondArgs::Code(argument)) reaction(*code);
                               }});
}

}  // namespace

// Follows the player's own create or join. The join is broadcast first, so it is announced even if
// the reply text then turns out not to be usable.
void ViewRespondListener::InitAlliance(const std::any& argument) {
    const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!info || !user) return;
    BroadcastJoinAlliance(*user);
    const std::string text = RespondArgs::Text(*info);
    // With false as the last argument the parser returns a discarded value on malformed text
    // instead of throwing. That value is not an object, so the one test below covers broken text
    // as well as valid JSON of another kind, such as [] or 3.
    Json alliance = Json::parse(text, nullptr, false);
    if (!alliance.is_object()) {
        engine::Log::Error(
            "ViewRespondListener::InitAlliance: the alliance reply is not a JSON object; the "
            "alliance mirror is left as it is");
        return;
    }
    // The parsed reply goes to the command together with the current alliance mirror; nothing is
    // written into the mirror here.
    Execute<int64_t, std::shared_ptr<AllianceData>, Json>(Names::JoinAllianceAutoName, "InitAlliance",
                                                          UserDataUpdateManager::Time,
                                                          UserDataUpdateManager::AllianceInstance, std::move(alliance));
}

// Follows an acceptance pushed to the player. The change text is used as the alliance's name here,
// while InitAlliance parses it as JSON, so the new mirror is built from the user's ids and update
// time instead.
void ViewRespondListener::PushJoinAllianceSuccess(const std::any& argument) {
    const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!info || !user) return;
    const std::string allianceName = RespondArgs::Text(*info);
    if (RespondFeatureHooks::NewAllianceData) {
        // A null result from the hook keeps the present mirror; the notice and the broadcast below
        // still follow.
        if (std::shared_ptr<AllianceData> alliance =
                RespondFeatureHooks::NewAllianceData(user->AllianceId, user->UpdateTime, user->Id))
            UserDataUpdateManager::AllianceInstance = std::move(alliance);
    } else {
        engine::Log::Error(
            "ViewRespondListener::PushJoinAllianceSuccess: no alliance mirror service; the mirror "
            "is not replaced");
    }
    // The name takes exactly one path: to the event when something listens to it, otherwise to the
    // forced pop-up queue. Doing both would announce the same alliance twice.
    if (!PushJoinAllianceEvent.Empty())
        PushJoinAllianceEvent.Invoke(allianceName);
    else
        ForcePopUpManager::AllianceNoticePopup(allianceName);
    BroadcastJoinAlliance(*user);
}

// Leaves the alliance first, then clears its chat messages, moves the chat to the Kingdom channel
// and sets the chat up again for that channel. The argument is unused, as nothing in the reply is
// needed.
void ViewRespondListener::LeaveAllianceCallBack(const std::any&) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    RespondFeatureHooks::Call(RespondFeatureHooks::LeaveAlliance, "LeaveAlliance",
                              UserDataUpdateManager::AllianceInstance);
    const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
    RespondFeatureHooks::Call(RespondFeatureHooks::ClearChatMessages, "ClearChatMessages", chat,
                              GdsEnumChatChannel::Alliance);
    Execute<int64_t, std::shared_ptr<ChatData>, GdsEnumChatChannel>(Names::ChangeChannelName, "LeaveAllianceCallBack",
                                                                    UserDataUpdateManager::Time, chat,
                                                                    GdsEnumChatChannel::Kingdom);
    // Only this step reads the user's ids, so only this step is skipped without a user.
    if (user)
        RespondFeatureHooks::Call(RespondFeatureHooks::InitChat, "InitChat", chat, UserDataUpdateManager::Time,
                                  user->Id, user->AllianceId, GdsEnumChatChannel::Kingdom);
}

// One push has two meanings. With an AllianceData the alliance has changed; without one the player
// is no longer in it. The flag on PushAllianceEvent tells listeners which: false for a change,
// true for the departure.
void ViewRespondListener::PushAlliance(const std::any& argument) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    if (std::shared_ptr<AllianceData> alliance = RespondArgs::Record<AllianceData>(argument)) {
        // The hook is tested before it is called, so the statement becomes unread only when the
        // hook is set and reports a change.
        if (RespondFeatureHooks::TakeChangeStatement && RespondFeatureHooks::TakeChangeStatement(*alliance))
            user->ReadAllianceStatement = false;
        Raise(PushAllianceEvent, false);
        return;
    }
    // Without an alliance id there is nothing to leave. The next line clears the id, so a repeated
    // push ends here and neither runs the hook nor raises the event a second time.
    if (user->AllianceId.empty()) return;
    user->AllianceId.clear();
    RespondFeatureHooks::Call(RespondFeatureHooks::LeaveAlliance, "LeaveAlliance",
                              UserDataUpdateManager::AllianceInstance);
    Raise(PushAllianceEvent, true);
}

void ViewRespondListener::ClaimAllianceDailyTaskCommandSuccess(const std::any& argument) { ClaimTaskReward(argument); }
void ViewRespondListener::ClaimAllianceSuperTaskCommandSuccess(const std::any& argument) { ClaimTaskReward(argument); }

void ViewRespondListener::GetMessageSuccess(const std::any& argument) {
    const std::shared_ptr<GetMessageInfo> read = RespondArgs::Record<GetMessageInfo>(argument);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // A page read for one channel can arrive after the player has moved to another. It is dropped
    // here, so its messages do not land in the channel now shown.
    if (!read || !user || read->ChatChannel != user->ChatChannelType) return;
    // For an initial read the channel event goes out before the messages, so listeners learn of
    // the channel before they receive its content.
    if (read->IsInit) Raise(ChangeChatChannelEvent);
    Raise(GetMessageEvent, read->ChatInfos);
}

void ViewRespondListener::ChangeChatChannelSuccess(const std::any& argument) {
    const std::shared_ptr<GdsEnumChatChannel> channel = RespondArgs::Record<GdsEnumChatChannel>(argument);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!channel || !user) return;
    // The user is handed over as its base type Data, which the explicit type list asks for.
    Execute<int64_t, std::shared_ptr<Data>, GdsEnumChatChannel>(Names::ChangeChannelAutoName,
                                                                "ChangeChatChannelSuccess", UserDataUpdateManager::Time,
                                                                std::shared_ptr<Data>(user), *channel);
    // Comes last because it takes the channel from the user, the object the command above has just
    // been given along with the new channel.
    ReadFirstPage(*user, "ChangeChatChannelSuccess");
}

void ViewRespondListener::ChangeChatRoomSuccess(const std::any& argument) {
    const std::shared_ptr<Names::ChatRoom> room = RespondArgs::Record<Names::ChatRoom>(argument);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!room || !user) return;
    // The room is a pair with the topic type first and the string second, while the command takes
    // the string first; hence second before first.
    Execute<int64_t, std::shared_ptr<Data>, std::string, GdsEnumTopicType>(
        Names::ChangeChatRoomAutoName, "ChangeChatRoomSuccess", UserDataUpdateManager::Time,
        std::shared_ptr<Data>(user), room->second, room->first);
    ReadFirstPage(*user, "ChangeChatRoomSuccess");
}

void ViewRespondListener::SendMessageFail(const std::any& argument) {
    const std::optional<int32_t> code = RespondArgs::Code(argument);
    if (!code) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const int64_t* banEnd = nullptr;
    // Each condition guards the next, and banEnd stays null unless all of them hold and the
    // dictionary has a BanChat entry. A ban code alone is therefore not enough for the dialogue.
    if (*code == Names::ChatBanCode && user && user->BanDictionary) banEnd = user->BanDictionary->get(BanType::BanChat);
    if (!banEnd) {
        // A refusal without a chat ban (the command older than the mirror): its error text, no ban dialogue.
        CommonNoticeTip::ShowNoticeTipAction.Invoke(ErrorText(*code), false);
        return;
    }
    // An end of 0 has its own text without a time left. Otherwise the remaining time is the end
    // minus the current time: an end of 1000 at time 400 formats 600.
    const std::string contents =
        *banEnd != 0 ? I18N::GetString("ban_chat_info_1",
                                       {Foundation::Utility::SecondsFormat(*banEnd - UserDataUpdateManager::Time, 3)})
                     : I18N::GetString("ban_chat_info_0");
    auto param = std::make_shared<CommonDialogueViewParam>(I18N::GetString("error_popup_title"), contents,
                                                           I18N::GetString("ui_claim"), std::nullopt, nullptr, nullptr,
                                                           false, false);
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("CommonDialogue", std::shared_ptr<UiViewParam>(param));
    else
        engine::Log::Error("ViewRespondListener::SendMessageFail: no UI manager; the chat ban is not shown");
}

// Adds the rows for alliances, alliance missions and chat. Success and failure rows for one
// command are added separately under the same name, so renaming a command means changing both.
void RegisterAllianceChatRoutes() {
    // Alliance membership and settings.
    OnReply(
        "create_alliance",
        [](const std::any& argument) {
            // Runs before the events so that the reply has been handed on to the alliance mirror's
            // command by the time the screens react. InitAlliance returns quietly when it cannot
            // go on, so the two events follow in that case too.
            L::InitAlliance(argument);
            Raise(L::AllianceCreateSuccessEvent);
            Raise(L::TitanRefreshEvent);
        },
        true);
    // The local check is the creation cost: its refusal reaches the create screen too, which waits behind the mask.
    OnFailure("create_alliance", FailureKinds::Any, [](int32_t code) { Raise(L::AllianceCreateFailEvent, code); });
    OnReply(
        "join_alliance",
        [](const std::any& argument) {
            L::InitAlliance(argument);
            Raise(L::AllianceJoinLoadingEvent);
            Raise(L::TitanRefreshEvent);
        },
        true);
    // This event carries the code as text, while the create failure above passes the number; 12
    // arrives as "12".
    OnFailure("join_alliance", FailureKinds::Any,
              [](int32_t code) { Raise(L::JoinAllianceFailEvent, std::to_string(code)); });
    OnLocalCheck("push_join_alliance", &L::PushJoinAllianceSuccess, true);
    OnReplyNothing("leave_alliance", &L::LeaveAllianceCallBack);
    OnLocalCheck("push_alliance", &L::PushAlliance);
    // One command serves two views. An AllianceData in the argument goes to the info view, and the
    // return keeps the same reply from also opening the alliance view and refreshing the titan,
    // which happens only without that record.
    OnReply("show_alliance", [](const std::any& argument) {
        if (std::shared_ptr<AllianceData> other = RespondArgs::Record<AllianceData>(argument)) {
            Raise(L::AllianceInfoViewLoadingEvent, other);
            return;
        }
        Raise(L::AllianceViewLoadingEvent);
        Raise(L::TitanRefreshEvent);
    });
    OnFailure("show_alliance", FailureKinds::Any,
              [](int32_t code) { Raise(L::ShowAllianceFailEvent, ErrorText(code)); });
    OnReply(
        "search_alliances",
        [](const std::any& argument) {
            using List = std::vector<std::shared_ptr<SearchData>>;
            // An empty list is still raised, so the panel can tell a search without matches from
            // one still running; only a missing list raises nothing.
            if (std::shared_ptr<List> list = RespondArgs::Record<List>(argument))
                Raise(L::AllianceSearchLoadingEvent, *list);
        },
        true);
    // The search panel lifts its wait panel; the refusal then takes the common error handling.
    OnFailure("search_alliances", FailureKinds::Any, [](int32_t code) {
        Raise(Names::SearchAllianceFailEvent, code);
        L::CommonErrorProcess("search_alliances", L::Kind::Server, code);
    });
    OnReply(
        "show_player",
        [](const std::any& argument) {
            if (auto player = RespondArgs::Record<ShowPlayerInfoReturnDataUserData>(argument))
                Raise(L::AllianceShowPlayerInfoEvent, player);
        },
        true);
    OnReplyNothing("set_alliance", [](const std::any&) { Raise(L::AllianceSetSuccessEvent); });
    OnFailure("set_alliance", FailureKinds::Any, [](int32_t code) { Raise(L::AllianceSetFailEvent, code); });
    OnReplyNothing("appoint_member", [](const std::any&) { Raise(L::AllianceUserAppointEvent); });
    OnReply(
        "manage_application",
        [](const std::any& argument) {
            // The event gets the text of the change information, so without that information there
            // is nothing to pass on and no event.
            if (const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument))
                Raise(L::JoinAllianceHandleEvent, RespondArgs::Text(*info));
        },
        true);
    OnFailure("manage_application", FailureKinds::Any, [](int32_t code) { Raise(L::AllianceApplicationEvent, code); });
    OnReply("release_invitation_card", [](const std::any&) { Raise(L::PublishingInformationSuccessEvent); });
    OnFailure("release_invitation_card", FailureKinds::Any,
              [](int32_t code) { Raise(L::PublishingInformationFailEvent, code); });
    RespondRoutes::AddSuccess(
        {"push_titan", SuccessReaction::Now([](const std::any&) { Raise(L::TitanRefreshEvent); }), {}});

    // Alliance missions.
    OnReply("get_alliance_mission_info", [](const std::any&) { Raise(L::GetAllianceMissionInfoSuccessEvent); });
    OnReply("claim_alliance_daily_task", &L::ClaimAllianceDailyTaskCommandSuccess);
    OnReply("claim_alliance_super_task", &L::ClaimAllianceSuperTaskCommandSuccess);
    OnReply("refresh_alliance_task", [](const std::any&) { Raise(L::RefreshAllianceTaskCommandSuccessEvent); });
    OnReply("claim_alliance_mission_box", [](const std::any& argument) {
        // Comes before the result is checked, as in ClaimTaskReward, so the mask goes even when no
        // result came.
        ViewHelper::ShowCommonMask(false);
        // The box command granted its rewards itself.
        if (std::shared_ptr<YieldResult> result = RespondArgs::Record<YieldResult>(argument)) {
            ViewHelper::ShowChargeYieldPopup(result);
            Raise(L::ClaimAllianceMissionBoxSuccessEvent);
        }
    });
    OnReply("get_alliance_mission_rank_list", [](const std::any& argument) {
        // Without a ranking record no event is raised, so listeners can count on a record being
        // there.
        if (auto ranking = RespondArgs::Record<AllianceMissionRankingInfos>(argument))
            Raise(L::GetAllianceMissionRankingSuccessEvent, ranking);
    });

    // Chat.
    OnReply("read_chat", &L::GetMessageSuccess, true);
    OnLocalCheck("push_chat", [](const std::any& argument) {
        const std::shared_ptr<ChatInfo> message = RespondArgs::Record<ChatInfo>(argument);
        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        // The message's own channel must be the one the user is on; a message for another channel
        // raises no event here.
        if (message && user && message->ChannelType() == user->ChatChannelType) Raise(L::PushChatEvent, message);
    });
    RespondRoutes::AddSuccess({"send_chat",
                               SuccessReaction::Now([](const std::any&) {
                                   if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance) {
                                       // The count goes up before TaskProgressChange is called, so
                                       // whatever that call reads already includes this message.
                                       ++user->ChatTimes;
                                       user->TaskProgressChange();
                                   }
                               }),
                               {}});
    // Takes only refusals by the local check, unlike the failure rows above, which take any kind;
    // a server refusal of send_chat does not reach SendMessageFail through this row.
    RespondRoutes::AddFailure({"send_chat", FailureKinds::LocalCheckOnly, &L::SendMessageFail});
    // This row and the next run reactions that start a chat read of their own, so its result comes
    // back through the read_chat row above.
    OnLocalCheck("change_channel", &L::ChangeChatChannelSuccess, true);
    OnLocalCheck("change_chat_room", &L::ChangeChatRoomSuccess, true);
    OnLocalCheck(
        "change_block_player",
        [](const std::any& argument) {
            // Only passes the change text on to the event; no mirror is touched here.
            if (const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument))
                Raise(L::PlayerBlockEvent, RespondArgs::Text(*info));
        },
        true);
}
