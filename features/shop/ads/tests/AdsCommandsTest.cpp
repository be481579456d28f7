// The advertisement commands: what the prize push grants and counts, what a push without data or with an
// unreadable reward leaves alone, the remind-me flag, the watch token and the chest with their requests,
// replies and stash rebuilds, and the tick's refill of the view counters.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/ShopCommands.h"
#include "features/shop/ads/BeforeWatchAdCommand.h"
#include "features/shop/ads/ChangeAdViewFlagCommand.h"
#include "features/shop/ads/ClaimAdBoxCommand.h"
#include "features/shop/ads/PushAdsRewardCommand.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// A player with view records "0" and "1" and building "7". Listeners on the global command events
// collect results into the vectors below, so a test checks both the player's data and what was
// announced.
class AdsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ad tower refills weekly, the world energy monthly; the watch tower has no row.
        data.Add("AdViewSetting", Json{{"id", "a0"}, {"ad_type", 0}, {"times", 5}, {"cycle_type", 1}});
        // A second row for kind 0 with different numbers: the refill test expects 5 views, not 9,
        // so it notices if a later row wins.
        data.Add("AdViewSetting", Json{{"id", "a0b"}, {"ad_type", 0}, {"times", 9}, {"cycle_type", 0}});
        data.Add("AdViewSetting", Json{{"id", "a1"}, {"ad_type", 1}, {"times", 3}, {"cycle_type", 2}});
        data.Load();
        RegisterShopCommands();
        // The listeners sit on static events and capture this fixture, so they must not stay
        // registered once it is destroyed.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            // The pushed prize is taken at the local check, as it never gets a reply; the chest's
            // is taken at its response. A null result is pushed too, so the size of prizes counts
            // events, not rewards.
            if (kind == Kind::LocalCheckSuccess && c.Name() == std::optional<std::string>("push_ad_prize"))
                prizes.push_back(info.As<YieldResult>());
            if (kind == Kind::Response && c.Name() == std::optional<std::string>("claim_ad_box"))
                prizes.push_back(info.As<YieldResult>());
            if (kind == Kind::Response && c.Name() == std::optional<std::string>("before_watch_ad"))
                if (auto token = info.As<std::string>()) tokens.push_back(*token);
            // The kind is not checked here: an entry is true when the change information is this
            // very player object.
            if (c.Name() == std::optional<std::string>("ad_state_reset_command"))
                refills.push_back(info.As<UserData>() == user);
        });
        AbstractCommand::ExecuteFailEvent.Add(
            [this](AbstractCommand& c, Kind, int32_t code) { failures.push_back(c.Name().value_or("") + " " + std::to_string(code)); });
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { sent.push_back(c.Name().value_or("")); });
        // The starting times 5 and 20 and the stocks 500 and 300 differ from what the commands
        // write, so an untouched field can be told from a reset one.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100,
            "ad_views": {"0": {"remain_times": 1, "current_box_times": 2, "last_watch_time": 5, "show_flag": false},
                         "1": {"remain_times": 0, "current_box_times": 0, "last_watch_time": 5}},
            "buildings": {"7": {"base_id": "1", "level": 1, "resource_collect_time": 20,
                                "last_collect_watch_tower_time": 20, "accumulate_food": 500,
                                "accumulate_iron": 300}}})");
    }
    void TearDown() override {
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // The pushed prize as the push listener builds it, executed.
    void Push(const Json& push) {
        // Builds through the registered builder, so the reading of the push is tested too. A
        // failed ASSERT leaves only this helper, and the calling test runs on.
        auto command = AbstractUserCommand::GetCommandFromStringFunc(user, "push_ad_prize", push);
        ASSERT_TRUE(std::dynamic_pointer_cast<PushAdsRewardCommand>(command));
        EXPECT_EQ(command->Time, 100) << "at the player's clock";
        command->Execute();
    }
    // A reply text through the command's response step.
    static void Reply(AbstractCommand& command, std::string_view text) { command.ResponseProcess(text); }
    // The lookup is dereferenced unchecked, so the kind must be one the player holds, "0" or "1"
    // here.
    const AdView& View(const char* kind) { return *user->AdViewDic->get(kind); }
    BuildingData& Building() { return **user->Buildings->get("7"); }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::shared_ptr<YieldResult>> prizes;
    std::vector<std::string> sent;
    std::vector<std::string> tokens;
    std::vector<bool> refills;
    std::vector<std::string> failures;
};

}  // namespace

