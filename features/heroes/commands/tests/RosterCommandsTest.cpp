// The roster's lock, handbook and special-hero commands against the loopback game server: the exact requests,
// the mirror before and after the reply, the local refusals, and replies that lack their keys.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "features/heroes/commands/ActivateHeroCommand.h"
#include "features/heroes/commands/ChangeHeroLockCommand.h"
#include "features/heroes/commands/ChangeTroopLockCommand.h"
#include "features/heroes/commands/ClaimHandBookMissionCommand.h"
#include "features/heroes/commands/EvolveSpHeroCommand.h"
#include "features/heroes/commands/SwitchSpHeroCommand.h"
#include "features/heroes/commands/tests/RosterCommandFixture.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractUserCommand.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/records/QuestRecords.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace roster_test;

// Reward text for the stub replies, sent as a string inside the JSON. A reply that carries it
// raises the player's gems by 3; the handbook test follows the total from 13 to 16 to 19.
constexpr const char* kGem3 = R"([["u", ["p-gem", 3]]])";

// Two heroes and a troop; "h1" stands in team 0 and wears the helmet "helm".
constexpr const char* kRoster = R"(
    "heroes": {"h1": {"id": "h1", "base_id": "h5", "level": 1, "ascension_level": 1, "skill_level": 1},
               "h2": {"id": "h2", "base_id": "h5", "level": 1, "ascension_level": 1, "skill_level": 1,
                      "is_lock": true}},
    "troops": {"t1": {"id": "t1", "base_id": "t3", "level": 1}})";

class RosterCommandsTest : public RosterCommandFixture {};

// A lock command flips the flag at once, without waiting for the server. Executing it again flips
// the flag back, because the request carries no wanted state, only the id.
TEST_F(RosterCommandsTest, LocksFlipAtOnceAndSendOnlyTheId) {
    Player(kRoster);
    HeroData& h1 = *user->GetHeroDataByGuid("h1");
    TroopData& t1 = *user->GetTroopDataById("t1");

    auto lock = std::make_shared<ChangeHeroLockCommand>(Now, user, "h1");
    // Execute is called directly here, so the flag can be read before UntilAnswered lets the reply
    // in.
    lock->Execute();
    EXPECT_TRUE(h1.IsLock) << "flipped before the reply";
    UntilAnswered(1);
    // Comparing the dumped text pins the order of the members as well as their values, and fails
    // on an extra one.
    EXPECT_EQ(LastRequest().dump(), R"(["change_hero_lock",{"time":1000,"player_id":"p1","hero_id":"h1"}])");
    EXPECT_TRUE(SuccessOf("change_hero_lock", Kind::Response));
    Run(std::make_shared<ChangeHeroLockCommand>(Now, user, "h1"));
    EXPECT_FALSE(h1.IsLock) << "locking twice flips it back";

    Run(std::make_shared<ChangeTroopLockCommand>(Now, user, "t1"));
    EXPECT_TRUE(t1.IsLock);
    EXPECT_EQ(LastRequest().dump(), R"(["change_troop_lock",{"time":1000,"player_id":"p1","troop_id":"t1"}])");

    // A refusal by the server keeps the flipped flag.
    server.Reply("change_troop_lock", Json{{"status", 7}});
    // The first run left t1 locked, so this flip clears the flag. It is still clear after the
    // status 7 reply, which shows that a refusal does not roll the change back.
    Run(std::make_shared<ChangeTroopLockCommand>(Now, user, "t1"));
    EXPECT_FALSE(t1.IsLock);
    // The server's status becomes the failure's code, under Kind::Server rather than the
    // Kind::LocalCheckSuccess of the local checks.
    EXPECT_EQ(failures, (std::vector<Failure>{{"change_troop_lock", Kind::Server, 7}}));
}

