// The exchange event's model views over a player state and design data built in the test: what an update
// shows for each kind of chosen piece, the period and time left, readiness, the listeners and the trade.

#include "features/equipment/exchange/EquipmentExchangeUpModelView.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentExchangeCountRefreshCommand.h"
#include "features/equipment/exchange/EquipmentExchangeSelectPopupModelView.h"
#include "features/equipment/exchange/tests/ExchangeDesignData.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"

namespace equipment_exchange_up_model_view_test {

namespace {

using exchangetest::Json;
using Texts = std::vector<std::string>;

// Commands, the clock, the current player and the language are static, so the fixture sets them
// before each test and puts them back after it. Requests end up in sent as dumped JSON instead of
// going out.
class EquipmentExchangeUpModelViewTest : public ::testing::Test {
protected:
    // The order matters: the catalogue is cleared before the equipment commands are registered, or
    // the registrations would be lost, and the exchange rows are added before data.Load.
    void SetUp() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterEquipmentCommands();
        exchangetest::AddExchangeData(data);
        data.Load();
        testsupport::LoadLanguage({"equip_evolve_info=Rules\nsuit=Iron\n"});
        // The two guarantee counters differ on purpose. Key "2" matches the exchange type of the
        // rare entry, so an expected 3 proves that the 7 under "0" was not read.
        UsePlayer(R"({"0": {"id": "0", "next_refresh_time": 900, "remain_times": 2,
                            "guarantee_times": {"0": 7, "2": 3}}})");
        // 150 lies inside the first period, 100 to 200, and well before the record's next refresh
        // at 900.
        UserDataUpdateManager::Time = 150;
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // The response callback is dropped, so a sent command stays unanswered until a test raises
        // the success event itself.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback) {
            sent.push_back(command->RequestData().dump());
        };
    }
    // The request handler captures this fixture, so it must not stay in the static RequestMethod
    // once the test object is gone.
    void TearDown() override {
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        testsupport::LoadLanguage({});
    }
    // Puts records unquoted into the player's JSON, so it has to be a complete JSON value. Each
    // call builds a new player and makes it the current one, which lets a test swap the event
    // records halfway. The gems add up to 30 + 15 = 45, the total checked as UserMaxGem.
    void UsePlayer(const std::string& records) {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100,
            "channel_gem": {"free": 30, "google": 15},
            "equipments": {"p3": {"id": "p3", "base_id": "x3", "level": 2},
                           "p4": {"id": "p4", "base_id": "x4", "level": 5},
                           "q4": {"id": "q4", "base_id": "y4", "level": 1},
                           "pz": {"id": "pz", "base_id": "z3", "level": 1},
                           "p5": {"id": "p5", "base_id": "w5", "level": 3}},
            "equipment_up_events": )" + records +
                                             "}");
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Texts sent;
};

}  // namespace

