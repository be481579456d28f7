/*
 * Builds the screen and the server side on which tests of the scheduled event page and its popup
 * run. Small node helpers assemble Json templates whose Ref strings tie component fields to child
 * nodes by path. SetUp registers these templates, prepares the claim replies and connects the
 * network; HoldEvents then supplies the rows, missions and held records, and OpenPage opens the
 * hub on one event. The other helpers read the screen by node path, list the requests, or hold
 * server replies back so that a test can look at the state in between.
 */
#include "features/events/scheduled/tests/ScheduledTaskPageFixture.h"

#include <chrono>
#include <tuple>

#include "features/events/hub/EventView.h"
#include "features/events/scheduled/ScheduledTaskItem.h"
#include "features/events/scheduled/ScheduledTaskRegistration.h"
#include "net/CommandCatalogue.h"
#include "net/HeartBeatCommand.h"
#include "net/NetworkManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace scheduled_page_test {

using eventhub_test::Node;
using eventhub_test::Ref;
using eventhub_test::TemplateOf;
using eventhub_test::Type;
using namespace std::chrono_literals;

namespace {

Json Texted(const std::string& name, std::pair<float, float> at = {0, 0}) {
    return Node(name, Json::array({Type("engine::Text")}), Json::array(), at);
}
Json Tapped(const std::string& name, std::pair<float, float> at, Json children = Json::array()) {
    return Node(name, Json::array({Type("engine::Image"), Type("engine::Button")}), std::move(children), at);
}
// The prefix is the path of the node that will hold Red, counted from the template's root. It must
// match the real parent, as the two Refs are built from it: "Tabs/Tab" gives "Tabs/Tab/Red/Dot".
Json Red(const std::string& prefix) {
    return Node("Red",
                Json::array({Type("RedPointButton", {{"RedPoint", Ref(prefix + "/Red/Dot")},
                                                     {"Num", Ref(prefix + "/Red/Num#engine::Text")}})}),
                Json::array({Node("Dot"), Texted("Num")}));
}
// Works on its own copy of the node. The children keep their own flag but count as hidden for as
// long as this parent is inactive.
Json Inactive(Json node) {
    node["active"] = false;
    return node;
}
// A container with a layout group that spaces its children 20 apart, so the entries in it need no
// positions of their own.
Json Row(const std::string& name, std::pair<float, float> at, Json children, bool vertical = false) {
    return Node(name,
                Json::array({Type(vertical ? "engine::VerticalLayoutGroup" : "engine::HorizontalLayoutGroup",
                                  {{"spacing", 20}})}),
                std::move(children), at);
}

// The Fixed panel under `at`, its parts named from `p`.
Json FixedPanel(const std::string& p) {
    // The path p has to end in "Fixed", the name given to the node here, or the Refs miss their
    // targets. The page and the popup can both pass "Fixed", because paths start at the root of
    // each template. Award and Tip stand 800 apart, so positions tell them apart.
    return Node(
        "Fixed",
        Json::array({Type("ScheduledTaskFixedTopPanel", {{"CurrentNumberText", Ref(p + "/Number#engine::Text")},
                                                         {"GetNumberPanel", Ref(p + "/Get")},
                                                         {"GetNumberText", Ref(p + "/Get/Number#engine::Text")},
                                                         {"ProgressSlider", Ref(p + "/Bar#engine::Slider")},
                                                         {"GetAwardButton", Ref(p + "/Award#engine::Button")},
                                                         {"FloatTarget", Ref(p + "/Tip#FloatTarget")}})}),
        Json::array({Texted("Number"), Node("Get", Json::array(), Json::array({Texted("Number")})),
                     Node("Bar", Json::array({Type("engine::Slider")})), Tapped("Award", {-400, 0}),
                     Node("Tip", Json::array({Type("engine::Image"), Type("FloatTarget")}), Json::array(), {400, 0})}),
        {0, 300});
}

Json MultiplePanel(const std::string& p) {
    // A step sits inside Content, so its Refs run through that node: for "Multiple" the claim
    // button is "Multiple/Content/Step/Claim".
    const std::string item = p + "/Content/Step";
    // The step is a pattern to copy, named by ScheduledTaskPrizeItemTemplates, and is inactive so
    // that the pattern itself does not show among the steps. Reward is the one child that no field
    // refers to.
    Json step =
        Inactive(Node("Step",
                      Json::array({Type("ScheduledTaskPrizeItem", {{"NeedNumberText", Ref(item + "/Need#engine::Text")},
                                                                   {"CanCollectPanel", Ref(item + "/Can")},
                                                                   {"MaskPanel", Ref(item + "/Mask")},
                                                                   {"Button", Ref(item + "/Claim#engine::Button")}})}),
                      Json::array({Texted("Need"), Node("Can"), Node("Mask"), Tapped("Claim", {0, 0}),
                                   Node("Reward", Json::array({Type("FloatTarget")}))})));
    return Node(
        "Multiple",
        Json::array({Type("ScheduledTaskMultipleTopPanel",
                          {{"CurrentNumberText", Ref(p + "/Number#engine::Text")},
                           {"ProgressSlider", Ref(p + "/Bar#engine::Slider")},
                           {"ScheduledTaskPrizeItemTemplates", Ref(item + "#ScheduledTaskPrizeItem")},
                           {"Content", Ref(p + "/Content")},
                           {"FloatTarget", Ref(p + "/Tip#FloatTarget")}})}),
        Json::array({Texted("Number"), Node("Bar", Json::array({Type("engine::Slider")})),
                     Row("Content", {0, 0}, Json::array({step})),
                     Node("Tip", Json::array({Type("engine::Image"), Type("FloatTarget")}), Json::array(), {400, 0})}),
        {0, 300});
}

// Holds everything a ScheduledTaskItem is bound to. Tab, column and card are inactive patterns,
// each placed inside the container that its Content field names. Renaming a node means changing
// the Refs that pass through it as well.
Json PageTemplate() {
    // The tab button refers to its own node for Button, "Tabs/Tab#engine::Button", while its marks
    // and texts are children. The column below follows the same scheme without Locked and
    // InViewable.
    Json tab = Inactive(
        Node("Tab",
             Json::array({Type("engine::Image"), Type("engine::Button"),
                          Type("ScheduledTaskTabButton", {{"NameText", Ref("Tabs/Tab/Name#engine::Text")},
                                                          {"RedPointButton", Ref("Tabs/Tab/Red#RedPointButton")},
                                                          {"Button", Ref("Tabs/Tab#engine::Button")},
                                                          {"CheckMark", Ref("Tabs/Tab/Check")},
                                                          {"Locked", Ref("Tabs/Tab/Locked")},
                                                          {"InViewable", Ref("Tabs/Tab/Far")}})}),
             Json::array({Texted("Name"), Red("Tabs/Tab"), Node("Check"), Node("Locked"), Node("Far")})));
    Json column = Inactive(Node(
        "Column",
        Json::array({Type("engine::Image"), Type("engine::Button"),
                     Type("ScheduledTaskColumnButton", {{"NameText", Ref("Columns/Column/Name#engine::Text")},
                                                        {"RedPointButton", Ref("Columns/Column/Red#RedPointButton")},
                                                        {"Button", Ref("Columns/Column#engine::Button")},
                                                        {"CheckMark", Ref("Columns/Column/Check")}})}),
        Json::array({Texted("Name"), Red("Columns/Column"), Node("Check")})));
    const std::string c = "Cards/Card";
    // Claim and Go lie 600 apart on the card, so a tap aimed at the position of one does not meet
    // the other.
    Json card = Inactive(
        Node("Card",
             Json::array({Type("ScheduledTaskItemCard", {{"TaskConditionText", Ref(c + "/Condition#engine::Text")},
                                                         {"PointNumberText", Ref(c + "/Point#engine::Text")},
                                                         {"ScheduleProgressText", Ref(c + "/Progress#engine::Text")},
                                                         {"ScheduleTaskTimesText", Ref(c + "/Times#engine::Text")},
                                                         {"GetAwardButton", Ref(c + "/Claim#engine::Button")},
                                                         {"GoNowButton", Ref(c + "/Go#engine::Button")},
                                                         {"Lock", Ref(c + "/Lock")},
                                                         {"Collected", Ref(c + "/Collected")},
                                                         {"Expired", Ref(c + "/Expired")},
                                                         {"CoinIcon", Ref(c + "/Coin#engine::Image")}})}),
             Json::array({Texted("Condition"), Texted("Point"), Texted("Progress"), Texted("Times"),
                          Tapped("Claim", {300, 0}), Tapped("Go", {-300, 0}), Node("Lock"), Node("Collected"),
                          Node("Expired"), Node("Coin", Json::array({Type("engine::Image")}))})));
    // A brace list made only of pairs that start with a string becomes a Json object. An entry of
    // another shape would turn the whole list into an array and lose the field names.
    const Json fields = {{"EndCountdownPanel", Ref("End")},
                         {"StopCountdownPanel", Ref("Stop")},
                         {"ShowTimeText", Ref("Time#ShowTimeText")},
                         {"FixedPanel", Ref("Fixed#ScheduledTaskFixedTopPanel")},
                         {"MultiplePanel", Ref("Multiple#ScheduledTaskMultipleTopPanel")},
                         {"TabButtonTemplates", Ref("Tabs/Tab#ScheduledTaskTabButton")},
                         {"ColumnButtonTemplates", Ref("Columns/Column#ScheduledTaskColumnButton")},
                         {"TaskItemTemplates", Ref("Cards/Card#ScheduledTaskItemCard")},
                         {"TabButtonContent", Ref("Tabs")},
                         {"ColumnButtonContent", Ref("Columns")},
                         {"TaskItemContent", Ref("Cards")},
                         {"TipPanel", Ref("Cards/Tip")},
                         {"TipText", Ref("Cards/Tip/Text#engine::Text")},
                         {"WaitRefreshNode", Ref("Wait")},
                         {"GotoExchangeShopButton", Ref("Shop#engine::Button")}};
    // The tip is a child of Cards next to the card pattern, so the vertical layout places it in
    // line with the cards, and the path "Cards/Tip" in the fields depends on that.
    return Node(
        "Page", Json::array({Type("ScheduledTaskItem", fields)}),
        Json::array({Node("End"), Node("Stop"), Node("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")})),
                     FixedPanel("Fixed"), MultiplePanel("Multiple"), Row("Tabs", {0, 800}, Json::array({tab})),
                     Row("Columns", {0, 500}, Json::array({column})),
                     Row("Cards", {0, -300},
                         Json::array({card, Node("Tip", Json::array(), Json::array({Texted("Text")}))}), true),
                     Node("Wait"), Tapped("Shop", {-400, 800})}));
}

