/*
 * Builds the JSON screen templates, design rows, server replies and player state that lucky-draw
 * page tests run on, and drives the page through taps, pushes and waits. SetUp registers commands,
 * screens and routes, stores the templates under the content paths that the design rows name, and
 * connects a network client to the test server. A test then fills draws, calls HoldPlayer, and
 * opens a page with OpenPage, which scripts the server's reply before the hub asks for it. The
 * reading helpers find the page again through Page and At on each call. Much of the state is
 * static, so TearDown clears it after each test.
 */
#include "features/events/luckydraw/tests/EventDrawPageFixture.h"

#include <chrono>
#include <memory>

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/events/EventCommands.h"
#include "features/events/hub/EventView.h"
#include "features/events/luckydraw/EventDrawPopViews.h"
#include "features/events/luckydraw/EventDrawView.h"
#include "features/events/luckydraw/LuckyDrawCommands.h"
#include "features/events/luckydraw/LuckyDrawRegistration.h"
#include "features/shop/package/ClaimAccrueRewardCommand.h"
#include "foundation/I18N.h"
#include "foundation/ui/LatticeSimulation.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/HeartBeatCommand.h"
#include "net/NetworkManager.h"
#include "net/ServerPushMessageListener.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/EventDraw.h"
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

namespace luckydraw_page_test {

using eventhub_test::Node;
using eventhub_test::Ref;
using eventhub_test::TemplateOf;
using eventhub_test::Type;
using namespace std::chrono_literals;

namespace {

// Gives one price as a nested list: Price("p-food", 50) becomes [["c", ["p-food", 50]]]. The
// explicit Json::array calls matter, because a braced list made up of pairs that start with a
// string would be turned into an object, here {"c": ["p-food", 50]}.
Json Price(const char* id, int32_t number) { return Json::array({Json::array({"c", Json::array({id, number})})}); }

Json Texted(const std::string& name, std::pair<float, float> at = {0, 0}) {
    return Node(name, Json::array({Type("engine::Text")}), Json::array(), at);
}
Json Tapped(const std::string& name, std::pair<float, float> at) {
    return Node(name, Json::array({Type("engine::Image"), Type("engine::Button")}), Json::array(), at);
}
// The text and the ShowTimeText sit on the same node, so one path can be referenced as a timer and
// also read through TextAt.
Json Timer(const std::string& name) { return Node(name, Json::array({Type("engine::Text"), Type("ShowTimeText")})); }
Json Tip(const std::string& name) { return Node(name, Json::array({Type("engine::Image"), Type("FloatTarget")})); }

// A prize cell of a kind: a reward cell with the plate marks, or without them.
std::string CellTemplate(bool marks) {
    Json components = Json::array({Type("UiYieldItem")});
    if (marks)
        components.push_back(Type("EventDrawItemView", {{"HaveOwnNode", Ref("Own")},
                                                        {"KeyItem", Ref("Key")},
                                                        {"SuitPanel", Ref("Suit")},
                                                        {"SuitNameText", Ref("Suit/Name#engine::Text")},
                                                        {"EquipmentDesc", Ref("Desc#engine::Button")}}));
    Json cell = Node("Cell", components,
                     Json::array({Node("Own"), Node("Key"), Node("Suit", Json::array(), Json::array({Texted("Name")})),
                                  Tapped("Desc", {0, 0})}));
    return TemplateOf(cell);
}

// Index i ties three lists together: light Li, its entry in handles, and anchor Ai in content. The
// count of eight matches the eight prizes of pool "pot8" in SetUp, so a change to the pool size
// has to be made in both places.
std::string PageTemplate() {
    Json lights = Json::array(), anchors = Json::array(), handles = Json::array(), content = Json::array();
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        Json light = Node("L" + n);
        // Only L0 starts active; the other seven lights start hidden.
        light["active"] = i == 0;
        lights.push_back(light);
        handles.push_back(Ref("Plate/L" + n));
        // The anchors form a row centred on zero: A0 is at x = -420 and A7 at -420 + 120 * 7 =
        // 420.
        anchors.push_back(Node("A" + n, Json::array(), Json::array(), {-420.0f + 120.0f * i, 500}));
        content.push_back(Ref("Cells/A" + n));
    }
    Json lines = Json::array(), lineRefs = Json::array();
    // Four record lines are built, one more than the draw_page_record of 3 in DrawDesign. Each
    // starts with the text "untouched", so a line that nothing has written to can be told from one
    // that was set to an empty text.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        lines.push_back(Node("R" + n, Json::array({Type("SmallRecordItemView",
                                                        {{"MessageContent", Ref("Records/R" + n + "#engine::Text")}}),
                                                   Type("engine::Text", {{"text", "untouched"}})})));
        lineRefs.push_back(Ref("Records/R" + n + "#SmallRecordItemView"));
    }
    // Each Ref is a node path below the page root, with the component type after '#' where a
    // component rather than a node is meant. Renaming a node further down means changing its path
    // here too. The five ...Path entries are plain content paths instead; of these, SetUp stores
    // templates for Cells/Attr and Cells/Equipment, so a pool with other kinds of prize may need
    // more templates.
    const Json fields = {{"Content", content},
                         {"SmallRecordItemViews", lineRefs},
                         {"OneTimesButton", Ref("One#engine::Button")},
                         {"OneDiscountNode", Ref("OneBadge")},
                         {"OneTicketImage", Ref("OneIcon#engine::Image")},
                         {"OneDiscount", Ref("OneBadge/Text#engine::Text")},
                         {"OneNormalPrice", Ref("OnePrice#engine::Text")},
                         {"OneDisCountPrice", Ref("OneCut#engine::Text")},
                         {"TenTimesButton", Ref("Ten#engine::Button")},
                         {"TenDiscountNode", Ref("Ten/Badge")},
                         {"TenTicketImage", Ref("Ten/Icon#engine::Image")},
                         {"TenDiscount", Ref("Ten/Badge/Text#engine::Text")},
                         {"TenNormalPrice", Ref("Ten/Price#engine::Text")},
                         {"TenDisCountPrice", Ref("Ten/Cut#engine::Text")},
                         {"TicketOwnNum", Ref("Tickets#engine::Text")},
                         {"GetMoreTicket", Ref("More#engine::Button")},
                         {"GetMoreRecord", Ref("AllRecords#engine::Button")},
                         {"EventDrawContent", Ref("Plate#LatticeSimulation")},
                         {"RefreshPoolButton", Ref("Refresh#engine::Button")},
                         {"ActivityTime", Ref("Window#engine::Text")},
                         {"LeftTimeEnd", Ref("Left#ShowTimeText")},
                         {"RefreshTime", Ref("Regular#ShowTimeText")},
                         {"UnifiedAttrPath", "Cells/Attr"},
                         {"HeroPath", "Cells/Hero"},
                         {"TroopPath", "Cells/Troop"},
                         {"PassPath", "Cells/Pass"},
                         {"EquipmentPath", "Cells/Equipment"},
                         {"RefreshIcon", Ref("Refresh/Icon#engine::Image")},
                         {"RefreshUse", Ref("Refresh/Use#engine::Text")},
                         {"WaitNode", Ref("Wait")},
                         {"OneTimesFloatTarget", Ref("OneTip#FloatTarget")},
                         {"TenTimesFloatTarget", Ref("TenTip#FloatTarget")},
                         {"refreshFloatTarget", Ref("RefreshTip#FloatTarget")},
                         {"NextCanGetTime", Ref("Next#ShowTimeText")},
                         {"TokenInventoryOne", Ref("Stock")},
                         {"TokenInventoryOneIcon", Ref("Stock/Icon#engine::Image")},
                         {"TokenInventoryOneText", Ref("Stock/Count#engine::Text")},
                         {"EventDrawExpireNode", Ref("Expired")},
                         {"DescEventDrawTarget", Ref("DescTip#FloatTarget")},
                         {"RefreshItemIcon", Ref("Coupon/Icon#engine::Image")},
                         {"RefreshItemCount", Ref("Coupon/Count#engine::Text")},
                         {"RefreshPoolByItemButton", Ref("Coupon#engine::Button")},
                         {"AccrueProgressText", Ref("Accrue/Progress#engine::Text")},
                         {"AccrueCountDownTimeText", Ref("Accrue/Time#ShowTimeText")}};
    // The badge, icon and prices of One are siblings of the button under the page root, such as
    // "OneBadge/Text". Those of Ten are nested inside it, such as "Ten/Badge/Text", and so they
    // are hidden whenever Ten itself is inactive.
    Json one = Tapped("One", {-300, -400});
    Json ten = Tapped("Ten", {0, -400});
    // Tapped passes an empty child list, so the children are assigned afterwards, replacing that
    // list.
    ten["children"] = Json::array({Node("Badge", Json::array(), Json::array({Texted("Text")})),
                                   Node("Icon", Json::array({Type("engine::Image")})), Texted("Price"), Texted("Cut")});
    Json refresh = Tapped("Refresh", {300, -400});
    refresh["children"] = Json::array({Node("Icon", Json::array({Type("engine::Image")})), Texted("Use")});
    Json coupon = Tapped("Coupon", {300, -500});
    coupon["children"] = Json::array({Node("Icon", Json::array({Type("engine::Image")})), Texted("Count")});
    // The lights are the plate's own children, which is why the handles use paths of the form
    // "Plate/L0".
    Json plate = Node("Plate",
                      Json::array({Type("LatticeSimulation", {{"HandleTransform", handles},
                                                              {"MinCylinderNumber", 1},
                                                              {"SpeedUpAcceleratedSpeed", 40},
                                                              {"SpeedDownAcceleratedSpeed", 40},
                                                              {"MaxSpeed", 20}})}),
                      lights);
    Json children =
        Json::array({plate,
                     Node("Cells", Json::array(), anchors),
                     Node("Records", Json::array(), lines),
                     one,
                     Node("OneBadge", Json::array(), Json::array({Texted("Text")})),
                     Node("OneIcon", Json::array({Type("engine::Image")})),
                     Texted("OnePrice"),
                     Texted("OneCut"),
                     ten,
                     Texted("Tickets"),
                     Tapped("More", {-300, -500}),
                     Tapped("AllRecords", {0, -500}),
                     refresh,
                     Texted("Window"),
                     Timer("Left"),
                     Timer("Regular"),
                     Timer("Next"),
                     Node("Wait"),
                     Tip("OneTip"),
                     Tip("TenTip"),
                     Tip("RefreshTip"),
                     Tip("DescTip"),
                     Node("Stock", Json::array(),
                          Json::array({Node("Icon", Json::array({Type("engine::Image")})), Texted("Count")})),
                     Node("Expired"),
                     coupon,
                     Node("Accrue", Json::array(), Json::array({Texted("Progress"), Timer("Time")}))});
    return TemplateOf(Node("Page", Json::array({Type("EventDrawView", fields)}), children));
}

