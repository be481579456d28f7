// The city's buildings in the running client: a tap on a building opens its pop-up menu, whose buttons lead to
// the upgrade screen, the detail screen and its moving mode, the forge's research list, the camp's training list
// and the watch tower's screen; the camp's collect bubble brings its trained hero. Each road sends its commands to
// the development server, which keeps the building's new state with the stored player.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/buildings/city/BuildingCollectButtonView.h"
#include "features/buildings/city/BuildingPopupUiView.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/city/MovingBuildingView.h"
#include "features/buildings/screens/BuildingDetailView.h"
#include "features/buildings/screens/BuildingUpgradeView.h"
#include "features/buildings/screens/BuildingWatchTowerView.h"
#include "features/buildings/screens/InsufficientMaterialsPopUpView.h"
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/buildings/screens/ResearchListItemView.h"
#include "features/buildings/screens/ResearchListPageView.h"
#include "features/buildings/screens/ResearchOrCraftCostView.h"
#include "features/buildings/widgets/CostItemBox.h"
#include "features/buildings/widgets/CostResourceBox.h"
#include "features/heroes/reveal/ReceiveHeroListView.h"
#include "foundation/ui/RepeatButton.h"
#include "platform/engine/ui/TapPoint.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/BuildingData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "testsupport/BuildingAnswers.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/CostButton.h"
#include "ui/widgets/LabelButton.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using Json = nlohmann::ordered_json;
using testsupport::BuildingAnswers;

// Looks a screen up by its UI node name and gives its view of type T. Null stands for a node that
// is not shown and for one without such a component alike. The roads call it afresh for each
// check, so the same call tells that a screen has opened and, once it answers null, that it has
// closed.
template <class T>
T* Screen(const char* name) {
    engine::Node* view = UiLayer::GetUiNode(name);
    return Shown(view) ? view->GetComponent<T>() : nullptr;
}

// The path is what the roads hand to the driver's tap, and an empty string means there is nothing
// to tap yet. A missing button, a hidden one and one that is shown but not interactable give the
// same answer, so a caller cannot tell the three apart.
std::string ButtonPath(const engine::Button* button) {
    return button && Shown(button->GetNode()) && button->IsInteractable() ? button->GetNode()->Path() : std::string();
}

// The view of the building on a tile, once it stands there.
std::string BuildingOn(engine::Engine& engine, const std::string& tile) {
    // The tile's name ends in the id that also keys the building in the player's data, so one
    // constant such as FoodStorageId serves both here and in Building. After a swap of places the
    // two part: the key stays with the building while its Pos names the other tile.
    engine::Node* node = engine.Find("City/Tiles/Tile" + tile);
    BuildingView* view = node ? node->GetComponentInChildren<BuildingView>() : nullptr;
    return view ? PathOf(view->GetNode()) : std::string();
}

// The pop-up menu's button of a function, once the menu shows it.
std::string MenuButton(GdsEnumBuildingFunction function) {
    // The menu hangs under the bottom world UI root and not among the screens, so Screen does not
    // serve here; the button is picked by its function among those found below that root.
    engine::Node* root = ViewHelper::BottomWorldNodeUiRoot();
    std::vector<BuildingPopupButton*> buttons;
    if (root) root->GetComponentsInChildren(buttons);
    // A hidden button of the same function is passed over and the search goes on. The first shown
    // one ends it, even when it is not interactable yet and so gives an empty path.
    for (BuildingPopupButton* button : buttons)
        if (button->Function() == function && Shown(button->GetNode())) return ButtonPath(button->Button.Get());
    return {};
}

// Reads the client's own copy of the player, whereas Stored reads what the server keeps; the tests
// compare the two. The pointer is borrowed from the map that owns the building, so the roads look
// it up again in each check instead of holding it over a frame. Null means no player, no buildings
// or an unknown id.
const BuildingData* Building(const char* id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->Buildings) return nullptr;
    const auto found = user->Buildings->find(id);
    return found != user->Buildings->end() ? found->second.get() : nullptr;
}

// The gem confirmation's confirm, once it shows.
std::string ConfirmGems() {
    // Finds the confirm of the gem pop-up that both skips lead to, the storage's upgrade and the
    // forge's research.
    auto* view = Screen<BuildingConfirmCostGemView>(BuildingConfirmCostGemView::Name);
    LabelButton* confirm = view ? view->ConfirmButton.Get() : nullptr;
    return confirm ? ButtonPath(confirm->Btn.Get()) : std::string();
}

// The forge's research list row of a plan, once the list shows it.
ResearchListItemView* Row(const std::string& plan) {
    // Rows are matched by the plan id of their model and not by position, so the order of the list
    // does not matter. The forge and the camp both show their plans on this page, which lets one
    // lookup serve research, craft and training.
    engine::Node* page = UiLayer::GetUiNode(ResearchListPageView::Name);
    if (!Shown(page)) return nullptr;
    std::vector<ResearchListItemView*> rows;
    page->GetComponentsInChildren(rows);
    for (ResearchListItemView* row : rows)
        if (Shown(row->GetNode()) && row->ModelView().Id == plan) return row;
    return nullptr;
}

