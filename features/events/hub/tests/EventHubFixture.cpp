/*
 * Builds the design rows, player data and templates that the event hub's tests share, and sets up
 * the engine harness around them. A test adds rows to the design data, then calls Hold, which
 * loads them and makes the player current, and only then opens a screen. SetNow and Pass move the
 * game clock from there. Much of the state is static, so TearDown has to undo what SetUp and the
 * tests put there, screens first and clocks near the end.
 */
#include "features/events/hub/tests/EventHubFixture.h"

#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventHubRegistration.h"
#include "features/events/hub/EventView.h"
#include "features/hud/HudView.h"
#include "features/welfare/sign/SignItemView.h"
#include "features/welfare/sign/SignView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/LanguageLoader.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace eventhub_test {

// The path may end in "#" and a component type, which makes it point at that component and not at
// the node.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Type(const std::string& type, Json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }
// Each node gets the same size of 100 by 60; only its position can be chosen.
Json Node(const std::string& name, Json components, Json children, std::pair<float, float> at) {
    return {{"name", name},
            {"rect", {{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {100, 60}}}},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}
std::string TemplateOf(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }
// A requirement on the player's level. Hold makes a player of level 10, who meets LevelCost(1).
Json LevelCost(int32_t level) { return Json::array({Json::array({"b", Json::array({"p-level", level, -1})})}); }
// The event is visible for 100 s on either side of its fight. Window(kNow - 10, kNow + 100) is
// thus visible from kNow - 110 to kNow + 200, with the fight already running at kNow.
Json Window(int64_t fightStart, int64_t fightEnd) {
    return Json{{"view_time_start", fightStart - 100},
                {"fight_time_start", fightStart},
                {"fight_time_end", fightEnd},
                {"view_time_end", fightEnd + 100}};
}

Json ScheduledRow(const std::string& id, int32_t order, const std::string& exchangeShop) {
    // With the three tabs added below, the missions last 3 * 100 + 300 = 600 s from the start and
    // the event expires 400 s later, at 1000 s. An event started 700 s ago is therefore 100 s past
    // its missions and has 300 s left.
    Json row = Json::parse(R"({"name": "event", "unlock_interval": 100, "final_period": 300, "expire_period": 400,
        "not_in_group": [], "op_area": [], "fixed_final_rewards": [],
        "multiple_final_rewards": [{"required_points": 50}]})");
    row["id"] = id;
    row["order"] = order;
    row["display_name"] = "name_" + id;
    row["tab_icon"] = "Icons/" + id;
    row["style_prefab"] = "Pages/" + id;
    row["entry_prefab"] = "Entries/Scheduled";
    row["exchange_shop"] = exchangeShop;
    row["schedules"] = Json::array();
    // Each schedule has one tab with one task, named after the row: "s10" gets s10_m0, s10_m1 and
    // s10_m2.
    for (int tab = 0; tab < 3; ++tab)
        row["schedules"].push_back(Json{{"tabs", Json::array({Json{{"tasks", {id + "_m" + std::to_string(tab)}}}})}});
    return row;
}

// The fight is running at kNow and has 100 s left. The window is in a list here, as in the arms
// race's row, whereas the hopscotch row holds a single one.
Json DrawRow(const std::string& id, bool drawOff, bool showEndTime) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", "name_draw" + id},
                {"op_area", Json::array()},
                {"event_time", Json::array({Window(kNow - 10, kNow + 100)})},
                {"unlock_cost", LevelCost(1)},
                {"style_prefab", "Pages/draw" + id},
                {"tab_icon", "Icons/draw"},
                {"entry_prefab", "Entries/Draw"},
                {"draw_off", drawOff},
                {"show_end_time", showEndTime},
                {"daily_refresh_prices", Json::array()},
                {"purchase_price", Json::array()},
                {"purchase_ten_price", Json::array()},
                {"purchase_discount", Json::array()}};
}

