/*
 * Builds the alliance mission's screens as JSON node trees, along with the design rows and server
 * replies behind them, and drives the hub for the tests. SetUp registers the view types and stores
 * each tree under its screen's content path, so the views load through the normal route. A test
 * then adds design rows, starts a player with Join, scripts the replies and calls OpenHub; the
 * reply to a task refresh reads the joined player, so it must come after Join. The remaining
 * helpers read what was drawn or sent, and move the clock.
 */
#include "features/alliance/missions/tests/AllianceMissionFixture.h"

#include "features/alliance/missions/AllianceMissionScreens.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "foundation/I18N.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/AllianceParams.h"

namespace alliance_mission_test {

namespace {

// Sets an explicit size, 200 by 20 unless told otherwise, so that code which measures the bar or
// places something along it works with a known width.
Json SliderNode(const std::string& name, float width = 200) {
    Json node = Node(name, 0, 0, Json::array({{{"type", "engine::Slider"}}}));
    node["rect"]["sizeDelta"] = {width, 20};
    return node;
}

// Takes the node by value and returns the changed copy, so it can wrap a node expression in the
// middle of a tree.
Json Inactive(Json node) {
    node["active"] = false;
    return node;
}

// Makes the component list for a node that carries a single component with its serialized fields.
Json Fields(const std::string& type, Json fields) {
    return Json::array({{{"type", type}, {"fields", std::move(fields)}}});
}

// A leaderboard card under the node name; refs from the template root through prefix.
Json CardNode(const std::string& name, const std::string& prefix) {
    // The node's own name is part of each reference: MemberCard with the prefix Mission/Activity/
    // gives Mission/Activity/MemberCard/Rank. A card directly under the root passes an empty
    // prefix and gets RowTemplate/Rank.
    const std::string p = prefix + name + "/";
    return Node(name, 0, 0,
                Fields("LeaderBoardItemCardView", {{"RankText", Ref(p + "Rank", "engine::Text")},
                                                   {"RankTopImage", Ref(p + "Medal", "engine::Image")},
                                                   {"NameText", Ref(p + "Name", "engine::Text")},
                                                   {"DataText", Ref(p + "Data", "engine::Text")}}),
                Json::array({TextNode("Rank"), ImageNode("Medal"), TextNode("Name"), TextNode("Data")}));
}

Json ActivityNode() {
    // References run from the template's root, not from this node, so the prefix repeats where
    // HallTemplate hangs the page. Renaming or moving the node means changing the prefix too.
    const std::string p = "Mission/Activity/";
    Json fields = {{"NotInActivityPanel", Ref(p + "NotIn")},
                   {"NotInActivityCountDown", Ref(p + "NotIn/CountDown", "ShowTimeText")},
                   {"KeySlider", Ref(p + "Key", "engine::Slider")},
                   {"TotalPointsText", Ref(p + "Total", "engine::Text")},
                   {"ChestImage", Ref(p + "Chest", "engine::Image")},
                   {"ChestNameText", Ref(p + "ChestName", "engine::Text")},
                   {"KeyText", Ref(p + "KeyText", "engine::Text")},
                   {"KeyObtainedMark", Ref(p + "KeyMark")},
                   {"ChestReadyMark", Ref(p + "ReadyMark")},
                   {"PointsIcon", Ref(p + "PointsIcon")},
                   {"CountDownLabelText", Ref(p + "Label", "engine::Text")},
                   {"CountDown", Ref(p + "CountDown", "ShowTimeText")},
                   {"MemberCountText", Ref(p + "MemberCount", "engine::Text")},
                   {"MemberPointsText", Ref(p + "MemberPoints", "engine::Text")},
                   {"MemberParent", Ref(p + "Members")},
                   {"MemberTemplate", Ref(p + "MemberCard", "LeaderBoardItemCardView")},
                   {"WorldRankText", Ref(p + "WorldRank", "engine::Text")},
                   {"OwnCard", Ref(p + "Own", "LeaderBoardItemCardView")},
                   {"WorldRankingButton", Ref(p + "Ranking", "engine::Button")},
                   {"ChestButton", Ref(p + "ChestButton", "engine::Button")}};
    // Two nodes are called CountDown, one inside NotIn and one directly on the page; only their
    // paths tell them apart. MemberCard is the pattern for the member rows and starts inactive,
    // while Own is a card in its own right and starts active.
    Json children = Json::array({Node("NotIn", 0, 0, Json::array(), Json::array({TimerNode("CountDown")})),
                                 SliderNode("Key"), TextNode("Total"), ImageNode("Chest"), TextNode("ChestName"),
                                 TextNode("KeyText"), Node("KeyMark"), Node("ReadyMark"), Node("PointsIcon"),
                                 TextNode("Label"), TimerNode("CountDown"), TextNode("MemberCount"),
                                 TextNode("MemberPoints"), Node("Members"), Inactive(CardNode("MemberCard", p)),
                                 TextNode("WorldRank"), CardNode("Own", p), ButtonNode("Ranking", 300, 400),
                                 ButtonNode("ChestButton", 300, 300)});
    // The page starts inactive, so its component is not enabled until something shows the page.
    return Inactive(Node("Activity", 0, 0, Fields("AllianceMissionActivityView", fields), children));
}

// Here the prefix already ends with the row's own name, as in Mission/Tasks/RowTemplate/, unlike
// CardNode, which appends the name itself.
Json TaskRowNode(const std::string& p) {
    Json fields = {{"DescText", Ref(p + "Desc", "engine::Text")},
                   {"NameText", Ref(p + "Name", "engine::Text")},
                   {"IconImage", Ref(p + "Icon", "engine::Image")},
                   {"ProgressSlider", Ref(p + "Progress", "engine::Slider")},
                   {"ProgressText", Ref(p + "ProgressText", "engine::Text")},
                   {"PointText", Ref(p + "Points", "engine::Text")},
                   {"CollectedMark", Ref(p + "Collected")},
                   {"CollectButton", Ref(p + "Collect", "engine::Button")},
                   {"GoButton", Ref(p + "Go", "engine::Button")}};
    // The pattern row is inactive and sits beside the Rows node, not in it, so it is not among the
    // children that RowTexts reads there.
    return Inactive(Node("RowTemplate", 0, 0, Fields("AllianceMissionTaskItemView", fields),
                         Json::array({TextNode("Desc"), TextNode("Name"), ImageNode("Icon"), SliderNode("Progress"),
                                      TextNode("ProgressText"), TextNode("Points"), Node("Collected"),
                                      ButtonNode("Collect", -300, 0), ButtonNode("Go", -200, 0)})));
}

// The names in the references and those in the child list below must match one by one, since a
// reference is only a path and a component type.
Json TasksNode() {
    const std::string p = "Mission/Tasks/";
    Json fields = {{"ExpiredPanel", Ref(p + "Expired")},
                   {"RefreshButton", Ref(p + "Refresh", "engine::Button")},
                   {"ItemParent", Ref(p + "Rows")},
                   {"ItemTemplate", Ref(p + "RowTemplate", "AllianceMissionTaskItemView")},
                   {"SuperDescText", Ref(p + "SuperDesc", "engine::Text")},
                   {"SuperPointText", Ref(p + "SuperPoints", "engine::Text")},
                   {"SuperIconImage", Ref(p + "SuperIcon", "engine::Image")},
                   {"SuperProgressSlider", Ref(p + "SuperProgress", "engine::Slider")},
                   {"SuperProgressText", Ref(p + "SuperProgressText", "engine::Text")},
                   {"SuperGoButton", Ref(p + "SuperGo", "engine::Button")},
                   {"SuperCollectButton", Ref(p + "SuperCollect", "engine::Button")},
                   {"SuperRefreshCountDown", Ref(p + "SuperCd", "ShowTimeText")},
                   {"DailyRefreshCountDown", Ref(p + "DailyCd", "ShowTimeText")},
                   {"ActivityLabelText", Ref(p + "Label", "engine::Text")},
                   {"ActivityCountDown", Ref(p + "ActivityCd", "ShowTimeText")},
                   {"ChestTipMarks", Json::array({Ref(p + "Tip0"), Ref(p + "Tip1")})},
                   {"CurrentChestImage", Ref(p + "CurrentChest", "engine::Image")},
                   {"NextChestImage", Ref(p + "NextChest", "engine::Image")},
                   {"ChestSlider", Ref(p + "ChestBar", "engine::Slider")},
                   {"PointsMarker", Ref(p + "ChestBar/Marker")},
                   {"PointsToNextText", Ref(p + "ToNext", "engine::Text")},
                   {"CurrentPointsText", Ref(p + "Points", "engine::Text")}};
    // The bar is built apart from the list because its marker has to be its child: the reference
    // is ChestBar/Marker, and SliderNode adds no children of its own.
    Json bar = SliderNode("ChestBar");
    bar["children"] = Json::array({Node("Marker")});
    Json children = Json::array(
        {Node("Expired"), ButtonNode("Refresh", 300, 500), Node("Rows", 0, -200), TaskRowNode(p + "RowTemplate/"),
         TextNode("SuperDesc"), TextNode("SuperPoints"), ImageNode("SuperIcon"), SliderNode("SuperProgress"),
         TextNode("SuperProgressText"), ButtonNode("SuperGo", 300, 400), ButtonNode("SuperCollect", 300, 300),
         TimerNode("SuperCd"), TimerNode("DailyCd"), TextNode("Label"), TimerNode("ActivityCd"), Node("Tip0"),
         Node("Tip1"), ImageNode("CurrentChest"), ImageNode("NextChest"), bar, TextNode("ToNext"),
         TextNode("Points")});
    return Inactive(Node("Tasks", 0, 0, Fields("AllianceMissionTaskView", fields), children));
}

Json BoxesNode() {
    const std::string p = "Mission/Boxes/";
    // The row's references need the longer prefix, down to its own node, while the page's
    // references stop at the page.
    const std::string r = p + "RowTemplate/";
    Json rowFields = {{"NameText", Ref(r + "Name", "engine::Text")},
                      {"RequirementText", Ref(r + "Requirement", "engine::Text")},
                      {"ChestImage", Ref(r + "Icon", "engine::Image")},
                      {"SegmentSlider", Ref(r + "Segment", "engine::Slider")},
                      {"PointsMarker", Ref(r + "Marker")},
                      {"PointsText", Ref(r + "Points", "engine::Text")}};
    // As on the task page, the pattern row is inactive and is placed next to Rows.
    Json row = Inactive(Node("RowTemplate", 0, 0, Fields("AllianceMissionBoxItemView", rowFields),
                             Json::array({TextNode("Name"), TextNode("Requirement"), ImageNode("Icon"),
                                          SliderNode("Segment"), Node("Marker"), TextNode("Points")})));
    Json fields = {{"ExpiredPanel", Ref(p + "Expired")},
                   {"ItemParent", Ref(p + "Rows")},
                   {"ItemTemplate", Ref(p + "RowTemplate", "AllianceMissionBoxItemView")},
                   {"CurrentChestImage", Ref(p + "CurrentChest", "engine::Image")},
                   {"ActivityLabelText", Ref(p + "Label", "engine::Text")},
                   {"ActivityCountDown", Ref(p + "Cd", "ShowTimeText")}};
    return Inactive(Node("Boxes", 0, 0, Fields("AllianceMissionBoxView", fields),
                         Json::array({Node("Expired"), Node("Rows"), row, ImageNode("CurrentChest"),
                                      TextNode("Label"), TimerNode("Cd")})));
}

Json HallTemplate() {
    // Nodes and references are collected in separate lists but in the same loop, so index i means
    // the same tab in all four.
    Json tabs = Json::array(), tabRefs = Json::array(), marks = Json::array(), markRefs = Json::array();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // The tabs stand side by side at x -300, 0 and 300, so they do not share a position.
        tabs.push_back(ButtonNode("Tab" + n, -300.0f + 300.0f * static_cast<float>(i), -850));
        tabRefs.push_back(Ref("Mission/Tabs/Tab" + n, "engine::Button"));
        marks.push_back(Node("Mark" + n));
        markRefs.push_back(Ref("Mission/Marks/Mark" + n));
    }
    // The child names Tabs, Marks, Activity, Tasks and Boxes are fixed by the paths used in the
    // references here and in the page builders.
    Json hub = Node("Mission", 0, 0,
                    Fields("AllianceMissionMainView", {{"TabButtons", tabRefs},
                                                       {"SelectMarks", markRefs},
                                                       {"ActivityPage", Ref("Mission/Activity",
                                                                            "AllianceMissionActivityView")},
                                                       {"TaskPage", Ref("Mission/Tasks", "AllianceMissionTaskView")},
                                                       {"BoxPage", Ref("Mission/Boxes", "AllianceMissionBoxView")},
                                                       {"ActivityRedMark", Ref("Mission/ActivityRed")},
                                                       {"TaskRedMark", Ref("Mission/TaskRed")},
                                                       {"BoxRedMark", Ref("Mission/BoxRed")}}),
                    Json::array({Node("Tabs", 0, 0, Json::array(), tabs), Node("Marks", 0, 0, Json::array(), marks),
                                 Node("ActivityRed"), Node("TaskRed"), Node("BoxRed"), ActivityNode(), TasksNode(),
                                 BoxesNode()}));
    // The root's own name is not part of any path: the panel is Mission, not AllianceView/Mission.
    return Template(Node("AllianceView", 0, 0,
                         Fields("AllianceView", {{"MissionPanel", Ref("Mission", "AllianceMissionMainView")},
                                                 {"MissionRedMark", Ref("MissionRed")}}),
                         Json::array({hub, Node("MissionRed")})));
}

// The fields lie directly under the root here, so the references are bare names and the card gets
// an empty prefix.
Json RankingTemplate() {
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"WaitingPanel", Ref("Waiting")},
                   {"OwnRankText", Ref("OwnRank", "engine::Text")},
                   {"OwnScoreText", Ref("OwnScore", "engine::Text")},
                   {"OwnNameText", Ref("OwnName", "engine::Text")},
                   {"OwnFlagImage", Ref("OwnFlag", "engine::Image")},
                   {"OwnIconImage", Ref("OwnIcon", "engine::Image")},
                   {"ItemParent", Ref("Rows")},
                   {"ItemTemplate", Ref("RowTemplate", "LeaderBoardItemCardView")}};
    return Template(Node("AllianceMissionRankingView", 0, 0, Fields("AllianceMissionRankingView", fields),
                         Json::array({ButtonNode("Close", 400, 800), Node("Waiting"), TextNode("OwnRank"),
                                      TextNode("OwnScore"), TextNode("OwnName"), ImageNode("OwnFlag"),
                                      ImageNode("OwnIcon"), Node("Rows"), Inactive(CardNode("RowTemplate", ""))})));
}

