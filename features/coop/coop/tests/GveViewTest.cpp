// The alliance hall's co-op page, the season booking and the co-op start pop-up on the engine harness: the hall on
// a template built in code that places the sample page under its co-op panel, the sample pop-up templates at their
// registered addresses, the alliance and the player over the websocket transport against the loopback game server,
// taps by path, the manual clock for the countdowns, and recording screens for the screens opened by name.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/alliance/screens/AllianceView.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/CoopPopInfos.h"
#include "features/coop/coop/GveHudView.h"
#include "features/coop/coop/GveMapRegistration.h"
#include "features/coop/coop/GveMapSelectionViews.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GvePopupView.h"
#include "features/coop/coop/GveView.h"
#include "features/coop/coop/tests/CoopMapRows.h"
#include "features/coop/coop/tests/CoopMapScene.h"
#include "foundation/I18N.h"
#include "gamedata/settings/GdsSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "testsupport/GameServer.h"
#include "testsupport/GveMapAnswers.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"
#include "ui/widgets/ShowTimeText.h"

namespace alliance_screens_test {
namespace gve_view_test {

namespace {

using PanelNames = std::set<std::string>;
constexpr const char* kGvePage = "Normal/AllianceView/Gve/GvePanel/";

Json GveSeasonRow(const std::string& id, const std::string& unlock, const std::string& type = "0") {
    Json row = coop_rows::Season(id, unlock, {});
    row["gve_type"] = type;
    row["display_name"] = "name_" + id;
    row["display_story"] = "story_" + id;
    return row;
}

// The hall with its co-op panel alone.
Json GveHallTemplate() {
    return Template(Node("AllianceView", 0, 0,
                         Json::array({{{"type", "AllianceView"}, {"fields", {{"GvePanel", Ref("Gve")}}}}}),
                         Json::array({Node("Gve")})));
}

class GveScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterCoopCommands();
        RegisterGveMapTypes();
        RegisterWarCoopBossRoutes();
        testsupport::GveMapAnswers::Serve(*server);
        // g1 (normal): chapter c1 (s1, s2 opened by s1), chapter c2 (s3 opened by s2); g2 (activity): t1.
        Json g1 = coop_rows::Mode(
            "g1", "0", Json::array({coop_rows::Chapter("c1", {"s1", "s2"}), coop_rows::Chapter("c2", {"s3"})}));
        g1["exchange_shop"] = "xs1";
        data.Add("GVE", g1);
        data.Add("GVE", coop_rows::Mode("g2", "1", Json::array({coop_rows::Chapter("c3", {"t1"})})));
        data.Add("GVESeason", GveSeasonRow("s1", ""));
        data.Add("GVESeason", GveSeasonRow("s2", "s1"));
        data.Add("GVESeason", GveSeasonRow("s3", "s2"));
        data.Add("GVESeason", GveSeasonRow("t1", "", "1"));
        // Positions 0 and 1 may book the season.
        auto booking = std::make_shared<GdsSetting::AlliancePermissionList>();
        booking->AlliancePermissions = {GdsSetting::AlliancePermission::Recruitment,
                                        GdsSetting::AlliancePermission::GveSetting};
        for (int32_t position : {0, 1}) data.Setting.Alliance->AlliancePermission.insert_or_assign(position, booking);
        testsupport::LoadLanguage(
            {"name_s1=First\nname_s2=Second\nname_s3=Third\nname_t1=Feast\nstory_s1=Story one\nc1=Chapter one\n"
             "c2=Chapter two\nui_gve_alliance_not_unlock=Reach {0} power or {1} stars\n"
             "gve_not_unlock_title=Locked\ngve_not_idle_title=Closed\nui_gve_tap_to_choose=Tap to choose\n"
             "gve_cd_preparing=Starts in\ngve_cd_ongoing=Ends in\ngve_cd_processing=Results in\n"
             "ui_no_one_ranked=Nobody\nui_gve_booked_current=Booked already\nui_gve_book_locked=Locked season\n"
             "ui_gve_only_leader=Leaders only\nui_gve_city_status_fighting=Fight on\nui_gve_book_success=Booked!"});
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* sprite : {GveView::RulesIconPath, "pic"}) h.Content().Put(sprite, "sprite");
        for (const char* name : {"GveMapSelectionPopupView", "GveStageIntroduceView", "GveStartPopup"})
            PutSample(std::string("GVE/Templates/") + name);
    }
    void TearDown() override {
        AllianceView::GvePageSlot = nullptr;
        ForcePopUpManager::AllianceQueries::Gve = nullptr;
        GveMapViewManager::ResetStaticFields();
        SceneController::ResetStaticFields();
        ModelViewRespondListener::ResetStaticFields();
        ScreensFixture::TearDown();
    }

