// The campaign's shortages met in the running client. A player short of world energy who holds the sample's
// energy item "1072" is offered it by the team editor's fight: two of them used refill 40 energy on the server
// and in the mirror, and the fight then starts the stage. A player with stars on the first stage and raid
// tickets "1073" raids it twice from the team editor's raid pop-up: the server takes two tickets and the energy
// of two fights and pays two sweeps, and the win page shows. The junior arena's refresh short of food buys the
// shortfall with gems in the food pop-up. The plain's food storage, which asks recruits a new player does not
// hold, buys them with gems in the general shortage pop-up and is then begun, or is given up there; while the
// stronghold's upgrade takes the only builder, the busy pop-up's free skip finishes it and goes on to that
// shortage. A new player's own draught is used from the bag through the energy pop-up. The development server
// refuses what the raid, the item use and the purchase do not allow with the cost check's and the purchase's
// codes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "battle/scene/RaidPopupView.h"
#include "battle/scene/UseEnergyGoods.h"
#include "features/arena/junior/ArenaView.h"
#include "features/arena/match/ArenaMatchOpponentPopView.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/screens/BuildingBusyPopUpView.h"
#include "features/buildings/screens/BuildingListItem.h"
#include "features/buildings/screens/BuildingListPageView.h"
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/buildings/screens/NotEnoughResourcesView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "testsupport/BagAnswers.h"
#include "testsupport/BuildingAnswers.h"
#include "testsupport/RaidAnswers.h"
#include "testsupport/ResourcePurchaseAnswers.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/widgets/CostButton.h"
#include "ui/widgets/LabelButton.h"

namespace shortage_run_test {
namespace {

using startuptest::PathOf;
using startuptest::PathUnder;
using startuptest::ShownIn;
using startuptest::ShownScreen;
using startuptest::TextOf;
using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

constexpr const char* kWatched[] = {"use_item",     "generate_stage_resource", "raid", "buy_resource",
                                    "arena_search", "begin_task",              "skip_task"};
constexpr const char* kStage = "stage_meadow";

const std::shared_ptr<UserData>& User() { return UserDataUpdateManager::UserDataInstance; }

// A first run registers the player, whom a test then changes in the store for its second run.
class ShortageRunTest : public startuptest::FightingServerRun {
protected:
    // Registers the player in a run that ends in the city, then changes the stored player.
    void Register(const std::function<void(Json&)>& change) {
        options.inCity = [](engine::Engine&, const std::function<void()>&) { return 0; };
        ASSERT_EQ(app::RunStartup(options, out, err), 0) << out.str() << err.str();
        std::optional<Json> player = store->Load(Id());
        ASSERT_TRUE(player);
        change(*player);
        store->Save(Id(), *player);
    }

    static std::string Id() { return std::to_string(testsupport::StartupAnswers::FirstPlayerId); }

    // Runs the second session: the forced pop-ups closed, then `played` with the watched commands recorded.
    void Play(const std::function<bool(startuptest::CityDriver&)>& played) {
        options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
            startuptest::CityDriver road{engine, step};
            road.ClosePopups();
            auto sending = startuptest::RecordSent(sent, kWatched);
            const bool done = played(road);
            failed = road.failed;
            return done ? 0 : 1;
        };
        EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    }

    // From the city through the plain's build list to a tap on its food storage row.
    static bool TapFoodStorageRow(startuptest::CityDriver& road) {
        const auto plain = [&road] {
            engine::Node* tile =
                road.engine.Find(std::string("City/Tiles/Tile") + testsupport::BuildingAnswers::PlainId);
            BuildingView* view = tile ? tile->GetComponentInChildren<BuildingView>() : nullptr;
            return view ? PathOf(view->GetNode()) : std::string();
        };
        const auto foodStorageRow = [] {
            engine::Node* page = ShownScreen(BuildingListPageView::Name);
            std::vector<BuildingListItem*> rows;
            if (page) page->GetComponentsInChildren(rows);
            for (BuildingListItem* row : rows)
                if (row->Data().BuildingType == BuildingEnum::FoodStorage && row->Data().CanBuild())
                    return PathOf(row->Button.Get());
            return std::string();
        };
        return road.Tap(plain, "the plain") && road.Tap(foodStorageRow, "the build list's food storage");
    }
    // The food storage's recruits, which a new player lacks: the general shortage pop-up, once its gem count shows.
    static bool OpenRecruitsShortage(startuptest::CityDriver& road) {
        return TapFoodStorageRow(road) &&
               road.Until([] { return Shortage() && !TextOf(Shortage()->GemCountText).empty(); });
    }
    static NotEnoughResourcesView* Shortage() { return ShownIn<NotEnoughResourcesView>(NotEnoughResourcesView::Name); }