// The research or craft cost pop-up's confirm, once it shows.
std::string CostConfirm() {
    // The same pop-up asks for the cost of a research, a craft and a training, so the forge's and
    // the camp's roads share this confirm.
    auto* view = Screen<ResearchOrCraftCostView>(ResearchOrCraftCostView::Name);
    LabelButton* button = view ? view->ConfirmButton.Get() : nullptr;
    return button ? ButtonPath(button->Btn.Get()) : std::string();
}

// The plan the forge researches; the same id finds its row in the list, the client's unlocked plan
// and the entry in the server's can_craft_items.
constexpr const char* kPlan = "item_bandage";

// GoogleTest builds a new fixture object for each test, so `sent` starts empty and holds the
// commands of one road. A test calls Run once, then checks what the road saw in the client, the
// commands in `sent` and the player that Stored reads back.
class BuildingRunTest : public startuptest::SessionServerRun {
protected:
    // Runs the road from the city with its start-up pop-ups closed; the building commands it sent in `sent`.
    // `kept` tells when the server has kept the road's last change.
    void Run(const std::function<bool(startuptest::CityDriver&)>& road, const std::function<bool(Json)>& kept) {
        // Declared outside the callback because the driver that collects the failure text dies
        // with it. The callback stays in `options` but refers to this string, `road` and `kept`,
        // which end with Run, so it may be called only during the RunStartup below.
        std::string failed;
        options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
            // Subscribed before the start-up pop-ups are closed, so no command of the road is
            // missed. Requests with other names are dropped, which lets the tests compare `sent`
            // exactly; repeats are kept, in the order sent.
            auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
                // A road that sends a building command of another name needs that name added here,
                // or the command leaves no trace in `sent`.
                for (const char* building : {"begin_task", "skip_task", "collect_building", "cancel_task",
                                             "exchange_building", "buy_resource", "before_watch_ad"})
                    if (name == building) sent.push_back(name);
            });
            // The driver advances the client through `step`; pop-ups left open from the start-up
            // would lie between the road and the buildings it taps.
            startuptest::CityDriver city{engine, step};
            city.ClosePopups();
            // The client's copy can show a change before the test sees it in the store, so after
            // the road the stored player is read again and again until `kept` accepts it. When the
            // road fails, the store is not asked at all.
            const bool done = road(city) && city.Until([&] { return kept(Stored()); });
            failed = city.failed;
            return done ? 0 : 1;
        };
        // A fatal assertion leaves only this function, so the calling test still runs its own
        // checks after a failed road. That is why the tests give their variables starting values
        // that cannot pass for a result.
        ASSERT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    }
    // Read through non-const access, so that a member a failed run never stored reads as null and fails its
    // check instead of aborting the process.
    Json Stored() const {
        // The store is shared with the running server, so the player is loaded under its mutex.
        // The result is returned by value, and the lock is gone before a test looks into it. A
        // player who is not stored yet gives an empty object, so `kept` can be asked early.
        std::lock_guard lock(store->Mutex());
        const std::optional<Json> player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
        return player ? *player : Json::object();
    }

    std::vector<std::string> sent;
};

TEST_F(BuildingRunTest, TheFoodStorageIsUpgradedThroughItsScreenAndFinishedForGems) {
    // The amounts start at -1 and the state at Upgrading, so a road that stops before reading them
    // cannot meet the checks below by chance.
    int64_t gemsBefore = -1, gemsAfter = -1, food = -1, maxFood = -1;
    GdsEnumBuildingState state = GdsEnumBuildingState::Upgrading;
    Run(
        [&](startuptest::CityDriver& city) {
            // Taken before the first tap, so the difference at the end covers the whole road; the
            // upgrade itself is paid in food, which leaves the skip as what the gems went to.
            gemsBefore = UserDataUpdateManager::UserDataInstance->GetGem();
            const auto upgrade = [] {
                auto* view = Screen<BuildingUpgradeView>(BuildingUpgradeView::Name);
                CostButton* cost = view ? view->CostBtn.Get() : nullptr;
                return cost ? ButtonPath(cost->BuyBtn.Get()) : std::string();
            };
            // Waited for between the two visits to the storage: the second menu is asked for its
            // skip, which needs an upgrade under way in the client's data.
            const auto upgrading = [] {
                const BuildingData* storage = Building(BuildingAnswers::FoodStorageId);
                return storage && storage->BuildingState() == GdsEnumBuildingState::Upgrading;
            };
            // Each step works on what the one before it opened, and && stops the chain at the
            // first that fails, so the driver's failure text tells where the road ended.
            const bool done =
                city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::FoodStorageId); }, "the food storage") &&
                city.Tap([] { return MenuButton(GdsEnumBuildingFunction::Upgrade); }, "the menu's upgrade") &&
                city.Tap(upgrade, "the upgrade screen's cost button") && city.Until(upgrading) &&
                city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::FoodStorageId); }, "the food storage") &&
                city.Tap([] { return MenuButton(GdsEnumBuildingFunction::Skip); }, "the menu's skip") &&
                city.Tap(ConfirmGems, "the gem confirmation") && city.Until([] {
                    const BuildingData* storage = Building(BuildingAnswers::FoodStorageId);
                    return storage && storage->Level == 2;
                });
            // Read after the chain whether or not it succeeded, so a failed road also reports the
            // state it got to. If the building is missing, the starting value stays.
            if (const BuildingData* storage = Building(BuildingAnswers::FoodStorageId))
                state = storage->BuildingState();
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            food = user->Food;
            maxFood = user->MaxFood;
            gemsAfter = user->GetGem();
            return done;
        },
        [](Json player) { return player["buildings"][BuildingAnswers::FoodStorageId].value("level", 0) == 2; });
    EXPECT_EQ(sent, (std::vector<std::string>{"begin_task", "skip_task"}));
    // The upgrade cost 20 food; the skip at most its full 2 gems; level 2 holds 2000 food.
    EXPECT_EQ(state, GdsEnumBuildingState::Idle);
    // The new player's 50 less the upgrade's 20.
    EXPECT_EQ(food, 30);
    EXPECT_EQ(maxFood, 2100) << "level 1's 100 and the storage's 2000";
    Json stored = Stored();
    Json& kept = stored["buildings"][BuildingAnswers::FoodStorageId];
    EXPECT_EQ(kept["level"], 2);
    // The server keeps a building's state as the enum's number written as text: "0" for the idle
    // storage here, "1" for the stronghold under upgrade in the next test.
    EXPECT_EQ(kept["state"], "0");
    EXPECT_EQ(kept["begin_time"], 0);
    EXPECT_EQ(stored["food"], 30);
    EXPECT_EQ(stored["upgrading_building_count"], 0);
    // Checked as a range, 1 to 2: the lower bound shows that the skip was paid for at all, the
    // upper that it cost no more than the full price.
    const int64_t spent = gemsBefore - gemsAfter;
    EXPECT_GE(spent, 1);
    EXPECT_LE(spent, 2);
    // The server keeps the gems in two channels while the client shows one total, so the channels
    // are added up before they are compared.
    EXPECT_EQ(stored["channel_gem"]["google"].get<int64_t>() + stored["channel_gem"]["free"].get<int64_t>(), gemsAfter);
}

