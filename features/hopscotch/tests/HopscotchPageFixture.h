/*
 * Builds a complete dice board event out of JSON and runs it in the event hub against a server
 * inside the test. The free functions make the design row, the player's record and the page and
 * dice templates; the fixture's SetUp stores them, scripts the server's replies and connects. A
 * test then holds a player and enters through OpenBoard, Strip or OpenPopup, and reads the outcome
 * from nodes, texts, screens or the requests sent. The replies read the fixture's record and
 * throwReply when a request arrives, so a test changes these before it triggers the request.
 * TearDown empties the static state that would otherwise reach the next test.
 */
#pragma once
// The dice board page in the event hub on templates built in code, against the loopback game server whose
// dice board answers each test scripts, with the common mask, a fly target of the kind Diy and test screens
// for the dialogs the page opens.
//
// Event "p10" (tests add others before holding the player): ten tiles in a row of slots 100 apart: tiles 0 and 1 star
// tiles (2 then 4, and 3 then 6 points), tile 2 a card flop, tile 3 a plain tile of one level, tiles 4 to 9 plain tiles
// of two levels; star prizes at 10, 30 and 60 points; its fight window runs to kNow + 1000.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventView.h"
#include "features/events/hub/tests/EventHubFixture.h"
#include "features/events/luckydraw/EventDrawPopViews.h"
#include "features/hopscotch/HopscotchBoardItems.h"
#include "features/hopscotch/HopscotchCommands.h"
#include "features/hopscotch/HopscotchEntryViews.h"
#include "features/hopscotch/HopscotchScreens.h"
#include "features/hopscotch/HopscotchView.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/UiYield.h"