// Covers the check made before a request is built: an id the player does not hold ends in one
// local failure, 200 for heroes and 208 for troops.
TEST_F(RosterCommandsTest, AMissingHeroOrTroopFailsLocallyChangesNothingAndSendsNothing) {
    Player(kRoster);
    struct Case {
        std::shared_ptr<AbstractCommand> command;
        Failure failure;
    };
    // The crossed ids, "t1" given to the hero command and "h1" to the troop command, show that
    // each command looks only among its own kind. An empty troop id counts as missing too.
    const Case cases[] = {
        {std::make_shared<ChangeHeroLockCommand>(Now, user, "nobody"),
         {"change_hero_lock", Kind::LocalCheckSuccess, 200}},
        {std::make_shared<ChangeHeroLockCommand>(Now, user, "t1"), {"change_hero_lock", Kind::LocalCheckSuccess, 200}},
        {std::make_shared<ChangeTroopLockCommand>(Now, user, "h1"),
         {"change_troop_lock", Kind::LocalCheckSuccess, 208}},
        {std::make_shared<ChangeTroopLockCommand>(Now, user, ""), {"change_troop_lock", Kind::LocalCheckSuccess, 208}},
        {std::make_shared<EvolveSpHeroCommand>(Now, user, "nobody"), {"evolve_sp_hero", Kind::LocalCheckSuccess, 200}},
    };
    // The whole player is dumped before and after, so a change to any serialised field fails the
    // test, not just a changed lock flag.
    const std::string before = Json(*user).dump();
    for (const Case& c : cases) {
        // Clearing per case lets the equality check below also prove that a command reports
        // exactly one failure.
        failures.clear();
        c.command->Execute();
        EXPECT_EQ(failures, std::vector<Failure>{c.failure}) << c.command->RequestData().dump();
    }
    // A few frames pass before the requests are counted, so one that was merely queued would have
    // time to show up.
    h.StepFrames(3);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(Json(*user).dump(), before);
}

TEST_F(RosterCommandsTest, HandbookRepliesMarkTheEntryAndTakeInTheReward) {
    Player(kRoster + std::string(R"(, "activate_heroes": {"h5": 1}, "handbook_rewards": {"3": 1})"));
    struct Case {
        const char* what;
        Json reply;
        // The running total after the case, not the gain, because all cases act on the same
        // player.
        int32_t gems;
        std::vector<std::string> newIds;  // heroes, troops and pieces the reply adds
        size_t items;                     // reward entries of the success event's result
    };
    // The order matters: the first reply brings the gems to 13, the second to 16, and the third
    // has no reward and leaves them at 16.
    const Case cases[] = {
        {"empty instance maps",
         Json{{"yield_result", kGem3},
              {"heroes", Json::object()},
              {"troops", Json::object()},
              {"equipments", Json::object()}},
         13,
         {},
         1},
        {"one of each",
         Json{{"yield_result", kGem3},
              {"heroes", {{"h9", "h5"}}},
              {"troops", {{"t9", "t3"}}},
              {"equipments", {{"e9", "w5"}}}},
         16,
         {"h9", "t9", "e9"},
         4},
        {"no members at all", Json::object(), 16, {}, 0},
    };
    for (const Case& c : cases) {
        server.Reply("activate_hero", c.reply);
        successes.clear();
        // A new capture for each case keeps a warning of one reply from satisfying the check of
        // the next.
        testsupport::LogCapture log;
        Run(std::make_shared<ActivateHeroCommand>(Now, user, "h5"));
        // The entry starts at 1 and goes to 2 with the first reply. It stays 2 in the later cases,
        // and even a reply without members leaves it marked.
        EXPECT_EQ(user->ActivateHero->at("h5"), 2) << c.what;
        EXPECT_EQ(user->GetGem(), c.gems) << c.what;
        for (const std::string& id : c.newIds)
            EXPECT_TRUE(user->GetHeroDataByGuid(id) || user->GetTroopDataById(id) || user->GetEquipment(id))
                << c.what << ": " << id;
        const Success* done = SuccessOf("activate_hero", Kind::Response);
        ASSERT_TRUE(done) << c.what;
        // The result object is expected for the empty reply as well, with no entries in it, so
        // listeners need not handle its absence.
        ASSERT_TRUE(done->info.As<YieldResult>()) << c.what;
        // The count takes in the gem entry and each new instance: one of each gives 1 + 1 + 1 + 1
        // = 4, while empty maps leave only the gem entry.
        EXPECT_EQ(done->info.As<YieldResult>()->Items.size(), c.items) << c.what;
        // An empty "heroes" map is a valid answer and logs nothing; only the reply that lacks the
        // key is expected to warn.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "activate_hero: the reply has no \"heroes\""),
                  c.reply.empty())
            << c.what;
    }
    EXPECT_EQ(LastRequest().dump(), R"(["activate_hero",{"time":1000,"player_id":"p1","base_id":"h5"}])");

    server.Reply("claim_handbook_mission", Json{{"yield_result", kGem3}});
    Run(std::make_shared<ClaimHandBookMissionCommand>(Now, user, 3));
    EXPECT_EQ(LastRequest().dump(), R"(["claim_handbook_mission",{"time":1000,"player_id":"p1","index":3}])");
    EXPECT_EQ(user->HandbookRewards->at(3), 2);
    // The 16 gems left by the loop plus the 3 of this reply.
    EXPECT_EQ(user->GetGem(), 19);
    ASSERT_TRUE(SuccessOf("claim_handbook_mission", Kind::Response));
    EXPECT_TRUE(SuccessOf("claim_handbook_mission", Kind::Response)->info.As<YieldResult>());
}

