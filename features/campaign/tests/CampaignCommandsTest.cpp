// The campaign's difficulty, unlock and star-chest commands against the loopback game server: the rule check
// and the request of the difficulty choice, the replies of the two claims and the stash rows that rebuild all
// three from their stashed requests.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "features/campaign/commands/CollectProvinceStarRewardCommand.h"
#include "features/campaign/commands/GetStageModeUnlockYieldCommand.h"
#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "gamedata/rules/Yield.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LogCapture.h"
#include "ui/params/ForcePopupParams.h"

namespace {

using namespace campaign_test;

// A reward list with one element worth 3 gems. The tests parse it before putting it in a reply;
// passed unparsed, it serves as the malformed reply whose reward is a text.
constexpr const char* kGem = R"([["u", ["p-gem", 3]]])";

// Returns the names in the order the object holds them, so comparing with a list also checks the
// order in which the parameters were written.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

class CampaignCommandsTest : public CampaignServerFixture {
protected:
    // A player with 10 free gems, the base of all gem sums below. Further members are given as
    // JSON text without a leading comma; the comma is added only when there are some, since a
    // trailing one would not parse.
    std::shared_ptr<UserData> GemPlayer(const std::string& members = "") {
        return Player(R"("channel_gem": {"free": 10})" + (members.empty() ? std::string() : ", " + members));
    }
    // Both lookups use at, so a province or mode without a record fails the test instead of
    // reading as an empty mask. Call it only once a claim should have made the record.
    int32_t HardMask(const std::string& province) const {
        return user->StageProvinces->at(province).GainedStars->at(Mode::Hard);
    }
};

// Each case builds a fresh player and sends one choice for season "1". An expected code of 0 means
// the choice is accepted and sent; any other code is the refusal expected from the local check.
TEST_F(CampaignCommandsTest, TheDifficultyChoiceIsCheckedInItsOrderAndARefusalSendsAndChangesNothing) {
    struct Case {
        const char* what;
        const char* members;
        Mode mode;
        int32_t code;
    };
    // Easy needs no unlock and may be chosen again. The other modes need a true entry for this
    // very season: a missing map, another season, a missing mode and a false value all give 50001.
    // Only an unlocked mode can reach 50002, for being chosen already; having Hard chosen does not
    // stop a change to Normal.
    const Case cases[] = {
        {"Easy while Easy is chosen", R"("selected_season_difficulty": {"1": "Easy"})", Mode::Easy, 0},
        {"Easy without any unlock", R"("selected_season_difficulty": {})", Mode::Easy, 0},
        {"Normal not unlocked", R"("extra_difficulty": {"1": {"Normal": false}})", Mode::Normal, 50001},
        {"Normal unlocked in another season only", R"("extra_difficulty": {"2": {"Normal": true}})", Mode::Normal,
         50001},
        {"Normal of an unlocked season without its entry", R"("extra_difficulty": {"1": {"Hard": true}})", Mode::Normal,
         50001},
        {"Normal already chosen",
         R"("extra_difficulty": {"1": {"Normal": true}}, "selected_season_difficulty": {"1": "Normal"})", Mode::Normal,
         50002},
        {"Normal over Hard",
         R"("extra_difficulty": {"1": {"Normal": true}}, "selected_season_difficulty": {"1": "Hard"})", Mode::Normal,
         0},
        {"Normal without a choice", R"("extra_difficulty": {"1": {"Normal": true}})", Mode::Normal, 0},
        {"Normal without an unlock map", "", Mode::Normal, 50001},
        {"Hard without an unlock map", "", Mode::Hard, 50001},
        {"Titan without an unlock map", "", Mode::Titan, 50001},
    };
    for (const Case& c : cases) {
        Player(c.members);
        // A full copy of the player as JSON, so the later comparison covers every member and not
        // only the chosen difficulty.
        const Json before = *user;
        successes.clear();
        failures.clear();
        // The server keeps its requests across the cases, so each case measures from the count at
        // its start.
        const size_t sent = server.Requests().size();
        auto command = std::make_shared<SaveSeasonDifficultyCommand>(1000, user, "1", c.mode);
        command->Execute();
        if (c.code != 0) {
            // A request sent by mistake would need some frames to arrive, so the count is read
            // only after a few.
            h.StepFrames(3);
            EXPECT_EQ(server.Requests().size(), sent) << c.what << ": nothing is sent";
            EXPECT_EQ(Json(*user), before) << c.what << ": the mirror is as it was";
            ASSERT_EQ(failures.size(), 1u) << c.what;
            // A refusal by the local check is reported under this kind, which sets it apart from
            // the Server kind used for refused or unreadable replies.
            EXPECT_EQ(failures[0].kind, Kind::LocalCheckSuccess) << c.what;
            EXPECT_EQ(failures[0].code, c.code) << c.what;
            EXPECT_TRUE(successes.empty()) << c.what;
            continue;
        }
        // The choice is written with the local check, before the reply.
        EXPECT_EQ(user->SelectedSeasonDifficulty->at("1"), c.mode) << c.what;
        // Waits for this case's own request to be answered; it is then the last one the server
        // holds.
        UntilAnswered(sent + 1);
        const auto request = server.Requests().back();
        EXPECT_EQ(request.name, "save_season_difficulty") << c.what;
        EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "season_id", "stage_mode"}))
            << c.what;
        EXPECT_EQ(request.parameters["season_id"], "1") << c.what;
        // The request carries the mode in its text form, while the player's own record above is
        // compared with the enum value.
        EXPECT_EQ(request.parameters["stage_mode"], Stage::ModeKey(c.mode)) << c.what;
        EXPECT_TRUE(failures.empty()) << c.what;
        const Success* reply = SuccessOf("save_season_difficulty", Kind::Response);
        ASSERT_NE(reply, nullptr) << c.what;
        EXPECT_FALSE(reply->info.HasValue()) << c.what << ": the reply carries no data";
    }
}