// The stronghold's upgrade asks 110 iron first: with the watch tower's 100 emptied, the upgrade screen's cost
// button opens the food-or-iron pop-up on the 10 missing, whose gem button buys them for 10 gems, and the
// upgrade then begins.
TEST_F(BuildingRunTest, TheStrongholdsUpgradeShortOfIronBuysTheRestWithGemsAndThenBegins) {
    int64_t gemsBefore = -1, gemsAfter = -1, need = -1, iron = -1;
    Run(
        [&](startuptest::CityDriver& city) {
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            // Both helpers look their screen up anew on each call, so the road uses them to wait
            // for a screen to open, to reach its buttons and to see that it has closed.
            const auto tower = [] { return Screen<BuildingWatchTowerView>(BuildingWatchTowerView::Name); };
            const auto shortage = [] {
                return Screen<NotEnoughResourcesForFoodOrIronView>(NotEnoughResourcesForFoodOrIronView::Name);
            };
            // Empties the tower first to bring the iron to exactly 100, which fixes the later
            // shortage at 110 - 100 = 10. The tower's screen is closed and seen gone before the
            // road goes back to tapping buildings in the city.
            const bool collected =
                city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::WatchTowerId); }, "the watch tower") &&
                city.Tap([] { return MenuButton(GdsEnumBuildingFunction::Enter); }, "the menu's enter") &&
                city.Tap([&] { return tower() ? ButtonPath(tower()->CollectButton.Get()) : std::string(); },
                         "the tower's collect") &&
                city.Until([&] { return user->Iron == 100; }) &&
                city.Tap(
                    [&] {
                        const engine::Node* close = tower() ? app::CloseControl(*tower()->GetNode()) : nullptr;
                        return close ? close->Path() : std::string();
                    },
                    "the tower screen's close") &&
                city.Until([&] { return !tower(); });
            // Read after the tower's collection and before the shortage is bought off, so the
            // difference later is the price of the missing iron alone.
            gemsBefore = user->GetGem();
            const bool short10 =
                collected &&
                city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::StrongholdId); }, "the stronghold") &&
                city.Tap([] { return MenuButton(GdsEnumBuildingFunction::Upgrade); }, "the menu's upgrade") &&
                city.Tap(
                    [] {
                        auto* view = Screen<BuildingUpgradeView>(BuildingUpgradeView::Name);
                        CostButton* cost = view ? view->CostBtn.Get() : nullptr;
                        return cost ? ButtonPath(cost->BuyBtn.Get()) : std::string();
                    },
                    "the upgrade screen's cost button") &&
                city.Until([&] { return shortage() != nullptr; });
            // Leaves early because the next line reads the pop-up without a check; if the road had
            // not reached it, there would be no view to read.
            if (!short10) return false;
            // Read while the pop-up is still open, since the tap on its gem button is expected to
            // close it.
            need = shortage()->ModelView().NeedValue;
            // One tap does both: the gem button buys the iron, and the upgrade begins without a
            // second tap on the upgrade screen's cost button. The commands checked below show the
            // two in that order.
            const bool begun =
                city.Tap(
                    [&] {
                        CostButton* gems = shortage() ? shortage()->UseGemButton.Get() : nullptr;
                        return gems ? ButtonPath(gems->BuyBtn.Get()) : std::string();
                    },
                    "the pop-up's gem button") &&
                city.Until([] {
                    const BuildingData* stronghold = Building(BuildingAnswers::StrongholdId);
                    return stronghold && stronghold->BuildingState() == GdsEnumBuildingState::Upgrading;
                });
            iron = user->Iron;
            gemsAfter = user->GetGem();
            // The pop-up has to be gone by the time the client shows the upgrade running; this is
            // looked at once and not waited for.
            return begun && !shortage();
        },
        [](Json player) {
            return player["buildings"][BuildingAnswers::StrongholdId].value("state", std::string()) == "1";
        });
    EXPECT_EQ(sent, (std::vector<std::string>{"collect_building", "buy_resource", "begin_task"}));
    EXPECT_EQ(need, 10);
    // 100 + 10 - 110 = 0, so neither too much iron was bought nor any left unpaid.
    EXPECT_EQ(iron, 0) << "the tower's 100 and the 10 bought went into the upgrade";
    EXPECT_EQ(gemsBefore - gemsAfter, 10) << "one gem a unit";
    Json stored = Stored();
    EXPECT_EQ(stored["iron"], 0);
    EXPECT_EQ(stored["food"], 220) << "the tower's 200 and the new player's 50, less the upgrade's 30";
    // The upgrade is left running here, so the count stays at 1; in the food storage's test the
    // skip brings it back to 0.
    EXPECT_EQ(stored["upgrading_building_count"], 1);
    EXPECT_EQ(stored["channel_gem"]["google"].get<int64_t>() + stored["channel_gem"]["free"].get<int64_t>(), gemsAfter);
}

