// The HUD's event entries on the engine harness, against the loopback game server: the checks and their
// interval, the commands they send, the entries they build (a scheduled event's through the late-update
// queue), the carousel, the single combined entry, the entry buttons' countdowns and removals, and the
// background cost tests that open no shortage screen. The entries of kinds whose features come later are
// recording entries.

#include "features/events/hub/EventEntryHudView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/EventCommands.h"
#include "features/events/hub/EventHudEntries.h"
#include "features/events/hub/EventView.h"
#include "features/events/hub/tests/EventHubFixture.h"
#include "features/hud/HudView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/ui/RedPointButton.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/LoopbackTraffic.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

namespace eventhub_test {
namespace {

// "create_active_task" as the task feature will send it: the task's id.
class CreateActiveTaskCommand : public AbstractUserCommand {
public:
    CreateActiveTaskCommand(int64_t time, std::shared_ptr<::Data> data, std::string id)
        : AbstractUserCommand(time, std::move(data)), id_(std::move(id)) {}
    std::optional<std::string> Name() const override { return std::string("create_active_task"); }
    // The request is a two-element array: the command's name, then the common parameters with the
    // task's id added. That id is what Received() reads back from the server's log.
    nlohmann::ordered_json RequestData() const override {
        nlohmann::ordered_json parameters = GetCommonRequestParam();
        parameters["id"] = id_;
        return nlohmann::ordered_json::array({"create_active_task", std::move(parameters)});
    }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& info) override { info.Reset(); }

private:
    std::string id_;
};

// The entry of a kind whose feature comes later.
class RecordedEntry : public EventEntryButton {};

// Adds a game server, a connection to it and the panel to the hub fixture. A test first adds its
// design rows, then calls Hold for the player and Place for the panel, and after that drives the
// checks with Redraw or with RefreshView directly.
class EventEntryHudViewTest : public EventHubFixture {
protected:
    void SetUp() override {
        EventHubFixture::SetUp();
        // Statics outlive a single test in the same process, so they are put back before this test
        // registers its commands and connects.
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        RegisterEventCommands();
        // Registered by name with the task's id as its argument, so that a check can issue it.
        // TearDown empties the catalogue again.
        CommandCatalogue::AddIssued<CreateActiveTaskCommand, std::string>("create_active_task", false);
        auto& registry = engine::ComponentRegistry::Instance();
        // The registry is shared by the whole process, so only the first test registers the type
        // and later ones find it there.
        if (!registry.Find("RecordedEntry")) registry.Register<RecordedEntry>("RecordedEntry", engine::PhaseNone);
        // These four kinds get callbacks that log "set <id>" when an entry is set up and "red
        // <id>" when its dot is redrawn. They capture this fixture, so the rows must not outlive
        // it; the base TearDown clears them.
        for (EventType type : {EventType::SeasonEvent, EventType::Hopscotch, EventType::Sign, EventType::ArmsRace})
            EventEntryHudView::EntryRows[type] = {
                [this](EventEntryButton&, const std::string& id, EventEntryHudView&) { calls.push_back("set " + id); },
                [this](EventEntryButton&, const std::string& id) { calls.push_back("red " + id); }};
        PutEntryTemplates();
        // Counts every reported shortage, whatever its resource or amount, so a test can require
        // that there was none.
        shortages_ = AbstractUserCommand::NotEnoughResourceAction.Subscribe(
            [this](PlayerResourceEnum, int32_t, GdsEnumTaskType) { ++shortages; });
        // The reply echoes the requested id with a start at kNow, so an event the panel asks for
        // becomes one the player holds, and a later check can show it.
        server.Reply("create_schedule", [](const testsupport::GameServer::Request& request) {
            return Json{{"schedule_task", {{"id", request.parameters["id"]}, {"start_time", kNow}, {"tasks", Json::object()}}}};
        });
        // The key must be set before Connect, and a failed connection ends the set-up here, since
        // the tests that wait for answers would otherwise hang until their bound.
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
    }
    void TearDown() override {
        shortages_.Reset();
        // The panel goes while the engine, the player and the connection still exist, and the
        // frame after it lets the destruction finish. The pointer is null if the test never placed
        // a panel or has destroyed it with its parent.
        if (panelNode) h.Engine().Destroy(panelNode);
        h.StepFrames(1);
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        ConnectionSettings::ResetStaticFields();
        CommandCatalogue::Clear();
        // Last, because it clears the entry rows and the shared user data that the steps above may
        // still touch.
        EventHubFixture::TearDown();
    }