// The claim is made with 30 stars and box index 1. The whole parameter object is compared, so a
// box member added to the request would fail here. The player and the province merely share the id
// "p1".
TEST_F(CampaignCommandsTest, TheChestRequestNamesTheChestByItsStarCountAndNotByItsBox) {
    GemPlayer();
    Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p1", Mode::Titan, 30, 1));
    const auto request = server.Requests().back();
    EXPECT_EQ(request.name, "collect_province_star_reward");
    EXPECT_EQ(
        request.parameters,
        (Json{{"time", 1000}, {"player_id", "p1"}, {"province_id", "p1"}, {"stage_mode", "titan"}, {"star", 30}}));
    Run(std::make_shared<GetStageModeUnlockYieldCommand>(1000, user, "2", Mode::Hard));
    EXPECT_EQ(server.Requests().back().parameters,
              (Json{{"time", 1000}, {"player_id", "p1"}, {"season_id", "2"}, {"stage_mode", "hard"}}));
}

// The expected maps are keyed by season and then by the mode's number as text: Hard is written as
// "2" and Normal as "1". Whatever the player had unlocked before must survive, and a false entry
// must turn true.
TEST_F(CampaignCommandsTest, AnUnlockReplyGrantsMarksTheModeAndHandsTheRecordOn) {
    // Set once, as the same reply answers the request of every case.
    server.Reply("get_stage_mode_unlock_yield", Json{{"yield_result", Json::parse(kGem)}});
    struct Case {
        const char* what;
        const char* members;
        std::string season;
        Mode mode;
        Json unlocked;
    };
    const Case cases[] = {
        {"no unlock map", "", "2", Mode::Hard, Json{{"2", {{"2", true}}}}},
        {"another season's map", R"("extra_difficulty": {"1": {"Normal": true}})", "2", Mode::Normal,
         Json{{"1", {{"1", true}}}, {"2", {{"1", true}}}}},
        {"a false entry of the season", R"("extra_difficulty": {"2": {"Hard": false, "Normal": true}})", "2",
         Mode::Hard, Json{{"2", {{"2", true}, {"1", true}}}}},
    };
    for (const Case& c : cases) {
        // A new player for each case, so the gems start from 10 again and 13 means that the reward
        // was granted exactly once.
        GemPlayer(c.members);
        successes.clear();
        Run(std::make_shared<GetStageModeUnlockYieldCommand>(1000, user, c.season, c.mode));
        EXPECT_EQ(Json(user->ExtraDifficulty), c.unlocked) << c.what;
        EXPECT_EQ(user->GetGem(), 13) << c.what;
        const Success* reply = SuccessOf("get_stage_mode_unlock_yield", Kind::Response);
        ASSERT_NE(reply, nullptr) << c.what;
        // The record handed to the listeners names the season and mode that were unlocked, along
        // with the reward, so a receiver need not look back at the command.
        std::shared_ptr<StageModeUnlockInfo> info = reply->info.As<StageModeUnlockInfo>();
        ASSERT_NE(info, nullptr) << c.what;
        EXPECT_EQ(info->SeasonId, c.season) << c.what;
        EXPECT_EQ(info->StageMode, c.mode) << c.what;
        ASSERT_NE(info->YieldResult, nullptr) << c.what;
        EXPECT_EQ(info->YieldResult->Items.size(), 1u) << c.what;
    }
}

