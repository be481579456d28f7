// The played session against the loopback server on a real socket, answering as the development server does
// (the players in a store of their own): a first run taps through the terms and account pop-ups to the city,
// then through the campaign map, the first stage's preview and the team editor into the stage's battle, whose
// board it plays by hand to the win, and back through the win page and the map to the city.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/tests/StartupRunFixture.h"
#include "foundation/Utility.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/SummonAnswers.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"
#include "testsupport/WireWait.h"

namespace {

// A line whose place follows the frames the server's answers take: a screen of the pull's animation, reveal
// and results, which follow one another as the reply's frame falls, and the battle pass's new-day refresh,
// which the player's clock sends on its own.
bool TimingLine(const std::string& line) {
    return line == "screen SummonShowEffectView" || line == "screen SummonHeroReceive" ||
           line == "screen CollectHeroTroopShowView" || line == "sent refresh_bp_task_new_day";
}

// The lines from the city on, without the heartbeat's timing.
std::vector<std::string> RoadLines(const std::string& output) {
    std::istringstream in(output);
    std::vector<std::string> lines;
    bool inCity = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("ended in scene", 0) == 0) inCity = true;
        if (inCity) lines.push_back(line);
    }
    return lines;
}

// The session in step with the server: the device's clock and the server's follow the frames' clock, and each
// frame waits until every message under way has been settled, so what the HUD sends on its own falls in the
// same frame as the taps and replies on every run, however loaded the machine is. A second run logs in later
// than the first ended, as a person's would.
class SessionRunTest : public startuptest::PlayedSessionRun {
protected:
    void SetUp() override {
        PlayedSessionRun::SetUp();
        Foundation::Utility::SetClock(options.clock);
        testsupport::SessionAnswers::Serve(server, store,
                                           testsupport::ServerClock::Following(kServerTime,
                                                                               [clock = options.clock] {
                                                                                   return std::llround(
                                                                                       clock->RealtimeSeconds() * 1000);
                                                                               }),
                                           battles.Runner());
    }
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        PlayedSessionRun::TearDown();
    }

    int RunOnce(std::string& text) {
        testsupport::WireWait wait(server, [this] { battles.RunWaiting(); }, testsupport::WireWait::StallLimit);
        app::StartupRunOptions o = options;
        o.betweenFrames = [&](engine::Engine& engine) { wait(engine); };
        std::ostringstream runOut, runErr;
        const int code = app::RunSession(o, runOut, runErr);
        text = runOut.str();
        lastErr = runErr.str();
        return code;
    }
};