    // Puts one template for each entry type under the addresses that the design rows name in their
    // entry prefab fields. A reference is a node path from the template's root, then "#" and a
    // component type; with an empty path, as in "#engine::Button", it means the root itself.
    void PutEntryTemplates() {
        // Each entry's root carries an image and a button besides its own components, so that it
        // can be tapped.
        const auto button = [](const std::string& name, Json components, Json children) {
            Json all = Json::array({Type("engine::Image"), Type("engine::Button")});
            for (Json& component : components) all.push_back(std::move(component));
            return TemplateOf(Node(name, std::move(all), std::move(children)));
        };
        const Json red = Node("Red", Json::array({Type("RedPointButton", {{"RedPoint", Ref("Red/Dot")}})}),
                              Json::array({Node("Dot")}));
        const Json time = Node("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")}));
        h.Content().Put("Entries/Scheduled",
                        button("Scheduled",
                               Json::array({Type("ScheduledTaskHudEntry", {{"RedPointButton", Ref("Red#RedPointButton")},
                                                                          {"EndCountdownPanel", Ref("End")},
                                                                          {"StopCountdownPanel", Ref("Stop")},
                                                                          {"ShowTimeText", Ref("Time#ShowTimeText")},
                                                                          {"EnterButton", Ref("#engine::Button")}})}),
                               Json::array({red, Node("End"), Node("Stop"), time})));
        // The draw's time text sits inside TimeNode, so the entry can hide the whole node when the
        // draw does not show its end time.
        h.Content().Put("Entries/Draw",
                        button("Draw",
                               Json::array({Type("EventDrawHudEnter", {{"EnterButton", Ref("#engine::Button")},
                                                                      {"ShowTimeText", Ref("TimeNode/Time#ShowTimeText")},
                                                                      {"ShowTimeNode", Ref("TimeNode")}})}),
                               Json::array({Node("TimeNode", Json::array(), Json::array({time}))})));
        h.Content().Put("Entries/Recorded", button("Recorded", Json::array({Type("RecordedEntry")}), Json::array()));
    }

    // The panel under the base layer, in carousel mode or with its single entry.
    EventEntryHudView* Place(bool carousel) {
        // Paths count from the panel's root, so the references inside the single entry also begin
        // with "Single/", unlike those in an entry template, where the entry is itself the root.
        Json fields = {{"OpenCarousel", carousel}, {"SingleEntry", Ref("Single#TraceEventEnter")}, {"Content", Ref("Content")}};
        Json single = Node("Single",
                           Json::array({Type("engine::Image"), Type("engine::Button"),
                                        Type("TraceEventEnter", {{"RedPointButton", Ref("Single/Red#RedPointButton")},
                                                                 {"EnterButton", Ref("Single#engine::Button")},
                                                                 {"ShowTimeNode", Ref("Single/TimeNode")}})}),
                           Json::array({Node("Red", Json::array({Type("RedPointButton", {{"RedPoint", Ref("Single/Red/Dot")}})}),
                                             Json::array({Node("Dot")})),
                                        Node("TimeNode")}));
        Json root = Node("Events", Json::array({Type("EventEntryHudView", fields)}), Json::array({Node("Content"), single}));
        const auto parsed = engine::Template::Parse(TemplateOf(std::move(root)), "Events");
        panelNode = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Events");
        // One frame lets the components start. The combined entry's test reads ViewInfos straight
        // after this, which is why the player must be held before the panel is placed.
        h.StepFrames(1);
        return panelNode->GetComponent<EventEntryHudView>();
    }
    // One HUD redraw, as the HUD's slot makes it, then two frames for the queue and the templates.
    void Redraw() {
        // The redraw only leads to a check if the interval has passed on the game clock, so a test
        // that wants another check calls Pass(5) first.
        panel()->RefreshView();
        h.StepFrames(2);
    }
    // Needs a placed panel: it goes through panelNode without a null check.
    EventEntryHudView* panel() { return panelNode->GetComponent<EventEntryHudView>(); }
    // The entries under the content, "<key> on|off", in the order they were built.
    Names Entries() {
        Names entries;
        // Reads each node's own active flag, not whether its parents are active too.
        for (engine::Node* child : panelNode->Find("Content")->Children())
            entries.push_back(child->Name() + (child->ActiveSelf() ? " on" : " off"));
        return entries;
    }
    Names Received() const {
        Names names;
        // Lists the requests in the order of the server's log, for example "create_schedule due".
        // A request without an id keeps the trailing space after its name.
        for (const auto& request : server.Requests()) names.push_back(request.name + " " + request.parameters.value("id", ""));
        return names;
    }
    // Empties the log as it returns it, so each expectation sees only the calls made since the
    // last Take().
    Names Take() { return std::exchange(calls, {}); }
    // The key of the event the recording hub was last opened on; empty without a screen or an event.
    std::string OpenedOn() {
        // The cast gives null when the hub was opened with a parameter of another type, such as
        // the plain bool of a later press, and the result is then empty as well.
        testsupport::TestScreen* screen = ui->Screen(EventView::Name);
        auto param = screen ? UiViewParam::ParamAs<EventViewIps>(screen->LastParam) : nullptr;
        return param ? EventView::GetId(param->EventType, param->Id) : std::string();
    }

    // Declared before the connection, so it is destroyed after it: members go in reverse order.
    // The harness it is built on belongs to the base class and therefore exists first.
    testsupport::GameServer server{testsupport::GameServer::WakingHarness(h)};
    std::optional<testsupport::LoopbackNetwork> network;
    engine::Node* panelNode = nullptr;
    int shortages = 0;
    Event<PlayerResourceEnum, int32_t, GdsEnumTaskType>::Subscription shortages_;
};

