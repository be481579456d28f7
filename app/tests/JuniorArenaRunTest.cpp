// The junior arena in the running client: the HUD's arena button opens the arena list, whose junior card opens
// the arena screen on the development server's season table; its challenge button opens the opponent pop-up
// with the training bot, whose challenge opens the challenge screen; the fight is played to its end and the
// result screen shows the laurels the server kept, its next button leading back to the arena screen.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "battle/flow/FightSettlement.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/alliance/screens/PlayerInfoPopupView.h"
#include "features/arena/challenge/ArenaChallengeView.h"
#include "features/arena/junior/ArenaLastSeasonPopView.h"
#include "features/arena/junior/ArenaResultView.h"
#include "features/arena/junior/ArenaView.h"
#include "features/arena/match/ArenaMatchOpponentPopView.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "features/battlelog/BriefBattleLogItem.h"
#include "features/mail/inbox/InboxView.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/GameServer.h"
#include "testsupport/JuniorArenaAnswers.h"
#include "testsupport/RankArenaAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace junior_arena_run_test {

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;
using testsupport::JuniorArenaAnswers;

// The arena screen once its table shows the server's answer; none before.
ArenaView* Arena() {
    ArenaView* view = ShownIn<ArenaView>(ArenaView::Name);
    return view && !view->ModelView().RankList.empty() ? view : nullptr;
}

// The opponent pop-up's first row once the search reply is in; none before.
ArenaPlayerBriefInfoItem* FirstOpponent() {
    auto* popup = ShownIn<ArenaMatchOpponentPopView>(ArenaMatchOpponentPopView::Name);
    if (!popup || !popup->ModelView().ReceiveArenaSearchCommandSuccess) return nullptr;
    for (const auto& row : popup->Rows())
        if (row && Shown(row->GetNode())) return row.Get();
    return nullptr;
}

ArenaChallengeView* Challenge() {
    ArenaChallengeView* view = ShownIn<ArenaChallengeView>(ArenaChallengeView::Name);
    return view && view->ModelView().DataReady() && !TextOf(view->EnemyName).empty() ? view : nullptr;
}

// The result screen once the fight-end reply is in; none before.
ArenaResultView* Result() {
    ArenaResultView* view = ShownIn<ArenaResultView>(ArenaResultView::Name);
    return view && view->ModelView().Settlement && !PathOf(view->NextButton.Get()).empty() ? view : nullptr;
}

bool JuniorCommand(const std::string& name) { return name.find("arena") != std::string::npos; }

// What the road to the junior fight's result saw on the way.
struct JuniorFight {
    size_t tableRows = 0;
    std::vector<std::string> opponents;
    std::string enemy, laurelText;
    std::optional<bool> won;
    std::optional<int32_t> change;
};

// From the HUD's arena button through the junior card, the arena screen's challenge, the opponent pop-up and the
// challenge screen to a fight played on the board's auto-fight, its result, and the result's next button back to
// the arena screen; with `fightEnded`, only until it holds after the fight's start.
bool PlayJuniorFight(startuptest::CityDriver& city, const std::function<void()>& step, JuniorFight& seen,
                     const std::function<bool()>& fightEnded = {}) {
    bool done = startuptest::OpenArenaCard(city, &ArenaListView::JuniorArena, "the junior card") &&
                city.Until([] { return Arena(); });
    if (done) seen.tableRows = Arena()->ModelView().RankList.size();
    done = done &&
           city.Tap([] { return Arena() ? PathOf(Arena()->ChallengeButton.Get()) : std::string(); },
                    "the arena's challenge button") &&
           city.Until([] { return FirstOpponent(); });
    if (done)
        for (const auto& row : ShownIn<ArenaMatchOpponentPopView>(ArenaMatchOpponentPopView::Name)->Rows())
            if (row && Shown(row->GetNode())) seen.opponents.push_back(TextOf(row->PlayerName));
    done = done &&
           city.Tap([] { return FirstOpponent() ? PathOf(FirstOpponent()->ChallengeBtn.Get()) : std::string(); },
                    "the opponent's challenge") &&
           city.Until([] { return Challenge(); });
    if (done) seen.enemy = TextOf(Challenge()->EnemyName);
    done = done &&
           city.Tap([] { return Challenge() ? PathOf(Challenge()->FightButton.Get()) : std::string(); },
                    "the challenge's fight button") &&
           startuptest::FightUntil(
               city, step, fightEnded ? fightEnded : [] { return Result() != nullptr; });
    if (fightEnded) return done;
    if (done) {
        ArenaResultView& view = *Result();
        seen.won = view.ModelView().Settlement->IsWin;
        seen.change = view.ModelView().Settlement->ChangeLaurel;
        seen.laurelText = TextOf(view.MyLaurelChangeText);
    }
    return done &&
           city.Tap([] { return Result() ? PathOf(Result()->NextButton.Get()) : std::string(); },
                    "the result's next button") &&
           city.Until([] { return Arena() && !Result(); });
}