// The popup reuses both panels of the page but has no tabs, columns or cards. Two buttons, Close
// and Later, are bound to the same CloseButtons field, and the three buttons stand 400 apart in
// one line.
Json PopupBody() {
    const Json fields = {{"CloseButtons", Json::array({Ref("Close#engine::Button"), Ref("Later#engine::Button")})},
                         {"EndCountdownPanel", Ref("End")},
                         {"ShowTimeText", Ref("Time#ShowTimeText")},
                         {"FixedPanel", Ref("Fixed#ScheduledTaskFixedTopPanel")},
                         {"MultiplePanel", Ref("Multiple#ScheduledTaskMultipleTopPanel")},
                         {"JumpToViewButton", Ref("Jump#engine::Button")}};
    return Node("Body", Json::array({Type("ScheduledTaskPopItem", fields)}),
                Json::array({Node("End"), Node("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")})),
                             FixedPanel("Fixed"), MultiplePanel("Multiple"), Tapped("Close", {-400, -600}),
                             Tapped("Later", {0, -600}), Tapped("Jump", {400, -600})}));
}

}  // namespace

// Three tabs of one kDay and no final period give missions for 3 * kDay, and the expiry adds one
// more kDay. An event has either the single fixed reward or three steps at 100, 300 and 600
// points; the other list stays empty, so one row covers one kind of panel.
Json EventRow(const std::string& id, bool fixed, int32_t order) {
    Json row = eventhub_test::ScheduledRow(id, order);
    row["unlock_interval"] = kDay;
    row["final_period"] = 0;
    row["expire_period"] = kDay;
    row["view_next_amount"] = 1;
    row["float_info"] = "info_" + id;
    row["popup_prefab"] = kPopupBody;
    // This has to equal the content name under which SetUp stores the page template, "Pages/fix"
    // or "Pages/multi".
    row["style_prefab"] = "Pages/" + id;
    row["fixed_final_rewards"] = fixed ? Json::parse(R"([[0, 0, ["u", ["p-food", 20]]]])") : Json::array();
    row["multiple_final_rewards"] =
        fixed ? Json::array() : Json::parse(R"([{"required_points": 100}, {"required_points": 300},
                                                            {"required_points": 600}])");
    row["schedules"] = Json::array();
    for (int tab = 0; tab < 3; ++tab) {
        // Mission ids are made of event, tab and slot, for example "fix_t0a". HoldEvents builds
        // the same ids for the mission rows, so the two patterns must change together.
        const std::string t = id + "_t" + std::to_string(tab);
        // The first column holds the slots a, b, d, e and f and the second one only c. Only the
        // first tab has a description, "tip0"; the others get an empty one.
        row["schedules"].push_back(
            Json{{"display_name", "day" + std::to_string(tab)},
                 {"tabs", Json::array({Json{{"display_name", "col0"},
                                            {"display_desc", tab == 0 ? "tip0" : ""},
                                            {"tasks", {t + "a", t + "b", t + "d", t + "e", t + "f"}}},
                                       Json{{"display_name", "col1"}, {"tasks", {t + "c"}}}})}});
    }
    return row;
}