TEST_F(SessionRunTest, AFirstRunFightsTheFirstStageThroughItsScreensAndGoesBackToTheCity) {
    std::string text;
    const int code = RunOnce(text);
    // The road without the battle's moves, the best-combo records they send, which follow the board, and the
    // battle's summary.
    std::vector<std::string> road, moves, report;
    for (const std::string& line : RoadLines(text)) {
        if (line.rfind("  ", 0) == 0)
            report.push_back(line);
        else if (line.rfind("drag pawn ", 0) == 0 || line.rfind("tap pawn ", 0) == 0)
            moves.push_back(line);
        else if (line != "sent record_highest_combo" && !TimingLine(line))
            road.push_back(line);
    }
    const std::vector<std::string> expected = {
        "ended in scene City, screen Hud",
        "screen Hud",
        // A new player's forced tutorial first: its dialogue, a message, the task button tapped in the hole, the
        // inbox button dragged across, the name choice's second portrait (the first is set as it opens), a
        // last message; the forced pop-ups wait until the tutorial has ended and the next scene has loaded.
        "screen Drama",
        "tap Game/Canvas/Popup/Drama/TapArea",
        "screen Guide",
        "tap Game/Canvas/Popup/Guide/Hole/Shade",
        "tap Game/Canvas/Popup/Guide/TouchArea",
        "screen MissionTabView",
        "drag Game/Canvas/Popup/Guide/TouchArea",
        "sent set_avatar",
        "screen Hud",
        "screen PlayerNameChoose",
        "tap Game/Canvas/Popup/PlayerNameChoose/Portraits/Portrait1",
        "sent set_avatar",
        "tap Game/Canvas/Popup/PlayerNameChoose/ConfirmButton",
        "screen Guide",
        "tap Game/Canvas/Popup/Guide/Hole/Shade",
        "sent save_tutorial",
        "tutorial complete",
        "tap Game/Canvas/Base/Hud/MapButton",
        "scene Map",
        "tap Map/Provinces/Province1/Button",
        "tap Map/Provinces/Province1/Plots/Plot1",
        "screen StageDetailPage",
        "tap Game/Canvas/Normal/StageDetailPage/Next",
        "screen EditTeamPage",
        "tap Game/Canvas/Normal/EditTeamPage/Battle/Fight",
        "sent change_setting",
        "sent generate_stage_resource",
        "scene Battle",
        "screen BattleUiPage",
        "sent stage_fight",
        "screen WinOrLose",
        "screen StageWinPage",
        "battle report:",
        "tap Game/Canvas/Normal/StageWinPage/Next",
        "scene Map",
        "screen Hud",
        "screen PlayerLevelUp",
        "tap Game/Canvas/Popup/PlayerLevelUp/CloseButton",
        // Level 2 opens the guide line, which the server hands out from the first login, once on the device.
        "sent refresh_guide_task",
        "screen NewGuideTaskMainView",
        "tap Game/Canvas/Base/Hud/MapButton",
        "sent create_schedule",
        "sent create_exchange_equipment_up",
        "sent create_active_task",
        "sent check_show_choice_package",
        "scene City",
        // The ended pass's expiry hint, asked for at the login, comes first.
        "screen PassExpireTipPopupView",
        "tap Game/Canvas/Popup/PassExpireTipPopupView/PassVipExpirePopup (Copy)/Panel/Close",
        // The first won stage brings the feedback prompt, answered as pleased and closed without rating.
        "screen FeedbackPopupView",
        "tap Game/Canvas/Popup/FeedbackPopupView/Question/LikeUsButton",
        "tap Game/Canvas/Popup/FeedbackPopupView/Liked/LikeAndClose",
        "sent feedback_choice",
        // The seven-day login rewards, offered once a session to a player registered before the sample sign-in
        // row's oldest exported version, come first.
        "screen SevenDaysLoginRewardsView",
        "tap Game/Canvas/Popup/SevenDaysLoginRewardsView/Close",
        // The running special quest set announces itself once on the device.
        "screen SpQuestPopupView",
        "tap Game/Canvas/Popup/SpQuestPopupView/Content/SpQuestSetPopup (Copy)/Close",
        // The login's challenge battle season is in its fights: announced once on the device.
        "screen ChallengeBattleNoticePopupView",
        "tap Game/Canvas/Popup/ChallengeBattleNoticePopupView/Close",
        // The sample's sign-in, created on the way in, pops up with its day due once the city shows again; then
        // the pop-ups the tutorial held back, the pop-up mail created after the login last.
        "screen ContentSignView",
        "sent refresh_daily_bonus",
        "tap Game/Canvas/Popup/ContentSignView/Content/SignPage/Close",
        // The sample's challenge event is in its fights: its preview comes once on the device.
        "screen ChallengeEventPreviewPopup",
        "tap Game/Canvas/Popup/ChallengeEventPreviewPopup/Content/Close",
        // The sample's dice board, then its lucky draw, announce themselves once on the device.
        "screen ContentAEventDrawPopView",
        "tap Game/Canvas/Popup/ContentAEventDrawPopView/Content/HopscotchPop/Close",
        "tap Game/Canvas/Popup/ContentAEventDrawPopView/Content/EventDrawPopItem/Close",
        // The sample season event, whose view cost the player meets, announces itself once on the device.
        "screen SeasonEventPopupView",
        "tap Game/Canvas/Popup/SeasonEventPopupView/SeasonEventPopupItem (Copy)/Close",
        // The queue opens at most ten entries a detection pass (the dice board's and the lucky draw's count as
        // two): the pass's expiry tip, the SP training's and the challenge battle's announcements take places, so
        // the world boss's, the ranked arena's and the tournament's announcements and the announcement of the
        // sample's scheduled event, created at the first login, wait, and the sample choice package's pop-up
        // behind them.
        "tap Game/Canvas/Base/Hud/SummonHudView",
        "screen SummonView",
        "tap Game/Canvas/Normal/SummonView/ScrollView/content/SummonItem (Copy)",
        "screen SummonShowViewNew",
        "tap Game/Canvas/Normal/SummonShowViewNew/Pulls/SingleTimesButton",
        "sent summon",
        "summoned hero_ember",
        "screen SummonShowViewNew",
        "tap Game/Canvas/Popup/SummonHeroReceive/CloseButton",
        "tap Game/Canvas/Normal/SummonShowViewNew/CloseButton",
        "screen SummonView",
        "tap Game/Canvas/Normal/SummonView/CloseButton",
        "screen Hud",
        "tap Game/Canvas/Base/Hud/MallBehindColumn/InboxButton",
        "screen InboxView",
        "tap Game/Canvas/Normal/InboxView/Root/Mail/Scroll/Rows/InboxSocialItem/Open",
        "sent read_mail",
        "screen InboxGainPopUpView",
        "tap Game/Canvas/Popup/InboxGainPopUpView/Panel/Gain",
        "sent claim_mail",
        "claimed mail welcome",
        "screen CommonReceivePopupView",
        "tap Game/Canvas/Popup/CommonReceivePopupView/CloseButton",
        "screen InboxGainPopUpView",
        "tap Game/Canvas/Popup/InboxGainPopUpView/Panel/Close",
        "tap Game/Canvas/Normal/InboxView/Root/Close",
        "screen Hud",
        "player 1000001: level 2, experience 0, gems 45, food 350, heroes 16",
        "item item_summon_scroll: 10",
        "item item_hopscotch_dice: 11",  // the dice board's starting dice (testsupport/HopscotchAnswers.h)
        "item item_hopscotch_lucky_dice: 1",
        "item item_choice_chest: 2",  // the development player's choose-one item
        "item item_equip_stone: 20",  // the development player's enhance material and lucky chests
        "item item_lucky_chest: 5",
        "item item_bandage: 2",  // the forge's craft materials (testsupport/BuildingAnswers.h)
        "item item_linen: 1",
        // The hero growth road's materials (testsupport/HeroAnswers.h).
        "item item_talent_stone: 30",
        "item item_talent_reset: 1",
        "item item_ascension_stone: 2",
        "item item_star_shard: 5",
        "item item_sp_core: 1",  // one of the SP training's two cores (testsupport/SpHeroAnswers.h)
        "item 1072: 1",  // the world energy item (testsupport/RaidAnswers.h)
        "mails: 1, unclaimed 0",
        "stage stage_meadow easy: 3 stars",
        "session complete",
    };
    EXPECT_EQ(road, expected) << text << lastErr;
    EXPECT_EQ(code, 0);
    // A swap the board takes changes the board, so the search's next choice is another move (a drag short of
    // the board's threshold would leave the board as it was and the same move chosen again).
    ASSERT_GE(moves.size(), 2u) << text;
    // The battle's summary in the battle mode's words: the stage fought with the server's first seed, won.
    ASSERT_GE(report.size(), 9u) << text;
    EXPECT_EQ(report[0], "  stage: stage_meadow (mode mode_meadow)");
    EXPECT_EQ(report[1], "  seed: 1");
    EXPECT_NE(std::find(report.begin(), report.end(), "  result: win"), report.end()) << text;
    EXPECT_EQ(moves[0], "drag pawn 11 to 4");
    EXPECT_NE(moves[1], moves[0]);

    // The server replayed the log to a win: the fight is closed and the stage holds its stars and one fight.
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->contains("fight"));
    EXPECT_EQ((*player)["next_seed"], 2);
    const nlohmann::ordered_json& stage = (*player)["stages"]["stage_meadow"];
    EXPECT_EQ(stage["fight_times"], (nlohmann::ordered_json{{"easy", 1}})) << stage.dump();
    EXPECT_GT(stage["stars"].value("easy", 0), 0) << stage.dump();
    // The fight end's local check deleted the battle's stash, which the battle wrote before each of its steps.
    EXPECT_FALSE(std::filesystem::exists(
        data.Path() / (std::to_string(testsupport::StartupAnswers::FirstPlayerId) + "BattleLogStashFile.txt")));
}

