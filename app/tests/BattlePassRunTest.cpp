// The battle pass in the running client: the sample season created by the HUD against the development server's
// answers, its entry waiting beyond the HUD drop list's places, the welfare hub opened on the season's track with
// its levels, and the first level's free reward claimed by a tap; and the season's tasks tab with one card per
// sample chain and daily mission, where a chain's claim moves it on; and the free low tier claimed from the
// paid-track chooser, which shows the upgrade pop-up and opens the paid track, all over the real socket.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/tasks/BattlePassMissionView.h"
#include "features/welfare/battlepass/BattlePassProgressItem.h"
#include "features/welfare/battlepass/BattlePassPurchaseViews.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/BattlePassAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

constexpr const char* kSeason = "1";

using startuptest::Shown;
using startuptest::ShownIn;

// The season's HUD entry once the list holds it, shown or not; none before.
BattlePassHudButton* SeasonButton() {
    engine::Node* hud = UiLayer::GetUiNode("Hud");
    std::vector<BattlePassHudButton*> entries;
    if (hud) hud->GetComponentsInChildren<BattlePassHudButton>(entries, true);
    for (BattlePassHudButton* button : entries)
        if (button->BattlePassId() == kSeason && button->Button.Get()) return button;
    return nullptr;
}

std::string SeasonTab() { return startuptest::PathUnder(WharfView::Name, "Tabs/WharfTab_BattlePass_1"); }

// The season's own entry waits beyond the side list's six places, which the entries of lower numbers take, so
// the road into the season goes through the toad's welfare entry, which the list shows, and the hub's season tab.
// Those entries come with replies of their own, which a busy machine can hand over after the season's: the
// season's entry is shown until they are in, so the wait is for it to be placed beyond them.
bool OpenSeason(startuptest::CityDriver& city, bool& entryBeyondTheList) {
    if (!city.Until([] { return SeasonButton() != nullptr; })) return false;
    entryBeyondTheList = city.Until([] { return SeasonButton() && !Shown(SeasonButton()->GetNode()); });
    return city.Tap(startuptest::WelfareEntry, "a welfare entry of the HUD") &&
           city.Tap(SeasonTab, "the hub's season tab");
}

struct LevelSeen {
    std::string index;
    bool claimable = false, collected = false;
    bool operator==(const LevelSeen&) const = default;
    friend void PrintTo(const LevelSeen& level, std::ostream* out) {
        *out << level.index << (level.claimable ? " claimable" : "") << (level.collected ? " collected" : "");
    }
};

// The hub's track once its level cards are placed; none before.
BattlePassView* Track() {
    engine::Node* hub = UiLayer::GetUiNode(WharfView::Name);
    BattlePassView* track = Shown(hub) ? hub->GetComponentInChildren<BattlePassView>() : nullptr;
    if (!track || !Shown(track->GetNode())) return nullptr;
    std::vector<BattlePassProgressItem*> cards;
    track->GetNode()->GetComponentsInChildren<BattlePassProgressItem>(cards);
    return cards.empty() ? nullptr : track;
}

// The shown level cards in index order, with the free reward's claim and collected marks.
std::vector<LevelSeen> Levels(BattlePassView& track) {
    std::vector<BattlePassProgressItem*> cards;
    track.GetNode()->GetComponentsInChildren<BattlePassProgressItem>(cards);
    std::vector<LevelSeen> seen;
    for (const BattlePassProgressItem* card : cards)
        if (Shown(card->GetNode()))
            seen.push_back({card->LevelIndex(),
                            card->CollectButtonForFree.Get() && Shown(card->CollectButtonForFree.Get()->GetNode()),
                            Shown(card->CollectedForFree.Get())});
    std::sort(seen.begin(), seen.end(), [](const LevelSeen& a, const LevelSeen& b) { return a.index < b.index; });
    return seen;
}

class BattlePassRunTest : public startuptest::SessionServerRun {};

