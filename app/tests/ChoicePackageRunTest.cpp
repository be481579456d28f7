// The choice package in the running client: the HUD opens the sample package with the development server on
// the way into the city, lists its entry, and the entry opens the pop-up with the package's two offers; an
// offer asks the server's consent for its own product. The development player's choose-one item opens its
// screen from the bag, where one picked reward is paid for one item.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/equipment/bag/BagPageItemCard.h"
#include "features/hud/HudView.h"
#include "features/shop/package/ChoiceItemDetailsView.h"
#include "features/shop/package/ChoicePackageHudView.h"
#include "features/shop/package/ChoicePackageView.h"
#include "foundation/ui/RepeatButton.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/ChoicePackageAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::PathUnder;
using startuptest::Shown;

// The pop-up's content once it has arrived; none before.
ChoicePackageItem* Content() {
    engine::Node* view = UiLayer::GetUiNode(ChoicePackageView::Name);
    ChoicePackageItem* item = Shown(view) ? view->GetComponentInChildren<ChoicePackageItem>() : nullptr;
    // The item can already be in the pop-up while its own node is hidden, so the pop-up being
    // shown is not enough.
    return item && Shown(item->GetNode()) ? item : nullptr;
}

// Brings in the server, the options and the output streams from the base and adds only the group
// name.
class ChoicePackageRunTest : public startuptest::SessionServerRun {};

TEST_F(ChoicePackageRunTest, TheSamplePackagesHudEntryOpensItsOffersAndAnOfferAsksForConsent) {
    std::vector<std::string> sent, offers;
    bool opened = false;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        // The recording begins with the callback, so the package's opening, which went out
        // earlier, is not in the list. What remains is what the player's own taps cause.
        auto sending = startuptest::RecordSentHolding(sent, "choice_package");
        startuptest::CityDriver road{engine, step};
        // Gives a path only when the entry's button is shown and stands for the sample package. An
        // entry for some other package yields an empty string and is not tapped in its place.
        const auto entry = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* entry = hud ? hud->GetComponentInChildren<ChoicePackageHudEntry>() : nullptr;
            engine::Button* button = entry ? entry->Button.Get() : nullptr;
            return button && Shown(button->GetNode()) && entry->PackageId() == "cp_starter_choice"
                       ? button->GetNode()->Path()
                       : std::string();
        };
        // Read before the first step of the road, because it has to show that the package was
        // there on arrival. The checks run from the user data to the package map, so a missing
        // part gives false and not a crash.
        opened = UserDataUpdateManager::UserDataInstance && UserDataUpdateManager::UserDataInstance->ChoicePackages &&
                 UserDataUpdateManager::UserDataInstance->ChoicePackages->contains("cp_starter_choice");
        road.ClosePopups();
        bool done = road.Tap(entry, "the choice package's HUD entry") && road.Until([] { return Content(); });
        if (done) {
            // Offers that are not on show are left out, so the list holds just the unit ids the
            // player can choose from, in slot order.
            for (const auto& offer : Content()->ChoicePackageUnitShows)
                if (offer.Get() && Shown(offer->GetNode())) offers.push_back(offer->UnitId());
            const auto buy = []() -> std::string {
                ChoicePackageItem* content = Content();
                ChoicePackageUnitShow* first = content ? content->ChoicePackageUnitShows.at(0).Get() : nullptr;
                return first && first->Button.Get() ? first->Button->GetNode()->Path() : std::string();
            };
            // The road ends once the consent request is out; no purchase is followed through. The
            // comparison with a one-element list at the end then also shows that a single tap
            // asked only once.
            done = road.Tap(buy, "the first offer") &&
                   road.Until([&] { return !sent.empty() && sent.back() == "check_choice_package_status"; });
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The opening went out with the first HUD refresh, before the city's road began.
    EXPECT_TRUE(opened);
    EXPECT_EQ(sent, std::vector<std::string>{"check_choice_package_status"});
    EXPECT_EQ(offers, (std::vector<std::string>{"cpu_starter_gems", "cpu_starter_potions"}));
}