// The mask has one bit for each box of a mode: claiming box n sets the bit worth 1 shifted left by
// n.
TEST_F(CampaignCommandsTest, AChestReplyGrantsAndSetsTheBoxBitInTheModesMask) {
    server.Reply("collect_province_star_reward", Json{{"yield_result", Json::parse(kGem)}});
    GemPlayer();
    Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p2", Mode::Hard, 3, 1));
    // The inner "2" is the key of the mode Hard and the 2 after it is the mask: box 1 sets the bit
    // worth 2.
    EXPECT_EQ(Json(user->StageProvinces), (Json{{"p2", {{"gained_stars", {{"2", 2}}}}}}))
        << "a province never seen gets its record";

    Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p1", Mode::Hard, 5, 0));
    Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p1", Mode::Hard, 15, 2));
    // Box 0 gives 1 and box 2 gives 4, so the mask is 5. The second claim must add its bit and
    // keep the first.
    EXPECT_EQ(HardMask("p1"), 5);
    Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p1", Mode::Titan, 10, 0));
    EXPECT_EQ(HardMask("p1"), 5) << "another mode has its own mask";
    EXPECT_EQ(user->StageProvinces->at("p1").GainedStars->at(Mode::Titan), 1);
    // Four claims were answered in this test, each worth 3 gems, on top of the starting 10.
    EXPECT_EQ(user->GetGem(), 10 + 4 * 3);

    const Success* reply = SuccessOf("collect_province_star_reward", Kind::Response);
    ASSERT_NE(reply, nullptr);
    EXPECT_NE(reply->info.As<Yield>(), nullptr) << "the result travels in the reward family";
    EXPECT_NE(reply->info.As<YieldResult>(), nullptr);
}

// The mask is a signed 32-bit number, so its boxes run from 0 to 31. This test covers both sides
// of the upper edge: 31 still has a bit, 32 has none.
TEST_F(CampaignCommandsTest, TheLastBoxTakesTheSignBitAndABoxPastTheMaskIsGrantedButMarksNothing) {
    server.Reply("collect_province_star_reward", Json{{"yield_result", Json::parse(kGem)}});
    GemPlayer();
    Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p1", Mode::Hard, 5, 31));
    // Bit 31 alone is the sign bit, so the stored value is the smallest int32 and not a positive
    // number.
    EXPECT_EQ(HardMask("p1"), INT32_MIN);
    Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p1", Mode::Hard, 5, 0));
    EXPECT_EQ(HardMask("p1"), INT32_MIN | 1) << "OR-ed with the sign bit set";

    // Started after the two valid claims, so the single error counted belongs to box 32.
    testsupport::LogCapture log;
    successes.clear();
    Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p2", Mode::Hard, 3, 32));
    EXPECT_FALSE(user->StageProvinces->contains("p2")) << "box 32 has no bit";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "box index 32"));
    // Three claims of 3 gems, the one without a bit included: 10 + 9 = 19.
    EXPECT_EQ(user->GetGem(), 10 + 3 * 3) << "the reward is still granted";
    EXPECT_NE(SuccessOf("collect_province_star_reward", Kind::Response), nullptr);
}