// The root is written out by hand to give it a full rect: anchors from 0 to 1 with a zero
// sizeDelta make it fill its parent. ContentAEventDrawPopView::Name serves as both node name and
// component type, and the same name finds the content path in SetUp.
std::string PopupTemplate() {
    Json root = {{"name", ContentAEventDrawPopView::Name},
                 {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                 {"components", Json::array({Type(ContentAEventDrawPopView::Name, {{"Content", Ref("Content")}})})},
                 {"children", Json::array({Node("Content")})}};
    return TemplateOf(root);
}

// SetUp stores this body under kPopBody, the value DrawDesign puts in popup_prefab, so the design
// row leads to this template.
std::string PopBodyTemplate() {
    return TemplateOf(Node("DrawBody",
                           Json::array({Type("EventDrawPopView", {{"EntryEventButton", Ref("Enter#engine::Button")},
                                                                  {"ShowTimeText", Ref("Time#ShowTimeText")},
                                                                  {"CloseButton", Ref("Close#engine::Button")}})}),
                           Json::array({Tapped("Enter", {-200, -500}), Tapped("Close", {200, -500}), Timer("Time")})));
}

// PageSignButtons is an ordered list: the Self button has index 0 and the All button index 1.
// Swapping the two changes which index each button stands for.
std::string RecordScreenTemplate() {
    Json root = {
        {"name", DetailRecordView::Name},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components",
         Json::array({Type(DetailRecordView::Name, {{"PageSignButtons", Json::array({Ref("Self#engine::Button"),
                                                                                     Ref("All#engine::Button")})}})})},
        {"children", Json::array({Tapped("Self", {-200, 600}), Tapped("All", {200, 600})})}};
    return TemplateOf(root);
}

}  // namespace

