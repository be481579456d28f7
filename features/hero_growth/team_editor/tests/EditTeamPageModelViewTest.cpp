// The team editor's model view: its static mode queries and team copies, the opening values, the energy and
// raid values of the fight modes, and the copies dropped by team saves. The model view runs under a small
// view on the engine harness; team saves go to the loopback game server.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/HeroGrowthCommands.h"
#include "features/hero_growth/TeamEditorEvents.h"
#include "features/hero_growth/commands/EditTeamCommand.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/framework/ViewBase.h"
#include "ui/params/EditTeamPageParam.h"

namespace {

using Json = nlohmann::ordered_json;
using Mode = EditTeamPageModeEnum;
using Arena = GdsEnumArenaType;
using Keys = std::vector<std::string>;
using MV = EditTeamPageModelView;

// The count comes from the last enumerator, so the query test walks the modes from 0 through
// DailyQuest. A mode added after DailyQuest stays untested until this line names it.
constexpr int32_t kModes = static_cast<int32_t>(Mode::DailyQuest) + 1;

// Normal teams "10", "2" and "1"; the junior and tournament defence teams; the special teams of every kind:
// challenge event "0" to "2", ranked arena "0", alliance war "5" (defence) and "6" (attack), challenge battle
// "0", co-op "0", ToL "0" (easy) and "1" (hard), tournament "0", event tower "et1".
constexpr const char* kPlayerTeams = R"(
    "teams": {"10": {"id": "10", "heroes": {"0": "h1"}, "troops": {"0": "t1", "1": ""}}, "2": {"id": "2"},
              "1": {"id": "1"}},
    "arena_teams": {"0": {"id": "0"}, "3": {"id": "3"}},
    "special_teams": {"0": {"0": {"id": "0"}, "1": {"id": "1"}, "2": {"id": "2"}}, "1": {"0": {"id": "0"}},
                      "2": {"5": {"id": "5"}, "6": {"id": "6"}}, "3": {"0": {"id": "0"}}, "4": {"0": {"id": "0"}},
                      "5": {"0": {"id": "0", "name": "easy"}, "1": {"id": "1", "name": "hard"}},
                      "6": {"0": {"id": "0"}}, "7": {"et1": {"id": "et1"}}})";

// Keys of a copy; none for no copy.
std::optional<Keys> KeysOf(const Dict<TeamData>* teams) {
    // No copy and an empty copy stay apart here: a null pointer gives nullopt, while a copy
    // without teams gives an empty list. The cases below expect both results, for example for the
    // arena types None and Senior.
    if (!teams) return std::nullopt;
    // The keys keep the order in which the Dict yields them, which is why the normal teams are
    // expected as "10", "2", "1" and not sorted.
    Keys keys;
    for (const auto& [key, team] : *teams) keys.push_back(key);
    return keys;
}

// Sets the id and the name alone. The other members keep their defaults, which is why the set_team
// request checked further down carries empty troops, heroes and items.
TeamData Team(const std::string& id, const std::string& name = "") {
    TeamData team;
    team.Id = id;
    team.TeamName = name;
    return team;
}

// A command of a wire name whose outcome a test announces itself.
class NamedCommand : public AbstractCommand {
public:
    // The time 1500 equals the clock that Player sets, so a command built here carries the same
    // time as the running player.
    NamedCommand(std::string name, std::shared_ptr<::Data> data)
        : AbstractCommand(1500, std::move(data)), name_(std::move(name)) {}
    // The wire name is the only thing that differs between these commands in the tests, so it
    // alone decides whether the model view reacts to an announced outcome.
    std::optional<std::string> Name() const override { return name_; }
    // Left empty so that the command itself changes no player data. What a test sees after
    // announcing an outcome is then the work of the event's listeners.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

private:
    std::string name_;
};

// The page's stand-in: a view whose model view is the editor's, shown and hidden with its node.
class EditorProbeView : public ViewBase<EditTeamPageModelView> {
public:
    int refreshes = 0;

protected:
    void Refresh() override { ++refreshes; }
};

