/*
 * Fills the routing tables with reactions for event, casual-mode, tower and quest commands, and
 * defines those reactions. A row names a command and holds up to two reactions, one for the local
 * check and one for the server's reply; failures get rows of their own. When a command is
 * dispatched, its reaction unpacks a typed record from the std::any argument, then raises a
 * listener event for the screens, shows rewards or lifts the common mask. The rows exist only once
 * RegisterEventRespondRoutes has run. The reactions keep no state of their own: player state,
 * scene and quest focus are read from their owners at the moment of the call.
 */
#include "ui/respond/EventRespondReactions.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "gamedata/rules/Yield.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EventDraw.h"
#include "net/records/LuckyData.h"
#include "net/records/QuestionTowerInfo.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "player/records/QuestRecords.h"
#include "player/records/SummonRecords.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using RespondRows::HideCommonMask;
using RespondRows::ShowRewards;
using RespondRows::Text;
using RespondRows::Raise;

using Json = nlohmann::ordered_json;
using V = ViewRespondListener;
using S = SuccessReaction;

// QuestComplete hands these names to the UI manager as plain text, so renaming a screen means
// changing them here too; the compiler cannot notice a mismatch.
constexpr const char* EditTeamPageName = "EditTeamPage";
constexpr const char* QuestStageListViewName = "QuestStageListView";
constexpr const char* QuestListViewName = "QuestListView";



// Gives callers a reference in every case, so they can raise an event without a null check.
// Without change information it refers to one shared empty record, built on first use. Otherwise
// it refers to the caller's own information, so don't keep it beyond the reaction.
const CommandChangeInfo& InfoOf(const std::any& argument) {
    static const CommandChangeInfo none;
    const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument);
    return info ? *info : none;
}

// A reaction that runs only when the change information holds a T (or a record derived from it).
template <class T, class F>
RespondReaction When(F reaction) {
    // The reaction moves into the closure, which lives as long as the row. The closure is not
    // mutable, so the reaction must be callable as const.
    return [reaction = std::move(reaction)](const std::any& argument) {
        // The reaction receives a non-null pointer. For other data the whole body is skipped
        // without a log entry, including any HideCommonMask call inside it.
        if (std::shared_ptr<T> record = RespondArgs::Record<T>(argument)) reaction(record);
    };
}

// The reply dictionary the change information holds; null for anything else.
std::shared_ptr<Json> Dictionary(const std::any& argument) {
    // An array, a bare string and a missing record all end as null, so one check by the caller
    // covers them.
    std::shared_ptr<Json> json = RespondArgs::Record<Json>(argument);
    return json && json->is_object() ? json : nullptr;
}
// "The text of" an entry: a string as itself, anything else as its JSON; empty when absent.
std::string EntryText(const Json& dictionary, std::string_view key) {
    // Strings are taken apart from other values because dump would keep their quotes: "a7" gives
    // a7, and the number 17 gives 17. A JSON null counts as absent.
    const auto it = dictionary.find(key);
    if (it == dictionary.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}
// The rewards of a dictionary's "yield" entry; null, with the reason logged, when absent or unreadable.
std::shared_ptr<Yield> EntryYield(const Json& dictionary, std::string_view command) {
    // The throws here are caught a few lines below, so a badly shaped entry and a standard
    // exception from building the YieldResult end in the same log line and the same null.
    auto it = dictionary.find("yield");
    try {
        if (it == dictionary.end()) throw std::invalid_argument("\"yield\" is missing");
        const Json* rewards = &*it;
        // Unwraps one level only: {"yield_result": [..]} continues with the inner array, while a
        // further object inside it matches neither form below and is refused.
        if (rewards->is_object()) {
            const auto inner = rewards->find("yield_result");
            if (inner == rewards->end()) throw std::invalid_argument("\"yield\" has no \"yield_result\"");
            rewards = &*inner;
        }
        if (rewards->is_string()) return std::make_shared<YieldResult>(rewards->get_ref<const std::string&>());
        // YieldResult is built from text, so an array is written back to JSON first; both reply
        // forms then take the same path.
        if (rewards->is_array()) return std::make_shared<YieldResult>(rewards->dump());
        throw std::invalid_argument("the rewards are neither a text nor an array");
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(command) + ": the rewards are not shown: " + error.what());
        return nullptr;
    }
}

