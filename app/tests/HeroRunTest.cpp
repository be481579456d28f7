// Hero management in the running client: the HUD's hero button opens the hero list on the sample player's
// heroes, and a hero's card opens its detail page, all over the real socket against the development server.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hero_growth/growth/AscensionPageView.h"
#include "features/hero_growth/growth/HeroBreakThroughView.h"
#include "features/hero_growth/growth/HeroNewBreakThroughView.h"
#include "features/hero_growth/growth/LevelUpOrAscendResultView.h"
#include "features/hero_growth/growth/LevelUpPageView.h"
#include "features/hero_growth/growth/SingleHeroDecomposePopupView.h"
#include "features/hero_growth/quick/QuickSelectHeroPopupView.h"
#include "features/hero_growth/talents/TalentItem.h"
#include "features/hero_growth/talents/TalentItemTipView.h"
#include "features/hero_growth/troop/TroopLevelUpPageView.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "features/heroes/detail/HeroDetailPageView.h"
#include "features/heroes/detail/TroopDetailPageView.h"
#include "features/heroes/list/HeroListPageView.h"
#include "features/hud/HudView.h"
#include "net/AbstractCommand.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "testsupport/HeroAnswers.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/LabelButton.h"

namespace hero_run_test {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownScreen;

using Json = nlohmann::ordered_json;
using testsupport::HeroAnswers;

// The tap path of the card of that hero or troop on a screen; empty while the screen does not show it.
template <class Card>
std::string CardPath(const char* screen, const std::string& id, engine::Ref<engine::Button> Card::*button) {
    // The screen is looked up on each call, so a path is never kept from an earlier state of the
    // page: a driver that calls this again sees cards that have come or gone in between.
    engine::Node* view = ShownScreen(screen);
    if (!view) return {};
    std::vector<Card*> cards;
    view->GetComponentsInChildren(cards);
    // Cards whose node is hidden are passed over even when their id fits, and the first shown
    // match in the order of the component search wins.
    for (Card* card : cards)
        if (Shown(card->GetNode()) && card->Id() == id) return PathOf((card->*button).Get());
    return {};
}

// The member pointer picks the card type as well: passing HeroCardView's field makes the template
// collect HeroCardView components, so a troop card on the same page cannot match by its id.
std::string CardOn(const char* screen, const std::string& heroId) {
    return CardPath(screen, heroId, &HeroCardView::Button);
}

std::string TroopCardOn(const char* screen, const std::string& troopId) {
    return CardPath(screen, troopId, &TroopCardView::ClickButton);
}

// The tap path of the button in a field of a screen's first component of type T.
template <class T, class F>
std::string ButtonOf(const char* screen, F field) {
    // The field is a function that takes the component by reference and returns a raw button
    // pointer. It may return null, as the callers with nested buttons do, and that null goes on to
    // PathOf. A screen that is not shown, or that has no such component, gives an empty path.
    engine::Node* view = ShownScreen(screen);
    T* component = view ? view->GetComponentInChildren<T>() : nullptr;
    return component ? PathOf(field(*component)) : std::string();
}

// This has the form of a path function without arguments, so the tests hand it to Tap by its name.
// It gives an empty path as long as there is no HUD.
std::string HudHeroButton() {
    HudView* hud = startuptest::Hud();
    return hud ? PathOf(hud->HeroButton.Get()) : std::string();
}

// The options, the two output streams and the store that the tests use come from the base class. A
// test sets its steps in the options before it calls RunStartup, and reads the store after that
// call.
class HeroRunTest : public startuptest::SessionServerRun {};

// The smallest of the journeys: it sends no growth request and proves the way from the HUD to a
// hero's page that the later tests build on. The callback runs inside RunStartup, and its return
// value decides whether the run counts as passed.
TEST_F(HeroRunTest, TheHudsHeroButtonOpensTheListAndAHerosCardItsDetailPage) {
    std::string failed, name;
    // The callback holds the test's locals by reference. They are declared before RunStartup is
    // called and outlive it, so what the callback writes can be checked afterwards.
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        // Pop-ups are closed before the first tap, because the journey starts at a button of the
        // HUD.
        road.ClosePopups();
        bool done = road.Tap(HudHeroButton, "the HUD's hero button") &&
                    road.Tap([] { return CardOn("HeroListPage", "h1"); }, "the card of h1") &&
                    road.Until([&] {
                        // The page can be on screen before its name is filled in, so the wait ends
                        // on a non-empty text and not on the page alone. The last text read stays
                        // in name for the check after the run.
                        engine::Node* page = ShownScreen("HeroDetailPage");
                        name = page ? startuptest::TextOf(page->GetComponent<HeroDetailPageView>()->HeroName) : "";
                        return !name.empty();
                    });
        // The driver lives no longer than this callback, so its account of the failed step is
        // copied out for the message below.
        failed = road.failed;
        // The && chain stops at the first step that fails, so done is true when the whole journey
        // went through. That is reported as 0, the value the test expects back from RunStartup.
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(name, "Ember");
}

// A command's wire name; empty for one that sends no request.
std::string WireName(AbstractCommand& command) {
    // A request is taken to be an array that begins with its name: ["hero_level_up", ...] gives
    // "hero_level_up". The checks run in this order so that an object, an empty array or a first
    // element of another type gives an empty name instead of a JSON exception.
    const Json request = command.RequestData();
    return request.is_array() && !request.empty() && request[0].is_string() ? request[0].get<std::string>() : "";
}

// The names of the growth requests the client sent, and of the replies it applied, in order.
struct GrowthTraffic {
    // The lists stand before the subscriptions because members are destroyed in reverse order: the
    // subscriptions go first, and the lists their handlers write to are still there until then.
    // The handlers hold this object's address, so it must stay where it was created and not be
    // copied or moved.
    std::vector<std::string> sent, applied, refused;
    // Requests outside hero and troop growth are dropped, which lets the tests compare the whole
    // list. The fragment "level_up" lets in "hero_level_up", "hero_ascension_level_up" and
    // "troop_level_up", and "talent" lets in "activate_talent". The other three names must match
    // in full, so a test of a new kind of growth request may need its name added here.
    Event<const std::string&>::Subscription sending = ConnectWebSocket::RequestSentEvent.Subscribe(
        [this](const std::string& name) {
            if (name.find("level_up") != std::string::npos || name.find("talent") != std::string::npos ||
                name == "hero_grow_star" || name == "hero_decompose" || name == "hero_break_through")
                sent.push_back(name);
        });
    // An execution counts when its kind is Response and its name was recorded as sent, so other
    // kinds of execution add nothing. A name is not used up by a match: two responses to one
    // request would give two entries and fail the comparison with sent.
    AbstractCommand::CommandExecuteSuccessEvent::Subscription applying = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            const std::string name = WireName(command);
            if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                std::find(sent.begin(), sent.end(), name) != sent.end())
                applied.push_back(name);
        });
    // A refusal is kept as name and code, so a failed comparison shows both. With code 7, for
    // instance, the entry would read "troop_level_up 7". Failures of commands that are not in sent
    // are left out.
    AbstractCommand::CommandExecuteFailEvent::Subscription failing = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t code) {
            if (std::find(sent.begin(), sent.end(), WireName(command)) == sent.end()) return;
            refused.push_back(WireName(command) + " " + std::to_string(code));
        });
};

