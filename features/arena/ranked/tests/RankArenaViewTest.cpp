// The ranked arena screen on the engine harness against the loopback game server, opened by name with the
// standing scripted and the server clock moved across the season: its phases, buttons, score bar and fights
// line, the fight and purchase decisions, the locked-opponent search, the pop-up sequence with its stored
// score and power notice, the previous season's attack team, and beside it the season announcement, the
// standings and rule pop-ups and the defender formation pop-up.

#include "features/arena/ranked/RankArenaView.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/CompositeFormat.h"
#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/DefenderFormationSettingMainView.h"
#include "features/arena/ranked/RankArenaNoticeViews.h"
#include "features/arena/ranked/RankArenaRankPopupView.h"
#include "features/arena/ranked/RankArenaRuleItems.h"
#include "features/arena/ranked/RankArenaRulePopupView.h"
#include "features/arena/ranked/RankArenaScoreChangePopupView.h"
#include "features/arena/ranked/RankArenaSeasonInheritPopupView.h"
#include "features/arena/ranked/tests/RankArenaScreensFixture.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/Utility.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaLookupRecords.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/ui/Canvas.h"
#include "player/TroopData.h"
#include "testsupport/LogCapture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace rank_arena_test {
namespace {

// Opens the ranked arena screen at chosen moments of a season and checks what it shows, opens,
// stores and sends. Ranked builds the player and sets both clocks, a test then adjusts that
// player, and OpenRanked scripts the standing, shows the screen and waits for the answer; CloseAll
// ends a round. Screens opened from here are mostly plain test screens whose last parameter is
// inspected. Engine settings, the editor's arena type and request counts outlive a round, so tests
// clear, restore or count from them. The later groups use the same fixture for the standings, rule
// and formation pop-ups.
constexpr const char* kView = "UiCanvas/Normal/RankArenaView/InfoContent/";
// The season of the tests: shown from 2000, fights from 3000 to 4000, shown until 5000.
constexpr int64_t kViewStart = 2000, kFightStart = 3000, kFightEnd = 4000, kViewEnd = 5000;
// The formation pop-up's clock: past the first cooldown counted from 0, the time of a formation never changed.
constexpr int64_t kFormationNow = 100000;

// The highest band is "2" whatever the current one is. The last season's band and score are
// present only with the inheritance, so a plain standing carries nothing to inherit.
Json Standing(const std::string& band, int32_t score, bool inherit = false) {
    Json reply{{"current_arena_rank", band},
               {"highest_arena_rank", "2"},
               {"current_score", score},
               {"current_season", 3},
               {"trigger_rank_inherit", inherit}};
    if (inherit) {
        reply["last_season_rank"] = "2";
        reply["last_season_score"] = 2200;
    }
    return reply;
}

Json Target() {
    Json target = Json::parse(R"({"brief_info": {"player_id": "o1", "name": "Them", "level": 9, "avatar": "",
        "power": 777, "laurel": 640, "rank": 4, "arena_rank": "3"}})");
    // Indexing with a name not there yet creates the nested objects, so the team is added to the
    // brief info parsed above.
    target["teams"]["1"] = Json::parse(R"({"id": "1", "heroes": {"0": {"id": "oh1", "base_id": "red",
        "level": 7, "ascension_level": 1, "skill_level": 1, "grow_star": 42}}})");
    return target;
}

// A matchmaking answer, naming the target when asked.
Json SearchReply(bool named) {
    // The changes are +12 for a win and -8 for a loss, and the challenge screen is expected to
    // receive both with their signs. Leaving out the target is how the server says that no
    // opponent was found.
    Json reply{
        {"last_client_version", "1.0"}, {"win_change", 12}, {"lose_change", -8}, {"rank_arena_search_again_times", 0}};
    if (named) reply["target"] = Target();
    return reply;
}

