// The SP hero training in the running client. A player holding the sample's SP cores is told at login that SP
// training is open; the announcement's button opens the SP season event, whose banner lists the player's Ember,
// and the training's cost view with both cores trains her: the server takes the cores and pairs a new hero of the
// SP form with the copy, which the mirror hides behind it. With one core the training shows what is missing and
// sends nothing, and the server refuses it with the cost check's code.

#include <gtest/gtest.h>


#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/sp/SpTrainCraftCostView.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/TeamData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "testsupport/GameServer.h"
#include "testsupport/HeroAnswers.h"
#include "testsupport/SpHeroAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace sp_hero_run_test {
namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;
using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

constexpr const char* kWatched[] = {"evolve_sp_hero"};
constexpr const char* kCore = "item_sp_core";

const std::shared_ptr<UserData>& User() { return UserDataUpdateManager::UserDataInstance; }

class SpHeroRunTest : public startuptest::SessionServerRun {
protected:
    static std::string Id() { return std::to_string(testsupport::StartupAnswers::FirstPlayerId); }

    // Registers the player in a run that ends in the city, then gives the stored player `cores` SP cores.
    void Register(int64_t cores) {
        options.inCity = [](engine::Engine&, const std::function<void()>&) { return 0; };
        ASSERT_EQ(app::RunStartup(options, out, err), 0) << out.str() << err.str();
        std::optional<Json> player = store->Load(Id());
        ASSERT_TRUE(player);
        (*player)["items"][kCore] = Json{{"id", kCore}, {"num", cores}};
        // The training plays on the sample's five heroes: the hero growth road's and the copy a new player keeps
        // for the training are left out.
        using testsupport::HeroAnswers;
        for (const char* hero :
             {HeroAnswers::GrowHero, HeroAnswers::TalentHero, HeroAnswers::FoodHeroes[0], HeroAnswers::FoodHeroes[1],
              HeroAnswers::BreakHero, HeroAnswers::BreakCopy, HeroAnswers::LowHero, HeroAnswers::SpareLowHeroes[0],
              HeroAnswers::SpareLowHeroes[1], testsupport::SpHeroAnswers::TrainingCopy})
            (*player)["heroes"].erase(hero);
        store->Save(Id(), *player);
    }

    // Closes the forced pop-ups that come before the SP announcement, over the queue's passes, and waits for it.
    static bool UntilAnnouncement(startuptest::CityDriver& road) {
        const auto announced = [] { return ShownIn<SpUnlockedPopupView>(SpUnlockedPopupView::Name) != nullptr; };
        road.ClosePopupsUntil(announced);
        if (announced()) return true;
        road.failed += " (no SP announcement; the top pop-up: " +
                       UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup).value_or("none") + ")";
        return false;
    }

    // From the announcement through the SP season event's banner to the cost view of the first listed copy.
    static bool OpenCostView(startuptest::CityDriver& road) {
        const auto select = [] { return ShownIn<SpHeroSelectPopupView>(SpHeroSelectPopupView::Name); };
        const auto card = [&]() -> std::string {
            SpHeroSelectPopupView* view = select();
            engine::Node* grid = view && view->HeroLoopGrid ? view->HeroLoopGrid->GetNode() : nullptr;
            std::vector<HeroCardView*> cards;
            if (grid) grid->GetComponentsInChildren<HeroCardView>(cards);
            for (HeroCardView* found : cards)
                if (Shown(found->GetNode())) return PathOf(found->Button.Get());
            return {};
        };
        return UntilAnnouncement(road) &&
               road.Tap(
                   [] {
                       auto* popup = ShownIn<SpUnlockedPopupView>(SpUnlockedPopupView::Name);
                       return popup ? PathOf(popup->GoButton.Get()) : std::string();
                   },
                   "the announcement's button") &&
               road.Tap(
                   [] {
                       auto* banner = ShownIn<SpHeroBannerView>("EventView");
                       return banner ? PathOf(banner->SpHeroButton.Get()) : std::string();
                   },
                   "the SP banner") &&
               road.Tap(card, "the Ember card") &&
               road.Tap([&] { return select() ? PathOf(select()->ConfirmButton.Get()) : std::string(); },
                        "the selection's confirm") &&
               road.Until([] { return ShownIn<SpTrainCraftCostView>(SpTrainCraftCostView::Name) != nullptr; });
    }

    void Play(const std::function<bool(startuptest::CityDriver&)>& played) {
        options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
            startuptest::CityDriver road{engine, step};
            auto sending = startuptest::RecordSent(sent, kWatched);
            const bool done = played(road);
            failed = road.failed;
            return done ? 0 : 1;
        };
        EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    }

    Names sent;
    std::string failed;
};