// Holds only what the popup's fields refer to: a close button, a labelled countdown and the go
// button.
Json PopUpTemplate() {
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"TimeLabelText", Ref("Label", "engine::Text")},
                   {"CountDown", Ref("CountDown", "ShowTimeText")},
                   {"GoButton", Ref("Go", "engine::Button")}};
    return Template(Node("AllianceMissionPopUp", 0, 0, Fields("AllianceMissionPopUp", fields),
                         Json::array({ButtonNode("Close", 400, 800), TextNode("Label"), TimerNode("CountDown"),
                                      ButtonNode("Go", 0, -300)})));
}

Json GemConfirmationTemplate() {
    Json fields = {{"GemsText", Ref("Gems", "engine::Text")},
                   {"ConfirmButton", Ref("Confirm", "LabelButton")},
                   {"TitleText", Ref("Title", "engine::Text")},
                   {"ContentText", Ref("Content", "engine::Text")}};
    // The confirm node needs a second component on top of its plain button. LabelButton refers
    // back to the button on the same node and to the Label text below it, and the view's field
    // asks for the LabelButton type.
    Json confirm =
        ButtonNode("Confirm", 0, -500, Json::array({TextNode("Label")}),
                   Json::array({{{"type", "LabelButton"},
                                 {"fields", {{"Btn", Ref("Confirm", "engine::Button")},
                                             {"Label", Ref("Confirm/Label", "engine::Text")}}}}}));
    return Template(Node(BuildingConfirmCostGemView::Name, 0, 0, Fields("BuildingConfirmCostGemView", fields),
                         Json::array({TextNode("Gems"), TextNode("Title"), TextNode("Content"), confirm})));
}