class RankArenaViewTest : public RankArenaScreensFixture {
protected:
    void SetUp() override {
        RankArenaScreensFixture::SetUp();
        if (HasFatalFailure()) return;
        // The formation tests change this static value. It is saved here and put back in TearDown;
        // if SetUp returns earlier, the member's own default is used instead.
        editorArenaType_ = EditTeamPageModelView::ArenaType;
        // These screens get their real layouts from the sample catalogue, since the tests read
        // nodes inside them. Their addresses come from the registry, which the base SetUp has
        // filled by then.
        for (const char* screen :
             {"RankArenaView", "RankArenaRankPopupView", "RankArenaRulePopupView", "RankArenaNoticeTeamPowerView",
              "RankingArenaPopupView", "DefenderFormationSettingMainView"}) {
            const std::string address(ScreenRegistry::Find(screen)->path);
            h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        }
        // The screens this one opens, as test screens that keep their parameter.
        for (const char* screen : {"RankArenaSearchView", "ArenaChallengeView", "RankArenaBuyFightTimesPopupView",
                                   "RankArenaScoreChangePopupView", "RankArenaSeasonInheritPopupView",
                                   "RankArenaMissionPopupView", "RankArenaRecordsPopupView"})
            ui->AddScreenTemplate(screen);
        // A second ranked arena whose power notice needs the attack team more than 100 per cent stronger, with
        // the season rewards of tiers "1" and "3" and a special reward of tier "1" for the season at index 2.
        data.Add("RankingArena", Json::parse(R"({"id": "rp", "name": "ranked", "schedule": [], "kingdom_ids": [],
            "op_area": [], "daily_free_fights": 3, "daily_fights_price_times": 5, "daily_fights_price": [],
            "arena_missions": "ram", "unlock_cost": [], "team_power_notice_ratio": 100, "highest_rank_limit": 50,
            "season_reward_config": [{"rank": "1", "reward": [[0, 0, ["u", ["p-gem", 900]]]]},
                                     {"rank": "3", "reward": [[0, 0, ["u", ["p-gem", 100]]]]}],
            "season_special_reward": [{"rank": "3", "reward": []}, {"rank": "3", "reward": []},
                                      {"rank": "1", "reward": [[0, 0, ["u", ["p-food", 5]]]]}]})"));
        // Two formations for a pop-up with four preset places, and a cooldown of 3600 seconds
        // between changes.
        data.Add("DefenderFormationSetting", Json::parse(R"({"id": "fs", "name": "fs", "cool_down": 3600,
            "unlock_cost": [], "formation_list": [
                {"formation": "f0", "show_pic": "Arena/Sprites/F0", "display_name": "form_0"},
                {"formation": "f1", "show_pic": "Arena/Sprites/F1", "display_name": "form_1"}]})"));
        // Troops of the red heroes' element 3 (stars 2 and 4) and a stronger one of element 1.
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("tr_low", 2, 3));
        // The one expected for h1: it shares the element with tr_low but has 4 stars against 2,
        // while tr_other has 6 stars and the wrong element.
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("tr_high", 4, 3));
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("tr_other", 6, 1));
        // The base SetUp has already loaded its own rows; the ones added since need a load of
        // their own.
        data.Load();
        for (const char* sprite : {"Arena/Sprites/F0", "Arena/Sprites/F1"}) h.Content().Put(sprite, "sprite");
        testsupport::LoadLanguage({"ui_ce_ended_info=Season over",
                                   "ui_rank_arena_season_index=Season {0}",
                                   "ui_rankarena_battle_start_in=Fights start in",
                                   "ui_last_season_cd=Season ends",
                                   "ui_arena_processing=Settling",
                                   "ui_rank_arena_no_fight_times=No fights",
                                   "ui_rank_arena_buy_chances_none_today=No purchases",
                                   "ui_unranked=Unranked",
                                   "common_dialogue_title=Notice",
                                   "ui_defense_team_empty_content=No defence",
                                   "ui_confirm=OK",
                                   "band_1=King",
                                   "band_2=Master",
                                   "band_3=Diamond",
                                   "ui_arena_rank_require_great_general=Top {0}",
                                   "ui_arena_rank_require=From {0}",
                                   "ranke_arena_rules=Top {0} from {1} until {2}, {3} a day",
                                   "form_0=Wedge",
                                   "form_1=Wall",
                                   "ui_rank_arena_rules=Ranked rules"});
    }
    void TearDown() override {
        // Put back before the base fixture is taken down, so the next test starts with the arena
        // type this one found.
        EditTeamPageModelView::ArenaType = editorArenaType_;
        DefenderFormationSettingMainView::ResetStaticFields();
        RankArenaScreensFixture::TearDown();
    }

    // The ranked player at the clock given, in the season above (index 2) with fights left and purchases
    // made; a defence team of h1 unless told otherwise; more members merged over it.
    void Ranked(int64_t now, bool defence = true, const Json& more = Json::object()) {
        // The defence team is placed first and the caller's members are merged over it, so a test
        // can replace it or add teams beside it. A merge patch combines objects member by member
        // but replaces arrays whole, and a null removes a member.
        Json members = Json::object();
        if (defence) members["arena_teams"]["1"] = Json{{"id", "1"}, {"heroes", {{"0", "h1"}}}};
        members.merge_patch(more);
        // Comes before the assignments below, which go onto the player it prepares. Tests that
        // need other values set them after Ranked, or they would be overwritten here.
        RankedPlayer(members);
        user->RankArenaViewStartTime = kViewStart;
        user->RankArenaFightStartTime = kFightStart;
        user->RankArenaFightEndTime = kFightEnd;
        user->RankArenaViewEndTime = kViewEnd;
        user->RankArenaSeasonIndex = 2;
        user->RankArenaAttackTeamId = "0";
        user->RankArenaDefenceTeamId = "1";
        // Two of the arena's three free fights are left, so the fight button searches unless a
        // test lowers this.
        user->RankArenaFightTimes = 2;
        user->RankArenaFightTime = now + 600;
        SetNow(now);
    }
    void SetNow(int64_t now) {
        // Two clocks are kept in step: the harness counts in milliseconds and the player's update
        // manager in seconds. Moving only one would let the screen's phase and its countdowns
        // disagree.
        h.Clock().SetUnixMillis(now * 1000);
        UserDataUpdateManager::Time = now;
    }
    // Opens the screen with its standing answered and runs until the answer is handled.
    void OpenRanked(bool leadThrough, const Json& standing = Standing("3", 1250)) {
        server.Reply("get_rank_arena_data", standing);
        // Counted before the screen opens. The wait then needs one answer more than this, so an
        // earlier opening in the same test cannot satisfy it.
        const size_t before = RequestsOf("get_rank_arena_data").size();
        ui->Manager().ShowUi("RankArenaView", leadThrough);
        ASSERT_TRUE(RunUntilAnsweredBeyond("get_rank_arena_data", before));
        h.StepFrames(4, 0.0);
    }
    RankArenaView* View() { return ScreenAs<RankArenaView>("RankArenaView"); }
    bool ViewShown(const std::string& below) { return ShownAt(kView + below); }
    std::string ViewText(const std::string& below) { return TextOf(kView + below); }
    // Null when the path finds nothing, which includes a hidden button. Callers that expect a
    // hidden one read it from the screen object instead.
    engine::Button* ButtonAt(const std::string& path) {
        engine::Node* node = At(path);
        return node ? node->GetComponent<engine::Button>() : nullptr;
    }
    void CloseAll() {
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
    }
    // An empty result means the key was never written, which the tests tell apart from a stored 0.
    std::optional<int32_t> Stored(const std::string& key) {
        engine::Settings* settings = engine::Engine::CurrentSettings();
        if (!settings || !settings->HasKey(key)) return std::nullopt;
        return settings->GetInt(key);
    }
    // Built from the player p1 and the season index 2 set in Ranked; changing either there means
    // changing this key.
    static std::string ScoreKey() { return "p1-ArenaSeason2-Score"; }
    void StoreScore(int32_t score) { engine::Engine::CurrentSettings()->SetInt(ScoreKey(), score); }
    GdsEnumArenaType editorArenaType_ = GdsEnumArenaType::Junior;
    // Take hands over the events recorded since its last call, so each call reports only newer
    // tips. The four characters cut off are "tip ", and each text ends in a semicolon: one tip
    // gives "Season over;", none gives an empty string.
    std::string TipsSeen() {
        std::string tips;
        for (const std::string& event : Take())
            if (event.starts_with("tip ")) tips += event.substr(4) + ";";
        return tips;
    }
};