Json HopscotchRow(const std::string& id) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", "name_" + id},
                {"unlock_cost", LevelCost(1)},
                {"time_schedule", Window(kNow - 10, kNow + 100)},
                {"style_prefab", "Pages/" + id},
                {"entry_prefab", "Entries/Recorded"},
                {"normal_dice_cost", Json::array()},
                {"plot_yield", Json::array()},
                {"star_yield", Json::array()}};
}

// The sign-in began 1000 s before kNow, and its final time is far enough ahead that tests do not
// reach it by passing seconds.
Json SignRow(const std::string& id, bool endAltogether, int64_t duration) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", "name_sign" + id},
                {"start_time", kNow - 1000},
                {"duration", duration},
                {"end_altogether", endAltogether},
                {"final_time", kNow + 100000},
                {"style_prefab", "Pages/sign" + id},
                {"entry_prefab", "Entries/Recorded"},
                {"player_requirements", Json::array()},
                {"daily_rewards", Json::array()},
                {"import_rewards_index", Json::array()},
                {"accumulate_rewards", Json::object()}};
}

// The shop names its scheduled event in scheduled_task, and that event's row can name the shop in
// exchange_shop. Its schedule has only the two view times, with no fight in between.
Json ExchangeShopRow(const std::string& id, const std::string& scheduledTask) {
    Json row = Json::parse(R"({"name": "shop", "time_limited": 1, "entry_prefab": "", "refresh_duration": 3600,
        "exchange_item": ["coin", 7], "popup_prefab": "Shop", "item_prefab": "Row", "show_in_event": 1,
        "event_tab_icon": "Icons/shop", "show_in_event_requirement": [], "manually_refresh": false,
        "daily_refresh_prices": [], "manual_refresh_times": 0, "daily_refresh_reset_onoff": false,
        "system_refresh_regular": false, "show_in_map": false, "connect_exchange_shop": [],
        "show_refresh_time": false, "show_ad_info": false, "shop_info": ""})");
    row["id"] = id;
    row["display_name"] = "name_shop" + id;
    row["event_style_prefab"] = "Pages/shop" + id;
    row["scheduled_task"] = scheduledTask;
    row["schedule"] = Json::array({Json{{"view_time_start", kNow - 100}, {"view_time_end", kNow + 100000}}});
    return row;
}

// The page and entry addresses are under event_style_prefab and event_entry here, as in the
// season's row, and not under style_prefab and entry_prefab as in the other kinds.
Json ArmsRaceRow(const std::string& id) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", "name_race" + id},
                {"unlock_cost", LevelCost(1)},
                {"point_yield", Json::array()},
                {"time_schedule", Json::array({Window(kNow - 10, kNow + 100)})},
                {"event_style_prefab", "Pages/race" + id},
                {"event_entry", "Entries/Recorded"},
                {"rank_rewards_display", Json::array()}};
}

Json SeasonRow(const std::string& id) {
    // The four times are those of Window(kNow - 10, kNow + 100), from the earliest to the latest.
    Json row = testsupport::SeasonEventRow(id, {kNow - 110, kNow - 10, kNow + 100, kNow + 200});
    row["display_name"] = "name_" + id;
    row["event_style_prefab"] = "Pages/" + id;
    row["event_entry"] = "Entries/Recorded";
    return row;
}

// The id is fixed at "1", so a test can add only one such row; the level sets what the player
// needs to unlock it.
Json ActiveTaskRow(int32_t level) {
    return Json{{"id", "1"},
                {"name", "daily"},
                {"display_name", "daily"},
                {"description", ""},
                {"unlock_cost", LevelCost(level)},
                {"mission_list", Json::array()},
                {"multiple_final_rewards", Json::array()}};
}

// The player's side of a scheduled event: its start is what the periods in the design row of the
// same id are counted from.
Json HeldEvent(const std::string& id, int64_t start, Json tasks) {
    return Json{{"id", id}, {"start_time", start}, {"tasks", std::move(tasks)}};
}

Json HeldSign(const std::string& id, int32_t status, int64_t start, int64_t end) {
    return Json{{"daily_bonus_id", id},
                {"daily_bonus_status", status},
                {"daily_bonus_start_time", start},
                {"daily_bonus_end_time", end}};
}