TEST_F(BuildingRunTest, TheForgeResearchesThePlanFinishesItForGemsAndCollectsIt) {
    bool researching = false, finishShown = false, unlocked = false;
    GdsEnumBuildingState state = GdsEnumBuildingState::Researching;
    int64_t food = -1;
    Run(
        [&](startuptest::CityDriver& city) {
            // Builds the condition to wait on for a given state. The inner lambda copies `wanted`,
            // because it is still called after the outer one has returned.
            const auto forgeIn = [](GdsEnumBuildingState wanted) {
                return [wanted] {
                    const BuildingData* forge = Building(BuildingAnswers::ForgeId);
                    return forge && forge->BuildingState() == wanted;
                };
            };
            bool done = city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::ForgeId); }, "the forge") &&
                        city.Tap([] { return MenuButton(GdsEnumBuildingFunction::Craft); }, "the menu's craft") &&
                        city.Tap([] { return Row(kPlan) ? ButtonPath(Row(kPlan)->ResearchBtn.Get()) : std::string(); },
                                 "the plan's research button") &&
                        city.Tap(CostConfirm, "the research cost's confirm") &&
                        city.Until(forgeIn(GdsEnumBuildingState::Researching));
            // Noted halfway, so a failure in the skip or the collection still shows that the
            // research itself had begun.
            researching = done;
            done = done &&
                   city.Tap(
                       [] {
                           // The list stays open through the whole road, and the plan's row offers
                           // a different button at each stage: research, then skip, then its
                           // bottom button to collect.
                           CostButton* skip = Row(kPlan) ? Row(kPlan)->SkipBtn.Get() : nullptr;
                           return skip ? ButtonPath(skip->BuyBtn.Get()) : std::string();
                       },
                       "the plan's skip") &&
                   city.Tap(ConfirmGems, "the gem confirmation") &&
                   city.Tap(
                       [] {
                           LabelButton* collect = Row(kPlan) ? Row(kPlan)->BottomBtn.Get() : nullptr;
                           return collect ? ButtonPath(collect->Btn.Get()) : std::string();
                       },
                       "the plan's collect") &&
                   city.Until(forgeIn(GdsEnumBuildingState::Idle));
            // Kept apart from the road's result: when the pop-up does not appear, its own check
            // fails, while the server's data is still waited for and compared.
            finishShown = done && city.Until([] {
                return Screen<ResearchOrCraftFinishView>(ResearchOrCraftFinishView::Name) != nullptr;
            });
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            // The client's list of unlocked plans; the server's counterpart, can_craft_items, is
            // what the road waits for and what is checked at the end.
            unlocked = user->ItemProductionPlans && user->ItemProductionPlans->contains(kPlan);
            if (const BuildingData* forge = Building(BuildingAnswers::ForgeId)) state = forge->BuildingState();
            food = user->Food;
            return done;
        },
        [](Json player) { return player["can_craft_items"].contains(kPlan); });
    EXPECT_EQ(sent, (std::vector<std::string>{"begin_task", "skip_task", "collect_building"}));
    EXPECT_TRUE(researching);
    EXPECT_TRUE(finishShown) << "the finish pop-up names the researched plan";
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(state, GdsEnumBuildingState::Idle);
    EXPECT_EQ(food, 40) << "the research costs 10 food";
    Json stored = Stored();
    Json& forge = stored["buildings"][BuildingAnswers::ForgeId];
    EXPECT_EQ(forge["state"], "0");
    // Collecting clears the job, so the count and the start time go back to 0 along with the
    // state; a forge still at work has a count of 1, as the splint's test shows.
    EXPECT_EQ(forge["select_count"], 0);
    EXPECT_EQ(forge["begin_time"], 0);
    EXPECT_EQ(stored["can_craft_items"].value(kPlan, 0), 1);
    EXPECT_EQ(stored["food"], 40);
}

