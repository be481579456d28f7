// Bounty orders in the running client: the HUD's quests button opens the PVE hub, whose bounty row shows the
// development login's three orders (a finished hunt, a cooling duel, an ember hunt under way); the finished
// hunt's card collects over the real socket, shows its reward and cools down grey with its countdown; the cooling
// duel's card offers its skip, whose tip leads through the shared gem confirmation to the skip, which pays the
// price and opens the order again. The server keeps the collected order and the gems paid with the player.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/quest/hub/PveListView.h"
#include "features/wanted/WantedItemView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/WantedAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using startuptest::Shown;

// The hub's card of a slot once it shows its order; none before.
WantedItemView* Card(WantedType slot) {
    engine::Node* hub = UiLayer::GetUiNode(PveListView::Name);
    if (!Shown(hub)) return nullptr;
    std::vector<WantedItemView*> cards;
    hub->GetComponentsInChildren(cards);
    for (WantedItemView* card : cards)
        if (card->WantedType == static_cast<int32_t>(slot) && !card->ModelView().WantedBg.empty()) return card;
    return nullptr;
}

using startuptest::PathOf;

std::string TextOf(const engine::Text* text) { return text && Shown(text->GetNode()) ? text->text : "-"; }

// How a card shows: its progress while open, "cooling" with the grey material while it counts down.
std::string Shows(WantedType slot) {
    const WantedItemView* card = Card(slot);
    if (!card) return "none";
    if (Shown(card->LeftTimeText.Get() ? card->LeftTimeText.Get()->GetNode() : nullptr))
        return std::string("cooling") + (card->Greyed() ? " grey" : "");
    return TextOf(card->WantedName.Get()) + " " + TextOf(card->WantedProgress.Get());
}

class WantedRunTest : public startuptest::SessionServerRun {};

TEST_F(WantedRunTest, TheHubsBountyRowCollectsTheFinishedHuntAndSkipsTheCoolingDuel) {
    std::vector<std::string> sent, before, after;
    std::optional<std::string> popup;
    std::string failed, tipPrice, confirmPrice, skipped;
    int64_t gemsBefore = -1, gemsAfter = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "wanted");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const WantedType slots[] = {WantedType::Pve, WantedType::Pvp, WantedType::Element};
        bool done = city.TapQuests() && city.Until([&] {
            for (WantedType slot : slots)
                if (!Card(slot)) return false;
            return true;
        });
        done = done && city.UntilAnswered();
        if (done)
            for (WantedType slot : slots) before.push_back(Shows(slot));
        const auto hunt = [] { return Card(WantedType::Pve) ? PathOf(Card(WantedType::Pve)->WantedButton.Get()) : ""; };
        done = done && city.Tap(hunt, "the hunt card") && city.Until([&] {
            popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
            return popup == "CommonReceivePopupView";
        });
        done = done && city.Until([] { return Shows(WantedType::Pve).starts_with("cooling"); });
        if (done)
            for (WantedType slot : slots) after.push_back(Shows(slot));
        // The duel's skip: its tip under the card, then the gem confirmation.
        city.ClosePopups();
        if (done) gemsBefore = UserDataUpdateManager::UserDataInstance->GetGem();
        const auto duel = [] { return Card(WantedType::Pvp) ? PathOf(Card(WantedType::Pvp)->WantedButton.Get()) : ""; };
        const auto skip = [&]() -> std::string {
            engine::Node* tip = UiLayer::GetUiNode("WantedSkipFloatView");
            auto* tips = Shown(tip) ? tip->GetComponent<WantedSkipTips>() : nullptr;
            if (tips) tipPrice = TextOf(tips->GemNum.Get());
            return tips ? PathOf(tips->Button.Get()) : std::string();
        };
        const auto confirm = [&]() -> std::string {
            engine::Node* popup = UiLayer::GetUiNode("BuildingConfirmCostGemView");
            engine::Node* button = Shown(popup) ? popup->Find("Frame/Confirm") : nullptr;
            if (!button) return {};
            confirmPrice = TextOf(button->Find("Label")->GetComponent<engine::Text>());
            return PathOf(button->GetComponent<engine::Button>());
        };
        done = done && city.Tap(duel, "the duel card") && city.Tap(skip, "the skip tip's button") &&
               city.Tap(confirm, "the gem confirmation") &&
               city.Until([] { return Shows(WantedType::Pvp).starts_with("Arena duels"); });
        if (done) {
            skipped = Shows(WantedType::Pvp);
            gemsAfter = UserDataUpdateManager::UserDataInstance->GetGem();
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(before, (std::vector<std::string>{"Stage hunt 10/10", "cooling grey", "Ember hunt 2/5"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"collect_wanted", "skip_wanted"}));
    EXPECT_EQ(popup, "CommonReceivePopupView") << "the collected reward is shown";
    EXPECT_EQ(after, (std::vector<std::string>{"cooling grey", "cooling grey", "Ember hunt 2/5"}));

    EXPECT_EQ(skipped, "Arena duels 0/3") << "the skipped order is open again";
    EXPECT_FALSE(tipPrice.empty());
    EXPECT_EQ(confirmPrice, tipPrice) << "the confirmation asks the tip's price";
    EXPECT_EQ(std::to_string(gemsBefore - gemsAfter), tipPrice) << "and the skip pays it";

    const auto player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    const auto& hunt = (*player)["wanteds"]["0"];
    EXPECT_EQ(hunt["num"], 0) << "the next order starts from no enemies";
    EXPECT_GT(hunt["work_time"].get<int64_t>(), kServerTime) << "and cools down";
    EXPECT_EQ((*player)["get_wanted_prizes_times"], 1);
    const auto& gems = (*player)["channel_gem"];
    EXPECT_EQ(gems["free"].get<int64_t>() + gems["google"].get<int64_t>(), gemsAfter)
        << "the server took the price the client paid";
    EXPECT_EQ((*player)["wanted_pvp_pve_skip_times"], 1);
}

}  // namespace