// Starts from the hub's basic draw row and fills in the lucky-draw columns. The ids and paths used
// here have to exist in what SetUp loads: "ticket" and "coupon" as Item rows, "Pages/draw" and
// kPopBody as content.
Json DrawDesign(const std::string& id, const Json& changes) {
    Json row = eventhub_test::DrawRow(id);
    // The outer list has one entry, which holds two alternative prices in order: 2 of i-ticket at
    // index 0 and 30 of p-food at index 1. The ten-draw row below has the same shape with ten
    // times the amounts, 20 and 300.
    row["purchase_price"] = Json::array({Json::array({Price("i-ticket", 2), Price("p-food", 30)})});
    row["purchase_ten_price"] = Json::array({Json::array({Price("i-ticket", 20), Price("p-food", 300)})});
    row["daily_refresh_prices"] = Json::array({Price("p-food", 50)});
    row["refresh_item"] = "coupon";
    row["purchase_item"] = "ticket";
    row["system_refresh_regular"] = 1;
    row["system_refresh_clock"] = 3600;
    row["manually_refresh"] = 1;
    row["manual_refresh_times"] = 2;
    row["draw_page_record"] = 3;
    row["popup_prefab"] = kPopBody;
    row["info_title_key"] = "draw_title";
    row["info_desc_key"] = "draw_desc";
    row["style_prefab"] = "Pages/draw";
    // Applied last so that the caller's values win. The merge replaces whole top-level keys:
    // passing {"manual_refresh_times": 0} changes that column alone, while a new purchase_price
    // has to be given in full. changes must be a JSON object; for no changes pass an empty object,
    // since null makes update throw.
    row.update(changes);
    return row;
}