TEST_F(RankArenaViewTest, ThePhaseFollowsTheClockWithBothEndsOfTheViewWindowInsideTheSeason) {
    // One moment of the season with what the screen shows then; the flags follow the order of the
    // buttons and lines checked below.
    struct Case {
        int64_t now;
        bool open;
        ArenaStatus status;
        std::string key;
        bool rankedButtons, fight, fightActive, participate, signedIn, fightsLine;
    };
    // The view window includes both ends: 2000 and 5000 open the screen, 1999 and 5001 do not. The
    // fight window includes only its start: 3000 is in progress, while 4000 already counts as the
    // result phase.
    const Case cases[] = {
        {kViewStart - 1, false, ArenaStatus::FunctionNotReady, "", false, false, false, false, false, false},
        {kViewStart, true, ArenaStatus::NotBegin, "Fights start in", false, false, false, true, true, false},
        {kFightStart, true, ArenaStatus::InProgress, "Season ends", true, true, true, false, false, true},
        {kFightEnd, true, ArenaStatus::InResult, "Settling", true, true, false, false, false, false},
        {kViewEnd, true, ArenaStatus::InResult, "Settling", true, true, false, false, false, false},
        {kViewEnd + 1, false, ArenaStatus::FunctionNotReady, "", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        Ranked(c.now);
        // Drops events of the previous round, so that the tips read below belong to this opening.
        Take();
        OpenRanked(false);
        EXPECT_EQ(OpenNow("RankArenaView"), c.open);
        // A refused opening has to tell the player why, and a successful one must stay silent.
        EXPECT_EQ(TipsSeen(), c.open ? "" : "Season over;");
        if (c.open) {
            EXPECT_EQ(View()->ModelView().Status, c.status);
            EXPECT_EQ(ViewText("Countdown/Key"), c.key);
            // The index counts from zero, so the player's index 2 is shown as season 3.
            EXPECT_EQ(ViewText("SeasonTitle"), "Season 3");
            for (const char* button :
                 {"Buttons/RewardButton", "Buttons/RankButton", "Buttons/RecordButton", "Buttons/EditTeamButton"})
                EXPECT_EQ(ViewShown(button), c.rankedButtons) << button;
            EXPECT_EQ(ViewShown("Fight/GoFightButton"), c.fight);
            // Read from the screen: a hidden button is not found by path.
            ASSERT_TRUE(View()->GoFightButton);
            EXPECT_EQ(View()->GoFightButton->interactable, c.fightActive);
            EXPECT_EQ(ViewShown("Fight/ParticipateButton"), c.participate);
            EXPECT_EQ(ViewShown("Fight/SignedInTip"), c.signedIn);
            EXPECT_EQ(ViewShown("Fight/FightsLine"), c.fightsLine);
            EXPECT_EQ(ViewShown("Fight/ResetLine"), true);  // 2 of 3 fights left
        }
        // Each row needs a fresh opening, because the screen would otherwise stay up with the
        // previous row's phase.
        CloseAll();
    }
}

TEST_F(RankArenaViewTest, WithoutADefenceTeamOnlyTheParticipateButtonShowsAndTheFightAsksForTheTeam) {
    // The season is open for fights here, so what is hidden below is hidden for want of the
    // defence team and not because of the phase.
    Ranked(kFightStart, false);
    OpenRanked(false);
    EXPECT_TRUE(ViewShown("Fight/ParticipateButton"));
    for (const char* hidden :
         {"Fight/GoFightButton", "Buttons/RankButton", "Buttons/EditTeamButton", "Fight/FightsLine"})
        EXPECT_FALSE(ViewShown(hidden)) << hidden;
    // The button is hidden in this state, so its handler is called directly to reach its own check
    // of the team.
    View()->GoFightButtonClick();
    h.StepFrames(3, 0.0);
    ASSERT_TRUE(IsOpen("CommonDialogue"));
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(Screen("CommonDialogue")->LastParam);
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "Notice");
    EXPECT_EQ(dialogue->Contents, "No defence");
    EXPECT_EQ(dialogue->Button0Contents, "OK");
    // A single button: the dialogue offers no way to refuse, only the confirmation that leads on
    // to the editor.
    EXPECT_FALSE(dialogue->Button1Contents.has_value());
    // Runs the callback the dialogue was given, as its button would. It must open the editor on
    // the defence team "1" for the senior arena, with the formation change allowed.
    dialogue->Button0CallBack();
    h.StepFrames(3, 0.0);
    auto editor = UiViewParam::ParamAs<EditTeamPageParam>(Screen("EditTeamPage")->LastParam);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Mode, EditTeamPageModeEnum::ArenaDefenceTeam);
    EXPECT_EQ(editor->TeamId, "1");
    EXPECT_EQ(editor->ArenaType, GdsEnumArenaType::Senior);
    EXPECT_TRUE(editor->ShowChangeFormation);
    // The missing team has to stop the fight before matchmaking is asked.
    EXPECT_TRUE(RequestsOf("rank_arena_search").empty());
}

TEST_F(RankArenaViewTest, TheScoreBarIsFullInTheOpenTopBandAndUncappedInsideABand) {
    struct Case {
        std::string band;
        int32_t score;
        float rate;
        std::string range;
        std::string name;
    };
    // In band "3" the fill is (1250 - 1000) / (1999 - 1000) = 250/999, while the text counts to
    // the maximum plus one, 2000. Band "1" has the maximum -1, so there is no end to divide by:
    // the bar is full and the text shows the band's minimum, 3000.
    const Case cases[] = {{"1", 3400, 1.0f, "3400/3000", "King"}, {"3", 1250, 250.0f / 999.0f, "1250/2000", "Diamond"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        Ranked(kFightStart);
        OpenRanked(false, Standing(c.band, c.score));
        engine::Node* slider = At(kView + std::string("Band/ScoreSlider"));
        ASSERT_TRUE(slider);
        EXPECT_FLOAT_EQ(slider->GetComponent<engine::Slider>()->Value(), c.rate);
        EXPECT_EQ(ViewText("Band/ScoreRange"), c.range);
        EXPECT_EQ(ViewText("Band/RankName"), c.name);
        // The same for both rows, since the highest band comes from the standing and not from the
        // current band.
        EXPECT_EQ(ViewText("Band/HighestRank"), "Master");
        CloseAll();
    }
}

TEST_F(RankArenaViewTest, TheFightButtonSearchesOffersAPurchaseOrSaysNoFightsAreLeft) {
    struct Case {
        const char* what;
        int32_t fights;
        int32_t buys;
        std::string line;
        bool buyButton;
    };
    // Arena "ra" lists three purchase prices, so one purchase made leaves more to buy and three
    // leave none. The line turns from green to red at 0 fights, and the buy button appears then
    // even when nothing can be bought.
    const Case cases[] = {{"fights left", 2, 0, "<color=#98FD79>2/3</color>", false},
                          {"none left, purchases left", 0, 1, "<color=#FF7D55>0/3</color>", true},
                          {"none left, none to buy", 0, 3, "<color=#FF7D55>0/3</color>", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ranked(kFightStart);
        // Set after Ranked, which gives two fights, and before the opening, so that the first
        // display already has the row's numbers.
        user->RankArenaFightTimes = c.fights;
        user->RankArenaBuyTimes = c.buys;
        OpenRanked(false);
        // Clears the events of the opening, so the tips checked further down come from the tap
        // alone.
        Take();
        EXPECT_EQ(ViewText("Fight/FightsLine/LeftTimeText"), c.line);
        EXPECT_EQ(ViewShown("Fight/FightsLine/BuyLeftTimeButton"), c.buyButton);
        TapPath(kView + std::string("Fight/GoFightButton"));
        if (c.fights > 0) {
            ASSERT_TRUE(IsOpen("RankArenaSearchView"));
            auto param = UiViewParam::ParamAs<RankArenaSearchViewParam>(Screen("RankArenaSearchView")->LastParam);
            ASSERT_TRUE(param);
            EXPECT_EQ(param->ArenaType, GdsEnumArenaType::Senior);
            // False marks a first search, as opposed to looking again for another opponent.
            EXPECT_FALSE(param->IsResearch);
        } else if (c.buys < 3) {
            ASSERT_TRUE(IsOpen("RankArenaBuyFightTimesPopupView"));
            // The parameter is the bare enum value and any_cast needs the exact type, so a wrapped
            // or converted value would give null here.
            const auto* kind = std::any_cast<EnergyEnum>(&Screen("RankArenaBuyFightTimesPopupView")->LastParam);
            ASSERT_TRUE(kind);
            EXPECT_EQ(*kind, EnergyEnum::RankArena);
        } else {
            // Reading the tips also empties them, so the second check below sees only what the buy
            // button's own handler says.
            EXPECT_EQ(TipsSeen(), "No fights;");
            EXPECT_FALSE(IsOpen("RankArenaBuyFightTimesPopupView"));
            View()->BuyLeftTimesButtonClick();
            EXPECT_EQ(TipsSeen(), "No purchases;");
        }
        // Even with fights left the button only opens the search screen; without a locked opponent
        // this screen sends no search itself.
        EXPECT_TRUE(RequestsOf("rank_arena_search").empty());
        CloseAll();
    }
}

TEST_F(RankArenaViewTest, ALockedOpponentIsSearchedUnderTheMaskAndItsAnswerOpensTheChallengeOrTheSearch) {
    // The same wait ends in two ways: an answer that names the opponent leads to the challenge,
    // one without a target to the ordinary search screen.
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named);
        Ranked(kFightStart);
        // The lock turns the fight button's tap into a search sent from this screen, with the mask
        // up until the answer arrives.
        user->RankArenaLockPlayerId = "o1";
        OpenRanked(false);
        server.Reply("rank_arena_search", SearchReply(named));
        const size_t before = RequestsOf("rank_arena_search").size();
        // Holds exactly the request the tap is about to send. Without the hold the reply could
        // arrive before the mask and the waiting flag are looked at.
        server.AddFault({testsupport::GameServer::FaultKind::Hold,
                         static_cast<int32_t>(RequestsOf("rank_arena_search").size()) + 1, "rank_arena_search"});
        TapPath(kView + std::string("Fight/GoFightButton"));
        ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, arena_challenge_test::kReplyWait));
        EXPECT_TRUE(MaskShown());
        EXPECT_TRUE(View()->WaitsForLockedOpponent());
        const Json sent = RequestsOf("rank_arena_search").back();
        EXPECT_EQ(RequestsOf("rank_arena_search").size(), before + 1);
        // A locked search is sent as the first try and not as a repeated one.
        EXPECT_EQ(sent["try_times"], 1);
        EXPECT_EQ(sent["search_again"], false);
        server.ReleaseHeld();
        // Releasing only lets the reply go. The answer still has to arrive and be handled, with a
        // few frames for the next screen to open.
        ASSERT_TRUE(RunUntilAnsweredBeyond("rank_arena_search", before));
        h.StepFrames(3, 0.0);
        EXPECT_FALSE(MaskShown());
        EXPECT_FALSE(View()->WaitsForLockedOpponent());
        if (named) {
            ASSERT_TRUE(IsOpen("ArenaChallengeView"));
            auto param = UiViewParam::ParamAs<ArenaChallengeViewParam>(Screen("ArenaChallengeView")->LastParam);
            // The detail has to be there as well, since the challenge screen is opened for the
            // opponent the answer named.
            ASSERT_TRUE(param && param->ArenaPlayerDetailInfo);
            EXPECT_EQ(param->ArenaType, GdsEnumArenaType::Senior);
            // The values scripted in SearchReply must pass through unchanged, the loss still
            // negative.
            EXPECT_EQ(param->WinChange, 12);
            EXPECT_EQ(param->LoseChange, -8);
            EXPECT_EQ(param->ClientVersion, "1.0");
            EXPECT_FALSE(param->IsRevenge);
        } else {
            EXPECT_FALSE(IsOpen("ArenaChallengeView"));
            EXPECT_TRUE(IsOpen("RankArenaSearchView"));
        }
        CloseAll();
    }
}