TEST_F(AdsCommandsTest, ThePrizeGrantsItsRewardRestartsItsBuildingAndCountsTheView) {
    // The reward travels as JSON text inside a string. For slot 0 the views left go from 1 to 0,
    // the chest count from 2 to 3 and the watch time from 5 to 100. The pushed food of 40 replaces
    // the 500 in the building and is not added to it.
    Push(Json{{"yield_result", R"([["u", ["p-gem", 7]]])"},
              {"building_id", "7"},
              {"accumulate_food", 40},
              {"ad_view_type", "0"}});
    EXPECT_EQ(user->GetGem(), 7);
    EXPECT_EQ(Building().ResourceCollectTime, 100);
    EXPECT_EQ(Building().LastCollectWatchTowerTime, 100);
    EXPECT_EQ(Building().AccumulateFood, 40);
    EXPECT_EQ(Building().AccumulateIron, 0) << "absent counts 0";
    EXPECT_EQ(View("0").AdRemainTimes, 0);
    EXPECT_EQ(View("0").CurrentBoxTimes, 3);
    EXPECT_EQ(View("0").LastWatchTime, 100);
    EXPECT_EQ(View("1").CurrentBoxTimes, 0) << "another slot is left alone";
    ASSERT_EQ(prizes.size(), 1u);
    ASSERT_TRUE(prizes[0]);
    EXPECT_EQ(prizes[0]->Items.size(), 1u) << "the full reward is the change information";

    // A slot with no views left stays at 0 and still counts towards its chest; an empty building id and an
    // unknown slot touch nothing.
    Building().AccumulateFood = 900;
    // This push carries no food amount, and an absent amount counts 0, so a wrongly touched
    // building would fall from 900 to 0.
    Push(Json{{"yield_result", "[]"}, {"building_id", ""}, {"ad_view_type", "1"}});
    EXPECT_EQ(View("1").AdRemainTimes, 0);
    EXPECT_EQ(View("1").CurrentBoxTimes, 1);
    EXPECT_EQ(Building().AccumulateFood, 900);
    // Neither slot "2" nor building "99" is held by the player; the sizes checked next prove that
    // looking them up creates no entry.
    Push(Json{{"ad_view_type", "2"}, {"building_id", "99"}});
    EXPECT_EQ(user->AdViewDic->size(), 2u);
    EXPECT_FALSE(user->Buildings->contains("99"));
    EXPECT_TRUE(sent.empty()) << "automatic, never sent";
}

TEST_F(AdsCommandsTest, APushWithoutDataOrWithAnUnreadableRewardChangesNothing) {
    testsupport::LogCapture log;
    Push(Json());
    Push(Json::object());
    // The building and slot are valid here, so the broken reward text alone has to hold back the
    // whole push, not just the grant.
    Push(Json{{"yield_result", "[1,"}, {"building_id", "7"}, {"ad_view_type", "0"}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "push_ad_prize"));
    EXPECT_EQ(View("0").AdRemainTimes, 1);
    EXPECT_EQ(View("0").CurrentBoxTimes, 2);
    EXPECT_EQ(Building().AccumulateFood, 500);
    EXPECT_EQ(Building().ResourceCollectTime, 20);
    // Each of the three pushes still announces success, only with a null result, so a listener
    // must test the prize before using it.
    ASSERT_EQ(prizes.size(), 3u);
    EXPECT_FALSE(prizes[0] || prizes[1] || prizes[2]) << "no reward to show";
}