void EventHubFixture::SetUp() {
    // The component types must be known before a template that names them is instantiated.
    RegisterFoundationComponentTypes();
    RegisterUiWidgetTypes();
    RegisterEventHub();
    ui = std::make_unique<testsupport::UiFixture>(h);
    // The player made by Hold lives in this kingdom, so its row has to be there before the design
    // data is loaded.
    Json eu = testsupport::PlayerDesignData::KingdomRow("k_eu", 0, 0);
    eu["op_area"] = "eu";
    data.Add("Kingdom", eu);
    for (const char* icon : {"Icons/draw", "Icons/shop", "Icons/s10", "Icons/sneg", "Icons/h"}) h.Content().Put(icon, "sprite");
    // Only a few names are given a text.
    testsupport::LoadLanguage({"ui_event_coming_soon_info=Coming soon\nname_s10=Ten\nname_sneg=Minus five\n"
                               "name_draw7=Lucky seven\nname_sign1=Daily\n"});
    // The harness owns the clock, so the shared pointer gets a deleter that does nothing. TearDown
    // must take the pointer back before the harness goes.
    Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
    Foundation::Utility::SetLocalServerDeltaTime(0);
    // Tips and clicks go into the same log as the other recorded calls, so a test can check their
    // order too.
    tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
        [this](const std::string& text, bool) { calls.push_back("tip " + text); });
    StartupHooks::SoundManagerNormalButtonClick = [this] { calls.push_back("click"); };
    SetNow(kNow);
}

void EventHubFixture::TearDown() {
    tips_.Reset();
    // The screens go first, and one frame lets their destruction finish while the hooks, the
    // player and the clock they may use are still there.
    ui.reset();
    h.StepFrames(1);
    StartupHooks::SoundManagerNormalButtonClick = nullptr;
    // The page binders capture the fixture, as the entry rows cleared below can, so none may be
    // left for the next test.
    EventView::PageBinders.clear();
    EventView::ResetStaticFields();
    EventView::ForgetHistory();
    SignView::ResetStaticFields();
    SignItemView::ResetStaticFields();
    EventEntryHudView::EntryRows.clear();
    HudView::Slots.EventEntryHudView = nullptr;
    TutorialManager::IsGuiding = false;
    MainThreadDelegateAction::ResetStaticFields();
    // Drops the static reference to the player; the fixture's own reference ends with the fixture.
    UserDataUpdateManager::UserDataInstance.reset();
    UserDataUpdateManager::Time = 0;
    Foundation::Utility::ResetStaticFields();
    Foundation::Utility::SetClock(nullptr);
    AssetBundleManager::ResetStaticFields();
    I18N::ResetStaticFields();
}

UserData& EventHubFixture::Hold(const Json& members) {
    // Loads the rows added so far, so a test adds its rows before this call.
    data.Load();
    Json player{{"id", "p1"}, {"update_time", kNow}, {"level", 10}, {"kingdom_id", "k_eu"}};
    // The given members replace the defaults key by key at the top level: passing a level, for
    // instance, overrides the 10 and leaves the kingdom as it is.
    player.update(members);
    user = UserData::GetUserDataFromJson(player.dump());
    UserDataUpdateManager::UserDataInstance = user;
    // Puts the clock back to kNow even if the test had moved it, so that the times in the rows fit
    // again.
    SetNow(kNow);
    return *user;
}

// The game's time is in seconds and the harness clock in milliseconds. Both are set here so that
// they cannot drift apart.
void EventHubFixture::SetNow(int64_t now) {
    UserDataUpdateManager::Time = now;
    h.Clock().SetUnixMillis(now * 1000);
}

// Goes second by second with a frame for each, so a countdown sees every value on its way and not
// one jump. Zero or a negative number does nothing.
void EventHubFixture::Pass(int64_t seconds) {
    for (int64_t i = 0; i < seconds; ++i) {
        SetNow(UserDataUpdateManager::Time + 1);
        h.StepFrames(1);
    }
}