TEST_F(RankArenaViewTest, AFailedLockedSearchOrAClosedScreenLeavesALaterMatchmakingAnswerToItsOwnScreen) {
    // Stands for the answer to somebody else's matchmaking. It is raised by hand through the
    // shared event after each way the wait can end, and must not open a challenge from here.
    auto answer = std::make_shared<ArenaCommonResponseData>();
    answer->PlayerDetailInfo = Opponent();
    // Refused with a code that is only told: the screen stays, the wait and its mask end with the refusal.
    Ranked(kFightStart);
    user->RankArenaLockPlayerId = "o1";
    OpenRanked(false);
    // The refusal carries a code from the listener's own list of those that only show a tip, so
    // the test follows that list instead of fixing a number.
    server.Reply("rank_arena_search", Json{{"status", ViewRespondListener::TipOnlyCodes[1]}});
    TapPath(kView + std::string("Fight/GoFightButton"));
    // No search has been answered yet in this test, so 0 is the count to pass; the later waits use
    // 1 and 2 for the same reason.
    ASSERT_TRUE(RunUntilAnsweredBeyond("rank_arena_search", 0));
    h.StepFrames(3, 0.0);
    ASSERT_TRUE(OpenNow("RankArenaView"));
    EXPECT_FALSE(View()->WaitsForLockedOpponent());
    EXPECT_FALSE(MaskShown());
    // The ranked screen is still open and could react. Only the ended wait keeps it from taking
    // this answer as its own.
    ViewRespondListener::GetRankArenaPlayerDetailInfoEvent.Invoke(answer);
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(IsOpen("ArenaChallengeView"));
    // Closed while the answer is on its way.
    server.Reply("rank_arena_search", SearchReply(true));
    server.AddFault({testsupport::GameServer::FaultKind::Hold,
                     static_cast<int32_t>(RequestsOf("rank_arena_search").size()) + 1, "rank_arena_search"});
    // The player is still locked to "o1", so this tap sends a second search, held by the fault
    // above.
    TapPath(kView + std::string("Fight/GoFightButton"));
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, arena_challenge_test::kReplyWait));
    ASSERT_TRUE(View()->WaitsForLockedOpponent());
    // Closes the screen while it waits. The mask must go at once, although the reply is still
    // held, or it would cover whatever comes next.
    View()->CloseMethod();
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(MaskShown());
    server.ReleaseHeld();
    ASSERT_TRUE(RunUntilAnsweredBeyond("rank_arena_search", 1));
    h.StepFrames(3, 0.0);
    // The reply named an opponent, but the screen that asked is gone, so it has to be dropped.
    EXPECT_FALSE(IsOpen("ArenaChallengeView"));
    // Refused by the server: the common failure handling clears the screens (and masks the re-login), and the
    // answer of a later matchmaking finds no ranked screen to open a challenge from.
    OpenRanked(false);
    // This code gets the common failure handling, unlike the first refusal: here the ranked screen
    // itself is closed.
    server.Reply("rank_arena_search", Json{{"status", 7}});
    TapPath(kView + std::string("Fight/GoFightButton"));
    ASSERT_TRUE(RunUntilAnsweredBeyond("rank_arena_search", 2));
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(OpenNow("RankArenaView"));
    ViewRespondListener::GetRankArenaPlayerDetailInfoEvent.Invoke(answer);
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(IsOpen("ArenaChallengeView"));
}