// "old" is in training: it stands in team 0 and in the arena team, wears "helm" and has learnt two talents.
constexpr const char* kTrainee = R"(
    "heroes": {"old": {"id": "old", "base_id": "trainable", "level": 20, "ascension_level": 2, "skill_level": 5,
                       "talent": "112", "is_show": true},
               "plain": {"id": "plain", "base_id": "h5", "level": 1, "ascension_level": 1, "skill_level": 1},
               "lost": {"id": "lost", "base_id": "dangling", "level": 1, "ascension_level": 1, "skill_level": 1}},
    "equipments": {"helm": {"id": "helm", "base_id": "h5a", "hero_id": "old", "level": 1}},
    "teams": {"0": {"id": "0", "heroes": {"1": "old", "2": "plain"}}},
    "arena_teams": {"1": {"id": "1", "heroes": {"3": "old"}}})";

// Follows one evolution from payment to the finished swap. Whatever pointed at "old" (helmet, team
// slot, arena slot, talents, visibility) must point at "new" afterwards, while "old" stays in the
// roster as the hidden partner.
TEST_F(RosterCommandsTest, EvolvingHandsTheOldHerosPlacesToTheNewForm) {
    Player(kTrainee);
    // Brings the power of "old" up to date with its helmet first, so the EquipmentInfos checks
    // below start from a hero that already counts the piece.
    user->RefreshHeroPowerWithEquipment("old");
    // The "heroes" member maps the new instance id to its design id, and "hide_hero_id" names the
    // hero whose places are handed over.
    server.Reply("evolve_sp_hero",
                 Json{{"yield_result", kGem3}, {"heroes", {{"new", "sp_form"}}}, {"hide_hero_id", "old"}});
    auto evolve = std::make_shared<EvolveSpHeroCommand>(Now, user, "old");
    evolve->Execute();
    // The player starts with 500 food, as the refusal test below shows, so the training costs 100.
    EXPECT_EQ(user->Food, 400) << "the training cost is paid before the reply";
    EXPECT_FALSE(user->GetHeroDataByGuid("new"));
    UntilAnswered(1);
    EXPECT_EQ(LastRequest().dump(), R"(["evolve_sp_hero",{"time":1000,"player_id":"p1","hero_id":"old"}])");

    const HeroData& old = *user->GetHeroDataByGuid("old");
    const HeroData* fresh = user->GetHeroDataByGuid("new");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(old.IsLock);
    EXPECT_FALSE(old.IsShow);
    EXPECT_TRUE(fresh->IsLock);
    EXPECT_TRUE(fresh->IsShow);
    // The two forms name each other through Switch; the detail page reads a filled Switch as
    // having a second form.
    EXPECT_EQ(old.Switch, "new");
    EXPECT_EQ(fresh->Switch, "old");
    EXPECT_EQ(fresh->_talent, "112");
    EXPECT_EQ(user->GetEquipment("helm")->HeroId, "new");
    EXPECT_EQ(user->GetHeroEquippedEquipments("new")->size(), 1u);
    EXPECT_TRUE(user->GetHeroEquippedEquipments("old")->empty());
    EXPECT_TRUE(old.EquipmentInfos.empty());
    ASSERT_EQ(fresh->EquipmentInfos.size(), 1u) << "the power was computed with the piece";
    // Only the slot that held "old" changes hands. "plain" keeps slot 2, and the new form takes
    // slot 1 rather than the next free one.
    EXPECT_EQ(user->Teams->at("0").Heroes, (TeamData::SlotMap{{"1", "new"}, {"2", "plain"}}));
    EXPECT_EQ(user->ArenaTeams->at("1").Heroes.at("3"), "new");
    EXPECT_EQ(user->GetGem(), 13);
    // The wear index rebuilt from the pieces agrees.
    user->InitEquipments();
    EXPECT_EQ(user->GetHeroEquipmentInfo("new", EquipmentPartType(2)), "helm");

    const Success* done = SuccessOf("evolve_sp_hero", Kind::Response);
    ASSERT_TRUE(done);
    auto data = done->info.As<SpEvolveData>();
    ASSERT_TRUE(data && data->YieldResult);
    EXPECT_EQ(std::make_pair(data->HideId, data->ShowId), std::make_pair(std::string("old"), std::string("new")));
    EXPECT_TRUE(evolve->NeedStash());
}

