/*
 * Checks how a server reply becomes a reward and how that reward reaches the player. Construction
 * parses the reply and rejects a wrong shape; granting then looks up the design ids, sets the
 * coupon discount, pays the items and adds heroes, troops and equipment under the ids the server
 * gave. Granting is all or nothing: one unknown id leaves the player unchanged. The last tests
 * cover the combined list of a reward and the channel totals of gems and jade.
 */
#include "player/CommonRewardsGain.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "gamedata/rules/Yield.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// The player starts with 5 free gems and 2 in the "google" channel, which the code reads as
// Android. The load time of 1000 and the discount duration of 3600 are the base for the end times
// checked below.
class CommonRewardsGainTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
        data.AddEquipmentBasics();
        data.Add("Troop", PlayerDesignData::TroopRow("red1", 1, 3));
        data.Add("CyclePackageDiscountSetting", Json::parse(R"({"id": "1", "name": "", "duration": 3600})"));
        data.Load();
        user = UserData::GetUserDataFromJson(
            R"({"update_time": 1000, "food": 1107, "channel_gem": {"free": 5, "google": 2}})");
    }

    // The ids of the items, or their types where they have none.
    static std::vector<std::string> Ids(const std::shared_ptr<YieldResult>& yield) {
        // An item with neither id nor type gives an empty string, so the list keeps one entry per
        // item and the order can be compared.
        std::vector<std::string> ids;
        for (const auto& item : yield->Items) ids.push_back(item->Id.value_or(item->Type.value_or("")));
        return ids;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(CommonRewardsGainTest, CouponItemsSetTheDiscountAndTheRestIsGrantedInTheChannel) {
    // Gems won in play always go to the free channel; the share of the food gap ("ap") goes to the given one.
    const Json reply = Json::parse(R"({"yield_result":
        "[[\"u\", [\"p-gem\", 100]], [\"cpd\", [\"P\", 1]], [\"ap\", [\"gem\", \"food\", 10000]]]"})");
    for (ChannelType channel : {ChannelType::Free, ChannelType::Android}) {
        // Builds a fresh player for each channel; otherwise the second pass would start with the
        // gems and discount of the first.
        SetUp();
        // Measured before the grant, because the reward itself changes the gems this gap is
        // computed from.
        const int32_t share = static_cast<int32_t>(user->Food - user->Item("gem"));
        ASSERT_GT(share, 0);
        CommonRewardsGain reward(reply);
        reward.GainRewards(*user, channel);
        // The 100 gems land in the free channel in both passes, 5 + 100 = 105, and only the share
        // follows the channel passed in.
        EXPECT_EQ(user->ChannelGem->Free, 105 + (channel == ChannelType::Free ? share : 0));
        EXPECT_EQ(user->ChannelGem->Android, 2 + (channel == ChannelType::Android ? share : 0));
        ASSERT_TRUE(user->CyclePackageDiscount) << "created when there is none";
        EXPECT_EQ(user->CyclePackageDiscount->CypId, "P");
        EXPECT_EQ(user->CyclePackageDiscount->Count, 1);
        EXPECT_EQ(user->CyclePackageDiscount->EndTime, 1000 + 3600);
    }

    const int32_t paid = user->ChannelGem->Android;
    // An existing discount is updated in place: the count goes from 4 to 5, the id is replaced,
    // and the end is counted anew from the player's current time, giving 8600 rather than 4600
    // plus another duration.
    user->CyclePackageDiscount->Count = 4;
    user->UpdateTime = 5000;
    CommonRewardsGain(Json::parse(R"({"yield_result": [["cpd", ["Q", 1]]]})")).GainRewardsByCharge(*user);
    EXPECT_EQ(user->CyclePackageDiscount->CypId, "Q") << "the yield may also arrive as the array itself";
    EXPECT_EQ(user->CyclePackageDiscount->Count, 5);
    EXPECT_EQ(user->CyclePackageDiscount->EndTime, 5000 + 3600);
    EXPECT_EQ(user->ChannelGem->Android, paid) << "the coupon is not granted as an item";
}