    // The stored player while the server may be writing it.
    Json Stored() const {
        std::lock_guard lock(store->Mutex());
        const std::optional<Json> player = store->Load(Id());
        return player ? *player : Json::object();
    }
    static int64_t StoredGems(const Json& player) {
        const Json wallet = player.value("channel_gem", Json::object());
        return wallet.value("free", int64_t{0}) + wallet.value("google", int64_t{0});
    }

    // The number of the item the stored player holds.
    int64_t StoredItems(const char* item) const {
        const std::optional<Json> player = store->Load(Id());
        if (!player || !player->contains("items") || !(*player)["items"].contains(item)) return 0;
        return (*player)["items"][item].value("num", int64_t{0});
    }
    int64_t StoredEnergy() const {
        const std::optional<Json> player = store->Load(Id());
        return player ? player->value("world_energy", int64_t{-1}) : -1;
    }

    Names sent;
    std::string failed;
};

TEST_F(ShortageRunTest, TheFightShortOfEnergyOffersTheEnergyItemWhoseUseRefillsItAndTheStageThenStarts) {
    Register([](Json& player) {
        player["world_energy"] = 2;
        player["items"]["1072"] = Json{{"id", "1072"}, {"num", 3}};
    });
    std::string owned, preview, afterAdd, useNum;
    int64_t energy = -1, maxEnergy = -1, held = -1;
    Names tips;
    bool closed = false, battle = false;
    Play([&](startuptest::CityDriver& road) {
        auto telling = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [&](const std::string& text, bool) { tips.push_back(text); });
        const auto goods = [] { return ShownIn<UseEnergyGoods>(UseEnergyGoods::Name); };
        if (!road.OpenFirstStageEditor() || !road.Tap(startuptest::EditorFightPath, "the editor's fight") ||
            !road.Until([&] { return goods() && !TextOf(goods()->NumText).empty(); }))
            return false;
        maxEnergy = User()->MaxWorldEnergy;
        owned = TextOf(goods()->EnergyGoodsNum);
        preview = TextOf(goods()->NumText);
        if (!road.Tap([&] { return goods() ? PathOf(goods()->AddButton.Get()) : std::string(); }, "the add button"))
            return false;
        afterAdd = TextOf(goods()->NumText);
        useNum = TextOf(goods()->UseNum);
        if (!road.Tap([&] { return goods() ? PathOf(goods()->UseButton.Get()) : std::string(); }, "the use button") ||
            !road.Until([&] { return !goods() && User()->WorldEnergy != 2; }))
            return false;
        closed = true;
        energy = User()->WorldEnergy;
        held = User()->GetItemCountByItemId("1072");
        if (!road.Tap(startuptest::EditorFightPath, "the editor's fight again") || !road.UntilScene("Battle"))
            return false;
        battle = true;
        return true;
    });
    EXPECT_EQ(owned, "3");
    // One item: 2 + 20; two: 2 + 40, over the maximum's line as it comes.
    EXPECT_EQ(preview, "22/" + std::to_string(maxEnergy));
    EXPECT_EQ(afterAdd, "42/" + std::to_string(maxEnergy));
    EXPECT_EQ(useNum, "2");
    EXPECT_TRUE(closed);
    EXPECT_EQ(energy, 42);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(tips, Names{"World energy +40"});
    EXPECT_TRUE(battle);
    EXPECT_EQ(sent, (Names{"use_item", "generate_stage_resource"}));
    // The server used the two items once and added their energy.
    EXPECT_EQ(StoredItems("1072"), 1);
    EXPECT_EQ(StoredEnergy(), 42);
}