// Three heroes fail the same way: "nobody" is not in the roster, while "plain" and "lost" are
// there but cannot be trained. Each gives code 200, and the food must still be the full 500.
TEST_F(RosterCommandsTest, EvolvingAHeroThatCannotTrainIsRefusedBeforeAnythingIsPaid) {
    Player(kTrainee);
    for (const char* id : {"nobody", "plain", "lost"}) {
        failures.clear();
        std::make_shared<EvolveSpHeroCommand>(Now, user, id)->Execute();
        EXPECT_EQ(failures, (std::vector<Failure>{{"evolve_sp_hero", Kind::LocalCheckSuccess, 200}})) << id;
    }
    h.StepFrames(3);
    EXPECT_EQ(user->Food, 500);
    EXPECT_EQ(server.RequestCount(), 0u);
}

// A flawed reply is applied as far as it goes: a new hero with a known design joins even when the
// hide id is of no use, the gap is logged, and the command still reports success.
TEST_F(RosterCommandsTest, AnEvolveReplyWithAnUnknownOrMissingHideIdAppliesWhatItCan) {
    struct Case {
        const char* what;
        Json reply;
        const char* logged;
        bool added;  // the new hero joins the player
    };
    const Case cases[] = {
        {"unknown hide id", Json{{"heroes", {{"new", "sp_form"}}}, {"hide_hero_id", "ghost"}, {"yield_result", "[]"}},
         "evolve_sp_hero: the reply's \"hide_hero_id\" names \"ghost\"", true},
        {"no hide id", Json{{"heroes", {{"new", "sp_form"}}}, {"yield_result", "[]"}},
         "evolve_sp_hero: the reply has no text \"hide_hero_id\"", true},
        {"no heroes", Json{{"hide_hero_id", "old"}, {"yield_result", "[]"}},
         "evolve_sp_hero: the reply has no \"heroes\"", false},
        {"a design that does not exist", Json{{"heroes", {{"new", "no_design"}}}, {"hide_hero_id", "old"}},
         "\"new\" names no design", false},
    };
    for (const Case& c : cases) {
        // Each case loads the player again, since the evolution before it has already paid food
        // and may have added "new".
        Player(kTrainee);
        server.Reply("evolve_sp_hero", c.reply);
        testsupport::LogCapture log;
        successes.clear();
        Run(std::make_shared<EvolveSpHeroCommand>(Now, user, "old"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged)) << c.what;
        EXPECT_EQ(user->GetHeroDataByGuid("new") != nullptr, c.added) << c.what;
        EXPECT_TRUE(SuccessOf("evolve_sp_hero", Kind::Response)) << c.what;
        // The hand-over needs both an added hero and a hide id the player holds. Each of the four
        // replies lacks one of them, so the helmet is expected to stay with "old".
        EXPECT_EQ(
            user->GetEquipment("helm")->HeroId,
            c.added && std::string(c.what) != "unknown hide id" && std::string(c.what) != "no hide id" ? "new" : "old")
            << c.what;
    }
}

