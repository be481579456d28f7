// The talent commands on the loopback game server: the learning and reset rules over a small roster, the
// changes made in the mirror, the numbers of the reset, the requests sent and the stashed requests rebuilt.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "features/hero_growth/commands/ActivateTalentCommand.h"
#include "features/hero_growth/commands/ResetHeroTalentCommand.h"
#include "features/hero_growth/commands/tests/GrowthServerFixture.h"
#include "features/hero_growth/commands/tests/TalentDesignData.h"
#include "player/HeroData.h"
#include "player/ItemData.h"
#include "testsupport/LogCapture.h"

namespace growth_tests {
namespace talent_commands_test {

namespace {

// The player's update_time in SetUp and the "time" in the expected requests stand for this same
// moment, so the three have to change together.
constexpr int64_t Now = 1000;
using Side = HeroTalentItemSettingEnum;

// "h" stands at "0122" on the tree "sel", "w" at "0022" on "sw", "done" has learned all of "short", "fresh" and
// "low" (below its highest ascension) nothing of "sel", "plain" has no tree. The player holds 100 stones, no
// reset stone, 100 food and iron and 9 gems (4 paid).
class TalentCommandsTest : public GrowthServerFixture {
protected:
    // The design rows go in before data.Load, and the player comes after it because the heroes
    // name designs by base_id. gemRate is read here, so a derived fixture has to set it before
    // calling this method.
    void SetUp() override {
        GrowthServerFixture::SetUp();
        AddTalentDesign(data, gemRate);
        data.Load();
        Json heroes = Json::object();
        for (const Json& hero :
             {TalentHero("h", "sel3", "0122"), TalentHero("w", "sw3", "0022"), TalentHero("done", "short3", "01"),
              TalentHero("fresh", "sel3", "2222"), TalentHero("low", "sel3", "2222", 1),
              TalentHero("plain", "plain3", "2"), TalentHero("three", "sel3", "0002"), TalentHero("cut", "sel3", "0")})
            heroes[hero["id"].get<std::string>()] = hero;
        UsePlayer(Json{{"id", "p1"},
                       {"level", 10},
                       {"update_time", Now},
                       {"food", 100},
                       {"iron", 100},
                       {"channel_gem", {{"free", 5}, {"google", 4}}},
                       {"items", {{TalentStone, {{"id", TalentStone}, {"num", 100}}}}},
                       {"heroes", heroes}});
        // Computes the powers once at the start, so that a test comparing TalentPower before and
        // after a command starts from refreshed numbers.
        for (const auto& [id, hero] : *user->HeroDictionary) user->RefreshHeroPowerWithEquipment(id);
    }

    std::shared_ptr<ActivateTalentCommand> Activate(const std::string& hero, Side side) {
        return std::make_shared<ActivateTalentCommand>(Now, user, hero, side);
    }
    std::shared_ptr<ResetHeroTalentCommand> Reset(const std::string& hero, bool useGem) {
        return std::make_shared<ResetHeroTalentCommand>(Now, user, hero, useGem);
    }
    HeroData& HeroOf(const std::string& id) { return *user->GetHeroDataByGuid(id); }
    int32_t Stones() const { return user->GetItemCountByItemId(TalentStone); }
    // Sets an absolute count: a held record is overwritten in place, and AddItem runs only when
    // there is no record. A loop can therefore call it for each row without the counts piling up.
    void SetItem(const std::string& id, int32_t count) {
        if (ItemData* held = user->GetItemByItemId(id)) {
            held->itemNum = count;
        } else {
            user->AddItem(id, count);
        }
    }