// Holds the design rows and the player for tests that call the model view directly, without a
// scene. Much of the editor's state is static and outlives a test, so both SetUp and TearDown
// clear it; a test that relied on values left by another would depend on the running order.
class EditTeamPageModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before the rows are added, so that a test starts from clean statics even when
        // something else in the process used the editor first.
        ResetAll();
        // Season "1" holds the world stage "w1"; the season event "half" cuts its fight cost by 2500 / 10000
        // from 1000 to 2000. "w1" fights in the modes "me" (easy, 3 world energy) and "mh" (hard, 6).
        data.Add("Season", testsupport::SeasonRow("1", {"p1"}));
        data.Add("Province", testsupport::ProvinceRow("p1", {"w1"}));
        // The clock 1500 lies between the second and third times, 1000 and 2000, so the event is
        // running for the player these tests create.
        Json event = testsupport::SeasonEventRow("half", {500, 1000, 2000, 2500}, {"1"});
        // The reduction is in ten-thousandths: 1 - 2500 / 10000 = 0.75, the rate the season tests
        // expect. It must be set before the row is handed over on the next line.
        event["fight_cost_reduce"] = 2500;
        data.Add("SeasonEvent", event);
        // The outer list of the cost runs parallel to the stage's modes: entry 0 is the price of
        // "me" and entry 1 the price of "mh". Swapping either list alone would exchange the easy
        // and hard costs.
        data.Add("Stage", Stage("w1", R"([[["c", ["p-world_energy", 3]]], [["c", ["p-world_energy", 6]]]])"));
        // "h1" is a history stage outside every season; "tt" costs titan energy, "wb" world-boss energy.
        data.Add("Stage", Stage("h1", R"([[["c", ["p-world_energy", 4]]], [["c", ["p-world_energy", 6]]]])"));
        // The second entry is empty, so this stage and the next have a price in their first mode
        // only. The tests open them with "me" for that reason.
        data.Add("Stage", Stage("tt", R"([[["c", ["p-titan_energy", 7]]], []])"));
        data.Add("Stage", Stage("wb", R"([[["c", ["p-world_boss_energy", 2]]], []])"));
        data.Add("StageModesData", ModeRow("me", "easy"));
        data.Add("StageModesData", ModeRow("mh", "hard"));
        // The lose cost of 2 tickets is what the event tower case expects as its energy cost, and
        // "cb1" is the battle it expects to fight.
        data.Add("EventTower", Json::parse(R"({"id": "et1", "name": "et1", "init_battle": "cb1",
            "schedule": [], "progress_chest": [], "rank_rewards": [], "player_requirements": [],
            "lose_cost": [["c", ["p-train_tower_ticket", 2]]]})"));
        // The row takes its id from the model view's own constant. The raid test then gives the
        // player items under "1073" and expects their number as the raid item number.
        data.Add("Item", testsupport::ItemRow(MV::RaidTicketItemId));
        data.Load();
        RegisterHeroGrowthCommands();
    }
    // The two hooks are function slots outside the classes that ResetAll names, so they are
    // emptied by hand. A later test in the same process then does not read the editor's mode
    // through them.
    void TearDown() override {
        ResetAll();
        BattleFeatureHooks::EditTeamPageMode = nullptr;
        BattleFeatureHooks::EditTeamPageModesDataId = nullptr;
    }
    // Shared by SetUp and TearDown. A class whose static state the editor's tests touch belongs in
    // this list, or its values leak from one test into the next.
    void ResetAll() {
        testsupport::LoopbackNetwork::ResetStatics();
        MV::ResetStaticFields();
        LevelUpPageView::ResetStaticFields();
        EditTeamPageView::ResetStaticFields();
        ModelViewBase::ResetStaticFields();
        UserData::ResetStaticFields();
        I18N::ResetStaticFields();
    }

    static Json Stage(const std::string& id, const char* fightCost) {
        Json row = testsupport::StageRow(id, "fights");
        // The position in this list is the index that the tests expect in SelectModesDataIndex:
        // "me" gives 0 and "mh" gives 1.
        row["modes_data"] = Json::array({"me", "mh"});
        row["fight_cost"] = Json::parse(fightCost);
        return row;
    }
    static Json ModeRow(const std::string& id, const char* mode) {
        Json row = testsupport::StageModeRow(id, {{0, 0}});
        // The mode name, not the row id, is the key under which a history record stores its stars:
        // "mh" is looked up as "hard".
        row["mode_name"] = mode;
        return row;
    }

    // The running player at the clock 1500 (inside the season event), with the teams and further members.
    std::shared_ptr<UserData> Player(const std::string& members = "") {
        // The extra members are pasted straight behind the teams, so a caller's text must begin
        // with a comma, as in `, "world_energy": 5`. An empty text leaves the object valid as it
        // is.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1500, "default_team_id": "2", )" +
                                             std::string(kPlayerTeams) + members + "}");
        user->InitSeasonEvent();
        // These ids point into the special teams above: "5" and "6" are the two alliance war
        // teams, "0" and "1" the easy and hard ToL teams. The model view picks the team to copy by
        // them, so an id without a matching entry yields no copy.
        user->GvgDefenceTeamId = "5";
        user->GvgAttackTeamId = "6";
        user->EasyToLTeamId = "0";
        user->HardToLTeamId = "1";
        user->MaxTeamCost = 10;
        // The model view takes the player from this static, not from an argument. The fixture
        // keeps the same object in its own member, so a test can change the player after the
        // editor has opened.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 1500;
        return user;
    }

    // Opens the editor's model view in a mode as the page would, with the values the fight modes read.
    static void Open(EditTeamPageModelView& model, Mode mode, const std::string& teamId,
                     std::optional<std::string> stageId = std::nullopt,
                     std::optional<std::string> modesDataId = std::nullopt,
                     std::optional<std::string> eventTowerId = std::nullopt) {
        // The positions are: mode, stage, modes data, team, arena type, challenge event and its
        // mode index, co-op id, automatic sign-up, automatic slot, event tower, formation switch,
        // fight type, SP quest set and its mode index. Values that a caller cannot pass here are
        // set to none, false or 0, so nothing from an earlier opening lingers in them.
        model.SetData(mode, stageId, modesDataId, teamId, Arena::None, std::nullopt, 0, std::nullopt, false,
                      std::nullopt, eventTowerId, false, std::nullopt, std::nullopt, 0);
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

// The same, with the model view under a view on the harness and the player connected to the loopback server.
class EditTeamPageModelViewServerTest : public EditTeamPageModelViewTest {
protected:
    // The server is built from the harness, which works only because the harness is declared
    // before it: members are initialised in declaration order, whatever this list says.
    EditTeamPageModelViewServerTest() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        // The base set-up has to come first, because it resets the network statics. Run after the
        // connection below, it would wipe the state that connection relies on.
        EditTeamPageModelViewTest::SetUp();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        // A fatal failure here makes the test framework skip the test body, so no test runs with
        // the view pointer still null.
        ASSERT_TRUE(network->Connect(server));
        engine::Node* node = h.Engine().GetScene("Main")->CreateRoot("EditTeamPage");
        // The node is switched off before the view is attached, so the view comes into being
        // hidden. It is shown only when a test calls Show, which lets the tests control when the
        // model view starts to listen.
        node->SetActive(false);
        view = node->AddComponent<EditorProbeView>();
    }
    void TearDown() override {
        ConnectionSettings::ResetStaticFields();
        EditTeamPageModelViewTest::TearDown();
    }

    // The model view belongs to the view, so the reference is good only as long as the scene node
    // lives.
    EditTeamPageModelView& Model() { return view->ModelView(); }
    // Switching the node on is followed by one frame, so that the view has been through a frame in
    // its shown state before the test goes on.
    void Show() {
        view->GetNode()->SetActive(true);
        h.StepFrames(1);
    }
    // The counterpart of Show. The save test relies on it to drop the copies and to stop the model
    // view from listening.
    void Hide() {
        view->GetNode()->SetActive(false);
        h.StepFrames(1);
    }
    // Runs frames until the server has received n requests and every reply has been handled.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }

    // The declaration order matters: the server and the network are built on the harness, and
    // since members are destroyed in reverse order they are gone before it is.
    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    EditorProbeView* view = nullptr;
};

}  // namespace