// The reward is all or nothing: one bad element must stop the grant of the good ones before it,
// and the unlock or the chest must stay unmarked. Both claim commands are run against each bad
// reply because both read the same yield_result member.
TEST_F(CampaignCommandsTest, AClaimWhoseRewardCannotBeReadWholeFailsAsUnreadableAndChangesNothing) {
    // Makes "ticket" a known item for the last part of the test, where it is granted as
    // "i-ticket"; "i-nosuch" stays unknown.
    data.Add("Item", testsupport::ItemRow("ticket"));
    data.Load();
    struct Case {
        const char* what;
        Json reply;
    };
    // The first three replies have no reward list at all: the member is missing, an object or a
    // text. The others hold a list that starts with a valid grant of 5 gems and goes wrong in its
    // second element.
    const Case cases[] = {
        {"no member", Json::object()},
        {"an object", Json{{"yield_result", {{"p-gem", 3}}}}},
        {"a text", Json{{"yield_result", kGem}}},
        {"an element that is no reward item", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 5]], ["zz", []]])")}}},
        {"an element that is no array", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 5]], 7])")}}},
        // The gems come first: granted before the unknown item failed, they would be lost to the check.
        {"an item the tables lack",
         Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 5]], ["u", ["i-nosuch", 1]]])")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Reply("get_stage_mode_unlock_yield", c.reply);
        server.Reply("collect_province_star_reward", c.reply);
        GemPlayer();
        // Taken before either claim, so one comparison after both shows that neither changed the
        // player.
        const Json before = *user;
        successes.clear();
        failures.clear();
        Run(std::make_shared<GetStageModeUnlockYieldCommand>(1000, user, "1", Mode::Hard));
        Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p1", Mode::Hard, 5, 0));
        EXPECT_EQ(Json(*user), before) << "nothing granted or marked";
        EXPECT_EQ(SuccessOf("get_stage_mode_unlock_yield", Kind::Response), nullptr);
        EXPECT_EQ(SuccessOf("collect_province_star_reward", Kind::Response), nullptr);
        // The commands ran one after the other, so the first failure is the unlock's and the
        // second the chest's.
        ASSERT_EQ(failures.size(), 2u) << "one fail event for each claim";
        EXPECT_EQ(failures[0].name, "get_stage_mode_unlock_yield");
        EXPECT_EQ(failures[1].name, "collect_province_star_reward");
        for (const Failure& failure : failures) {
            EXPECT_EQ(failure.kind, Kind::Server);
            // No status from the server stands behind this failure; the code is -1, while a
            // refusal by the server carries its own status.
            EXPECT_EQ(failure.code, -1);
        }
    }

    // Every element readable and every item known: the whole reward is granted and the chest marked.
    server.Reply("collect_province_star_reward",
                 Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 5]], ["u", ["i-ticket", 2]]])")}});
    GemPlayer();
    failures.clear();
    Run(std::make_shared<CollectProvinceStarRewardCommand>(1000, user, "p1", Mode::Hard, 5, 0));
    EXPECT_TRUE(failures.empty());
    // The 5 gems of the first element on top of the starting 10, so the list that failed above for
    // its second element now counts in full.
    EXPECT_EQ(user->GetGem(), 15);
    ASSERT_NE(user->GetItemByItemId("ticket"), nullptr);
    EXPECT_EQ(user->GetItemByItemId("ticket")->itemNum, 2);
    // Box 0 is the lowest bit, so its claim gives a mask of 1.
    EXPECT_EQ(HardMask("p1"), 1);
}

// The reply carries a readable reward beside its status of 7. The status decides: the reward is
// ignored, no unlock map is created, and the status is passed on as the failure's code.
TEST_F(CampaignCommandsTest, AServerRefusalOfAClaimChangesNothing) {
    server.Reply("get_stage_mode_unlock_yield", Json{{"status", 7}, {"yield_result", Json::parse(kGem)}});
    GemPlayer();
    Run(std::make_shared<GetStageModeUnlockYieldCommand>(1000, user, "1", Mode::Hard));
    EXPECT_FALSE(user->ExtraDifficulty.has_value());
    EXPECT_EQ(user->GetGem(), 10);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, Kind::Server);
    EXPECT_EQ(failures[0].code, 7);
}

