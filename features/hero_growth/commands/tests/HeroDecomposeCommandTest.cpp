// The decomposition on the loopback game server: its rules hero by hero, the
// heroes leaving at once, the reply's reward and the worn pieces left without a
// wearer, and its stashed request rebuilt by the factory.

#include "features/hero_growth/commands/HeroDecomposeCommand.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/commands/tests/GrowthServerFixture.h"
#include "gamedata/rules/Yield.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "testsupport/LogCapture.h"

namespace growth_tests {
namespace hero_decompose_command_test {
namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;

constexpr int64_t Now = 1000;

// Gives every hero the same ascension, level and skill, so the rules below can tell them apart
// only by design, lock, team and worn piece.
Json Hero(const std::string &id, const std::string &baseId) {
  return Json{{"id", id},
              {"base_id", baseId},
              {"ascension_level", 1},
              {"level", 1},
              {"skill_level", 1}};
}

// Star growth and decomposition open at player level 10. "red" is an ordinary
// 3-star design, "low" an ordinary 2-star one and "food" a 3-star experience
// hero. The player (level 10) holds one hero of each, a locked and a team
// member of "red", and "worn", which wears the piece "e1".
class HeroDecomposeCommandTest : public GrowthServerFixture {
protected:
  void SetUp() override {
    GrowthServerFixture::SetUp();
    data.AddHeroBasics();
    data.AddEquipmentBasics();
    // Only the unlock cost is filled in. The star tables stay empty, since no hero grows a star in
    // these tests.
    data.Add(
        "GrowStar",
        Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
            "ascent_ceiling": {}, "ascent_rules": {}, "ascent_attr_3": {}, "ascent_attr_4": {}, "ascent_attr_5": {},
            "unlock_cost": [["b", ["p-level", 10, -1]]], "block_star_rules": [], "grow_star_mark": []})"));
    data.Add("Hero", PlayerDesignData::HeroRow("red", 3, "0"));
    data.Add("Hero", PlayerDesignData::HeroRow("low", 2, "0"));
    data.Add("Hero", PlayerDesignData::HeroRow("food", 3, "1"));
    data.Load();
    Json heroes = Json::object();
    for (const Json &hero :
         {Hero("r1", "red"), Hero("r2", "red"), Hero("member", "red"),
          Hero("worn", "red"), Hero("l1", "low"), Hero("f1", "food")})
      heroes[hero["id"].get<std::string>()] = hero;
    heroes["locked"] = Hero("locked", "red");
    heroes["locked"]["is_lock"] = true;
    UsePlayer(Json{
        {"id", "p1"},
        {"level", 10},
        {"update_time", Now},
        {"heroes", heroes},
        {"equipments",
         Json::parse(R"({"e1": {"id": "e1", "base_id": "w5", "hero_id": "worn",
                                                              "level": 1}})")},
        {"teams",
         Json::parse(R"({"0": {"id": "0", "heroes": {"0": "member"}}})")}});
    // Comes after UsePlayer, which supplies the "equipments" entry with "e1" and its wearer
    // "worn".
    user->InitEquipments();
  }

  // Takes the list by value and moves it into the command, so callers can pass a braced list
  // directly.
  std::shared_ptr<HeroDecomposeCommand> Decompose(Ids ids) {
    return std::make_shared<HeroDecomposeCommand>(Now, user, std::move(ids));
  }
};

TEST_F(HeroDecomposeCommandTest,
       TheRulesAnswerHeroByHeroInListOrderAndNeverChangeTheMirror) {
  struct Case {
    const char *what;
    Ids ids;
    int32_t code;
  };
  // The mixed lists pin the order: {"locked", "member"} answers 235 for its first hero, while
  // {"r1", "member"} passes "r1" and answers 202 for the second. A passing hero at the front
  // therefore never hides a failing one behind it.
  const Case cases[] = {
      {"a 2-star hero", {"l1"}, 234},
      {"an experience hero", {"f1"}, 234},
      {"a locked hero", {"locked"}, 235},
      {"a team member", {"member"}, 202},
      {"locked first, team member second", {"locked", "member"}, 235},
      {"a passing hero, then a team member", {"r1", "member"}, 202},
      {"a hero the player does not hold", {"r1", "gone"}, 200},
  };
  for (const Case &c : cases)
    ExpectRefused(Decompose(c.ids), c.code, c.what);

  user->Level = 9;
  ExpectRefused(Decompose({"r1"}), 230, "below the unlock level");
  // Still at level 9, where "r1" was refused with 230. An empty list has no hero to test, so it
  // passes.
  EXPECT_EQ(Decompose({})->GetResultCode(), 0)
      << "the level is tested per listed hero";
  user->Level = 10;
  // The text of the whole player is the snapshot, so a change in any field it writes would show
  // up.
  const std::string before = user->ToString();
  EXPECT_EQ(Decompose({"r1", "r2"})->GetResultCode(), 0);
  EXPECT_EQ(user->ToString(), before) << "a passing check changes nothing";
}