// Checks both directions. A query must hold for the listed modes and must be false for the rest,
// so a mode added to a query by mistake fails as surely as one left out.
TEST_F(EditTeamPageModelViewTest, EachModeQueryHoldsForItsModesAlone) {
    using Query = bool (*)();
    struct Case {
        const char* name;
        Query query;
        // Written as plain numbers rather than enumerators, so the test also pins the numeric
        // values of the modes; renumbering the enum breaks it.
        std::set<int32_t> modes;
    };
    const std::vector<Case> cases = {
        {"IsWorldTeam", &MV::IsWorldTeam, {1}},
        {"IsTitanTeam", &MV::IsTitanTeam, {2}},
        {"IsQuestTeam", &MV::IsQuestTeam, {3, 19}},
        {"IsHistoryTeam", &MV::IsHistoryTeam, {5}},
        {"IsArenaDefenseTeam", &MV::IsArenaDefenseTeam, {6}},
        {"IsChallengeEventTeam", &MV::IsChallengeEventTeam, {7}},
        {"IsChallengeBattleTeam", &MV::IsChallengeBattleTeam, {8}},
        {"IsRankArenaTeam", &MV::IsRankArenaTeam, {10}},
        {"IsWorldBossTeam", &MV::IsWorldBossTeam, {11}},
        {"IsGveTeam", &MV::IsGveTeam, {12}},
        {"IsToLTeam", &MV::IsToLTeam, {13}},
        {"IsTournamentTeam", &MV::IsTournamentTeam, {14}},
        {"IsGvgDefenseTeam", &MV::IsGvgDefenseTeam, {15}},
        {"IsGvgAttackTeam", &MV::IsGvgAttackTeam, {16}},
        {"IsEventTowerTeam", &MV::IsEventTowerTeam, {17}},
        {"IsSpQuestTeam", &MV::IsSpQuestTeam, {18}},
        {"IsSpecialTeam", &MV::IsSpecialTeam, {7, 8, 10, 12, 13, 14, 15, 16, 17}},
        {"BattleMode", &MV::BattleMode, {1, 2, 3, 5, 7, 11, 13, 17, 18, 19}},
    };
    for (int32_t mode = 0; mode < kModes; ++mode) {
        // The queries take no argument and read this static, so it has to be set before they are
        // called.
        MV::EditTeamPageModeEnum = static_cast<Mode>(mode);
        EXPECT_EQ(MV::EditTeamPageMode(), static_cast<Mode>(mode));
        for (const Case& c : cases) EXPECT_EQ(c.query(), c.modes.contains(mode)) << c.name << " in mode " << mode;
    }
}

// First walks the modes one by one to see which teams get copied, then checks how long a copy
// lives and which modes share one.
TEST_F(EditTeamPageModelViewTest, EachModeCopiesItsOwnTeamsIntoItsOwnSlot) {
    Player();
    struct Case {
        Mode mode;
        Arena arena;
        int32_t modeIndex;
        bool questMode;
        const char* towerId;
        // Nullopt means that no copy may exist, an empty list that there must be a copy without
        // teams. A senior arena team the player lacks gives the latter, a missing challenge event
        // team the former.
        std::optional<Keys> keys;
    };
    const Keys normal{"10", "2", "1"};
    const std::vector<Case> cases = {
        {Mode::Default, Arena::None, 0, false, "", normal},
        {Mode::WorldTeam, Arena::None, 0, false, "", normal},
        {Mode::DailyQuest, Arena::None, 0, false, "", normal},
        {Mode::ArenaDefenceTeam, Arena::Junior, 0, false, "", Keys{"0"}},
        {Mode::ArenaDefenceTeam, Arena::Tournament, 0, false, "", Keys{"3"}},
        {Mode::ArenaDefenceTeam, Arena::Senior, 0, false, "", Keys{}},  // the player has no senior team
        {Mode::ArenaDefenceTeam, Arena::None, 0, false, "", std::nullopt},
        {Mode::ChallengeEventTeam, Arena::None, 2, false, "", Keys{"2"}},
        {Mode::ChallengeEventTeam, Arena::None, 3, false, "", std::nullopt},
        {Mode::ChallengeBattleTeam, Arena::None, 0, false, "", Keys{"0"}},
        {Mode::RankArenaTeam, Arena::None, 0, false, "", Keys{"0"}},
        {Mode::GveTeam, Arena::None, 0, false, "", Keys{"0"}},
        {Mode::ToLTeam, Arena::None, 0, false, "", Keys{"0"}},
        {Mode::ToLTeam, Arena::None, 0, true, "", Keys{"1"}},
        {Mode::TournamentTeam, Arena::None, 0, false, "", Keys{"0"}},
        {Mode::GvgDefense, Arena::None, 0, false, "", Keys{"5"}},
        {Mode::GvgAttack, Arena::None, 0, false, "", Keys{"6"}},
        {Mode::EventTower, Arena::None, 0, false, "et1", Keys{"et1"}},
        {Mode::EventTower, Arena::None, 0, false, "", Keys{}},
    };
    for (const Case& c : cases) {
        // A copy is kept once made, so without this reset a case would see the teams of an earlier
        // one. The tournament defence case, for instance, could still find the junior team "0".
        MV::ResetTeamData();
        MV::EditTeamPageModeEnum = c.mode;
        MV::ArenaType = c.arena;
        // For a challenge event the index itself is the id of the special team: 2 finds team "2",
        // while 3 finds nothing because the player's event teams end at "2".
        MV::ChallengeEventModesIndex = c.modeIndex;
        MV::QuestMode = c.questMode;
        MV::EventTowerId = c.towerId;
        EXPECT_EQ(KeysOf(MV::Teams()), c.keys) << "mode " << static_cast<int32_t>(c.mode) << ", arena "
                                               << static_cast<int32_t>(c.arena) << ", index " << c.modeIndex;
    }

    // A copy is made once and edited apart from the player state; modes that edit the normal teams share
    // their slot, and the others keep their own until the copies are dropped.
    MV::ResetTeamData();
    MV::EditTeamPageModeEnum = Mode::WorldTeam;
    Dict<TeamData>* world = MV::Teams();
    ASSERT_NE(world, nullptr);
    // Writes into the copy only. The next line would fail if Teams handed out the player's own
    // dictionary or shared its entries.
    world->at("2").Heroes.insert_or_assign("0", "edited");
    EXPECT_TRUE(user->Teams->at("2").Heroes.empty());
    MV::EditTeamPageModeEnum = Mode::QuestTeam;
    // Compares addresses, not contents: world and quest modes must return the very same
    // dictionary, so edits made in one show in the other.
    EXPECT_EQ(MV::Teams(), world);
    MV::EditTeamPageModeEnum = Mode::ToLTeam;
    MV::QuestMode = true;
    // Renames the hard team, then switches to the easy one and back. The new name is still there
    // afterwards, so the easy and hard copies have to be held separately.
    MV::Teams()->at("1").TeamName = "renamed";
    MV::QuestMode = false;
    EXPECT_EQ(MV::Teams()->at("0").TeamName, "easy");
    MV::QuestMode = true;
    EXPECT_EQ(MV::Teams()->at("1").TeamName, "renamed");
    EXPECT_EQ(user->SpecialTeams->at("5").at("1").TeamName, "hard");
    // After the reset the next read copies from the player again, so "renamed" gives way to the
    // stored "hard".
    MV::ResetTeamData();
    EXPECT_EQ(MV::Teams()->at("1").TeamName, "hard");
    MV::EditTeamPageModeEnum = Mode::WorldTeam;
    EXPECT_TRUE(MV::Teams()->at("2").Heroes.empty());

    // A special team the player lacks gives no copy (and says so in the log), and no player gives none.
    testsupport::LogCapture log;
    // No alliance war team "9" exists. The defence mode has not been read since the last reset, so
    // Teams has to look up the player here and cannot answer from an older copy.
    user->GvgDefenceTeamId = "9";
    MV::EditTeamPageModeEnum = Mode::GvgDefense;
    EXPECT_EQ(MV::Teams(), nullptr);
    // Teams was called exactly once since the capture began, so one error is expected. A further
    // call before this line could change the count.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    UserDataUpdateManager::UserDataInstance = nullptr;
    // Needed after the player is taken away: the normal teams were copied a few lines above, and
    // that copy would still be returned.
    MV::ResetTeamData();
    MV::EditTeamPageModeEnum = Mode::Default;
    EXPECT_EQ(MV::Teams(), nullptr);
}