// Each command is stashed until answered; the stash line rebuilds it, the chest with its box found again.
TEST_F(CampaignCommandsTest, EveryStashedCommandIsRebuiltFromItsStashedRequest) {
    GemPlayer();
    EXPECT_TRUE(CommandCatalogue::Check(1000, user).empty());
    // The stash line is JSON whose Content member is itself JSON text, so it is parsed twice. The
    // inner value is an array of the command's name and its request parameters, which are handed
    // to the same function that restores stashed commands.
    const auto rebuild = [&](const AbstractCommand& command) {
        const Json line = Json::parse(command.GetStashInfo());
        const Json content = Json::parse(line.at("Content").get<std::string>());
        return AbstractUserCommand::GetCommandFromStringFunc(user, content.at(0).get<std::string>(), content.at(1));
    };
    // Covers the rows of the whole catalogue, so a command added later without stashing fails
    // here.
    for (const CommandRow& row : CommandCatalogue::Rows()) EXPECT_TRUE(row.Stashed) << row.Name;

    // The time 900 differs from the 1000 used for the check above, so the rebuilt command must
    // have taken its time from the stashed request.
    SaveSeasonDifficultyCommand save(900, user, "2", Mode::Titan);
    EXPECT_TRUE(save.NeedStash());
    auto saved = std::dynamic_pointer_cast<SaveSeasonDifficultyCommand>(rebuild(save));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Time, 900);
    EXPECT_EQ(saved->seasonId, "2");
    EXPECT_EQ(saved->stageMode, Mode::Titan);

    // Only the type, the season and the mode are checked here; the time was already followed
    // through the save command.
    auto unlock = std::dynamic_pointer_cast<GetStageModeUnlockYieldCommand>(
        rebuild(GetStageModeUnlockYieldCommand(900, user, "1", Mode::Normal)));
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->seasonId, "1");
    EXPECT_EQ(unlock->stageMode, Mode::Normal);

    // The first three values go into the stashed command; box is what the rebuilt one should hold,
    // with -1 when no chest matches.
    struct Chest {
        const char* province;
        Mode mode;
        int32_t stars;
        int32_t box;
    };
    // The request carries only the star count, so the box has to be found again from province,
    // mode and stars. Hard with 15 stars gives box 2 and Titan with 30 gives box 1. Seven stars
    // match no chest and "missing" is no province, so both give -1.
    for (const Chest& c : {Chest{"p1", Mode::Hard, 15, 2}, Chest{"p1", Mode::Titan, 30, 1},
                           Chest{"p1", Mode::Hard, 7, -1}, Chest{"missing", Mode::Hard, 5, -1}}) {
        // Every command is built with box 0, a value that none of the rows expects, so a box that
        // was kept instead of looked up would show.
        auto chest = std::dynamic_pointer_cast<CollectProvinceStarRewardCommand>(
            rebuild(CollectProvinceStarRewardCommand(900, user, c.province, c.mode, c.stars, 0)));
        ASSERT_NE(chest, nullptr) << c.province << " " << c.stars;
        EXPECT_EQ(chest->provinceId, c.province);
        EXPECT_EQ(chest->stageMode, c.mode);
        EXPECT_EQ(chest->stars, c.stars);
        EXPECT_EQ(chest->boxIndex, c.box) << c.province << " " << c.stars << ": no such chest, no box";
    }

    // A line the rows cannot read is refused rather than guessed.
    for (const auto& [name, parameters] : std::vector<std::pair<const char*, Json>>{
             {"save_season_difficulty", Json{{"time", 1}, {"season_id", "1"}, {"stage_mode", "Hard"}}},
             {"get_stage_mode_unlock_yield", Json{{"time", 1}, {"stage_mode", "hard"}}},
             {"collect_province_star_reward", Json{{"time", 1}, {"province_id", "p1"}, {"stage_mode", "hard"}}},
             {"collect_province_star_reward",
              Json{{"time", 1}, {"province_id", "p1"}, {"stage_mode", "hard"}, {"star", 1e12}}},
             {"collect_province_star_reward",
              Json{{"time", 1}, {"province_id", "p1"}, {"stage_mode", "hard"}, {"star", 5000000000}}}})
        EXPECT_EQ(AbstractUserCommand::GetCommandFromStringFunc(user, name, parameters), nullptr)
            << name << " " << parameters.dump();

    // The typed builders of the deep links, the response routing and the star chest item.
    EXPECT_NE(std::dynamic_pointer_cast<SaveSeasonDifficultyCommand>(
                  CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, GdsEnumStageMode>(
                      "save_season_difficulty", 1, user, "1", Mode::Hard)),
              nullptr);
    // The template arguments are spelled out because the literals would otherwise be deduced as
    // int and const char*, and the player as a pointer to UserData instead of Data.
    EXPECT_NE(std::dynamic_pointer_cast<GetStageModeUnlockYieldCommand>(
                  CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, GdsEnumStageMode>(
                      "get_stage_mode_unlock_yield", 1, user, "1", Mode::Hard)),
              nullptr);
    // The chest's builder takes two more numbers than the others, both int32: first the star
    // count, then the box index. They are easy to swap, as the compiler accepts either order.
    EXPECT_NE(
        std::dynamic_pointer_cast<CollectProvinceStarRewardCommand>(
            CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, GdsEnumStageMode, int32_t, int32_t>(
                "collect_province_star_reward", 1, user, "p1", Mode::Hard, 5, 0)),
        nullptr);
}

}  // namespace