TEST_F(CommonRewardsGainTest, InstancesAreAddedAfterTheItemsWithTheServersIds) {
    // The members map the server's instance id to a design id. Two heroes of the same design are
    // therefore two entries, not a duplicate.
    CommonRewardsGain reward(Json::parse(R"({"yield_result": "[[\"u\", [\"p-gem\", 1]]]",
        "heroes": {"57": "h5", "58": "h5"}, "equipments": {"e9": "w5"}, "troops": null})"));
    EXPECT_FALSE(reward.Troops) << "a null member stays none";
    reward.GainRewards(*user, ChannelType::Free);

    const HeroData* hero = user->GetHeroDataByGuid("57");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->BaseId, "h5");
    EXPECT_EQ(hero->Flag, -1) << "a new hero";
    EXPECT_NE(user->GetHeroDataByGuid("58"), nullptr);
    EXPECT_EQ(*user->ActivateHero->get("h5"), 1) << "the handbook marks the design";
    EXPECT_EQ(user->GetEquipment("e9")->BaseId, "w5");
    EXPECT_EQ(user->GetEquipment("e9")->Level, 1);
    EXPECT_EQ(user->ChannelGem->Free, 6) << "a reply without troops grants the rest";

    // A reply without a yield is valid: YieldResult stays null and the troops are still granted.
    CommonRewardsGain troops(Json::parse(R"({"troops": {"t3": "red1"}})"));
    EXPECT_FALSE(troops.YieldResult);
    troops.GainRewards(*user, ChannelType::Free);
    ASSERT_NE(user->GetTroopDataById("t3"), nullptr);
    EXPECT_EQ(user->GetTroopDataById("t3")->BaseId, "red1");

    // The first three replies fail while being read: a list where a map is expected, a yield
    // string cut short, and a reply that is not an object. The fourth has a valid shape and fails
    // only when its design id is looked up.
    EXPECT_THROW(CommonRewardsGain(Json::parse(R"({"heroes": ["h5"]})")), record_json::JsonReadError);
    EXPECT_THROW(CommonRewardsGain(Json::parse(R"({"yield_result": "[1,"})")), FormatException);
    // The cast keeps this an expression; without it the statement has the form of a declaration.
    EXPECT_THROW((void)CommonRewardsGain(Json::array()), record_json::JsonReadError);
    EXPECT_THROW(CommonRewardsGain(Json::parse(R"({"heroes": {"1": "nobody"}})")).GainRewards(*user, ChannelType::Free),
                 KeyNotFoundException);
}

TEST_F(CommonRewardsGainTest, AnUnknownDesignIdRefusesTheWholeRewardAndIsNamed) {
    const auto gems = [&] { return user->ChannelGem->Free; };
    struct Case {
        const char* reply;
        const char* named;
    };
    // Most replies pair a known id with an unknown one, to show that the known one is not granted
    // either. The message names all unknown ids, heroes before equipment whatever their order in
    // the reply. An unknown item is refused even with an amount of 0.
    for (const Case& c : {
             Case{R"({"heroes": {"57": "h5", "58": "nobody"}})", "hero nobody"},
             Case{R"({"troops": {"t1": "red1", "t2": "blue"}})", "troop blue"},
             Case{R"({"equipments": {"e1": "w5", "e2": "x"}, "heroes": {"59": "gone"}})", "hero gone, equipment x"},
             // An item the bag cannot take: the gem before it is not granted either.
             Case{R"({"yield_result": "[[\"u\", [\"p-gem\", 3]], [\"u\", [\"i-no_such_item\", 2]]]",
                      "heroes": {"57": "h5"}})",
                  "item no_such_item"},
             Case{R"({"yield_result": "[[\"u\", [\"p-gem\", 3]], [\"u\", [\"i-none_at_all\", 0]]]"})",
                  "item none_at_all"},
         }) {
        SCOPED_TRACE(c.reply);
        Json reply = Json::parse(c.reply);
        // Gives replies without a yield three gems, so that the unchanged gem count below proves
        // something for them too.
        if (!reply.contains("yield_result")) reply["yield_result"] = R"([["u", ["p-gem", 3]]])";
        const CommonRewardsGain reward(reply);
        // The cases share one player, which works because a refused reward changes nothing; the
        // count is still taken afresh for each case.
        const int64_t before = gems();
        try {
            reward.GainRewards(*user, ChannelType::Free);
            ADD_FAILURE() << "granted";
        } catch (const KeyNotFoundException& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(gems(), before) << "no item is granted";
        EXPECT_FALSE(user->GetHeroDataByGuid("57"));
        EXPECT_FALSE(user->GetTroopDataById("t1"));
        EXPECT_FALSE(user->Equipments && user->Equipments->contains("e1"));
    }
}

TEST_F(CommonRewardsGainTest, TheFullYieldListsItemsThenHeroesTroopsAndEquipment) {
    auto items = std::make_shared<YieldResult>(R"([["u", ["p-gem", 3]]])");
    // Two pieces of equipment share the design w5 and must show as two entries, since each
    // instance is listed with value 1 and not merged.
    CommonRewardsGain reward(items, Dict<std::string>{{"1", "h5"}}, Dict<std::string>{{"2", "red1"}},
                             Dict<std::string>{{"3", "w5"}, {"4", "w5"}});
    auto full = reward.GetFullYield();
    EXPECT_EQ(Ids(full), (std::vector<std::string>{"u-p-gem", "h-h5", "t-red1", "e-w5", "e-w5"}));
    EXPECT_EQ(full->Items[1]->Value, 1);
    EXPECT_NE(full->Items[0], items->Items[0]) << "a copy: the reply's own items stay untouched";
    EXPECT_EQ(items->Items.size(), 1u);
    // A reward with no parts gives an empty yield, not null, so callers can read it without a
    // check.
    EXPECT_TRUE(CommonRewardsGain(nullptr, std::nullopt, std::nullopt, std::nullopt).GetFullYield()->IsEmpty());
}

TEST(ChannelTotalTest, GemsAndJadeAreBothChannelsSummedWithoutWrapping) {
    ChannelGem gem;
    gem.Free = 50;
    gem.Android = 30;
    EXPECT_EQ(gem.Gem(), 80);
    ChannelJade jade;
    jade.Free = INT32_MAX;
    jade.Android = 1;
    // The sum is 2147483648, one more than int32_t can hold, so both the total and the expected
    // value are computed in 64 bits.
    EXPECT_EQ(jade.Jade(), int64_t{INT32_MAX} + 1);
}