// Taps the result screen's skip and then its close, and waits until it has gone.
bool CloseResult(startuptest::CityDriver& road) {
    // Levelling up, ascending and breaking through a hero end on this same result screen, so their
    // tests share this helper.
    const char* result = "LevelUpOrAscendResultView";
    // The screen must be seen before its absence means anything. The final wait on its own would
    // succeed at once if the result had not opened yet, and the next step would then meet it in
    // its way.
    return road.Until([&] { return ShownScreen(result) != nullptr; }) &&
           road.Tap([&] {
               // The control is asked for again whenever the path is wanted, because what closes
               // the screen can change while it is up. If there is none at that moment the path is
               // empty.
               engine::Node* view = ShownScreen(result);
               const engine::Node* close = view ? app::CloseControl(*view) : nullptr;
               return close ? close->Path() : std::string();
           }, "the result's close") &&
           road.Until([&] { return !ShownScreen(result); });
}

// Three growth steps in one session, each waiting for its reply before the next begins. The order
// matters: feeding brings the hero to the level at which it can ascend, and the talent belongs to
// another hero, so the journey goes back to the list in between.
TEST_F(HeroRunTest, AHeroIsLevelledToItsTopAndAscendedAndAnotherLearnsATalent) {
    std::string failed;
    // The recorder is created before the run, so its subscriptions are in place when the first
    // request goes out, and it outlives the run so that its lists can be compared below.
    GrowthTraffic traffic;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        // The count covers the whole run, not the time since the last wait: applied(2) holds once
        // the level-up and the ascension are both answered. The inner function copies n, since the
        // parameter is gone by the time the condition is tested, while the traffic is held by
        // reference so that new replies are seen.
        const auto applied = [&](size_t n) { return [&traffic, n] { return traffic.applied.size() >= n; }; };
        // The list, the growing hero's detail page, its level-up page with one food hero picked.
        bool done = road.Tap(HudHeroButton, "the HUD's hero button") &&
                    road.Tap([] { return CardOn("HeroListPage", HeroAnswers::GrowHero); }, "the growing hero's card") &&
                    road.Tap([] { return ButtonOf<HeroDetailPageView>("HeroDetailPage", [](auto& v) { return v.LevelUpButton.Get(); }); },
                             "the detail's level-up") &&
                    road.Tap([] { return CardOn("LevelUpPage", HeroAnswers::FoodHeroes[0]); }, "the food hero's card") &&
                    road.Tap([] { return ButtonOf<LevelUpPageView>("LevelUpPage", [](auto& v) { return v.LevelUpButton.Get(); }); },
                             "the level-up button");
        // A hero of three stars is rare: its feeding asks first.
        done = done && road.Tap([] {
            // This dialogue's button is reached by its place below the dialogue's node, not
            // through a field of a view. Renaming or reordering the panel's buttons would
            // therefore break this step.
            engine::Node* dialogue = ShownScreen("ConfirmDialogT2");
            return dialogue ? PathOf(dialogue->Find("Panel/Button0")) : std::string();
        }, "the rare hero's confirmation");
        // The result closes back to the list, where the hero's card opens its detail page again.
        done = done && road.Until(applied(1)) && CloseResult(road) &&
               road.Tap([] { return CardOn("HeroListPage", HeroAnswers::GrowHero); }, "the grown hero's card");
        // At its ascension's top level the hero ascends from the detail page.
        done = done &&
               road.Tap([] { return ButtonOf<HeroDetailPageView>("HeroDetailPage", [](auto& v) { return v.AscendButton.Get(); }); },
                        "the detail's ascend") &&
               road.Tap([] {
                   // The page holds a button widget whose own Btn is what gets tapped. The widget
                   // is tested first, because reaching through an unset one would crash the test
                   // instead of giving an empty path.
                   return ButtonOf<AscensionPageView>("AscensionPage", [](auto& v) {
                       return v.AscendBtn.Get() ? v.AscendBtn->Btn.Get() : nullptr;
                   });
               }, "the ascension page's ascend") &&
               road.Until(applied(2)) && CloseResult(road);
        // A hero at all its maxima shows its talent tree; the first layer's point is learned from its tip.
        done = done &&
               road.Tap([] { return ButtonOf<HeroDetailPageView>("HeroDetailPage", [](auto& v) { return v.ReturnButton.Get(); }); },
                        "the detail's return") &&
               road.Tap([] { return CardOn("HeroListPage", HeroAnswers::TalentHero); }, "the talent hero's card") &&
               road.Tap([] { return ButtonOf<HeroDetailPageView>("HeroDetailPage", [](auto& v) { return v.TalentButton.Get(); }); },
                        "the detail's talents") &&
               road.Tap([] {
                   // Layers count from 0, so the test is for the tree's first layer. The first
                   // shown item of that layer is taken, and while the view is missing or has no
                   // such item the path stays empty.
                   engine::Node* view = ShownScreen("TalentView");
                   std::vector<TalentItem*> items;
                   if (view) view->GetComponentsInChildren(items);
                   for (TalentItem* item : items)
                       if (Shown(item->GetNode()) && item->Data().Layer == 0) return PathOf(item->Button.Get());
                   return std::string();
               }, "the first talent point") &&
               road.Tap([] {
                   // The tip floats over the screens, under the canvas that holds them.
                   engine::Node* top = ShownScreen("TalentView");
                   while (top && top->Parent()) top = top->Parent();
                   // The search starts at the topmost ancestor of the talent screen, so it can
                   // find tips that are not below that screen. It may also find hidden ones, hence
                   // the test for a shown node before the learn button is used.
                   std::vector<TalentItemTipView*> tips;
                   if (top) top->GetComponentsInChildren(tips);
                   for (TalentItemTipView* tip : tips)
                       if (Shown(tip->GetNode())) return PathOf(tip->LearnButton.Get());
                   return std::string();
               }, "the tip's learn") &&
               road.Until(applied(3));
        // Copied whether or not the journey succeeded, as it is used as the message of the check
        // on the run's result.
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // Whole lists are compared, so a growth request sent twice, left out or sent in another order
    // fails here.
    EXPECT_EQ(traffic.sent, (std::vector<std::string>{"hero_level_up", "hero_ascension_level_up", "activate_talent"}));
    // Equality with sent means that each request was answered with success, and in the order of
    // sending.
    EXPECT_EQ(traffic.applied, traffic.sent);
    EXPECT_EQ(traffic.refused, std::vector<std::string>{});
    // The results are read from the server's store and not from the screens, so the checks below
    // cover what was saved for the player. The store's mutex is held from before the load to the
    // end of the test.
    std::lock_guard lock(store->Mutex());
    const Json player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json());
    const Json& hero = player["heroes"][HeroAnswers::GrowHero];
    // Level 3 reached (160 experience from the food hero), then the ascension to 2 starts again at level 1
    // with the skill a level up.
    EXPECT_EQ(hero["level"], 1);
    // The ascension leaves no experience over from the level reached before it.
    EXPECT_EQ(hero["exp"], 0);
    EXPECT_EQ(hero["ascension_level"], 2);
    EXPECT_EQ(hero["skill_level"], 2);
    EXPECT_EQ(player["heroes"][HeroAnswers::TalentHero]["talent"], "02");
    // The ascension takes two of its stones, and the next check shows that the talent takes ten of
    // its own.
    EXPECT_EQ(player["items"][HeroAnswers::AscensionStone]["num"], HeroAnswers::AscensionStones - 2);
    EXPECT_EQ(player["items"][HeroAnswers::TalentStone]["num"], HeroAnswers::TalentStones - 10);
    // The hero picked on the level-up page is eaten. The second food hero, which was not picked,
    // must still be there, so a feeding that took more than the selection would show.
    EXPECT_FALSE(player["heroes"].contains(HeroAnswers::FoodHeroes[0]));
    EXPECT_TRUE(player["heroes"].contains(HeroAnswers::FoodHeroes[1]));
    // The player starts with 50 food and ends with 40: the run's growth costs 10 altogether.
    EXPECT_EQ(player["food"], 50 - 10);
}