TEST_F(BuildingRunTest, TheWatchTowersScreenCollectsWhatTheTowerMadeUpToItsCapacity) {
    int64_t food = -1, iron = -1;
    bool waitShown = false;
    Run(
        [&](startuptest::CityDriver& city) {
            const auto collect = [] {
                auto* view = Screen<BuildingWatchTowerView>(BuildingWatchTowerView::Name);
                return view ? ButtonPath(view->CollectButton.Get()) : std::string();
            };
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            // Iron above 0 is enough of a signal because the player starts with none; the exact
            // amounts are compared after the road.
            const bool done =
                city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::WatchTowerId); }, "the watch tower") &&
                city.Tap([] { return MenuButton(GdsEnumBuildingFunction::Enter); }, "the menu's enter") &&
                city.Tap(collect, "the tower's collect") && city.Until([&] { return user->Iron > 0; });
            // Once emptied, the tower waits an hour: the screen shows the wait and no collect.
            waitShown = done && city.Until([] {
                auto* view = Screen<BuildingWatchTowerView>(BuildingWatchTowerView::Name);
                return view && Shown(view->NextTimePanel.Get()) && !view->CollectButton->IsInteractable();
            });
            food = user->Food;
            iron = user->Iron;
            return done;
        },
        [](Json player) { return player.value("iron", 0) > 0; });
    EXPECT_EQ(sent, std::vector<std::string>{"collect_building"});
    // Two hours at 360 food and 180 iron an hour, held up to the tower's 200 and 100.
    EXPECT_EQ(food, 250);
    // Two hours would make 2 x 180 = 360 iron and 2 x 360 = 720 food. The limits cut that to 100
    // and 200, and the food joins the 50 the player had.
    EXPECT_EQ(iron, 100);
    EXPECT_TRUE(waitShown);
    Json stored = Stored();
    EXPECT_EQ(stored["food"], 250);
    EXPECT_EQ(stored["iron"], 100);
    Json& tower = stored["buildings"][BuildingAnswers::WatchTowerId];
    EXPECT_EQ(tower["accumulate_food"], 0);
    EXPECT_EQ(tower["accumulate_iron"], 0);
    // The collection also sets the start of the next production. The time depends on when the test
    // runs, so the two stored values are compared with each other and not with a fixed number.
    EXPECT_EQ(tower["last_collect_watch_tower_time"], tower["resource_collect_time"]);
}

TEST_F(BuildingRunTest, TheWatchTowersAdvertisementPaysTwiceWhatItHoldsAndTheTowerStartsAgain) {
    std::vector<std::string> popup;
    int64_t food = -1, iron = -1;
    std::pair<int64_t, int64_t> mirrored{-1, -1};  // the mirror's tower: its production start, what it keeps
    bool waitShown = false;
    Run(
        [&](startuptest::CityDriver& city) {
            const auto tower = [] { return Screen<BuildingWatchTowerView>(BuildingWatchTowerView::Name); };
            const auto shown = [] { return Screen<WatchTowerCollectResPopView>(WatchTowerCollectResPopView::Name); };
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            // Copied as a number before anything is collected; the road later waits for the food
            // to rise above it.
            const int64_t before = user->Food;
            bool done =
                city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::WatchTowerId); }, "the watch tower") &&
                city.Tap([] { return MenuButton(GdsEnumBuildingFunction::Enter); }, "the menu's enter") &&
                city.Tap([&] { return tower() ? ButtonPath(tower()->AdCollectButton.Get()) : std::string(); },
                         "the tower's advertisement collection") &&
                city.Until([&] { return shown() && startuptest::TextOf(shown()->RewardIronText) != "+0"; });
            // The loop below reads the pop-up without a check, so the road must end here if it
            // never opened. The wait above also holds out until the iron reward is no longer "+0",
            // so the texts are not taken before the amounts are filled in.
            if (!done) return false;
            // Names the four labels as member pointers, so the order here is the order of the
            // texts in `popup`: food and iron held, then food and iron to be paid.
            for (const auto text : {&WatchTowerCollectResPopView::CurFoodText, &WatchTowerCollectResPopView::CurIronText,
                                    &WatchTowerCollectResPopView::RewardFoodText,
                                    &WatchTowerCollectResPopView::RewardIronText})
                popup.push_back(startuptest::TextOf(shown()->*text));
            done = city.Tap([&] { return shown() ? ButtonPath(shown()->AdButton.Get()) : std::string(); },
                            "the pop-up's advertisement") &&
                   city.Until([&] { return user->Food > before; });
            // The tower starts again: an hour's wait, no collection of either kind.
            waitShown = done && city.Until([&] {
                // The two buttons end differently: the plain collection stays on the screen but
                // takes no tap, while the advertisement's button is switched off altogether.
                return tower() && Shown(tower()->NextTimePanel.Get()) && !tower()->CollectButton->IsInteractable() &&
                       !tower()->AdCollectButton->GetNode()->ActiveSelf();
            });
            food = user->Food;
            iron = user->Iron;
            // The two amounts still held are added into one number, which is 0 for an emptied
            // tower; the start time beside it must equal the one the server stored.
            if (const BuildingData* mirror = Building(BuildingAnswers::WatchTowerId))
                mirrored = {mirror->ResourceCollectTime, mirror->AccumulateFood + mirror->AccumulateIron};
            return done;
        },
        [](Json player) { return player.value("iron", 0) > 0; });
    // The advertisement takes the place of the plain collection: a collect_building would appear
    // in this list, and the tower would have been emptied twice.
    EXPECT_EQ(sent, std::vector<std::string>{"before_watch_ad"});
    // The tower holds its capacities, 200 food and 100 iron; the advertisement pays them twice over.
    EXPECT_EQ(popup, (std::vector<std::string>{"200", "100", "+400", "+200"}));
    // 50 + 2 x 200 = 450; iron starts at 0, so 2 x 100 = 200.
    EXPECT_EQ(food, 450);
    EXPECT_EQ(iron, 200);
    EXPECT_TRUE(waitShown);
    Json stored = Stored();
    EXPECT_EQ(stored["food"], 450);
    EXPECT_EQ(stored["iron"], 200);
    EXPECT_EQ(stored["ad_views"]["2"]["remain_times"], 2);
    Json& kept = stored["buildings"][BuildingAnswers::WatchTowerId];
    EXPECT_EQ(kept["accumulate_food"], 0);
    EXPECT_EQ(kept["accumulate_iron"], 0);
    EXPECT_EQ(kept["last_collect_watch_tower_time"], kept["resource_collect_time"]);
    EXPECT_EQ(mirrored, std::make_pair(kept["resource_collect_time"].get<int64_t>(), int64_t{0}));
}