TEST_F(RankArenaViewTest, TheInheritanceOpensOnceAndTheScoreChangeWaitsForIt) {
    Ranked(kFightStart);
    // Differs from the 1250 in the standing, so both the inheritance and the score change are due
    // in the same opening and their order can be seen.
    StoreScore(1000);
    OpenRanked(true, Standing("3", 1250, true));
    ASSERT_TRUE(IsOpen("RankArenaSeasonInheritPopupView"));
    // The pointer form of any_cast yields null for another type, so a changed parameter type fails
    // the assertion below instead of throwing.
    const auto* inherit = std::any_cast<RankArenaSeasonInheritPopupView::ViewParam>(
        &Screen("RankArenaSeasonInheritPopupView")->LastParam);
    ASSERT_TRUE(inherit);
    EXPECT_EQ(inherit->LastSeasonRank, "2");
    EXPECT_EQ(inherit->LastSeasonScore, 2200);
    EXPECT_EQ(inherit->CurrentSeasonRank, "3");
    EXPECT_EQ(inherit->CurrentSeasonScore, 1250);
    h.StepFrames(5, 0.0);
    EXPECT_FALSE(IsOpen("RankArenaScoreChangePopupView"));
    // The old score stays stored while the inheritance is open. Writing it earlier would lose the
    // 1000 that the next pop-up has to show.
    EXPECT_EQ(Stored(ScoreKey()), 1000);
    // Closing the first pop-up is what lets the sequence move on to the score change.
    ui->Manager().CloseUi("RankArenaSeasonInheritPopupView");
    h.StepFrames(5, 0.0);
    ASSERT_TRUE(IsOpen("RankArenaScoreChangePopupView"));
    const auto* change =
        std::any_cast<RankArenaScoreChangePopupView::ViewParam>(&Screen("RankArenaScoreChangePopupView")->LastParam);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->OldScore, 1000);
    EXPECT_EQ(change->NewScore, 1250);
    // The new score is stored once its change has been opened, so the next opening compares
    // against 1250.
    EXPECT_EQ(Stored(ScoreKey()), 1250);
    // Another refresh of the same opening opens neither again.
    ui->Manager().CloseUi("RankArenaScoreChangePopupView");
    // Refreshes the data while the same screen stays open. The two steps belong to the opening and
    // must not start over with each refresh.
    View()->ModelView().Refresh();
    h.StepFrames(5, 0.0);
    EXPECT_FALSE(IsOpen("RankArenaSeasonInheritPopupView"));
    EXPECT_FALSE(IsOpen("RankArenaScoreChangePopupView"));
}

TEST_F(RankArenaViewTest, TheScoreChangeOpensOnlyForADifferentStoredScoreAndOnlyWhenLeadThrough) {
    struct Case {
        bool leadThrough;
        std::optional<int32_t> stored;
        bool opens;
    };
    // An equal score and a first visit without a stored one both stay quiet. The 900 appears
    // twice: with false no pop-up opens, with true it does.
    const Case cases[] = {{true, 1250, false}, {true, std::nullopt, false}, {false, 900, false}, {true, 900, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        Ranked(kFightStart);
        // The settings outlive a round, and each opening writes the score, so the row without a
        // stored score needs the key removed first.
        engine::Engine::CurrentSettings()->DeleteKey(ScoreKey());
        if (c.stored) StoreScore(*c.stored);
        OpenRanked(c.leadThrough);
        EXPECT_EQ(IsOpen("RankArenaScoreChangePopupView"), c.opens);
        // Stored in each row, pop-up or not. An opening that does not lead through therefore also
        // swallows the change, and later openings do not report it.
        EXPECT_EQ(Stored(ScoreKey()), 1250);
        CloseAll();
    }
}

TEST_F(RankArenaViewTest, ThePowerNoticeOpensAboveTheRatioAndStaysSilentUntilTheNextMidnight) {
    // Two copies of h1 are exactly twice the defence team of h1: 100 per cent, not above the ratio of 100.
    const Json equal = Json::parse(R"({"special_teams": {"1": {"0": {"id": "0", "heroes": {"0": "h1", "1": "h1"}}}}})");
    // The added h2 lifts the attack team above twice the defence team, which is more than the 100
    // per cent the arena asks for.
    const Json stronger =
        Json::parse(R"({"special_teams": {"1": {"0": {"id": "0", "heroes": {"0": "h1", "1": "h1", "2": "h2"}}}}})");
    {
        // No ranked attack team yet: no power, no notice, and the pop-up routine ends without failing.
        testsupport::LogCapture log;
        Ranked(kFightStart);
        // Arena "rp" has the notice ratio of 100; "ra" has none in its row.
        user->RankArenaId = "rp";
        OpenRanked(true);
        EXPECT_FALSE(IsOpen(RankArenaNoticeTeamPowerView::Name));
        // A routine that failed would also leave the notice closed, so the log is checked to tell
        // a quiet end from a broken one.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Routine failed"));
        CloseAll();
    }
    Ranked(kFightStart, true, equal);
    user->RankArenaId = "rp";
    OpenRanked(true);
    EXPECT_FALSE(IsOpen(RankArenaNoticeTeamPowerView::Name));
    CloseAll();
    Ranked(kFightStart, true, stronger);
    user->RankArenaId = "rp";
    OpenRanked(false);
    EXPECT_FALSE(IsOpen(RankArenaNoticeTeamPowerView::Name)) << "only an opening that leads through";
    CloseAll();
    // Dismissed with its toggle on at 18:00 of the device's day.
    const int64_t evening = 18 * 3600 + 86400;
    // The season of the other tests ends at 5000, long before this evening, and the screen would
    // refuse to open. Both ends are moved past the days visited below.
    user->RankArenaFightEndTime = 3 * 86400;
    user->RankArenaViewEndTime = 4 * 86400;
    SetNow(evening);
    OpenRanked(true);
    ASSERT_TRUE(IsOpen(RankArenaNoticeTeamPowerView::Name));
    // The toggle is set before the pop-up is closed, since closing is when the choice takes
    // effect.
    At(PopupPath(RankArenaNoticeTeamPowerView::Name, "Panel/NoNoticeTodayToggle"))
        ->GetComponent<FixedNativeBugToggle>()
        ->Set(true, false);
    TapPath(PopupPath(RankArenaNoticeTeamPowerView::Name, "Panel/Close"));
    EXPECT_FALSE(IsOpen(RankArenaNoticeTeamPowerView::Name));
    // What is stored is the moment the silence ends, 172800, and not the time of the dismissal.
    EXPECT_EQ(Stored(RankArenaNoticeKey), 2 * 86400);
    CloseAll();
    // One second before midnight, 172799, the notice stays away; one second after, 172801, it
    // opens again. The player is the same throughout, so only the clock decides.
    for (const auto& [now, opens] : {std::pair{2 * 86400 - 1, false}, std::pair{2 * 86400 + 1, true}}) {
        SCOPED_TRACE(now);
        SetNow(now);
        OpenRanked(true);
        EXPECT_EQ(IsOpen(RankArenaNoticeTeamPowerView::Name), opens);
        CloseAll();
    }
}

TEST_F(RankArenaViewTest, TheNoticesConfirmOpensTheDefenceEditorWithoutTheFormationChange) {
    Ranked(kFightStart, true,
           Json::parse(R"({"special_teams": {"1": {"0": {"id": "0", "heroes": {"0": "h1", "1": "h1", "2": "h2"}}}}})"));
    user->RankArenaId = "rp";
    OpenRanked(true);
    ASSERT_TRUE(IsOpen(RankArenaNoticeTeamPowerView::Name));
    // Confirms without touching the toggle, so the notice closes and the editor opens but no
    // silence is stored.
    TapPath(PopupPath(RankArenaNoticeTeamPowerView::Name, "Panel/ConfirmBtn"));
    EXPECT_FALSE(IsOpen(RankArenaNoticeTeamPowerView::Name));
    EXPECT_FALSE(Stored(RankArenaNoticeKey).has_value()) << "the toggle was off";
    auto editor = UiViewParam::ParamAs<EditTeamPageParam>(Screen("EditTeamPage")->LastParam);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->TeamId, "1");
    // Unlike the dialogue about a lacking defence team, which opens the same editor with the
    // formation change allowed.
    EXPECT_FALSE(editor->ShowChangeFormation);
}