// A new player holds one stamina draught: the bag's battle page lists it, and its use opens the energy pop-up,
// whose use button drinks it for 20 world energy on the server and in the mirror.
TEST_F(ShortageRunTest, TheNewPlayersStaminaDraughtIsUsedFromTheBagThroughTheEnergyPopUp) {
    Register([](Json&) {});
    std::string owned;
    int64_t before = -1, after = -1, held = -1;
    Names tips;
    Play([&](startuptest::CityDriver& road) {
        auto telling = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [&](const std::string& text, bool) { tips.push_back(text); });
        const auto goods = [] { return ShownIn<UseEnergyGoods>(UseEnergyGoods::Name); };
        if (!road.Tap(road.At("Game/Canvas/Base/Hud/BagButton"), "the HUD's bag button") ||
            !road.Tap(road.At("Game/Canvas/Normal/BagView/PageBattle"), "the bag's battle page") ||
            !road.Tap(road.At("Game/Canvas/Normal/BagView/ItemPanel/Grid/Content/ItemCard1072/Use"),
                      "the draught's use") ||
            !road.Until([&] { return goods() && !TextOf(goods()->NumText).empty(); }))
            return false;
        owned = TextOf(goods()->EnergyGoodsNum);
        before = User()->WorldEnergy;
        if (!road.Tap([&] { return goods() ? PathOf(goods()->UseButton.Get()) : std::string(); }, "the use button") ||
            !road.Until([&] { return !goods() && User()->GetItemCountByItemId("1072") == 0; }))
            return false;
        after = User()->WorldEnergy;
        held = User()->GetItemCountByItemId("1072");
        return true;
    });
    EXPECT_EQ(owned, "1");
    EXPECT_EQ(after, before + 20);
    EXPECT_EQ(held, 0);
    EXPECT_EQ(tips, Names{"World energy +20"});
    EXPECT_EQ(sent, Names{"use_item"});
    EXPECT_EQ(StoredItems("1072"), 0);
    EXPECT_EQ(StoredEnergy(), after);
}

TEST_F(ShortageRunTest, TheWonStageIsRaidedTwiceFromTheTeamEditorForTwoTicketsAndTwoFightsEnergy) {
    Register([](Json& player) {
        player["stages"][kStage] =
            Json{{"id", kStage}, {"stars", {{"easy", 7}}}, {"fight_times", {{"easy", 1}}}, {"defaulted", 3}};
        player["items"]["1073"] = Json{{"id", "1073"}, {"num", 3}};
    });
    std::string heldText, neededBefore, times, tickets, energyNeeded;
    int64_t gemsBefore = -1, gems = -1, energy = -1, energyBefore = -1, held = -1;
    bool win = false;
    Play([&](startuptest::CityDriver& road) {
        const auto raid = [] { return ShownIn<RaidPopupView>(RaidPopupView::Name); };
        if (!road.OpenFirstStageEditor() || !road.Until([] { return !PathUnder("EditTeamPage", "Raid/Open").empty(); }))
            return false;
        if (!road.Tap([] { return PathUnder("EditTeamPage", "Raid/Open"); }, "the editor's raid button") ||
            !road.Until([&] { return raid() && !TextOf(raid()->RaidItemNumberText).empty(); }))
            return false;
        heldText = TextOf(raid()->RaidItemNumberText);
        neededBefore = TextOf(raid()->RaidUsedItemNumberText);
        if (!road.Tap(
                [&] { return raid() && raid()->AddButton ? PathOf(raid()->AddButton->GetNode()) : std::string(); },
                "the add") ||
            !road.Until([&] { return raid() && TextOf(raid()->RaidTimesText) == "2"; }))
            return false;
        times = TextOf(raid()->RaidTimesText);
        tickets = TextOf(raid()->RaidUsedItemNumberText);
        energyNeeded = TextOf(raid()->RaidUsedEnergyNumberText);
        gemsBefore = User()->GetGem();
        energyBefore = User()->WorldEnergy;
        if (!road.Tap([&] { return raid() ? PathOf(raid()->RaidButton.Get()) : std::string(); }, "the raid") ||
            !road.Until([] { return ShownScreen("StageWinPage") != nullptr; }))
            return false;
        win = true;
        gems = User()->GetGem();
        energy = User()->WorldEnergy;
        held = User()->GetItemCountByItemId("1073");
        return true;
    });
    EXPECT_EQ(heldText, "3");
    EXPECT_EQ(neededBefore, "1");
    EXPECT_EQ(times, "2");
    EXPECT_EQ(tickets, "2");
    EXPECT_EQ(energyNeeded, "10");
    EXPECT_TRUE(win);
    EXPECT_EQ(sent, Names{"raid"});
    EXPECT_EQ(gems, gemsBefore + 20);
    EXPECT_EQ(energy, energyBefore - 10);
    EXPECT_EQ(held, 1);
    const std::optional<Json> player = store->Load(Id());
    ASSERT_TRUE(player);
    EXPECT_EQ(StoredItems("1073"), 1);
    EXPECT_EQ(StoredEnergy(), 90);
    EXPECT_EQ((*player)["stages"][kStage]["fight_times"]["easy"], 3);
}