// The registry's answer is dereferenced at once, so this is only for screens that are already
// registered.
std::string Path(const char* screen) { return std::string(ScreenRegistry::Find(screen)->path); }

}  // namespace

// The points argument goes into the rewards, not into the points column, which stays 0: with 15
// points the rewards are [[0, 0, ["amp", [15]]]]. A page that read the column would show 0. The
// display name is the id with task_ in front.
Json TaskRow(const std::string& id, int32_t points, int32_t actionTimes, bool jumps) {
    Json row = {{"id", id},
                {"name", id},
                {"points", 0},
                {"order", 0},
                {"action_times", actionTimes},
                {"requirement", Json::parse(R"([["us", ["s1"]]])")},
                {"bp_points", Json::array()},
                {"display_name", "task_" + id},
                {"rewards", Json::array({Json::array({0, 0, Json::array({"amp", Json::array({points})})})})}};
    // Without a jump the row has no view key at all, not an empty one. The target MallView is one
    // of the screens that SetUp gives a template.
    if (jumps) row["view"] = Json::parse(R"(["View", {"other_view": "MallView", "view_data": ""}])");
    return row;
}

// The texts derive from the id, so c1 shows as chest_c1 with the icon Chest/c1. The two yields
// differ on purpose, 20 gems against 5, which lets a test tell which one was used.
Json ChestRow(const std::string& id, int32_t requirement) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", "chest_" + id},
                {"point_requirement", requirement},
                {"icon_path", "Chest/" + id},
                {"use_yield", Json::parse(R"([[7, 1, ["u", ["p-gem", 20]]]])")},
                {"new_yield", Json::parse(R"([[1, 1, ["u", ["p-gem", 5]]]])")}};
}