// The server-side state of one draw, to be passed to OpenPage. bot_id names the pool row that
// SetUp adds, so the two have to stay equal. Both refresh counters start at zero; a test that
// needs used-up refreshes can change the returned object before passing it on.
Json DrawState(const std::string& id, int32_t lucky, int32_t luckyTen, Json gained) {
    return Json{{"base_id", id},
                {"bot_id", "pot8"},
                {"last_refresh_time", kNow},
                {"gain_items", gained},
                {"self_refresh_times", 0},
                {"use_gem_self_refresh_times", 0},
                {"lucky_discount", lucky},
                {"lucky_ten_discount", luckyTen},
                {"draw_times", Json::object()}};
}

// display_name holds a language key, not finished text: SetUp loads "prize_box" as "Gold box". The
// result fits both the records list given to OpenPage and the single record given to PushRecord.
Json Record(const std::string& nickname, int32_t count, bool rare) {
    return Json{
        {"time", kNow}, {"nickname", nickname}, {"display_name", "prize_box"}, {"count", count}, {"is_rare", rare}};
}

// The order matters here. The base fixture comes first because h, ui and data are used below,
// statics are reset before anything registers, and the connection is made last, when commands,
// content and design data are in place.
void EventDrawPageFixture::SetUp() {
    EventHubFixture::SetUp();
    testsupport::LoopbackNetwork::ResetStatics();
    UserData::ResetStaticFields();
    // Has to run before the three command registrations below, as clearing afterwards would drop
    // them again.
    CommandCatalogue::Clear();
    RegisterEventCommands();
    RegisterLuckyDrawCommands();
    RegisterAccrueRewardCommands();
    RegisterLuckyDrawScreens();
    RespondRoutes::Clear();
    RegisterEventRespondRoutes();
    // This listener has to be in the scene for ViewRespondListener events to be raised; PushRecord
    // waits for one of them.
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    h.Content().Put("Pages/draw", PageTemplate());
    h.Content().Put("Cells/Attr", CellTemplate(true));
    h.Content().Put("Cells/Equipment", CellTemplate(true));
    h.Content().Put(kPopBody, PopBodyTemplate());
    // The result of Find is dereferenced straight away, so the screen has to be registered by this
    // point. The same holds for DetailRecordView on the next line.
    h.Content().Put(std::string(ScreenRegistry::Find(ContentAEventDrawPopView::Name)->path), PopupTemplate());
    h.Content().Put(std::string(ScreenRegistry::Find(DetailRecordView::Name)->path), RecordScreenTemplate());
    for (const char* icon : {"Icons/ticket", "Icons/coupon"}) h.Content().Put(icon, "sprite");
    for (const char* name : {"CommonDialogue", "ConfirmDialogT2", "BuildingConfirmCostGemView",
                             "CommonReceivePopupView", "HeroEquipmentFloatView", "MallView"})
        ui->AddScreenTemplate(name);
    testsupport::LoadLanguage(
        {"name_coupon=Coupon\nattr_food=Food\nprize_box=Gold box\nui_draw_lucky_tip=Lucky!\n"
         "ui_draw_lucky_info=Next single {0}\nui_draw_lucky_ten_info=Next ten {0}\n"
         "ui_draw_refresh_info=Refresh {0} for {1} x{2}, {3} left\n"
         "ui_draw_refresh_no_key=Win the keys first\nui_draw_got_all=All won\n"
         "ui_refresh_coupon_not_enough=No coupon\nui_draw_cost_short=Too few tickets\n"});
    PutHubTemplate();
    // The food amounts encode the position: the prize at index i gives 10 + i, so 14 can only be
    // the prize at index 4. Index 3 is the exception and holds the equipment e2, whose design row
    // is added below. Keep the amounts distinct so that a prize can be recognised by its number.
    data.Add("JackPot", Json::parse(R"({"id": "pot8", "key_item_index": [1, 5], "jackpot_item": [
        [["u", ["p-food", 10]]], [["u", ["p-food", 11]]], [["u", ["p-food", 12]]], [["e", ["e2", 1]]],
        [["u", ["p-food", 14]]], [["u", ["p-food", 15]]], [["u", ["p-food", 16]]], [["u", ["p-food", 17]]]]})"));
    for (const char* item : {"ticket", "coupon"}) {
        Json row = testsupport::ItemRow(item);
        // Gives "Icons/ticket" and "Icons/coupon", the two paths stored as content above.
        row["icon_path"] = std::string("Icons/") + item;
        row["display_name"] = std::string("name_") + item;
        data.Add("Item", row);
    }
    data.AddEquipmentBasics();
    data.Add("Equipment", testsupport::PlayerDesignData::EquipmentRow("e2", 1, 3));
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    network.emplace(h, true);
    // A failed assertion leaves SetUp here, and GoogleTest then skips the test body but still runs
    // TearDown, so TearDown has to cope with a fixture that has no listener.
    ASSERT_TRUE(network->Connect(server));
    engine::Node* listener = network->Root->CreateChild("Listener");
    // The node stays inactive while the component is added and given its connection. Activating it
    // last means the listener goes live with ConnectWebSocketField already set.
    listener->SetActive(false);
    listener->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
    listener->SetActive(true);
}