// The troop's counterpart of the hero's journey, over the same list page. The troop tab has to be
// tapped first, since the troop's card is then looked for on that page among the shown cards.
TEST_F(HeroRunTest, ATroopIsLevelledFromItsDetailPage) {
    std::string failed;
    GrowthTraffic traffic;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done =
            road.Tap(HudHeroButton, "the HUD's hero button") &&
            road.Tap([] {
                // The tab is a toggle widget around a button, so it is tested for null before its
                // Btn is read. Further on, the screen's name and the class of its view can differ:
                // TroopDetailPageView is found on the screen named "TroopDetailPageViewNew".
                return ButtonOf<HeroListPageView>("HeroListPage", [](auto& v) {
                    return v.TroopToggle.Get() ? v.TroopToggle->Btn.Get() : nullptr;
                });
            }, "the troop tab") &&
            road.Tap([] { return TroopCardOn("HeroListPage", HeroAnswers::GrowTroop); }, "the growing troop's card") &&
            road.Tap([] { return ButtonOf<TroopDetailPageView>("TroopDetailPageViewNew", [](auto& v) { return v.LevelUpButton.Get(); }); },
                     "the troop detail's level-up") &&
            road.Tap([] { return TroopCardOn("TroopLevelUpPageView", HeroAnswers::FoodTroop); }, "the food troop's card") &&
            road.Tap([] { return ButtonOf<TroopLevelUpPageView>("TroopLevelUpPageView", [](auto& v) { return v.LevelUpButton.Get(); }); },
                     "the troop level-up button") &&
            road.Until([&] { return !traffic.applied.empty(); }) &&
            road.Until([] { return ShownScreen("TroopLevelUpResultView") != nullptr; });
        // The journey ends with the result screen open. It waits for the reply first and the
        // screen second, so that a failure tells which of the two did not come.
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // One feeding makes one request, which the recorder keeps because its name contains
    // "level_up".
    EXPECT_EQ(traffic.sent, std::vector<std::string>{"troop_level_up"});
    EXPECT_EQ(traffic.applied, traffic.sent);
    EXPECT_EQ(traffic.refused, std::vector<std::string>{});
    std::lock_guard lock(store->Mutex());
    const Json player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json());
    // 6 experience from the level-1 troop fills level 1's 20: level 2 with none left, for 2 food.
    EXPECT_EQ(player["troops"][HeroAnswers::GrowTroop]["level"], 2);
    // By the figures above the troop starts with 14 experience: 14 + 6 = 20 fills the level
    // exactly, and nothing is carried into level 2.
    EXPECT_EQ(player["troops"][HeroAnswers::GrowTroop]["exp"], 0);
    // The troop that was fed is used up.
    EXPECT_FALSE(player["troops"].contains(HeroAnswers::FoodTroop));
    // 50 food at the start less 2 for the feeding leaves 48.
    EXPECT_EQ(player["food"], 50 - 2);
}

