// The command factory over the catalogue that the production registration list fills: every wire name the
// server and the stash carry back is rebuilt from a stashed request of its own command.

#include <any>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/StaticResetRegistry.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/HeartBeatCommand.h"
#include "player/UserData.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/FactoryRequests.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/respond/RespondRoutes.h"

namespace {

using Json = nlohmann::ordered_json;

// The two times differ so that a built command shows where its time came from: 700 is the "time"
// of the stashed request, 500 is the update_time of the user below.
constexpr int64_t kStashTime = 700;
constexpr int64_t kClock = 500;

// Bound by reference because the factory takes caller data by address, as in the show_player call
// that passes &kPair.
const std::any& kPair = testsupport::MembershipPair();
const std::any& kProduct = testsupport::Product();

using Entry = testsupport::FactoryRequest;

// The wire names the server and the stash may carry back to the client, every one of them.
const std::vector<Entry>& kFactoryNames = testsupport::FactoryRequests();

// Fills the catalogue as the client does: the production registration list, every module's rows.
class CommandFactoryTest : public ::testing::Test {
protected:
    // Clears first, since the registries are static and another suite in the same process may have
    // filled them. The design rows are added before Load, and the registration list runs on empty
    // registries.
    void SetUp() override {
        Clear();
        for (const Startup::Registration& r : ModuleRegistrations()) r.run();
        // A gem deal is bought, and a stage fought, only while its record exists.
        design.Add("GemDeal", testsupport::PlayerDesignData::GemDealRow("deal", 100, 3));
        // The stage s1 carries the mode id m1, which the next row defines, so the two rows belong
        // together.
        design.Add("Stage", testsupport::ModeStageRow("s1", "m1"));
        design.Add("StageModesData", testsupport::StageModeRow("m1", {}));
        design.Load();
    }
    // Clears again so that the production rows do not reach a later suite that registers its own.
    void TearDown() override { Clear(); }
    static void Clear() {
        StaticResetRegistry::Clear();
        CommandCatalogue::Clear();  // a command registered twice is refused
        ForcePopupKinds::Clear();   // and so is a kind
        RespondRoutes::Clear();     // and a second routing row for a name
        StartupHooks::Clear();
    }

    // Builds the parameters as the stash would hold them: time 700 and player "p" first, then the
    // entry's own members. An entry that has its own "time" or "player_id" replaces the default.
    // The parsed members stay in a named value because items() refers to the object it walks,
    // which has to live through the loop.
    static Json Stashed(const Entry& e) {
        Json parameters = {{"time", kStashTime}, {"player_id", "p"}};
        const Json members = Json::parse(e.parameters);
        for (const auto& [key, value] : members.items()) parameters[key] = value;
        return parameters;
    }

    // Built anew for every test and filled in SetUp.
    testsupport::PlayerDesignData design;
    std::shared_ptr<UserData> user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 500})");
};

}  // namespace

// Takes each name through a full round: build from the stashed parameters, read the command's own
// request, build again from that, and compare. A command that loses or changes a parameter on the
// way shows up as a different second request.
TEST_F(CommandFactoryTest, EveryWireNameIsRebuiltFromAStashedRequestOfItsOwnCommand) {
    // The pinned count makes an added or dropped entry fail here until the number is changed with
    // it.
    ASSERT_EQ(kFactoryNames.size(), 92u);
    std::set<std::string> names;
    for (const Entry& e : kFactoryNames) names.insert(e.name);
    EXPECT_EQ(names.size(), kFactoryNames.size()) << "no name twice";

    // A lambda returning void, so a failed ASSERT leaves this one name and the loop goes on with
    // the rest.
    const auto rebuilds = [&](const Entry& e) {
        SCOPED_TRACE(e.name);
        const CommandRow* row = CommandCatalogue::Find(e.name);
        ASSERT_TRUE(row && row->Build) << "no builder";
        EXPECT_EQ(row->Clock, e.clock);
        // A row marked Clock ignores the request's 700 and takes the user's 500; other rows take
        // the 700.
        const int64_t time = e.clock ? kClock : kStashTime;

        // Caller data is passed as a pointer and is null for the entries that need none.
        std::shared_ptr<AbstractCommand> first =
            AbstractUserCommand::GetCommandFromStringFunc(user, e.name, Stashed(e), e.callerData);
        ASSERT_TRUE(first) << "builds no command from " << Stashed(e).dump();
        EXPECT_EQ(first->Name(), std::optional<std::string>(e.name));
        EXPECT_EQ(first->Time, time);
        // A pushed command has no request of its own to stash, so the round ends here for it.
        if (row->Pushable) {
            EXPECT_TRUE(first->Auto()) << "a pushed command is applied, never sent";
            return;
        }

        // The command's own request, as the stash keeps it, builds the command again.
        const Json request = first->RequestData();
        // The request is a pair of name and parameter object. Both indexes below depend on this
        // shape, hence the assert.
        ASSERT_TRUE(request.is_array() && request.size() == 2 && request[1].is_object()) << request.dump();
        EXPECT_EQ(request[0], e.name);
        // A request without "time" reads as -1, which equals neither 500 nor 700 and so fails.
        EXPECT_EQ(request[1].value("time", int64_t{-1}), first->Time);
        std::shared_ptr<AbstractCommand> again =
            AbstractUserCommand::GetCommandFromStringFunc(user, e.name, request[1], e.callerData);
        ASSERT_TRUE(again) << "the stashed request " << request.dump() << " builds no command";
        EXPECT_EQ(again->Time, first->Time);
        // Compares the whole pair, so a second build must reproduce the name and every parameter.
        EXPECT_EQ(again->RequestData(), request) << "the rebuilt command sends another request";
    };
    for (const Entry& e : kFactoryNames) rebuilds(e);
}