// A record as the server would hold it for an event that has not expired and whose final yield has
// status 0. Tests that need another state have to change these members in the result.
Json Record(const std::string& id, int64_t start, int32_t points, Json tasks, Json progress, Json steps) {
    return Json{{"id", id},
                {"start_time", start},
                {"task_point", points},
                {"tasks", std::move(tasks)},
                {"multi_yields", std::move(steps)},
                {"player_progress", std::move(progress)},
                {"final_yield_state", 0},
                {"expired", false}};
}

// The base fixture comes first, since the engine, content and layers used below belong to it.
// Connecting comes last, when screens, routes, templates and replies are all in place.
void ScheduledTaskPageFixture::SetUp() {
    EventHubFixture::SetUp();
    testsupport::LoopbackNetwork::ResetStatics();
    UserData::ResetStaticFields();
    RegisterScheduledTaskScreens();
    // Routes are static, so those left by an earlier test are dropped before the event routes are
    // registered again.
    RespondRoutes::Clear();
    RegisterEventRespondRoutes();
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    for (const char* id : {"fix", "multi"}) h.Content().Put(std::string("Pages/") + id, TemplateOf(PageTemplate()));
    h.Content().Put(kPopupBody, TemplateOf(PopupBody()));
    for (const char* icon : {"Icons/fix", "Icons/multi"}) h.Content().Put(icon, "sprite");
    // Each line is a key and its text. The keys info_fix, tip0 and day1 occur in the rows of
    // EventRow, while info_multi, day0, day2 and both column names get no text here.
    testsupport::LoadLanguage({"name_fix=Harvest week\ninfo_fix=Points bring food\ntip0=Start here\nday1=Day two\n"});
    PutHubTemplate();
    // The claims show the common mask until their reply.
    engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
    ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    // The same reply serves all three claims: they succeed but bring no yields, so a test that
    // wants rewards has to set its own reply.
    const Json empty = {{"yield_result", Json::array()}, {"heroes", nullptr}, {"troops", nullptr}};
    for (const char* claim :
         {"claim_schedule_mission_reward", "claim_schedule_active_reward", "claim_schedule_final_reward"})
        server.Reply(claim, empty);
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    network.emplace(h, true);
    ASSERT_TRUE(network->Connect(server));
}