    void PutSample(const std::string& address) {
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    }
    // The player "p1" of the map records given, in the alliance of HallReply.
    void Join(const std::string& position = "0", Json record = Json::object(), bool unlocked = true) {
        Start(Json{{"alliance_id", "a7"}, {"gve_player_datas", {{"g1", std::move(record)}, {"g2", Json::object()}}}});
        user->NormalGveId = "g1";
        user->ActivityGveId = "g2";
        Fetch(HallReply(position, unlocked));
    }
    // The show reply of "a7" with "p1" at the position beside "p2"; the alliance reached the co-op's titan stars
    // unless `unlocked` is false.
    static Json HallReply(const std::string& position = "0", bool unlocked = true) {
        return ShowReply({{"p1", Member("p1")}, {"p2", Member("p2")}}, {{"p1", position}, {"p2", "7"}},
                         Json{{"max_titan_star", unlocked ? 3 : 0}});
    }
    // The nth request of that name waits for ReleaseHeld.
    void HoldReply(const std::string& name, int32_t n) {
        server->AddFault({testsupport::GameServer::FaultKind::Hold, n, name});
    }
    static std::string TextOf(engine::Node* row, const std::string& child) {
        engine::Node* node = row ? row->Find(child) : nullptr;
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "?";
    }
    void WaitHeld() {
        ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() > 0; }, 10s));
    }
    // The alliance's g1 with its window `start` seconds before the fight and `fight` seconds of fight.
    GveData& Window(int64_t fightStartsIn, int64_t fight = 100) {
        GveData& map = alliance->GveData["g1"];
        map.ViewStartTime = Now() + fightStartsIn - 100;
        map.FightStartTime = Now() + fightStartsIn;
        map.FightEndTime = map.FightStartTime + fight;
        map.ViewEndTime = map.FightEndTime + 100;
        map.NextTime = map.ViewEndTime + 1000;
        map.ChoiceGveSeasonId = "s1";
        return map;
    }
};

class GvePageTest : public GveScreensTest {
protected:
    void SetUp() override {
        GveScreensTest::SetUp();
        h.Content().Put(std::string(ScreenRegistry::Find(AllianceView::Name)->path), GveHallTemplate().dump());
        PutSample(GveView::PagePath);
        for (const char* name : {"GveIntroducePopupView", "ResurrectionHeroView", "ContentAExchangeShopView",
                                 "GveRankingView", "GveHudView", "PlayerInfoPopupView"})
            ui->AddScreenTemplate(name);
    }

    AllianceView* Hall() { return Screen<AllianceView>(UiLayerEnum::Normal, AllianceView::Name); }
    GveView* Page() {
        engine::Node* node = Find(std::string(kGvePage).substr(0, std::string(kGvePage).size() - 1));
        return node ? node->GetComponent<GveView>() : nullptr;
    }
    // The hall on its co-op page, the page bound and drawn.
    void OpenHall() {
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::GvePanel);
        ASSERT_TRUE(h.RunUntil([&] { return Page() && Page()->GetNode()->ActiveInHierarchy(); }));
        SettleAll();
        TakeRequests();
    }
    // The page's parts shown, of those the states switch.
    PanelNames Shown() {
        PanelNames shown;
        for (const char* part : {"Default", "MidTip", "MidTip/Lock", "MidTip/Closed", "MidTip/Unlock", "MidTip/NoRank",
                                 "Subscribe", "WaitSelection", "WaitOpen", "Fight", "TimeDown", "Rank"})
            if (Active(kGvePage + std::string(part))) shown.insert(part);
        return shown;
    }
    int64_t Seconds(const std::string& path) {
        engine::Node* node = Find(kGvePage + path);
        ShowTimeText* timer = node ? node->GetComponent<ShowTimeText>() : nullptr;
        return timer ? timer->Seconds() : -1;
    }
    std::string Text(const std::string& path) { return TextAt(kGvePage + path); }
    // Rank rows shown as "order name score".
    std::vector<std::string> Ranking() {
        std::vector<std::string> rows;
        if (engine::Node* list = Find(kGvePage + std::string("Rank/List")))
            for (engine::Node* row : list->Children())
                if (row->ActiveSelf())
                    rows.push_back(TextOf(row, "Order") + " " + TextOf(row, "Name") + " " + TextOf(row, "Score"));
        return rows;
    }
    std::string Own() {
        engine::Node* row = Find(kGvePage + std::string("Rank/Mine"));
        return TextOf(row, "Order") + " " + TextOf(row, "Name") + " " + TextOf(row, "Score");
    }
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        testsupport::TestScreen* view = ui->Screen(screen);
        return view ? UiViewParam::ParamAs<P>(view->LastParam) : nullptr;
    }
};