// A read slot of the feature hooks; an empty slot gives the fallback and logs its name once.
template <class T>
T Read(const std::function<T()>& slot, std::string_view name, T fallback) {
    // Calling an empty std::function would throw, hence the test. The empty function passed to
    // Call below can run nothing and serves only to get the slot's name reported.
    if (slot) return slot();
    RespondFeatureHooks::Call(std::function<void()>(), name);
    return fallback;
}

// Shared by the active and the final reward claims; the command name serves only the log text of
// EntryYield.
void ScheduledTaskActiveReward(const std::any& argument, std::string_view command) {
    // The mask goes before the reply is examined, so a reply that is no dictionary still gives the
    // screen back to the player.
    HideCommonMask();
    const std::shared_ptr<Json> reply = Dictionary(argument);
    if (!reply) return;
    ShowRewards(EntryYield(*reply, command));
    Raise(V::RefreshScheduledTaskView, EntryText(*reply, "id"));
}

void CreateScheduledTask(const std::any& argument) {
    // One id serves both steps: the event tells the open screens first, then the pop-up queue gets
    // an entry built from a copy of the id.
    const std::string id = Text(argument);
    Raise(V::CreateScheduledTask, id);
    // A kind without a builder is logged by the catalogue; the queue then gets nothing.
    if (std::shared_ptr<AbstractPopInfo> popInfo =
            ForcePopupKinds::Create<std::string>(EventRespondReactions::ScheduledTaskPopInfoKind, std::string(id)))
        ForcePopUpManager::PushPopInfoAction.Invoke(std::move(popInfo));
}

void ResetEventTowerRedPoint(const std::any&) {
    // The setting belongs to a player, so without a player id nothing is written.
    if (!PlayerPrefsUtil::UserId()) {
        engine::Log::Error("reset_train_twoer_ticket: no player state; the event tower red point is kept");
        return;
    }
    PlayerPrefsUtil::SetInt(EventRespondReactions::EventTowerRedPointKey, 0);
}

// The text key is built from the failure code: 1203 looks up "error_1203", and an argument without
// a code looks up "error_0".
void LuckyBagRefreshFailed(const std::any& code) {
    // The lucky-bag screen keeps what it shows; the text is only logged.
    const std::string text = I18N::GetString("error_" + std::to_string(RespondArgs::Code(code).value_or(0)));
    engine::Log::Warning("refresh_lucky_bag failed: " + text);
}

// The order of the two reactions matters: the local check comes first, the reply second, and {}
// leaves that side empty. Swapping them still compiles but runs the reaction at the wrong stage.
void Add(std::string name, SuccessReaction local, SuccessReaction reply) {
    RespondRoutes::AddSuccess({std::move(name), std::move(local), std::move(reply)});
}
// Enters a row that covers any kind of failure and has no reaction to run.
void Silent(std::string name) { RespondRoutes::AddFailure({std::move(name), FailureKinds::Any, nullptr}); }