// A hero or troop id is found in two steps, the selected team and then the selected position, and
// either step may come up empty. The cases go through a missing team, an empty id, no selection at
// all, an unfilled position and an empty position.
TEST_F(EditTeamPageModelViewTest, TheSelectedHeroAndTroopAreReadFromTheCopy) {
    Player();
    struct Case {
        std::optional<std::string> team;
        const char* pos;
        std::optional<std::string> hero;
        std::optional<std::string> troop;
    };
    for (const Case& c :
         {Case{"10", "0", "h1", "t1"}, Case{"10", "1", std::nullopt, std::nullopt},
          Case{"10", "", std::nullopt, std::nullopt}, Case{"3", "0", std::nullopt, std::nullopt},
          Case{"", "0", std::nullopt, std::nullopt}, Case{std::nullopt, "0", std::nullopt, std::nullopt}}) {
        // Position "1" of team "10" stores an empty troop id and has no hero entry; both are
        // expected to read as none, so an empty id counts as no troop.
        MV::SetCurrentSelectTeam(c.team);
        MV::CurrentSelectPos = c.pos;
        EXPECT_EQ(MV::CurrentSelectHeroId(), c.hero) << c.team.value_or("none") << "/" << c.pos;
        EXPECT_EQ(MV::CurrentSelectTroopId(), c.troop) << c.team.value_or("none") << "/" << c.pos;
    }
    // The copy, not the player state, is read.
    MV::SetCurrentSelectTeam("10");
    MV::CurrentSelectPos = "0";
    MV::Teams()->at("10").Heroes.insert_or_assign("0", "h2");
    EXPECT_EQ(MV::CurrentSelectHeroId(), "h2");
    MV::ArenaType = Arena::None;
    // With arena type None this mode has no copy at all. The selected team "10" and position "0"
    // are still set, so the query must cope with the missing copy and not just with a missing key.
    MV::EditTeamPageModeEnum = Mode::ArenaDefenceTeam;
    EXPECT_EQ(MV::CurrentSelectHeroId(), std::nullopt) << "no copy in this mode";
}

TEST_F(EditTeamPageModelViewTest, ArenaModesAndTeamNames) {
    EXPECT_EQ(MV::GetEditTeamPageModeEnumByArenaType(Arena::Senior), Mode::RankArenaTeam);
    EXPECT_EQ(MV::GetEditTeamPageModeEnumByArenaType(Arena::Tournament), Mode::TournamentTeam);
    for (Arena other : {Arena::None, Arena::Junior, Arena::Top})
        EXPECT_EQ(MV::GetEditTeamPageModeEnumByArenaType(other), Mode::ArenaTeam);

    // The trailing space after "Team" is part of the text: the name is put together as "Team "
    // plus the id, giving "Team 3".
    I18N::AddPlainSource(
        "ui_defense_team=Defence\nce_event_team_name=Event\nchallenge_battle_team_name=Challenge\n"
        "ui_team_attack=Attack\ntol_team_title=Legends\ngvg_defense_team=War defence\ngvg_attack_team=War attack\n"
        "ui_team=Team \n",
        I18N::Dictionary());
    struct Case {
        Mode mode;
        const char* stored;
        const char* shown;
    };
    // Modes with a fixed title ignore the stored name. In the others a stored "ui_team_1" is
    // replaced by the translated word and the id passed in, here 3 and not the 1 in the key, while
    // "Heavy" and an empty name come back unchanged.
    for (const Case& c : {Case{Mode::ArenaDefenceTeam, "mine", "Defence"}, Case{Mode::ChallengeEventTeam, "x", "Event"},
                          Case{Mode::ChallengeBattleTeam, "x", "Challenge"}, Case{Mode::RankArenaTeam, "x", "Attack"},
                          Case{Mode::GveTeam, "x", "Attack"}, Case{Mode::TournamentTeam, "x", "Attack"},
                          Case{Mode::EventTower, "x", "Attack"}, Case{Mode::ToLTeam, "x", "Legends"},
                          Case{Mode::GvgDefense, "x", "War defence"}, Case{Mode::GvgAttack, "x", "War attack"},
                          Case{Mode::WorldTeam, "ui_team_1", "Team 3"}, Case{Mode::Default, "Heavy", "Heavy"},
                          Case{Mode::ArenaTeam, "", ""}})
        EXPECT_EQ(MV::GetTeamNameByEditTeamPageModeEnum(c.mode, c.stored, "3"), c.shown)
            << static_cast<int32_t>(c.mode) << " " << c.stored;
}