// Runs one row per kind of piece: three that an entry accepts, one that no entry accepts and one
// that belongs to a suit. The expected star is the design star plus one, so "p3" with base "x3" of
// star 3 shows 4.
TEST_F(EquipmentExchangeUpModelViewTest, AnUpdateShowsTheRecordAndTheChosenPieceWithItsEntry) {
    struct Case {
        std::string piece;
        EquipmentPartType part;
        std::string icon;
        int32_t star;  // of the piece it turns into
        std::string tip;
        int32_t gems;
        bool special;
        int32_t maxGuarantee;
        // Stays empty for a piece without a suit. For "p5" it is the translated name, "Iron" from
        // the language line loaded in SetUp.
        std::optional<std::string> suit;
    };
    const std::string root = "Hero/Equipment/Sprites/EquipmentExchangeUp/";
    // The hint number is the entry's exchange type plus one: type 0 for "x3" gives tip 1, type 1
    // for "y4" tip 2 and type 2 for "x4" tip 3. Only the type 2 row has the special text and a
    // guarantee limit, the "10" in its entry.
    const Case cases[] = {
        {"p3", EquipmentPartType::Helmet, root + "UnknownHelmet", 4, "equip_evolve_tip_1", 20, false, 0, {}},
        {"p4", EquipmentPartType::Weapon, root + "UnknownSword", 5, "equip_evolve_tip_3", 50, true, 10, {}},
        {"q4", EquipmentPartType::Shoes, root + "UnknownShoe", 5, "equip_evolve_tip_2", 40, false, 0, {}},
        // No entry accepts it: no price and no hint.
        {"pz", EquipmentPartType::Armor, root + "UnknownArmor", 4, "", 0, false, 0, {}},
        {"p5", EquipmentPartType::Weapon, root + "UnknownSword", 6, "", 0, false, 0, "Iron"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        // A new model per row is needed because a lookup that finds no entry leaves the earlier
        // guarantee limit standing. A shared model could carry the 10 of "p4" into a later row
        // that expects 0.
        EquipmentExchangeUpModelView model;
        model.SelectEquipmentId = c.piece;
        model.UpdateInternalData();
        EXPECT_EQ(model.EquipmentPartType, c.part);
        EXPECT_EQ(model.ExchangeEquipmentIconPath, c.icon);
        EXPECT_EQ(model.ExchangeEquipmentStar, c.star);
        EXPECT_EQ(model.EquipmentExchangeTipI18n, c.tip);
        EXPECT_EQ(model.CostGemNum, c.gems);
        EXPECT_EQ(model.SpecialDesc, c.special);
        EXPECT_EQ(model.MaxGuaranteeTimes, c.maxGuarantee);
        EXPECT_EQ(model.SelectedEquipSuitName, c.suit);
        // The exchange rows get the icon "icon_" plus their id, such as "icon_x3", while the suit
        // piece comes from the basic rows with plain "icon".
        EXPECT_EQ(model.SelectedEquipIconPath,
                  c.piece == "p5" ? "icon" : "icon_" + user->GetEquipment(c.piece)->BaseId);
        EXPECT_EQ(model.SelectedEquipLevel, user->GetEquipment(c.piece)->Level);
        EXPECT_EQ(model.SelectedEquipStars, c.star - 1);
        // Whatever the piece, the rare four-to-five counter, the trades left, the rules and the gems held.
        EXPECT_EQ(model.GuaranteeTimes, 3);
        EXPECT_EQ(model.ExchangeRemainTimes, 2);
        EXPECT_EQ(model.EventRulesInfo, "Rules");
        EXPECT_EQ(model.UserMaxGem, 45);
    }

    // Without a choice there is no price; the hint keeps its guarantee limit from the last lookup.
    EquipmentExchangeUpModelView model;
    // The order of these two lookups is the point: "x4" sets the limit to 10 as a side effect,
    // then "z3" finds no entry and must not touch it.
    EXPECT_EQ(model.GetExchangeTipI18n("x4"), "equip_evolve_tip_3");
    EXPECT_EQ(model.GetExchangeTipI18n("z3"), "");
    EXPECT_EQ(model.MaxGuaranteeTimes, 10);
    model.UpdateInternalData();
    EXPECT_EQ(model.CostGemNum, 0);
    EXPECT_FALSE(model.SpecialDesc);
    EXPECT_EQ(EquipmentExchangeUpModelView::GetExchangeEquipmentIcon(EquipmentPartType::Null), "");
}

// The result is the chosen period's end minus now and is not cut off at zero. At 150 it is 200 -
// 150 = 50 and at 350 it is 400 - 350 = 50. At 250, between the periods, the first end gives 200 -
// 250 = -50, and at 450 it gives -250.
TEST_F(EquipmentExchangeUpModelViewTest, TheTimeLeftIsToTheEndOfTheRunningPeriodOrElseOfTheFirst) {
    struct Case {
        int64_t now;
        int64_t left;
    };
    // A period runs strictly after its fight start; outside every period the first one counts, even past it.
    const Case cases[] = {{150, 50}, {350, 50}, {100, 100}, {250, -50}, {450, -250}};
    for (const Case& c : cases) {
        UserDataUpdateManager::Time = c.now;
        EquipmentExchangeUpModelView model;
        model.UpdateInternalData();
        EXPECT_EQ(model.EventLeftTime, c.left) << c.now;
    }
}

// Follows one model from not ready through activation, a trade and a refresh to closing. The
// running total in changes shows which step raised the event, so the steps can't be reordered
// without changing the expected counts.
TEST_F(EquipmentExchangeUpModelViewTest, ItIsReadyWithTheCurrentRecordAndFollowsTradesAndRefreshes) {
    EquipmentExchangeUpModelView model;
    int changes = 0;
    model.DataChangeEvent.Add([&] { ++changes; });

    // Neither a missing record nor one whose creation is unanswered shows anything.
    for (const char* records : {R"({})", R"({"0": null})", R"({"a": {"id": "a", "remain_times": 1}})"}) {
        // The third player does have a record, but under "a", while the only event in the design
        // data is "0". Having some record is therefore not enough.
        UsePlayer(records);
        EXPECT_FALSE(model.DataReady()) << records;
        model.UpdateInternalData();
        EXPECT_EQ(model.EventRulesInfo, "") << records;
    }
    // Not due for a refresh while the trade below moves the player's clock on.
    UsePlayer(R"({"0": {"id": "0", "next_refresh_time": 900, "remain_times": 1}})");
    EXPECT_TRUE(model.DataReady());

    // The counter was attached before this call, so it catches the change that activation raises
    // when the data is already there.
    model.Activate();
    EXPECT_EQ(changes, 1) << "ready at once";
    model.SelectEquipmentId = "p4";
    model.ExchangeEquipmentUp();
    // The time is the player's clock set in SetUp. The base_id sent is that of the event record,
    // "0", not the piece's own base id "x4".
    EXPECT_EQ(sent,
              (Texts{R"(["exchange_equipment_up",{"time":150,"player_id":"p1","equip_id":"p4","base_id":"0"}])"}));
    EXPECT_EQ(model.SelectEquipmentId, "p4") << "kept until the reply";
    EXPECT_EQ(changes, 1);

    // Stands for the reply that the stubbed request method never gives: the same command is built
    // again and announced as successful by hand.
    auto trade =
        CommandCatalogue::Build("exchange_equipment_up", 150, user, Json{{"equip_id", "p4"}, {"base_id", "0"}});
    AbstractCommand::ExecuteSuccessEvent.Invoke(*trade, AbstractCommand::CommandExecuteEnum::Response,
                                                CommandChangeInfo());
    EXPECT_EQ(model.SelectEquipmentId, "");
    EXPECT_EQ(changes, 2);
    // A trade is followed on its Response, a refresh already on its LocalCheckSuccess, so the
    // refresh is announced in both phases to tell them apart.
    EquipmentExchangeCountRefreshCommand refresh(150, user);
    AbstractCommand::ExecuteSuccessEvent.Invoke(refresh, AbstractCommand::CommandExecuteEnum::LocalCheckSuccess,
                                                CommandChangeInfo());
    EXPECT_EQ(changes, 3);
    AbstractCommand::ExecuteSuccessEvent.Invoke(refresh, AbstractCommand::CommandExecuteEnum::Response,
                                                CommandChangeInfo());
    EXPECT_EQ(changes, 3) << "only the local success of a refresh counts";

    // The trade's reply emptied the choice, so a new one is made first. Otherwise the check after
    // Deactivate would pass without anything being cleared.
    model.SelectEquipmentId = "p3";
    model.Deactivate();
    EXPECT_EQ(model.SelectEquipmentId, "") << "closing drops the choice";
    // This is the phase that raised the count before, so a total still at 3 shows that the
    // listener is gone.
    AbstractCommand::ExecuteSuccessEvent.Invoke(refresh, AbstractCommand::CommandExecuteEnum::LocalCheckSuccess,
                                                CommandChangeInfo());
    EXPECT_EQ(changes, 3) << "no longer listening";
}

// Needs no fixture, as neither a player nor design data takes part. Readiness depends on the
// exchange parameter alone: false before it is set, true after.
TEST(EquipmentExchangeSelectPopupModelViewTest, EveryUpdateShowsAllPartsAndEachPartHasItsFilterBit) {
    EquipmentExchangeSelectPopupModelView model;
    EXPECT_FALSE(model.DataReady());
    // Starting from Shoes makes sure that All comes from the update and not from the initial
    // value.
    model.EquipmentPartFilterEnum = EquipmentPartFilterEnum::Shoes;
    model.UpdateInternalData();
    EXPECT_EQ(model.EquipmentPartFilterEnum, EquipmentPartFilterEnum::All);
    int changes = 0;
    model.DataChangeEvent.Add([&] { ++changes; });
    model.SetExchangeParam(std::make_shared<EquipmentExchangeParam>());
    EXPECT_TRUE(model.DataReady());
    EXPECT_EQ(changes, 1);

    using P = EquipmentPartType;
    using F = EquipmentPartFilterEnum;
    // Null is paired with None, so a piece without a part gets no filter bit.
    const std::pair<P, F> bits[] = {
        {P::Weapon, F::Weapon}, {P::Helmet, F::Helmet}, {P::Armor, F::Armor}, {P::Shoes, F::Shoes}, {P::Null, F::None}};
    for (const auto& [part, bit] : bits)
        EXPECT_EQ(EquipmentExchangeSelectPopupModelView::GetEquipmentPartFilterEnum(part), bit)
            << static_cast<int>(part);
}

}  // namespace equipment_exchange_up_model_view_test