// Check reports its findings as strings, so an empty list means that it found nothing to report.
TEST_F(CommandFactoryTest, EveryStashedAndPushableRowOfEveryFeatureIsSound) {
    EXPECT_EQ(CommandCatalogue::Check(kClock, user), std::vector<std::string>{});
    for (const Entry& e : kFactoryNames) {
        // Entries without caller data are built in the round above; here the ones that need it are
        // called without it and must give null, not an exception.
        if (!e.callerData) continue;
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, e.name, Stashed(e)))
            << e.name << ": the replay and the pushes hand no caller data, so nothing is built";
    }
}

// Spot checks with literal parameters, so that the values can be followed from the request to the
// command without the shared request table.
TEST_F(CommandFactoryTest, RowsBuildAtTheirTimeFromTheParameters) {
    auto wear = AbstractUserCommand::GetCommandFromStringFunc(
        user, "hero_equip", Json::parse(R"({"time": 7, "player_id": "p", "equipment_ids": ["e1"], "hero_id": "h"})"));
    ASSERT_TRUE(wear);
    EXPECT_EQ(wear->Time, 7);
    EXPECT_EQ(*wear->Name(), "hero_equip");
    EXPECT_EQ(wear->RequestData()[1]["equipment_ids"], Json::parse(R"(["e1"])"));
    EXPECT_EQ(wear->RequestData()[1]["hero_id"], "h");

    // A time of 3, no time and an unrelated member all lead to 500, because this row runs on the
    // player's clock.
    for (const char* parameters : {R"({"time": 3})", R"({})", R"({"x": [1]})"}) {
        auto beat = AbstractUserCommand::GetCommandFromStringFunc(user, "heart_beat", Json::parse(parameters));
        ASSERT_TRUE(std::dynamic_pointer_cast<HeartBeatCommand>(beat)) << parameters;
        EXPECT_EQ(beat->Time, kClock) << "at the player's clock";
    }

    auto revoke = AbstractUserCommand::GetCommandFromStringFunc(user, "revoke_account", Json::parse(R"({"time": 9})"));
    ASSERT_TRUE(revoke);
    EXPECT_EQ(revoke->Time, 9);
    // Comparing the dumped text also pins the order of the members, and that the three absent ids
    // are sent as null and not left out.
    EXPECT_EQ(revoke->RequestData()[1].dump(),
              R"({"time":9,"player_id":"p","apple_id_token":null,"apple_id":null,"auth_code":null})");

    // The profile's arena id is read from the request's "alliance_id".
    auto show = AbstractUserCommand::GetCommandFromStringFunc(
        user, "show_player", Json::parse(R"({"time": 4, "show_player_id": "q", "alliance_id": "r"})"), &kPair);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->RequestData()[1]["arena_id"], "r");
}

// The two refusals differ: a known name with caller data of the wrong kind returns null, while an
// unknown name throws.
TEST_F(CommandFactoryTest, CallerDataOfAnotherKindAndUnknownNames) {
    // An any holding an int, which none of the five commands accepts.
    const std::any number = 1;
    for (const char* name : {"charge_before", "create_alliance", "join_alliance", "leave_alliance", "show_player"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, name, Json::object(), &number)) << name;
    // The product is caller data too, but not of the kind that creating an alliance takes.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "create_alliance", Json::object(), &kProduct));

    struct Case {
        const char* name;
        Json parameters;
        const char* message;
    };
    // Names are matched by case, so "Heart_beat" is unknown although "heart_beat" is registered.
    // The message ends with the dumped parameters; a null value adds nothing after the last comma.
    for (const Case& c :
         {Case{"Heart_beat", Json::parse(R"({"time":1})"),
               R"(AbstractUserCommand.GetCommandFromStringFunc,command名称:Heart_beat,{"time":1})"},
          Case{"nothing", Json(), "AbstractUserCommand.GetCommandFromStringFunc,command名称:nothing,"}}) {
        // Without the explicit failure after the call, a name that built a command would pass
        // unnoticed.
        try {
            AbstractUserCommand::GetCommandFromStringFunc(user, c.name, c.parameters);
            ADD_FAILURE() << c.name << " built a command";
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