// The player holds s10 but neither the event "due" nor active task 1, so the first check has one
// entry to build and two commands to send.
TEST_F(EventEntryHudViewTest, ChecksRunEveryCheckIntervalOfTheGameClockAndNotWhileAGuideRuns) {
    data.Add("ScheduledTask", ScheduledRow("s10", 10));
    data.Add("ScheduledTask", ScheduledRow("due", 20));
    data.Add("ActiveTask", ActiveTaskRow(1));
    Hold(Json{{"schedule_tasks", {{"s10", HeldEvent("s10", kNow - 50)}}}});
    Place(true);

    // The template's reference count shows whether a load was asked for, which the entry list
    // alone cannot tell: it is empty during a load as well.
    const auto entryLoads = [this] { return h.Assets().RefCount("Entries/Scheduled", engine::AssetKind::Template); };
    panel()->RefreshView();
    EXPECT_EQ(entryLoads(), 0) << "the scheduled event's entry waits for the late-update queue";
    EXPECT_EQ(Entries(), Names{});
    // Waiting for both answers also steps enough frames for the late-update queue to run and s10's
    // entry to be built.
    ASSERT_TRUE(network->UntilAnswered(server, 2));
    EXPECT_EQ(Received(), (Names{"create_schedule due", "create_active_task 1"}));
    EXPECT_EQ(Entries(), (Names{"ScheduledTask-s10 on"}));

    // 3 s later nothing runs; 5 s after the check the next one runs, and sends neither command again.
    Pass(3);
    // The length of the queue tells whether a check ran: a check adds one action for each held
    // scheduled event, even for one that already has its entry.
    size_t before = MainThreadDelegateAction::PendingCount();
    panel()->RefreshView();
    EXPECT_EQ(MainThreadDelegateAction::PendingCount(), before);
    Pass(2);
    before = MainThreadDelegateAction::PendingCount();
    panel()->RefreshView();
    // The first answer made "due" a held event, so the count rises by two where the first check
    // had only s10 to queue.
    EXPECT_EQ(MainThreadDelegateAction::PendingCount(), before + 2) << "both held events are shown now";
    h.StepFrames(3);
    // s10 was queued again but keeps its single entry, and "due" is built hidden because the
    // carousel already shows s10.
    EXPECT_EQ(Entries(), (Names{"ScheduledTask-s10 on", "ScheduledTask-due off"}));

    TutorialManager::IsGuiding = true;
    // The interval has passed, so the guide is the only thing left that can keep this check from
    // running.
    Pass(5);
    before = MainThreadDelegateAction::PendingCount();
    panel()->RefreshView();
    EXPECT_EQ(MainThreadDelegateAction::PendingCount(), before) << "a guide runs";
    TutorialManager::IsGuiding = false;
    // The player now lacks the active task again, which alone would make the next check ask for
    // it; the list of requests must still not grow.
    user->ActiveTasks.reset();
    Pass(5);
    Redraw();
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.RequestCount() >= 2; }, testsupport::kLoopbackHangBound));
    h.StepFrames(2);
    EXPECT_EQ(Received(), (Names{"create_schedule due", "create_active_task 1"})) << "once per component";
}