// Closes the Normal layer's screens by their close controls until the HUD shows.
bool BackToHud(startuptest::CityDriver& city) {
    for (int i = 0; i < 5; ++i) {
        const std::optional<std::string> shown = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal);
        if (!shown) break;
        const std::string name = *shown;
        if (!city.Tap([name] { return startuptest::ClosePath(name); }, "the close of " + name) ||
            !city.Until([name] { return UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal) != name; }))
            return false;
    }
    return city.Until([] { return startuptest::ShownIn<HudView>("Hud"); });
}

InboxView* Inbox() { return ShownIn<InboxView>("InboxView"); }

// The inbox's shown battle-report rows.
std::vector<BriefBattleLogItem*> ReportRows() {
    std::vector<BriefBattleLogItem*> rows, shown;
    InboxView* inbox = Inbox();
    engine::Node* list = inbox && inbox->BattleLogList ? inbox->BattleLogList->GetNode() : nullptr;
    if (list && Shown(list)) list->GetComponentsInChildren<BriefBattleLogItem>(rows);
    for (BriefBattleLogItem* row : rows)
        if (Shown(row->GetNode()) && !TextOf(row->EnemyName).empty()) shown.push_back(row);
    return shown;
}

// The fight ends replay on the client's thread as the development server replays them.
class JuniorArenaRunTest : public startuptest::FightingServerRun {};

// The whole road from the HUD to the result and back, with the commands it sends and the player's laurels and
// energy after, on the client and on the stored player.
TEST_F(JuniorArenaRunTest, TheJuniorCardLeadsThroughTheOpponentPopupTheChallengeAndTheFightToTheResultAndBack) {
    std::vector<std::string> sent;
    std::string failed, normalAfter, playerId;
    JuniorFight seen;
    std::optional<int32_t> laurelAfter, energyAfter;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, JuniorCommand);
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const bool done = PlayJuniorFight(city, step, seen);
        if (done) {
            normalAfter = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal).value_or("-");
            playerId = UserDataUpdateManager::UserDataInstance->Id;
            laurelAfter = UserDataUpdateManager::UserDataInstance->Laurel;
            energyAfter = UserDataUpdateManager::UserDataInstance->ArenaEnergy;
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    EXPECT_EQ(seen.tableRows, 2u) << "the player and the training bot";
    EXPECT_EQ(seen.opponents, std::vector<std::string>{testsupport::RankArenaAnswers::BotName});
    EXPECT_EQ(seen.enemy, testsupport::RankArenaAnswers::BotName);
    ASSERT_TRUE(seen.won.has_value());
    const int32_t laurel = *seen.won ? JuniorArenaAnswers::WinLaurel : 0;
    EXPECT_EQ(seen.change, laurel);
    EXPECT_EQ(laurelAfter, laurel);
    EXPECT_EQ(energyAfter, JuniorArenaAnswers::StartEnergy - 1);
    EXPECT_NE(seen.laurelText, "");
    EXPECT_EQ(normalAfter, ArenaView::Name);
    // Clearing the screens for the battle shows the arena list once more on the way, which asks again; the arena
    // screen back after the result asks for its table again.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_arena_list", "get_arena_full_data", "arena_search",
                                              "get_arena_target_info", "arena_fight_begin", "get_arena_list",
                                              "arena_fight_end", "get_arena_full_data"}));
    // The stored player keeps the laurels and the energy spent, and no fight left open.
    const std::optional<nlohmann::ordered_json> stored = store->Load(playerId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value(JuniorArenaAnswers::LaurelKey, -1), laurel);
    EXPECT_EQ(stored->value("arena_energy", -1), JuniorArenaAnswers::StartEnergy - 1);
    EXPECT_FALSE(stored->contains("junior_arena_fight"));
}