TEST_F(AdsCommandsTest, TheRemindFlagIsSentStashedSetLocallyAndRebuiltFromItsStash) {
    // Built by name through the catalogue, with the player passed as its base type, so this also
    // covers the command's registration.
    auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, AdViewTypeEnum, bool>(
        "change_ad_view_flag", 100, user, AdViewTypeEnum::Ad_Tower, true);
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->NeedStash());
    const Json request = command->RequestData();
    // The whole text is compared, so the order of the keys counts; ordered_json keeps them as
    // inserted. The kind goes out as the string "0", the flag as a boolean.
    EXPECT_EQ(request.dump(), R"(["change_ad_view_flag",{"time":100,"player_id":"p1","ad_type":"0","is_show":true}])");
    command->Execute();
    EXPECT_TRUE(View("0").AdShowFlag);
    EXPECT_EQ(sent, (std::vector<std::string>{"change_ad_view_flag"}));

    // A kind the player holds no record of is left without one.
    std::make_shared<ChangeAdViewFlagCommand>(100, user, AdViewTypeEnum::Watch_Tower, true)->Execute();
    EXPECT_FALSE(user->AdViewDic->contains("2"));

    // Element 0 of a request is the command name and element 1 its arguments, which is the form
    // the builder reads. A rebuilt command has to produce the identical request.
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "change_ad_view_flag", request[1]);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RequestData(), request);
    // One fault each: kind "5", a kind given as a number, a flag given as text, and arguments
    // holding only the time. The builder answers each with null instead of a command with default
    // values.
    for (const char* stashed :
         {R"({"time": 100, "ad_type": "5", "is_show": true})", R"({"time": 100, "ad_type": 0, "is_show": true})",
          R"({"time": 100, "ad_type": "0", "is_show": "yes"})", R"({"time": 100})"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "change_ad_view_flag", Json::parse(stashed)))
            << stashed;
    EXPECT_TRUE(CommandCatalogue::Check(100, user).empty());
}

TEST_F(AdsCommandsTest, TheWatchTokenRequestCarriesTheDescriptionAndItsReplyTheToken) {
    auto command = std::make_shared<BeforeWatchAdCommand>(100, user, AdViewTypeEnum::Ad_Tower, "0.35", "netA");
    const Json request = command->RequestData();
    EXPECT_EQ(request.dump(),
              R"(["before_watch_ad",{"time":100,"player_id":"p1","ad_type":"0","price":"0.35","ad_channel":"netA"}])");
    EXPECT_TRUE(command->NeedStash());
    // The token becomes the change information of the response event, where the fixture's listener
    // picks it up as a string.
    Reply(*command, R"(["before_watch_ad",{"status":0,"token":"tk-1"}])");
    EXPECT_EQ(tokens, (std::vector<std::string>{"tk-1"}));

    // A reply without a token is unreadable: a failure, so the screens stop waiting.
    testsupport::LogCapture log;
    // The status is 0, so the -1 recorded below comes from the client's own reading of the reply
    // and not from the server.
    Reply(*command, R"(["before_watch_ad",{"status":0}])");
    EXPECT_EQ(tokens.size(), 1u);
    EXPECT_EQ(failures, (std::vector<std::string>{"before_watch_ad -1"}));

    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "before_watch_ad", request[1]);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RequestData(), request);
    // In turn: no channel, kind "7", and a price given as a number. An empty price is valid in
    // itself, since an advertisement loaded without a description sends one.
    for (const char* stashed : {R"({"time": 100, "ad_type": "0", "price": ""})",
                                R"({"time": 100, "ad_type": "7", "price": "", "ad_channel": ""})",
                                R"({"time": 100, "ad_type": "0", "price": 1, "ad_channel": ""})"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "before_watch_ad", Json::parse(stashed)))
            << stashed;
    EXPECT_TRUE(CommandCatalogue::Check(100, user).empty());
}