// The junior arena's refresh costs 80 food: a new player with 50 is offered the food pop-up, whose gem button buys
// the 30 missing for 30 gems at the sample's rate, and the refresh then searches again.
TEST_F(ShortageRunTest, TheArenaRefreshShortOfFoodBuysTheShortfallWithGemsAndThenSearchesAgain) {
    Register([](Json&) {});
    std::string need, owned, price;
    int64_t gemsBefore = -1, gems = -1, foodBefore = -1;
    bool closed = false;
    Play([&](startuptest::CityDriver& road) {
        const auto match = [] {
            auto* view = ShownIn<ArenaMatchOpponentPopView>(ArenaMatchOpponentPopView::Name);
            return view && view->RefreshButton && view->RefreshButton->BuyBtn &&
                           view->RefreshButton->BuyBtn->IsInteractable()
                       ? view
                       : nullptr;
        };
        const auto food = [] {
            return ShownIn<NotEnoughResourcesForFoodOrIronView>(NotEnoughResourcesForFoodOrIronView::Name);
        };
        if (!startuptest::OpenArenaCard(road, &ArenaListView::JuniorArena, "the junior arena's card") ||
            !road.Tap(
                [] {
                    auto* arena = ShownIn<ArenaView>(ArenaView::Name);
                    return arena ? PathOf(arena->ChallengeButton.Get()) : std::string();
                },
                "the arena's challenge") ||
            !road.Until([&] { return match() != nullptr; }))
            return false;
        foodBefore = User()->Food;
        sent.clear();
        if (!road.Tap([&] { return match() ? PathOf(match()->RefreshButton->BuyBtn.Get()) : std::string(); },
                      "the refresh") ||
            !road.Until([&] { return food() && !TextOf(food()->GemPriceText).empty(); }))
            return false;
        need = TextOf(food()->NeedText);
        owned = TextOf(food()->OwnText);
        price = TextOf(food()->GemPriceText);
        gemsBefore = User()->GetGem();
        if (!road.Tap([&] { return food() ? PathOf(food()->UseGemButton->BuyBtn.Get()) : std::string(); },
                      "the gem button") ||
            !road.Until([&] { return !food() && sent.size() == 2; }))
            return false;
        closed = true;
        gems = User()->GetGem();
        return true;
    });
    EXPECT_EQ(foodBefore, 50);
    // The refresh's whole cost beside the food held; the 30 missing at one gem a unit.
    EXPECT_EQ(need, "80");
    EXPECT_EQ(owned, "50");
    EXPECT_EQ(price, "30");
    EXPECT_TRUE(closed);
    EXPECT_EQ(gems, gemsBefore - 30);
    EXPECT_EQ(sent, (Names{"buy_resource", "arena_search"}));
    const std::optional<Json> player = store->Load(Id());
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["food"], 80) << "the shortfall bought once";
    const Json& wallet = (*player)["channel_gem"];
    EXPECT_EQ(wallet.value("free", int64_t{0}) + wallet.value("google", int64_t{0}), gems);
}