// Presses and releases a node once it is shown and nothing covers it: a short tap, made where a touch reaches the
// node (the driver's tap finds its control by path, which two nodes of one name share).
bool TapNode(startuptest::CityDriver& city, const std::function<engine::Node*()>& target, const std::string& what) {
    // Tries once a frame until the budget runs out. The node is asked for again on each round,
    // because it may appear, be hidden or be replaced while the client runs.
    const startuptest::WaitBudget budget(startuptest::CityDriver::kFrames);
    for (int i = 0; budget.More(i); ++i) {
        engine::Node* node = target();
        if (node && !Shown(node)) node = nullptr;
        const std::optional<engine::Vector2> at = node ? engine::TapPoint(city.engine, *node) : std::nullopt;
        const engine::Node* hit = at ? city.engine.GetInput().Raycast(*at).node : nullptr;
        // The topmost node at the point is often a label or picture inside the wanted one, so a
        // hit on a descendant counts too. A hit on something else means the node is covered, and
        // the next frame tries again.
        const bool reached = hit && (hit == node || node->IsAncestorOf(hit));
        // Down and up go in together before a single step, which keeps the press short. The step
        // comes before the return, so the client has had a frame to act on the touch when the
        // caller goes on.
        if (reached) {
            city.engine.GetInput().InjectTouchDown(*at);
            city.engine.GetInput().InjectTouchUp(*at);
        }
        city.step();
        if (reached) return true;
    }
    // Added to the driver's failure text, which Run prints when the road does not succeed.
    city.failed += " (no press on " + what + ")";
    return false;
}

// A hold-to-repeat button pressed once: it is no selectable, so the driver's tap, which wants a usable selectable,
// does not take it.
bool PressRepeat(startuptest::CityDriver& city, const std::function<RepeatButton*()>& button, const std::string& what) {
    // The button's getter is passed on by reference; that holds because TapNode is done with it
    // before this function returns.
    return TapNode(
        city,
        [&button] {
            RepeatButton* shown = button();
            return shown ? shown->GetNode() : nullptr;
        },
        what);
}

// The texts of the shown rows of type Row under a node, in order.
template <class Row>
std::vector<std::string> RowTexts(const engine::NodeRef& parent, engine::Ref<engine::Text> Row::*text) {
    // The member pointer picks which label of the row is read, so one function serves the resource
    // boxes and the item boxes. Hidden rows are left out. A missing parent gives an empty list,
    // which the caller takes as not filled yet.
    std::vector<std::string> texts;
    std::vector<Row*> rows;
    if (engine::Node* node = parent.Get()) node->GetComponentsInChildren(rows);
    for (Row* row : rows)
        if (Shown(row->GetNode())) texts.push_back(startuptest::TextOf(row->*text));
    return texts;
}