Json SettingRow(int32_t keyCost, std::vector<int32_t> refreshGems, int32_t popupCd) {
    Json costs = Json::array();
    // The text put together for 2 gems is [["c", ["p-gem", 2]]], one whole cost per list entry, in
    // the order of the refreshes.
    for (int32_t gems : refreshGems) costs.push_back(Json::parse(R"([["c", ["p-gem", )" + std::to_string(gems) + "]]]"));
    return Json{{"id", "1"},
                {"name", "1"},
                {"package_name", Json::array()},
                {"popup_cd", popupCd},
                {"getkey_cost", keyCost},
                {"newreward_display", Json::array()},
                {"ranking_rewards", Json::array()},
                {"bounty_refresh", !refreshGems.empty()},
                {"refresh_cost", costs.dump()}};
}

void MissionFixture::SetUp() {
    // The base goes first because the content store and the UI used below belong to it.
    ScreensFixture::SetUp();
    // The types must be registered before a template is loaded, since the trees name their
    // components by type. The card and the gem confirmation come from other features and are
    // registered one by one.
    RegisterAllianceMissionScreens();
    LeaderBoardItemCardView::RegisterType();
    BuildingConfirmCostGemView::RegisterType();
    h.Content().Put(Path(AllianceView::Name), HallTemplate().dump());
    h.Content().Put(Path("AllianceMissionRankingView"), RankingTemplate().dump());
    h.Content().Put(Path("AllianceMissionPopUp"), PopUpTemplate().dump());
    h.Content().Put(Path(BuildingConfirmCostGemView::Name), GemConfirmationTemplate().dump());
    // These are screens that the mission pages can lead to. The tests need them to open but not to
    // look like anything in particular, so they get plain templates.
    for (const char* name : {"CommonDialogue", "CommonReceivePopupView", "MallView"}) ui->AddScreenTemplate(name);
}