// A food storage is built for 5 recruits and 10 food: a new player, who holds no recruits, is offered the general
// shortage pop-up from the build list, whose gem button buys the 5 for 5 gems into his 10 recruits' room, and the
// build then begins on the plain with the recruits bought.
TEST_F(ShortageRunTest, TheFoodStorageShortOfRecruitsBuysThemWithGemsAndTheBuildBegins) {
    Register([](Json&) {});
    std::string title, desc, gemCount, price, notNow;
    int32_t need = -1;
    int64_t gemsBefore = -1, gems = -1, recruits = -1, food = -1;
    bool building = false;
    Play([&](startuptest::CityDriver& road) {
        if (!OpenRecruitsShortage(road)) return false;
        NotEnoughResourcesView* popup = Shortage();
        need = popup->ModelView().NeedValue;
        title = TextOf(popup->TitleText);
        desc = TextOf(popup->ResourceDescText);
        gemCount = TextOf(popup->GemCountText);
        price = popup->CostBtn ? TextOf(popup->CostBtn->CostResourceNum) : std::string();
        notNow = popup->NotNowButton ? popup->NotNowButton->Text() : std::string();
        gemsBefore = User()->GetGem();
        const auto begun = [] {
            const auto found = User()->Buildings->find(testsupport::BuildingAnswers::PlainId);
            return found != User()->Buildings->end() && found->second->BuildingEnum() == BuildingEnum::FoodStorage &&
                   found->second->BuildingState() == GdsEnumBuildingState::Upgrading;
        };
        if (!road.Tap([] { return Shortage() ? PathOf(Shortage()->CostBtn->BuyBtn.Get()) : std::string(); },
                      "the pop-up's gem button") ||
            !road.Until([&] { return !Shortage() && begun(); }))
            return false;
        building = true;
        gems = User()->GetGem();
        recruits = User()->Recruits;
        food = User()->Food;
        return road.Until([&] {
            const Json player = Stored();
            return player["buildings"][testsupport::BuildingAnswers::PlainId].value("state", std::string()) == "1";
        });
    });
    EXPECT_EQ(need, 5);
    EXPECT_EQ(title, "Not enough resources");
    EXPECT_EQ(desc, "You are short of what this needs.");
    EXPECT_EQ(gemCount, std::to_string(gemsBefore));
    EXPECT_EQ(price, "5") << "one gem a recruit";
    EXPECT_EQ(notNow, "Not now");
    EXPECT_TRUE(building);
    EXPECT_EQ(gems, gemsBefore - 5);
    EXPECT_EQ(recruits, 0) << "the 5 bought went into the build";
    EXPECT_EQ(food, 40);
    EXPECT_EQ(sent, (Names{"buy_resource", "begin_task"}));
    const Json player = Stored();
    const Json& site = player["buildings"][testsupport::BuildingAnswers::PlainId];
    EXPECT_EQ(site["base_id"], "4");
    EXPECT_EQ(site["state"], "1");
    EXPECT_EQ(player["recruits"], 0) << "bought once, then spent";
    EXPECT_EQ(player["food"], 40);
    EXPECT_EQ(StoredGems(player), gems);
}