TEST_F(EventEntryHudViewTest, TheHudsRedrawRunsThePanelsCheckThroughItsSlot) {
    data.Add("ScheduledTask", ScheduledRow("s10", 10));
    Hold(Json{{"schedule_tasks", {{"s10", HeldEvent("s10", kNow - 50)}}}});
    Place(true);
    engine::Node* hudNode = ui->Layer(UiLayerEnum::Base)->CreateChild("Hud");
    HudView* hud = hudNode->AddComponent<HudView>();
    // The slot is handed only the HUD, so the panel has to be under the HUD's node before the slot
    // is called.
    panelNode->SetParent(hudNode);
    ASSERT_TRUE(HudView::Slots.EventEntryHudView);
    HudView::Slots.EventEntryHudView(*hud);
    h.StepFrames(3);
    EXPECT_EQ(Entries(), (Names{"ScheduledTask-s10 on"}));
    // The HUD leaves the static events it listens to before the fixture goes.
    h.Engine().Destroy(hudNode);
    // The panel went with its parent. Without this, TearDown would destroy the same node a second
    // time.
    panelNode = nullptr;
    h.StepFrames(1);
}

TEST_F(EventEntryHudViewTest, RequirementsThePlayerLacksKeepTheirEventsAwayWithoutAShortageNotice) {
    // Each needs more gems than the player holds; a reported shortage would raise the city's shortage screen.
    const Json gems = Json::array({Json::array({"c", Json::array({"p-gem", 100})})});
    // The three rows put the same cost in three places: the scheduled event's requirements, the
    // active task's unlock cost and the draw's unlock cost. The first two would otherwise lead to
    // a command and the third to an entry.
    Json rich = ScheduledRow("rich", 10);
    rich["requirements"] = gems;
    data.Add("ScheduledTask", rich);
    Json task = ActiveTaskRow(1);
    task["unlock_cost"] = gems;
    data.Add("ActiveTask", task);
    Json lockedDraw = DrawRow("7");
    lockedDraw["unlock_cost"] = gems;
    data.Add("EventDraw", lockedDraw);
    Hold();
    Place(true);
    // Seven redraws 5 s apart each fall on a new check. The 35 s they take end well before the
    // draw's fight end at kNow + 100, so it is the cost and not the time that keeps the draw away.
    for (int i = 0; i < 7; ++i) {
        Redraw();
        Pass(5);
    }
    h.StepFrames(5);
    EXPECT_EQ(shortages, 0);
    EXPECT_EQ(Received(), Names{});
    EXPECT_EQ(Entries(), Names{});
}