TEST_F(RankArenaViewTest, ThePreviousSeasonsAttackTeamIsRestoredWithoutTheHeroesNoLongerOwned) {
    struct Case {
        const char* what;
        std::string stored;
        bool sent;
    };
    // In the first row one hero is still owned, so a reduced team is sent. In the second nothing
    // is left of the team, and an empty one must not be sent.
    const Case cases[] = {
        {"h1 kept, h9 dropped", R"({"id": "0", "heroes": {"0": "h1", "1": "h9"}, "troops": {"0": "gone", "1": "x"}})",
         true},
        {"no hero left", R"({"id": "0", "heroes": {"0": "h9"}, "troops": {"0": "x"}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ranked(kFightStart, true, Json::parse(R"({"troops": {
            "t_low": {"id": "t_low", "base_id": "tr_low", "level": 1},
            "t_high": {"id": "t_high", "base_id": "tr_high", "level": 1},
            "t_other": {"id": "t_other", "base_id": "tr_other", "level": 1}}})"));
        user->MaxTeamCost = 100;
        // The powers are computed before the screen opens, because the restore then has to choose
        // among these troops.
        for (const auto& troop : user->GetAllTroops()) troop->RefreshPower();
        // The player is in the season at index 2, so the team is looked up under the season before
        // it, index 1.
        engine::Engine::CurrentSettings()->SetString("p1-Season1-AttackTeam", c.stored);
        const size_t before = RequestsOf("set_special_teams").size();
        OpenRanked(false);
        // Waits only when a request is expected. The other row just runs a few frames and then
        // shows that the count has not moved.
        if (c.sent) {
            ASSERT_TRUE(RunUntilAnsweredBeyond("set_special_teams", before));
        }
        h.StepFrames(3, 0.0);
        const std::vector<Json> sent = RequestsOf("set_special_teams");
        ASSERT_EQ(sent.size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            // Slot 0 keeps h1 with a troop chosen anew; slot 1 is gone with its hero.
            const std::string request = sent.back().dump();
            EXPECT_NE(request.find("\"h1\""), std::string::npos) << request;
            EXPECT_NE(request.find("\"t_high\""), std::string::npos) << request;
            // The quotes make each search match a whole JSON string, so "x" is not found inside a
            // longer word. The stored troops are dropped even for the hero that stays; t_low loses
            // to t_high, and t_other has the wrong element.
            for (const char* dropped : {"\"h9\"", "\"gone\"", "\"x\"", "\"t_low\"", "\"t_other\""})
                EXPECT_EQ(request.find(dropped), std::string::npos) << dropped << " in " << request;
        }
        CloseAll();
    }
}

TEST_F(RankArenaViewTest, TheButtonsOpenTheRulesRewardsStandingsRecordsAndMissions) {
    Ranked(kFightStart);
    OpenRanked(false);
    // The opening did not lead through, so no pop-up of the sequence lies over the buttons when
    // they are tapped.
    TapPath(kView + std::string("InfoButton"));
    ASSERT_TRUE(IsOpen(RankArenaRulePopupView::Name));
    EXPECT_EQ(TextOf(PopupPath(RankArenaRulePopupView::Name, "Panel/Title")), "Ranked rules");
    CloseAll();
    OpenRanked(false);
    TapPath(kView + std::string("Buttons/RecordButton"));
    ASSERT_TRUE(IsOpen("RankArenaRecordsPopupView"));
    // The value form of any_cast throws for another type, so this also requires a plain string,
    // which ends in the arena's id "ra".
    EXPECT_EQ(std::any_cast<std::string>(Screen("RankArenaRecordsPopupView")->LastParam), "1_ra");
    // Closed first, so that the next tap reaches the arena screen and not the pop-up above it.
    ui->Manager().CloseUi("RankArenaRecordsPopupView");
    h.StepFrames(3, 0.0);
    TapPath(kView + std::string("Buttons/RewardButton"));
    EXPECT_TRUE(IsOpen("RankArenaMissionPopupView"));
}

TEST_F(RankArenaViewTest, TheAnnouncementsGoButtonOpensTheArenaList) {
    Ranked(kFightStart);
    ui->Manager().ShowUi(RankingArenaPopupView::Name);
    ASSERT_TRUE(h.RunUntil([this] { return OpenNow(RankingArenaPopupView::Name); }, 60));
    // The list's request stays unanswered: a quick unscripted reply would fail it and close the list before
    // it is seen.
    const auto asked = static_cast<int32_t>(RequestsOf("get_arena_list").size());
    server.AddFault({testsupport::GameServer::FaultKind::Hold, asked + 1, "get_arena_list"});
    TapPath(PopupPath(RankingArenaPopupView::Name, "Panel/GoToButton"));
    h.StepFrames(3, 0.0);
    // The announcement closes itself on the way to the list and must not stay above it.
    EXPECT_FALSE(OpenNow(RankingArenaPopupView::Name));
    // Waited for in real time, with frames that advance no time: on a loaded machine three frames can pass first.
    EXPECT_TRUE(RunFrozen([this] { return IsOpen("ArenaListView"); }));
}

// ---- The standings pop-up.

class RankArenaRankPopupTest : public RankArenaViewTest {
protected:
    // Scripts the ranked and the tournament standings with the same rank, so a test can open the
    // pop-up for either kind. Ranks count from zero here and -1 stands for unranked.
    void Answer(int32_t rank, bool empty) {
        Json list = Json::array();
        if (!empty)
            list.push_back(Json{
                {"player_id", "t1"}, {"name", "name_t1"}, {"level", 9}, {"power", 300}, {"laurel", 0}, {"rank", 0}});
        server.Reply("get_arena_rank_list",
                     Json{{"my_rank", rank}, {"my_score", 1250}, {"my_arena_rank", "3"}, {"rank_list", list}});
        server.Reply("get_tournament_rank_list", Json{{"my_rank", rank}, {"my_score", 40}, {"rank_list", list}});
    }
    // The player in the view window of the tournament "tour", so that its commands pass their check.
    void InTournament() {
        data.Add("TournamentSetting", Json::parse(R"({"id": "tour", "name": "tour", "schedule": [], "op_area": [],
            "recover_period": {}, "ranking_level_reward": {}, "defence_grade_score": {}, "killing_score": {},
            "defence_grade_rate": {}, "ranking_level_reward_display": {}})"));
        data.Load();
        // Looked up after the load, since the dictionary has no "tour" before it.
        user->GdsTournamentSetting = OptionalRecord(GdsManager::IdTournamentSettingDictionary, "tour");
        // The window from 2000 to 5000 contains the 3000 at which the tests using it run.
        user->TournamentViewStartTime = kViewStart;
        user->TournamentViewEndTime = kViewEnd;
    }
    std::string Text(const std::string& below) { return TextOf(PopupPath(RankArenaRankPopupView::Name, below)); }
    bool Shown(const std::string& below) { return ShownAt(PopupPath(RankArenaRankPopupView::Name, below)); }
};

TEST_F(RankArenaRankPopupTest, TheOwnLineReadsTheRankFromOneOrUnrankedAndAnEmptyListShowsTheEmptyContent) {
    struct Case {
        int32_t rank;
        bool empty;
        std::string shown;
    };
    // Rank 0 is the first place and reads "1"; -1 reads "Unranked". The empty list is paired with
    // the unranked player, so the empty content and the grid are each seen shown and hidden.
    for (const Case& c : {Case{0, false, "1"}, Case{-1, true, "Unranked"}}) {
        SCOPED_TRACE(c.rank);
        Ranked(kFightStart);
        Answer(c.rank, c.empty);
        const size_t before = RequestsOf("get_arena_rank_list").size();
        OpenScreen(RankArenaRankPopupView::Name, GdsEnumArenaType::Senior);
        ASSERT_TRUE(RunUntilAnsweredBeyond("get_arena_rank_list", before));
        h.StepFrames(3, 0.0);
        // The pop-up starts with the global list before a toggle is touched.
        EXPECT_EQ(RequestsOf("get_arena_rank_list").back()["is_global"], true);
        EXPECT_EQ(Text("Panel/Info/Mine/MyRank"), c.shown);
        EXPECT_EQ(Text("Panel/Info/Mine/MyScore"), "1250");
        EXPECT_EQ(Text("Panel/Info/Mine/MyRankNameText"), "Diamond");
        EXPECT_EQ(Shown("Panel/Info/Empty"), c.empty);
        EXPECT_EQ(Shown("Panel/Info/Grid"), !c.empty);
        CloseAll();
    }
}

TEST_F(RankArenaRankPopupTest, SwitchingBetweenGlobalAndLocalAsksAgainEachTime) {
    Ranked(kFightStart);
    Answer(3, false);
    OpenScreen(RankArenaRankPopupView::Name, GdsEnumArenaType::Senior);
    ASSERT_TRUE(RunUntilAnsweredBeyond("get_arena_rank_list", 0));
    // The last pair returns to the local list, which was already answered once: it must be
    // requested again and not shown from memory.
    for (const auto& [toggle, global] : {std::pair{"Panel/LocalButton", false}, std::pair{"Panel/GlobalButton", true},
                                         std::pair{"Panel/LocalButton", false}}) {
        const size_t before = RequestsOf("get_arena_rank_list").size();
        // The reply is held so that the waiting state lasts long enough to be seen.
        server.AddFault(
            {testsupport::GameServer::FaultKind::Hold, static_cast<int32_t>(before) + 1, "get_arena_rank_list"});
        TapPath(PopupPath(RankArenaRankPopupView::Name, toggle));
        ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, arena_challenge_test::kReplyWait));
        h.StepFrames(2, 0.0);
        EXPECT_TRUE(Shown("Panel/Wait")) << "waits for the new answer";
        // The old list is hidden meanwhile, so that global rows are not read as local ones.
        EXPECT_FALSE(Shown("Panel/Info"));
        server.ReleaseHeld();
        ASSERT_TRUE(RunUntilAnsweredBeyond("get_arena_rank_list", before));
        h.StepFrames(3, 0.0);
        EXPECT_EQ(RequestsOf("get_arena_rank_list").back()["is_global"], global);
        EXPECT_TRUE(Shown("Panel/Info"));
    }
}