TEST_F(EditTeamPageModelViewTest, SetDataSelectsTheTeamBeforeStoringTheLaterValues) {
    Player();
    EditTeamPageModelView model;
    // Given a value that differs from the Tournament passed below, so the listener can tell
    // whether the arena type was already replaced when the selection was announced.
    MV::ArenaType = Arena::Top;
    std::vector<std::string> seen;
    // Records the state as it stands in the middle of SetData. The expected "3 mode 6 arena 2
    // ready 0" means that the mode is already new, the arena type still the old Top, and the data
    // not yet ready.
    auto selected = MV::CurrentSelectTeamChangedAction.Subscribe([&](const std::optional<std::string>& id) {
        seen.push_back(id.value_or("none") + " mode " + std::to_string(static_cast<int32_t>(MV::EditTeamPageModeEnum)) +
                       " arena " + std::to_string(static_cast<int32_t>(MV::ArenaType)) + " ready " +
                       std::to_string(model.IsDataReady));
    });
    std::vector<int32_t> modeIndexAtChange;
    // The SP quest mode index is the last argument of SetData. Seeing its new value 1 here shows
    // that the change is announced after the values are stored, and the single entry shows that it
    // is announced once.
    const EventToken changed = model.DataChangeEvent.Add([&] { modeIndexAtChange.push_back(model.SpQuestModeIndex); });
    model.SetData(Mode::ArenaDefenceTeam, "s", "me", "3", Arena::Tournament, "ce", 2, "g1", true, 4, "et1", true, "2",
                  "sq", 1);
    EXPECT_EQ(seen, Keys{"3 mode 6 arena 2 ready 0"});
    EXPECT_EQ(modeIndexAtChange, std::vector<int32_t>{1}) << "one change, announced last";
    model.DataChangeEvent.Remove(changed);
    EXPECT_EQ(MV::CurrentSelectTeam(), "3");
    EXPECT_EQ(MV::ArenaType, Arena::Tournament);
    EXPECT_EQ(MV::ModesDataId, "me");
    EXPECT_EQ(MV::ChallengeEventId, "ce");
    EXPECT_EQ(MV::ChallengeEventModesIndex, 2);
    EXPECT_EQ(MV::AutoSelectPos, 4);
    EXPECT_EQ(MV::EventTowerId, "et1");
    EXPECT_TRUE(MV::ShowChangeFormation);
    EXPECT_EQ(model.StageId, "s");
    EXPECT_EQ(model.GveId, "g1");
    EXPECT_TRUE(model.AutoSignUp);
    EXPECT_EQ(model.FightType, "2");
    EXPECT_EQ(model.SpQuestSetId, "sq");
    EXPECT_TRUE(model.DataReady());

    // Assigning the selected team its own value raises the event again.
    MV::SetCurrentSelectTeam("3");
    // Listeners must therefore expect the event without a real change of team; the setter does not
    // compare the old and new ids.
    EXPECT_EQ(seen.size(), 2u);

    // The ToL editor opened with the hard team edits special team "1"; another mode leaves QuestMode alone.
    Open(model, Mode::ToLTeam, "1");
    // Team "1" is the player's hard ToL team, so opening with it switches QuestMode on. Opening
    // with the easy team "0" further down switches it off, and the world mode in between leaves it
    // as it was.
    EXPECT_TRUE(MV::QuestMode);
    EXPECT_EQ(KeysOf(MV::Teams()), Keys{"1"});
    EXPECT_EQ(MV::Teams()->at("1").TeamName, "hard");
    Open(model, Mode::WorldTeam, "2");
    EXPECT_TRUE(MV::QuestMode);
    Open(model, Mode::ToLTeam, "0");
    EXPECT_FALSE(MV::QuestMode);

    // The co-op parameter leaves out the stage and the arena; closing the page makes the data not ready.
    model.SetData(EditTeamPageParam(Mode::GveTeam, "0", std::optional<std::string>("g1")));
    // The arena type was Top or Tournament before this test's later openings; the co-op form must
    // end at None and not carry an old type over.
    EXPECT_EQ(MV::ArenaType, Arena::None);
    EXPECT_EQ(model.StageId, std::nullopt);
    EXPECT_EQ(MV::ModesDataId, std::nullopt);
    EXPECT_EQ(MV::ChallengeEventId, "");
    EXPECT_EQ(model.GveId, "g1");
    model.ClearData();
    EXPECT_FALSE(model.DataReady());
}

// Compares one fixed cost with five different resources. The numbers are chosen so that reading
// the wrong resource changes the result: only world energy, at exactly 5, covers the cost of 5.
TEST_F(EditTeamPageModelViewTest, EnergySufficiencyFollowsTheModesResource) {
    Player(R"(, "world_energy": 5, "titan_energy": 1, "world_boss_energy": 3, "train_tower_ticket": 2,
               "alliance_war_ticket": 1)");
    EditTeamPageModelView model;
    model.EnergyCost = 5;
    struct Case {
        Mode mode;
        bool enough;
    };
    // World energy 5 against cost 5 is enough, so equality suffices. Titan 1, world boss 3 and
    // tower tickets 2 fall short. The alliance war attack passes with a single ticket because it
    // does not look at the cost, and modes without a resource count as enough.
    for (const Case& c : {Case{Mode::WorldTeam, true}, Case{Mode::QuestTeam, true}, Case{Mode::HistoryTeam, true},
                          Case{Mode::ChallengeEventTeam, true}, Case{Mode::ToLTeam, true}, Case{Mode::SpQuest, true},
                          Case{Mode::DailyQuest, true}, Case{Mode::TitanTeam, false}, Case{Mode::WorldBossTeam, false},
                          Case{Mode::EventTower, false}, Case{Mode::GvgAttack, true}, Case{Mode::Default, true},
                          Case{Mode::ArenaTeam, true}}) {
        MV::EditTeamPageModeEnum = c.mode;
        // Starts from the opposite of the expected value, so a refresh that does nothing cannot
        // pass.
        model.HasEnoughEnergy = !c.enough;
        model.RefreshHasEnoughEnergy();
        EXPECT_EQ(model.HasEnoughEnergy, c.enough) << static_cast<int32_t>(c.mode);
    }
    model.EnergyCost = 6;
    MV::EditTeamPageModeEnum = Mode::WorldTeam;
    model.RefreshHasEnoughEnergy();
    EXPECT_FALSE(model.HasEnoughEnergy);
    user->GvgEnergy = 0;
    MV::EditTeamPageModeEnum = Mode::GvgAttack;
    model.RefreshHasEnoughEnergy();
    EXPECT_FALSE(model.HasEnoughEnergy) << "the alliance-war attack needs any positive energy";

    // The co-op editor without a co-op id keeps what it had.
    MV::EditTeamPageModeEnum = Mode::GveTeam;
    // Tries both starting values, since one alone could not tell a kept value from one that was
    // set to the same result.
    for (bool before : {true, false}) {
        model.HasEnoughEnergy = before;
        model.RefreshHasEnoughEnergy();
        EXPECT_EQ(model.HasEnoughEnergy, before);
    }
}