TEST_F(EventEntryHudViewTest, CreatedAndClearedScheduledEventsAddAndRemoveTheirEntries) {
    data.Add("ScheduledTask", ScheduledRow("s10", 10));
    Hold();
    Place(true);
    // The event is written into the player's data by hand before the notice goes out, and no
    // redraw is made, so the entry can be traced to the notice.
    ScheduledTaskData scheduled;
    scheduled.Id = "s10";
    scheduled.StartTime = kNow;
    (*user->ScheduledTask)["s10"] = scheduled;
    ViewRespondListener::CreateScheduledTask.Invoke("s10");
    // One frame for the late-update queue and one for the template.
    h.StepFrames(2);
    EXPECT_EQ(Entries(), (Names{"ScheduledTask-s10 on"}));
    // The event is still in the player's data here: the notice itself takes the entry away.
    ViewRespondListener::ClearScheduledTask.Invoke("s10");
    h.StepFrames(1);
    EXPECT_EQ(Entries(), Names{});
    // The panel must forget the entry as well as destroy its node, or a later check would find a
    // key whose node is gone.
    EXPECT_EQ(panel()->Entry("ScheduledTask-s10"), nullptr);
}

TEST_F(EventEntryHudViewTest, TheCarouselShowsOneEntryAtATimeAndTurnsOnItsTimer) {
    data.Add("EventDraw", DrawRow("7"));
    data.Add("EventDraw", DrawRow("8"));
    data.Add("ScheduledTask", ScheduledRow("s10", 10));
    Hold(Json{{"schedule_tasks", {{"s10", HeldEvent("s10", kNow - 50)}}}});
    Place(true);
    Redraw();
    h.StepFrames(2);
    // The draws come first although s10 is held from the start, because a scheduled event's entry
    // goes through the queue and is built later. The first entry built is the visible one.
    EXPECT_EQ(Entries(), (Names{"EventDraw-7 on", "EventDraw-8 off", "ScheduledTask-s10 off"}));

    // The timer started at the check interval's value: the first turn comes once the engine clock is 5 + 10.
    h.StepSeconds(16 - h.Engine().Time());
    // At 16 the turn due at 15 has happened and the next, at 25, has not. Staying a second past
    // each turn keeps the test clear of the exact moment.
    EXPECT_EQ(Entries(), (Names{"EventDraw-7 off", "EventDraw-8 on", "ScheduledTask-s10 off"}));
    // From 16 to 26, past the turn at 25.
    h.StepSeconds(10);
    EXPECT_EQ(Entries(), (Names{"EventDraw-7 off", "EventDraw-8 off", "ScheduledTask-s10 on"}));

    // Removing the visible scheduled event leaves none visible until the next turn; any other kind turns at once.
    panel()->ClearScheduledTaskHudEntry("s10");
    h.StepFrames(1);
    EXPECT_EQ(Entries(), (Names{"EventDraw-7 off", "EventDraw-8 off"}));
    // The next turn, at 35, starts over from the first entry, because the visible one was last in
    // the list when it was removed.
    h.StepSeconds(10);
    EXPECT_EQ(Entries(), (Names{"EventDraw-7 on", "EventDraw-8 off"}));
    // Entry 8 is hidden, yet its removal turns the carousel at once; with a single entry left, the
    // turn lands on entry 7 again.
    panel()->ClearEventDrawHudEntry("8", EventType::EventDraw);
    h.StepFrames(1);
    EXPECT_EQ(Entries(), (Names{"EventDraw-7 on"}));

    // With one entry every turn hides and shows the same one.
    for (int turn = 0; turn < 2; ++turn) {
        h.StepSeconds(10);
        EXPECT_EQ(Entries(), (Names{"EventDraw-7 on"}));
        // The index has to wrap to 0 on each turn, since 1 would be past the end of the list.
        EXPECT_EQ(panel()->CarouselIndex(), 0);
    }
}