TEST_F(BuildingRunTest, TheForgeCraftsASplintAndTheNextOneShortOfBandagesListsTheCraftsCost) {
    const std::string plan = BuildingAnswers::CraftPlan;
    std::vector<std::string> resourceRows, itemRows;
    bool dismissed = false;
    Run(
        [&](startuptest::CityDriver& city) {
            // Turns a getter for one of the row's buttons into the function the tap wants, with an
            // empty path while the row is not shown. Plan and getter are copied, since the result
            // outlives this call.
            const auto row = [plan](auto field) {
                return [plan, field] { return Row(plan) ? field(*Row(plan)) : std::string(); };
            };
            bool done =
                city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::ForgeId); }, "the forge") &&
                city.Tap([] { return MenuButton(GdsEnumBuildingFunction::Craft); }, "the menu's craft") &&
                city.Tap(row([](ResearchListItemView& r) { return r.BottomBtn.Get() ? ButtonPath(r.BottomBtn->Btn.Get()) : std::string(); }),
                         "the splint's craft") &&
                city.Tap(CostConfirm, "the craft cost's confirm") &&
                PressRepeat(city, [plan] {
                    // The plus is handed out only once the row says that the plan is being
                    // crafted, so the press cannot come before the first splint has begun and is
                    // taken as a request for one more.
                    return Row(plan) && Row(plan)->ModelView().Status == ResearchListItemStatusEnum::IsCrafting
                               ? Row(plan)->AddRepeatButton.Get()
                               : nullptr;
                }, "the splint's plus");
            // One more splint needs two bandages more than the player holds: the pop-up lists the craft's cost.
            done = done && city.Until([&] {
                // Both lists must have rows before the wait ends. They are read anew in each
                // round, so a half-filled pop-up is replaced by the full one.
                auto* view = Screen<InsufficientMaterialsPopUpView>(InsufficientMaterialsPopUpView::Name);
                if (!view) return false;
                resourceRows = RowTexts(view->ResourceContent, &CostResourceBox::NeedText);
                itemRows = RowTexts(view->ItemContent, &CostItemBox::OwnText);
                return !resourceRows.empty() && !itemRows.empty();
            });
            done = done &&
                   city.Tap([] {
                       // The confirm only puts the pop-up away; the road then waits until it is
                       // gone.
                       auto* view = Screen<InsufficientMaterialsPopUpView>(InsufficientMaterialsPopUpView::Name);
                       return view && view->ConfirmButton.Get() ? ButtonPath(view->ConfirmButton->Btn.Get()) : std::string();
                   }, "the pop-up's confirm") &&
                   city.Until([] { return !Screen<InsufficientMaterialsPopUpView>(InsufficientMaterialsPopUpView::Name); });
            dismissed = done;
            return done;
        },
        [plan](Json player) {
            // True from the first splint on. The refused second one changes nothing in the store,
            // so there is no later change to wait for.
            return player["buildings"][BuildingAnswers::ForgeId].value("select_id", std::string()) == plan;
        });
    EXPECT_EQ(sent, std::vector<std::string>{"begin_task"}) << "the plus sends nothing it cannot pay";
    EXPECT_TRUE(dismissed);
    // Every line of the cost is listed: the 5 food the player still has (green), the bandages he lacks (red).
    EXPECT_EQ(resourceRows, std::vector<std::string>{"x <color=#249324>5</color>"});
    EXPECT_EQ(itemRows, std::vector<std::string>{"<color=#D01616>0</color>/2"});
    Json stored = Stored();
    Json& forge = stored["buildings"][BuildingAnswers::ForgeId];
    // Still one splint: the refused press did not raise the count.
    EXPECT_EQ(forge["select_count"], 1);
    // The first splint used up the bandages, which is why the pop-up shows 0 of the 2 needed.
    EXPECT_EQ(stored["items"][BuildingAnswers::CraftMaterial]["num"], 0);
    EXPECT_EQ(stored["food"], 45) << "a splint costs 5 food";
}

// The camp's collect bubble, once the city shows it and it takes a tap.
engine::Node* CampBubble() {
    // Gives the node itself and not its path, because it is meant for TapNode, which also checks
    // that the bubble is shown and not covered. A camp bubble that takes no tap yet counts as
    // none.
    engine::Node* root = ViewHelper::BottomWorldNodeUiRoot();
    std::vector<BuildingCollectButtonView*> bubbles;
    if (root) root->GetComponentsInChildren(bubbles);
    for (BuildingCollectButtonView* bubble : bubbles)
        if (bubble->Position() == BuildingAnswers::CampId) {
            engine::Button* button = bubble->Button.Get();
            return button && button->IsInteractable() ? button->GetNode() : nullptr;
        }
    return nullptr;
}