// Two requests in one session, on two heroes. The star growth is also followed on the screen up to
// the drawing of its result, because the reply alone does not prove that the page shows it.
TEST_F(HeroRunTest, AHeroGrowsAStarOnItsStarPageAndAFoodHeroIsDecomposedFromItsDetailPage) {
    std::string failed;
    GrowthTraffic traffic;
    // Starts false, so a run that never reaches the star page cannot pass the check on it.
    bool ceilingShown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto applied = [&](size_t n) { return [&traffic, n] { return traffic.applied.size() >= n; }; };
        // Takes the field function and returns a path function for the detail page. The field is
        // copied into the result, because the argument is gone when the driver calls it.
        const auto detail = [](auto field) {
            return [field] { return ButtonOf<HeroDetailPageView>("HeroDetailPage", field); };
        };
        // The star page of the hero that breaks through: its one step from 30 to 31.
        bool done = road.Tap(HudHeroButton, "the HUD's hero button") &&
                    road.Tap([] { return CardOn("HeroListPage", HeroAnswers::BreakHero); }, "the spark's card") &&
                    road.Tap(detail([](auto& v) { return v.BreakThroughButton.Get(); }), "the detail's star growth") &&
                    road.Tap([] {
                        // The step is bought on this page, not on the detail page: the detail
                        // page's button leads here, and this second button sends the request.
                        return ButtonOf<HeroNewBreakThroughView>("HeroNewBreakThroughView",
                                                                  [](auto& v) { return v.BreakThroughButton.Get(); });
                    }, "the star page's grow button") &&
                    road.Until(applied(1));
        // A second later the page draws the step it took, the three-star ceiling; its return reopens the
        // detail page.
        done = done && road.Until([&] {
            // The condition stores its value and returns it: the && is worked out first, then
            // assigned. The flag thus holds the last state seen and turns true at the moment the
            // wait ends. A page that is not shown counts as false.
            HeroNewBreakThroughView* page = startuptest::ShownIn<HeroNewBreakThroughView>("HeroNewBreakThroughView");
            return ceilingShown = page && page->ModelView().GetMaxGrowStar;
        });
        done = done &&
               road.Tap([] {
                   // Two returns are needed here, from the star page to the detail page and from
                   // there to the list, because the next hero's card is looked for on the list.
                   return ButtonOf<HeroNewBreakThroughView>("HeroNewBreakThroughView",
                                                             [](auto& v) { return v.ReturnButton.Get(); });
               }, "the star page's return") &&
               road.Tap(detail([](auto& v) { return v.ReturnButton.Get(); }), "the detail's return");
        // A food hero given up from its detail page, through the decomposition pop-up.
        done = done &&
               road.Tap([] { return CardOn("HeroListPage", HeroAnswers::FoodHeroes[1]); }, "the food hero's card") &&
               road.Tap(detail([](auto& v) { return v.BreakDownButton.Get(); }), "the detail's decompose") &&
               road.Tap([] {
                   // The detail page's button opens this pop-up, and the request is expected after
                   // its confirm. The wait that follows counts to two, as the star growth was the
                   // first reply.
                   return ButtonOf<SingleHeroDecomposePopupView>("SingleHeroDecomposePopup",
                                                                  [](auto& v) { return v.ConfirmButton.Get(); });
               }, "the decomposition's confirm") &&
               road.Until(applied(2));
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(ceilingShown);
    // Neither name contains "level_up" or "talent": they are recorded because the filter lists
    // them by their full names.
    EXPECT_EQ(traffic.sent, (std::vector<std::string>{"hero_grow_star", "hero_decompose"}));
    EXPECT_EQ(traffic.applied, traffic.sent);
    EXPECT_EQ(traffic.refused, std::vector<std::string>{});
    std::lock_guard lock(store->Mutex());
    const Json player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json());
    // One step of growth raises the value from 30 to 31 and takes three star shards.
    EXPECT_EQ(player["heroes"][HeroAnswers::BreakHero]["grow_star"], 31);
    EXPECT_EQ(player["items"][HeroAnswers::StarShard]["num"], HeroAnswers::StarShards - 3);
    // Here the second food hero is given up and the first must stay, the other way round from the
    // levelling test.
    EXPECT_FALSE(player["heroes"].contains(HeroAnswers::FoodHeroes[1]));
    EXPECT_TRUE(player["heroes"].contains(HeroAnswers::FoodHeroes[0]));
}