void MissionFixture::TearDown() {
    // The pages' events are static and outlive a single test. They are cleared while the fixture
    // is still whole, so that no listener from this test is called in the next.
    AllianceMissionActivityView::ResetStaticFields();
    AllianceMissionTaskView::ResetStaticFields();
    ScreensFixture::TearDown();
}

// Ids count from 1 in the order given: requirements of 100 and 300 make c1 and c2, and group g1
// lists them in that order. The ids start over on a second call, so one call per test is enough.
void MissionFixture::Chests(const std::vector<int32_t>& requirements) {
    Json list = Json::array();
    for (size_t i = 0; i < requirements.size(); ++i) {
        const std::string id = "c" + std::to_string(i + 1);
        data.Add("AllianceChest", ChestRow(id, requirements[i]));
        list.push_back(id);
    }
    data.Add("AllianceChestGroup", Json{{"id", "g1"}, {"name", "g1"}, {"chest_list", list}});
}

// Starts the player as a member of alliance a7 with the given mission record. The keys set here
// replace the same keys in the player argument, apart from the join time.
void MissionFixture::Join(Json mission, Json player) {
    player["alliance_id"] = "a7";
    player["read_alliance_statement"] = true;
    player["alliance_mission"] = std::move(mission);
    // A join time from the caller wins. Otherwise it lies 100000 before the start, so the player
    // does not count as having just joined.
    if (!player.contains("join_alliance_time")) player["join_alliance_time"] = alliance_screens_test::Start - 100000;
    Start(player);
    // Loads the alliance with two members, so that the member lists have more than one entry to
    // draw.
    Fetch(ShowReply({{"p1", Member("p1")}, {"p2", Member("p2")}}, {{"p1", "0"}, {"p2", "7"}}), 0);
}