// The switch pair "a" (shown) and "b" (hidden): "a" wears "helm" and stands in team 0.
std::string SwitchPair(const char* aDesign, const char* bDesign, int32_t level) {
    // Both heroes share this growth text, so the level argument moves the pair together: 20 counts
    // as fully grown in the test below, 19 does not.
    const std::string grown = R"("level": )" + std::to_string(level) + R"(, "ascension_level": 2, "skill_level": 5)";
    return R"("heroes": {"a": {"id": "a", "base_id": ")" + std::string(aDesign) + R"(", )" + grown +
           R"(, "talent": "111", "is_show": true, "switch_id": "b"},
                         "b": {"id": "b", "base_id": ")" +
           bDesign + R"(", )" + grown + R"(, "talent": "222", "is_show": false, "switch_id": "a"}},
        "equipments": {"helm": {"id": "helm", "base_id": "h5a", "hero_id": "a", "level": 1}},
        "teams": {"0": {"id": "0", "heroes": {"1": "a"}}})";
}

TEST_F(RosterCommandsTest, SwitchingHandsOverTheEquipmentAndTeamsAndTheTalentsOnlyWhenBothAreFullyGrown) {
    struct Case {
        const char* what;
        const char* aDesign;
        const char* bDesign;
        int32_t level;
        // "111" is the talent text "a" brought along, "222" the one "b" had before, so the value
        // tells whether the talents moved.
        const char* talentOfB;  // the shown hero's talent text afterwards
    };
    // Each later row breaks one condition of the first: one level short of the cap, or a partner
    // design without a tree. Equipment and team places move in all three.
    const Case cases[] = {
        {"both fully grown with trees", "tree_a", "tree_b", 20, "111"},
        {"not at the level cap", "tree_a", "tree_b", 19, "222"},
        {"one design without a tree", "tree_a", "h5", 20, "222"},
    };
    for (const Case& c : cases) {
        Player(SwitchPair(c.aDesign, c.bDesign, c.level));
        server.Reply("switch_sp_hero", Json{{"hide_hero_id", "a"}, {"show_hero_id", "b"}});
        successes.clear();
        auto command = std::make_shared<SwitchSpHeroCommand>(Now, user, "a");
        Run(command);
        EXPECT_EQ(LastRequest().dump(), R"(["switch_sp_hero",{"time":1000,"player_id":"p1","hero_id":"a"}])");
        const HeroData& a = *user->GetHeroDataByGuid("a");
        const HeroData& b = *user->GetHeroDataByGuid("b");
        EXPECT_FALSE(a.IsShow) << c.what;
        EXPECT_TRUE(b.IsShow) << c.what;
        EXPECT_EQ(b._talent, c.talentOfB) << c.what;
        EXPECT_EQ(user->GetEquipment("helm")->HeroId, "b") << c.what;
        EXPECT_EQ(user->Teams->at("0").Heroes.at("1"), "b") << c.what;
        const Success* done = SuccessOf("switch_sp_hero", Kind::Response);
        using Pair = std::pair<std::string, std::string>;
        ASSERT_TRUE(done && done->info.As<Pair>()) << c.what;
        // The pair holds the hidden id first and the shown id second, the order in which the
        // detail page's SwitchSpHero reads it.
        EXPECT_EQ(*done->info.As<Pair>(), Pair("a", "b"));
    }
}