namespace hopscotch_page_test {

using eventhub_test::Json;
using eventhub_test::kNow;
using eventhub_test::Node;
using eventhub_test::Ref;
using eventhub_test::TemplateOf;
using eventhub_test::Type;

// These three paths are used twice, as prefab fields in BoardRow and as keys in the content store.
// The two uses must agree for a prefab to be found.
constexpr const char* kPage = "Hopscotch/Prefabs/HopscotchPage";
constexpr const char* kEntry = "Hopscotch/Prefabs/HopscotchEntry";
constexpr const char* kPop = "Hopscotch/Prefabs/HopscotchPop";
// Shared by the row's tiles, the record's card levels and the page's slot nodes, which have to be
// equally many.
constexpr int kSlots = 10;

// The amount is spliced into the JSON text before parsing: Plain(5) gives [[0, 0, ["u", ["p-food",
// 5]]]], the four closing brackets coming after the number.
inline Json Plain(int32_t food) {
    return Json{{"plot_type", 0},
                {"icon", "Icons/Food"},
                {"plot_yield", Json::parse(R"([[0, 0, ["u", ["p-food", )" + std::to_string(food) + "]]]]")}};
}
inline Json Star(int32_t points) { return Json{{"plot_type", 2}, {"plot_value", points}, {"icon", "Icons/Star"}}; }

// The window opens 10 seconds before kNow, so the event is already running when a test starts; the
// caller decides only when the fight ends.
inline Json BoardRow(const std::string& id, int64_t fightEnd) {
    // A tile is its list of levels, so the length of the array passed in is the number of levels
    // it has.
    auto tile = [](Json levels) { return Json{{"plot_yield_list", std::move(levels)}}; };
    Json tiles = Json::array({tile(Json::array({Star(2), Star(4)})), tile(Json::array({Star(3), Star(6)})),
                              tile(Json::array({Json{{"plot_type", 1}, {"icon", "Icons/Flop"}}})),
                              tile(Json::array({Plain(5)}))});
    // Fills up from tile 4 to kSlots - 1, so a larger kSlots adds plain tiles at the end and
    // leaves the first four as they are.
    for (int t = 4; t < kSlots; ++t) tiles.push_back(tile(Json::array({Plain(5), Plain(7)})));
    Json prizes = Json::array();
    for (int32_t count : {10, 30, 60})
        prizes.push_back({{"star_count", count}, {"star_reward", Json::parse(R"([[0, 0, ["u", ["p-food", 1]]]])")}});
    // star_yield is a list of prize lists. It holds one list with the three prizes, at index 0,
    // the value Record gives current_star_yield_level.
    return Json{{"id", id},
                {"name", id},
                {"display_name", "name_" + id},
                {"unlock_cost", eventhub_test::LevelCost(1)},
                {"time_schedule", eventhub_test::Window(kNow - 10, fightEnd)},
                {"normal_dice", "dice"},
                {"lucky_dice", "lucky"},
                {"dice_purchase_limit", 6},
                {"style_prefab", kPage},
                {"entry_prefab", kEntry},
                {"popup_prefab", kPop},
                {"normal_dice_cost", Json::array()},
                {"plot_yield", tiles},
                {"star_yield", Json::array({prizes})}};
}

// The player's record: on tile `index`, every tile at level 0, 5 star points, nothing bought.
inline Json Record(const std::string& id, int32_t index) {
    // The keys are tile indices as text, "0" to "9", and the values are levels counted from 0.
    Json levels = Json::object();
    for (int t = 0; t < kSlots; ++t) levels[std::to_string(t)] = 0;
    // The 5 star points stay below the first prize at 10 and multi_rewards is empty, so a fresh
    // record has no prize waiting. The next refresh lies an hour after kNow.
    return Json{{"id", id},
                {"card_levels", levels},
                {"current_index", index},
                {"current_star_yield_level", 0},
                {"star_point", 5},
                {"multi_rewards", Json::object()},
                {"item_buy_times", 0},
                {"next_refresh_time", kNow + 3600}};
}

// Takes the node by value and hands back the changed copy, so it can wrap a Node call in the
// middle of a list.
inline Json Hidden(Json node) {
    node["active"] = false;
    return node;
}

// Template references run from the page's root.
inline Json Tile(const std::string& name) {
    // For "StarTile" this is "Templates/StarTile/", the tile's place in the page, although the
    // tile is built here on its own. Moving the tiles in PageTemplate breaks every reference
    // below.
    const std::string at = "Templates/" + name + "/";
    Json levels = Json::array({Ref(at + "L0"), Ref(at + "L1"), Ref(at + "L2")});
    Json fields = {{"LevelNodes", levels},
                   {"LevelText", Ref(at + "Level#engine::Text")},
                   {"Icon", Ref(at + "Icon#engine::Image")},
                   {"NumberText", Ref(at + "Number#engine::Text")},
                   {"LevelUpEffect", Ref(at + "LevelUp")},
                   {"DescriptionButton", Ref(at + "Desc#engine::Button")}};
    // No field refers to the last child, such as "KindStarTile". It is copied along with the tile
    // and so tells which of the three templates a tile on the board was made from.
    Json tile =
        Node(name, Json::array({Type("HopscotchRewardItemView", fields)}),
             Json::array(
                 {Node("L0"), Node("L1"), Node("L2"), Node("Level", Json::array({Type("engine::Text")})),
                  Node("Icon", Json::array({Type("engine::Image")})),
                  Node("Number", Json::array({Type("engine::Text")})), Hidden(Node("LevelUp")),
                  Node("Desc", Json::array({Type("engine::Image"), Type("engine::Button")}), Json::array(), {60, 60}),
                  Node("Kind" + name)}));
    // The template itself must not show on the page, only the copies made from it.
    tile["active"] = false;
    return tile;
}

inline Json Button(const std::string& name, std::pair<float, float> at) {
    return Node(name, Json::array({Type("engine::Image"), Type("engine::Button")}), Json::array(), at);
}

// Makes the node tree and the view's fields side by side. Every reference starts at the page's
// root, even those of nested components, so the prize's text is "Top/Prize/Need" and not "Need". A
// node that is renamed or moved needs its references changed in the same step.
inline std::string PageTemplate() {
    Json slots = Json::array(), slotRefs = Json::array();
    for (int i = 0; i < kSlots; ++i) {
        // Slot i sits at x = -450 + 100 * i: slot 0 at -450, slot 9 at 450, all at height 200.
        // Different positions are what lets SlotAt tell one slot from another.
        slots.push_back(Node("Slot" + std::to_string(i), Json::array(), Json::array(),
                             {-450.0f + 100.0f * static_cast<float>(i), 200}));
        // Added in the same order as the nodes, so the position in the Slots field is the slot's
        // number.
        slotRefs.push_back(Ref("Ring/Slot" + std::to_string(i)));
    }
    // One prize as a template. It lies under Top, beside the Prizes node and not in it, so that
    // container starts empty.
    Json prize =
        Node("Prize",
             Json::array({Type("HopscotchViewPrizeItem", {{"NeedText", Ref("Top/Prize/Need#engine::Text")},
                                                          {"CollectButton", Ref("Top/Prize/Collect#engine::Button")},
                                                          {"CollectablePanel", Ref("Top/Prize/Panel")},
                                                          {"CollectedMark", Ref("Top/Prize/Mark")}})}),
             Json::array({Node("Need", Json::array({Type("engine::Text")}), Json::array(), {0, 80}),
                          Button("Collect", {0, 0}), Node("Panel"), Node("Mark")}));
    // Hidden for the same reason as the tile templates.
    prize["active"] = false;
    Json top =
        Node("Top",
             Json::array({Type("HopscotchViewTopPanel", {{"StarText", Ref("Top/Stars#engine::Text")},
                                                         {"StarBar", Ref("Top/Bar#engine::Slider")},
                                                         {"PrizeContent", Ref("Top/Prizes")},
                                                         {"PrizeTemplate", Ref("Top/Prize#HopscotchViewPrizeItem")}})}),
             Json::array({Node("Stars", Json::array({Type("engine::Text")})),
                          Node("Bar", Json::array({Type("engine::Slider")})), Node("Prizes"), prize}),
             {0, 500});
    // Start lies at x = -550, one step of 100 to the left of slot 0, so a piece standing there is
    // on no slot. The refresh time has a parent node of its own because the view refers to both:
    // Refresh as a whole and the text within it.
    Json children = Json::array(
        {Button("NormalDice", {0, -500}), Button("TenDice", {200, -500}), Button("GetMore", {400, -500}),
         Button("Lucky", {-200, -500}), Button("Rule", {-400, -500}),
         Node("Skip", Json::array({Type("engine::Image"), Type("FixedNativeBugToggle")}), Json::array(), {-400, -300}),
         Node("NormalNum", Json::array({Type("engine::Text")})), Node("LuckyNum", Json::array({Type("engine::Text")})),
         Node("Expired"), Node("DiceBox", Json::array(), Json::array(), {0, -200}), Node("Waiting"),
         Node("Refresh", Json::array(),
              Json::array({Node("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")}))})),
         Node("EventTime", Json::array({Type("engine::Text"), Type("ShowTimeText")})),
         Node("Piece", Json::array({Type("engine::Image"),
                                    Type("AsynchronousLoadSpriteComponent", {{"Image", Ref("Piece#engine::Image")}})})),
         Node("Start", Json::array(), Json::array(), {-550, 200}), Node("Ring", Json::array(), slots),
         Node("Templates", Json::array(), Json::array({Tile("NormalTile"), Tile("SpecialTile"), Tile("StarTile")})),
         top});
    // The keys are the view's field names, and the component after each "#" has to be on the node
    // named before it.
    Json fields = {{"NormalDiceButton", Ref("NormalDice#engine::Button")},
                   {"TenDiceButton", Ref("TenDice#engine::Button")},
                   {"GetMoreDiceButton", Ref("GetMore#engine::Button")},
                   {"LuckyDiceButton", Ref("Lucky#engine::Button")},
                   {"RuleButton", Ref("Rule#engine::Button")},
                   {"SkipToggle", Ref("Skip#FixedNativeBugToggle")},
                   {"NormalDiceText", Ref("NormalNum#engine::Text")},
                   {"LuckyDiceText", Ref("LuckyNum#engine::Text")},
                   {"ExpiredMask", Ref("Expired")},
                   {"DiceContainer", Ref("DiceBox")},
                   {"DicePointWaiting", Ref("Waiting")},
                   {"RefreshCountdownNode", Ref("Refresh")},
                   {"EventCountdown", Ref("EventTime#ShowTimeText")},
                   {"RefreshCountdown", Ref("Refresh/Time#ShowTimeText")},
                   {"Piece", Ref("Piece")},
                   {"PieceAvatar", Ref("Piece#AsynchronousLoadSpriteComponent")},
                   {"StartNode", Ref("Start")},
                   {"Slots", slotRefs},
                   {"NormalItemTemplate", Ref("Templates/NormalTile#HopscotchRewardItemView")},
                   {"SpecialItemTemplate", Ref("Templates/SpecialTile#HopscotchRewardItemView")},
                   {"StarItemTemplate", Ref("Templates/StarTile#HopscotchRewardItemView")},
                   {"TopPanel", Ref("Top#HopscotchViewTopPanel")}};
    // The page stretches over its parent, with anchors from 0 to 1 and no extra size, so the
    // offsets of its children count from the middle of the whole area.
    Json root = {{"name", "Board"},
                 {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                 {"components", Json::array({Type("HopscotchView", fields)})},
                 {"children", children}};
    return TemplateOf(root);
}