// Clears the static state that SetUp filled before the base fixture goes down, so that no route,
// listener or setting reaches the next test. The frame is stepped first, while all of it is still
// in place.
void ScheduledTaskPageFixture::TearDown() {
    h.StepFrames(1);
    RespondRoutes::Clear();
    ViewRespondListener::ResetStaticFields();
    testsupport::LoopbackNetwork::ResetStatics();
    UserData::ResetStaticFields();
    ConnectionSettings::ResetStaticFields();
    CommandCatalogue::Clear();
    EventHubFixture::TearDown();
}

// Rows for both events are added whatever records contains; an event without a record is known by
// design but not held by the player. Changes to a row must be in rowChanges before this call.
void ScheduledTaskPageFixture::HoldEvents(const Json& records, const std::vector<Json>& extraMissions) {
    for (auto [id, fixed, order] : {std::tuple{"fix", true, 10}, std::tuple{"multi", false, 20}}) {
        Json row = EventRow(id, fixed, order);
        // The update is shallow: a changed "schedules" replaces the whole list of tabs, not single
        // entries in it.
        if (auto change = rowChanges.find(id); change != rowChanges.end()) row.update(change->second);
        data.Add("ScheduledTask", row);
    }
    std::vector<Json> missions;
    for (const char* id : {"fix", "multi"})
        for (int tab = 0; tab < 3; ++tab)
            for (const char* slot : {"a", "b", "c", "d", "e", "f"}) {
                // Two events with three tabs of six slots give 36 missions, each worth 10 points.
                const std::string mission = std::string(id) + "_t" + std::to_string(tab) + slot;
                missions.push_back(Json{{"id", mission},
                                        {"name", mission},
                                        {"display_name", mission},
                                        {"points", 10},
                                        {"action_times", 3},
                                        {"order", 0},
                                        {"requirement", Json::parse(R"([["us", ["s1"]]])")},
                                        {"bp_points", Json::array()}});
            }
    // An extra mission only patches the generated one with the same id, such as {"id": "fix_t0a",
    // "points": 50}. An id that matches none is ignored without an error, so it cannot add a
    // mission.
    for (const Json& extra : extraMissions)
        for (Json& mission : missions)
            if (mission["id"] == extra["id"]) mission.update(extra);
    for (const Json& mission : missions) data.Add("ScheduledSubTask", mission);
    Hold(Json{{"schedule_tasks", records}});
    // The refresh answers the held statuses and counts again, which it replaces.
    server.Reply("refresh_schedule_progress", [records](const testsupport::GameServer::Request& request) {
        const std::string id = request.parameters.value("schedule_id", std::string());
        const Json held = records.contains(id) ? records[id] : Json::object();
        return Json{{"tasks", held.value("tasks", Json::object())},
                    {"player_progress", held.value("player_progress", Json::object())}};
    });
}