TEST_F(BattlePassRunTest, TheHudEntryOpensTheHubOnTheSeasonsTrackWhereAFreeRewardIsClaimed) {
    bool entryBeyondTheList = false;
    std::vector<LevelSeen> before, after;
    std::vector<std::string> sent, tabs;
    std::string failed;  // the screens of each layer when the road stopped
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "battle_pass");
        startuptest::CityDriver city{engine, step};
        const auto claim = []() -> std::string {
            BattlePassView* track = Track();
            std::vector<BattlePassProgressItem*> cards;
            if (track) track->GetNode()->GetComponentsInChildren<BattlePassProgressItem>(cards);
            for (const BattlePassProgressItem* card : cards)
                if (const engine::Button* button = card->CollectButtonForFree.Get();
                    card->LevelIndex() == "0" && button && Shown(button->GetNode()))
                    return button->GetNode()->Path();
            return {};
        };
        city.ClosePopups();
        bool done = OpenSeason(city, entryBeyondTheList) && city.Until([] { return Track(); });
        if (done) {
            before = Levels(*Track());
            engine::Node* hub = UiLayer::GetUiNode(WharfView::Name);
            for (const auto& tab : hub->GetComponent<WharfView>()->TabButtons())
                if (tab.Get() && Shown(tab->GetNode())) tabs.push_back(tab->GetNode()->Name());
        }
        done = done && city.Tap(claim, "the first level's free reward");
        // The reward pop-up of the claim, closed as a person would.
        if (done) city.ClosePopups();
        done = done && city.Until([] {
            BattlePassView* track = Track();
            return track && !Levels(*track).empty() && Levels(*track).front().collected;
        });
        if (done) after = Levels(*Track());
        if (done) UiManager::Instance()->CloseUi(WharfView::Name);
        done = done && city.UntilNoScreen();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(entryBeyondTheList);
    // The sample pass, the growth fund, the sample player's toad package and the season, by their order.
    EXPECT_EQ(tabs, (std::vector<std::string>{"WharfTab_Pass_pass_vip", "WharfTab_Fund_1", "WharfTab_Toad_2",
                                              "WharfTab_BattlePass_1"}));
    // The season opens at its first level: that level's reward ready, the other four still ahead.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front(), (LevelSeen{"0", true, false}));
    for (size_t i = 1; i < before.size(); ++i) EXPECT_FALSE(before[i].claimable || before[i].collected) << i;
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), (LevelSeen{"0", false, true}));
    EXPECT_EQ(sent, (std::vector<std::string>{"refresh_battle_pass", "claim_battle_pass_reward"}));
}

// The season's low tier is a free product: the paid-track chooser's low button claims it from the server, which
// opens the season's paid track and pays the product's gems; the upgrade pop-up shows the low tier, and once it
// is closed the track asks for the season again and no longer offers the paid track.
TEST_F(BattlePassRunTest, TheFreeLowTierClaimedFromTheChooserShowsTheUpgradeAndOpensThePaidTrack) {
    bool entryBeyondTheList = false, lowShown = false, highShown = true, offeredAfter = true;
    std::vector<std::string> sent;
    std::optional<BattlePassStatus> status;
    int64_t gemsBefore = -1, gemsAfter = -1;
    std::string failed;
    const auto chooser = [] { return ShownIn<GetHighBattlePassView>(GetHighBattlePassView::Name); };
    const auto upgrade = [] { return ShownIn<BattlePassUpgradePopupView>(BattlePassUpgradePopupView::Name); };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("battle_pass") != std::string::npos || name == "claim_free_sku" || name == "google_charge")
                sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenSeason(city, entryBeyondTheList) && city.Until([] { return Track(); });
        if (done) gemsBefore = UserDataUpdateManager::UserDataInstance->GetGem();
        done =
            done &&
            city.Tap([] { return Track() ? startuptest::PathOf(Track()->GetBattlePassButton.Get()) : std::string(); },
                     "the track's paid-track button") &&
            city.Tap([&] { return chooser() ? startuptest::PathOf(chooser()->GainLowButton.Get()) : std::string(); },
                     "the chooser's low tier") &&
            city.Until([&] { return upgrade() != nullptr; });
        if (done) {
            lowShown = Shown(upgrade()->LowNode.Get());
            highShown = Shown(upgrade()->HighNode.Get());
            upgrade()->CloseMethod();
        }
        // The product's gems in the reward pop-up, closed as a person would; then the season's new record.
        if (done) city.ClosePopups();
        done = done && city.Until([] {
            const auto user = UserDataUpdateManager::UserDataInstance;
            const BattlePassData* pass =
                user && user->BattlePassDataDic ? user->BattlePassDataDic->get(kSeason) : nullptr;
            return pass && pass->BattlePassGainStatus == BattlePassStatus::HaveGain && Track();
        });
        if (done) {
            const auto user = UserDataUpdateManager::UserDataInstance;
            status = user->BattlePassDataDic->get(kSeason)->BattlePassGainStatus;
            gemsAfter = user->GetGem();
            offeredAfter =
                Shown(Track()->GetBattlePassButton.Get() ? Track()->GetBattlePassButton->GetNode() : nullptr);
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(lowShown);
    EXPECT_FALSE(highShown);
    EXPECT_EQ(status, BattlePassStatus::HaveGain);
    EXPECT_EQ(gemsAfter - gemsBefore, testsupport::BattlePassAnswers::LowTierGems);
    EXPECT_FALSE(offeredAfter);
    // No store order: the free product goes to the server alone.
    EXPECT_EQ(sent, (std::vector<std::string>{"refresh_battle_pass", "claim_free_sku", "refresh_battle_pass"}));
}

