// The development server's titan between its fights: the damage taken off, the titan finished by a fight that
// leaves it without health or that comes after its escape, the fighter's final result, the wait for the next
// titan and the next one coming up.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/TitanAnswers.h"

namespace titan_answers_test {

using Json = nlohmann::ordered_json;
using Titans = testsupport::TitanAnswers;

// The times in these tests are offsets from this value or read from the titan, so waits and
// escapes are tested without sleeping.
constexpr int64_t kNow = 1'700'000'000;

TEST(TitanAnswersTest, AFightTakesItsDamageOffAndOneThatLeavesNoHealthFinishesTheTitanUntilTheNextComesUp) {
    // The explicit health keeps the sums short: 1000 less 400 leaves 600. The second test uses the
    // default, StartHp.
    Titans::Lair lair(kNow, 1000.0f);
    Titans::Lair::Fought first = lair.Fight("p1", 400, kNow + 10);
    EXPECT_EQ(first.titan["hp"], 600.0f);
    EXPECT_EQ(first.titan["state"], 0);
    EXPECT_EQ(first.titan["damages"]["p1"], 400);
    EXPECT_EQ(first.titan["hit_records"].size(), 2u) << "the fight joins the former member's attack";
    EXPECT_FALSE(first.forcePop) << "a titan with health left gives no result";

    // 2500 is more than the 600 left. Health stops at 0, but the damage is counted in full: 400 +
    // 2500 = 2900.
    Titans::Lair::Fought last = lair.Fight("p1", 2500, kNow + 20);
    EXPECT_EQ(last.titan["state"], 2);
    EXPECT_EQ(last.titan["old_hp"], 0.0f);
    EXPECT_EQ(last.titan["old_stage_id"], Titans::StageId);
    EXPECT_EQ(last.titan["old_level"], Titans::Level);
    // For a finished titan end_time is when the next one comes up, counted from the fight that
    // finished it.
    EXPECT_EQ(last.titan["end_time"], kNow + 20 + Titans::NextTitanDelay);
    ASSERT_TRUE(last.forcePop);
    // A reference into `last`, so it is valid only as long as that object lives.
    const Json& result = (*last.forcePop)["titan"];
    EXPECT_EQ((*last.forcePop)["type"], 0);
    EXPECT_EQ(result["hp"], 0);
    EXPECT_EQ(result["damage"], 2900) << "his whole damage on this titan";
    EXPECT_EQ(result["stage_id"], Titans::StageId);
    // The rank counts from zero and is sent as a string: "0" is first, and the escape test expects
    // "1" for second.
    EXPECT_EQ(result["rate"], "0");
    ASSERT_EQ(result["top_three"].size(), 2u);
    EXPECT_EQ(result["top_three"][0]["damage"], 2900);
    EXPECT_EQ(result["top_three"][1]["nickname"], Titans::FormerMemberName);

    Titans::Lair::Fought late = lair.Fight("p1", 100, kNow + 30);
    EXPECT_FALSE(late.forcePop) << "a finished titan takes no more damage";
    EXPECT_EQ(late.titan["damages"]["p1"], 2900);
    // Both sides of the limit: the wait ends at kNow + 20 + NextTitanDelay exactly, and one second
    // earlier the finished titan is still handed out.
    EXPECT_EQ(lair.Titan(kNow + 19 + Titans::NextTitanDelay)["state"], 2) << "still waiting for the next";
    const Json next = lair.Titan(kNow + 20 + Titans::NextTitanDelay);
    EXPECT_EQ(next["state"], 0);
    EXPECT_EQ(next["hp"], 1000.0f);
    EXPECT_FALSE(next["damages"].contains("p1")) << "the next titan has not been fought";
}

TEST(TitanAnswersTest, AFightAfterTheEscapeTimeFinishesTheTitanWithTheHealthItKept) {
    Titans::Lair lair(kNow);
    // Read from the titan itself; while it can be fought, end_time is its escape time.
    const int64_t escape = lair.Titan(kNow)["end_time"].get<int64_t>();
    EXPECT_FALSE(lair.Fight("p1", 0, escape - 1).forcePop) << "a fight before the escape";
    // A fight at the escape second already counts as after it, while one a second earlier gives no
    // result.
    Titans::Lair::Fought fought = lair.Fight("p1", 200, escape);
    EXPECT_EQ(fought.titan["state"], 2);
    // The late fight's 200 damage still comes off before the remaining health is recorded.
    EXPECT_EQ(fought.titan["old_hp"], Titans::StartHp - 200);
    ASSERT_TRUE(fought.forcePop);
    EXPECT_EQ((*fought.forcePop)["titan"]["hp"], static_cast<int32_t>(Titans::StartHp) - 200) << "escaped";
    EXPECT_EQ((*fought.forcePop)["titan"]["rate"], "1") << "ranked second, behind the former member";
}

}  // namespace titan_answers_test
