/*
 * Builds the screens' templates as JSON, serves them at the addresses the view registry gives, and
 * drives the real views over them. Small helpers make nodes, references and buttons, and the
 * template functions combine them into one screen each. A test first calls Season, which loads the
 * design data and the player, then ReplyWithTheRecord if a refresh is to be answered, and then
 * Open, which returns the live view component. The record sent back by the server is a copy held
 * in servedSeason, because the server answers on its own thread.
 */
#pragma once
// The battle pass screens on the engine harness against the loopback game server: a season "s1" of five levels
// in the design data, the screens' templates built in code at their registered addresses, the pop-ups they open
// as test screens, and the tips and command results recorded.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/welfare/battlepass/BattlePassPurchaseViews.h"
#include "features/welfare/battlepass/BattlePassScreens.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/battlepass/tests/BattlePassFixture.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/ServedJson.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace battle_pass_test {

// The base of the other template helpers. A child is found by its name under its parent, so these
// names are the parts of the paths used by Ref and by the taps in the tests.
inline Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// A path runs from the template's root, whose own name is left out. With "#Type" at the end it
// means that component of the node, as in "List#engine::ScrollRect"; without it, the node itself.
inline Json Ref(const std::string& path) { return {{"ref", path}}; }
inline Json Sized(Json node, float w, float h) {
    node["rect"]["sizeDelta"] = {w, h};
    return node;
}
inline Json Typed(const std::string& type) { return {{"type", type}}; }
// Labels take no taps, so a tap reaches the button it aims at.
inline Json Label() { return {{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}; }
inline Json Text(const std::string& name) { return Node(name, Json::array({Label()})); }
// Each button of a template stands apart from the others, on a grid of 100 by 100 cells.
inline Json ButtonNode(const std::string& name) {
    // The counter lives as long as the process and is shared by all templates, so a button's place
    // depends on how many were built before it. Tests therefore tap by path and not by position.
    static int placed = 0;
    // 54 is nine columns by six rows, after which the cells are used again. The track, the largest
    // template, has 11 buttons, so two buttons of one template do not get the same cell.
    const int n = placed++ % 54;
    Json node = Sized(Node(name, {Typed("engine::Image"), Typed("engine::Button")}), 80, 80);
    // Button 0 lies at (-450, -850) and button 10 at (-350, -750). At 80 by 80 in cells of 100,
    // neighbours keep a gap of 20.
    node["rect"]["anchoredPosition"] = {-450 + 100 * (n % 9), -850 + 100 * (n / 9)};
    return node;
}
// The name is relative to the parent but the path is the full one from the root, as in "Paid" and
// "Tip/Paid". Content refers to the node itself, and the cell template is the asset that SetUp
// puts at "Cells/Attr".
inline Json Rewards(const std::string& name, const std::string& path) {
    return Node(name,
                {{{"type", "UiYield"}, {"fields", {{"Content", Ref(path)}, {"AttrTemplatePath", "Cells/Attr"}}}}});
}
// The label and the countdown component sit on the same node, so one path serves for both.
inline Json Countdown(const std::string& name) { return Node(name, {Label(), Typed("ShowTimeText")}); }
inline std::string Template(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }
// The name has to be the screen's registered name, since Open looks for a node of that name in the
// layer. The type is the view class attached to the root, and the fields are its references.
inline Json Screen(const std::string& name, const std::string& type, Json fields, Json children) {
    Json root = Node(name, {{{"type", type}, {"fields", std::move(fields)}}}, std::move(children));
    // Anchors from 0 to 1 with no size of its own make the root fill its parent.
    root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return root;
}

// A level card of the track, 600 by 200, under the list at `at`.
inline Json Card(const std::string& name, const std::string& at) {
    // The prefix, for example "List/BattlePassLevelCardOdd/", is needed because references start
    // at the root of the whole template and not at the card.
    const std::string p = at + name + "/";
    Json fields = {{"RewardForCharge", Ref(p + "Paid#UiYield")},
                   {"RewardForFree", Ref(p + "Free#UiYield")},
                   {"UnCollectForCharge", Ref(p + "PaidLock")},
                   {"UnCollectForFree", Ref(p + "FreeLock")},
                   {"CollectButtonForCharge", Ref(p + "PaidClaim#engine::Button")},
                   {"CollectButtonForFree", Ref(p + "FreeClaim#engine::Button")},
                   {"CanCollectForCharge", Ref(p + "PaidOpen")},
                   {"CanCollectForFree", Ref(p + "FreeOpen")},
                   {"CollectedForCharge", Ref(p + "PaidDone")},
                   {"CollectedForFree", Ref(p + "FreeDone")},
                   {"ProcressSlider", Ref(p + "Bar#engine::Slider")},
                   {"LevelText", Ref(p + "Level#engine::Text")},
                   {"FreeMask", Ref(p + "FreeMask")},
                   {"GetHighBpButton", Ref(p + "GetHigh#engine::Button")},
                   {"HighLevelMask", Ref(p + "Ahead")},
                   {"ArriveLevelEffect", Ref(p + "Reached")},
                   {"ArriveLevelEffectItem", Ref(p + "LastReached")}};
    Json card = Sized(
        Node(name, {{{"type", "BattlePassProgressItem"}, {"fields", fields}}},
             {Rewards("Paid", p + "Paid"), Rewards("Free", p + "Free"), Node("PaidLock"), Node("FreeLock"),
              ButtonNode("PaidClaim"), ButtonNode("FreeClaim"), Node("PaidOpen"), Node("FreeOpen"), Node("PaidDone"),
              Node("FreeDone"), Node("Bar", Json::array({Typed("engine::Slider")})), Text("Level"), Node("FreeMask"),
              ButtonNode("GetHigh"), Node("Ahead"), Node("Reached"), Node("LastReached")}),
        600, 200);
    // The two cards only serve the list as item templates, so they are switched off and do not
    // show or take taps themselves.
    card["active"] = false;
    return card;
}

// The list is 600 by 400, so two cards of height 200 fill it and the five levels of a season have
// to scroll. The buy-a-level node is a child of the scrolled content and moves with the cards.
inline std::string TrackTemplate() {
    const std::string list = "List/";
    Json view = Sized(
        Node("List",
             {Typed("engine::Image"),
              {{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref(list + "Content")}, {"horizontal", false}}}},
              {{"type", "engine::LoopListView"},
               {"fields",
                {{"itemTemplates",
                  Json::array({Ref(list + "BattlePassLevelCardOdd"), Ref(list + "BattlePassLevelCardEven")})}}}}},
             {Sized(Node("Content", Json::array(),
                         Json::array({Node("GetLevel", Json::array(), Json::array({ButtonNode("Buy")}))})),
                    600, 400),
              Card("BattlePassLevelCardOdd", list), Card("BattlePassLevelCardEven", list)}),
        600, 400);
    // The references repeat the node names given in the children below, so a renamed or moved node
    // has to be changed in both places.
    Json fields = {{"LevelText", Ref("Level#engine::Text")},
                   {"ExpSlider", Ref("Exp#engine::Slider")},
                   {"ExpNumberText", Ref("ExpText#engine::Text")},
                   {"LoopListView", Ref("List#engine::LoopListView")},
                   {"ScrollArea", Ref("List#engine::ScrollRect")},
                   {"ContentTransform", Ref("Step")},
                   {"GetLevelNode", Ref("List/Content/GetLevel")},
                   {"GetLevelButton", Ref("List/Content/GetLevel/Buy#engine::Button")},
                   {"GetBattlePassButton", Ref("GetPass#engine::Button")},
                   {"GetAllRewardButton", Ref("GetAll#engine::Button")},
                   {"InfoButton", Ref("Info#engine::Button")},
                   {"SpecialRewardTip", Ref("Tip")},
                   {"SpecialReward", Ref("Tip/Paid#UiYield")},
                   {"SpecialFreeReward", Ref("Tip/Free#UiYield")},
                   {"SpecialRewardLevel", Ref("Tip/Level#engine::Text")},
                   {"SkipToSpecialItem", Ref("Tip/Skip#engine::Button")},
                   {"TimeTextDesc", Ref("Caption#engine::Text")},
                   {"ShowTimeText", Ref("Countdown#ShowTimeText")},
                   {"ShowEndTip", Ref("EndTip")},
                   {"EndTimeTip", Ref("EndTip/Time#ShowTimeText")}};
    return Template(Screen(
        "BattlePassView", "BattlePassView", fields,
        {Text("Level"), Node("Exp", Json::array({Typed("engine::Slider")})), Text("ExpText"), view,
         Sized(Node("Step"), 600, 200), ButtonNode("GetPass"), ButtonNode("GetAll"), ButtonNode("Info"),
         Node("Tip", Json::array(),
              {Rewards("Paid", "Tip/Paid"), Rewards("Free", "Tip/Free"), Text("Level"), ButtonNode("Skip")}),
         Text("Caption"), Countdown("Countdown"), Node("EndTip", Json::array(), Json::array({Countdown("Time")}))}));
}