// Scheduled events and the lucky draw.
void AddScheduledAndDrawRows() {
    Add("create_schedule", {}, S::Post(&CreateScheduledTask, true));
    Silent("create_schedule");
    Add("claim_schedule_mission_reward", {},
        S::Post(
            [](const std::any& argument) {
                // Lifted ahead of the dictionary check, as in ScheduledTaskActiveReward. This
                // claim shows no rewards; it only passes on the two ids.
                HideCommonMask();
                const std::shared_ptr<Json> reply = Dictionary(argument);
                if (!reply) return;
                Raise(V::GetScheduledTaskMission, EntryText(*reply, "id"), EntryText(*reply, "mission_id"));
            },
            true));
    // Both claims behave alike apart from the name in the log. The closure owns that name as a
    // string, so the view handed to ScheduledTaskActiveReward stays valid during the call.
    for (const char* name : {"claim_schedule_active_reward", "claim_schedule_final_reward"})
        Add(name, {},
            S::Post([command =
                         std::string(name)](const std::any& argument) { ScheduledTaskActiveReward(argument, command); },
                    true));
    Add("clear_schedule_final_rewards", {},
        S::Post([](const std::any& argument) { Raise(V::ClearScheduledTask, Text(argument)); }, true));
    Silent("clear_schedule_final_rewards");
    for (const char* name : {"refresh_schedule_progress", "unregister_schedule_task"}) {
        Add(name, {},
            S::Post([](const std::any& argument) { Raise(V::RefreshScheduledTaskView, Text(argument)); }, true));
        Silent(name);
    }

    Add("draw", {}, S::Post(When<DrawResult>([](const auto& result) { Raise(V::DrawSuccessEvent, result); })));
    // This event takes the list itself, so the record is dereferenced; the neighbouring rows
    // mostly pass the shared pointer on.
    Add("show_event_draw", {},
        S::Post(When<std::vector<std::shared_ptr<EventDrawRecordsData>>>(
            [](const auto& records) { Raise(V::EventDrawRecordsSuccess, *records); })));
    // A push fills the local side and leaves the reply side empty.
    Add("push_event_draw_record", S::Post(When<EventDrawRecordsData>([](const auto& record) {
            Raise(V::PushEventDrawRecordSuccessEvent, record);
        })),
        {});
    Add("refresh_event_draw", {},
        S::Post(When<EventDraw>([](const auto& draw) { Raise(V::RefreshEventDrawSuccessEvent, draw->BaseId); })));
    // The draw-record read command's wire name is the empty text.
    Add("", {}, S::Post(When<ReadEventDrawRecordData>([](const auto& records) {
            Raise(V::ReadEventDrawRecordsSuccessEvent, records);
        })));
}

// Lucky bag, dice board, arms race, question tower and bounty orders.
void AddCasualModeRows() {
    // The record serves only as a type check here: the event carries no data, so screens have to
    // read the new state elsewhere.
    Add("refresh_lucky_bag", {}, S::Post(When<LuckyData>([](const auto&) { Raise(V::GetFuDaiInfoSuccessEvent); })));
    // Limited to failures of the ServerOnly kind; others do not reach LuckyBagRefreshFailed.
    RespondRoutes::AddFailure({"refresh_lucky_bag", FailureKinds::ServerOnly, &LuckyBagRefreshFailed});
    Add("open_lucky_bag", {}, S::Post(When<YieldResult>([](const auto& rewards) {
            HideCommonMask();
            ShowRewards(rewards);
            Raise(V::GetFuDaiRewardSuccessEvent);
        })));
    Add("claim_lucky_bag", {}, S::Post(When<YieldResult>([](const auto& rewards) {
            HideCommonMask();
            ShowRewards(rewards);
            Raise(V::GetFuDaiPointRewardSuccessEvent);
        })));

    Add("create_hopscotch", {},
        S::Post(When<HopscotchData>([](const auto&) { Raise(V::CreateHopscotchSuccessEvent); })));
    Add("throw_dice", {}, S::Post(When<ThrowDiceData>([](const auto& data) {
            Raise(V::RefreshTabButtonRed);
            Raise(V::ThrowDiceHopscotchSuccessEvent, data);
        })));
    Add("throw_multi_dice", {}, S::Post(When<ThrowDiceData>([](const auto& data) {
            Raise(V::RefreshTabButtonRed);
            Raise(V::ThrowMultiDiceHopscotchSuccessEvent, data);
        })));
    // The mask goes last here, unlike in the lucky-bag rows, so it stays up until the rewards and
    // the event have been handed over.
    Add("collect_hopscotch", {}, S::Post(When<YieldResult>([](const auto& rewards) {
            Raise(V::RefreshTabButtonRed);
            ShowRewards(rewards);
            Raise(V::CollectHopscotchSuccessEvent);
            HideCommonMask();
        })));
    // No ShowRewards here: the rewards travel with BuyActiveItemEvent, and whoever listens has to
    // present them.
    Add("buy_active_item", {}, S::Post(When<YieldResult>([](const auto& rewards) {
            HideCommonMask();
            Raise(V::BuyActiveItemEvent, rewards);
            Raise(V::HopscotchViewEvent);
        })));

    Add("refresh_arms_race", {},
        S::Post(When<ArmsRaceData>([](const auto&) { Raise(V::RefreshArmsRaceSuccessSuccessEvent); })));
    // Written without When so that the mask goes even if the reply holds no rewards; only the
    // display and the event depend on them.
    Add("claim_arms_race_rewards", {}, S::Post([](const std::any& argument) {
            HideCommonMask();
            if (std::shared_ptr<Yield> rewards = RespondArgs::Record<Yield>(argument)) {
                ShowRewards(rewards);
                Raise(V::ClaimArmsRaceCommandSuccessEvent);
            }
        }));
    Add("get_arms_race_ranking_info", {}, S::Post(When<ArmsRaceDataRanking>([](const auto& ranking) {
            Raise(V::GetArmsRaceRankingInfoSuccessEvent, ranking);
        })));
    Add("push_arms_race_state", S::Post([](const std::any&) { Raise(V::PushArmsRaceSuccessSuccessEvent); }, true), {});

    Add("get_question_info", {},
        S::Post(When<QuestionTowerInfo>([](const auto& info) { Raise(V::GetQuestionTowerInfoEvent, info); })));
    // Needs no When, because the method checks the record type itself.
    Add("answer_question", {}, S::Post(&EventRespondReactions::GetQuestionTowerReward));
    Add("claim_question_box", {}, S::Post(When<YieldResult>([](const auto& rewards) {
            HideCommonMask();
            ShowRewards(rewards);
            Raise(V::GetQuestionTowerProcessRewardEvent);
        })));
    Silent("claim_question_box");

    Add("collect_wanted", {}, S::Post(When<YieldResult>([](const auto& rewards) {
            HideCommonMask();
            ShowRewards(rewards);
        })));
    Add("skip_wanted", {}, S::PostNothing([](const std::any&) { HideCommonMask(); }));
}