    int32_t gemRate = 7;
};

// The talent text has one digit per layer, layer 0 first: 0 is the left side, 1 the right, 2
// unset. The next layer to learn is the first 2, so "0122" has layer 2 pending. On "sel" layers 1
// and 2 are both Select and layer 1 was learned on the right, so only the right side is accepted.
// On "sw" layer 1 is a Switch, so "0022" may go either way.
TEST_F(TalentCommandsTest, LearningRules) {
    struct Case {
        const char* what;
        const char* hero;
        Side side;
        int32_t code;
        int32_t stones = 100;
    };
    const Case cases[] = {
        {"two Select layers in a row continue on the side learned", "h", Side::RightSet, 0},
        {"the other side breaks the path", "h", Side::LeftSet, 242},
        {"after a Switch layer the left side", "w", Side::LeftSet, 0},
        {"after a Switch layer the right side", "w", Side::RightSet, 0},
        {"layer 0 without a path test", "fresh", Side::LeftSet, 0},
        {"the right side of a one-point layer", "fresh", Side::RightSet, 242},
        {"no side chosen", "h", Side::NotSet, 242},
        {"every layer learned", "done", Side::LeftSet, 241},
        {"a hero the player does not hold", "gone", Side::LeftSet, 239},
        {"below the highest ascension", "low", Side::LeftSet, 240},
        {"a design without a tree", "plain", Side::LeftSet, 240},
        {"the layer's stones short", "h", Side::RightSet, 120, 29},
        {"the layer's stones just enough", "h", Side::RightSet, 0, 30},
    };
    // All rows share one player, so the stone count is set again each time. The heroes are not
    // restored: "h" must still stand at "0122" after the table, as the pending layer checked below
    // expects.
    for (const Case& c : cases) {
        SetItem(TalentStone, c.stones);
        ExpectCode(Activate(c.hero, c.side), c.code, c.what);
    }
    auto command = Activate("h", Side::RightSet);
    EXPECT_EQ(command->GetPendingLayer(), -1) << "unknown before the check";
    ASSERT_EQ(command->GetResultCode(), 0);
    EXPECT_EQ(command->GetPendingLayer(), 2);
}

// Neither payment stands in for the other: with 100 free gems but no reset stone the item reset
// still answers 100. The "low" row holds a reset stone, so its 240 cannot be blamed on a missing
// payment.
TEST_F(TalentCommandsTest, ResetRules) {
    struct Case {
        const char* what;
        const char* hero;
        bool useGem;
        int32_t code;
        int32_t freeGems = 5;
        int32_t resetStones = 0;
    };
    // "h" has learned 10 + 20 stones: a gem price of ceil(30 / 7) = 5.
    const Case cases[] = {
        {"nothing learned", "fresh", true, 243},
        {"a hero the player does not hold", "gone", true, 239},
        {"below the highest ascension", "low", false, 240, 5, 1},
        {"a design without a tree", "plain", true, 240},
        {"gems (free and paid) equal to the price", "h", true, 0, 1},
        {"one gem fewer", "h", true, 100, 0},
        {"a single reset stone", "h", false, 0, 0, 1},
        {"no reset stone", "h", false, 100, 100, 0},
    };
    for (const Case& c : cases) {
        // Only the free gems vary; the 4 paid ones from SetUp stay. One free gem makes 1 + 4 = 5,
        // the exact price, and none leaves 4, one short.
        user->ChannelGem->Free = c.freeGems;
        SetItem(ResetStone, c.resetStones);
        ExpectCode(Reset(c.hero, c.useGem), c.code, c.what);
    }
}

TEST_F(TalentCommandsTest, LearningPaysTheLayerAndWritesTheSideInPlace) {
    server->Reply("activate_talent", Json::object());
    const int32_t powerBefore = HeroOf("h").TalentPower;
    Activate("h", Side::RightSet)->Execute();

    // These checks run before any wait for the server, so they show that Execute itself changes
    // the mirror: index 2 of the text turns from 2 to 1, and the layer's 30 stones, 5 food and 5
    // iron are gone.
    EXPECT_EQ(HeroOf("h").Talent(), "0112");
    EXPECT_EQ(Stones(), 70);
    EXPECT_EQ(user->Food, 95);
    EXPECT_EQ(user->Iron, 95);
    EXPECT_GT(HeroOf("h").TalentPower, powerBefore) << "the power is refreshed with the new point";
    ASSERT_EQ(SuccessesOf(Kind::LocalCheckSuccess).size(), 1u);
    auto info = SuccessesOf(Kind::LocalCheckSuccess)[0]->info.As<std::string>();
    ASSERT_TRUE(info);
    EXPECT_EQ(*info, "h");

    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "activate_talent");
    EXPECT_EQ(requests[0].parameters,
              Json::parse(R"({"time": 1000, "player_id": "p1", "hero_id": "h", "point_index": 1})"));
    // The reply arrives on its own time after Execute returns, so the test waits for it before
    // reading the success.
    ASSERT_TRUE(Until([&] { return !SuccessesOf(Kind::Response).empty(); }));
    EXPECT_FALSE(SuccessesOf(Kind::Response)[0]->info.HasValue());
    EXPECT_TRUE(failures.empty());
}

TEST_F(TalentCommandsTest, TheTextKeepsItsLengthThroughAWholeTreeAndItsReset) {
    SetItem(ResetStone, 1);
    const std::vector<std::string> expected = {"0222", "0022", "0002", "0000"};
    for (const std::string& talent : expected) {
        Activate("fresh", Side::LeftSet)->Execute();
        EXPECT_EQ(HeroOf("fresh").Talent(), talent);
    }
    EXPECT_EQ(Stones(), 0);
    // The four layers cost 10 + 20 + 30 + 40 = 100 stones, the whole stock. Completeness is still
    // what gets reported, not the empty stock.
    ExpectRefused(Activate("fresh", Side::LeftSet), 241, "complete");
    Reset("fresh", false)->Execute();
    EXPECT_EQ(HeroOf("fresh").Talent(), "2222");
    EXPECT_EQ(Stones(), 100) << "the item reset returns every stone";
    EXPECT_EQ(user->GetItemCountByItemId(ResetStone), 0);

    // A text shorter than the tree reads its missing layers as unset and is filled up when one is learned.
    Activate("cut", Side::RightSet)->Execute();
    // "cut" held just "0": layer 1 takes the new 1, and layers 2 and 3 are padded with 2. Its 20
    // stones come from the reset above, since the full tree had used up the stock.
    EXPECT_EQ(HeroOf("cut").Talent(), "0122");
}

TEST_F(TalentCommandsTest, AGemResetSpendsPaidGemsFirstAndReturnsTheRateOfTheBase) {
    server->Reply("reset_hero_talent", Json::object());
    Reset("h", true)->Execute();

    EXPECT_EQ(HeroOf("h").Talent(), "2222");
    EXPECT_EQ(user->ChannelGem->Android, 0) << "5 gems: the 4 paid ones first";
    EXPECT_EQ(user->ChannelGem->Free, 4);
    // The 100 stones held plus 15 returned. The other 15 of the 30 spent are lost, whereas an item
    // reset gives back all of them.
    EXPECT_EQ(Stones(), 115) << "ceil(30 x 5000 / 10000) stones back";
    ASSERT_EQ(SuccessesOf(Kind::LocalCheckSuccess).size(), 1u);
    EXPECT_EQ(*SuccessesOf(Kind::LocalCheckSuccess)[0]->info.As<std::string>(), "h");
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameters,
              Json::parse(R"({"time": 1000, "player_id": "p1", "hero_id": "h", "cost_type": 1})"));
}

TEST_F(TalentCommandsTest, AResetReturnsTheMaterialAsANewRecordWhenNoneIsHeld) {
    // Removes the whole record, not just its count, so the reset has to create one. The 30 stones
    // found afterwards are then all returned ones: 10 + 20 for the two layers of "h".
    user->ItemDictionary->erase(TalentStone);
    SetItem(ResetStone, 1);
    auto command = Reset("h", false);
    command->Execute();
    EXPECT_EQ(Stones(), 30);
    EXPECT_EQ(HeroOf("h").Talent(), "2222");
    // cost_type says how the reset was paid: 0 for the reset stone here, 1 for gems in the test
    // above.
    EXPECT_EQ(command->RequestData()[1].at("cost_type"), 0);
}

TEST_F(TalentCommandsTest, ResetNumbers) {
    // "three" has learned the layers of 10, 20 and 30 stones.
    const int32_t base = ResetHeroTalentCommand::GetReturnItemBaseNumber(*user, "three");
    // The base sums the stone costs of the learned layers only, so the fourth layer's 40 is not in
    // it. Both the gem price and the returned stones are worked out from this number.
    EXPECT_EQ(base, 60);
    EXPECT_EQ(ResetHeroTalentCommand::GetGemCostNumber(base), 9) << "ceil(60 / 7)";
    // 63 / 7 is exactly 9, so rounding up must not add a gem, while 60 / 7 = 8.57 reaches the same
    // 9 by rounding.
    EXPECT_EQ(ResetHeroTalentCommand::GetGemCostNumber(63), 9);
    EXPECT_EQ(ResetHeroTalentCommand::GetReturnItemNumber(base, true), 30);
    EXPECT_EQ(ResetHeroTalentCommand::GetReturnItemNumber(7, true), 4) << "rounded up";
    EXPECT_EQ(ResetHeroTalentCommand::GetReturnItemNumber(base, false), 60);
    // Zero stands both for a hero with nothing learned and for one not held, so the number alone
    // cannot tell the two apart.
    EXPECT_EQ(ResetHeroTalentCommand::GetReturnItemBaseNumber(*user, "fresh"), 0);
    EXPECT_EQ(ResetHeroTalentCommand::GetReturnItemBaseNumber(*user, "gone"), 0);
    EXPECT_TRUE(ResetHeroTalentCommand::HasEnoughGemForReset(*user, 9));
    EXPECT_FALSE(ResetHeroTalentCommand::HasEnoughGemForReset(*user, 10));
    EXPECT_EQ(ResetHeroTalentCommand::GetResetItemNumber(*user), 0);
    SetItem(ResetStone, 3);
    EXPECT_EQ(ResetHeroTalentCommand::GetResetItemNumber(*user), 3);
    const auto* layers = ResetHeroTalentCommand::GetTree(*user, "three");
    ASSERT_TRUE(layers);
    EXPECT_EQ(layers->size(), 4u);
    EXPECT_EQ(ResetHeroTalentCommand::GetReturnItemId(*layers), TalentStone);
    // A design without a tree gives null, so a caller has to test the pointer before using the
    // layers.
    EXPECT_EQ(ResetHeroTalentCommand::GetTree(*user, "plain"), nullptr);
}

TEST_F(TalentCommandsTest, TheStashedRequestsRebuildTheirCommands) {
    SetItem(ResetStone, 1);
    // The commands use different heroes and payments, 30 stones for "w" and 5 gems for "h", so
    // neither run can make the other fail.
    auto activate = Activate("w", Side::RightSet);
    auto reset = Reset("h", true);
    activate->Execute();
    reset->Execute();
    ASSERT_EQ(Received(2).size(), 2u);

    auto rebuiltActivate = std::dynamic_pointer_cast<ActivateTalentCommand>(Replayed(*activate));
    ASSERT_TRUE(rebuiltActivate);
    EXPECT_EQ(rebuiltActivate->HeroId, "w");
    EXPECT_EQ(rebuiltActivate->TalentItemSetting, Side::RightSet);
    EXPECT_EQ(rebuiltActivate->RequestData(), activate->RequestData());
    auto rebuiltReset = std::dynamic_pointer_cast<ResetHeroTalentCommand>(Replayed(*reset));
    ASSERT_TRUE(rebuiltReset);
    EXPECT_TRUE(rebuiltReset->UseGem);
    EXPECT_EQ(rebuiltReset->RequestData(), reset->RequestData());
    // A request without point_index, or with a number as hero_id as in the next check, gives no
    // command at all instead of a half-filled one.
    EXPECT_FALSE(
        AbstractUserCommand::GetCommandFromStringFunc(user, "activate_talent", Json::parse(R"({"hero_id": "w"})")));
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "reset_hero_talent",
                                                               Json::parse(R"({"hero_id": 3, "cost_type": 1})")));
}

class TalentCommandsWithoutGemRateTest : public TalentCommandsTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which hands the rate to AddTalentDesign and loads the
        // design; a later change would leave the rate at 7.
        gemRate = 0;
        TalentCommandsTest::SetUp();
    }
};

TEST_F(TalentCommandsWithoutGemRateTest, AGemRateOfZeroIsAClearErrorAndRefusesTheGemReset) {
    try {
        ResetHeroTalentCommand::GetGemCostNumber(30);
        ADD_FAILURE() << "a price was computed";
    } catch (const InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("ResetCostGemRate"), std::string::npos) << e.what();
    }
    // The capture has to exist before the command is checked, because the error is logged during
    // that check. Where the direct call above throws, the command answers 100 and logs an error
    // naming the same setting.
    testsupport::LogCapture log;
    ExpectRefused(Reset("h", true), 100, "no gem price");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ResetCostGemRate"));
    SetItem(ResetStone, 1);
    ExpectCode(Reset("h", false), 0, "the item reset does not need the rate");
}

}  // namespace

}  // namespace talent_commands_test

}  // namespace growth_tests