inline std::string ChooserTemplate() {
    Json fields = {{"GainLowButton", Ref("Low#engine::Button")},   {"GainHighButton", Ref("High#engine::Button")},
                   {"LowPriceText", Ref("LowPrice#engine::Text")}, {"HighPriceText", Ref("HighPrice#engine::Text")},
                   {"LowUiYield", Ref("LowRewards#UiYield")},      {"HighUiYield", Ref("HighRewards#UiYield")},
                   {"GainPoint", Ref("Points#engine::Text")},      {"CanArriveLevel", Ref("Reach#engine::Text")}};
    return Template(Screen(
        "GetHighBattlePassView", "GetHighBattlePassView", fields,
        {ButtonNode("Low"), ButtonNode("High"), Text("LowPrice"), Text("HighPrice"),
         Rewards("LowRewards", "LowRewards"), Rewards("HighRewards", "HighRewards"), Text("Points"), Text("Reach")}));
}

// Both panels are built without an active flag, so which one is shown is left to the view; the
// tests check that it switches the other one off.
inline std::string UpgradeTemplate() {
    Json fields = {{"LowNode", Ref("Low")},
                   {"HighNode", Ref("High")},
                   {"GainLevel", Ref("High/Level#engine::Text")},
                   {"GainPoint", Ref("High/Points#engine::Text")},
                   {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
    return Template(
        Screen("BattlePassUpgradePopupView", "BattlePassUpgradePopupView", fields,
               {Node("Low"), Node("High", Json::array(), {Text("Level"), Text("Points")}), ButtonNode("Close")}));
}

// Desc is wired although the purchase tests read only the price and tap Confirm.
inline std::string LevelTemplate() {
    Json fields = {{"ConfirmButton", Ref("Confirm#engine::Button")},
                   {"CurrendNeedGem", Ref("Price#engine::Text")},
                   {"DescText", Ref("Desc#engine::Text")}};
    return Template(Screen("GainBattlePassLevelView", "GainBattlePassLevelView", fields,
                           {ButtonNode("Confirm"), Text("Price"), Text("Desc")}));
}

class BattlePassScreenFixture : public BattlePassServerFixture {
public:
    // The free and paid states are JSON text put in as they stand, such as {"2": 1}, with "{}" for
    // none. Status 1 marks the track as bought. The default end times agree with those of
    // SeasonRow, so a test changes them only to move the record out of its active or visible
    // period.
    static std::string Record(int32_t level, int32_t points, const std::string& free, const std::string& paid,
                              int32_t status = 0, int64_t end = 3000, int64_t viewEnd = 5000) {
        return R"({"id": "s1", "battle_pass_status": )" + std::to_string(status) + R"(, "battle_pass_point": )" +
               std::to_string(points) + R"(, "battle_pass_level": )" + std::to_string(level) +
               R"(, "battle_pass_free_reward_status": )" + free + R"(, "battle_pass_payed_reward_status": )" + paid +
               R"(, "start_time": 500, "end_time": )" + std::to_string(end) + R"(, "view_end_time": )" +
               std::to_string(viewEnd) + "}";
    }

protected:
    // The component types and screens are registered before any template is used: templates name
    // their components by type, and RegisteredViewPath can only answer for screens already
    // registered.
    void SetUp() override {
        BattlePassServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterBattlePassScreens();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui.emplace(h);
        // These screens get plain test templates. The tests only ask whether they were opened and
        // with which parameter.
        for (const char* screen : {"BuildingConfirmCostGemView", "CommonDialogue", "BattlePassRulePopup", "WharfView",
                                   "CommonReceivePopupView"})
            ui->AddScreenTemplate(screen);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Cells/Attr", Template(Node("Cell", Json::array({Typed("UiYieldItem")}))));
        h.Content().Put(RegisteredViewPath("BattlePassView"), TrackTemplate());
        h.Content().Put(RegisteredViewPath("GetHighBattlePassView"), ChooserTemplate());
        h.Content().Put(RegisteredViewPath("BattlePassUpgradePopupView"), UpgradeTemplate());
        h.Content().Put(RegisteredViewPath("GainBattlePassLevelView"), LevelTemplate());
        // Most texts are their own key, so a test can expect a tip by its key, as with
        // "ui_activated". The two patterns with {0} show that a number was filled in.
        testsupport::LoadLanguage(
            {"ui_activated=ui_activated\nui_max=ui_max\nbarrack_troop_max_level_info=barrack_troop_max_level_info\n"
             "battlepass_start_in=battlepass_start_in\nui_countdown=ui_countdown\n"
             "battlepass_level_after_activate=level {0}\nui_battlepass_adinfo_gain=points {0}\n"});
        // The handler writes to this fixture, so the subscription is kept in a member and dropped
        // at the start of TearDown.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tipTexts.push_back(text); });
    }
    // The tip handler and the screens go first, while the static events and design data they use
    // still exist. The statics are reset after that, and the design data last, so the next test
    // starts without this season.
    void TearDown() override {
        tips.Reset();
        ui.reset();
        Foundation::Utility::SetClock(nullptr);
        BuildingConfirmCostGemView::ResetStaticFields();
        ViewRespondListener::ResetStaticFields();
        BattlePassView::ResetStaticFields();
        BattlePassUpgradePopupView::ResetStaticFields();
        BattlePassPopView::ResetStaticFields();
        WharfView::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        BattlePassServerFixture::TearDown();
        GdsManager::ResetStaticFields();
    }

    // Season "s1" of the levels, and a player holding `gems` free gems and the record's members.
    void Season(const std::vector<Level>& levels, const std::string& record, int32_t gems = 0, int32_t bpValue = 10) {
        data.Add("BattlePass", SeasonRow(levels, bpValue));
        data.Load();
        Player(R"("channel_gem": {"free": )" + std::to_string(gems) + R"(}, "battle_pass": {"s1": )" + record + "}");
        ServeTheSeason();
    }
    // The refresh reply: the player's own record again, as it stood when last served (the player set, the reply
    // installed). The server's thread reads that copy, not the live record the client's thread replaces.
    void ReplyWithTheRecord() {
        // The copy is renewed here, so changes made to the player since Season are part of the
        // reply.
        ServeTheSeason();
        // The handler holds the served JSON and no pointer to the player, as it runs on the
        // server's thread.
        server.Reply("refresh_battle_pass", [served = servedSeason](const testsupport::GameServer::Request&) {
            return Json{{"battle_pass", served.Get()}};
        });
    }
    void ServeTheSeason(const std::string& id = "s1") {
        // Without a user, a dictionary or a season of that id there is no record to copy, and the
        // served JSON is cleared so that it does not keep an earlier one.
        const BattlePassData* season = user && user->BattlePassDataDic ? user->BattlePassDataDic->get(id) : nullptr;
        if (season)
            servedSeason.Set(Json(*season));
        else
            servedSeason.Clear();
    }
    bool IsOpen(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }
    // Gives null when the screen did not open or its node lacks the component, so a caller that
    // uses the pointer checks it first. The parameter travels as std::any, which keeps the exact
    // type: pass std::string("s1"), because a bare literal would be stored as const char*.
    template <class T>
    T* Open(const std::string& screen, std::any param) {
        ui->Manager().ShowUi(screen, std::move(param));
        // The wait is bounded, so a screen that does not open ends in a null result and not in a
        // hang. The two further frames let the opened view settle before it is read.
        h.RunUntil([&] { return IsOpen(screen); }, 30);
        h.StepFrames(2);
        // A screen without a registered layer is looked for in the Normal layer.
        engine::Node* layer = ui->Layer(RegisteredViewLayer(screen, UiLayerEnum::Normal));
        engine::Node* node = layer ? layer->Find(screen) : nullptr;
        return node ? node->GetComponent<T>() : nullptr;
    }

    // Optional so that it can be built in SetUp once the types are registered and the screen size
    // is set, and destroyed in TearDown before the statics are reset.
    std::optional<testsupport::UiFixture> ui;
    testsupport::ServedJson servedSeason;
    std::vector<std::string> tipTexts;
    Event<const std::string&, bool>::Subscription tips;
};

}  // namespace battle_pass_test