// The pick and its effect are measured in the user data, as counts before and after the use, and
// not only on the screen. The callback copies them out for the expectations.
TEST_F(ChoicePackageRunTest, TheBagsChoiceItemOpensItsScreenWhereOnePickedRewardIsPaidForOneItem) {
    std::vector<std::string> cards, sent;
    std::string owned, failed;
    // The counts start at -1, which no reading here would give. If the road breaks off early the
    // gem difference is 0 and not 50, so the expectation fails along with the startup one.
    int64_t gemsBefore = -1, gemsAfter = -1, itemsAfter = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "use_item") sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto bag = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* view = hud ? hud->GetComponent<HudView>() : nullptr;
            engine::Button* button = view ? view->BagButton.Get() : nullptr;
            return button && Shown(button->GetNode()) ? button->GetNode()->Path() : std::string();
        };
        // The bag names each card's node with a prefix followed by the item id, so the card of the
        // choice item can be addressed by path. Its use button is the child Use below it.
        const std::string card = "ItemPanel/Grid/Content/" + std::string(BagPageItemCard::NodeNamePrefix) +
                                 testsupport::ChoicePackageAnswers::ChoiceItem;
        // The screen counts as open only when it also has cards. Code after the wait can therefore
        // take the first card without checking for an empty list.
        const auto details = []() -> ChoiceItemDetailsView* {
            engine::Node* view = UiLayer::GetUiNode(ChoiceItemDetailsView::Name);
            auto* details = Shown(view) ? view->GetComponent<ChoiceItemDetailsView>() : nullptr;
            return details && !details->Cards().empty() ? details : nullptr;
        };
        const auto user = [] { return UserDataUpdateManager::UserDataInstance; };
        bool done = road.Tap(bag, "the bag button") &&
                    road.Tap([&] { return PathUnder("BagView", "PageOther"); }, "the bag's last page") &&
                    road.Tap([&] { return PathUnder("BagView", card + "/Use"); }, "the choice item's use button") &&
                    road.Until([&] { return details(); });
        if (done) {
            // Read before anything is picked, so each shown card should still say 0.
            for (const auto& shown : details()->Cards())
                if (shown.Get() && Shown(shown->GetNode())) cards.push_back(shown->CurrentNum->text);
            owned = details()->OwnNumText->text;
            gemsBefore = user()->GetGem();
            // One of the first reward (the gems), then the use.
            const auto add = [&]() -> std::string {
                ChoiceItemDetailsView* view = details();
                ChoiceItemYieldCardView* first = view ? view->Cards().at(0).Get() : nullptr;
                return first && first->AddButton.Get() && Shown(first->AddButton->GetNode())
                           ? first->AddButton->GetNode()->Path()
                           : std::string();
            };
            // The path stays empty until the first card reads 1. The use is thus not tapped before
            // the add has registered, when it would go out with no reward picked.
            const auto confirm = [&]() -> std::string {
                ChoiceItemDetailsView* view = details();
                return view && view->ConfirmUse.Get() && view->Cards().at(0)->CurrentNum->text == "1"
                           ? view->ConfirmUse->GetNode()->Path()
                           : std::string();
            };
            done = road.Tap(add, "the first reward's add button") && road.Tap(confirm, "the use button") &&
                   road.Until([&] { return user()->GetGem() > gemsBefore; });
        }
        if (done) {
            gemsAfter = user()->GetGem();
            itemsAfter = user()->GetItemCountByItemId(testsupport::ChoicePackageAnswers::ChoiceItem);
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The sample item's two rewards, nothing picked yet, both held items owned.
    EXPECT_EQ(cards, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(owned, std::to_string(testsupport::ChoicePackageAnswers::ChoiceItemCount));
    // The use went out once, took one item and paid the first reward once (content/sample/Item.json: 50 gems).
    EXPECT_EQ(sent, std::vector<std::string>{"use_item"});
    EXPECT_EQ(itemsAfter, testsupport::ChoicePackageAnswers::ChoiceItemCount - 1);
    // With G gems before, G + 50 are expected after. A reward paid twice would give a difference
    // of 100, and the second reward paid in its place would leave the gems unmoved and stop the
    // wait above.
    EXPECT_EQ(gemsAfter - gemsBefore, 50);
}

}  // namespace
