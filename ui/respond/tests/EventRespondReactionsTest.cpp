// The event and casual mode response rows on the real command pipeline: the response listener routes each
// command's local check and reply to the reactions, the loopback game server answers the sent ones, and the
// quest, reward and dialogue screens are test screens on templates built in code. Every area's rows are in the
// routing tables. One trace holds the listener's events in the order raised, with the moment the common mask
// goes down.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "gamedata/rules/Yield.h"
#include "net/PlayerPrefsUtil.h"
#include "net/records/EventDraw.h"
#include "net/records/EventTowerRewardResponseData.h"
#include "net/records/LuckyData.h"
#include "net/records/QuestionTowerInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "player/records/ModeRecords.h"
#include "player/records/QuestRecords.h"
#include "player/records/SummonRecords.h"
#include "startup/boot/SceneController.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/forcepopup/GdsEnumForcedPopupType.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/BattleRespondReactions.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace event_respond_reactions_test {

namespace {

using respond_test::Json;
using Trace = std::vector<std::string>;
using Names = std::vector<std::string>;
using V = ViewRespondListener;
using R = EventRespondReactions;

// One reward entry in the array form that YieldResult is built from here, with item key p-food and
// amount 100. Because the outer array holds a single entry, the tests below expect
// "BuyActiveItemEvent 1 items" and an Items size of 1; adding a second entry would break both.
const Json Food = Json::parse(R"([["u", ["p-food", 100]]])");

// Builds a fresh YieldResult from the JSON's text on each call, so cases share no reward object.
// The pointer converts to CommandChangeInfo where a reply is expected, which lets Rewards() stand
// directly in a case's info column.
std::shared_ptr<YieldResult> Rewards(const Json& items = Food) { return std::make_shared<YieldResult>(items.dump()); }
CommandChangeInfo JsonInfo(Json value) { return CommandChangeInfo(std::make_shared<Json>(std::move(value))); }
// Wraps a record in a shared pointer of exactly the deduced type, and that type is what a reaction
// recognises the data by. This is why ids are passed as std::string("e3"): a bare literal would
// deduce a character pointer instead of a string. JsonInfo above gives a Json value instead, even
// for plain text such as "e1".
template <class T>
CommandChangeInfo Info(T record) {
    return CommandChangeInfo(std::make_shared<T>(std::move(record)));
}

// A queued entry that knows the event it was built for.
class EventPopInfo : public AbstractPopInfo {
public:
    // The single string argument matters: ForcePopupKinds::AddKind is later given EventPopInfo
    // together with std::string, so the kind's builder has to be able to construct the entry from
    // an id alone.
    explicit EventPopInfo(std::string id) : Id(std::move(id)) {}
    const std::string Id;
    int32_t Order() const override { return 200; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return GdsEnumForcedPopupType::EventPreview; }
    SceneEnum PopScene() const override { return SceneEnum::City; }
    void DoPop(PopCallback callback) override { callback(nullptr); }
    std::optional<std::string> GetPopupTemplatePath() const override { return std::nullopt; }
};

// Writes "mask hidden" into the trace when the common mask's node goes inactive.
class MaskProbe : public engine::Component {
public:
    // Stays null until SetUp assigns the fixture's trace after adding the component, so OnDisable
    // checks it before writing.
    Trace* trace = nullptr;

protected:
    void OnDisable() override {
        if (trace) trace->push_back("mask hidden");
    }
};

// Fixture shared by the tests in this file. It prepares process-wide state (routing tables, static
// events, hooks, translations) around each test, and offers helpers that run one command and hand
// back what that command alone left in the trace.
class EventRespondTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // Has to run before the Register calls below, because it clears RespondRoutes; done
        // afterwards it would wipe the rows just registered and the listener would find no
        // reaction to route to.
        ResetStatics();
        // The routing tables as the client fills them, so no other area's row stands in for these.
        RegisterWarCoopBossRoutes();
        RegisterHeroEquipmentRoutes();
        RegisterBattleRespondRoutes();
        RegisterEventRespondRoutes();
        RegisterPurchaseRespondRoutes();
        RegisterPassRespondRoutes();
        // These five names are the same list that Opened() checks. A screen a reaction may open
        // needs an entry in both places, otherwise its opening cannot show up in a test's result.
        for (const char* name :
             {"CommonReceivePopupView", "CommonDialogue", "EditTeamPage", "QuestStageListView", "QuestListView"})
            ui.AddScreenTemplate(name);
        // The mask node is looked up by name under the parent of the Base layer. The same node
        // gets the Image that the UI manager uses as its common mask and the MaskProbe, so when
        // the manager deactivates the mask the probe's OnDisable puts "mask hidden" into the trace
        // at that point among the events.
        mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        mask->AddComponent<MaskProbe>()->trace = &trace;
        // The "T:" prefix makes a looked-up text differ from its raw key. Key error_31717 becomes
        // "T:error_31717", so an expectation on that text proves the dictionary was consulted
        // rather than the key passed through.
        for (const char* key : {"quest_over_title", "quest_over_desc", "quest_over_button", "error_31717"})
            I18N::Dictionary()[key] = std::string("T:") + key;
        RecordEvents();
        tipToken = CommonNoticeTip::ShowNoticeTipAction.Add(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
        // The listener is added once routes, templates and recorders are in place, and the Step
        // that follows gives the new component a frame before the first command of a test runs.
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        AnyDataChangeListener::EnterGameBefore = true;
        h.Step();
    }
    // The tip handler captures this fixture and is not covered by ResetStatics, so it is removed
    // by its token. ResetStatics then drops the other static handlers and hooks, some of which
    // capture locals of the test that just ended, before the base fixture is torn down.
    void TearDown() override {
        CommonNoticeTip::ShowNoticeTipAction.Remove(tipToken);
        ResetStatics();
        RespondServerFixture::TearDown();
    }
    // Called both before and after each test, so a test neither inherits hooks, routes or
    // translations nor leaves any behind. Setting the hooks to nullptr is also a precondition: the
    // test for missing quest hooks relies on them being empty without clearing them itself. A new
    // static hook used by a test here belongs in this list.
    static void ResetStatics() {
        RespondRoutes::Clear();
        V::ResetStaticFields();
        ModelViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        SceneController::ResetStaticFields();
        ForcePopUpManager::PushPopInfoAction.Clear();
        ForcePopupKinds::Clear();
        RespondFeatureHooks::StartCheckExtraDifficultyUnlock = nullptr;
        RespondFeatureHooks::FocusedQuestSetId = nullptr;
        RespondFeatureHooks::CurQuestState = nullptr;
        RespondFeatureHooks::SetCurQuestState = nullptr;
        RespondFeatureHooks::UpdateQuestRedPointStatus = nullptr;
        I18N::Dictionary().clear();
        // The returned calls are dropped on purpose, which empties the recorder for the next test.
        testsupport::LifecycleRecorder::Take();
    }