// The trial and event towers, the challenge event, quests and the special-hero season.
void AddBattleEventAndQuestRows() {
    Add("collect_train_tower_reward", {}, S::Post(When<Yield>([](const auto& rewards) { ShowRewards(rewards); })));
    Add("reset_train_twoer_ticket", S::Post(&ResetEventTowerRedPoint), {});
    Add("claim_event_tower", {}, S::Post(&ModelViewRespondListener::ClaimEventTowerRewardSuccess, true));
    // Inside the raising of the event, so the marks are gone before anything else hears the end.
    Add("challenge_event_finish", S::Now(&EventRespondReactions::DeleteChallengeEventMarks),
        S::Now(&EventRespondReactions::DeleteChallengeEventMarks));
    Add("quest_complete", S::Post(&EventRespondReactions::QuestComplete, true), {});
    Add("get_daily_quest_set_info",
        S::Post([](const std::any& argument) { Raise(V::DailyQuestRefreshedEvent, InfoOf(argument)); }, true), {});
    Add("push_diff", S::Post(&EventRespondReactions::PushDiff, true), {});
    // When supplies the type check; the season data itself is not passed on.
    Add("choose_sp_season",
        S::Post(When<SpQuestData>([](const auto&) {
                    HideCommonMask();
                    Raise(V::ChooseSpSeasonSuccessEvent);
                }),
                true),
        {});
}

}  // namespace

void EventRespondReactions::GetQuestionTowerReward(const std::any& changeInfo) {
    const std::shared_ptr<QuestionTowerAnswerData> answer = RespondArgs::Record<QuestionTowerAnswerData>(changeInfo);
    if (!answer) return;
    // Comes after the type check, so data of another type leaves the mask as it is.
    HideCommonMask();
    // QuestionTowerReward is handed over as the close action, so the progress adjustment waits for
    // the player to close the list, while the event with the two choices is raised right below.
    ViewHelper::ShowChargeYieldPopup(answer->YieldResult, &EventRespondReactions::QuestionTowerReward);
    Raise(V::GetQuestionTowerRewardEvent, answer->SelfChoice, answer->CorrectChoice);
}