// The stronghold's first upgrade takes the only builder, and finishing it is free: the build list's food storage
// row then brings the busy pop-up, whose skip finishes the stronghold at once and goes on with the build, so the
// recruits' shortage comes next and its gem button buys them and begins the build on the freed builder.
TEST_F(ShortageRunTest, WithTheOnlyBuilderBusyTheFreeSkipFinishesTheStrongholdAndTheBuildGoesOnToItsShortage) {
    const int64_t begun = serverTime - 60;
    Register([begun](Json& player) {
        Json& stronghold = player["buildings"][testsupport::BuildingAnswers::StrongholdId];
        stronghold["state"] = std::to_string(static_cast<int32_t>(GdsEnumBuildingState::Upgrading));
        stronghold["begin_time"] = begun;
        stronghold["end_time"] = begun + 3600;
        stronghold["select_count"] = 1;
        player["upgrading_building_count"] = 1;
    });
    bool free = false, busyClosed = false;
    int32_t need = -1;
    int64_t gemsBefore = -1, gemsAtShortage = -1;
    const auto busy = [] { return ShownIn<BuildingBusyPopUpView>(BuildingBusyPopUpView::Name); };
    Play([&](startuptest::CityDriver& road) {
        if (!TapFoodStorageRow(road) || !road.Until([&] { return busy() != nullptr; })) return false;
        free = startuptest::Shown(busy()->FreeMarker.Get());
        gemsBefore = User()->GetGem();
        if (!road.Tap([&] { return busy() ? PathOf(busy()->SkipBtn->BuyBtn.Get()) : std::string(); },
                      "the busy pop-up's skip") ||
            !road.Until([] { return Shortage() && !TextOf(Shortage()->GemCountText).empty(); }))
            return false;
        busyClosed = !busy();
        need = Shortage()->ModelView().NeedValue;
        gemsAtShortage = User()->GetGem();
        return road.Tap([] { return Shortage() ? PathOf(Shortage()->CostBtn->BuyBtn.Get()) : std::string(); },
                        "the shortage's gem button") &&
               road.Until([&] {
                   const Json player = Stored();
                   return player["buildings"][testsupport::BuildingAnswers::PlainId].value("base_id", "") == "4";
               });
    });
    EXPECT_TRUE(free) << "the busy pop-up marks the skip free";
    EXPECT_TRUE(busyClosed);
    EXPECT_EQ(need, 5);
    EXPECT_EQ(gemsAtShortage, gemsBefore) << "the skip cost nothing";
    EXPECT_EQ(sent, (Names{"skip_task", "buy_resource", "begin_task"}));
    const Json player = Stored();
    const Json& stronghold = player["buildings"][testsupport::BuildingAnswers::StrongholdId];
    EXPECT_EQ(stronghold["level"], 2);
    EXPECT_EQ(stronghold["state"], "0");
    const Json& site = player["buildings"][testsupport::BuildingAnswers::PlainId];
    EXPECT_EQ(site["state"], "1") << "the food storage is being built on the freed builder";
    EXPECT_EQ(player["upgrading_building_count"], 1);
    EXPECT_EQ(player["recruits"], 0);
    EXPECT_EQ(StoredGems(player), gemsBefore - 5);
}

