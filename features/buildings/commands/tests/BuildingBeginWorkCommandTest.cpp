/*
 * Exercises the command that starts building, upgrading, training, crafting and research, from its
 * checks to the request that the server receives. SetUp adds costs, conversions and areas to the
 * shared city, and Begin makes a command on the current player at Now. Some tests ask only for the
 * result code, while others execute the command and then read the player, the recorded events and
 * the received requests. NewCity replaces the player object, so a command has to be made after it
 * to act on the new city.
 */
#include "features/buildings/commands/BuildingBeginWorkCommand.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "features/buildings/commands/tests/BuildingCityFixture.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/AbstractUserCommand.h"

namespace building_tests {
namespace {

using T = GdsEnumTaskType;

// The fixture's city, with the areas, conversions, plans and costs the begin-task checks read: the stronghold
// at level 1 opens area 1 (tiles 0 to 7; level 2 opens tiles 0 to 9); the plain may become a farm or a mine;
// a farm costs 50 food to build or upgrade; the camp offers "plan" and "plan_r" at level 1, the forge "piece"
// and "plan_item".
class BuildingBeginWorkCommandTest : public BuildingCityFixture {
protected:
    // The base SetUp runs first because it connects the server and adds rows of its own. The tests
    // then rely on the rows added here taking the place of those with the same ids. Row ids name
    // kinds and differ from the ids of the city's buildings: the farm is kind "3" but stands as
    // building "2".
    void SetUp() override {
        BuildingCityFixture::SetUp();
        Json stronghold = PlayerDesignData::BuildingRow("0", 4);
        stronghold["fixed_pos"] = 1;
        // The list is indexed by stronghold level: level 1 gives area 1, whose entry in
        // AreaToTiles below is tiles 0 to 7, so building "8" is outside.
        stronghold["extra_attr"][1] = Json{{"areas_unlocked", Json::parse("[[0], [1], [2]]")}};
        stronghold["upgrade_buff"] =
            Json::parse(R"([[0, ["p-max_farm", [1, 1, 2, 3]]], [0, ["p-max_mine", [1, 1, 2, 3]]]])");
        data.Add("Building", stronghold);
        Json farm = WithUpgrade(PlayerDesignData::BuildingRow("3", 3));
        // This overwrites the time-only cost that WithUpgrade has just set; the skip cost of 10
        // gems stays.
        for (Json& level : farm["basic_attr"])
            level["upgrade_cost"] = Json::parse(R"([["c", ["p-food", 50]], ["t", [600]]])");
        farm["extra_attr"][1] = Json{{"production", {0, 360, 720}}, {"capacity", {0, 100, 1000}}};
        data.Add("Building", farm);
        Json plain = PlayerDesignData::BuildingRow("11", 1);
        plain["fixed_pos"] = 1;
        // These are the kinds farm and mine. The house, kind "7", is left out so that a conversion
        // to it can be refused.
        plain["basic_attr"][0]["convert_to"] = Json::array({"3", "5"});
        data.Add("Building", plain);
        // The outer index is the building's level. Only entry 1 is filled, so a camp at level 2
        // offers no plan. The forge list leaves out "instant", which the player has unlocked, to
        // tell "not offered" from "not researched".
        std::vector<std::vector<std::string>> camp(21), forge(28);
        camp[1] = {"plan", "plan_r"};
        forge[1] = {"piece", "plan_item"};
        data.Add("Building", testsupport::BuildingRowWithCraftItems("8", camp));
        data.Add("Building", testsupport::BuildingRowWithCraftItems("9", forge));
        data.Add("TrainHero", Json::parse(R"({"id": "plan_r", "name": "plan_r", "heroes": [], "icon_path": "",
            "display_name": "", "description": "", "train_cost": [["t", [120]]], "train_skip_cost": [],
            "research_cost": [["c", ["p-food", 30]], ["t", [300]]], "research_skip_cost": []})"));
        data.Setting.Building = std::make_shared<::Building>();
        data.Setting.Building->AreaToTiles = {{0, 1}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
        data.Load();
        // The city made by the base SetUp came before these rows were loaded, so it is made again.
        NewCity();
    }

    std::shared_ptr<BuildingBeginWorkCommand> Begin(const std::string& id, std::optional<std::string> select, T type) {
        return std::make_shared<BuildingBeginWorkCommand>(Now, user, id, std::move(select), type);
    }
};

TEST_F(BuildingBeginWorkCommandTest, ChecksRefuseInTheirOrderAndChangeNothing) {
    // This farm breaks two rules at once, being busy and outside the areas, and so shows which one
    // answers first. Its idle twin below reaches the area test.
    const Json outsideBusy = Building("8", B::Farm, 1, S::Upgrading, Now - 10, Now + 10);
    const Json outsideIdle = Building("8", B::Farm, 1);
    // One piece takes 60 s and one hero 120 s, so both queues hold a single unit that started 10 s
    // ago.
    const Json crafting = Building("6", B::Forge, 1, S::Crafting, Now - 10, Now + 50, "piece", 1);
    const Json training = Building("5", B::TrainingCamp, 1, S::Crafting, Now - 10, Now + 110, "plan", 1);
    struct Case {
        const char* what;
        std::vector<Json> city;
        std::string id;
        std::optional<std::string> select;
        T type;
        int32_t code;
    };
    // Several cases break more than one rule, and their code pins the order of the checks.
    // "instant" is not offered, yet with a piece in the queue the answer is 623, not 619. It is
    // also already unlocked, yet researching it gives 613, not 612. An upgrading camp asked to
    // craft gives 615 for its kind, while the same camp asked to train gives 617 for its state.
    const Case cases[] = {
        {"no building", {}, "9", std::nullopt, T::UpgradeBuilding, 600},
        // Build, upgrade, conversion.
        {"busy, before the area test", {outsideBusy}, "8", std::nullopt, T::UpgradeBuilding, 611},
        {"outside the unlocked areas, before level and cost",
         {outsideIdle},
         "8",
         std::nullopt,
         T::UpgradeBuilding,
         620},
        {"a kind the plain does not list", {}, "7", "7", T::UpgradeBuilding, 603},
        {"a listed kind at its maximum count", {}, "7", "5", T::UpgradeBuilding, 604},
        {"at the maximum level", {Building("4", B::House, 2)}, "4", std::nullopt, T::UpgradeBuilding, 601},
        {"the only builder is busy",
         {Building("4", B::House, 1, S::Upgrading, Now, Now + 600)},
         "3",
         std::nullopt,
         T::UpgradeBuilding,
         602},
        // Training.
        {"training while upgrading",
         {Building("5", B::TrainingCamp, 1, S::Upgrading, Now, Now + 600)},
         "5",
         "plan",
         T::TrainHero,
         617},
        {"training another plan than the queue's", {training}, "5", "plan_r", T::TrainHero, 623},
        {"training at the forge", {}, "6", "plan", T::TrainHero, 615},
        {"training without a plan", {}, "5", std::nullopt, T::TrainHero, 618},
        {"training a plan not researched", {}, "5", "plan_r", T::TrainHero, 613},
        {"training a plan the level does not offer",
         {Building("5", B::TrainingCamp, 2)},
         "5",
         "plan",
         T::TrainHero,
         618},
        // Crafting: the kind comes first.
        {"crafting at an upgrading camp",
         {Building("5", B::TrainingCamp, 1, S::Upgrading, Now, Now + 600)},
         "5",
         "piece",
         T::Craft,
         615},
        {"crafting at a researching forge",
         {Building("6", B::Forge, 1, S::Researching, Now, Now + 600, "plan_item", 1)},
         "6",
         "piece",
         T::Craft,
         617},
        {"crafting another item than the queue's", {crafting}, "6", "instant", T::Craft, 623},
        {"crafting without an item", {}, "6", std::nullopt, T::Craft, 619},
        {"crafting an item not researched", {}, "6", "plan_item", T::Craft, 613},
        {"crafting an item the level does not offer", {}, "6", "instant", T::Craft, 619},
        // Research.
        {"researching while crafting", {crafting}, "6", "plan_item", T::UnlockCraft, 611},
        {"researching a hero plan at the forge", {}, "6", "plan_r", T::UnlockTrainHero, 615},
        {"researching without a hero plan", {}, "5", std::nullopt, T::UnlockTrainHero, 618},
        {"researching without an item", {}, "6", std::nullopt, T::UnlockCraft, 619},
        {"researching an item the level does not offer", {}, "6", "instant", T::UnlockCraft, 613},
        {"researching an item already unlocked", {}, "6", "piece", T::UnlockCraft, 612},
        {"researching a hero plan already unlocked", {}, "5", "plan", T::UnlockTrainHero, 612},
    };
    for (const Case& c : cases) {
        NewCity(c.city);
        // Full stores keep a shortage, code 101, from hiding the rule that a case is about.
        user->Food = user->Iron = 1000;
        ExpectRefused(Begin(c.id, c.select, c.type), c.code, c.what);
    }

    // Resources come last, after every rule of the building.
    NewCity();
    // The city already has one farm, so the limit is raised to let the build get as far as its
    // cost of 50 food.
    user->MaxFarm = 2;
    user->Food = 49;
    ExpectRefused(Begin("7", "3", T::UpgradeBuilding), 101, "a build with one food short");
    // The research costs 30 food. The refused build before it changed nothing, so the same city
    // serves again.
    user->Food = 29;
    ExpectRefused(Begin("5", "plan_r", T::UnlockTrainHero), 101, "a research with one food short");
}

TEST_F(BuildingBeginWorkCommandTest, ABuilderWithdrawnWhileTwoUpgradesRunLeavesNoSlot) {
    struct Case {
        int32_t extraSlots, upgrading, code;
    };
    // The room is one builder plus the extra slots: with one extra slot, 1 running upgrade leaves
    // room and 2 do not. Two running with no extra slot leave 1 - 2 = -1 free, which has to refuse
    // just as zero does; a test for exactly zero would let it through.
    for (const Case& c : {Case{1, 1, 0}, Case{1, 2, 602}, Case{0, 2, 602}, Case{0, 1, 602}, Case{0, 0, 0}}) {
        NewCity();
        user->ExtraBuildSlot = c.extraSlots;
        // The counter is set by hand while every building in the city is idle, so the expected
        // codes hold only if the check reads this counter and does not count upgrading buildings
        // itself.
        user->UpgradingBuildingCount = c.upgrading;
        const std::string what =
            std::to_string(c.upgrading) + " upgrading with " + std::to_string(c.extraSlots) + " extra slots";
        if (c.code != 0) {
            ExpectRefused(Begin("4", std::nullopt, T::UpgradeBuilding), c.code, what);
        } else {
            // This asks for the code without starting any work. The house's upgrade costs time but
            // no resources, so the slots alone decide.
            EXPECT_EQ(Begin("4", std::nullopt, T::UpgradeBuilding)->GetResultBuildingCode(false), 0) << what;
        }
    }
}

TEST_F(BuildingBeginWorkCommandTest, ShortagesAreReportedOnlyWhenTheCallerAllowsThem) {
    std::vector<std::tuple<PlayerResourceEnum, int32_t, T>> shortages;
    // The handler writes to a local of this test through a reference, so it must not be called
    // once the test has returned.
    AbstractUserCommand::NotEnoughResourceAction.Add(
        [&](PlayerResourceEnum resource, int32_t missing, T type) { shortages.emplace_back(resource, missing, type); });
    // The farm's upgrade costs 50 food, so 20 leaves the 30 missing that Execute reports below.
    // The two queries before it give their answer without raising the event, which lets them be
    // called just to find out.
    user->Food = 20;
    EXPECT_EQ(Begin("2", std::nullopt, T::UpgradeBuilding)->GetResultBuildingCode(false), 101);
    EXPECT_FALSE(BuildingBeginWorkCommand::GetCanUpgrade(Now, user, "2"));
    EXPECT_TRUE(shortages.empty());
    Begin("2", std::nullopt, T::UpgradeBuilding)->Execute();
    EXPECT_EQ(
        shortages,
        (std::vector<std::tuple<PlayerResourceEnum, int32_t, T>>{{PlayerResourceEnum::Food, 30, T::UpgradeBuilding}}));

    // Having exactly the cost is enough.
    user->Food = 50;
    EXPECT_TRUE(BuildingBeginWorkCommand::GetCanUpgrade(Now, user, "2"));
    EXPECT_FALSE(BuildingBeginWorkCommand::GetCanUpgrade(Now, user, "9")) << "no building there";
}

TEST_F(BuildingBeginWorkCommandTest, TheRequestCarriesItsKeysInOrder) {
    user->MaxFarm = 2;
    // The build takes the one standing builder, so the house's upgrade after it needs the extra
    // slot.
    user->ExtraBuildSlot = 1;
    Begin("7", "3", T::UpgradeBuilding)->Execute();
    Begin("4", std::nullopt, T::UpgradeBuilding)->Execute();
    const auto requests = Received(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].name, "begin_task");
    // Objects of ordered_json compare as sequences of pairs, so a change in key order fails here
    // as well as a wrong value. The task type travels as text.
    EXPECT_EQ(requests[0].parameters,
              (Json{{"time", Now}, {"player_id", "p1"}, {"building_id", "7"}, {"select_id", "3"}, {"task_type", "1"}}));
    // Without a selection the key is still sent, with null as its value.
    EXPECT_EQ(
        requests[1].parameters,
        (Json{{"time", Now}, {"player_id", "p1"}, {"building_id", "4"}, {"select_id", nullptr}, {"task_type", "1"}}));
    EXPECT_EQ(sent, (std::vector<std::string>{"begin_task", "begin_task"}));
}

TEST_F(BuildingBeginWorkCommandTest, ABuildTurnsThePlainIntoTheNewKindUnderConstruction) {
    user->MaxFarm = 2;
    user->ExtraBuildSlot = 1;
    Begin("7", "3", T::UpgradeBuilding)->Execute();
    const BuildingData& site = At("7");
    // The kind changes at once, while the level stays 0 during the work. The end is Now plus the
    // 600 s of the level-0 cost.
    EXPECT_EQ(std::make_tuple(site.BuildingEnum(), site.Level, site.BuildingState(), site.BeginTime, site.EndTime,
                              site.SelectId, site.SelectCount),
              std::make_tuple(B::Farm, 0, S::Upgrading, Now, Now + 600, std::string("3"), 1));
    EXPECT_EQ(user->Food, 450) << "the farm's level-0 cost";
    EXPECT_EQ(user->UpgradingBuildingCount, 1);
    ASSERT_EQ(successes.size(), 1u) << "a plain banks nothing";
    const auto info = successes[0].info.As<BuildingBeginWorkInfo>();
    // The information must be of the expected type, and its second part must be set, before either
    // is read.
    ASSERT_TRUE(info);
    EXPECT_EQ(info->first, "7");
    ASSERT_TRUE(info->second);
    EXPECT_EQ(info->second->Duration, 600);
}

TEST_F(BuildingBeginWorkCommandTest, AFarmUpgradeBanksItsProductionAfterPayingAndNeverSendsTheCollect) {
    // 100 s of production at 360 an hour made 10 food; the storage is full before the payment.
    NewCity({With(Building("2", B::Farm, 1), {{"resource_collect_time", Now - 100}, {"pos", "2"}})});
    // The order of paying and banking shows in the sum: 1000 - 50 + 10 = 960. Banking first would
    // meet a store already at its maximum of 1000, with no room for the 10.
    user->Food = 1000;
    auto begin = Begin("2", std::nullopt, T::UpgradeBuilding);
    begin->Execute();
    EXPECT_EQ(user->Food, 960) << "50 paid from a full storage, then the 10 made fit";
    const BuildingData& farm = At("2");
    // Nothing stays accumulated and the production period restarts at Now, so the same 100 s
    // cannot be banked twice.
    EXPECT_EQ(std::make_tuple(farm.AccumulateFood, farm.ResourceCollectTime, farm.BuildingState(), farm.EndTime),
              std::make_tuple(int64_t{0}, Now, S::Upgrading, Now + 600));
    // The collect runs inside the begin command, so its success event arrives first, although the
    // payment came before it.
    ASSERT_EQ(successes.size(), 2u);
    EXPECT_EQ(std::make_tuple(successes[0].name, successes[0].kind),
              std::make_tuple(std::string("collect_building"), Kind::LocalCheckSuccess));
    EXPECT_EQ(successes[1].name, "begin_task");
    EXPECT_EQ(sent, std::vector<std::string>{"begin_task"});
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "begin_task") << "the automatic collect stays local";
}

TEST_F(BuildingBeginWorkCommandTest, TrainingAndCraftingQueueUnitsFromTheFirstUnitsBegin) {
    user->Iron = 1000;
    Begin("5", "plan", T::TrainHero)->Execute();
    // The reference is taken once; the checks after later commands read the same building object
    // through it.
    BuildingData& camp = At("5");
    EXPECT_EQ(std::make_tuple(camp.BuildingState(), camp.BeginTime, camp.EndTime, camp.SelectId, camp.SelectCount),
              std::make_tuple(S::Crafting, Now, Now + 120, std::string("plan"), 1));
    EXPECT_EQ(user->Iron, 995);
    // A second unit later on extends the queue by one duration from the first unit's begin.
    std::make_shared<BuildingBeginWorkCommand>(Now + 30, user, "5", "plan", T::TrainHero)->Execute();
    // The end is the first begin plus count times duration, Now + 2 * 120, and not 120 s from the
    // moment of the second order.
    EXPECT_EQ(std::make_tuple(camp.BeginTime, camp.EndTime, camp.SelectCount), std::make_tuple(Now, Now + 240, 2));
    EXPECT_EQ(user->Iron, 990);

    // The mark is set by hand, as no work has been skipped here; a third unit of the same plan
    // must reset it.
    camp.BuildingWorkAlreadySkipped = true;
    std::make_shared<BuildingBeginWorkCommand>(Now + 30, user, "5", "plan", T::TrainHero)->Execute();
    EXPECT_FALSE(camp.BuildingWorkAlreadySkipped) << "new work clears the completion mark";

    // The camp's queue does not hold up the forge. This one starts with its own first unit, so it
    // ends at Now + 30 + 60.
    std::make_shared<BuildingBeginWorkCommand>(Now + 30, user, "6", "piece", T::Craft)->Execute();
    const BuildingData& forge = At("6");
    EXPECT_EQ(std::make_tuple(forge.BuildingState(), forge.BeginTime, forge.EndTime, forge.SelectCount),
              std::make_tuple(S::Crafting, Now + 30, Now + 90, 1));
    for (const Success& s : successes) EXPECT_FALSE(s.info.HasValue()) << "no change information";
}

TEST_F(BuildingBeginWorkCommandTest, ResearchRunsOnceAndPaysItsCost) {
    Begin("5", "plan_r", T::UnlockTrainHero)->Execute();
    const BuildingData& camp = At("5");
    EXPECT_EQ(std::make_tuple(camp.BuildingState(), camp.BeginTime, camp.EndTime, camp.SelectId, camp.SelectCount),
              std::make_tuple(S::Researching, Now, Now + 300, std::string("plan_r"), 1));
    // The research costs 30 of the 500 food.
    EXPECT_EQ(user->Food, 470);
    EXPECT_TRUE(user->BuildingIsResearch("5"));
    // "plan" is unlocked and affordable, so the running research is what refuses it.
    ExpectRefused(Begin("5", "plan", T::TrainHero), 617, "training while researching");
}

TEST_F(BuildingBeginWorkCommandTest, ProgrammingErrorsAreNotResultCodes) {
    // Made outside EXPECT_THROW, so the constructor has to accept the value and Execute has to be
    // what throws.
    auto odd = Begin("4", std::nullopt, static_cast<T>(6));
    EXPECT_THROW(odd->Execute(), ArgumentOutOfRangeException);
    EXPECT_THROW(Begin("4", std::nullopt, T::None)->GetResultBuildingCode(false), ArgumentOutOfRangeException);
    // "12" (a ruin) listed by the plain but without a design record in this city.
    data.Add("Building", With(PlayerDesignData::BuildingRow("11", 1),
                              {{"basic_attr", Json::parse(R"([{"convert_to": ["12"], "functions": [0],
                                  "upgrade_cost": [], "upgrade_skip_cost": []}])")}}));
    data.Load();
    NewCity();
    // Being listed in convert_to gets kind "12" past the 603 refusal, so the lookup of its record
    // is reached and throws.
    EXPECT_THROW(Begin("7", "12", T::UpgradeBuilding)->GetResultBuildingCode(false), KeyNotFoundException);
}

TEST_F(BuildingBeginWorkCommandTest, TheStashedRequestRebuildsThroughTheFactory) {
    user->MaxFarm = 2;
    struct Case {
        std::string id;
        std::optional<std::string> select;
        T type;
    };
    // Nothing is executed, so all four cases can share one city. They cover a selection, no
    // selection and three task types.
    for (const Case& c : {Case{"7", "3", T::UpgradeBuilding}, Case{"4", std::nullopt, T::UpgradeBuilding},
                          Case{"5", "plan", T::TrainHero}, Case{"6", "plan_item", T::UnlockCraft}}) {
        auto original = Begin(c.id, c.select, c.type);
        // Replayed hands the factory the player, the command name and the parameters, so the time,
        // ids and type compared below have to come back out of the parameters. The cast gives null
        // when the factory built nothing or another type.
        auto rebuilt = std::dynamic_pointer_cast<BuildingBeginWorkCommand>(Replayed(*original));
        ASSERT_TRUE(rebuilt) << c.id;
        EXPECT_EQ(rebuilt->Time, Now);
        EXPECT_EQ(rebuilt->BuildingId, c.id);
        EXPECT_EQ(rebuilt->SelectId(), c.select);
        EXPECT_EQ(rebuilt->WorkType(), c.type);
        EXPECT_EQ(rebuilt->RequestData(), original->RequestData());
    }
    const CommandRow* row = CommandCatalogue::Find("begin_task");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Stashed);
    EXPECT_FALSE(row->Automatic || row->Pushable);

    // "select_id" may be missing; "task_type" is text or a number naming a building task.
    auto bare = std::dynamic_pointer_cast<BuildingBeginWorkCommand>(CommandCatalogue::Build(
        "begin_task", Now, user, Json{{"time", Now}, {"building_id", "4"}, {"task_type", "1"}}));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->SelectId(), std::nullopt);
    // In turn: no building id, an id that is a number, no task type, a type that is not numeric, a
    // number that names no building task, and a selection that is a number. Each must give a null
    // command and not an exception, which would end the test here.
    for (const Json& bad : {Json{{"time", Now}, {"task_type", "1"}}, Json{{"building_id", 4}, {"task_type", "1"}},
                            Json{{"building_id", "4"}}, Json{{"building_id", "4"}, {"task_type", "one"}},
                            Json{{"building_id", "4"}, {"task_type", "9"}},
                            Json{{"building_id", "4"}, {"task_type", "1"}, {"select_id", 3}}})
        EXPECT_FALSE(CommandCatalogue::Build("begin_task", Now, user, bad)) << bad.dump();
}

}  // namespace
}  // namespace building_tests