// Each state shows exactly its panels, its title line and its countdown; the rules icon stands for the states
// without a season.
TEST_F(GvePageTest, EachStateShowsItsPanelsTitleAndCountdown) {
    struct Case {
        const char* name;
        std::string position;
        bool unlocked;
        int64_t fightStartsIn;  // no map at all when 0
        bool manual;
        PanelNames shown;
        std::string title;
        std::string countdown;  // title of the countdown; empty when none
        int64_t seconds;
        bool chooseButton;
        bool fightButtons;
    };
    const Case cases[] = {
        {"locked", "0", false, 50, false, {"MidTip", "MidTip/Lock"}, "Locked", "", 0, false, false},
        {"closed", "0", true, 5000, false, {"MidTip", "MidTip/Closed"}, "Closed", "", 0, false, false},
        {"not chosen, permitted",
         "0",
         true,
         50,
         false,
         {"Default", "MidTip", "MidTip/Unlock", "Subscribe", "TimeDown"},
         "Tap to choose",
         "Starts in",
         50,
         true,
         false},
        {"not chosen, member",
         "7",
         true,
         50,
         false,
         {"Default", "MidTip", "MidTip/Unlock", "WaitSelection", "TimeDown"},
         "Tap to choose",
         "Starts in",
         50,
         true,
         false},
        {"booked",
         "7",
         true,
         50,
         true,
         {"WaitOpen", "MidTip", "MidTip/NoRank", "TimeDown"},
         "First",
         "Starts in",
         50,
         true,
         false},
        {"fighting", "7", true, -30, true, {"Fight", "TimeDown", "Rank"}, "First", "Ends in", 70, true, true},
        {"settlement", "7", true, -130, true, {"Fight", "TimeDown", "Rank"}, "First", "Results in", 70, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Join(c.position, Json::object(), c.unlocked);
        Window(c.fightStartsIn).ManualChoice = c.manual;
        const int64_t windowSet = Now();
        alliance->GveData["g1"].MemberScore.insert_or_assign("p2", 40);
        OpenHall();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Text("Season/Title"), c.title);
        if (!c.countdown.empty()) {
            EXPECT_EQ(Text("TimeDown/Title"), c.countdown);
            // Opening the hall waits for the server's replies frame by frame, so the clock may have moved on.
            EXPECT_EQ(Seconds("TimeDown/Timer"), c.seconds - (Now() - windowSet));
        }
        EXPECT_EQ(Clickable(kGvePage + std::string("Season")), c.chooseButton);
        EXPECT_EQ(Clickable(kGvePage + std::string("SetHero")), c.fightButtons);
        EXPECT_EQ(Clickable(kGvePage + std::string("RankX")), c.fightButtons);
        if (std::string(c.name) == "locked") {
            EXPECT_EQ(Text("MidTip/Lock"), "Reach 500 power or 3 stars");
        }
        if (std::string(c.name) == "booked") {
            EXPECT_EQ(Seconds("WaitOpen/Timer"), 50);
        }
        EXPECT_EQ(Requests(), Trace{}) << "drawing asks the server nothing";
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// The ranking lists the current members by score, the own row repeats the player's place or stands one past the
// last with 0; with nobody ranked the list gives way to the tip.
TEST_F(GvePageTest, TheRankingDropsFormerMembersAndAlwaysShowsTheOwnRow) {
    struct Case {
        Json scores;
        std::vector<std::string> rows;
        std::string own;
        bool listShown;
    };
    const Case cases[] = {
        {{{"p1", 200}, {"gone", 900}, {"p2", 250}}, {"1 n-p2 250", "2 n-p1 200"}, "2 n-p1 200", true},
        {{{"gone", 900}, {"p2", 250}}, {"1 n-p2 250"}, "2 n-p1 0", true},
        {{{"gone", 900}}, {}, "1 n-p1 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scores.dump());
        Join("7");
        Window(-30);
        user->Nickname = "n-p1";
        for (auto it = c.scores.begin(); it != c.scores.end(); ++it)
            alliance->GveData["g1"].MemberScore.insert_or_assign(it.key(), it.value().get<int32_t>());
        OpenHall();
        EXPECT_EQ(Active(kGvePage + std::string("Rank")), c.listShown);
        EXPECT_EQ(Active(kGvePage + std::string("MidTip/NoRank")), !c.listShown);
        if (c.listShown) {
            EXPECT_EQ(Ranking(), c.rows);
            EXPECT_EQ(Own(), c.own);
        }
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// Each button opens its screen with the co-op's id or the map's shop.
TEST_F(GvePageTest, TheButtonsOpenTheirScreensWithTheCoopId) {
    Join("0");
    Window(-30);
    OpenHall();
    Tap(kGvePage + std::string("SetHero"));
    EXPECT_TRUE(Open("ResurrectionHeroView"));
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("ResurrectionHeroView")->LastParam), "g1");
    ui->Manager().PopUi("ResurrectionHeroView", UiLayerEnum::Normal);
    h.StepFrames(2);
    Tap(kGvePage + std::string("Exchange"));
    ASSERT_TRUE(ParamOf<ContentExchangeShopPara>("ContentAExchangeShopView"));
    EXPECT_EQ(ParamOf<ContentExchangeShopPara>("ContentAExchangeShopView")->Id, "xs1");
    ui->Manager().PopUi("ContentAExchangeShopView", UiLayerEnum::Normal);
    h.StepFrames(2);
    Tap(kGvePage + std::string("RankX"));
    EXPECT_TRUE(Open("GveRankingView"));
    Tap(ui->ClosePath("GveRankingView").substr(9));
    Tap(kGvePage + std::string("Introduce"));
    EXPECT_TRUE(Open("GveIntroducePopupView"));
    Tap(ui->ClosePath("GveIntroducePopupView").substr(9));
    Tap(kGvePage + std::string("Season"));
    GveMapSelectionPopupView* selection =
        Screen<GveMapSelectionPopupView>(UiLayerEnum::Popup, "GveMapSelectionPopupView");
    ASSERT_TRUE(selection && selection->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(selection->ModelView().GveId, "g1");
}

// At the end of the choice countdown the hall fetches the alliance behind the mask and the page draws the state
// the answer holds; the activity co-op's window change leaves the hall alone, the normal one's reloads it.
TEST_F(GvePageTest, TheChoiceCountdownsEndAndTheNormalCoopsWindowChangesReloadTheHall) {
    Join("0");
    Window(5);
    OpenHall();
    ASSERT_TRUE(Shown().contains("Subscribe"));
    Json reply = HallReply("0");
    const GveData& map = alliance->GveData["g1"];
    reply["gve_datas"] = {{"g1",
                           {{"view_start_time", map.ViewStartTime},
                            {"start_time", map.FightStartTime + 100},
                            {"end_time", map.FightEndTime + 100},
                            {"view_end_time", map.ViewEndTime + 100},
                            {"next_time", map.NextTime},
                            {"choice_map_id", "s2"},
                            {"manual_choice", true}}}};
    server->Reply("show_alliance", reply);
    HoldReply("show_alliance", 2);
    Advance(4);
    EXPECT_EQ(Requests(), Trace{}) << "not before zero";
    Advance(1);
    WaitHeld();
    EXPECT_TRUE(MaskShown());
    server->ReleaseHeld();
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(show_alliance {"player_id":"p1","alliance_id":"a7"})"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Shown().contains("WaitOpen"));
    EXPECT_EQ(Text("Season/Title"), "Second");

    struct Change {
        const char* map;
        GveDataStatus status;
        bool reloads;
    };
    for (const Change& c :
         {Change{"g2", GveDataStatus::NotOpened, false}, Change{"g1", GveDataStatus::Fighting, false},
          Change{"g1", GveDataStatus::Preparing, true}, Change{"g1", GveDataStatus::NotOpened, true}}) {
        SCOPED_TRACE(std::string(c.map) + " " + std::to_string(static_cast<int>(c.status)));
        ModelViewRespondListener::GveStatusAutoChangeEvent.Invoke(GveTimeAutoAllianceCommandBack{c.map, c.status});
        SettleAll();
        EXPECT_EQ(TakeRequests().size(), c.reloads ? 1u : 0u);
    }
}

// A page open across the fight window moves on at the fight's start and at its end, within a second each: by its
// own countdowns, and at once on the map's status change when a clock that jumped leaves the countdown behind.
// The holder's time stays where the hall left it, as between two ticks.
TEST_F(GvePageTest, APageOpenAcrossTheWindowShowsTheFightThenTheSettlementWithinASecondOfEach) {
    // The countdown's title while the fight panel shows, else "-".
    const auto fightPanel = [&] { return Shown().contains("Fight") ? Text("TimeDown/Title") : std::string("-"); };
    const auto stepToMillis = [&](int64_t millis) {
        if (millis > h.Clock().UnixMillis()) h.StepSeconds(static_cast<double>(millis - h.Clock().UnixMillis()) / 1000);
    };
    struct Boundaries {
        int64_t start;
        int64_t end;
    };
    const auto open = [&](int64_t fightStartsIn) {
        Join("7");
        GveData& map = Window(fightStartsIn, 5);
        map.ManualChoice = true;
        map.MemberScore.insert_or_assign("p2", 40);
        const Boundaries at{map.FightStartTime, map.FightEndTime};
        OpenHall();
        EXPECT_TRUE(Shown().contains("WaitOpen"));
        return at;
    };

    {
        SCOPED_TRACE("by the countdowns");
        const Boundaries at = open(8);
        for (const auto& [second, title] : {std::pair{at.start, "Ends in"}, std::pair{at.end, "Results in"}}) {
            SCOPED_TRACE(title);
            stepToMillis(second * 1000 - 100);
            EXPECT_NE(fightPanel(), title) << "not before the second";
            h.StepSeconds(1.0);
            EXPECT_EQ(fightPanel(), title);
        }
        EXPECT_TRUE(Shown().contains("Rank"));
        EXPECT_FALSE(MaskShown());
        EXPECT_EQ(Requests(), Trace{}) << "no reload";
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
    {
        SCOPED_TRACE("by the status changes");
        const Boundaries at = open(5);
        for (const auto& [second, title] : {std::pair{at.start, "Ends in"}, std::pair{at.end, "Results in"}}) {
            SCOPED_TRACE(title);
            // One frame onto the second: the countdown moves by one step only.
            h.Clock().SetUnixMillis(second * 1000);
            h.Step();
            EXPECT_NE(fightPanel(), title);
            alliance->CheckGveEnd(second, "p1");
            h.StepFrames(2);
            EXPECT_EQ(fightPanel(), title);
        }
        EXPECT_EQ(Requests(), Trace{}) << "no reload";
    }
}

// A fighting map whose season the design lacks is fetched again instead of drawn; the answer's season is drawn.
TEST_F(GvePageTest, AFightOnASeasonTheDesignLacksReloadsTheHall) {
    Join("7");
    GveData& map = Window(-30);
    map.ChoiceGveSeasonId = "s_missing";
    Json reply = HallReply("7");
    reply["gve_datas"] = {{"g1",
                           {{"view_start_time", map.ViewStartTime},
                            {"start_time", map.FightStartTime},
                            {"end_time", map.FightEndTime},
                            {"view_end_time", map.ViewEndTime},
                            {"next_time", map.NextTime},
                            {"choice_map_id", "s1"},
                            {"manual_choice", true}}}};
    server->Reply("show_alliance", reply);
    HoldReply("show_alliance", 2);
    ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::GvePanel);
    ASSERT_TRUE(h.RunUntil([&] { return Page() && Page()->GetNode()->ActiveInHierarchy(); }));
    WaitHeld();
    EXPECT_FALSE(Active(kGvePage + std::string("Fight")));
    EXPECT_FALSE(Active(kGvePage + std::string("Rank")));
    EXPECT_TRUE(MaskShown());
    server->ReleaseHeld();
    SettleAll();
    Trace names;
    for (const std::string& line : TakeRequests()) names.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(names, (Trace{"read_chat", "show_alliance"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Active(kGvePage + std::string("Fight")));
    EXPECT_EQ(Text("Season/Title"), "First");
}

class GveFightEntryTest : public GvePageTest {
protected:
    // The fighting player; the co-op scene's manager exists, its scene not shown.
    void Fighting(Json record) {
        Join("7", std::move(record));
        Window(-30);
        GveMapViewManager* manager = coop_scene::AddMapManager(h.Engine());
        manager->GetNode()->SetActive(false);
        h.Step();
        OpenHall();
    }
};

// The first entry marks the start drama seen and fetches the stages; the answer loads the season map and the
// HUD, hands the map to the scene's manager, closes the hall and enters the co-op scene at the base camp. Once
// the drama is marked, the entry only fetches the stages.
TEST_F(GveFightEntryTest, TheFightButtonMarksTheDramaOnceFetchesTheStagesAndEntersTheCoopScene) {
    struct Case {
        bool seen;
        Trace sent;
    };
    int32_t fetches = 0;
    for (const Case& c : {Case{false, {"save_gve_cutscene_state", "get_gve_stages"}}, Case{true, {"get_gve_stages"}}}) {
        SCOPED_TRACE(c.seen);
        HoldReply("get_gve_stages", ++fetches);
        h.Content().Put(std::string(GveView::MapTemplatePrefix) + "s1", Template(Node("GveMapView_s1")).dump());
        Fighting(Json{{"gve_start_cutscene", c.seen}});
        SceneController::CurrentSceneState = SceneEnum::City;
        Tap(kGvePage + std::string("Fight/Button"));
        WaitHeld();
        EXPECT_TRUE(MaskShown());
        server->ReleaseHeld();
        SettleAll();
        h.StepFrames(3);
        Trace names;
        for (const std::string& line : TakeRequests()) {
            names.push_back(line.substr(0, line.find(' ')));
            if (names.back() == "save_gve_cutscene_state") {
                EXPECT_NE(line.find(R"("is_start":true)"), std::string::npos) << line;
            }
        }
        EXPECT_EQ(names, c.sent);
        EXPECT_FALSE(MaskShown());
        EXPECT_FALSE(Hall() && Hall()->GetNode()->ActiveInHierarchy()) << "the hall is closed";
        const auto hud = ParamOf<GveHudViewIps>("GveHudView");
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->GveId + "/" + hud->GveSeasonId, "g1/s1");
        ASSERT_TRUE(GveMapViewManager::Instance()->MapResource);
        EXPECT_EQ(GveMapViewManager::Instance()->MapResource->ResourcePath, "GVE/Prefabs/Map/GveMapView_s1");
        EXPECT_TRUE(GveMapViewManager::Instance()->MapResource->Resource);
        EXPECT_EQ(GveMapViewManager::GveId.value_or(""), "g1");
        EXPECT_EQ(GveMapViewManager::GveSeasonId.value_or(""), "s1");
        EXPECT_EQ(GveMapViewManager::LastSceneEnum, SceneEnum::City);
        EXPECT_EQ(GveMapViewManager::CameraMoveToTarget, CameraMoveToTarget::BaseCamp);
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Gve);
        EXPECT_TRUE(user->GetGvePlayerData("g1")->GveStartCutScene);
        ui->Manager().ClearAllNormalAndPopUpView();
        h.Engine().DestroyImmediate(GveMapViewManager::Instance()->GetNode());
        GveMapViewManager::ResetStaticFields();
        h.StepFrames(2);
    }
}

// No map template for the booked season: the entry ends with the mask hidden and the hall as it was.
TEST_F(GveFightEntryTest, ASeasonMapThatFailsToLoadLeavesThePageWithoutTheMask) {
    Fighting(Json{{"gve_start_cutscene", true}});
    Tap(kGvePage + std::string("Fight/Button"));
    SettleAll();
    h.StepFrames(5);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Hall() && Hall()->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(Open("GveHudView"));
    EXPECT_NE(SceneController::CurrentSceneState, SceneEnum::Gve);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "GveView: the template GVE/Prefabs/Map/GveMapView_s1 did not load"));
}

// ---- The season booking ----

class GveBookingTest : public GveScreensTest {
protected:
    void OpenSelection() {
        ui->Manager().ShowUi("GveMapSelectionPopupView", std::string("g1"));
        h.StepFrames(4);
    }
    static constexpr const char* kList = "Popup/GveMapSelectionPopupView/Frame/List/Content";
    static constexpr const char* kIntro = "Popup/GveStageIntroduceView/Frame/";
};

// Chapter titles and seasons stack in the list's order without overlapping, the announcement last; a season opened
// by nothing is never locked, the booked mark stands only on a season booked by hand.
TEST_F(GveBookingTest, TheSelectionStacksChaptersAndSeasonsWithTheirMarks) {
    for (const bool manual : {true, false}) {
        SCOPED_TRACE(manual);
        Join("0");
        GveData& map = Window(50);
        map.ChoiceGveSeasonId = "s2";
        map.ManualChoice = manual;
        OpenSelection();
        std::vector<std::string> rows;
        std::vector<engine::Node*> nodes;
        for (engine::Node* row : Find(kList)->Children()) {
            if (!row->ActiveSelf()) continue;
            nodes.push_back(row);
            engine::Node* chapter = row->Find("Chapter");
            engine::Node* preview = row->Find("Preview");
            if (!chapter) {
                rows.push_back(row->Name());
            } else if (chapter->ActiveSelf()) {
                EXPECT_FALSE(preview->ActiveSelf());
                rows.push_back("# " + TextOf(chapter, "Name"));
            } else {
                std::string entry = TextOf(preview, "Name");
                if (preview->Find("Lock")->ActiveSelf()) entry += " locked";
                if (preview->Find("Booked")->ActiveSelf()) entry += " booked";
                rows.push_back(entry);
            }
        }
        EXPECT_EQ(rows,
                  (std::vector<std::string>{"# Chapter one", "First", manual ? "Second locked booked" : "Second locked",
                                            "# Chapter two", "Third locked", "ComingSoon"}));
        for (size_t i = 1; i < nodes.size(); ++i) {
            const auto above = nodes[i - 1]->Rect().GetLocalCorners();
            const auto below = nodes[i]->Rect().GetLocalCorners();
            const float aboveBottom = nodes[i - 1]->Rect().LocalPosition().y + above[0].y;
            const float belowTop = nodes[i]->Rect().LocalPosition().y + below[1].y;
            EXPECT_GE(aboveBottom, belowTop) << nodes[i - 1]->Name() << " over " << nodes[i]->Name();
        }
        EXPECT_NE(nodes[0]->Rect().GetRect().height, nodes[1]->Rect().GetRect().height)
            << "a title and a season keep their own heights";
        // A season opens its introduction.
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*nodes[4]->Find("Preview")));
        h.StepFrames(3);
        GveStageIntroduceView* intro = Screen<GveStageIntroduceView>(UiLayerEnum::Popup, "GveStageIntroduceView");
        ASSERT_TRUE(intro && intro->GetNode()->ActiveInHierarchy());
        EXPECT_EQ(TextAt(std::string(kIntro) + "Title"), "Third");
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// The introduction's four outcomes: booked, locked, no permission (a position that is missing or no number has
// none), past the fight start; else the booking button.
TEST_F(GveBookingTest, TheIntroductionShowsWhyASeasonCannotBeBooked) {
    struct Case {
        const char* name;
        std::string position;
        std::string season;
        int64_t fightStartsIn;
        bool titleLock;
        std::string tip;  // empty: the booking button instead
    };
    const Case cases[] = {
        {"booked", "0", "s2", 50, false, "Booked already"},
        {"locked", "0", "s3", 50, true, "Locked season"},
        {"member", "7", "s1", 50, false, "Leaders only"},
        {"no number", "x1", "s1", 50, false, "Leaders only"},
        {"no position", "", "s1", 50, false, "Leaders only"},
        {"fighting", "0", "s1", -10, false, "Fight on"},
        {"bookable", "1", "s1", 50, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Join(c.position);
        if (c.position.empty()) alliance->AllianceMemberPos.erase("p1");
        GveData& map = Window(c.fightStartsIn);
        map.ChoiceGveSeasonId = "s2";
        map.ManualChoice = true;
        map.MapStatus.insert_or_assign("s1", true);
        ui->Manager().ShowUi("GveStageIntroduceView", std::make_shared<GveStageIntroduceViewIps>("g1", c.season));
        h.StepFrames(3);
        EXPECT_EQ(Active(std::string(kIntro) + "TitleLock"), c.titleLock);
        EXPECT_EQ(Active(std::string(kIntro) + "Choice"), c.tip.empty());
        EXPECT_EQ(Active(std::string(kIntro) + "Tip"), !c.tip.empty());
        if (!c.tip.empty()) {
            EXPECT_EQ(TextAt(std::string(kIntro) + "Tip/Text"), c.tip);
        }
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// A booking sends the season; its success toasts, closes the waiting mask and the introduction.
TEST_F(GveBookingTest, ABookingSendsTheSeasonAndItsSuccessClosesTheIntroduction) {
    ui->AddScreenTemplate("WaitingMask");
    Join("0");
    Window(50);
    server->Reply("set_gve_map", Json::object());
    ui->Manager().ShowUi("GveStageIntroduceView", std::make_shared<GveStageIntroduceViewIps>("g1", "s1"));
    h.StepFrames(3);
    ui->Manager().ShowUi("WaitingMask");
    h.StepFrames(2);
    ASSERT_TRUE(Open("WaitingMask"));
    Tap(std::string(kIntro) + "Choice");
    SettleAll();
    const Trace sent = TakeRequests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().substr(0, 11), "set_gve_map");
    EXPECT_NE(sent.front().find(R"("map_id":"s1")"), std::string::npos) << sent.front();
    EXPECT_EQ(tips, (std::vector<std::string>{"Booked!"}));
    EXPECT_FALSE(Open("WaitingMask"));
    GveStageIntroduceView* intro = Screen<GveStageIntroduceView>(UiLayerEnum::Popup, "GveStageIntroduceView");
    EXPECT_FALSE(intro && intro->GetNode()->ActiveInHierarchy());
}

// ---- The start pop-up ----

class GveStartPopupTest : public GveScreensTest {
protected:
    void SetUp() override {
        GveScreensTest::SetUp();
        RegisterCoopPopupKinds();
        ui->AddScreenTemplate("AllianceView");
    }
    void TearDown() override {
        ForcePopupKinds::Clear();
        GveScreensTest::TearDown();
    }
    static constexpr const char* kPopup = "Popup/GvePopupView/Frame/";
};

// One detection pass queues a pop-up for each map whose fight is on and that is not marked yet, each after the
// local mark; a map past its fight or marked already queues none.
TEST_F(GveStartPopupTest, TheDetectionQueuesOnePopupPerOpenUnmarkedMap) {
    struct Case {
        const char* name;
        bool activityEnded;
        bool normalMarked;
        std::vector<std::string> queued;
    };
    for (const Case& c :
         {Case{"both", false, false, {"g1/s1", "g2/t1"}}, Case{"activity ended", true, false, {"g1/s1"}},
          Case{"normal marked", false, true, {"g2/t1"}}}) {
        SCOPED_TRACE(c.name);
        Join("0", Json{{"force_pop_state", c.normalMarked}});
        Window(-10);
        GveData& activity = alliance->GveData["g2"];
        activity.FightStartTime = Now() - (c.activityEnded ? 300 : 10);
        activity.FightEndTime = Now() - (c.activityEnded ? 1 : -100);
        activity.ChoiceGveSeasonId = "t1";
        auto* manager = h.Engine().ActiveScene()->CreateRoot("Pops")->AddComponent<ForcePopUpManager>();
        manager->DetectAll();
        std::vector<std::string> queued;
        for (const auto& entry : manager->Queued(GdsEnumForcedPopupType::GveStart))
            if (const auto* pop = dynamic_cast<const GvePopInfo*>(entry.get()))
                queued.push_back(pop->MapId() + "/" + pop->SeasonId());
        EXPECT_EQ(queued, c.queued);
        for (const std::string& entry : c.queued)
            EXPECT_TRUE(user->GetGvePlayerData(entry.substr(0, 2))->PopupView) << entry;
        h.Engine().DestroyImmediate(manager->GetNode());
        ForcePopUpManager::ResetStaticFields();
    }
}

// The pop-up counts down to the fight end and marks itself on the server with the map's kind; another parameter
// does neither. Its button opens the hall on the co-op page.
TEST_F(GveStartPopupTest, ThePopupCountsDownMarksItselfAndLeadsToTheHallsCoopPage) {
    Join("0");
    Window(-10, 300);
    ui->Manager().ShowUi("GvePopupView", std::string("g1"));
    h.StepFrames(3);
    EXPECT_EQ(Screen<GvePopupView>(UiLayerEnum::Popup, "GvePopupView")->ShowTimeText->Seconds(), 0);
    SettleAll();
    EXPECT_EQ(TakeRequests(), Trace{});
    ui->Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);

    const std::shared_ptr<AbstractPopInfo> pop =
        ForcePopupKinds::Create("GvePopInfo", std::string("g1"), std::string("s1"));
    pop->DoPop([](engine::Node*) {});
    h.StepFrames(3);
    ASSERT_TRUE(Screen<GvePopupView>(UiLayerEnum::Popup, "GvePopupView"));
    EXPECT_EQ(Screen<GvePopupView>(UiLayerEnum::Popup, "GvePopupView")->ShowTimeText->Seconds(), 290);
    SettleAll();
    const Trace sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().substr(0, 24), "save_gve_force_pop_state");
    EXPECT_NE(sent.front().find(R"("active_type":"0")"), std::string::npos) << sent.front();
    EXPECT_TRUE(user->GetGvePlayerData("g1")->PopupView);
    for (int second = 0; second < 5; ++second) Advance(1);
    EXPECT_EQ(Screen<GvePopupView>(UiLayerEnum::Popup, "GvePopupView")->ShowTimeText->Seconds(), 285);
    Tap(std::string(kPopup) + "Go");
    ASSERT_TRUE(Open("AllianceView"));
    const auto ips = UiViewParam::ParamAs<AllianceViewIps>(ui->Screen("AllianceView")->LastParam);
    ASSERT_TRUE(ips);
    EXPECT_EQ(ips->PageType, AllianceViewPageType::GvePanel);
    EXPECT_FALSE(Screen<GvePopupView>(UiLayerEnum::Popup, "GvePopupView")->GetNode()->ActiveInHierarchy());
}

}  // namespace

}  // namespace gve_view_test

}  // namespace alliance_screens_test