TEST_F(AdsCommandsTest, TheChestReplySetsTheCountGrantsTheRewardAsBoughtAndCarriesIt) {
    auto command = std::make_shared<ClaimAdBoxCommand>(100, user, AdViewTypeEnum::Ad_Tower);
    const Json request = command->RequestData();
    EXPECT_EQ(request.dump(), R"(["claim_ad_box",{"time":100,"player_id":"p1","ad_type":"0"}])");
    // The reward is JSON text within the reply's JSON, hence the escaped quotes. "num" is the new
    // chest count itself and not an amount to subtract, as the next reply shows: without it the
    // count goes from 1 to 0.
    Reply(*command, R"(["claim_ad_box",{"status":0,"num":1,"yield_result":"[[\"u\", [\"p-gem\", 4]]]"}])");
    EXPECT_EQ(View("0").CurrentBoxTimes, 1);
    EXPECT_EQ(user->GetGem(), 4);
    ASSERT_EQ(prizes.size(), 1u);
    ASSERT_TRUE(prizes[0]);
    EXPECT_EQ(prizes[0]->Items.size(), 1u);

    // Without "num" the count falls to 0; an unreadable reward changes nothing and fails.
    Reply(*command, R"(["claim_ad_box",{"status":0}])");
    EXPECT_EQ(View("0").CurrentBoxTimes, 0);
    // A count of 6 differs from both the reply's 2 and the default 0, so it survives only if the
    // reward is read before the count is written. The reward here is a number where text is
    // expected.
    user->AdViewDic->get("0")->CurrentBoxTimes = 6;
    testsupport::LogCapture log;
    Reply(*command, R"(["claim_ad_box",{"status":0,"num":2,"yield_result":7}])");
    EXPECT_EQ(View("0").CurrentBoxTimes, 6);
    EXPECT_EQ(failures, (std::vector<std::string>{"claim_ad_box -1"}));

    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "claim_ad_box", request[1]);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RequestData(), request);
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "claim_ad_box", Json{{"time", 100}}));
}

// The tick issues the refill once the ad tower's reset time is reached, one cycle per refill from the old
// reset time until it lies ahead again, by each kind's first settings row.
TEST_F(AdsCommandsTest, TheTickRefillsTheViewsOncePerCyclePassed) {
    // Seconds: 7 and 30 days of 86400 each. The monthly cycle is a fixed 30 days, not a calendar
    // month.
    constexpr int64_t Week = 604800;
    constexpr int64_t Month = 2592000;
    AdView& tower = *user->AdViewDic->get("0");
    AdView& energy = *user->AdViewDic->get("1");
    tower.AdRemainTimes = 0;
    tower.AdResetTime = 1000;
    energy.AdResetTime = 500;
    // One second before the ad tower's reset time. The world energy's own reset time of 500 has
    // already passed, yet nothing is issued: the ad tower's time alone triggers the refill.
    user->Update(999);
    EXPECT_TRUE(refills.empty());
    EXPECT_EQ(tower.AdRemainTimes, 0);

    // The ad tower's reset time moves from 1000 to 1000 + 1, + 2 and + 3 weeks. At 1000 + 2 weeks
    // the third refill is still due, because a reset time equal to now counts as reached; the next
    // lies ahead and ends the run.
    user->Update(1000 + 2 * Week);
    EXPECT_EQ(refills, (std::vector<bool>{true, true, true})) << "three cycles reached; the player data as change";
    EXPECT_EQ(tower.AdRemainTimes, 5) << "the first row of the kind";
    EXPECT_EQ(tower.AdResetTime, 1000 + 3 * Week);
    EXPECT_EQ(energy.AdRemainTimes, 3);
    // Each of the three refills also moves the world energy by one of its own cycles, so it
    // advances three months although only two weeks went by.
    EXPECT_EQ(energy.AdResetTime, 500 + 3 * Month);
    EXPECT_TRUE(sent.empty()) << "automatic, never sent";

    // Without an ad tower row the refill could not move the reset time: nothing is issued.
    GdsManager::IdAdViewSettingDictionary = nullptr;
    refills.clear();
    // Ten weeks is well past the reset time left at three weeks, so only the absent settings can
    // explain that no refill comes.
    user->Update(1000 + 10 * Week);
    EXPECT_TRUE(refills.empty());
}