TEST_F(EditTeamPageModelViewTest, TheResetRestoresEveryStaticAndTheHooksReadTheEditor) {
    Player();
    EditTeamPageModelView model;
    model.SetData(Mode::ToLTeam, "s", "mh", "1", Arena::Top, "ce", 2, std::nullopt, false, 3, "et1", true, std::nullopt,
                  std::nullopt, 0);
    EXPECT_EQ(BattleFeatureHooks::TeamEditorMode(), Mode::ToLTeam);
    EXPECT_EQ(BattleFeatureHooks::ModesDataId(), "mh");
    // This read makes the hard ToL copy before the reset. Without it there would be no copy whose
    // removal the end of the test could show.
    ASSERT_NE(MV::Teams(), nullptr);
    MV::CurrentSelectPos = "2";
    MV::CurrentDefaultTeam = "1";
    MV::SelectModesDataIndex = 1;
    int raised = 0;
    MV::CurrentSelectTeamChangedAction.Add([&](const std::optional<std::string>&) { ++raised; });

    // The soft reload finds the editor's reset under its name.
    const auto reset = StaticResetRegistry::Find("EditTeamPageModelView");
    // Fatal, because calling an empty function on the next line would throw.
    ASSERT_TRUE(reset);
    reset();
    EXPECT_EQ(MV::CurrentSelectTeam(), std::nullopt);
    EXPECT_EQ(MV::CurrentDefaultTeam, "");
    EXPECT_EQ(MV::CurrentSelectPos, "");
    EXPECT_EQ(MV::ModesDataId, std::nullopt);
    EXPECT_EQ(MV::ChallengeEventId, "");
    EXPECT_EQ(MV::EventTowerId, "");
    EXPECT_EQ(MV::EditTeamPageModeEnum, Mode::Default);
    EXPECT_EQ(MV::ArenaType, Arena::None);
    EXPECT_EQ(MV::ChallengeEventModesIndex, 0);
    EXPECT_EQ(MV::SelectModesDataIndex, 0);
    EXPECT_FALSE(MV::QuestMode);
    EXPECT_FALSE(MV::ShowChangeFormation);
    EXPECT_EQ(MV::AutoSelectPos, std::nullopt);
    EXPECT_EQ(BattleFeatureHooks::ModesDataId(), "");
    // Selecting a team raises the event, so a listener that survived the reset would be counted
    // here.
    MV::SetCurrentSelectTeam("1");
    EXPECT_EQ(raised, 0) << "the change event is emptied";
    // The ToL hard copy was dropped: the default mode reads the normal teams afresh.
    user->Teams->erase("10");
    EXPECT_EQ(KeysOf(MV::Teams()), (Keys{"2", "1"}));

    // The level-up page's and the editor page's events go with their own resets.
    int selected = 0;
    LevelUpPageView::SelectHeroCardEvent.Add([&](const std::string&) { ++selected; });
    EditTeamPageView::SelectedHeroRemovedAction = [] {};
    // These two classes have resets of their own; the editor's model view does not clear their
    // events. An owner that resets only the model view would keep the listeners of both pages.
    LevelUpPageView::ResetStaticFields();
    EditTeamPageView::ResetStaticFields();
    LevelUpPageView::SelectHeroCardEvent.Invoke("h1");
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(EditTeamPageView::SelectedHeroRemovedAction);
}

TEST_F(EditTeamPageModelViewServerTest, TheTeamKeysAreListedInNumericOrderAndTheDefaultTeamIsThePlayers) {
    Player();
    Show();
    Open(Model(), Mode::Default, "10");
    h.StepFrames(1);
    // Sorted as numbers, "10" comes last. Sorting as text would give "1", "10", "2", and the
    // player's own order is "10", "2", "1", so neither of these can pass.
    EXPECT_EQ(Model().TeamKeyList, (Keys{"1", "2", "10"}));
    EXPECT_EQ(MV::CurrentDefaultTeam, "2");
    EXPECT_GT(view->refreshes, 0);
}

TEST_F(EditTeamPageModelViewServerTest, FightModesShowTheirCostAndEnergyItem) {
    // World boss energy is not given, which makes the cost of 2 unaffordable in that case, while
    // titan energy is exactly its cost of 7.
    Player(R"(, "world_energy": 5, "titan_energy": 7, "train_tower_ticket": 1)");
    Show();
    struct Case {
        Mode mode;
        const char* stage;
        const char* modesData;
        int32_t cost;
        std::optional<std::string> item;
        int32_t modeIndex;
        bool enough;
    };
    // "w1" in its hard mode costs 6 world energy; only the campaign and history modes apply the season rate
    // (0.75 x 6 = 4.5, raised to 5).
    for (const Case& c :
         {Case{Mode::WorldTeam, "w1", "mh", 5, "1072", 1, true}, Case{Mode::WorldTeam, "w1", "me", 3, "1072", 0, true},
          Case{Mode::WorldTeam, "w1", nullptr, 3, "1072", 0, true},
          Case{Mode::HistoryTeam, "w1", "mh", 5, "1072", 1, true},
          Case{Mode::HistoryTeam, "h1", "mh", 6, "1072", 1, false},
          Case{Mode::QuestTeam, "w1", "mh", 6, "1072", 1, false},
          Case{Mode::ChallengeEventTeam, "w1", "mh", 6, "1072", 1, false},
          Case{Mode::ToLTeam, "w1", "mh", 6, "1072", 1, false}, Case{Mode::SpQuest, "w1", "mh", 6, "1072", 1, false},
          Case{Mode::DailyQuest, "w1", "mh", 6, "1072", 1, false},
          Case{Mode::TitanTeam, "tt", "me", 7, "1075", 0, true},
          Case{Mode::WorldBossTeam, "wb", "me", 2, std::nullopt, 0, false}}) {
        std::optional<std::string> modes;
        // Left unset for a null pointer, since building a string from null is not allowed. The
        // case without modes data expects the first mode, index 0 and cost 3.
        if (c.modesData) modes = c.modesData;
        // The ToL mode is opened with "0", its easy team; the others take "1".
        Open(Model(), c.mode, c.mode == Mode::ToLTeam ? "0" : "1", c.stage, modes);
        // The cost and energy values are read only after a frame with the view shown. The season
        // queries at the end of the test are read straight after opening.
        h.StepFrames(1);
        const std::string what = std::to_string(static_cast<int32_t>(c.mode)) + " " + c.stage;
        EXPECT_EQ(Model().EnergyCost, c.cost) << what;
        EXPECT_EQ(Model().EnergyItemId, c.item) << what;
        EXPECT_EQ(MV::SelectModesDataIndex, c.modeIndex) << what;
        EXPECT_EQ(Model().HasEnoughEnergy, c.enough) << what;
        EXPECT_EQ(Model().StageOrChallengeBattleId(), c.stage) << what;
    }
    Open(Model(), Mode::WorldTeam, "1", "w1", "mh");
    EXPECT_TRUE(Model().InSeasonEvent());
    // The value 0.75 has an exact float representation, so comparing for equality works here.
    EXPECT_EQ(Model().SeasonEventReduceRate(), 0.75f);
    Open(Model(), Mode::HistoryTeam, "1", "h1", "mh");
    EXPECT_FALSE(Model().InSeasonEvent());
    EXPECT_EQ(Model().SeasonEventReduceRate(), 1.0f);

    // The event tower spends trial-tower tickets of its lose cost and fights its initial battle.
    Open(Model(), Mode::EventTower, "et1", std::nullopt, std::nullopt, "et1");
    h.StepFrames(1);
    EXPECT_EQ(Model().EnergyCost, 2);
    // The player holds 1 ticket against a cost of 2.
    EXPECT_FALSE(Model().HasEnoughEnergy);
    EXPECT_FALSE(Model().CanRaid);
    EXPECT_EQ(Model().ChallengeBattleId, "cb1");
    EXPECT_EQ(Model().StageOrChallengeBattleId(), "cb1");
    EXPECT_FALSE(Model().InSeasonEvent());
}