void EventDrawPageFixture::TearDown() {
    // One more frame runs while the routes, commands and static state still exist. The resets
    // follow, because statics outlive the fixture object and would otherwise carry over into the
    // next test in the same process. The base fixture is taken down last, the reverse of SetUp.
    h.StepFrames(1);
    RespondRoutes::Clear();
    ViewRespondListener::ResetStaticFields();
    BuildingConfirmCostGemView::ResetStaticFields();
    LatticeSimulation::ResetStaticFields();
    EventDrawPopView::ResetStaticFields();
    ContentAEventDrawPopView::Bodies.clear();
    CommonData::EventDrawData.clear();
    testsupport::LoopbackNetwork::ResetStatics();
    UserData::ResetStaticFields();
    ConnectionSettings::ResetStaticFields();
    CommandCatalogue::Clear();
    EventHubFixture::TearDown();
}

// Puts the rows in draws into the design data, so a test has to fill draws before this call. A
// count of zero or less leaves the item out altogether instead of storing a zero: HoldPlayer(100,
// 5, 0) holds {"food": 100, "items": {"ticket": {"id": "ticket", "num": 5}}}.
void EventDrawPageFixture::HoldPlayer(int32_t food, int32_t tickets, int32_t coupons) {
    for (const Json& row : draws) data.Add("EventDraw", row);
    Json items = Json::object();
    if (tickets > 0) items["ticket"] = Json{{"id", "ticket"}, {"num", tickets}};
    if (coupons > 0) items["coupon"] = Json{{"id", "coupon"}, {"num", coupons}};
    Hold(Json{{"food", food}, {"items", items}});
}

// Gives null when there is no hub, when the hub has no cached page for this draw, or when that
// page has no EventDrawView. The helpers below go through here on every call, so they don't hold
// on to a page that has since been replaced.
EventDrawView* EventDrawPageFixture::Page(const std::string& id) {
    EventView* hub = Hub();
    engine::Node* page = hub ? hub->CachedPage(EventView::GetId(EventType::EventDraw, id)) : nullptr;
    return page ? page->GetComponent<EventDrawView>() : nullptr;
}