TEST_F(BuildingRunTest, TheCampsBubbleCollectsItsTrainedHeroIntoTheHeroesScreenAndTheCampTrainsTheNext) {
    const std::string plan = BuildingAnswers::TrainPlan;
    std::vector<std::string> shownIds;
    std::string trainedDesign;
    std::optional<GdsEnumBuildingState> afterCollect;
    bool training = false;
    Run(
        [&](startuptest::CityDriver& city) {
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            // Taken before the bubble is tapped, so that the collection can be shown to add
            // exactly one hero.
            const int32_t heroesBefore = user->HeroCount();
            bool done = city.Until([&] { return !BuildingOn(city.engine, BuildingAnswers::CampId).empty(); }) &&
                        TapNode(city, CampBubble, "the camp's collect bubble") && city.Until([&] {
                auto* view = Screen<ReceiveTrainHeroListView>(ReceiveTrainHeroListView::Name);
                if (!view) return false;
                // The ids are copied out because the screen is closed later in the road, while the
                // checks at the end still look the hero up in the store by its id.
                if (view->ModelView().HeroListAll) shownIds = *view->ModelView().HeroListAll;
                return !shownIds.empty();
            });
            // The design is noted only if the player gained one hero and the screen lists one;
            // otherwise it stays unset and the check below fails.
            if (done && user->HeroCount() == heroesBefore + 1 && shownIds.size() == 1)
                if (const HeroData* hero = user->GetHeroDataByGuid(shownIds.front())) trainedDesign = hero->BaseId;
            // Must be read before the next training starts, which would turn the state to
            // Crafting. The optional keeps a camp that was not found apart from an idle one.
            if (const BuildingData* camp = Building(BuildingAnswers::CampId)) afterCollect = camp->BuildingState();
            // The heroes screen closed, the camp's menu trains the plan again.
            done = done && city.CloseScreen(ReceiveTrainHeroListView::Name, "the heroes screen's close");
            done = done && city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::CampId); }, "the camp") &&
                   city.Tap([] { return MenuButton(GdsEnumBuildingFunction::TrainHero); }, "the menu's training") &&
                   city.Tap(
                       [plan] {
                           // The row's bottom button changes its role with the building and the
                           // stage: here it trains, at the forge it crafts or collects.
                           LabelButton* train = Row(plan) ? Row(plan)->BottomBtn.Get() : nullptr;
                           return train ? ButtonPath(train->Btn.Get()) : std::string();
                       },
                       "the plan's train button") &&
                   city.Tap(CostConfirm, "the training cost's confirm") && city.Until([] {
                       const BuildingData* camp = Building(BuildingAnswers::CampId);
                       return camp && camp->BuildingState() == GdsEnumBuildingState::Crafting;
                   });
            training = done;
            return done;
        },
        [plan](const Json& player) {
            return player["buildings"][BuildingAnswers::CampId].value("select_id", std::string()) == plan;
        });
    EXPECT_EQ(sent, (std::vector<std::string>{"collect_building", "begin_task"}));
    // Fatal on purpose: the lines below take the first id, and front() on an empty list is
    // undefined.
    ASSERT_EQ(shownIds.size(), 1u) << "the one finished hero";
    EXPECT_EQ(trainedDesign, BuildingAnswers::TrainedDesign) << "the mirror holds the trained hero";
    EXPECT_EQ(afterCollect, std::optional(GdsEnumBuildingState::Idle)) << "nothing else was in training";
    EXPECT_TRUE(training);
    const Json stored = Stored();
    EXPECT_EQ(stored["heroes"][shownIds.front()].value("base_id", std::string()), BuildingAnswers::TrainedDesign);
    EXPECT_EQ(stored["train_heroes"], 1);
    const Json& camp = stored["buildings"][BuildingAnswers::CampId];
    EXPECT_EQ(camp["select_count"], 1);
    // Written from the enum, as the store keeps the state's number as text.
    EXPECT_EQ(camp["state"], std::to_string(static_cast<int32_t>(GdsEnumBuildingState::Crafting)));
    EXPECT_EQ(stored["food"], 45) << "a training costs 5 food";
}

TEST_F(BuildingRunTest, TheDetailScreenMovesTheFoodStorageOntoTheIronStoragesTileAndTheTwoSwapPlaces) {
    std::string foodPos, ironPos;
    bool movingClosed = false;
    Run(
        [&](startuptest::CityDriver& city) {
            const auto moving = [] { return Screen<MovingBuildingView>(MovingBuildingView::Name) != nullptr; };
            // The detail screen's button starts the moving mode, and in that mode a tap on another
            // building chooses the place to move to instead of opening its menu.
            bool done =
                city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::FoodStorageId); }, "the food storage") &&
                city.Tap([] { return MenuButton(GdsEnumBuildingFunction::More); }, "the menu's detail") &&
                city.Tap(
                    [] {
                        auto* view = Screen<BuildingDetailView>(BuildingDetailView::Name);
                        return view && view->BottomBtn.Get() ? ButtonPath(view->BottomBtn->Btn.Get()) : std::string();
                    },
                    "the detail's move") &&
                city.Until(moving) &&
                city.Tap([&] { return BuildingOn(city.engine, BuildingAnswers::IronStorageId); }, "the iron storage") &&
                city.Until([&] {
                    // The building is still found under its own id after the move; only its Pos
                    // changes to the other tile's id. The wait also needs the moving mode to have
                    // closed, so the result is not read in the middle of the swap.
                    const BuildingData* food = Building(BuildingAnswers::FoodStorageId);
                    return food && food->Pos == BuildingAnswers::IronStorageId && !moving();
                });
            movingClosed = done;
            if (const BuildingData* food = Building(BuildingAnswers::FoodStorageId)) foodPos = food->Pos;
            if (const BuildingData* iron = Building(BuildingAnswers::IronStorageId)) ironPos = iron->Pos;
            return done;
        },
        [](Json player) {
            return player["buildings"][BuildingAnswers::FoodStorageId].value("pos", std::string()) ==
                   BuildingAnswers::IronStorageId;
        });
    // One command moves both buildings; the iron storage's new place comes from the same exchange,
    // in the client as well as in the store.
    EXPECT_EQ(sent, std::vector<std::string>{"exchange_building"});
    EXPECT_TRUE(movingClosed) << "the moving mode ends with the swap";
    EXPECT_EQ(foodPos, BuildingAnswers::IronStorageId);
    EXPECT_EQ(ironPos, BuildingAnswers::FoodStorageId);
    Json stored = Stored();
    EXPECT_EQ(stored["buildings"][BuildingAnswers::FoodStorageId]["pos"], BuildingAnswers::IronStorageId);
    EXPECT_EQ(stored["buildings"][BuildingAnswers::IronStorageId]["pos"], BuildingAnswers::FoodStorageId);
    EXPECT_EQ(stored["buildings"][BuildingAnswers::FoodStorageId]["level"], 1) << "a move changes nothing else";
}

}  // namespace