// The output without the lines that follow how many frames the server's answers take: the progress lines and
// the timing lines.
std::string TranscriptOf(const std::string& output) {
    std::istringstream in(output);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.find(": progress ") == std::string::npos && !TimingLine(line)) kept += line + "\n";
    return kept;
}

bool Holds(const std::string& text, const std::string& line) {
    return text.find("\n" + line + "\n") != std::string::npos;
}

// The committed transcripts of a first run on an empty data folder and of a second run after it, which logs
// the same player in without the pop-ups and plays the stage after the one the first run won.
// PAWNLINE_UPDATE_GOLDEN=1 writes this run's transcripts into the source tree instead.
TEST_F(SessionRunTest, AFirstAndASecondRunMatchTheirTranscriptsAndTheSecondPlaysTheNextStage) {
    const char* switchValue = std::getenv("PAWNLINE_UPDATE_GOLDEN");
    const bool update = switchValue && std::string(switchValue) == "1";
    std::string texts[2];
    const char* files[] = {"session_first_run.txt", "session_second_run.txt"};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(files[run]);
        ASSERT_EQ(RunOnce(texts[run]), 0) << texts[run] << lastErr;
        const std::string transcript = TranscriptOf(texts[run]);
        const std::filesystem::path golden = std::filesystem::path("app/tests/golden") / files[run];
        if (update)
            testsupport::WriteFile(testsupport::SourceDir() / golden, transcript);
        else
            EXPECT_EQ(transcript, testsupport::ReadTestFile(golden))
                << "regenerate on purpose with PAWNLINE_UPDATE_GOLDEN=1";
    }
    // The second run: no pop-up taps, the second plot, the server's second seed, and both stages with stars.
    EXPECT_TRUE(Holds(texts[0], "tap Map/Provinces/Province1/Plots/Plot1")) << texts[0];
    for (const char* popup : {"NewTosPopupView", "LoginAccountPopupInView"})
        EXPECT_EQ(texts[1].find(popup), std::string::npos) << texts[1];
    // The login hands back the scheduled event the first run created: neither created nor announced again.
    EXPECT_TRUE(Holds(texts[0], "sent create_schedule")) << texts[0];
    EXPECT_FALSE(Holds(texts[1], "sent create_schedule")) << texts[1];
    EXPECT_EQ(texts[1].find("ScheduledTaskPopupView"), std::string::npos) << texts[1];
    EXPECT_TRUE(Holds(texts[1], "tap Map/Provinces/Province1/Plots/Plot2")) << texts[1];
    EXPECT_TRUE(Holds(texts[1], "  stage: stage_ridge (mode mode_ridge_easy)")) << texts[1];
    EXPECT_TRUE(Holds(texts[1], "  seed: 2")) << texts[1];
    EXPECT_TRUE(Holds(texts[1], "stage stage_meadow easy: 3 stars")) << texts[1];
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["next_seed"], 3);
    EXPECT_EQ((*player)["stages"]["stage_meadow"]["fight_times"]["easy"], 1);
    EXPECT_EQ((*player)["stages"]["stage_ridge"]["fight_times"]["easy"], 1) << player->dump();
    // Two pulls: the free one on the first run, a scroll on the second while the free pull waits, beside the
    // five sample heroes, the growth road's nine and the SP training's copy.
    EXPECT_EQ((*player)["heroes"].size(), 17u);
    EXPECT_EQ((*player)["items"][testsupport::SummonAnswers::StarterItem]["num"],
              testsupport::SummonAnswers::StarterItemCount - 1);
    EXPECT_EQ((*player)["level"], 2);
    EXPECT_EQ((*player)["exp"], 100);
}

