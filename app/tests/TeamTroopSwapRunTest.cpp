// A hero's troop swapped in the running client's team editor. The new player's team "0" holds Ember with the
// Blades troop t1; a second fire hero placed in its free position takes one of the bag's other Blades. Ember's
// troop card opens the troop panel on the fire troops; the other hero's Blades there asks to swap, and the swap
// exchanges the two positions' troops. The fight sends the changed team first, which the development server stores.
// A newcomer's tournament defence holds two fire heroes from the start, and its editor asks the same. All over the
// real socket.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/arena/junior/ArenaListView.h"
#include "features/arena/tournament/TournamentView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "features/hero_growth/team_editor/SwapHeroTroopView.h"
#include "features/heroes/cards/HeroCardView.h"
#include "net/records/TeamData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "testsupport/HeroAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TournamentAnswers.h"

namespace team_troop_swap_run_test {
namespace {

using startuptest::PathOf;
using startuptest::PathUnder;
using startuptest::ShownIn;
using startuptest::ShownScreen;
using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;
using Slots = std::map<std::string, std::string>;

constexpr const char* kWatched[] = {"set_team", "generate_stage_resource"};
constexpr const char* kTeamRow = "Groups/Table/Content/Cell0/Items/";
// The second fire hero, a hero_cinder the sample player holds outside the team.
constexpr const char* kSecondHero = testsupport::HeroAnswers::GrowHero;

// The editor's copy of team "0".
const TeamData* EditedTeam() {
    const Dict<TeamData>* teams = EditTeamPageModelView::Teams();
    return teams ? teams->get("0") : nullptr;
}

Slots TroopsOf(const TeamData* team) {
    Slots slots;
    if (team)
        for (const auto& [pos, troop] : team->Troops) slots[pos] = troop;
    return slots;
}

std::optional<std::string> PositionOf(const TeamData* team, const std::string& hero) {
    if (team)
        for (const auto& [pos, held] : team->Heroes)
            if (held == hero) return pos;
    return std::nullopt;
}

SwapHeroTroopView* SwapQuestion() { return ShownIn<SwapHeroTroopView>(SwapHeroTroopView::Name); }

class TeamTroopSwapRunTest : public startuptest::FightingServerRun {};

TEST_F(TeamTroopSwapRunTest, AnotherHerosTroopChosenForEmberAsksToSwapAndTheSwappedTeamIsSaved) {
    std::string failed, asked, cardShown, secondPos, secondTroop;
    Slots before, swapped;
    Names sent;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        auto sending = startuptest::RecordSent(sent, kWatched);
        const auto editor = [](const std::string& path) { return [path] { return PathUnder("EditTeamPage", path); }; };
        bool done = road.OpenFirstStageEditor();
        if (done) before = TroopsOf(EditedTeam());
        // The free position takes the second fire hero, who brings a troop of his element.
        done = done && road.Tap(editor(std::string(kTeamRow) + "TeamItem4/Empty4"), "the free position") &&
               road.Tap(editor(std::string("HeroGroup/HeroPanel/Grid/Content/HeroCardStandard") + kSecondHero),
                        "the second fire hero's card") &&
               road.Until([] { return PositionOf(EditedTeam(), kSecondHero).has_value(); });
        if (done) {
            secondPos = *PositionOf(EditedTeam(), kSecondHero);
            secondTroop = TroopsOf(EditedTeam())[secondPos];
        }
        // Back on the team row, Ember's troop card opens the troop panel; the second hero's Blades there asks to
        // swap.
        done =
            done && road.Tap(editor("Normal/Apply"), "the hero panel's apply") &&
            road.Tap(editor(std::string(kTeamRow) + "TeamItem0/Content/HeroCardV2TroopBigt1"), "Ember's troop card") &&
            road.Tap(editor("TroopGroup/TroopPanel/Grid/Content/HeroCardV2TroopBig" + secondTroop),
                     "the second hero's troop in the grid") &&
            road.Until([] { return SwapQuestion() != nullptr; });
        if (done) {
            asked = SwapQuestion()->ModelView().HeroId();
            const engine::Node* cardNode = SwapQuestion()->HeroCardNode.Get();
            const HeroCardView* card = cardNode ? cardNode->GetComponent<HeroCardView>() : nullptr;
            if (card) cardShown = startuptest::TextOf(card->HeroNameText) + "|" + startuptest::TextOf(card->LvlText);
        }
        done = done &&
               road.Tap([] { return SwapQuestion() ? PathOf(SwapQuestion()->SwapButton.Get()) : ""; }, "the swap") &&
               road.Until([] { return SwapQuestion() == nullptr; });
        if (done) swapped = TroopsOf(EditedTeam());
        // The fight saves the changed team before it begins.
        done = done && road.Tap(editor("Normal/Apply"), "the troop panel's apply") &&
               road.Tap(startuptest::EditorFightPath, "the editor's fight") && road.UntilScene("Battle") &&
               road.UntilAnswered();
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(before, (Slots{{"0", "t1"}, {"1", "t2"}, {"2", "t3"}, {"3", "t4"}}));
    ASSERT_FALSE(secondPos.empty());
    EXPECT_NE(secondTroop, "t1");
    EXPECT_EQ(asked, kSecondHero) << "the question names the hero holding the troop";
    EXPECT_EQ(cardShown, "Cinder|Level 2") << "and shows his card";
    Slots expected = before;
    expected["0"] = secondTroop;
    expected[secondPos] = "t1";
    EXPECT_EQ(swapped, expected);
    std::string requests;
    for (const auto& request : server.Requests()) requests += request.name + " ";
    EXPECT_EQ(sent, (Names{"set_team", "generate_stage_resource"})) << requests;
    const auto slotsOf = [](const Json& troops) {
        Slots slots;
        if (troops.is_object())
            for (const auto& [pos, troop] : troops.items())
                slots[pos] = troop.is_string() ? troop.get<std::string>() : "?";
        return slots;
    };
    Json sentTeam;
    for (const auto& request : server.Requests())
        if (request.name == "set_team") sentTeam = request.parameters["teams"]["0"];
    EXPECT_EQ(slotsOf(sentTeam["troops"]), expected);
    EXPECT_EQ(sentTeam["heroes"][secondPos], kSecondHero);
    std::lock_guard lock(store->Mutex());
    Json player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json());
    EXPECT_EQ(slotsOf(player["teams"]["0"]["troops"]), expected);
    EXPECT_EQ(player["teams"]["0"]["heroes"][secondPos], kSecondHero);
}

// The newcomer's tournament defence, begun and not signed up: Ember with t1 and the grown Cinder with the grown
// Blades. The tournament's sign-up button opens the editor on it; Ember's troop card shows the fire troops,
// where Cinder's Blades asks to swap, and the swap exchanges the troops.
TEST_F(TeamTroopSwapRunTest, TheTournamentDefencesTwoFireHeroesAskToSwapTheirBlades) {
    using testsupport::HeroAnswers;
    store->ChangeNewPlayers([](Json& player) { testsupport::TournamentAnswers::AddDefenceTeam(player); });
    std::string failed, asked;
    Slots before, swapped, heroes;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto editor = [](const std::string& path) { return [path] { return PathUnder("EditTeamPage", path); }; };
        const auto tournament = [] {
            TournamentView* view = ShownIn<TournamentView>(TournamentView::Name);
            return view && startuptest::Shown(view->Content.Get()) && !startuptest::Shown(view->WaitingCircle.Get())
                       ? view
                       : nullptr;
        };
        bool done = startuptest::OpenArenaCard(road, &ArenaListView::TournamentArena, "the tournament card") &&
                    road.Tap([&] { return tournament() ? PathOf(tournament()->ApplyButton.Get()) : std::string(); },
                             "the sign-up button") &&
                    road.Until([] {
                        const Dict<TeamData>* teams = EditTeamPageModelView::Teams();
                        return EditTeamPageModelView::EditTeamPageMode() == EditTeamPageModeEnum::ArenaDefenceTeam &&
                               teams && teams->get(testsupport::TournamentAnswers::DefenceTeam);
                    });
        const auto defence = [] {
            return EditTeamPageModelView::Teams()->get(testsupport::TournamentAnswers::DefenceTeam);
        };
        if (done) before = TroopsOf(defence());
        done =
            done &&
            road.Tap(editor(std::string(kTeamRow) + "TeamItem0/Content/HeroCardV2TroopBigt1"), "Ember's troop card") &&
            road.Tap(
                editor(std::string("TroopGroup/TroopPanel/Grid/Content/HeroCardV2TroopBig") + HeroAnswers::GrowTroop),
                "Cinder's Blades in the grid") &&
            road.Until([] { return SwapQuestion() != nullptr; });
        if (done) asked = SwapQuestion()->ModelView().HeroId();
        done = done &&
               road.Tap([] { return SwapQuestion() ? PathOf(SwapQuestion()->SwapButton.Get()) : ""; }, "the swap") &&
               road.Until([] { return SwapQuestion() == nullptr; });
        if (done) {
            swapped = TroopsOf(defence());
            for (const auto& [pos, hero] : defence()->Heroes) heroes[pos] = hero;
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(before, (Slots{{"0", "t1"}, {"1", HeroAnswers::GrowTroop}}));
    EXPECT_EQ(asked, HeroAnswers::GrowHero) << "the question names the hero holding the troop";
    EXPECT_EQ(swapped, (Slots{{"0", HeroAnswers::GrowTroop}, {"1", "t1"}}));
    EXPECT_EQ(heroes, (Slots{{"0", "h1"}, {"1", HeroAnswers::GrowHero}})) << "the heroes keep their positions";
}

}  // namespace
}  // namespace team_troop_swap_run_test
