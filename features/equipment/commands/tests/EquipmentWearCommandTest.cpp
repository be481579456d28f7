/*
 * Drives the wear command against a small player: two heroes, a worn piece on each and a free one
 * in the bag. Listeners added in the fixture collect results and fail codes, and the tests compare
 * these with the gems and wearers left on the player. The last test turns a command into its
 * request and back through the catalogue.
 */
#include "features/equipment/commands/EquipmentWearCommand.h"

#include <vector>

#include <gtest/gtest.h>

#include "features/equipment/EquipmentCommands.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::PlayerDesignData;

class EquipmentWearCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
        // The same part as the piece hero "1" wears, so moving it to that hero must push the other
        // one off.
        data.Add("Equipment", PlayerDesignData::EquipmentRow("h4", 2, 4));
        data.Load();
        RegisterEquipmentCommands();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100, "channel_gem": {"free": 100},
            "heroes": {"1": {"id": "1", "base_id": "h5", "level": 1, "ascension_level": 1, "grow_star": 50},
                       "2": {"id": "2", "base_id": "h5", "level": 1, "ascension_level": 1, "grow_star": 50}},
            "equipments": {"mine": {"id": "mine", "base_id": "h5a", "hero_id": "1", "level": 1},
                           "theirs": {"id": "theirs", "base_id": "h4", "hero_id": "2", "level": 1},
                           "bag": {"id": "bag", "base_id": "w5", "level": 2}}})");
        user->InitEquipments();
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
            // Success is reported with a kind; keeping only the local check gives one entry for
            // one accepted wear.
            if (kind != Kind::LocalCheckSuccess) return;
            if (auto respond = info.As<EquipmentWearRespond>()) responds.push_back(*respond);
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand&, Kind, int32_t code) { fails.push_back(code); });
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    void Wear(std::vector<std::string> ids, std::string hero) {
        std::make_shared<EquipmentWearCommand>(100, user, std::move(ids), std::move(hero))->Execute();
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<EquipmentWearRespond> responds;
    std::vector<int32_t> fails;
};

}  // namespace

TEST_F(EquipmentWearCommandTest, RuleCheckCodesInOrder) {
    struct Case {
        std::vector<std::string> ids;
        std::string hero;
        int32_t code;
    };
    // Each case breaks one rule more than the code it expects shows: "missing" gives 1900 although
    // "mine", already on hero "1", is in the same list and gives 1907 by itself. An exact
    // one-element list also shows that checking stops at the first failure.
    for (const Case& c :
         {Case{{"bag"}, "9", 200}, Case{{"bag", "missing", "mine"}, "1", 1900}, Case{{"bag", "mine"}, "1", 1907}}) {
        fails.clear();
        Wear(c.ids, c.hero);
        EXPECT_EQ(fails, (std::vector<int32_t>{c.code})) << c.hero;
    }
    // One gem below the 3 + 10 = 13 that this move costs.
    user->ChannelGem->Free = 12;
    fails.clear();
    Wear({"theirs"}, "1");  // 3 for the moved 4-star helmet, 10 for the replaced 5-star one
    EXPECT_EQ(fails, (std::vector<int32_t>{103})) << "the gems fall short";
    EXPECT_EQ(user->GetEquipment("theirs")->HeroId, "2") << "nothing changed";
}

TEST_F(EquipmentWearCommandTest, WearingMovesThePieceAndPaysBothTakeOffs) {
    Wear({"theirs"}, "1");
    ASSERT_EQ(responds.size(), 1u);
    EXPECT_EQ(user->GetEquipment("theirs")->HeroId, "1");
    EXPECT_EQ(user->GetEquipment("mine")->HeroId, "");
    EXPECT_EQ(user->GetGem(), 100 - 13);
    EXPECT_EQ(responds[0].HeroId, "1");
    // Equipment power: a 5-star piece at level 1 is 510, a 4-star one 410.
    EXPECT_EQ(responds[0].PowerChange, 410 - 510);

    // Hero "1" now wears only the helmet, so the weapon displaces nothing and its full power
    // counts: 520 for a 5-star piece at level 2.
    Wear({"bag"}, "1");
    EXPECT_EQ(user->GetGem(), 87) << "a piece from the bag costs nothing";
    EXPECT_EQ(responds[1].PowerChange, 520);

    // An empty hero id takes the piece off. That costs 10 for a 5-star piece, so 87 becomes 77.
    Wear({"bag"}, "");
    EXPECT_EQ(user->GetEquipment("bag")->HeroId, "");
    EXPECT_EQ(responds[2].PowerChange, -520) << "measured on the former wearer";
    EXPECT_EQ(user->GetGem(), 77);
}

TEST_F(EquipmentWearCommandTest, OneKeyWearPutsTheBestFreePieceOnEveryEmptyPart) {
    // "bag" is the only piece without a wearer, and hero "2" has a helmet but no weapon. The first
    // call uses it up, which is why the second returns false.
    EXPECT_TRUE(user->OneKeyWearHeroEquipment(100, "2"));
    EXPECT_EQ(user->GetEquipment("bag")->HeroId, "2");
    EXPECT_EQ(user->GetEquipment("theirs")->HeroId, "2") << "a filled part is left alone";
    EXPECT_FALSE(user->OneKeyWearHeroEquipment(100, "2")) << "no free piece left";
}

TEST_F(EquipmentWearCommandTest, TheStashedRequestRebuildsTheCommand) {
    auto command = std::make_shared<EquipmentWearCommand>(100, user, std::vector<std::string>{"bag"}, "1");
    const Json request = command->RequestData();
    EXPECT_EQ(request[0], "hero_equip");
    EXPECT_EQ(request[1]["equipment_ids"], Json::array({"bag"}));
    EXPECT_EQ(request[1]["hero_id"], "1");
    // Build takes the parameter object alone; the wire name in request[0] selects the row and is
    // passed separately.
    auto rebuilt =
        std::dynamic_pointer_cast<EquipmentWearCommand>(CommandCatalogue::Build("hero_equip", 100, user, request[1]));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->EquipmentIds, std::vector<std::string>{"bag"});
    EXPECT_EQ(rebuilt->HeroId, "1");
    EXPECT_FALSE(CommandCatalogue::Build("hero_equip", 100, user, Json{{"equipment_ids", Json::array({1})}}));
    EXPECT_TRUE(CommandCatalogue::Find("hero_equip")->Stashed);
}