TEST_F(EventEntryHudViewTest, AScheduledEntryShownAgainByTheCarouselCountsTheEventsTrueTimeLeft) {
    data.Add("EventDraw", DrawRow("7"));
    data.Add("ScheduledTask", ScheduledRow("s10", 10));
    Hold(Json{{"schedule_tasks", {{"s10", HeldEvent("s10", kNow - 50)}}}});
    Place(true);
    Redraw();
    h.StepFrames(2);
    ASSERT_EQ(Entries(), (Names{"EventDraw-7 on", "ScheduledTask-s10 off"}));
    // Reads the seconds from the text component itself, which can also be done while the entry is
    // hidden.
    const auto shownSeconds = [this] {
        return panel()->Entry("ScheduledTask-s10")->GetNode()->Find("Time")->GetComponent<ShowTimeText>()->Seconds();
    };
    const int32_t start = user->GetScheduledTaskRemainTime(kNow, "s10");
    // The hidden entry already has its full time when it is built, before the carousel has shown
    // it once.
    ASSERT_EQ(shownSeconds(), start);
    // 60 s of carousel, the game clock following second by second: the entry was hidden for half of them.
    for (int second = 0; second < 60; ++second) {
        // Two clocks have to move together: the remaining time comes from the game clock set here,
        // and the carousel turns on the engine clock stepped below.
        SetNow(UserDataUpdateManager::Time + 1);
        h.StepSeconds(1.0);
    }
    // Turns at 15, 25, 35, 45 and 55 make five changes between two entries, so the one that began
    // hidden is now visible.
    ASSERT_EQ(Entries(), (Names{"EventDraw-7 off", "ScheduledTask-s10 on"}));
    EXPECT_EQ(shownSeconds(), user->GetScheduledTaskRemainTime(UserDataUpdateManager::Time, "s10"));
    // A text that counted only while visible would lack the hidden seconds and show more than
    // this.
    EXPECT_EQ(shownSeconds(), start - 60);
}

TEST_F(EventEntryHudViewTest, EachKindIsOfferedByItsOpenRuleAndFoundAgainRedrawsItsDot) {
    // Both draws have draw_off set, so the player's expire_draws flag decides: true keeps "off"
    // away and false lets "on" through. In the same way sign-in 2 is kept out by its status 2, and
    // the race "unheld" by not being among the player's races.
    data.Add("EventDraw", DrawRow("off", true));
    data.Add("EventDraw", DrawRow("on", true));
    data.Add("Hopscotch", HopscotchRow("h"));
    data.Add("Sign", SignRow("1"));
    data.Add("Sign", SignRow("2"));
    data.Add("ArmsRace", ArmsRaceRow("1"));
    data.Add("ArmsRace", ArmsRaceRow("unheld"));
    data.Add("SeasonEvent", SeasonRow("se"));
    Hold(Json{{"expire_draws", {{"off", true}, {"on", false}}},
              {"daily_bonus", {{"1", HeldSign("1", 1)}, {"2", HeldSign("2", 2)}}},
              {"arms_races", {{"1", {{"id", "1"}}}}}});
    // Added after Hold, because Hold replaces the player with a newly parsed one.
    SeasonEvent seasonEvent;
    seasonEvent.Id = "se";
    user->SeasonEvents.emplace("se", seasonEvent);
    Place(true);
    Redraw();
    h.StepFrames(2);
    EXPECT_EQ(Entries(), (Names{"EventDraw-on on", "SeasonEvent-se off", "Hopscotch-h off", "Sign-1 off", "ArmsRace-1 off"}));
    // The draw is missing here since its row is not a recording one. The two "set 1" are the
    // sign-in and the arms race, which share the id but not the key.
    EXPECT_EQ(Take(), (Names{"set se", "set h", "set 1", "set 1"}));
    Pass(5);
    Redraw();
    // The "red 1" is therefore the sign-in's. No "set" appears, since an entry that is found again
    // is not set up a second time.
    EXPECT_EQ(Take(), (Names{"red h", "red 1"})) << "the season event and the arms race redraw nothing";
    EXPECT_EQ(Entries().size(), 5u);
}