// The two halves of the reply are applied separately: "a" is hidden as told, but with no known
// hero to receive them, helmet and team slot stay where they are.
TEST_F(RosterCommandsTest, ASwitchReplyNamingAnUnknownHeroOnlyChangesVisibility) {
    Player(SwitchPair("tree_a", "tree_b", 20));
    server.Reply("switch_sp_hero", Json{{"hide_hero_id", "a"}, {"show_hero_id", "ghost"}});
    testsupport::LogCapture log;
    Run(std::make_shared<SwitchSpHeroCommand>(Now, user, "a"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"show_hero_id\" names \"ghost\""));
    EXPECT_FALSE(user->GetHeroDataByGuid("a")->IsShow);
    EXPECT_EQ(user->GetEquipment("helm")->HeroId, "a");
    EXPECT_EQ(user->Teams->at("0").Heroes.at("1"), "a") << "no unknown id is put into a team";
    EXPECT_TRUE(SuccessOf("switch_sp_hero", Kind::Response));
}

// Checks two things per command: whether it asks to be stashed, and whether the factory can build
// it again from its name and parameter map.
TEST_F(RosterCommandsTest, StashFlagsAndTheFactoryRebuildsTheFiveNamesFromTheirMaps) {
    Player(kRoster);
    struct Case {
        std::shared_ptr<AbstractCommand> command;
        bool stashed;
        bool rebuilt;
    };
    // The two handbook commands have no catalogue row and cannot be rebuilt. The last entry comes
    // from the factory itself, so its round trip starts from a bare parameter map.
    const Case cases[] = {
        {std::make_shared<ChangeHeroLockCommand>(7, user, "h1"), true, true},
        {std::make_shared<ChangeTroopLockCommand>(7, user, "t1"), false, true},
        {std::make_shared<ActivateHeroCommand>(7, user, "h5"), false, false},
        {std::make_shared<ClaimHandBookMissionCommand>(7, user, 2), false, false},
        {std::make_shared<EvolveSpHeroCommand>(7, user, "h1"), true, true},
        {std::make_shared<SwitchSpHeroCommand>(7, user, "h1"), true, true},
        {AbstractUserCommand::GetCommandFromStringFunc(user, "refresh_is_pre", Json{{"time", 7}}), false, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.command);
        // A request is a pair of name and parameters; element 0 finds the catalogue row and
        // element 1 is fed back to the factory.
        const Json request = c.command->RequestData();
        const std::string name = request[0];
        EXPECT_EQ(c.command->NeedStash(), c.stashed) << name;
        const CommandRow* row = CommandCatalogue::Find(name);
        EXPECT_EQ(row != nullptr, c.rebuilt) << name;
        if (!row) continue;
        EXPECT_EQ(row->Stashed, c.stashed) << name;
        auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, name, request[1]);
        ASSERT_TRUE(rebuilt) << name;
        // Equal requests mean that nothing was lost on the way, including the time 7 given at
        // construction.
        EXPECT_EQ(rebuilt->RequestData(), request) << name;
    }
    // Parameters without an id, with a number where text is expected, or no object at all must
    // give a null command instead of an exception.
    for (const char* name : {"change_hero_lock", "change_troop_lock", "evolve_sp_hero", "switch_sp_hero"})
        for (const Json& parameters : {Json{{"time", 7}}, Json{{"time", 7}, {"hero_id", 4}, {"troop_id", 4}}, Json()})
            EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, name, parameters))
                << name << " " << parameters.dump();
}

}  // namespace