    // Subscribes a recorder to each event a test here expects. Where an event has an argument, a
    // telling part of it goes into the text, so comparing traces checks the event, its data and
    // its place in the order together. An event without a recorder here leaves no line, so a new
    // reaction's event must be added before its absence or presence means anything.
    void RecordEvents() {
        // The inner handlers capture the name by value because they outlive this function; a
        // reference to the helper's parameter would dangle once RecordEvents returns.
        auto plain = [this](Event<>& event, std::string name) { event.Add([this, name] { trace.push_back(name); }); };
        auto text = [this](Event<const std::string&>& event, std::string name) {
            event.Add([this, name](const std::string& value) { trace.push_back(name + " " + value); });
        };
        auto info = [this](Event<const CommandChangeInfo&>& event, std::string name) {
            event.Add([this, name](const CommandChangeInfo& value) {
                trace.push_back(name + " " + RespondArgs::Text(value));
            });
        };
        text(V::CreateScheduledTask, "CreateScheduledTask");
        text(V::ClearScheduledTask, "ClearScheduledTask");
        text(V::RefreshScheduledTaskView, "RefreshScheduledTaskView");
        V::GetScheduledTaskMission.Add([this](const std::string& id, const std::string& mission) {
            trace.push_back("GetScheduledTaskMission " + id + " " + mission);
        });
        // Records the number of drawn positions and not their values: an Index of {3, 5} becomes
        // "DrawSuccessEvent 2 positions".
        V::DrawSuccessEvent.Add([this](const std::shared_ptr<DrawResult>& result) {
            trace.push_back("DrawSuccessEvent " + std::to_string(result->Index.size()) + " positions");
        });
        V::EventDrawRecordsSuccess.Add([this](const std::vector<std::shared_ptr<EventDrawRecordsData>>& records) {
            trace.push_back("EventDrawRecordsSuccess " + std::to_string(records.size()) + " records");
        });
        V::PushEventDrawRecordSuccessEvent.Add([this](const std::shared_ptr<EventDrawRecordsData>& record) {
            trace.push_back("PushEventDrawRecordSuccessEvent " + record->NickName);
        });
        text(V::RefreshEventDrawSuccessEvent, "RefreshEventDrawSuccessEvent");
        V::ReadEventDrawRecordsSuccessEvent.Add([this](const std::shared_ptr<ReadEventDrawRecordData>& read) {
            trace.push_back("ReadEventDrawRecordsSuccessEvent " + std::to_string(read->MinScore) + ".." +
                            std::to_string(read->MaxScore));
        });
        plain(V::GetFuDaiInfoSuccessEvent, "GetFuDaiInfoSuccessEvent");
        plain(V::GetFuDaiRewardSuccessEvent, "GetFuDaiRewardSuccessEvent");
        plain(V::GetFuDaiPointRewardSuccessEvent, "GetFuDaiPointRewardSuccessEvent");
        plain(V::CreateHopscotchSuccessEvent, "CreateHopscotchSuccessEvent");
        V::ThrowDiceHopscotchSuccessEvent.Add([this](const std::shared_ptr<ThrowDiceData>& data) {
            trace.push_back("ThrowDiceHopscotchSuccessEvent step " + std::to_string(data->Step));
        });
        V::ThrowMultiDiceHopscotchSuccessEvent.Add([this](const std::shared_ptr<ThrowDiceData>& data) {
            trace.push_back("ThrowMultiDiceHopscotchSuccessEvent step " + std::to_string(data->Step));
        });
        plain(V::CollectHopscotchSuccessEvent, "CollectHopscotchSuccessEvent");
        V::BuyActiveItemEvent.Add([this](const std::shared_ptr<YieldResult>& rewards) {
            trace.push_back("BuyActiveItemEvent " + std::to_string(rewards->Items.size()) + " items");
        });
        plain(V::HopscotchViewEvent, "HopscotchViewEvent");
        plain(V::RefreshTabButtonRed, "RefreshTabButtonRed");
        plain(V::RefreshArmsRaceSuccessSuccessEvent, "RefreshArmsRaceSuccessSuccessEvent");
        plain(V::ClaimArmsRaceCommandSuccessEvent, "ClaimArmsRaceCommandSuccessEvent");
        V::GetArmsRaceRankingInfoSuccessEvent.Add([this](const std::shared_ptr<ArmsRaceDataRanking>& ranking) {
            trace.push_back("GetArmsRaceRankingInfoSuccessEvent rank " + std::to_string(ranking->Ranking));
        });
        plain(V::PushArmsRaceSuccessSuccessEvent, "PushArmsRaceSuccessSuccessEvent");
        V::GetQuestionTowerInfoEvent.Add([this](const std::shared_ptr<QuestionTowerInfo>& question) {
            trace.push_back("GetQuestionTowerInfoEvent " + question->QuestionId);
        });
        V::GetQuestionTowerRewardEvent.Add([this](const std::string& self, const std::string& correct) {
            trace.push_back("GetQuestionTowerRewardEvent " + self + " " + correct);
        });
        plain(V::AdjustQuestionTowerProcessRewardEvent, "AdjustQuestionTowerProcessRewardEvent");
        plain(V::GetQuestionTowerProcessRewardEvent, "GetQuestionTowerProcessRewardEvent");
        info(V::PushNewQuestSetEvent, "PushNewQuestSetEvent");
        info(V::QuestCompleteEvent, "QuestCompleteEvent");
        info(V::DailyQuestRefreshedEvent, "DailyQuestRefreshedEvent");
        plain(V::ChooseSpSeasonSuccessEvent, "ChooseSpSeasonSuccessEvent");
        // The event tower's claim goes on to the model-view listener.
        ModelViewRespondListener::ClaimEventTowerRewardEvent.Add(
            [this](const std::shared_ptr<EventTowerRewardResponseData>& data) {
                trace.push_back("ClaimEventTowerRewardEvent " + data->EventTowerId + " chest " +
                                std::to_string(data->RewardProgressIndex));
            });
    }