// Finds the page in the hub's cache under the id built from event type and event id. The result is
// null while no hub is open, no page is cached for the event, or the node lacks the component.
ScheduledTaskItem* ScheduledTaskPageFixture::Page(const std::string& id) {
    EventView* hub = Hub();
    engine::Node* page = hub ? hub->CachedPage(EventView::GetId(EventType::ScheduledTask, id)) : nullptr;
    return page ? page->GetComponent<ScheduledTaskItem>() : nullptr;
}

// Call HoldEvents first, so that the event exists. The result can still be null after the hub has
// opened, so tests should assert it before use.
ScheduledTaskItem* ScheduledTaskPageFixture::OpenPage(const std::string& id) {
    if (!OpenHub(std::make_shared<EventViewIps>(EventType::ScheduledTask, id))) return nullptr;
    h.StepFrames(2);
    return Page(id);
}

std::string ScheduledTaskPageFixture::PagePath(const std::string& id) {
    ScheduledTaskItem* page = Page(id);
    return page ? page->GetNode()->Path() : std::string("<no page>");
}

// Checks the whole chain of parents, so an active node under an inactive panel is not shown. A
// path that does not exist gives false as well, just like a hidden node.
bool ScheduledTaskPageFixture::Shown(const std::string& path) {
    engine::Node* node = h.Engine().Find(path);
    return node && node->ActiveInHierarchy();
}

std::string ScheduledTaskPageFixture::TextAt(const std::string& path) {
    engine::Node* node = h.Engine().Find(path);
    const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<none>");
}

// Lists the requests so far, one line each, and clears nothing, so a later call repeats the
// earlier lines.
Names ScheduledTaskPageFixture::Requests() const {
    Names names;
    for (const auto& request : server.Requests()) {
        // Heartbeats depend on time rather than on what the test does and would make the expected
        // lists unstable.
        if (request.name == HeartBeatCommand::WireName) continue;
        std::string line = request.name;
        // The values follow this order, not that of the request. Strings go in without quotes and
        // other values as Json: schedule_id "multi" with active_score 100 adds " multi 100" to the
        // name.
        for (const char* key : {"schedule_id", "id", "mission_id", "active_score"})
            if (auto it = request.parameters.find(key); it != request.parameters.end())
                line += " " + (it->is_string() ? it->get<std::string>() : it->dump());
        names.push_back(line);
    }
    return names;
}

// Set this before the action that sends the request. The usual order is HoldReply, the action,
// AwaitHeld, the checks on the waiting screen, then ReleaseAndAwait.
void ScheduledTaskPageFixture::HoldReply(const std::string& wireName, int32_t nth) {
    server.AddFault(testsupport::GameServer::Fault(testsupport::GameServer::FaultKind::Hold, nth, wireName));
}

void ScheduledTaskPageFixture::AwaitHeld(size_t count) {
    // Waits for at least count held replies, up to 10 s. A failed ASSERT leaves only this helper,
    // so the calling test goes on unless it checks for the failure itself.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= count; }, 10s));
}

void ScheduledTaskPageFixture::ReleaseAndAwait() {
    server.ReleaseHeld();
    // An empty hold list only tells that the server has let go; the client must also have no
    // request pending before the effects can be checked.
    ASSERT_TRUE(h.RunUntilExternal(
        [&] { return server.HeldCount() == 0 && network->Manager->PendingRequestCount() == 0; }, 10s));
    // Gives the screen two frames to follow the replies, so that tests can read it right after
    // this call.
    h.StepFrames(2);
}

}  // namespace scheduled_page_test