// Checks both sides of the offer, a hero that must not get the button and one that must, and then
// follows the offered one through to the saved result.
TEST_F(HeroRunTest, TheDetailPageOffersTheBreakthroughOnlyWhereItIsDueAndItsPageBreaksTheSparkThrough) {
    std::string failed, pageName;
    GrowthTraffic traffic;
    // Both flags start at the opposite of what is expected, so a journey that stops before either
    // observation fails its check instead of passing by default.
    bool offeredOnCinder = true, offeredOnSpark = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        // A shown page is not enough here, since the test opens the same screen for two heroes.
        // The wait asks for the hero's id in the page's model, and a model that has no hero yet
        // counts as not ready.
        const auto detailShows = [](const char* heroId) {
            return [heroId] {
                engine::Node* page = ShownScreen("HeroDetailPage");
                auto* view = page ? page->GetComponent<HeroDetailPageView>() : nullptr;
                return view && view->ModelView().HeroMVO && view->ModelView().HeroMVO->Id == heroId;
            };
        };
        // A button that is not set and a button whose node is hidden both count as no offer.
        const auto offered = [] {
            engine::Node* page = ShownScreen("HeroDetailPage");
            auto* view = page ? page->GetComponent<HeroDetailPageView>() : nullptr;
            return view && view->BreakThroughPageButton && Shown(view->BreakThroughPageButton->GetNode());
        };
        const auto detail = [](auto field) {
            return [field] { return ButtonOf<HeroDetailPageView>("HeroDetailPage", field); };
        };
        // A hero without a breakthrough form is offered none.
        bool done = road.Tap(HudHeroButton, "the HUD's hero button") &&
                    road.Tap([] { return CardOn("HeroListPage", HeroAnswers::GrowHero); }, "the cinder's card") &&
                    road.Until(detailShows(HeroAnswers::GrowHero));
        // The observation needs the first hero's page open, so it is skipped when the journey has
        // already failed, and the flag then keeps its failing value.
        if (done) {
            // The detail's requests answered and handled first, so that an offer that must not come is no race.
            done = road.UntilAnswered();
            // An absence cannot be waited for the way an appearance can. After the answers are in,
            // a few more steps leave time for a late button to show, and then the page is looked
            // at once.
            for (int i = 0; i < 3; ++i) step();
            offeredOnCinder = offered();
        }
        done = done && road.Tap(detail([](auto& v) { return v.ReturnButton.Get(); }), "the detail's return") &&
               road.Tap([] { return CardOn("HeroListPage", HeroAnswers::BreakHero); }, "the spark's card") &&
               road.Until(detailShows(HeroAnswers::BreakHero)) && road.Until(offered);
        // The last condition of the chain above is the offer itself, so done can be true here only
        // if the button was seen on the second hero's page.
        offeredOnSpark = done;
        // The spark breaks through for its copy and 10 food: the page previews it, its button opens the result
        // screen, which sends the breakthrough.
        done = done &&
               road.Tap(detail([](auto& v) { return v.BreakThroughPageButton.Get(); }), "the detail's breakthrough") &&
               road.Until([&] {
                   // The page is ready when it is shown, its name is filled in and its button
                   // accepts taps. Tapping before the last of these could miss, as the button may
                   // not be usable as soon as it is drawn.
                   HeroBreakThroughView* page = startuptest::ShownIn<HeroBreakThroughView>(HeroBreakThroughView::Name);
                   pageName = page ? startuptest::TextOf(page->NameText) : "";
                   return page && !pageName.empty() && page->BreakThroughBtn->IsInteractable();
               }) &&
               road.Tap(
                   [] {
                       return ButtonOf<HeroBreakThroughView>(HeroBreakThroughView::Name,
                                                             [](auto& v) { return v.BreakThroughBtn.Get(); });
                   },
                   "the breakthrough page's button") &&
               road.Until([&] { return !traffic.applied.empty(); }) && CloseResult(road);
        // By now the reply has been applied and the result closed, so a failure in either is named
        // here too.
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_FALSE(offeredOnCinder);
    EXPECT_TRUE(offeredOnSpark);
    EXPECT_FALSE(pageName.empty());
    EXPECT_EQ(traffic.sent, std::vector<std::string>{"hero_break_through"});
    EXPECT_EQ(traffic.applied, traffic.sent);
    EXPECT_EQ(traffic.refused, std::vector<std::string>{});
    std::lock_guard lock(store->Mutex());
    const Json player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json());
    // The hero keeps its own id in the player's heroes, and what changes is the design it points
    // to. Code that looks the hero up by its id therefore still finds it after the breakthrough.
    EXPECT_EQ(player["heroes"][HeroAnswers::BreakHero]["base_id"], "hero_cinder");
    EXPECT_FALSE(player["heroes"].contains(HeroAnswers::BreakCopy)) << "the copy is consumed";
}