    // A sent command answered with the given reply data.
    Trace Reply(const std::string& name, CommandChangeInfo info) {
        auto command = Wire(name);
        command->replyInfo = std::move(info);
        Send(command);
        // Exchanging the trace for an empty one hands back this command's lines and leaves nothing
        // for the next call. Tests can therefore compare several calls in a row without clearing
        // the trace in between, as the popup queue test does with two create_schedule replies.
        return std::exchange(trace, {});
    }
    // An automatic command (or a push) whose local check hands over the data.
    Trace Local(const std::string& name, CommandChangeInfo info) {
        // The second argument makes the command automatic. It is executed directly instead of
        // going through Send, so there is no server reply to wait for; the two frames give work
        // deferred by the reactions time to reach the trace.
        auto command = Wire(name, true);
        command->localInfo = std::move(info);
        command->Execute();
        h.StepFrames(2);
        return std::exchange(trace, {});
    }
    // The command passes its local check and fails at the server, whose answer carries the code as
    // its status. An empty result means that no tip was shown and no recorded event was raised.
    Trace ServerFails(const std::string& name, int32_t code) {
        server.Reply(name, Json{{"status", code}});
        Send(Wire(name));
        h.StepFrames(2);
        return std::exchange(trace, {});
    }
    // The counterpart of ServerFails: the code is set on the command itself before it executes, so
    // the failure comes from the local check and no reply is prepared on the server.
    Trace LocalCheckFails(const std::string& name, int32_t code) {
        auto command = Wire(name);
        command->resultCode = code;
        command->Execute();
        h.StepFrames(2);
        return std::exchange(trace, {});
    }