TEST_F(RankArenaRankPopupTest, OnlyTheTournamentsPopupClosesWhenTheTournamentEnds) {
    Ranked(kFightStart);
    InTournament();
    Answer(3, false);
    // The same end command meets both kinds of pop-up, so only the kind it was opened for can
    // explain the different results.
    for (const GdsEnumArenaType kind : {GdsEnumArenaType::Senior, GdsEnumArenaType::Tournament}) {
        SCOPED_TRACE(static_cast<int>(kind));
        OpenScreen(RankArenaRankPopupView::Name, kind);
        // Executed directly instead of moving the clock, so the ranked season itself does not
        // change phase during the test.
        std::make_shared<TournamentEndAutoCommand>(kFightStart, user)->Execute();
        h.StepFrames(3, 0.0);
        EXPECT_EQ(OpenNow(RankArenaRankPopupView::Name), kind == GdsEnumArenaType::Senior);
        CloseAll();
    }
}

// ---- The rule pop-up.

TEST_F(RankArenaViewTest, TheRewardRowsPutTheSeasonsSpecialRewardFirstOnlyForItsTierAndTheTopTierNamesItsRequirement) {
    Ranked(kFightStart);
    // Arena "rp" rewards the tiers "1" and "3" and has a special reward for tier "1" at season
    // index 2, the one Ranked sets.
    user->RankArenaId = "rp";
    OpenScreen(RankArenaRulePopupView::Name,
               RankArenaRulePopupView::ViewParam{"rp", false, RankArenaRulePopupModelView::UseType::RankArena});
    const std::string rule = RankArenaRulePopupView::Name;
    // The 50 is the arena's highest_rank_limit and the 3 its free fights a day. The expected end
    // goes through the same time helper, so the text holds in whatever zone the test runs.
    EXPECT_EQ(TextOf(PopupPath(rule, "Panel/RulePanel/RuleText")),
              "Top 50 from 3000 until " + Foundation::Utility::GetTimeCurrentTime(kFightEnd, "MM/dd/yyyy HH:mm") +
                  ", 3 a day");
    // The other tab: the reward panel only.
    auto alpha = [&](const char* panel) {
        // The tabs are told apart by the alpha of their canvas groups. A path without a node gives
        // -1, which matches neither 0 nor 1.
        engine::Node* node = At(PopupPath(rule, panel));
        return node ? node->GetComponent<engine::CanvasGroup>()->alpha : -1.0f;
    };
    EXPECT_EQ(alpha("Panel/RewardPanel"), 1.0f);
    EXPECT_EQ(alpha("Panel/RulePanel"), 0.0f);
    EXPECT_EQ(alpha("Panel/SpecialPanel"), 0.0f);
    auto* view = ScreenAs<RankArenaRulePopupView>(rule);
    ASSERT_TRUE(view);
    // Reads the items the list has really built, in their order, and passes over the inactive
    // ones.
    std::vector<std::string> rows;
    for (engine::Node* item : view->LoopGrid->GetNode()->Find("Content")->Children())
        if (auto* row = item->GetComponent<RankRewardItem>(); row && item->ActiveInHierarchy())
            rows.push_back(row->RankName->text + " " + row->ScoreRequirement->text);
    // The open top tier takes the "Top" wording with its minimum 3000, tier "3" the "From" wording
    // with 1000. The special reward belongs to tier "1" and adds no row of its own.
    EXPECT_EQ(rows, (std::vector<std::string>{"King Top 3000", "Diamond From 1000"}));
    // Switching tabs on the open pop-up must swap the two panels, not show both.
    view->ShowRuleTab();
    EXPECT_EQ(alpha("Panel/RulePanel"), 1.0f);
    EXPECT_EQ(alpha("Panel/RewardPanel"), 0.0f);
}