// The season's mission page, opened by its tasks tab.
BattlePassShowView* Container() {
    engine::Node* hub = UiLayer::GetUiNode(WharfView::Name);
    BattlePassShowView* show = Shown(hub) ? hub->GetComponentInChildren<BattlePassShowView>() : nullptr;
    return show && Shown(show->GetNode()) ? show : nullptr;
}

BattlePassMissionView* MissionPage() {
    BattlePassShowView* show = Container();
    BattlePassMissionView* page = show ? show->GetNode()->GetComponentInChildren<BattlePassMissionView>() : nullptr;
    return page && Shown(page->GetNode()) && !page->TaskItems.empty() ? page : nullptr;
}

// The shown cards as "mission id: collect/go/done/-".
std::vector<std::string> Cards(BattlePassMissionView& page) {
    std::vector<std::string> out;
    auto state = [](const auto* card) {
        if (card->CollectButton.Get() && Shown(card->CollectButton.Get()->GetNode())) return "collect";
        if (card->GoToButton.Get() && Shown(card->GoToButton.Get()->GetNode())) return "go";
        return Shown(card->HaveCollectNode.Get()) ? "done" : "-";
    };
    for (const auto& ref : page.TaskItems)
        if (BattlePassTaskItem* card = ref.Get(); card && Shown(card->GetNode()))
            out.push_back(card->ModelView().DisplayName + ": " + state(card));
    for (const auto& ref : page.DailyTaskItems)
        if (BattlePassDailyTaskItem* card = ref.Get(); card && Shown(card->GetNode()))
            out.push_back(card->ModelView().MissionId + ": " + state(card));
    return out;
}

TEST_F(BattlePassRunTest, TheSeasonsTasksTabShowsItsMissionsAndAChainClaimMovesTheChainOn) {
    bool entryBeyondTheList = false;
    std::vector<std::string> before, after, sent;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "battle_pass");
        startuptest::CityDriver city{engine, step};
        const auto tasksTab = []() -> std::string {
            BattlePassShowView* show = Container();
            QelToggleButton* tab = show ? show->BattlePassMissionButton.Get() : nullptr;
            return tab && tab->Btn.Get() && Shown(tab->Btn.Get()->GetNode()) ? tab->Btn.Get()->GetNode()->Path()
                                                                             : std::string();
        };
        const auto claim = []() -> std::string {
            BattlePassMissionView* page = MissionPage();
            if (!page) return {};
            for (const auto& ref : page->TaskItems)
                if (BattlePassTaskItem* card = ref.Get(); card && card->ModelView().Index == 0 &&
                                                          card->CollectButton.Get() &&
                                                          Shown(card->CollectButton.Get()->GetNode())) {
                    card->GetNode()->SetName("FirstChain");
                    return card->CollectButton.Get()->GetNode()->Path();
                }
            return {};
        };
        city.ClosePopups();
        bool done = OpenSeason(city, entryBeyondTheList) && city.Tap(tasksTab, "the tasks tab") &&
                    city.Until([] { return MissionPage() && Cards(*MissionPage()).size() == 4; });
        if (done) before = Cards(*MissionPage());
        done = done && city.Tap(claim, "the first chain's claim") && city.Until([] {
            BattlePassMissionView* page = MissionPage();
            return page && !Cards(*page).empty() && Cards(*page).front() == "bp_win_2: collect";
        });
        if (done) after = Cards(*MissionPage());
        if (done) UiManager::Instance()->CloseUi(WharfView::Name);
        done = done && city.UntilNoScreen();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(entryBeyondTheList);
    // The development server opens the season with each chain's first mission and the first daily mission done.
    EXPECT_EQ(before, (std::vector<std::string>{"bp_win_1: collect", "bp_summon_1: collect", "bp_daily_login: collect",
                                                "bp_daily_summon: go"}));
    EXPECT_EQ(after, (std::vector<std::string>{"bp_win_2: collect", "bp_summon_1: collect", "bp_daily_login: collect",
                                               "bp_daily_summon: go"}));
    // The page asks for the season's missions when it shows; the claim follows (the container may ask again).
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(sent.begin(), sent.begin() + 3),
        (std::vector<std::string>{"refresh_battle_pass", "refresh_battle_pass_task", "claim_battle_pass_task_reward"}));
}

}  // namespace