TEST_F(EventEntryHudViewTest, AScheduledEventPastItsMissionsCountsDownToItsExpiryAndLeaves) {
    data.Add("ScheduledTask", ScheduledRow("late", 10));
    data.Add("ScheduledTask", ScheduledRow("over", 20));
    // "late" ended its missions 100 s ago and expires in 300 s; "over" has expired already.
    Hold(Json{{"schedule_tasks", {{"late", HeldEvent("late", kNow - 700)}, {"over", HeldEvent("over", kNow - 1000)}}}});
    Place(true);
    Redraw();
    h.StepFrames(2);
    EXPECT_EQ(Entries(), (Names{"ScheduledTask-late on"})) << "an expired entry is never added";
    engine::Node* entry = panel()->Entry("ScheduledTask-late")->GetNode();
    // Once the missions are over, the entry shows its stop panel in place of its end panel.
    EXPECT_TRUE(entry->Find("Stop")->ActiveSelf());
    EXPECT_FALSE(entry->Find("End")->ActiveSelf());
    EXPECT_EQ(entry->Find("Time")->GetComponent<ShowTimeText>()->Seconds(), 300);
    // No redraw is made in these 300 s, so it is the entry's own countdown that removes it.
    Pass(300);
    h.StepFrames(1);
    EXPECT_EQ(Entries(), Names{});
    EXPECT_EQ(panel()->Entry("ScheduledTask-late"), nullptr);
}

TEST_F(EventEntryHudViewTest, ALuckyDrawCountsDownToItsFightEndOnlyWhenItShowsTheEndTime) {
    // The timed draw is built first, so it is the one shown and counting.
    data.Add("EventDraw", DrawRow("timed", false, true));
    data.Add("EventDraw", DrawRow("quiet"));
    Hold();
    Place(true);
    Redraw();
    h.StepFrames(2);
    EXPECT_EQ(Entries(), (Names{"EventDraw-timed on", "EventDraw-quiet off"}));
    EXPECT_FALSE(panel()->Entry("EventDraw-quiet")->GetNode()->Find("TimeNode")->ActiveSelf());
    EXPECT_TRUE(panel()->Entry("EventDraw-timed")->GetNode()->Find("TimeNode")->ActiveSelf());
    // The draw's window ends its fight at kNow + 100, which gives the 100 s expected here.
    EXPECT_EQ(panel()->Entry("EventDraw-timed")->GetNode()->Find("TimeNode/Time")->GetComponent<ShowTimeText>()->Seconds(),
              100);
    Pass(100);
    h.StepFrames(1);
    EXPECT_EQ(Entries(), (Names{"EventDraw-quiet on"})) << "the timed draw removed itself and the carousel turned";
    // "quiet" has the same window and is also past its fight end, but it runs no countdown and no
    // check is made, so nothing removes it.
    Pass(50);
    EXPECT_EQ(Entries(), (Names{"EventDraw-quiet on"}));
}

TEST_F(EventEntryHudViewTest, TwoChecksBeforeTheTemplateArrivesLeaveOneEntry) {
    data.Add("EventDraw", DrawRow("7"));
    Hold();
    Place(true);
    // This is the harness's Hold, which keeps the asset from arriving; the fixture's Hold above
    // sets the player.
    h.Hold("Entries/Draw");
    Redraw();
    Pass(5);
    // The interval has passed, so this is a second real check. It comes while the first load is
    // still waiting and must not lead to a second entry.
    Redraw();
    h.Unhold("Entries/Draw");
    h.StepFrames(3);
    EXPECT_EQ(Entries(), (Names{"EventDraw-7 on"}));
}