// Not now closes the pop-up over the build list: nothing is bought or begun.
TEST_F(ShortageRunTest, TheRecruitsShortageGivenUpBuysNothingAndLeavesThePlainAsItWas) {
    Register([](Json&) {});
    int64_t gemsBefore = -1, gems = -1;
    bool closed = false, listShown = false;
    Play([&](startuptest::CityDriver& road) {
        if (!OpenRecruitsShortage(road)) return false;
        gemsBefore = User()->GetGem();
        if (!road.Tap(
                [] {
                    LabelButton* notNow = Shortage() ? Shortage()->NotNowButton.Get() : nullptr;
                    return notNow ? PathOf(notNow->Btn.Get()) : std::string();
                },
                "the pop-up's not now") ||
            !road.Until([] { return !Shortage(); }))
            return false;
        closed = true;
        listShown = ShownScreen(BuildingListPageView::Name) != nullptr;
        gems = User()->GetGem();
        return true;
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(listShown) << "the build list stays under the pop-up";
    EXPECT_EQ(gems, gemsBefore);
    EXPECT_TRUE(sent.empty());
    const Json player = Stored();
    EXPECT_EQ(player["buildings"][testsupport::BuildingAnswers::PlainId]["base_id"], "11") << "still the plain";
    EXPECT_EQ(player.value("recruits", 0), 0);
    EXPECT_EQ(StoredGems(player), gemsBefore);
}

TEST_F(ShortageRunTest, TheServerRefusesARaidAnItemUseOrAPurchaseThatTheCostDoesNotAllowAndKeepsThePlayer) {
    Register([](Json& player) {
        player["world_energy"] = 4;
        player["stages"][kStage] = Json{{"id", kStage}, {"stars", {{"easy", 1}}}, {"defaulted", 3}};
        player["items"]["1073"] = Json{{"id", "1073"}, {"num", 1}};
        player["items"]["1072"] = Json{{"id", "1072"}, {"num", 1}};
        player["channel_gem"] = Json{{"free", 10}, {"google", 0}};
    });
    struct Case {
        const char* what;
        const char* name;
        Json parameters;
        int32_t status;
    };
    const std::vector<Case> cases = {
        {"a stage without stars",
         "raid",
         {{"stage_id", "stage_ridge"}, {"stage_mode", "easy"}, {"times", 1}},
         testsupport::RaidAnswers::StageLockedStatus},
        {"no sweep",
         "raid",
         {{"stage_id", kStage}, {"stage_mode", "easy"}, {"times", 0}},
         testsupport::RaidAnswers::StageLockedStatus},
        {"a mode without stars",
         "raid",
         {{"stage_id", kStage}, {"stage_mode", "hard"}, {"times", 1}},
         testsupport::RaidAnswers::StageLockedStatus},
        {"two sweeps on one ticket",
         "raid",
         {{"stage_id", kStage}, {"stage_mode", "easy"}, {"times", 2}},
         testsupport::RaidAnswers::TicketsShortStatus},
        {"one sweep on 4 of 5 energy",
         "raid",
         {{"stage_id", kStage}, {"stage_mode", "easy"}, {"times", 1}},
         testsupport::RaidAnswers::EnergyShortStatus},
        {"two energy items of one",
         "use_item",
         {{"item_id", "1072"}, {"item_num", 2}, {"yield_indexes", Json::object()}},
         testsupport::BagAnswers::RefusedStatus},
        {"an item without a use",
         "use_item",
         {{"item_id", "item_potion"}, {"item_num", 1}, {"yield_indexes", Json::object()}},
         testsupport::BagAnswers::RefusedStatus},
        {"no item used",
         "use_item",
         {{"item_id", "1072"}, {"item_num", 0}, {"yield_indexes", Json::object()}},
         testsupport::BagAnswers::RefusedStatus},
        // 50 food of a cap of 100 at level 1, 10 gems at one gem a unit.
        {"food past the storage",
         "buy_resource",
         {{"resource", "food"}, {"num", 51}, {"task_type", "0"}},
         testsupport::ResourcePurchaseAnswers::StorageFullStatus},
        {"food for more gems than held",
         "buy_resource",
         {{"resource", "food"}, {"num", 11}, {"task_type", "0"}},
         testsupport::ResourcePurchaseAnswers::NotEnoughGemsStatus},
        // The iron storage's 1000 room at level 1.
        {"iron past the storage",
         "buy_resource",
         {{"resource", "iron"}, {"num", 1001}, {"task_type", "0"}},
         testsupport::ResourcePurchaseAnswers::StorageFullStatus},
        // The house's 10 recruits' room.
        {"recruits past their room",
         "buy_resource",
         {{"resource", "recruits"}, {"num", 11}, {"task_type", "0"}},
         testsupport::ResourcePurchaseAnswers::StorageFullStatus},
        {"a resource without a storage",
         "buy_resource",
         {{"resource", "jade"}, {"num", 1}, {"task_type", "0"}},
         testsupport::ResourcePurchaseAnswers::StorageFullStatus},
    };
    std::vector<int32_t> statuses;
    Play([&](startuptest::CityDriver&) {
        for (const Case& c : cases) {
            testsupport::GameServer::Request request;
            request.name = c.name;
            request.parameters = c.parameters;
            request.parameters["time"] = kServerTime;
            request.parameters["player_id"] = Id();
            const Json reply = server.Answer(request);
            statuses.push_back(reply.at(1).value("status", 0));
        }
        return true;
    });
    ASSERT_EQ(statuses.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(statuses[i], cases[i].status) << cases[i].what;
    EXPECT_EQ(StoredItems("1073"), 1);
    EXPECT_EQ(StoredItems("1072"), 1);
    EXPECT_EQ(StoredEnergy(), 4);
    const std::optional<Json> player = store->Load(Id());
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["food"], 50);
    EXPECT_EQ((*player)["channel_gem"]["free"], 10);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace shortage_run_test