TEST_F(EditTeamPageModelViewServerTest, AHistoryStageClearedInTheChosenModeCanBeRaidedAndOtherModesShowNoRaid) {
    Player(R"(, "items": {"1073": {"id": "1073", "num": 4}},
               "history_stages": {"h1": {"id": "h1", "defaulted": 2, "stars": {"easy": 3}}})");
    Show();
    Open(Model(), Mode::HistoryTeam, "1", "h1", "mh");
    h.StepFrames(1);
    EXPECT_FALSE(Model().CanRaid) << "not cleared in the hard mode";
    EXPECT_EQ(Model().RaidItemNumber, 4);

    // Stars in the chosen mode are what allow a raid; the three easy stars did not count for the
    // hard mode. The page is opened again afterwards so that the values are worked out from the
    // changed record.
    user->HistoryStages->at("h1").Stars->insert_or_assign("hard", 1);
    Open(Model(), Mode::HistoryTeam, "1", "h1", "mh");
    h.StepFrames(1);
    EXPECT_TRUE(Model().CanRaid);
    EXPECT_EQ(Model().RaidItemNumber, 4);
    Open(Model(), Mode::WorldTeam, "1", "h1", "mh");
    h.StepFrames(1);
    EXPECT_FALSE(Model().CanRaid) << "the campaign reads the campaign records";

    // The same page opened for a mode that starts no fight shows no cost and no raid panel.
    Open(Model(), Mode::HistoryTeam, "1", "h1", "mh");
    h.StepFrames(1);
    // Makes sure that there is a raid panel to take away. If this did not hold, the zero values in
    // the loop would prove nothing.
    ASSERT_TRUE(Model().CanRaid);
    for (Mode mode : {Mode::Default, Mode::ArenaDefenceTeam, Mode::GvgAttack}) {
        Open(Model(), mode, "1");
        h.StepFrames(1);
        EXPECT_EQ(Model().EnergyCost, 0);
        EXPECT_FALSE(Model().CanRaid);
        EXPECT_EQ(Model().RaidItemNumber, 0);
        EXPECT_EQ(Model().EnergyItemId, std::nullopt);
    }
}

// Follows the copies through local success, server reply, server refusal and refused rule check.
// Before an outcome the test edits the copy, so that a drop shows as the edit disappearing, and
// the running count of changes tells that it happened exactly once.
TEST_F(EditTeamPageModelViewServerTest, EveryOutcomeOfATeamSaveDropsTheCopiesWhileShown) {
    Player();
    Show();
    Open(Model(), Mode::Default, "2");
    h.StepFrames(1);
    int changes = 0;
    // Added after the opening has been announced, so the count starts at 0 and covers the saves
    // alone.
    Model().DataChangeEvent.Add([&] { ++changes; });

    // The local success applies the save and drops the copies at once: the next read shows what was saved.
    MV::Teams()->at("2").Heroes.insert_or_assign("0", "unsaved");
    // Holds team "2" only. A save merges by team id: the player's other teams must still be there
    // afterwards, and the request carries just this one.
    Dict<TeamData> saved;
    saved.insert_or_assign("2", Team("2", "saved"));
    auto save = std::make_shared<EditTeamCommand>(1500, user, saved);
    // The reply is set up before the command runs, so the server already has its answer when the
    // request arrives.
    server.Reply("set_team", Json{{"status", 0}});
    save->Execute();
    // Read without running a frame: the local part of a save finishes inside Execute.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(MV::Teams()->at("2").TeamName, "saved");
    EXPECT_TRUE(MV::Teams()->at("2").Heroes.empty());
    EXPECT_EQ(KeysOf(MV::Teams()), (Keys{"10", "2", "1"})) << "the omitted teams stay";

    // The server's success drops them again.
    MV::Teams()->at("2").TeamName = "edited after the save";
    UntilAnswered(1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(MV::Teams()->at("2").TeamName, "saved");
    EXPECT_EQ(server.Requests().back().name, "set_team");
    EXPECT_EQ(server.Requests().back().parameters["teams"], Json::parse(R"({"2": {"id": "2", "name": "saved",
        "troops": {}, "heroes": {}, "items": {}, "item_num": {}, "formation": ""}})"));

    // A refusal by the server drops the edits, and so does a save the rule check refuses.
    MV::Teams()->at("1").TeamName = "lost";
    server.Reply("set_team", Json{{"status", 206}});
    std::make_shared<EditTeamCommand>(1500, user, saved)->Execute();
    EXPECT_EQ(changes, 3) << "the local success";
    // The first edit was already dropped by the local success, so the copy is edited once more;
    // otherwise the refusal would have nothing visible to drop.
    MV::Teams()->at("1").TeamName = "lost";
    UntilAnswered(2);
    EXPECT_EQ(changes, 4) << "the server's refusal";
    EXPECT_EQ(MV::Teams()->at("1").TeamName, "");
    Dict<TeamData> six;
    for (const char* id : {"0", "1", "2", "3", "4", "5"}) six.insert_or_assign(id, Team(id));
    MV::Teams()->at("1").TeamName = "lost";
    // The rule check fails inside Execute, so the copies are dropped at once and no reply has to
    // be awaited. The request count of 2 shows that it ended on the client.
    std::make_shared<EditTeamCommand>(1500, user, six)->Execute();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(MV::Teams()->at("1").TeamName, "");
    EXPECT_EQ(server.Requests().size(), 2u) << "the refused save is not sent";

    // Hidden, the page has no copies and no longer listens.
    MV::Teams()->at("1").TeamName = "kept";
    // Hiding drops the copies without announcing a data change, since the count checked below is
    // still 5.
    Hide();
    EXPECT_EQ(MV::Teams()->at("1").TeamName, "");
    // Edited again after hiding. The same refused save dropped the copies a moment ago while the
    // page was shown; now the edit and the count must both stay as they are.
    MV::Teams()->at("1").TeamName = "kept";
    std::make_shared<EditTeamCommand>(1500, user, six)->Execute();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(MV::Teams()->at("1").TeamName, "kept");
}