// Differs from the other levelling test in who chooses the food: there a card is tapped by hand,
// here the quick selection chooses and the test checks its choice, then that exactly this choice
// was eaten.
TEST_F(HeroRunTest, TheLevelUpPagesQuickSelectionOffersTwoStarHeroesUpToTheCapAndItsConfirmFeedsIt) {
    std::string failed;
    GrowthTraffic traffic;
    // Filled from the pop-up's model during the run, because the pop-up is gone when the checks
    // are made.
    std::vector<std::string> offered;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const char* popup = QuickSelectHeroPopupView::Name;
        // The growing hero's level-up page: its quick selection picks the heroes it may eat at once and lists
        // them in its pop-up, whose confirm levels the hero up on them.
        const bool done =
            road.Tap(HudHeroButton, "the HUD's hero button") &&
            road.Tap([] { return CardOn("HeroListPage", HeroAnswers::GrowHero); }, "the growing hero's card") &&
            road.Tap(
                [] {
                    return ButtonOf<HeroDetailPageView>("HeroDetailPage",
                                                        [](auto& v) { return v.LevelUpButton.Get(); });
                },
                "the detail's level-up") &&
            road.Tap(
                [] {
                    return ButtonOf<LevelUpPageView>("LevelUpPage", [](auto& v) { return v.QuickSelectButton.Get(); });
                },
                "the quick selection") &&
            road.Until([&] {
                // The list is taken over each time the shown pop-up is polled, and the wait goes
                // on while it is empty. A pop-up that opens before its list is filled is thus not
                // mistaken for one that offers nothing.
                auto* view = startuptest::ShownIn<QuickSelectHeroPopupView>(popup);
                if (view) offered = view->ModelView().HeroIdList;
                return view && !offered.empty();
            }) &&
            road.Tap(
                [&] {
                    // The pop-up's proposal is confirmed as it stands, with no hero added or
                    // removed, so the offered list is also the list that should be eaten.
                    return ButtonOf<QuickSelectHeroPopupView>(popup, [](auto& v) { return v.ConfirmButton.Get(); });
                },
                "the quick selection's confirm") &&
            road.Until([&] { return !traffic.applied.empty(); }) && CloseResult(road);
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // Only two-star heroes at level 1 are offered (the food heroes have three stars), the strongest first, and
    // only one of the three: its experience takes the growing hero to the top of its ascension.
    EXPECT_EQ(offered, std::vector<std::string>{HeroAnswers::SpareLowHeroes[0]});
    // The selection goes out as an ordinary level-up request, and as a single one.
    EXPECT_EQ(traffic.sent, std::vector<std::string>{"hero_level_up"});
    EXPECT_EQ(traffic.refused, std::vector<std::string>{});
    std::lock_guard lock(store->Mutex());
    const Json player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json());
    // The offered hero is gone, while the two other two-star heroes and the three-star food heroes
    // remain: nothing beyond the offer was eaten.
    EXPECT_FALSE(player["heroes"].contains(HeroAnswers::SpareLowHeroes[0]));
    for (const char* kept : {HeroAnswers::LowHero, HeroAnswers::SpareLowHeroes[1]})
        EXPECT_TRUE(player["heroes"].contains(kept)) << kept;
    for (const char* food : HeroAnswers::FoodHeroes) EXPECT_TRUE(player["heroes"].contains(food)) << food;
    const Json& hero = player["heroes"][HeroAnswers::GrowHero];
    // Either sign of growth is enough. Experience alone would not do, since it can fall when a
    // level is gained: level 3 with 0 experience passes by the first half, and level 2 with more
    // than the starting experience by the second.
    EXPECT_TRUE(hero["level"].get<int32_t>() > 2 || hero["exp"].get<int32_t>() > HeroAnswers::GrowHeroExp)
        << hero.dump();
}

}  // namespace hero_run_test
