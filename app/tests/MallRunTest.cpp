// The mall and the daily rewards in the running client. The HUD's gem button opens the mall on the gem store,
// whose cards show the sample's gem products at the store stand-in's prices with their more-gems badges; a card's
// product is paid at the store, its order granted by the server and consumed, and its gems reach the player once.
// The team editor's fight without world energy offers the refill, whose details pop-up (shop item "301") buys the
// energy for gems; the mall's item tab lists the two energy refills and opens their battle item pop-up. The login
// reward entry opens the seven day cards, and day 1 is collected; the sign-in entry opens the sign-in page, and
// its due day is claimed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/arena/junior/ArenaView.h"
#include "features/arena/match/ArenaMatchOpponentPopView.h"
#include "features/events/hub/EventView.h"
#include "features/hud/LoginRewardHudView.h"
#include "features/shop/mall/MallChargePage.h"
#include "features/shop/mall/MallView.h"
#include "features/shop/store/ItemDetailsView.h"
#include "features/shop/store/ShopItemPage.h"
#include "features/tutorial/OpenNotificationView.h"
#include "features/welfare/loginreward/LoginRewardView.h"
#include "features/welfare/sign/SignItemView.h"
#include "features/welfare/sign/SignPopViews.h"
#include "gamedata/rules/RulePlayer.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/native/AndroidHelper.h"
#include "player/UserData.h"
#include "testsupport/MallAnswers.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/framework/UiLayer.h"

namespace mall_run_test {
namespace {

using startuptest::PathOf;
using startuptest::PathUnder;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::ShownScreen;
using startuptest::TextOf;
using Mall = testsupport::MallAnswers;
using Names = std::vector<std::string>;

constexpr const char* kWatched[] = {"google_charge",      "buy_shop_item",       "get_login_reward",
                                    "create_daily_bonus", "refresh_daily_bonus", "claim_daily_bonus_reward"};

const std::shared_ptr<UserData>& User() { return UserDataUpdateManager::UserDataInstance; }
int64_t Gems() { return User()->GetGem(); }

MallView* ShownMall() {
    engine::Node* node = ShownScreen(MallView::Name);
    return node ? node->GetComponent<MallView>() : nullptr;
}

// The gem store's cards once all are drawn; none before.
std::vector<MallChargeItemCard*> ChargeCards() {
    MallChargePage* page = ShownIn<MallChargePage>(MallView::Name);
    std::vector<MallChargeItemCard*> cards;
    if (!page || !Shown(page->GetNode())) return cards;
    for (const auto& card : page->Cards())
        if (card.Get() && Shown(card->GetNode()) && card->ModelView().DataReady()) cards.push_back(card.Get());
    return cards;
}

// The store calls of a purchase on the native helper, by method.
Names StoreCalls() {
    Names calls;
    for (const auto& call : platform::AndroidHelper::Calls())
        if (call.method == "androidPurchase" || call.method == "androidProductConsume") calls.push_back(call.method);
    return calls;
}

// A details pop-up's text while the pop-up shows.
std::string DetailsText(const char* screen, engine::Ref<engine::Text> ItemDetailsView::*text) {
    engine::Node* node = ShownScreen(screen);
    auto* view = node ? node->GetComponent<ItemDetailsView>() : nullptr;
    return view ? TextOf(view->*text) : std::string();
}

class MallRunTest : public startuptest::SessionServerRun {
protected:
    // Runs the session: in the city the forced pop-ups are closed, then `played` goes its road with the watched
    // commands recorded from there on; the run must end well.
    void Play(const std::function<bool(startuptest::CityDriver&)>& played) {
        options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
            startuptest::CityDriver road{engine, step};
            road.ClosePopups();
            auto sending = startuptest::RecordSent(sent, kWatched);
            platform::AndroidHelper::ClearCalls();
            const bool done = played(road);
            failed = road.failed;
            return done ? 0 : 1;
        };
        EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    }

    // Steps until the server has received `count` requests of that name and the client has handled the replies,
    // then a second for the screens' own reactions.
    bool Received(startuptest::CityDriver& road, const std::string& name, size_t count = 1) {
        const auto received = [&] {
            size_t n = 0;
            for (const auto& request : server.Requests()) n += request.name == name ? 1 : 0;
            return n >= count;
        };
        if (!road.Until(received) || !road.UntilAnswered()) return false;
        return true;
    }