// Changes the first swap of a fight end's log (an object, or its text, as the request carries it).
void ChangeFirstSwap(nlohmann::ordered_json& log) {
    const bool text = log.is_string();
    nlohmann::ordered_json object = text ? nlohmann::ordered_json::parse(log.get<std::string>()) : log;
    std::string commands = object["Log"];
    const size_t at = commands.find("#E@");
    ASSERT_NE(at, std::string::npos) << commands;
    const size_t second = commands.find('@', at + 3), end = commands.find('#', second);
    const int from = std::stoi(commands.substr(at + 3, second - at - 3));
    const int to = std::stoi(commands.substr(second + 1, end - second - 1));
    // Another neighbour of the first pawn: a swap along the row becomes one along the column, and back.
    const int width = 7;
    const bool alongRow = to - from == 1 || to - from == -1;
    const int replacement =
        alongRow ? (from >= width ? from - width : from + width) : (from % width == width - 1 ? from - 1 : from + 1);
    commands.replace(second + 1, end - second - 1, std::to_string(replacement));
    object["Log"] = commands;
    log = text ? nlohmann::ordered_json(object.dump()) : object;
}

// A log changed by one swap on its way does not replay on the server: the fight end is refused with the
// failure status, the client shows its fight-end error dialogue, the session names its step and the code and
// exits 1, and the server's player is unchanged.
TEST_F(SessionRunTest, AFightEndWhoseLogWasChangedByOneSwapIsRefusedAndEndsTheSession) {
    server.Reply("stage_fight", [this](const testsupport::GameServer::Request& r) {
        nlohmann::ordered_json parameters = r.parameters;
        ChangeFirstSwap(parameters["log"]);
        return battles.Runner()([&] { return testsupport::SessionAnswers::AnswerStageFight(*store, parameters); });
    });
    std::string text;
    EXPECT_EQ(RunOnce(text), 1) << text;
    EXPECT_TRUE(
        Holds(text, "refused stage_fight with code " + std::to_string(testsupport::SessionAnswers::LogRefusedStatus)))
        << text;
    EXPECT_TRUE(Holds(text, "step campaign: stage_fight refused by the server with code " +
                                std::to_string(testsupport::SessionAnswers::LogRefusedStatus)))
        << text;
    EXPECT_EQ(text.find("session complete"), std::string::npos) << text;
    // The client's fight-end error handling: the error dialogue that offers a reload.
    EXPECT_TRUE(Holds(text, "screen PreloadErrorDialogue")) << text;
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_TRUE((*player)["stages"].empty()) << player->dump();
    EXPECT_TRUE(player->contains("fight"));
}