// The dice are a template of their own, not part of the page, so these references start at the
// dice's root.
inline std::string DiceTemplateText() {
    Json root = Node("Dice",
                     Json::array({Type("HopscotchDiceView", {{"NumText", Ref("Num#engine::Text")},
                                                             {"FaceImage", Ref("Face#engine::Image")},
                                                             {"RollAnimation", Ref("Roll")}})}),
                     Json::array({Node("Num", Json::array({Type("engine::Text")})),
                                  Node("Face", Json::array({Type("engine::Image")})), Node("Roll")}));
    return TemplateOf(root);
}

// The base owns the harness, the user interface and the design data; this class adds the server,
// the connection and the nodes made for the board. Helpers that read the page go through Page()
// and need OpenBoard to have succeeded first.
class HopscotchPageFixture : public eventhub_test::EventHubFixture {
protected:
    // The order matters: old static state is cleared before commands, screens and routes are
    // registered, and rows, templates and replies are in place before the connection is made. A
    // class that overrides this calls it first and adds its own templates afterwards.
    void SetUp() override {
        EventHubFixture::SetUp();
        testsupport::LoopbackNetwork::ResetStatics();
        // Cleared before registering, so the catalogue holds the dice board's commands and nothing
        // left by another test.
        CommandCatalogue::Clear();
        RegisterHopscotchCommands();
        RegisterHopscotchScreens();
        RespondRoutes::Clear();
        RegisterEventRespondRoutes();
        engine::Scene* scene = h.Engine().ActiveScene();
        scene->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        InstallViewHelperHooks();
        scene->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        // The mask node is looked up beside the layers and given an image to serve as the common
        // mask. MaskShown reads the same field, and answers false if there was no such node.
        if (engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask"))
            ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        MakeFlyTarget(*scene);

        data.Add("Hopscotch", BoardRow("p10", kNow + 1000));
        for (const char* item : {"dice", "lucky"}) data.Add("Item", testsupport::ItemRow(item));
        PutHubTemplate();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(kPage, PageTemplate());
        h.Content().Put(HopscotchView::DiceTemplate, DiceTemplateText());
        // The content is just the word "sprite": these tests need something to be found under each
        // path, not a picture.
        for (const char* sprite : {"Icons/Star", "Icons/Flop", "Icons/Food", HopscotchView::UnknownAvatar})
            h.Content().Put(sprite, "sprite");
        // One sprite for each face of a die, the prefix followed by 1 to 6.
        for (int point = 1; point <= 6; ++point)
            h.Content().Put(std::string(HopscotchView::DiceFacePrefix) + std::to_string(point), "sprite");
        // Test screens take the place of the dialogs, so OpenScreen can ask by name whether the
        // page opened one.
        for (const char* screen :
             {"CommonReceivePopupView", "HopscotchTrioPopup", "HopscotchGetNormalDiceView", "HopscotchLuckyDiceView",
              "ThrowDiceReceivePopup", "HopscotchTileInfoPopupView", "HopscotchRulePopup"})
            ui->AddScreenTemplate(screen);

        // Tile 8 is the last but one of ten: a throw of 1 ends on tile 9, and a throw of 2 or more
        // goes past the end of the row.
        record = Record("p10", 8);
        // The lambda captures the fixture and not a copy of the record, so each reply carries the
        // record as it is at that moment. It runs on the server's thread, so a test should finish
        // changing the record before it sends the request.
        server.Reply("create_hopscotch", [this](const testsupport::GameServer::Request&) {
            return Json{{"hopscotch", record}};
        });
        // Single and multiple throws answer with the same throwReply; a test fills it in the form
        // the command it triggers expects.
        server.Reply("throw_dice", [this](const testsupport::GameServer::Request&) { return throwReply; });
        server.Reply("throw_multi_dice", [this](const testsupport::GameServer::Request&) { return throwReply; });
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        // A failure here keeps the test's body from running, but TearDown still runs, so it has to
        // cope with a fixture that was only partly used.
        ASSERT_TRUE(network->Connect(server));
    }
    // Nodes go first, then static state, and the base last, because the steps before it still use
    // its harness.
    void TearDown() override {
        // Set only by Strip, so null in tests that never show it.
        if (panelNode) h.Engine().Destroy(panelNode);
        // A frame for the destruction to be carried out while the player's data and the other
        // static state are still there.
        h.StepFrames(1);
        // The skip toggle's choice is kept in the settings and would otherwise decide whether the
        // next test's throws are animated.
        if (engine::Settings* settings = engine::Engine::CurrentSettings())
            settings->DeleteKey(HopscotchView::SkipAnimationKey);
        // From here on it is static state, which outlives the fixture object: pop-up bodies,
        // callbacks, routes, the player and the connection's settings.
        ContentAEventDrawPopView::Bodies.clear();
        HopscotchPopView::ResetStaticFields();
        CollectFlyAnimationManager::ResetStaticFields();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        ViewHelper::ResetStaticFields();
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        ConnectionSettings::ResetStaticFields();
        CommandCatalogue::Clear();
        EventHubFixture::TearDown();
    }

    // Both roots are switched off while their components are added and filled in, and on again at
    // the end, so whatever runs on activation finds the template, the flight settings and the
    // target's type already set.
    void MakeFlyTarget(engine::Scene& scene) {
        flyRoot = scene.CreateRoot("Fly");
        flyRoot->SetActive(false);
        engine::Node* icon = flyRoot->CreateChild("Icon");
        icon->AddComponent<engine::Image>();
        icon->SetActive(false);
        auto* manager = flyRoot->AddComponent<CollectFlyAnimationManager>();
        manager->TemplateItem = icon;
        // One icon per flight, flying long enough to be counted after the walk.
        manager->ResFly = {ResFly{FlyType::NormalItem, 1, 0.0f, 1.0f, 0.0f, 0.0f, 30.0f}};
        flyRoot->SetActive(true);
        engine::Node* target = scene.CreateRoot("StarTarget");
        target->SetActive(false);
        target->AddComponent<CityCollectEndPos>()->Type = EndPosType::Diy;
        target->SetActive(true);
    }
    // The icons in flight.
    int Flights() const {
        // Counts the manager's visible children. The template is left out by its name, and an icon
        // queued for destruction is left out because it can still be listed among the children
        // after its flight is over.
        int count = 0;
        for (engine::Node* child : flyRoot->Children())
            if (child->ActiveSelf() && !child->DestroyQueued() && child->Name() != "Icon") ++count;
        return count;
    }

    // Holds the player with these dice, opens the hub on the event and waits for the record's reply.
    HopscotchView* OpenBoard(int32_t dice, int32_t lucky, const std::string& id = "p10") {
        // A count of 0 leaves the item out altogether, so the player does not hold it, which
        // differs from holding it with a count of 0.
        Json items = Json::object();
        if (dice > 0) items["dice"] = Json{{"id", "dice"}, {"num", dice}};
        if (lucky > 0) items["lucky"] = Json{{"id", "lucky"}, {"num", lucky}};
        // The player is held without any dice board record, so the page has to get it from the
        // server, whose create_hopscotch reply is the fixture's record.
        Hold(Json{{"items", items}});
        // Counted after Hold and before the hub opens, so before + 1 stands for the first request
        // that opening the page causes.
        const size_t before = server.Requests().size();
        if (!OpenHub(std::make_shared<EventViewIps>(EventType::Hopscotch, id))) return nullptr;
        if (!network->UntilAnswered(server, before + 1)) return nullptr;
        h.StepFrames(3);
        // Null here as well if the hub has no page cached under the ids that Page looks for.
        return Page();
    }
    // Looks for the page of "p10" and, failing that, of "short", an event a test has to add
    // itself. A board opened under a third id is not found, and OpenBoard then returns null.
    HopscotchView* Page() {
        EventView* hub = Hub();
        engine::Node* page = hub ? hub->CachedPage(EventView::GetId(EventType::Hopscotch, "p10")) : nullptr;
        if (!page && hub) page = hub->CachedPage(EventView::GetId(EventType::Hopscotch, "short"));
        return page ? page->GetComponent<HopscotchView>() : nullptr;
    }
    // The path is relative to the page, as in the template: "NormalDice" or "Top/Prize/Collect".
    // The page has to be open, here and in Shown, TextAt, SlotAt and PieceAt.
    void TapPage(const std::string& path) {
        h.Tap(Page()->GetNode()->Path() + "/" + path);
        h.StepFrames(1);
    }
    // False for a hidden node and for a path that does not exist, so a mistyped path looks the
    // same as a hidden node.
    bool Shown(const std::string& path) {
        engine::Node* node = Page()->GetNode()->Find(path);
        return node && node->ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        engine::Node* node = Page()->GetNode()->Find(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        // "(none)" tells a missing node or text component from a text that is there but empty.
        return text ? text->text : "(none)";
    }
    // The test screen of that name while it is open; null when it is not.
    testsupport::TestScreen* OpenScreen(const std::string& name) {
        testsupport::TestScreen* screen = ui->Screen(name);
        return screen && screen->GetNode()->ActiveInHierarchy() ? screen : nullptr;
    }
    // Looks at the mask's own switch and not at its parents.
    bool MaskShown() {
        engine::Component* mask = ui->Manager().CommonMaskTemplate.Get();
        return mask && mask->GetNode()->ActiveSelf();
    }
    // The names and parameters of the requests since `from`, without "time" and "player_id".
    std::vector<std::string> Sent(size_t from = 0) const {
        // Pass the number of requests counted earlier as `from` to see only the newer ones. Each
        // string is the name, a space and the parameters as compact JSON, so a throw_dice with
        // nothing but the two dropped fields reads "throw_dice {}".
        std::vector<std::string> sent;
        const auto requests = server.Requests();
        for (size_t i = from; i < requests.size(); ++i) {
            Json parameters = requests[i].parameters;
            parameters.erase("time");
            parameters.erase("player_id");
            sent.push_back(requests[i].name + " " + parameters.dump());
        }
        return sent;
    }
    // The HUD's event strip, in carousel mode, after its first check.
    EventEntryHudView* Strip() {
        // The check interval of 1 second is what tests have to pass with Pass before the strip
        // looks at its events again by itself.
        Json root =
            Node("Events",
                 Json::array({Type("EventEntryHudView",
                                   {{"OpenCarousel", true}, {"CheckInterval", 1}, {"Content", Ref("Content")}})}),
                 Json::array({Node("Content")}));
        const auto parsed = engine::Template::Parse(TemplateOf(std::move(root)), "Events");
        // Kept in panelNode so that TearDown can destroy it. It holds one strip, so a test calls
        // this once.
        panelNode = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Events");
        h.StepFrames(2);
        auto* panel = panelNode->GetComponent<EventEntryHudView>();
        // Forces a check now instead of waiting for the interval; the frames before it let the
        // strip start, and those after it let the entries appear.
        panel->RefreshView();
        h.StepFrames(3);
        return panel;
    }
    // The event pop-up opened on a dice board event as the forced pop-up opens it, once its content is in.
    ContentAEventDrawPopView* OpenPopup(const std::string& id) {
        // The screen takes the event's id and its kind as one shared pair. SetUp stores no
        // template for this container or its content, so a test that opens it puts both first.
        ui->Manager().ShowUi(
            ContentAEventDrawPopView::Name,
            std::make_shared<std::pair<std::string, EventActivityType>>(id, EventActivityType::Hopscotch));
        // Waits for the content to load, up to the limit of 20. Running out of time is not
        // reported here, so callers check the pop-up and its body for null.
        h.RunUntil([&] { return Popup() && Popup()->Loaded(); }, 20);
        h.StepFrames(2);
        return Popup();
    }
    // A closed pop-up may still have its node, so one that is not active counts as none.
    ContentAEventDrawPopView* Popup() {
        engine::Node* node = UiLayer::GetUiNode(ContentAEventDrawPopView::Name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<ContentAEventDrawPopView>() : nullptr;
    }
    // PieceAt reads the same position of the piece, so a test can compare the two to see which
    // slot the piece stands on.
    engine::Vector3 SlotAt(int slot) {
        return Page()->GetNode()->Find("Ring/Slot" + std::to_string(slot))->Rect().Position();
    }
    engine::Vector3 PieceAt() { return Page()->GetNode()->Find("Piece")->Rect().Position(); }

    // What the server's reply functions read: declared before the server, so they outlive its thread, which may
    // still answer a late request while the fixture goes.
    Json record;
    // An empty object until a test fills it.
    Json throwReply = Json::object();
    // Built with the base's harness, which exists before this member and outlives it.
    testsupport::GameServer server{testsupport::GameServer::WakingHarness(h)};
    // Made in SetUp, once the static state has been reset. Declared after the server, so it is
    // destroyed before it and never outlives the side it is connected to.
    std::optional<testsupport::LoopbackNetwork> network;
    engine::Node* panelNode = nullptr;
    engine::Node* flyRoot = nullptr;
};

}  // namespace hopscotch_page_test
