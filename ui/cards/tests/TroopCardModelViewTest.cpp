// The troop card's model view: the teams that hold the troop, the derived flags and what disabling forgets.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedata/store/GdsAbstractFighter.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/cards/TroopCardModelView.h"

namespace troop_card_model_view_test {

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Each test reads TroopCardModelView against the small design tables and the player that SetUp
// installs. The constraint tests steer it further through the static fields of TeamEditorState.
class TroopCardModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Gds::Troop& troops = data.TroopSection();
        Array2Of<int32_t> levels;
        // The row index is the level, so a MaxLevel of 3 takes four rows, 0 to 3. All rows are
        // alike because these tests look at the level itself, not at its costs.
        for (int32_t level = 0; level <= 3; ++level) levels.push_back(std::vector<int32_t>{10, 1, 1});
        for (int32_t star : {1, 3}) {
            troops.MaxLevel.insert_or_assign(star, 3);
            troops._levelupData.insert_or_assign(std::to_string(star), levels);
        }
        // Pikes: one star, element 3; bows: three stars, element 2.
        for (Json row : {PlayerDesignData::TroopRow("pikes", 1, 3), PlayerDesignData::TroopRow("bows", 3, 2)}) {
            // Both troops share the attribute entry "attrs", which is added further down but still
            // before Load.
            row["attributes"] = "attrs";
            data.Add("Troop", row);
        }
        // Challenge event mode 0 admits troops of up to two stars, mode 1 every troop; the tournament rule
        // excludes element 3.
        data.Add("ChallengeEvent", Json::parse(R"({"id": "ce", "name": "ce", "op_area": [], "challenge_modes": [
            {"province": "p1", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [["ts", {"star": 2}]],
             "item_constraint": []},
            {"province": "p2", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [],
             "item_constraint": []}]})"));
        // This rule works by exclusion: a troop matching element 3 is refused, so pikes are
        // limited and bows pass. The challenge constraint above works the other way and names what
        // is admitted.
        data.Add("SpecialRule", Json{{"id", "tr"},
                                     {"name", "tr"},
                                     {"display_name", ""},
                                     {"desc", ""},
                                     {"stage_buff", ""},
                                     {"constraint_hero", Json::array()},
                                     {"constrain_troop", Json::parse(R"([["te", {"element": 3}]])")}});
        data.Add("TroopAttributes",
                 Json{{"id", "attrs"}, {"name", ""}, {"attr", Json::object()}, {"attr_show", Json::object()}});
        data.Load();
        // Troop 1 sits in teams 2, 0 and "x", troop 3 in 0 and 1, troop 2 only in an arena team,
        // and troop 4 in none. Team 2 is stored before team 0 so that a list in stored order would
        // fail the ascending check.
        user = UserData::GetUserDataFromJson(R"({
            "troops": {"1": {"id": "1", "base_id": "pikes", "level": 2},
                       "2": {"id": "2", "base_id": "pikes", "level": 3},
                       "3": {"id": "3", "base_id": "pikes", "level": 1},
                       "4": {"id": "4", "base_id": "bows", "level": 1}},
            "teams": {"2": {"id": "2", "troops": {"0": "1"}},
                      "0": {"id": "0", "troops": {"1": "1", "2": "3"}},
                      "1": {"id": "1", "troops": {"0": "3"}},
                      "x": {"id": "x", "troops": {"0": "1"}}},
            "arena_teams": {"0": {"id": "0", "troops": {"0": "2"}}}})");
        // Links the player to the rule "tr"; the tournament cases get their element constraint
        // through this id.
        user->TournamentSpecialRuleId = "tr";
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The editor state, the current player and the design tables are static, so whatever a test
    // leaves there would reach the next one.
    void TearDown() override {
        TeamEditorState::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
        GdsAbstractFighter::ResetStaticFields();
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

// One model serves all the cases, so a team list or flag left over from the previous troop would
// show. Troop 2 follows troop 1 and must drop the teams 0 and 2.
TEST_F(TroopCardModelViewTest, TheModelListsTheNormalTeamsThatHoldTheTroopAndItsFlags) {
    struct Case {
        std::string id;
        std::vector<int32_t> teams;
        bool normal, arena, inTeam, canNotLevelUp;
    };
    // The last flag compares the level with the star's maximum of 3: troop 2 is at level 3 and
    // cannot level up, while troops 1 and 3 are at levels 2 and 1.
    const Case cases[] = {
        // Keys ascending whatever the stored order; a key that is not a number is skipped.
        {"1", {0, 2}, true, false, true, false},
        {"2", {}, false, true, true, true},
        {"3", {0, 1}, true, false, true, false},
    };
    TroopCardModelView model;
    int changes = 0;
    model.DataChangeEvent.Add([&] { ++changes; });
    for (const Case& c : cases) {
        model.SetId(c.id);
        model.UpdateInternalData();
        EXPECT_EQ(model.Teams, c.teams) << c.id;
        EXPECT_EQ(model.IsInNormalTeam, c.normal) << c.id;
        EXPECT_EQ(model.IsInArenaTeam, c.arena) << c.id;
        EXPECT_EQ(model.IsInTeam(), c.inTeam) << c.id;
        EXPECT_EQ(model.CanNotLevelUp(), c.canNotLevelUp) << c.id;
        // No test code has set an editor mode here, so no constraint applies, not even to pikes,
        // which the tournament rule excludes.
        EXPECT_FALSE(model.IsLimitedByConstraint) << c.id;
    }
    // Three rounds of SetId and UpdateInternalData give three events, one for each SetId; the
    // update itself announces nothing.
    EXPECT_EQ(changes, 3);
    model.SetId("3");
    EXPECT_EQ(changes, 4) << "the same id still announces a change";
}

// DataReady follows the id: it turns true on SetId, before any UpdateInternalData, and false again
// once Deactivate has cleared the id.
TEST_F(TroopCardModelViewTest, DisablingForgetsTheTroopAndTheSelection) {
    TroopCardModelView model;
    EXPECT_FALSE(model.DataReady());
    model.SetId("1");
    model.IsSelect = true;
    EXPECT_TRUE(model.DataReady());
    model.Deactivate();
    EXPECT_EQ(model.Id(), "");
    EXPECT_FALSE(model.IsSelect);
    EXPECT_FALSE(model.DataReady());

    // An id the player lacks keeps the last fill's display values.
    model.SetId("1");
    model.UpdateInternalData();
    // The two halves of the model part ways here: TroopMVO still shows level 2 of troop 1, while
    // the teams 0 and 2 found for it are emptied.
    model.SetId("99");
    model.UpdateInternalData();
    EXPECT_EQ(model.TroopMVO->CurrentLevel, 2);
    EXPECT_TRUE(model.Teams.empty());
    EXPECT_FALSE(model.IsInTeam());
}

TEST_F(TroopCardModelViewTest, TheEditorsChallengeEventAndTournamentConstraintsLimitTheTroop) {
    using Mode = EditTeamPageModeEnum;
    using Reason = ConstraintReasonEnum;
    struct Case {
        const char* name;
        Mode mode;
        GdsEnumArenaType arena;
        int32_t modeIndex;
        std::string id;
        bool limited;
        Reason reason;
        int32_t star;
    };
    // Bows with three stars exceed the limit of 2, so the reason is Star and ConstraintStar
    // carries that 2. Pikes with one star pass and leave it at 0. An Element refusal also leaves
    // ConstraintStar at 0, so the number has meaning only together with the Star reason.
    const Case cases[] = {
        {"a three-star troop in a two-star challenge mode", Mode::ChallengeEventTeam, GdsEnumArenaType::None, 0, "4",
         true, Reason::Star, 2},
        {"a one-star troop in that mode", Mode::ChallengeEventTeam, GdsEnumArenaType::None, 0, "1", false, Reason::None,
         0},
        {"a mode without troop constraint", Mode::ChallengeEventTeam, GdsEnumArenaType::None, 1, "4", false,
         Reason::None, 0},
        {"the tournament's excluded element", Mode::TournamentTeam, GdsEnumArenaType::None, 0, "1", true,
         Reason::Element, 0},
        {"another element in the tournament", Mode::TournamentTeam, GdsEnumArenaType::None, 0, "4", false, Reason::None,
         0},
        {"the tournament arena's defence team", Mode::ArenaDefenceTeam, GdsEnumArenaType::Tournament, 0, "1", true,
         Reason::Element, 0},
        {"another arena's defence team", Mode::ArenaDefenceTeam, GdsEnumArenaType::Junior, 0, "1", false, Reason::None,
         0},
        {"the normal editor", Mode::Default, GdsEnumArenaType::Tournament, 0, "4", false, Reason::None, 0},
    };
    // The event id stays set through the tournament cases too, so the editor mode alone decides
    // which constraint is consulted.
    TeamEditorState::ChallengeEventId = "ce";
    for (const Case& c : cases) {
        // The static fields must be in place before UpdateInternalData, which works out the
        // constraint from them.
        TeamEditorState::Mode = c.mode;
        TeamEditorState::ArenaType = c.arena;
        TeamEditorState::ChallengeEventModesIndex = c.modeIndex;
        // A new model for each case keeps an earlier reason or star limit from carrying over.
        TroopCardModelView model;
        model.SetId(c.id);
        model.UpdateInternalData();
        EXPECT_EQ(model.IsLimitedByConstraint, c.limited) << c.name;
        EXPECT_EQ(model.ConstraintReasonEnum, c.reason) << c.name;
        EXPECT_EQ(model.ConstraintStar, c.star) << c.name;
    }
}

// A challenge mode the event lacks leaves the troop admitted, with an error line.
TEST_F(TroopCardModelViewTest, AMissingChallengeModeAdmitsTheTroopAndSaysSo) {
    TeamEditorState::Mode = EditTeamPageModeEnum::ChallengeEventTeam;
    testsupport::LogCapture log;
    // The event has modes 0 and 1, so 2 is the first index past the end and -1 lies before the
    // start; "gone" fails already at the event.
    for (auto [event, index] : {std::pair{"ce", 2}, std::pair{"ce", -1}, std::pair{"gone", 0}}) {
        TeamEditorState::ChallengeEventId = event;
        TeamEditorState::ChallengeEventModesIndex = index;
        TroopCardModelView model;
        // Troop 4 has three stars and is refused by mode 0, so its admission here shows that no
        // other mode's constraint is used instead.
        model.SetId("4");
        model.UpdateInternalData();
        EXPECT_FALSE(model.IsLimitedByConstraint) << event << " " << index;
    }
    // Each failed lookup writes one error line, so three models give three.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("no mode 2 of challenge event \"ce\""));
}

}  // namespace

}  // namespace troop_card_model_view_test