TEST_F(SpHeroRunTest, TheAnnouncementLeadsToTheTrainingWhichPairsANewSpEmberWithTheCopy) {
    Register(2);
    std::string name, spId, teamHero;
    bool oldHidden = false;
    int32_t againStatus = 0;
    Play([&](startuptest::CityDriver& road) {
        const auto cost = [] { return ShownIn<SpTrainCraftCostView>(SpTrainCraftCostView::Name); };
        if (!OpenCostView(road)) return false;
        name = TextOf(cost()->SpHeroName);
        if (!road.Tap([&] { return cost() ? PathOf(cost()->SpHeroBtn.Get()) : std::string(); }, "the train button") ||
            !road.Until([&] { return User()->HeroDictionary && User()->HeroDictionary->size() == 6; }))
            return false;
        const std::shared_ptr<HeroData> old = User()->GetSharedHeroDataByGuid("h1");
        spId = old ? old->Switch : "";
        oldHidden = old && !old->IsShow && old->IsLock;
        const TeamData* team = User()->Teams ? User()->Teams->get("0") : nullptr;
        const std::string* first = team ? team->Heroes.get("0") : nullptr;
        teamHero = first ? *first : "";
        // The paired copy trains no second time.
        testsupport::GameServer::Request again;
        again.name = "evolve_sp_hero";
        again.parameters = Json{{"time", kServerTime}, {"player_id", Id()}, {"hero_id", "h1"}};
        againStatus = server.Answer(again).at(1).value("status", 0);
        return true;
    });
    EXPECT_EQ(name, "Ember, Flame Unbound");
    EXPECT_EQ(sent, Names{"evolve_sp_hero"});
    EXPECT_EQ(spId, "h6");
    EXPECT_TRUE(oldHidden);
    EXPECT_EQ(teamHero, "h6") << "the SP form takes the copy's place in the team";
    EXPECT_EQ(againStatus, testsupport::SpHeroAnswers::HeroNotAvailableStatus);
    const std::optional<Json> player = store->Load(Id());
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["items"][kCore]["num"], 0);
    EXPECT_EQ((*player)["heroes"]["h6"]["base_id"], "hero_ember_sp");
    EXPECT_EQ((*player)["heroes"]["h6"]["switch_id"], "h1");
    EXPECT_EQ((*player)["heroes"]["h1"]["switch_id"], "h6");

    // The pair switches on the server: the shown SP form hands its equipment and team places to the copy.
    Json stored = *player;
    stored["teams"]["0"]["heroes"]["0"] = "h6";
    stored["equipments"]["e_worn"] = {{"id", "e_worn"}, {"hero_id", "h6"}};
    store->Save(Id(), stored);
    const auto switchHero = [&](const std::string& hero) {
        testsupport::GameServer::Request request;
        request.name = "switch_sp_hero";
        request.parameters = Json{{"time", kServerTime}, {"player_id", Id()}, {"hero_id", hero}};
        return server.Answer(request).at(1);
    };
    const Json switched = switchHero("h6");
    EXPECT_EQ(switched.value("hide_hero_id", ""), "h6") << switched.dump();
    EXPECT_EQ(switched.value("show_hero_id", ""), "h1");
    const Json after = *store->Load(Id());
    EXPECT_EQ(after["heroes"]["h6"]["is_show"], false);
    EXPECT_EQ(after["heroes"]["h1"]["is_show"], true);
    EXPECT_EQ(after["teams"]["0"]["heroes"]["0"], "h1");
    EXPECT_EQ(after["equipments"]["e_worn"]["hero_id"], "h1");
    // A hidden form, an unpaired hero and one not held are refused and change nothing.
    for (const char* hero : {"h6", "h2", "h_none"}) {
        EXPECT_EQ(switchHero(hero).value("status", 0), testsupport::SpHeroAnswers::HeroNotAvailableStatus) << hero;
        EXPECT_EQ(*store->Load(Id()), after) << hero;
    }
}

TEST_F(SpHeroRunTest, WithOneCoreTheTrainingShowsTheMissingCoreAndSendsNothing) {
    Register(1);
    std::string text;
    bool costClosed = false;
    std::vector<int32_t> refusals;
    Play([&](startuptest::CityDriver& road) {
        const auto cost = [] { return ShownIn<SpTrainCraftCostView>(SpTrainCraftCostView::Name); };
        const auto missing = [] {
            return ShownIn<SpHeroMaterialNotEnoughPopupView>(SpHeroMaterialNotEnoughPopupView::Name);
        };
        if (!OpenCostView(road) ||
            !road.Tap([&] { return cost() ? PathOf(cost()->SpHeroBtn.Get()) : std::string(); }, "the train button") ||
            !road.Until([&] { return missing() && !TextOf(missing()->NotEnoughText).empty(); }))
            return false;
        text = TextOf(missing()->NotEnoughText);
        costClosed = cost() == nullptr;
        // What the server refuses besides: the Ember on one core, a hero without a training, one not held.
        for (const char* hero : {"h1", "h2", "h99"}) {
            testsupport::GameServer::Request request;
            request.name = "evolve_sp_hero";
            request.parameters = Json{{"time", kServerTime}, {"player_id", Id()}, {"hero_id", hero}};
            refusals.push_back(server.Answer(request).at(1).value("status", 0));
        }
        return road.Tap([&] { return missing() ? PathOf(missing()->ConfirmBtn.Get()) : std::string(); },
                        "the confirm") &&
               road.Until([&] { return !missing(); });
    });
    EXPECT_EQ(text, "1 more SP core needed.\n");
    EXPECT_TRUE(costClosed);
    EXPECT_EQ(refusals, (std::vector<int32_t>{testsupport::SpHeroAnswers::MaterialsShortStatus,
                                              testsupport::SpHeroAnswers::HeroNotAvailableStatus,
                                              testsupport::SpHeroAnswers::HeroNotAvailableStatus}));
    EXPECT_TRUE(sent.empty());
    const std::optional<Json> player = store->Load(Id());
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["items"][kCore]["num"], 1);
    EXPECT_EQ((*player)["heroes"].size(), 5u);
}

}  // namespace
}  // namespace sp_hero_run_test