TEST_F(HeroDecomposeCommandTest,
       TheHeroesLeaveAtOnceAndTheReplyGrantsTheRewardAndFreesTheWornPieces) {
  // The reward is JSON text inside a string, not a nested array. The library turns the braces
  // around "n1" and "red" into an object, so "heroes" maps the id of a new hero to its base id.
  server->Reply("hero_decompose",
                Json{{"yield_result", R"([["u", ["p-gem", 3]]])"},
                     {"heroes", {{"n1", "red"}}},
                     {"troops", {}}});
  auto command = Decompose({"r1", "worn"});
  command->Execute();
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0].kind, Kind::LocalCheckSuccess);
  EXPECT_FALSE(successes[0].info.HasValue());
  // Checked before any waiting for the reply: the heroes leave the mirror during Execute, while
  // the reward and the freed pieces are read only after the reply.
  EXPECT_EQ(user->GetHeroDataByGuid("r1"), nullptr);
  EXPECT_EQ(user->GetHeroDataByGuid("worn"), nullptr);

  const auto requests = Received(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, "hero_decompose");
  EXPECT_EQ(
      requests[0].parameters,
      Json::parse(
          R"({"time": 1000, "player_id": "p1", "consume_hero_ids": ["r1", "worn"]})"));

  ASSERT_TRUE(Until([&] { return !SuccessesOf(Kind::Response).empty(); }));
  EXPECT_EQ(user->GetGem(), 3);
  ASSERT_NE(user->GetHeroDataByGuid("n1"), nullptr)
      << "a new hero of the reward is added";
  EXPECT_EQ(user->GetHeroDataByGuid("n1")->BaseId, "red");
  // The piece itself stays with the player; only its wearer is cleared, to an empty id and not to
  // null.
  EXPECT_EQ(user->GetEquipment("e1")->HeroId, "")
      << "the decomposed hero's piece has no wearer";
  auto yield = SuccessesOf(Kind::Response)[0]->info.As<YieldResult>();
  ASSERT_TRUE(yield) << "the reply's event carries the reward";
  // The reply brought 3 gems and the hero "n1", but the event lists one item. A screen that shows
  // the reward from this event does not get "n1" from it.
  EXPECT_EQ(yield->Items.size(), 1u)
      << "the reward items only, not the new instances";
  EXPECT_TRUE(failures.empty());
}

TEST_F(
    HeroDecomposeCommandTest,
    AReplyWithoutTheRewardKeysGrantsNothingAndAWrongKindIsReportedUnapplied) {
  // An empty object counts as a good reply: the success event still arrives and carries a reward,
  // which is merely empty.
  server->Reply("hero_decompose", Json::object());
  Decompose({"r1"})->Execute();
  ASSERT_TRUE(Until([&] { return !SuccessesOf(Kind::Response).empty(); }));
  auto yield = SuccessesOf(Kind::Response)[0]->info.As<YieldResult>();
  ASSERT_TRUE(yield);
  EXPECT_TRUE(yield->Items.empty());

  testsupport::LogCapture log;
  // The gem part of this reply is well formed and only "heroes" has the wrong kind, a number. That
  // the gems stay at 0 shows that the whole reply must be readable before a part of it is granted.
  server->Reply(
      "hero_decompose",
      Json{{"yield_result", R"([["u", ["p-gem", 3]]])"}, {"heroes", 5}});
  Decompose({"r2"})->Execute();
  ASSERT_TRUE(Until([&] { return !failures.empty(); }));
  // A reply that cannot be read is reported once, as a server failure with code -1.
  EXPECT_EQ(failures,
            (std::vector<Failure>{{"hero_decompose", Kind::Server, -1}}));
  EXPECT_EQ(user->GetGem(), 0)
      << "nothing of a reply that cannot be read is granted";
  // The one response is that of "r1" from the first half; the unreadable reply adds no success.
  EXPECT_EQ(SuccessesOf(Kind::Response).size(), 1u);
}

TEST_F(HeroDecomposeCommandTest, TheStashedRequestRebuildsTheSameCommand) {
  auto command = Decompose({"r1", "r2"});
  command->Execute();
  const auto requests = Received(1);
  ASSERT_EQ(requests.size(), 1u);
  auto rebuilt = Replayed(*command);
  ASSERT_TRUE(rebuilt);
  const AbstractCommand &copy = *rebuilt;
  EXPECT_EQ(typeid(copy), typeid(HeroDecomposeCommand));
  // The request data covers the ids and their order, so the rebuilt command would ask for the same
  // decomposition.
  EXPECT_EQ(rebuilt->RequestData(), command->RequestData());
  EXPECT_TRUE(command->NeedStash());
  // The ids are a single string where a list belongs, and the time is absent. The factory answers
  // with null, so a caller has to test the result before use.
  EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(
      user, "hero_decompose", Json::parse(R"({"consume_hero_ids": "r1"})")))
      << "a malformed stash line builds nothing";
}

} // namespace
}  // namespace hero_decompose_command_test
}  // namespace growth_tests
