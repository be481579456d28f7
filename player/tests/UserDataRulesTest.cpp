/*
 * Checks how the player record changes its own balances and holdings, and how the cost rules and
 * read-only views see the same data. Most tests load a user from a short JSON text, call one or
 * more methods, and compare the fields afterwards. Gem and jade spending needs no design data,
 * while items, avatar parts and passes are looked up in design tables that the fixture fills
 * first. Time-based grants take the user's UpdateTime or their stored period as the base, so the
 * tests can state exact ends.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "player/UserData.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

std::shared_ptr<UserData> Load(const char* json) { return UserData::GetUserDataFromJson(json); }

// Supplies the design rows for the tests that add items, avatar parts or pass time. Rows must be
// added before data.Load() is called at the end of SetUp.
class UserDataRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "lucky" differs from "plain" only in its type and auto_popup, and these make AddItem set
        // the lucky marks checked below.
        Json lucky = testsupport::ItemRow("lucky");
        lucky["type"] = "4";
        lucky["auto_popup"] = 1;
        data.Add("Item", testsupport::ItemRow("plain"));
        data.Add("Item", lucky);
        // The last argument is the lifetime added to the user's time: 0 makes "q" permanent, 600
        // makes "timed" expire.
        data.Add("PlayerAvatar", PlayerDesignData::AvatarRow("q", 1, 0));
        data.Add("PlayerAvatar", PlayerDesignData::AvatarRow("timed", 2, 600));
        data.Add("Pass", PlayerDesignData::PassRow("pass1", "p-max_food", 50));
        data.Add("Kingdom", PlayerDesignData::KingdomRow("k_second", 500, 1));
        data.Add("Kingdom", PlayerDesignData::KingdomRow("k_first", 500, 0));
        data.Load();
    }

    PlayerDesignData data;
};

}  // namespace

TEST(UserDataWalletTest, SpendsTakeThePaidChannelFirstAndRefusalsChangeNothing) {
    struct Case {
        int32_t spend;
        int32_t free, paid;  // after; -1: refused
    };
    // With 50 free and 30 paid, spending 40 takes the 30 paid first and then 10 free, leaving 40
    // and 0. Spending 80 empties both, 81 is one too many, and a negative amount is refused while
    // zero is allowed.
    for (const Case& c :
         {Case{40, 40, 0}, Case{80, 0, 0}, Case{20, 50, 10}, Case{0, 50, 30}, Case{81, -1, -1}, Case{-1, -1, -1}}) {
        // A new user for each case, so the amounts do not carry over from one spend to the next.
        auto user = Load(R"({"channel_gem": {"free": 50, "google": 30}, "channel_jade": {"free": 50, "google": 30}})");
        if (c.free < 0) {
            EXPECT_THROW(user->ConsumeGem(c.spend, PlatformType::Android), ArgumentException) << c.spend;
            EXPECT_THROW(user->ConsumeJade(c.spend, PlatformType::Android), ArgumentException) << c.spend;
            // The refusal comes before anything is taken, so a spend that is too large does not
            // use up the paid part first.
            EXPECT_EQ(user->ChannelGem->Free, 50);
            // The "google" amount in the JSON is the one held in the Android member.
            EXPECT_EQ(user->ChannelGem->Android, 30);
            continue;
        }
        user->ConsumeGem(c.spend, PlatformType::Android);
        user->ConsumeJade(c.spend, PlatformType::Android);
        EXPECT_EQ(user->ChannelGem->Free, c.free) << c.spend;
        EXPECT_EQ(user->ChannelGem->Android, c.paid) << c.spend;
        EXPECT_EQ(user->ChannelJade->Free, c.free) << c.spend;
        EXPECT_EQ(user->GetGem(), c.free + c.paid);
    }
}

TEST(UserDataWalletTest, AddsGoToTheirChannelAndNameTheBadArgument) {
    UserData user;
    user.AddGem(10, ChannelType::Free);
    user.AddGem(5, ChannelType::Android);
    user.AddJade(3, ChannelType::Free);
    EXPECT_EQ(user.ChannelGem->Free, 10);
    EXPECT_EQ(user.ChannelGem->Android, 5);
    EXPECT_EQ(user.GetJade(), 3);
    try {
        user.AddGem(10, ChannelType::Ios);
        ADD_FAILURE() << "the iOS channel is refused";
    } catch (const ArgumentException& e) {
        // The parameter name tells a refused channel apart from a refused amount, as both throw
        // the same exception type.
        EXPECT_EQ(e.ParamName, "channel");
    }
    try {
        user.ConsumeGem(1, PlatformType::Ios);
        ADD_FAILURE() << "the iOS platform is refused";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName, "platform");
    }
    EXPECT_THROW(user.AddJade(-1, ChannelType::Free), ArgumentException);
    // Still 10 free plus 5 paid: the refused iOS calls moved nothing.
    EXPECT_EQ(user.GetGem(), 15);
    EXPECT_EQ(user.GetJade(), 3);

    // A cost in gems goes through the same wallet: paid first.
    Cost price(Json::parse(R"([["c", ["p-gem", 7]]])"));
    ASSERT_EQ(price.Check(&user, nullptr), 0);
    // Of the 7 gems, 5 come from the Android channel and 2 from the free one, which leaves 0 and
    // 8.
    price.Consume(&user, nullptr, 0);
    EXPECT_EQ(user.ChannelGem->Android, 0);
    EXPECT_EQ(user.ChannelGem->Free, 8);
}

TEST_F(UserDataRulesTest, ItemsAreAddedAsNewAndSpentFromTheHeldRecord) {
    UserData user;
    user.AddItem("plain", 3);
    // This pointer is used until the end of the test, also after "lucky" has been added. Adding to
    // a held item must therefore update the record in place, and adding another item must not move
    // it.
    ItemData* plain = user.GetItemByItemId("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->itemNum, 3);
    EXPECT_EQ(plain->flag, -1) << "new to the player";
    EXPECT_FALSE(plain->gainLuckyItem);
    EXPECT_FALSE(user.NeedSearchItemDic);
    // Any value other than -1 will do here: a second add that marked the item as new again would
    // then show.
    plain->flag = 1;
    user.AddItem("plain", 2);
    EXPECT_EQ(plain->itemNum, 5);
    EXPECT_EQ(plain->flag, 1) << "a held record keeps its mark";
    user.CostItem("plain", 4);
    EXPECT_EQ(user.GetItemCountByItemId("plain"), 1);

    user.AddItem("lucky", 1);
    EXPECT_TRUE(user.GetItemByItemId("lucky")->gainLuckyItem);
    // Adding "plain" left this false, so it is the lucky item that raises it.
    EXPECT_TRUE(user.NeedSearchItemDic);

    EXPECT_THROW(user.AddItem("no_such_item", 1), KeyNotFoundException) << "the design record must exist";
    user.CostItem("lucky_not_held", 1);
    EXPECT_EQ(user.GetItemByItemId("lucky_not_held"), nullptr) << "spending an item not held changes nothing";
    EXPECT_EQ(user.GetItemByItemId("no_such_item"), nullptr);
    EXPECT_EQ(user.GetItemCountByItemId("no_such_item"), 0);

    // The rule vocabulary reaches the same records by item attribute.
    Cost twoPlain(Json::parse(R"([["c", ["i-plain", 2]]])"));
    // One "plain" is left after the spend and the cost needs two. Adding one more makes the same
    // check return 0.
    EXPECT_EQ(twoPlain.Check(&user, nullptr), CostCheckCode::ItemCount);
    user.AddItem("plain", 1);
    EXPECT_EQ(twoPlain.Check(&user, nullptr), 0);
    // The record's own indexer: "num" and "flag" keep 32 bits.
    plain->SetItem("num", 4294967303LL);
    // 4294967303 is 2 to the power of 32 plus 7, so the low 32 bits hold 7. An attribute name the
    // record does not know reads 0.
    EXPECT_EQ(plain->Item("num"), 7);
    EXPECT_EQ(plain->Item("other"), 0);
}

TEST(UserDataHeroTest, ConsumableHeroesLeaveOutLockedKeptAndTeamedHeroes) {
    auto user = Load(R"({
        "heroes": {"1": {"id": "1", "base_id": "h", "level": 5, "ascension_level": 1},
                   "2": {"id": "2", "base_id": "h", "is_lock": true},
                   "3": {"id": "3", "base_id": "h"},
                   "4": {"id": "4", "base_id": "h"},
                   "5": {"id": "5", "base_id": "h"},
                   "6": {"id": "6", "base_id": "h"},
                   "7": {"id": "7", "base_id": "other"},
                   "8": {"id": "8", "base_id": "h", "level": 2}},
        "teams": {"0": {"id": "0", "heroes": {"0": "4"}}},
        "arena_teams": {"0": {"id": "0", "heroes": {"1": "5"}}},
        "special_teams": {"7": {"t": {"id": "t", "heroes": {"0": "6"}}}}
    })");
    // Asks for heroes with base "h" while keeping hero 3. Hero 2 is locked, 4, 5 and 6 each stand
    // in a different kind of team, and 7 has another base, which leaves 1 and 8.
    auto list = user->GetConsumableHeroDataListByBaseId("h", "3");
    ASSERT_TRUE(list);
    std::vector<std::string> ids;
    for (const auto& hero : *list) ids.push_back(hero.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "8"}));
    EXPECT_EQ(list->front().AscensionLevel, 1);
    EXPECT_EQ(list->front().Level, 5);
    EXPECT_TRUE(user->IsHeroInTeam("6")) << "an event-tower team counts";
    // An empty base id gives no list at all, not an empty one, so callers must test the result
    // before reading it.
    EXPECT_FALSE(user->GetConsumableHeroDataListByBaseId("", "3"));

    user->RemoveHero("1");
    user->RemoveHero("not_held");
    // Eight heroes less one: the id that is not held is ignored.
    EXPECT_EQ(user->HeroDictionary->size(), 7u);
    EXPECT_EQ(user->Teams->get("0")->Heroes.size(), 1u) << "teams are not touched";
}

TEST_F(UserDataRulesTest, AvatarPartsAndPassTime) {
    auto user = Load(R"({"update_time": 1000, "avatars": {"q": 1}})");
    user->AddPlayerAvatar("timed");
    user->AddPlayerAvatar("q");
    user->AddPlayerAvatar("no_record");
    // The expiry is the user's UpdateTime plus the lifetime of the part, 1000 + 600.
    EXPECT_EQ(*user->LimitedTimeAvatars->get("timed"), 1600);
    EXPECT_FALSE(user->LimitedTimeAvatars->get("q")) << "a permanent part has no expiry";
    // "q" was already held and "no_record" has no design row, so only "timed" was added.
    EXPECT_EQ(user->Avatars->size(), 2u);
    user->UpdateTime = 1300;
    user->AddPlayerAvatar("timed");
    // Counted from the new time, 1300 + 600, and not added to the old expiry, which would give
    // 2200.
    EXPECT_EQ(*user->LimitedTimeAvatars->get("timed"), 1900) << "a repeated grant restarts the period";

    // A pass that has run out starts a new period and applies its bonus; a running one is extended.
    user->AddPassTime("pass1", 3600);
    // The reference is kept across the second AddPassTime, which extends the held pass in place.
    const PassData& pass = **user->Passes->get("pass1");
    EXPECT_EQ(pass.EndTime - pass.BeginTime, 3600);
    EXPECT_TRUE(pass.IsActive);
    EXPECT_EQ(user->MaxFood, 50);
    // Copied before the extension, because pass.EndTime changes with it.
    const int64_t end = pass.EndTime;
    user->AddPassTime("pass1", 100);
    EXPECT_EQ(pass.EndTime, end + 100);
    // A second application would make it 100.
    EXPECT_EQ(user->MaxFood, 50) << "the bonus is applied once";
    // An unknown pass throws, unlike an unknown avatar part, which is ignored.
    EXPECT_THROW(user->AddPassTime("no_pass", 1), KeyNotFoundException);
}

TEST(UserDataViewsTest, RuleViewsReadTheRecord) {
    auto user = Load(R"({
        "missions": {"m1": 2},
        "stages": {"s1": {"id": "s1", "stars": {"hard": 3}, "defaulted": 2, "fight_times": {"hard": 4, "easy": 9}}},
        "history_stages": {"r1": {"id": "r1"}},
        "quest_sets": {"a": {"id": "a", "stages": {"s1": {"id": "s1"}}}, "b": {"id": "b"}},
        "otp_buy_count": {"o1": 2},
        "equipments": {"e1": {"id": "e1", "base_id": "sword", "hero_id": "7"}, "e2": {"id": "e2", "base_id": "cap"}},
        "sku_buy_times": {"sku": 3},
        "summon_times": {"pool": 6},
        "friend_invite": {"id": "f", "friend_rewards": {"2": {}}, "invitor_rewards": {"5": {}}}
    })");
    EXPECT_EQ(user->GetTaskState("m1"), 2);
    // A mission without a record is reported as Unlocked, so callers get a state in either case.
    EXPECT_EQ(user->GetTaskState("absent"), static_cast<int32_t>(TaskState::Unlocked));
    const RuleStage* stage = user->GetCurrentStage("s1");
    ASSERT_TRUE(stage);
    EXPECT_TRUE(stage->HasStars("hard"));
    EXPECT_EQ(stage->GetDefaulted(), 2);
    EXPECT_EQ(stage->GetFightTimes("hard"), 4);
    EXPECT_EQ(stage->GetFightTimes("easy"), 0) << "a count without stars in the mode reads 0";
    EXPECT_TRUE(user->GetHistoryStage("r1"));
    EXPECT_FALSE(user->GetHistoryStage("s1"));
    const auto sets = user->GetQuestSetStages("s1");
    // One entry comes back for each quest set held, including "b", which does not contain the
    // stage and has its flag false.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(sets[0].Easy);
    EXPECT_FALSE(sets[0].Normal || sets[1].Easy);
    EXPECT_EQ(user->GetOneTimePackageBuyCount("o1"), 2);
    EXPECT_EQ(user->GetOneTimePackageBuyCount("o2"), 0);
    const auto equipment = user->GetEquipments();
    ASSERT_EQ(equipment.size(), 2u);
    // An equipment counts as worn when its record names a hero, as "e1" does with "7".
    EXPECT_TRUE(equipment[0].IsWear);
    EXPECT_FALSE(equipment[1].IsWear);
    EXPECT_EQ(user->GetSkuBuyTimes(std::string_view("sku")), 3);
    EXPECT_EQ(user->GetSummonTimes("pool"), 6);
    EXPECT_EQ(user->GetSummonTimes("never"), 0);
    EXPECT_TRUE(user->HasFriendInvite());
    EXPECT_TRUE(user->HasFriendReward(2));
    // The two reward dictionaries are separate: 5 is present for the inviter only. Their keys are
    // text in the JSON and are asked for by number.
    EXPECT_FALSE(user->HasFriendReward(5));
    EXPECT_TRUE(user->HasInviterReward(5));
    EXPECT_FALSE(user->HasPlayerLabels());
    // The labels are optional and absent after loading, so the dictionary has to be created before
    // an entry is added.
    user->PlayerLabels.emplace();
    user->PlayerLabels->emplace("vip", 3);
    EXPECT_EQ(user->GetPlayerLabel("vip"), 3);
    EXPECT_EQ(user->GetPlayerLabel("none"), 0);
}