TEST_F(EventEntryHudViewTest, TheCombinedEntryShowsTheFirstCountAndOpensItsEventOnlyOnItsFirstPress) {
    ui->AddScreenTemplate(EventView::Name);
    // The order of -10 puts the scheduled event ahead of the other two, and its empty task list
    // gives it a count of 0, so the combined entry has to look further for a count to show.
    data.Add("ScheduledTask", ScheduledRow("s10", -10));
    data.Add("Hopscotch", HopscotchRow("h"));
    Json sign = SignRow("3");
    sign["is_receive_rewards"] = true;
    data.Add("Sign", sign);
    Hold(Json{{"schedule_tasks", {{"s10", HeldEvent("s10", kNow - 50)}}},
              {"hopscotches", {{"h", {{"multi_rewards", {{"0", 2}}}}}}},
              {"daily_bonus", {{"3", HeldSign("3", 1)}}}});
    EventEntryHudView* hud = Place(false);
    ASSERT_EQ(hud->ViewInfos.size(), 3u);
    EXPECT_EQ(hud->ViewInfos[0].Id, "s10");
    // The last tab is the sign-in with the id 3.
    EXPECT_EQ(hud->GetOrder(hud->ViewInfos[2]), 1503);
    Redraw();
    engine::Node* single = panelNode->Find("Single");
    EXPECT_TRUE(single->ActiveSelf());
    // The board holds a reward of 2 but adds only a mark of 1, and the search stops there: the
    // sign-in's count is not added to it.
    EXPECT_EQ(single->Find("Red")->GetComponent<RedPointButton>()->Number, 1) << "the board's red mark, after s10's 0";

    // The board has nothing left: the sign-in's count shows.
    user->HopscotchDictionary->clear();
    single->GetComponent<TraceEventEnter>()->RefreshRed();
    EXPECT_EQ(single->Find("Red")->GetComponent<RedPointButton>()->Number, 1);
    user->SignDictionary->clear();
    // This time the refresh comes through the notice and not by a direct call, and with no count
    // left the dot is switched off.
    ViewRespondListener::RefreshScheduledTaskView.Invoke("s10");
    EXPECT_EQ(single->Find("Red")->GetComponent<RedPointButton>()->Number, 0);
    EXPECT_FALSE(single->Find("Red/Dot")->ActiveSelf());

    h.Tap(single->Path());
    h.StepFrames(3);
    EXPECT_EQ(OpenedOn(), "ScheduledTask-s10");
    ui->Manager().CloseUi(EventView::Name);
    h.StepFrames(2);
    h.Tap(single->Path());
    h.StepFrames(3);
    // The cast on a pointer gives null for another type, so the assertion below also proves that
    // the second press passed no event.
    const bool* flag = std::any_cast<bool>(&ui->Screen(EventView::Name)->LastParam);
    ASSERT_TRUE(flag);
    EXPECT_TRUE(*flag);
    // Both presses make the click sound, whichever parameter they open the hub with.
    EXPECT_EQ(Take(), (Names{"click", "click"}));
}

TEST_F(EventEntryHudViewTest, AnEntryButtonOpensTheHubOnItsEvent) {
    ui->AddScreenTemplate(EventView::Name);
    data.Add("EventDraw", DrawRow("7"));
    Hold();
    Place(true);
    Redraw();
    h.StepFrames(2);
    h.Tap(panel()->Entry("EventDraw-7")->GetNode()->Path());
    h.StepFrames(3);
    // The hub gets the event of the pressed entry as its parameter, here under the same key as the
    // entry's node.
    EXPECT_EQ(OpenedOn(), "EventDraw-7");
    EXPECT_EQ(Take(), (Names{"click"}));
}

}  // namespace
}  // namespace eventhub_test