void EventRespondReactions::QuestionTowerReward(const std::any&) { Raise(V::AdjustQuestionTowerProcessRewardEvent); }

void EventRespondReactions::QuestComplete(const std::any& changeInfo) {
    const CommandChangeInfo& info = InfoOf(changeInfo);
    // Raised ahead of the focus check, so listeners hear of each finished set, even one that no
    // quest screen shows.
    Raise(V::QuestCompleteEvent, info);
    // The fallback is spelled out as an optional string because Read deduces T from both the slot
    // and the fallback; a bare std::nullopt would not compile. An empty slot thus means that no
    // set is focused.
    const std::optional<std::string> focused =
        Read(RespondFeatureHooks::FocusedQuestSetId, "FocusedQuestSetId", std::optional<std::string>());
    // With "q5" focused, the end of "q7" stops here, and only the event above was raised.
    if (!focused || *focused != RespondArgs::Text(info)) return;
    if (UiManager* manager = UiManager::Instance()) {
        // The team editor is recognised by the quest state, not by the UI stack. The fallback Map
        // means that an empty slot closes no editor.
        if (Read(RespondFeatureHooks::CurQuestState, "CurQuestState", QuestState::Map) == QuestState::EditTeam)
            manager->PopUi(EditTeamPageName, UiLayerEnum::Normal);
        // The stage list closes after the editor and before the quest list is shown. The stack
        // check leaves the screens alone when the list is not open.
        if (manager->CheckUiExistInStack(QuestStageListViewName))
            manager->PopUi(QuestStageListViewName, UiLayerEnum::Normal);
        // Brought back only if it is already in the stack, so the quest list is not opened for a
        // player who never had it open.
        if (manager->CheckUiExistInStack(QuestListViewName)) manager->ShowUi(QuestListViewName);
    } else {
        // Not a reason to stop: the dialogue and the state change below still follow.
        engine::Log::Error("QuestComplete: no UI manager; the quest screens stay as they are");
    }
    ViewHelper::ShowCommonDialogue(I18N::GetString("quest_over_title"), I18N::GetString("quest_over_desc"),
                                   I18N::GetString("quest_over_button"), std::nullopt, false);
    // Must stay after the CurQuestState read above; set earlier, Map would hide that the team
    // editor is open and it would not be closed.
    RespondFeatureHooks::Call(RespondFeatureHooks::SetCurQuestState, "SetCurQuestState", QuestState::Map);
}

void EventRespondReactions::PushDiff(const std::any& changeInfo) {
    Raise(V::PushNewQuestSetEvent, InfoOf(changeInfo));
    // The event above is raised in any scene; only the red point update depends on being outside
    // the City.
    if (SceneController::CurrentSceneState != SceneEnum::City)
        RespondFeatureHooks::Call(RespondFeatureHooks::UpdateQuestRedPointStatus, "UpdateQuestRedPointStatus");
}

void EventRespondReactions::DeleteChallengeEventMarks(const std::any&) {
    // The player id is part of both mark names, so without player state there is nothing to
    // address and the marks stay.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) {
        engine::Log::Error("challenge_event_finish: no player state; the announcement marks are kept");
        return;
    }
    // The id directly follows the key: player 42 has the marks ChallengeEventPreview42 and
    // ChallengeEventOngoing42. Whatever writes these marks must build the names the same way.
    ForcePopupMarks::Delete(std::string(ChallengeEventPreviewKey) + user->Id);
    ForcePopupMarks::Delete(std::string(ChallengeEventOngoingKey) + user->Id);
}

// Each call hands the full set of rows to the tables again, so one call is enough. Within this set
// a command name has one success row, which holds both of its sides.
void RegisterEventRespondRoutes() {
    AddScheduledAndDrawRows();
    AddCasualModeRows();
    AddBattleEventAndQuestRows();
}