    // Two frames run first so that pending opens and closes have taken effect. The result follows
    // the fixed order of the list below, not the order in the UI stack, so expected lists must be
    // written in that order: CommonDialogue before EditTeamPage before QuestListView.
    Names Opened() {
        h.StepFrames(2);
        Names open;
        for (const char* name :
             {"CommonReceivePopupView", "CommonDialogue", "EditTeamPage", "QuestStageListView", "QuestListView"})
            if (ui.Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    // No screen open, the mask up, nothing traced or logged.
    void Reset() {
        // The order of these steps matters. Closing the screens and running frames may itself
        // write to the trace and the log, so those are emptied last.
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
        // OnDisable fires when an active node goes inactive. Without raising the mask again, a
        // second case that hides it would produce no "mask hidden" line, because the previous case
        // has already left it down.
        mask->SetActive(true);
        trace.clear();
        log.Clear();
    }
    // Gives null when no dialogue screen exists, so callers assert on the result before reading
    // its fields.
    std::shared_ptr<CommonDialogueViewParam> Dialogue() {
        testsupport::TestScreen* screen = ui.Screen("CommonDialogue");
        return screen ? UiViewParam::ParamAs<CommonDialogueViewParam>(screen->LastParam) : nullptr;
    }
    engine::Settings& Settings() { return h.Engine().GetSettings(); }

    testsupport::UiFixture ui{h};
    testsupport::LogCapture log;
    engine::Node* mask = nullptr;
    Trace trace;
    EventToken tipToken = 0;
};

// ---- The rows that hand a record to the event's screens.

TEST_F(EventRespondTest, RowsRaiseTheirEventsWithTheReplysRecordShowTheRewardsAndHideTheMaskInOrder) {
    struct Case {
        const char* what;
        std::string name;
        bool local;  // the local check of an automatic command or push; else the reply of a sent one
        CommandChangeInfo info;
        Trace trace;
        Names opened;
    };
    DrawResult draw;
    draw.Index = {3, 5};
    EventDrawRecordsData record;
    record.NickName = "kit";
    EventDraw eventDraw;
    eventDraw.BaseId = "d1";
    ReadEventDrawRecordData read;
    read.MinScore = 10;
    read.MaxScore = 90;
    ThrowDiceData dice;
    dice.Step = 4;
    ArmsRaceDataRanking ranking;
    ranking.Ranking = 3;
    QuestionTowerInfo question;
    question.QuestionId = "q7";
    EventTowerRewardResponseData tower;
    tower.EventTowerId = "t1";
    tower.RewardProgressIndex = 2;
    const Names rewards{"CommonReceivePopupView"};
    // Each row pins an order as well as a set of events. Most claims hide the mask before their
    // event, but collect_hopscotch raises two events and hides it afterwards. Several rows feed
    // data of the wrong kind: a throw_dice reply holding rewards must leave no trace at all, while
    // a mission claim holding the text "e1" instead of a dictionary still hides the mask. Rewards
    // are accepted both as the array itself and as a dictionary with its text under yield_result.
    const std::vector<Case> cases{
        {"a mission claimed",
         "claim_schedule_mission_reward",
         false,
         JsonInfo({{"id", "e1"}, {"mission_id", "m2"}}),
         {"mask hidden", "GetScheduledTaskMission e1 m2"},
         {}},
        {"a mission claimed without a dictionary",
         "claim_schedule_mission_reward",
         false,
         JsonInfo("e1"),
         {"mask hidden"},
         {}},
        {"an active reward",
         "claim_schedule_active_reward",
         false,
         JsonInfo({{"id", "e1"}, {"yield", {{"yield_result", Food.dump()}}}}),
         {"mask hidden", "RefreshScheduledTaskView e1"},
         rewards},
        {"a final reward with the reward array itself",
         "claim_schedule_final_reward",
         false,
         JsonInfo({{"id", "e2"}, {"yield", Food}}),
         {"mask hidden", "RefreshScheduledTaskView e2"},
         rewards},
        {"a final reward without rewards",
         "claim_schedule_final_reward",
         false,
         JsonInfo({{"id", "e2"}}),
         {"mask hidden", "RefreshScheduledTaskView e2"},
         {}},
        {"final rewards cleared",
         "clear_schedule_final_rewards",
         false,
         Info(std::string("e3")),
         {"ClearScheduledTask e3"},
         {}},
        {"progress refreshed",
         "refresh_schedule_progress",
         false,
         Info(std::string("e4")),
         {"RefreshScheduledTaskView e4"},
         {}},
        {"a task unregistered",
         "unregister_schedule_task",
         false,
         Info(std::string("e5")),
         {"RefreshScheduledTaskView e5"},
         {}},
        {"a draw", "draw", false, Info(draw), {"DrawSuccessEvent 2 positions"}, {}},
        {"the draw records",
         "show_event_draw",
         false,
         Info(std::vector<std::shared_ptr<EventDrawRecordsData>>{std::make_shared<EventDrawRecordsData>(record),
                                                                 std::make_shared<EventDrawRecordsData>()}),
         {"EventDrawRecordsSuccess 2 records"},
         {}},
        {"a pushed draw record",
         "push_event_draw_record",
         true,
         Info(record),
         {"PushEventDrawRecordSuccessEvent kit"},
         {}},
        {"a refreshed draw", "refresh_event_draw", false, Info(eventDraw), {"RefreshEventDrawSuccessEvent d1"}, {}},
        {"the draw records read under the empty name",
         "",
         false,
         Info(read),
         {"ReadEventDrawRecordsSuccessEvent 10..90"},
         {}},
        {"the lucky bag refreshed", "refresh_lucky_bag", false, Info(LuckyData{}), {"GetFuDaiInfoSuccessEvent"}, {}},
        {"the lucky bag opened",
         "open_lucky_bag",
         false,
         Rewards(),
         {"mask hidden", "GetFuDaiRewardSuccessEvent"},
         rewards},
        {"the lucky bag's points claimed",
         "claim_lucky_bag",
         false,
         Rewards(),
         {"mask hidden", "GetFuDaiPointRewardSuccessEvent"},
         rewards},
        {"the dice board created",
         "create_hopscotch",
         false,
         Info(HopscotchData{}),
         {"CreateHopscotchSuccessEvent"},
         {}},
        {"one die thrown",
         "throw_dice",
         false,
         Info(dice),
         {"RefreshTabButtonRed", "ThrowDiceHopscotchSuccessEvent step 4"},
         {}},
        {"a throw whose reply is no throw", "throw_dice", false, Rewards(), {}, {}},
        {"several dice thrown",
         "throw_multi_dice",
         false,
         Info(dice),
         {"RefreshTabButtonRed", "ThrowMultiDiceHopscotchSuccessEvent step 4"},
         {}},
        {"the board reward collected",
         "collect_hopscotch",
         false,
         Rewards(),
         {"RefreshTabButtonRed", "CollectHopscotchSuccessEvent", "mask hidden"},
         rewards},
        {"dice bought",
         "buy_active_item",
         false,
         Rewards(),
         {"mask hidden", "BuyActiveItemEvent 1 items", "HopscotchViewEvent"},
         {}},
        {"the arms race refreshed",
         "refresh_arms_race",
         false,
         Info(ArmsRaceData{}),
         {"RefreshArmsRaceSuccessSuccessEvent"},
         {}},
        {"an arms race reward",
         "claim_arms_race_rewards",
         false,
         Rewards(),
         {"mask hidden", "ClaimArmsRaceCommandSuccessEvent"},
         rewards},
        {"an arms race claim without rewards", "claim_arms_race_rewards", false, {}, {"mask hidden"}, {}},
        {"the arms race ranking",
         "get_arms_race_ranking_info",
         false,
         Info(ranking),
         {"GetArmsRaceRankingInfoSuccessEvent rank 3"},
         {}},
        {"an arms race state push",
         "push_arms_race_state",
         true,
         JsonInfo({{"id", "a1"}}),
         {"PushArmsRaceSuccessSuccessEvent"},
         {}},
        {"an arms race state push without data", "push_arms_race_state", true, {}, {}, {}},
        {"a question", "get_question_info", false, Info(question), {"GetQuestionTowerInfoEvent q7"}, {}},
        {"the question box",
         "claim_question_box",
         false,
         Rewards(),
         {"mask hidden", "GetQuestionTowerProcessRewardEvent"},
         rewards},
        {"a bounty collected", "collect_wanted", false, Rewards(), {"mask hidden"}, rewards},
        {"a bounty skipped", "skip_wanted", false, {}, {"mask hidden"}, {}},
        {"a trial tower reward", "collect_train_tower_reward", false, Info(Yield(*Rewards())), {}, rewards},
        {"an event tower chest",
         "claim_event_tower",
         false,
         Info(tower),
         {"ClaimEventTowerRewardEvent t1 chest 2"},
         {}},
        {"the daily quests refreshed",
         "get_daily_quest_set_info",
         true,
         JsonInfo("daily"),
         {"DailyQuestRefreshedEvent daily"},
         {}},
        {"a season chosen",
         "choose_sp_season",
         true,
         Info(SpQuestData{}),
         {"mask hidden", "ChooseSpSeasonSuccessEvent"},
         {}},
        {"a season choice of other data", "choose_sp_season", true, JsonInfo("s1"), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // Compared before Opened() runs its extra frames. The trace was already moved out by Local
        // or Reply, so whatever those frames record cannot change this result; the next Reset
        // discards it.
        EXPECT_EQ(c.local ? Local(c.name, c.info) : Reply(c.name, c.info), c.trace);
        EXPECT_EQ(Opened(), c.opened);
    }
}

TEST_F(EventRespondTest, ARewardEntryThatCannotBeReadIsLoggedAndTheEventStillComes) {
    // Three ways for the rewards to be unreadable: a number, a dictionary without yield_result,
    // and a text that does not parse as JSON. In each case the mask must still go down and the
    // refresh event must still come, so that a bad reward entry costs the player the popup and not
    // the screen's update.
    for (const Json& yield : {Json(3), Json::object({{"other", 1}}), Json("[[not json")}) {
        SCOPED_TRACE(yield.dump());
        Reset();
        EXPECT_EQ(Reply("claim_schedule_active_reward", JsonInfo({{"id", "e1"}, {"yield", yield}})),
                  (Trace{"mask hidden", "RefreshScheduledTaskView e1"}));
        EXPECT_EQ(Opened(), Names{});
        // Reset empties the log in each round, so every one of the three values has to cause its
        // own error line.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "claim_schedule_active_reward: the rewards are not shown"));
    }
}

TEST_F(EventRespondTest, ACreatedScheduledEventQueuesItsPopupOfTheEventsId) {
    Trace pushed;
    ForcePopUpManager::PushPopInfoAction.Add([&](ForcePopUpManager::PopInfoPtr info) {
        // The action hands over the base entry type. The cast shows whether the builder registered
        // under the kind made the entry, and gives access to the id it was built with.
        auto* entry = dynamic_cast<EventPopInfo*>(info.get());
        pushed.push_back(entry ? "pushed for " + entry->Id : "pushed another entry");
    });
    // Without the kind's builder nothing is queued.
    EXPECT_EQ(Reply("create_schedule", Info(std::string("e9"))), Trace{"CreateScheduledTask e9"});
    EXPECT_EQ(pushed, Trace{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ScheduledTaskPopInfo"));

    // The same command is sent twice with just this registration in between, so the queued entry
    // can be put down to the builder. The scheduled task event comes both times: a missing builder
    // does not hold it back.
    ForcePopupKinds::AddKind<EventPopInfo, std::string>(std::string(R::ScheduledTaskPopInfoKind));
    EXPECT_EQ(Reply("create_schedule", Info(std::string("e9"))), Trace{"CreateScheduledTask e9"});
    EXPECT_EQ(pushed, Trace{"pushed for e9"});
}

// ---- The question tower's answer.

TEST_F(EventRespondTest, AnAnsweredQuestionShowsItsRewardsWhoseClosingRaisesTheAdjustEvent) {
    // Rewards alone are not a QuestionTowerAnswerData, so the reaction does nothing; even the mask
    // stays up, since hiding it would have left a line.
    EXPECT_EQ(Reply("answer_question", Rewards()), Trace{}) << "a reply that is not the answer's triple";
    EXPECT_EQ(Opened(), Names{});

    Reset();
    // The first two strings reach the event in the same order, c2 as the player's own answer and
    // c3 as the correct one. The adjust event is absent from this trace: it waits for the reward
    // popup to close.
    EXPECT_EQ(Reply("answer_question", Info(QuestionTowerAnswerData{"c2", "c3", Rewards()})),
              (Trace{"mask hidden", "GetQuestionTowerRewardEvent c2 c3"}));
    ASSERT_EQ(Opened(), Names{"CommonReceivePopupView"});
    auto receive = UiViewParam::ParamAs<CommonReceiveIps>(ui.Screen("CommonReceivePopupView")->LastParam);
    // Asserted and not just expected, because the lines below call the action and dereference the
    // rewards.
    ASSERT_TRUE(receive && receive->AfterClosePopupAction);
    ASSERT_TRUE(receive->Yield);
    EXPECT_EQ(receive->Yield->Items.size(), 1u);
    receive->AfterClosePopupAction(receive->AfterCloseData);  // what the reward list does when it closes
    EXPECT_EQ(trace, Trace{"AdjustQuestionTowerProcessRewardEvent"});
}

// ---- Quests.

struct QuestCase {
    const char* what;
    // The set the focus hook reports; empty means that no set has the focus. The completed set is
    // qs1 in every case, so this value decides whether the screens react.
    std::optional<std::string> focused;
    QuestState state;
    Trace trace;
    Names opened;  // EditTeamPage, QuestStageListView and QuestListView were open before
    bool dialogue;
};

// The state at completion decides how much is closed. With qs1 focused in EditTeam, both the team
// editor and the stage list go; in StageList only the stage list goes and the editor page stays.
// In both, the state moves to Map, the quest list remains and the dialogue appears. With qs2 or
// nothing focused, the event is raised and all three screens stay.
TEST_F(EventRespondTest, CompletingTheFocusedQuestSetClosesTheQuestScreensAndTellsThePlayer) {
    const Names all{"EditTeamPage", "QuestStageListView", "QuestListView"};
    const std::vector<QuestCase> cases{
        {"the focused set from the team editor",
         "qs1",
         QuestState::EditTeam,
         {"QuestCompleteEvent qs1", "state Map"},
         {"CommonDialogue", "QuestListView"},
         true},
        {"the focused set from its stage list",
         "qs1",
         QuestState::StageList,
         {"QuestCompleteEvent qs1", "state Map"},
         {"CommonDialogue", "EditTeamPage", "QuestListView"},
         true},
        {"another set", "qs2", QuestState::EditTeam, {"QuestCompleteEvent qs1"}, all, false},
        {"no focused set", std::nullopt, QuestState::EditTeam, {"QuestCompleteEvent qs1"}, all, false},
    };
    for (const QuestCase& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        RespondFeatureHooks::FocusedQuestSetId = [&] { return c.focused; };
        RespondFeatureHooks::CurQuestState = [&] { return c.state; };
        RespondFeatureHooks::SetCurQuestState = [this](QuestState state) {
            trace.push_back(state == QuestState::Map ? "state Map" : "state other");
        };
        // Opened with a parameter on purpose. The later check looks for "QuestListView:SetData
        // none", which this opening does not produce, so it can only be met by the list being
        // shown again without one.
        ui.Open("QuestListView", std::make_shared<testsupport::TestScreenParam>("map"));
        ui.Open("QuestStageListView");
        ui.Open("EditTeamPage");
        // Drops the calls recorded while the three screens were opened; QuestStageListView and
        // EditTeamPage are opened without a parameter, and what is examined below should stem from
        // the completion alone.
        testsupport::LifecycleRecorder::Take();

        EXPECT_EQ(Local("quest_complete", Info(std::string("qs1"))), c.trace);
        EXPECT_EQ(Opened(), c.opened);
        const Names calls = testsupport::LifecycleRecorder::Take();
        const bool listShownAgain = std::find(calls.begin(), calls.end(), "QuestListView:SetData none") != calls.end();
        EXPECT_EQ(listShownAgain, c.dialogue) << "the quest list is shown again with no parameter";
        if (!c.dialogue) continue;
        auto dialogue = Dialogue();
        ASSERT_TRUE(dialogue);
        EXPECT_EQ(dialogue->Title, "T:quest_over_title");
        EXPECT_EQ(dialogue->Contents, "T:quest_over_desc");
        EXPECT_EQ(dialogue->Button0Contents, "T:quest_over_button");
        // No text for a second button and no close button: the notice offers the one button
        // labelled by quest_over_button.
        EXPECT_EQ(dialogue->Button1Contents, std::nullopt);
        EXPECT_FALSE(dialogue->ShowCloseBtn);
    }
}

// The hooks are null here because SetUp reset them. The completion must then be harmless: its
// event is raised, the name of the missing hook is logged and the open screen is left alone.
// Without a set id not even the event comes.
TEST_F(EventRespondTest, WithoutTheQuestScreensHooksACompletedSetOnlyRaisesItsEvent) {
    ui.Open("EditTeamPage");
    EXPECT_EQ(Local("quest_complete", Info(std::string("qs1"))), Trace{"QuestCompleteEvent qs1"});
    EXPECT_EQ(Opened(), Names{"EditTeamPage"});
    EXPECT_TRUE(log.Contains("FocusedQuestSetId"));
    EXPECT_EQ(Local("quest_complete", {}), Trace{}) << "a completion without the set's id";
}

TEST_F(EventRespondTest, PushedQuestSetsRefreshTheQuestRedPointOutsideTheCityOnly) {
    RespondFeatureHooks::UpdateQuestRedPointStatus = [this] { trace.push_back("quest red point"); };
    const std::vector<std::pair<SceneEnum, Trace>> cases{
        {SceneEnum::City, {"PushNewQuestSetEvent diff"}},
        {SceneEnum::Map, {"PushNewQuestSetEvent diff", "quest red point"}},
        {SceneEnum::Battle, {"PushNewQuestSetEvent diff", "quest red point"}},
        {SceneEnum::Gve, {"PushNewQuestSetEvent diff", "quest red point"}},
    };
    for (const auto& [scene, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(scene));
        // The scene is set by hand, without loading one, since the reaction reads this static
        // value. The event comes first in all four scenes and the red point follows it everywhere
        // but in City. ResetStatics restores the value after the test.
        SceneController::CurrentSceneState = scene;
        EXPECT_EQ(Local("push_diff", JsonInfo("diff")), expected);
    }
    EXPECT_EQ(Local("push_diff", {}), Trace{}) << "a push without its difference";
}

// ---- Stored settings.

TEST_F(EventRespondTest, AChallengeEventEndDeletesThePlayersTwoMarksAtOnceOnTheLocalCheckAndAgainOnTheReply) {
    // The mark keys end in the player's id, p1 for the fixture's user. Deleting must therefore hit
    // two exact keys and leave the p2 mark alone, even though it shares the ChallengeEventPreview
    // beginning.
    const std::vector<std::string> own{"ChallengeEventPreviewp1", "ChallengeEventOngoingp1"};
    auto mark = [&] {
        for (const std::string& key : own) ForcePopupMarks::SetText(key, "ce1");
    };
    auto held = [&] {
        Names found;
        for (const std::string& key : own)
            if (ForcePopupMarks::Has(key)) found.push_back(key);
        return found;
    };
    ForcePopupMarks::SetText("ChallengeEventPreviewp2", "ce1");  // another player's mark on the device
    mark();
    // Executed without Send and without a frame in between, so the next check sees what the local
    // check did synchronously, before the server has answered.
    Wire("challenge_event_finish")->Execute();
    EXPECT_EQ(held(), Names{}) << "gone inside the local check's event, before any frame";
    // Marked again while the request is under way, as an announcement screen might.
    mark();
    // Both conditions are needed. A pending count of zero also holds before the request has left,
    // so the request count must first show that the server received it. The ten seconds are an
    // upper limit for the loopback exchange; a timeout ends the test here.
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return server.RequestCount() > 0 && network->Manager->PendingRequestCount() == 0; },
                           std::chrono::seconds(10)));
    EXPECT_EQ(held(), Names{}) << "gone again on the reply";
    EXPECT_TRUE(ForcePopupMarks::Has("ChallengeEventPreviewp2"));

    // The saved store holds the deletion too.
    engine::Settings reread(Settings().FilePath());
    // Read through a second Settings object opened on the same file, so the check covers what was
    // written to disk and not just the values held in memory.
    EXPECT_FALSE(reread.HasKey("ChallengeEventPreviewp1"));
    EXPECT_TRUE(reread.HasKey("ChallengeEventPreviewp2"));
}

TEST_F(EventRespondTest, TheTrialTowerResetClearsTheEventTowerRedPointOfThePlayer) {
    PlayerPrefsUtil::SetInt(R::EventTowerRedPointKey, 1);
    EXPECT_EQ(Local("reset_train_twoer_ticket", {}), Trace{});
    // The key is stored with the player's id in front, as p1_event_tower_red_point. The default of
    // -1 tells the cases apart: a reset writes 0, whereas a deleted or never written key would
    // give -1.
    EXPECT_EQ(Settings().GetInt("p1_event_tower_red_point", -1), 0);
    EXPECT_EQ(engine::Settings(Settings().FilePath()).GetInt("p1_event_tower_red_point", -1), 0) << "saved";

    // Without a player state the reset is logged and stores nothing.
    UserDataUpdateManager::UserDataInstance = nullptr;
    // The command is built by hand with the user passed in, while the static player state is null.
    // That state is put back at the end of the test; the check before it is an EXPECT, so a failed
    // expectation does not skip the restoring.
    auto command = std::make_shared<respond_test::WireCommand>(1000, user, "reset_train_twoer_ticket", true);
    command->Execute();
    h.StepFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the event tower red point is kept"));
    UserDataUpdateManager::UserDataInstance = user;
}

// ---- Failures.

TEST_F(EventRespondTest, SilentRowsAndTheLuckyBagRefreshNeverReachTheCommonErrorHandling) {
    const int32_t code = 31717;  // a code the common handling shows as a tip
    // Each name is tried with both kinds of failure, since the server's and the local check's take
    // different paths. refresh_lucky_bag must stay last: Reset empties the log at the start of
    // each round, and the warning checked after the loop comes from that final round.
    for (const char* name : {"create_schedule", "clear_schedule_final_rewards", "refresh_schedule_progress",
                             "unregister_schedule_task", "claim_question_box", "refresh_lucky_bag"}) {
        SCOPED_TRACE(name);
        Reset();
        EXPECT_EQ(ServerFails(name, code), Trace{});
        EXPECT_EQ(LocalCheckFails(name, code), Trace{});
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refresh_lucky_bag failed: T:error_31717"))
        << "the lucky bag's server failure looks up its text";
    // The control group. The same code sent to these rows does show its tip, which proves that the
    // silence above belongs to the rows and is not due to a code the common handling ignores.
    for (const char* name : {"draw", "answer_question", "quest_complete", "throw_dice"}) {
        SCOPED_TRACE(name);
        Reset();
        EXPECT_EQ(ServerFails(name, code), Trace{"tip T:error_31717"}) << "the common handling";
    }
}

}  // namespace

}  // namespace event_respond_reactions_test