// The junior fight's log, kept by the server, is listed on the inbox's battle-report tab with the bot as the
// opponent; its row opens the report, whose replay button replays the fight's log on the battle scene.
TEST_F(JuniorArenaRunTest, TheFightsKeptLogIsListedInTheInboxsReportsAndItsReplayStartsTheBattle) {
    std::vector<std::string> sent, enemies;
    std::string failed, replayed, playerId;
    bool started = false;
    JuniorFight seen;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = PlayJuniorFight(city, step, seen) && BackToHud(city);
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name != "heart_beat") sent.push_back(name);
        });
        auto replays = BattleSceneView::ReplayBattleEvent.Subscribe(
            [&](const std::string& log, const std::function<void()>&) { replayed = log; });
        done =
            done &&
            city.Tap([] { return startuptest::PathUnder("Hud", "MallBehindColumn/InboxButton"); },
                     "the HUD's inbox button") &&
            city.Until([] { return Inbox(); }) &&
            city.Tap(
                [] {
                    InboxView* inbox = Inbox();
                    return inbox && inbox->BattleLogToggle ? PathOf(inbox->BattleLogToggle->Btn.Get()) : std::string();
                },
                "the inbox's report tab") &&
            city.Until([] { return !ReportRows().empty(); });
        if (done)
            for (BriefBattleLogItem* row : ReportRows()) enemies.push_back(TextOf(row->EnemyName));
        done =
            done &&
            city.Tap([] { return ReportRows().empty() ? std::string() : PathOf(ReportRows()[0]->ClickButton.Get()); },
                     "the report's row") &&
            city.Tap([] { return Inbox() ? PathOf(Inbox()->ReplayButton.Get()) : std::string(); },
                     "the report's replay button") &&
            city.Until([&] { return !replayed.empty() && BattleViewEventListener::BattleHasStart; });
        started = BattleViewEventListener::BattleHasStart;
        playerId = UserDataUpdateManager::UserDataInstance->Id;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    EXPECT_EQ(enemies, std::vector<std::string>{testsupport::RankArenaAnswers::BotName});
    // The unread report opened is marked read.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_battle_logs", "change_flag"}));
    EXPECT_TRUE(started);
    // The fight replayed is the one the server opened on the player's first seed.
    ASSERT_FALSE(replayed.empty());
    const nlohmann::ordered_json log = nlohmann::ordered_json::parse(replayed, nullptr, false);
    EXPECT_EQ(log.value("FightType", 0), static_cast<int32_t>(FightType::Arena)) << replayed;
    // The server keeps the log, read.
    const std::optional<nlohmann::ordered_json> stored = store->Load(playerId);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->value("battle_logs", nlohmann::ordered_json::array()).size(), 1u);
    EXPECT_EQ(stored->at("battle_logs")[0].value("flag", -1), 1);
}