// The outcomes are raised directly on the command events, so no request is sent. The model view
// hears them because it is shown.
TEST_F(EditTeamPageModelViewServerTest, TheEventTowerBeginReplyIsKeptForTheFightStart) {
    Player();
    Show();
    Open(Model(), Mode::EventTower, "et1", std::nullopt, std::nullopt, "et1");

    NamedCommand begin("event_tower_fight_begin", user);
    auto data = std::make_shared<CommonFightBeginResponseData>();
    data->Seed = 77;
    data->SomeId = "et1";
    using Kind = AbstractCommand::CommandExecuteEnum;
    // The same data comes with the local success first, so a model view that ignored the kind of
    // outcome would store it too early.
    AbstractCommand::ExecuteSuccessEvent.Invoke(begin, Kind::LocalCheckSuccess, CommandChangeInfo(data));
    EXPECT_EQ(Model().EventTowerResponseData, nullptr) << "only the reply counts";
    AbstractCommand::ExecuteSuccessEvent.Invoke(begin, Kind::Response, CommandChangeInfo(data));
    // Compares the pointers: the model view keeps the reply object itself, not a copy of its
    // values.
    EXPECT_EQ(Model().EventTowerResponseData, data);
    // A later reply without data clears the earlier one, so an old seed cannot be taken for the
    // new fight.
    AbstractCommand::ExecuteSuccessEvent.Invoke(begin, Kind::Response, CommandChangeInfo());
    EXPECT_EQ(Model().EventTowerResponseData, nullptr);
}

// Pairs five wire names with three outcomes: 0 is the local success, 1 the server's reply and 2 a
// failure. The three that save teams must drop the copies in each case, the other two in none.
TEST_F(EditTeamPageModelViewServerTest, OnlyTheTeamSavesDropTheCopies) {
    Player();
    Show();
    Open(Model(), Mode::Default, "2");
    using Kind = AbstractCommand::CommandExecuteEnum;
    struct Case {
        const char* name;
        bool drops;
    };
    for (const Case& c : {Case{"set_team", true}, Case{"set_special_teams", true}, Case{"refresh_arena_defence", true},
                          Case{"set_default_team_id", false}, Case{"event_tower_fight_begin", false}})
        for (int outcome = 0; outcome < 3; ++outcome) {
            // Made anew in each round, because an earlier round may have dropped the copy. Calling
            // Teams creates a fresh one when needed.
            MV::Teams()->at("2").TeamName = "edited";
            NamedCommand command(c.name, user);
            if (outcome == 2)
                AbstractCommand::ExecuteFailEvent.Invoke(command, Kind::Server, 1);
            else
                AbstractCommand::ExecuteSuccessEvent.Invoke(
                    command, outcome == 0 ? Kind::LocalCheckSuccess : Kind::Response, CommandChangeInfo());
            // The player's team "2" has no name and the command changes nothing, so a fresh copy
            // reads an empty name and a kept one still reads "edited".
            EXPECT_EQ(MV::Teams()->at("2").TeamName, c.drops ? "" : "edited") << c.name << " outcome " << outcome;
        }
}

// The parameter forms differ in the type and order of their arguments. One model view is used for
// all of them in turn, so a value left over from the form before shows up as a failure.
TEST_F(EditTeamPageModelViewTest, EachParameterFormOpensTheEditorWithItsOwnValues) {
    Player();
    EditTeamPageModelView model;
    using Text = std::optional<std::string>;
    // A stage, arena or tower team.
    model.SetData(
        EditTeamPageParam(Mode::ArenaDefenceTeam, Text("s"), Text("me"), "3", Arena::Tournament, 2, Text("et1"), true));
    EXPECT_EQ(std::make_tuple(MV::EditTeamPageModeEnum, model.StageId, MV::ModesDataId, MV::CurrentSelectTeam(),
                              MV::ArenaType, MV::AutoSelectPos, MV::EventTowerId, MV::ShowChangeFormation),
              std::make_tuple(Mode::ArenaDefenceTeam, Text("s"), Text("me"), Text("3"), Arena::Tournament,
                              std::optional<int32_t>(2), std::string("et1"), true));
    // This form carries no challenge event, so its id must be empty and its index 0.
    EXPECT_EQ(std::make_tuple(MV::ChallengeEventId, MV::ChallengeEventModesIndex), std::make_tuple(std::string(), 0));

    // A challenge event's mode index; no arena.
    model.SetData(EditTeamPageParam(Mode::ChallengeEventTeam, Text("s"), Text("mh"), "1", Text("ce"), 1));
    // The automatic slot 2, the tower "et1" and the formation switch from the opening before must
    // be gone, not merely left unmentioned.
    EXPECT_EQ(std::make_tuple(MV::ChallengeEventId, MV::ChallengeEventModesIndex, MV::ArenaType, MV::AutoSelectPos,
                              MV::EventTowerId, MV::ShowChangeFormation),
              std::make_tuple(std::string("ce"), 1, Arena::None, std::optional<int32_t>(), std::string(), false));
    // The mode index 1 that the form carried picks challenge event team "1", which ties the stored
    // value to the teams shown.
    EXPECT_EQ(KeysOf(MV::Teams()), Keys{"1"});

    // An alliance-war team with its sign-up and slot; the arena type reads Junior.
    model.SetData(EditTeamPageParam(Mode::GvgDefense, "5", Text("s"), true, 3));
    // The modes data was "mh" in the form before and must be unset now, since this form carries
    // none.
    EXPECT_EQ(std::make_tuple(model.AutoSignUp, MV::AutoSelectPos, MV::ArenaType, MV::ModesDataId),
              std::make_tuple(true, std::optional<int32_t>(3), Arena::Junior, Text()));

    // An SP quest stage.
    model.SetData(EditTeamPageParam(Mode::SpQuest, "2", Text("mh"), Text("w1"), Text("4"), Text("sq"), 1));
    // Automatic sign-up was true in the alliance war form and has to be false again here.
    EXPECT_EQ(std::make_tuple(MV::ModesDataId, model.StageId, model.FightType, model.SpQuestSetId,
                              model.SpQuestModeIndex, model.AutoSignUp, MV::ArenaType),
              std::make_tuple(Text("mh"), Text("w1"), Text("4"), Text("sq"), 1, false, Arena::Junior));
}