// Opens the hub on one draw and waits until its page has loaded. Returns null if the hub doesn't
// open or the page isn't found. Pass as cells the number of prize cells the test relies on; with 0
// it waits only for the Wait node to go away.
EventDrawView* EventDrawPageFixture::OpenPage(const std::string& id, const Json& state, const Json& records,
                                              size_t cells) {
    // Set up before the hub opens, since opening it is what sends the request this answers.
    server.Reply("show_event_draw", Json{{"event_draw", state},
                                         {"records", records},
                                         {"next_refresh_time", kNow + 500},
                                         {"remain_charge_times", 0}});
    // Taken before opening, so that the wait below counts new requests only: with 3 already
    // logged, it waits for 5.
    const size_t before = server.Requests().size();
    if (!OpenHub(std::make_shared<EventViewIps>(EventType::EventDraw, id))) return nullptr;
    AwaitAnswered(before + 2);  // the cumulative-recharge refresh, then the draw's state
    EventDrawView* page = Page(id);
    // An answered request doesn't yet mean a finished page, so frames run on until Wait is hidden
    // and enough cells exist. The result of this wait isn't asserted, so a test that depends on
    // the cells should check their number itself.
    if (page) h.RunUntil([&] { return !Shown(id, "Wait") && page->CellWidgets().size() >= cells; }, 20);
    return page;
}

// The path is relative to the page's own node, as in "Ten/Badge/Text", and uses the names from
// PageTemplate. Null means that either the page or the node is missing.
engine::Node* EventDrawPageFixture::At(const std::string& id, const std::string& path) {
    EventDrawView* page = Page(id);
    return page ? page->GetNode()->Find(path) : nullptr;
}

// Uses the state of the whole hierarchy, so a node under an inactive parent counts as hidden. A
// missing node also gives false, so a check that something is hidden only means something if the
// path is right.
bool EventDrawPageFixture::Shown(const std::string& id, const std::string& path) {
    engine::Node* node = At(id, path);
    return node && node->ActiveInHierarchy();
}

std::string EventDrawPageFixture::TextAt(const std::string& id, const std::string& path) {
    engine::Node* node = At(id, path);
    const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<none>");
}

// Reads the button's flag alone, so a hidden button can still report true; combine it with Shown
// where visibility matters.
bool EventDrawPageFixture::Interactable(const std::string& id, const std::string& path) {
    engine::Node* node = At(id, path);
    const engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->interactable;
}

void EventDrawPageFixture::TapAt(const std::string& id, const std::string& path) {
    engine::Node* node = At(id, path);
    ASSERT_NE(node, nullptr) << path;
    // The tap needs the node's full path, whereas path is relative to the page. The two frames
    // after it give the page time to react before the test looks at it.
    h.Tap(node->Path());
    h.StepFrames(2);
}

// Turns the server's log into one line per request, in the order received. Values follow the order
// of the key list, not that of the request, and absent keys are skipped: a request x with times
// 10, id "d1" and is_self true reads "x d1 10 true".
Names EventDrawPageFixture::Requests() const {
    Names names;
    for (const auto& request : server.Requests()) {
        // Heartbeats are left out because they aren't caused by what a test does and would disturb
        // comparisons of the list.
        if (request.name == HeartBeatCommand::WireName) continue;
        std::string line = request.name;
        for (const char* key : {"id", "draw_id", "times", "cost_index", "is_self", "use_item"})
            if (auto it = request.parameters.find(key); it != request.parameters.end())
                line += " " + (it->is_string() ? it->get<std::string>() : it->dump());
        names.push_back(line);
    }
    return names;
}

void EventDrawPageFixture::PushRecord(const Json& record) {
    bool heard = false;
    // Subscribed before the push, so the event can't slip by unnoticed. The handler writes to the
    // local heard, so the wait has to finish within this function.
    auto pushed = ViewRespondListener::PushEventDrawRecordSuccessEvent.Subscribe(
        [&](const std::shared_ptr<EventDrawRecordsData>&) { heard = true; });
    server.Push("push_event_draw_record", Json{{"event_draw_record", record}});
    ASSERT_TRUE(h.RunUntilExternal([&] { return heard; }, 10s));
    // The event shows that the record has arrived; the extra frames let the page process it before
    // the test reads its lines.
    h.StepFrames(2);
}

// Both conditions are needed. No pending requests would also be true before the first one is sent,
// and the count alone would be met before the replies are handled. count is a total over the
// server's whole log, not a number of further requests, so callers add to a size taken earlier.
void EventDrawPageFixture::AwaitAnswered(size_t count) {
    ASSERT_TRUE(h.RunUntilExternal(
        [&] { return server.Requests().size() >= count && network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(3);
}

// Expects a screen name such as DetailRecordView::Name, not a node path, and asks the UI manager's
// stack, so it works without any draw page being open.
bool EventDrawPageFixture::Open(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }

}  // namespace luckydraw_page_test