// Builds the hub's screen: a row of tabs with a placeholder at the end, and an empty content node
// for the page.
void EventHubFixture::PutHubTemplate() {
    const Json tabFields = {{"CheckMark", Ref("Top/Tab/Check")},
                            {"IconImage", Ref("Top/Tab/Icon#engine::Image")},
                            {"CheckMarkShow", Ref("Top/Tab/On")},
                            {"NormalShow", Ref("Top/Tab/Off")},
                            {"RedPointButton", Ref("Top/Tab/Red#RedPointButton")},
                            {"Button", Ref("Top/Tab#engine::Button")},
                            {"CheckMarkShowContentText", Ref("Top/Tab/On/Name#engine::Text")},
                            {"NormalShowContentText", Ref("Top/Tab/Off/Name#engine::Text")}};
    Json tab = Node("Tab", Json::array({Type("engine::Image"), Type("engine::Button"), Type("EventTabButton", tabFields)}),
                    Json::array({Node("Check"), Node("Icon", Json::array({Type("engine::Image")})),
                                 Node("On", Json::array(), Json::array({Node("Name", Json::array({Type("engine::Text")}))})),
                                 Node("Off", Json::array(), Json::array({Node("Name", Json::array({Type("engine::Text")}))})),
                                 Node("Red",
                                      Json::array({Type("RedPointButton", {{"RedPoint", Ref("Top/Tab/Red/Dot")},
                                                                           {"Num", Ref("Top/Tab/Red/Num#engine::Text")}})}),
                                      Json::array({Node("Dot"), Node("Num", Json::array({Type("engine::Text")}))}))}));
    // The tab is only the model for the real ones, so it is inactive. This has to be set before
    // the next statement, which copies the tab into its parent.
    tab["active"] = false;
    Json top = Node("Top", Json::array({Type("engine::HorizontalLayoutGroup", {{"spacing", 20}})}),
                    Json::array({tab, Node("Placeholder", Json::array({Type("engine::Image"), Type("engine::Button")}),
                                           Json::array(), {0, 300})}),
                    {0, 400});
    const Json fields = {{"ViewContent", Ref("Content")},
                         {"TopButtonContent", Ref("Top")},
                         {"EventTabButtonTemplate", Ref("Top/Tab#EventTabButton")},
                         {"EventTabPlaceholderButton", Ref("Top/Placeholder#engine::Button")}};
    Json root = {{"name", "EventView"},
                 {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                 {"components", Json::array({Type("EventView", fields)})},
                 {"children", Json::array({top, Node("Content", Json::array(), Json::array(), {0, -200})})}};
    // The address comes from the screen registry, so the hub must have been registered, as SetUp
    // does.
    h.Content().Put(std::string(ScreenRegistry::Find(EventView::Name)->path), TemplateOf(std::move(root)));
}

void EventHubFixture::PutPage(const std::string& address) {
    // The page's node is named after the last part of the address: "Pages/s10" gives "s10".
    // Without a slash, rfind returns npos, adding 1 wraps it to 0, and the whole address is the
    // name.
    h.Content().Put(address, TemplateOf(Node(address.substr(address.rfind('/') + 1))));
}

// The log takes the kind from the hub's selected tab and not from the argument, so a page bound
// under the wrong kind shows up. A tab must be selected by the time the binder runs.
void EventHubFixture::RecordPages(EventType type) {
    EventView::PageBinders[type] = [this](engine::Node&, const std::string& id, EventView& hub) {
        calls.push_back("bind " + EventView::GetId(hub.ModelView().ViewData()->EventType, id));
    };
}

// Null while the hub's screen is not there.
EventView* EventHubFixture::Hub() {
    engine::Node* node = UiLayer::GetUiNode(EventView::Name);
    return node ? node->GetComponent<EventView>() : nullptr;
}

EventView* EventHubFixture::OpenHub(const std::any& param) {
    ui->Manager().ShowUi(EventView::Name, param);
    // Four frames let the screen and its page load; the result is null if the hub still has not
    // appeared.
    h.StepFrames(4);
    return Hub();
}

}  // namespace eventhub_test