// The times are offsets from the current clock, negative for the past: at 1000, a start of -50
// becomes 950. The parameters run in the order of the activity, with the end of the view after the
// end of the activity.
Json MissionFixture::Activity(int64_t viewStart, int64_t start, int64_t end, int64_t viewEnd, int64_t next,
                              int32_t score, Json memberScore) const {
    // The clock is read once, so all five times share the same base. Later ticks bring the
    // activity nearer to its end, since the times in the reply are absolute.
    const int64_t now = Now();
    return Json{{"id", "m1"},
                {"view_start_time", now + viewStart},
                {"view_end_time", now + viewEnd},
                {"start_time", now + start},
                {"end_time", now + end},
                {"next_time", now + next},
                {"score", score},
                {"member_score", std::move(memberScore)},
                {"player_is_claim", Json::object()},
                {"history_player_is_claim", Json::object()}};
}

// Score, claims and rank go beside the activity, as the info command reads them. The claim map is
// empty, so nobody has claimed yet.
void MissionFixture::ReplyInfo(Json activity, int32_t selfScore, int32_t rank) {
    server->Reply("get_alliance_mission_info", Json{{"alliance_mission", std::move(activity)},
                                                    {"self_score", selfScore},
                                                    {"is_claim", Json::object()},
                                                    {"rank", rank}});
}

void MissionFixture::ReplyTasks(Json mission) {
    // A refresh reply overwrites the player's join time, so the current one is sent back to leave
    // it unchanged. It is read when the reply is scripted, which means that the player must exist
    // by then.
    server->Reply("refresh_alliance_task",
                  Json{{"alliance_task", std::move(mission)}, {"join_alliance_time", user->JoinAllianceTime}});
}

AllianceMissionMainView* MissionFixture::Hub() {
    AllianceView* hall = Screen<AllianceView>(UiLayerEnum::Normal, AllianceView::Name);
    // The result is null while the hall is not open, so a caller can poll this until the panel
    // appears.
    return hall ? hall->MissionPanel.Get() : nullptr;
}

AllianceMissionMainView* MissionFixture::OpenHub() {
    ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MissionPanel);
    // The panel's presence is not enough, because it may exist before it is shown; the wait also
    // asks for it to be active. A timeout is recorded as a failure without stopping the test, so
    // the returned pointer can still be null.
    EXPECT_TRUE(h.RunUntil([&] { return Hub() && Hub()->GetNode()->ActiveInHierarchy(); }));
    // Opening the hub starts fetches whose replies the pages draw on, so the screen is read only
    // after everything has settled.
    SettleAll();
    return Hub();
}

Trace MissionFixture::Names() {
    Trace names;
    // A request line is the command's name, a space and its JSON, so cutting at the first space
    // leaves the name. A line without a space is kept whole.
    for (const std::string& line : TakeRequests()) names.push_back(line.substr(0, line.find(' ')));
    return names;
}

std::vector<std::string> MissionFixture::RowTexts(const std::string& parent, const std::string& child) {
    std::vector<std::string> texts;
    engine::Node* rows = Find(parent);
    // A wrong path yields a list with one telling entry instead of an empty list, which a test
    // that expects no rows would accept.
    if (!rows) return {"(no rows at " + parent + ")"};
    for (engine::Node* row : rows->Children()) {
        // Hidden rows do not count. The row's own flag is asked, not its parents', so the rows can
        // be read even while the page around them is hidden.
        if (!row->ActiveSelf()) continue;
        engine::Node* node = row->Find(child);
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        // A row without the text still takes its place in the list, so the entries after it keep
        // their positions.
        texts.push_back(text ? text->text : "(none)");
    }
    return texts;
}

float SliderValueAt(engine::Node* node) {
    engine::Slider* slider = node ? node->GetComponent<engine::Slider>() : nullptr;
    // A slider that is not there gives -1, which cannot be confused with an empty bar at 0.
    return slider ? slider->Value() : -1.0f;
}

void MissionFixture::Tick(int64_t seconds) {
    for (int64_t i = 0; i < seconds; ++i) {
        // The clock moves one second per frame instead of jumping, because the automatic refreshes
        // fire only when an update lands on their exact second. Tick(3) makes three frames with
        // the clock 1000 ms further on in each.
        h.Clock().SetUnixMillis(h.Clock().UnixMillis() + 1000);
        h.Step();
    }
}

// Looks the node up by path first; if there is no such node, the result is -1 here too.
float MissionFixture::SliderAt(const std::string& path) { return SliderValueAt(Find(path)); }

}  // namespace alliance_mission_test