// A fight end whose log claims the other outcome does not replay to it on the server: the end is refused, and the
// stored player keeps its laurels, the energy the fight took and the fight open, with no log kept.
TEST_F(JuniorArenaRunTest, AFightEndWhoseLogClaimsTheOtherOutcomeIsRefusedAndChangesNothing) {
    // The development server's junior answers, served apart on the same players, get the log turned round.
    testsupport::GameServer answers;
    testsupport::JuniorArenaAnswers::Serve(
        answers,
        [this](const std::string& id, const testsupport::JuniorArenaAnswers::Change& change) {
            std::lock_guard lock(store->Mutex());
            std::optional<nlohmann::ordered_json> player = store->Load(id);
            if (!player) return nlohmann::ordered_json{{"status", testsupport::JuniorArenaAnswers::RefusedStatus}};
            nlohmann::ordered_json reply = change(*player);
            store->Save(id, *player);
            return reply;
        },
        battles.Runner());
    std::optional<int32_t> status;
    server.Reply("arena_fight_end", [&](const testsupport::GameServer::Request& request) {
        testsupport::GameServer::Request turned = request;
        nlohmann::ordered_json& log = turned.parameters["log"];
        if (log.is_object()) log["IsWin"] = !log.value("IsWin", false);
        // The frame's members, as this server's reply function gives them.
        nlohmann::ordered_json reply = answers.Answer(turned).at(1);
        reply.erase("sequence_id");
        status = reply.value("status", 0);
        return reply;
    });
    std::string playerId;
    JuniorFight seen;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        playerId = UserDataUpdateManager::UserDataInstance->Id;
        // The result waits for a settlement the refusal never brings; the run ends once the end is answered.
        return PlayJuniorFight(city, step, seen, [&] { return status.has_value(); }) ? 0 : 1;
    };
    app::RunStartup(options, out, err);
    ASSERT_TRUE(status.has_value()) << "the fight end was answered";
    EXPECT_EQ(*status, testsupport::JuniorArenaAnswers::RefusedStatus);
    const std::optional<nlohmann::ordered_json> stored = store->Load(playerId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value(JuniorArenaAnswers::LaurelKey, 0), 0);
    EXPECT_EQ(stored->value("arena_energy", -1), JuniorArenaAnswers::StartEnergy - 1);
    EXPECT_TRUE(stored->contains("junior_arena_fight"));
    EXPECT_EQ(stored->value("battle_logs", nlohmann::ordered_json::array()).size(), 0u);
}

// The season table's row of the training bot opens the player card, which shows the profile the server answers.
TEST_F(JuniorArenaRunTest, TheTablesRowOfTheTrainingBotOpensItsPlayerCard) {
    std::vector<std::string> sent;
    std::string failed, name;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& wire) {
            if (JuniorCommand(wire) || wire == "show_player") sent.push_back(wire);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto card = [] {
            PlayerInfoPopupView* view = ShownIn<PlayerInfoPopupView>(PlayerInfoPopupView::Name);
            return view && !TextOf(view->NameText).empty() ? view : nullptr;
        };
        // The bot's laurels rank it first.
        const bool done = startuptest::OpenArenaCard(city, &ArenaListView::JuniorArena, "the junior card") &&
                          city.Until([] { return Arena(); }) &&
                          city.Tap(
                              [] {
                                  return startuptest::PathUnder(
                                      ArenaView::Name, "InfoContent/RankTable/Content/Rank0/Row/PlayerDetailInfoBtn");
                              },
                              "the first row's player button") &&
                          city.Until(card);
        if (done) name = TextOf(card()->NameText);
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    EXPECT_EQ(name, testsupport::RankArenaAnswers::BotName);
    EXPECT_EQ(sent, (std::vector<std::string>{"get_arena_list", "get_arena_full_data", "show_player"}));
}

// The junior arena had a last season: the arena screen's button for it opens its table, which the server's
// history answer fills with the training bot first.
TEST_F(JuniorArenaRunTest, TheLastSeasonButtonOpensTheLastSeasonsTableWithTheTrainingBotFirst) {
    std::vector<std::string> sent, names;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, JuniorCommand);
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto table = [] {
            ArenaLastSeasonPopView* view = ShownIn<ArenaLastSeasonPopView>(ArenaLastSeasonPopView::Name);
            return view && view->ModelView().PlayerList ? view : nullptr;
        };
        const bool done = startuptest::OpenArenaCard(city, &ArenaListView::JuniorArena, "the junior card") &&
                          city.Tap([] { return Arena() ? PathOf(Arena()->CheckLastSeasonBtn.Get()) : std::string(); },
                                   "the arena screen's last season button") &&
                          city.Until(table);
        if (done)
            for (const ArenaPlayerBriefInfo& row : *table()->ModelView().PlayerList) names.push_back(row.Name);
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    EXPECT_EQ(names, std::vector<std::string>{testsupport::RankArenaAnswers::BotName});
    EXPECT_EQ(sent, (std::vector<std::string>{"get_arena_list", "get_arena_full_data", "get_arena_history"}));
}

}  // namespace

}  // namespace junior_arena_run_test