    // From the HUD to the junior arena's challenge, with the arena energy spent (and `spend` done besides), to
    // the energy refill's details pop-up.
    static bool OpenArenaRefill(startuptest::CityDriver& road, const std::function<void()>& spend) {
        if (!startuptest::OpenArenaCard(road, &ArenaListView::JuniorArena, "the junior arena's card")) return false;
        User()->ArenaEnergy = 0;
        spend();
        return road.Tap(
                   [] {
                       auto* arena = ShownIn<ArenaView>(ArenaView::Name);
                       return arena ? PathOf(arena->ChallengeButton.Get()) : std::string();
                   },
                   "the arena's challenge") &&
               road.Tap(
                   [] {
                       auto* match = ShownIn<ArenaMatchOpponentPopView>(ArenaMatchOpponentPopView::Name);
                       return match ? PathOf(match->AddArenaEnergyBtn.Get()) : std::string();
                   },
                   "the challenge's energy refill") &&
               road.Until(
                   [] { return !DetailsText(NormalItemDetailsView::Name, &ItemDetailsView::PriceText).empty(); });
    }

    Names sent;
    std::string failed;
};

TEST_F(MallRunTest, TheGemButtonOpensTheGemStoreWhoseProductIsPaidAtTheStoreAndItsGemsGrantedOnce) {
    Names names, prices, badges;
    std::vector<bool> popular, value;
    MallPage page = MallPage::Null;
    int64_t before = -1, after = -1, later = -1;
    Names storeCalls;
    Play([&](startuptest::CityDriver& road) {
        if (!road.Tap([] { return PathUnder("Hud", "GemResourceView/TopButton"); }, "the HUD's gem button") ||
            !road.Until([] { return ChargeCards().size() == 3; }))
            return false;
        page = ShownMall()->ModelView().CurrentItemType;
        for (MallChargeItemCard* card : ChargeCards()) {
            names.push_back(TextOf(card->NameText));
            prices.push_back(TextOf(card->PriceText));
            badges.push_back(Shown(card->DiscountPanel.Get()) ? TextOf(card->MoreText) : std::string());
            popular.push_back(Shown(card->PopularTag.Get()));
            value.push_back(Shown(card->ValueTag.Get()));
        }
        before = Gems();
        if (!road.Tap([] { return ChargeCards().size() == 3 ? PathOf(ChargeCards()[1]->BuyButton.Get()) : ""; },
                      "the pouch's price") ||
            !road.Until([&] { return Gems() != before; }))
            return false;
        after = Gems();
        if (!road.CloseRewards()) return false;
        // The purchase answered and handled first, so that a second credit that must not come is no race.
        if (!road.UntilAnswered()) return false;
        for (int i = 0; i < 120; ++i) road.step();
        later = Gems();
        storeCalls = StoreCalls();
        return true;
    });
    EXPECT_EQ(page, MallPage::Charge);
    // By their order (content/sample/Charge.json), at the store stand-in's prices of the server's product rows.
    EXPECT_EQ(names, (Names{"Handful of gems", "Pouch of gems", "Chest of gems"}));
    EXPECT_EQ(prices, (Names{"$0.99", "$4.99", "$9.99"}));
    // 550 gems for 4.99 against 100 for 0.99 is 9 % more, 1200 for 9.99 19 %; the base product shows none.
    EXPECT_EQ(badges, (Names{"", "9%", "19%"}));
    EXPECT_EQ(popular, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(value, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(after, before + Mall::PouchGems);
    EXPECT_EQ(later, after) << "the order is granted once";
    EXPECT_EQ(sent, Names{"google_charge"});
    EXPECT_EQ(storeCalls, (Names{"androidPurchase", "androidProductConsume"}));
}

TEST_F(MallRunTest, TheTeamEditorsWorldEnergyRefillOpensShopItem301WhosePurchaseFillsTheEnergy) {
    std::string name, price, left, right;
    int64_t gemsBefore = -1, gemsAfter = -1, energyAfter = -1, maxEnergy = -1;
    bool closed = false;
    Play([&](startuptest::CityDriver& road) {
        if (!road.OpenFirstStageEditor()) return false;
        // The player has spent the world energy and holds no energy item, which the fight would offer first.
        User()->WorldEnergy = 0;
        if (User()->ItemDictionary) User()->ItemDictionary->erase("1072");
        maxEnergy = User()->MaxWorldEnergy;
        if (!road.Tap(startuptest::EditorFightPath, "the editor's fight") ||
            !road.Tap(
                [] {
                    auto* dialogue = ShownIn<CommonDialogue>("CommonDialogue");
                    return dialogue ? PathOf(dialogue->Button0.Get()) : std::string();
                },
                "the refill's confirm") ||
            !road.Until([] { return !DetailsText(NormalItemDetailsView::Name, &ItemDetailsView::PriceText).empty(); }))
            return false;
        const char* details = NormalItemDetailsView::Name;
        name = DetailsText(details, &ItemDetailsView::NameText);
        price = DetailsText(details, &ItemDetailsView::PriceText);
        left = DetailsText(details, &ItemDetailsView::NumChangeTextLeft);
        right = DetailsText(details, &ItemDetailsView::NumChangeTextRight);
        gemsBefore = Gems();
        if (!road.Tap([] { return PathUnder(NormalItemDetailsView::Name, "Panel/Buy"); }, "the refill's buy") ||
            !Received(road, "buy_shop_item"))
            return false;
        gemsAfter = Gems();
        energyAfter = User()->WorldEnergy;
        closed = ShownScreen(NormalItemDetailsView::Name) == nullptr;
        return true;
    });
    EXPECT_EQ(name, "World energy refill");
    EXPECT_EQ(price, "20");
    EXPECT_EQ(left, "0");
    EXPECT_EQ(right, std::to_string(maxEnergy)) << "the refill fills the whole gap";
    EXPECT_EQ(gemsAfter, gemsBefore - 20);
    EXPECT_EQ(energyAfter, maxEnergy);
    EXPECT_TRUE(closed);
    EXPECT_EQ(sent, Names{"buy_shop_item"});
}

TEST_F(MallRunTest, TheArenaChallengesEnergyRefillOpensShopItem307) {
    std::string opened, name, price;
    Play([&](startuptest::CityDriver& road) {
        if (!OpenArenaRefill(road, [] {})) return false;
        opened = ShownScreen(NormalItemDetailsView::Name)->GetComponent<NormalItemDetailsView>()->ModelView().Id();
        name = DetailsText(NormalItemDetailsView::Name, &ItemDetailsView::NameText);
        price = DetailsText(NormalItemDetailsView::Name, &ItemDetailsView::PriceText);
        return true;
    });
    EXPECT_EQ(opened, "307");
    EXPECT_EQ(name, "Arena energy refill");
    EXPECT_EQ(price, "30");
}

TEST_F(MallRunTest, ARefillBoughtShortOfGemsOffersTheGemStoreWhoseGoOpensItsProducts) {
    std::string title, go;
    bool detailsClosed = false;
    MallPage page = MallPage::Null;
    size_t cards = 0;
    Play([&](startuptest::CityDriver& road) {
        const auto dialogue = [] { return ShownIn<CommonDialogue>("CommonDialogue"); };
        // The player holds fewer gems than the refill's 30.
        if (!OpenArenaRefill(road,
                             [] { User()->ConsumeGem(static_cast<int32_t>(Gems() - 10), PlatformType::Android); }) ||
            !road.Tap([] { return PathUnder(NormalItemDetailsView::Name, "Panel/Buy"); }, "the refill's buy") ||
            !road.Until([&] { return dialogue() && !TextOf(dialogue()->ButtonText0).empty(); }))
            return false;
        title = TextOf(dialogue()->TitleText);
        go = TextOf(dialogue()->ButtonText0);
        if (!road.Tap([&] { return dialogue() ? PathOf(dialogue()->Button0.Get()) : std::string(); },
                      "the shortage's go") ||
            !road.Until([] { return ChargeCards().size() == 3; }))
            return false;
        page = ShownMall()->ModelView().CurrentItemType;
        cards = ChargeCards().size();
        detailsClosed = ShownScreen(NormalItemDetailsView::Name) == nullptr && !dialogue();
        return true;
    });
    EXPECT_EQ(title, "Not enough gems");
    EXPECT_EQ(go, "Go");
    // The go closes the pop-ups and opens the mall on the gem store with the sample's three products.
    EXPECT_EQ(page, MallPage::Charge);
    EXPECT_EQ(cards, 3u);
    EXPECT_TRUE(detailsClosed);
    // Nothing was bought.
    EXPECT_EQ(sent, Names{});
}

TEST_F(MallRunTest, TheMallsItemTabListsTheEnergyRefillsWhoseCardsOpenTheBattleItemPopup) {
    Names cards;
    std::string opened, name;
    Play([&](startuptest::CityDriver& road) {
        if (!road.Tap([] { return PathUnder("Hud", "GemResourceView/TopButton"); }, "the HUD's gem button") ||
            !road.Tap([] { return PathUnder(MallView::Name, "TabItems"); }, "the mall's item tab") || !road.Until([] {
                ShopItemPage* page = ShownIn<ShopItemPage>(MallView::Name);
                return page && Shown(page->GetNode()) && page->Content->ChildCount() == 3;
            }))
            return false;
        for (engine::Node* card : ShownIn<ShopItemPage>(MallView::Name)->Content->Children())
            if (Shown(card)) cards.push_back(card->Name());
        if (!road.Tap([] { return PathUnder(MallView::Name, "Items/Content/ShopPreviewItemCard307/BuyButton307"); },
                      "the arena refill's price") ||
            !road.Until([] { return !DetailsText(FightItemDetailsView::Name, &ItemDetailsView::PriceText).empty(); }))
            return false;
        opened = ShownScreen(FightItemDetailsView::Name)->GetComponent<FightItemDetailsView>()->ModelView().Id();
        name = DetailsText(FightItemDetailsView::Name, &ItemDetailsView::NameText);
        return true;
    });
    EXPECT_EQ(cards, (Names{"ShopPreviewItemCard301", "ShopPreviewItemCard307", "ShopPreviewItemCardpotion_crate"}));
    EXPECT_EQ(opened, "307");
    EXPECT_EQ(name, "Arena energy refill");
}

// The item tab's potion crate is neither a battle item nor an energy share: its card opens the plain details
// pop-up, whose buy pays its gems once and grants its three potions.
TEST_F(MallRunTest, TheItemTabsPotionCrateOpensThePlainDetailsPopupWhoseBuyGrantsThePotions) {
    std::string opened, name, price;
    int64_t gemsBefore = -1, gemsAfter = -1, potionsBefore = -1, potionsAfter = -1;
    bool closed = false;
    Play([&](startuptest::CityDriver& road) {
        const char* details = NormalItemDetailsView::Name;
        if (!road.Tap([] { return PathUnder("Hud", "GemResourceView/TopButton"); }, "the HUD's gem button") ||
            !road.Tap([] { return PathUnder(MallView::Name, "TabItems"); }, "the mall's item tab") ||
            !road.Tap(
                [] {
                    return PathUnder(MallView::Name,
                                     "Items/Content/ShopPreviewItemCardpotion_crate/BuyButtonpotion_crate");
                },
                "the potion crate's price") ||
            !road.Until([&] { return !DetailsText(details, &ItemDetailsView::PriceText).empty(); }))
            return false;
        opened = ShownScreen(details)->GetComponent<NormalItemDetailsView>()->ModelView().Id();
        name = DetailsText(details, &ItemDetailsView::NameText);
        price = DetailsText(details, &ItemDetailsView::PriceText);
        gemsBefore = Gems();
        potionsBefore = User()->GetItemCountByItemId("item_potion");
        if (!road.Tap([details] { return PathUnder(details, "Panel/Buy"); }, "the crate's buy") ||
            !Received(road, "buy_shop_item"))
            return false;
        gemsAfter = Gems();
        potionsAfter = User()->GetItemCountByItemId("item_potion");
        closed = ShownScreen(details) == nullptr;
        return true;
    });
    EXPECT_EQ(opened, "potion_crate");
    EXPECT_EQ(name, "Potion") << "the goods' own name";
    EXPECT_EQ(price, "10");
    EXPECT_EQ(gemsAfter, gemsBefore - 10);
    EXPECT_EQ(potionsAfter, potionsBefore + 3);
    EXPECT_TRUE(closed);
    EXPECT_EQ(sent, Names{"buy_shop_item"});
}

TEST_F(MallRunTest, TheLoginRewardEntryOpensTheSevenDayCardsAndDayOneIsCollected) {
    size_t smallCards = 0;
    bool daySeven = false;
    int64_t before = -1, after = -1;
    std::optional<int32_t> recorded;
    Play([&](startuptest::CityDriver& road) {
        // The development server's player registered before the sign-in table's oldest exported version, so the
        // HUD shows the entry; the city's login reward pop-up was closed with the other forced pop-ups.
        const auto view = [] { return ShownIn<LoginRewardView>(LoginRewardView::Name); };
        const auto shownCards = [view] {
            size_t n = 0;
            if (view() && view()->Content)
                for (engine::Node* card : view()->Content->Children()) n += Shown(card) ? 1 : 0;
            return n;
        };
        if (!road.Tap(
                [] {
                    auto* entry = ShownIn<LoginRewardEntryView>("Hud");
                    return entry ? PathOf(entry->Button.Get()) : std::string();
                },
                "the login reward entry") ||
            !road.Until([&] { return shownCards() == 6; }))
            return false;
        smallCards = shownCards();
        daySeven = view()->DaySevenTran && Shown(view()->DaySevenTran->GetNode());
        before = Gems();
        if (!road.Tap(
                [view] {
                    engine::Node* card =
                        view() && view()->Content ? view()->Content->Find("7DaysLoginReward0") : nullptr;
                    auto* day = card ? card->GetComponent<LoginRewardCardView>() : nullptr;
                    return day ? PathOf(day->CollectButton.Get()) : std::string();
                },
                "day 1's collect") ||
            !Received(road, "get_login_reward") || !road.CloseRewards())
            return false;
        after = Gems();
        const int32_t* day = User()->LoginRewardDictionary ? User()->LoginRewardDictionary->get("0") : nullptr;
        if (day) recorded = *day;
        return true;
    });
    EXPECT_EQ(smallCards, 6u);
    EXPECT_TRUE(daySeven);
    // The development server pays 50 gems a day, as content/sample/ChannelSetting.json shows.
    EXPECT_EQ(after, before + 50);
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(sent, Names{"get_login_reward"});
}

// A player registered at the server's start sees day 1 due and day 2 counting down; once day 1 is collected the
// login reward's close asks to turn the notifications on (the device has them off).
TEST_F(MallRunTest, DayOneCollectedOnTheRegistrationDayLeadsToTheNotificationOptIn) {
    store->ChangeNewPlayers([this](nlohmann::ordered_json& player) { player["register_time"] = serverTime; });
    std::vector<int> dayStates;
    std::optional<std::string> askedBy;
    Play([&](startuptest::CityDriver& road) {
        const auto view = [] { return ShownIn<LoginRewardView>(LoginRewardView::Name); };
        const auto day = [view](int index) -> LoginRewardCardView* {
            engine::Node* card =
                view() && view()->Content ? view()->Content->Find("7DaysLoginReward" + std::to_string(index)) : nullptr;
            return card ? card->GetComponent<LoginRewardCardView>() : nullptr;
        };
        if (!road.Tap(
                [] {
                    auto* entry = ShownIn<LoginRewardEntryView>("Hud");
                    return entry ? PathOf(entry->Button.Get()) : std::string();
                },
                "the login reward entry") ||
            !road.Until([&] { return day(0) && day(0)->Status() == CollectionStatus::CanCollect; }))
            return false;
        for (int index : {0, 1}) dayStates.push_back(static_cast<int>(day(index)->Status()));
        if (!road.Tap([&] { return day(0) ? PathOf(day(0)->CollectButton.Get()) : std::string(); },
                      "day 1's collect") ||
            !Received(road, "get_login_reward") || !road.CloseRewards() ||
            !road.Tap([view] { return view() ? PathOf(view()->CloseButton.Get()) : std::string(); },
                      "the login reward's close") ||
            !road.Until([] { return ShownScreen(OpenNotificationView::Name) != nullptr; }))
            return false;
        askedBy = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
        return true;
    });
    EXPECT_EQ(dayStates, (std::vector<int>{static_cast<int>(CollectionStatus::CanCollect),
                                           static_cast<int>(CollectionStatus::UnCollect)}));
    EXPECT_EQ(askedBy, std::optional<std::string>(OpenNotificationView::Name));
    EXPECT_EQ(sent, Names{"get_login_reward"});
}

TEST_F(MallRunTest, TheSignInEntryOpensTheSignInPageWhoseDueDayIsClaimed) {
    int64_t before = -1, after = -1;
    std::string title;
    const auto dueDay = []() -> SignItemView* {
        engine::Node* hub = ShownScreen(EventView::Name);
        std::vector<SignItemView*> days;
        if (hub) hub->GetComponentsInChildren<SignItemView>(days);
        for (SignItemView* day : days)
            if (!PathOf(day->NormalCollectButton.Get()).empty()) return day;
        return nullptr;
    };
    Play([&](startuptest::CityDriver& road) {
        if (!road.Tap(
                [] {
                    auto* entry = ShownIn<SignEntryView>("Hud");
                    return entry ? PathOf(entry->EnterButton.Get()) : std::string();
                },
                "the sign-in entry") ||
            !road.Until([&] { return dueDay() != nullptr; }))
            return false;
        title = TextOf(dueDay()->TitleText);
        before = Gems();
        if (!road.Tap([&] { return dueDay() ? PathOf(dueDay()->NormalCollectButton.Get()) : std::string(); },
                      "the due day's claim") ||
            !Received(road, "claim_daily_bonus_reward") || !road.CloseRewards())
            return false;
        after = Gems();
        return true;
    });
    EXPECT_FALSE(title.empty());
    // The development server pays 20 gems a claim.
    EXPECT_EQ(after, before + 20);
    EXPECT_EQ(sent, (Names{"refresh_daily_bonus", "claim_daily_bonus_reward"}));
}

}  // namespace
}  // namespace mall_run_test