// A fight begin the server refuses (its stage not open to the player, as far as the server knows): the running
// client shows the code's tip in the sample's words and logs in again once, and the session names the step and
// the code and exits 1.
TEST_F(SessionRunTest, AServerRefusalOfTheFightBeginShowsItsTipAndLogsInAgainOnce) {
    server.Reply("generate_stage_resource",
                 nlohmann::ordered_json{{"status", testsupport::SessionAnswers::StageLockedStatus}});
    std::string text;
    EXPECT_EQ(RunOnce(text), 1) << text;
    const std::string code = std::to_string(testsupport::SessionAnswers::StageLockedStatus);
    EXPECT_TRUE(Holds(text, "refused generate_stage_resource with code " + code)) << text;
    EXPECT_TRUE(Holds(text, "tip The server could not do that just now.")) << text;
    EXPECT_TRUE(Holds(text, "step campaign: generate_stage_resource refused by the server with code " + code)) << text;
    std::vector<std::string> retries;
    for (const auto& request : server.Requests())
        if (request.name == "login") retries.push_back(request.parameters.value("if_login_retry", ""));
    EXPECT_EQ(retries, (std::vector<std::string>{"error_re_login"}));
}

// The connection ends while the fight end is on its way back: the server has applied it, the client never
// read the reply. The session reconnects, sends the stashed fight end once more and completes with the state
// of a run without the cut: the stage's reward and fight counted once.
TEST_F(SessionRunTest, ACutConnectionDuringTheFightEndIsResentOnceAndTheSessionCompletesTheSame) {
    server.AddFault({testsupport::GameServer::FaultKind::DropBeforeReply, 1, "stage_fight"});
    std::string text;
    ASSERT_EQ(RunOnce(text), 0) << text << lastErr;
    size_t fightEnds = 0;
    for (const auto& request : server.Requests()) fightEnds += request.name == "stage_fight";
    EXPECT_EQ(fightEnds, 2u);
    // The pop-up mail's 20 gems are in when the reconnection gave it its turn before the session left the city.
    const bool mail = Holds(text, "sent claim_popup_mail");
    EXPECT_TRUE(Holds(text, std::string("player 1000001: level 2, experience 0, gems ") + (mail ? "65" : "45") +
                                ", food 350, heroes 16"))
        << text;
    EXPECT_TRUE(Holds(text, "stage stage_meadow easy: 3 stars")) << text;
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["stages"]["stage_meadow"]["fight_times"]["easy"], 1);
    EXPECT_EQ((*player)["channel_gem"]["free"],
              testsupport::SessionAnswers::NewPlayer("1", kServerTime)["channel_gem"]["free"].get<int>() + 10 +
                  (mail ? 20 : 0))
        << "the stage's 10 gems once, and the pop-up mail's 20 when it was collected" << player->dump();
}

// A run id seen before is the same registration; a stored player reads back as it was saved, written whole.
TEST_F(SessionRunTest, ThePlayerStoreKeepsRegistrationsAndWritesEachPlayerWhole) {
    testsupport::TempDir folder;
    testsupport::PlayerStore files(folder.Path());
    const std::string first = files.Register("run-a");
    EXPECT_EQ(first, std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    EXPECT_EQ(files.Register("run-a"), first);
    files.Save(first, testsupport::SessionAnswers::NewPlayer(first, kServerTime));
    EXPECT_EQ(files.Register("run-b"), std::to_string(testsupport::StartupAnswers::FirstPlayerId + 1));
    const auto stored = files.Load(first);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["heroes"].size(), 15u)
        << "the five sample heroes, the growth road's nine and the SP training's copy";
    EXPECT_EQ((*stored)["teams"]["0"]["heroes"]["0"], "h1");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / ("player-" + first + ".json.tmp")));
    // A file that does not read counts as no player, and is left for the developer to look at.
    testsupport::WriteFile(folder.Path() / "player-5.json", "{broken");
    EXPECT_FALSE(files.Load("5"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "player-5.json"));
}

}  // namespace