TEST_F(RankArenaViewTest, ARankedRuleWithoutSeasonRewardsReadsAHighestScoreOfZero) {
    Ranked(kFightStart);
    OpenScreen(RankArenaRulePopupView::Name,
               RankArenaRulePopupView::ViewParam{"ra-missing", true, RankArenaRulePopupModelView::UseType::RankArena});
    auto* view = ScreenAs<RankArenaRulePopupView>(RankArenaRulePopupView::Name);
    ASSERT_TRUE(view);
    // The id has no design row, so there is no top tier to take a score from; the pop-up must
    // still open, with 0 and an empty list.
    EXPECT_EQ(view->ModelView().HighestRankScore, 0);
    EXPECT_TRUE(view->ModelView().RewardList.empty());
}

// ---- The defender formation pop-up.

TEST_F(RankArenaViewTest, TheFormationSaveWaitsForTheCooldownSinceTheLastChange) {
    struct Case {
        const char* what;
        std::optional<int64_t> changed;
        bool saveAtOnce;
        int64_t countdown;
    };
    // A change 100 seconds ago leaves 3600 - 100 = 3500 seconds. Without a change the time counts
    // from 0, and 100000 seconds are well past the cooldown. The -1 is not read, as that row has
    // no countdown.
    const Case cases[] = {{"never changed", std::nullopt, true, -1},
                          {"changed 100 s ago", kFormationNow - 100, false, 3500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ranked(kFormationNow);
        // Change times are kept per arena type, so the type edited here has to be the one whose
        // time is set below.
        EditTeamPageModelView::ArenaType = GdsEnumArenaType::Senior;
        // The map of change times is optional: emplace creates it, and only the senior entry is
        // filled.
        if (c.changed) user->ArenaFormationRefreshTime.emplace()[GdsEnumArenaType::Senior] = *c.changed;
        // The pair names the formation setting and the team's present formation, here none.
        OpenScreen(DefenderFormationSettingMainView::Name, std::make_pair(std::string("fs"), std::string()));
        const std::string name = DefenderFormationSettingMainView::Name;
        const std::string base = "UiCanvas/Normal/" + name + "/Panel/";
        EXPECT_EQ(ButtonAt(base + "SaveButton")->interactable, c.saveAtOnce);
        EXPECT_EQ(ShownAt(base + "Countdown"), !c.saveAtOnce);
        if (!c.saveAtOnce) {
            EXPECT_EQ(CountdownAt(base + "Countdown/Time"), c.countdown);
            // One second a frame: still waiting a second before the end, free at it.
            h.StepFrames(static_cast<int>(c.countdown) - 1, 1.0);
            // 3499 of the 3500 seconds have passed, so the button must still be locked.
            EXPECT_FALSE(ButtonAt(base + "SaveButton")->interactable);
            // Two more frames reach 3501, just past the end. The button has to come free by
            // itself, without reopening the pop-up.
            h.StepFrames(2, 1.0);
            EXPECT_TRUE(ButtonAt(base + "SaveButton")->interactable);
            EXPECT_FALSE(ShownAt(base + "Countdown"));
        }
        CloseAll();
    }
}

TEST_F(RankArenaViewTest, TheFormationPresetsSelectTheTeamsOneAndSavingReportsTheSelection) {
    Ranked(kFormationNow);
    EditTeamPageModelView::ArenaType = GdsEnumArenaType::Senior;
    // Declared before the subscription that writes into it, so it is destroyed after it.
    std::vector<std::string> reported;
    auto subscription = DefenderFormationSettingMainView::ChangeDefenderId.Subscribe(
        [&](const std::string& id) { reported.push_back(id); });
    const std::string name = DefenderFormationSettingMainView::Name;
    const std::string base = "UiCanvas/Normal/" + name + "/Panel/";
    // A team without formation: the first preset.
    OpenScreen(name, std::make_pair(std::string("fs"), std::string()));
    EXPECT_EQ(TextOf(base + "CurrentFormationName"), "Wedge");
    EXPECT_EQ(TextOf(base + "ShowNameTip"), "Wedge");
    EXPECT_TRUE(ShownAt(base + "Presets/Preset0"));
    EXPECT_TRUE(ShownAt(base + "Presets/Preset1"));
    // The layout has four places, and those beyond the setting's two formations are hidden.
    EXPECT_FALSE(ShownAt(base + "Presets/Preset2"));
    EXPECT_FALSE(ShownAt(base + "Presets/Preset3"));
    // The selected preset cannot be picked again, which is also how the tests read the selection.
    EXPECT_FALSE(ButtonAt(base + "Presets/Preset0")->interactable);
    CloseAll();
    // The team's own preset, then another one picked and saved.
    OpenScreen(name, std::make_pair(std::string("fs"), std::string("f1")));
    EXPECT_EQ(TextOf(base + "CurrentFormationName"), "Wall");
    TapPath(base + "Presets/Preset0");
    EXPECT_EQ(TextOf(base + "ShowNameTip"), "Wedge");
    // Picking a preset changes the tip and the selection only. The current name stays that of the
    // team's formation, because nothing is saved yet.
    EXPECT_EQ(TextOf(base + "CurrentFormationName"), "Wall");
    EXPECT_TRUE(ButtonAt(base + "Presets/Preset1")->interactable);
    EXPECT_FALSE(ButtonAt(base + "Presets/Preset0")->interactable);
    // Counts requests of every kind, so the check after saving would notice a new one whatever its
    // name.
    const size_t sent = server.RequestCount();
    TapPath(base + "SaveButton");
    // Exactly one report with the picked id. The pop-up closes on saving and leaves the rest to
    // whoever listens to the event.
    EXPECT_EQ(reported, (std::vector<std::string>{"f0"}));
    EXPECT_FALSE(OpenNow(name));
    h.StepFrames(3, 0.0);
    EXPECT_EQ(server.RequestCount(), sent) << "the pop-up sends nothing";
}

}  // namespace
}  // namespace rank_arena_test
