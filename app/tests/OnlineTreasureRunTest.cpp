// The online-time treasure in the running client: the HUD asks the development server to start the sample
// treasure, its entry in the HUD's side list counts down to the reward, turns ready once the player has been
// online for it, and its button claims it; the server pays the reward to the stored player, and the entry of the
// finished treasure leaves the list. All over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/onlinetreasure/OnlineTreasureViews.h"
#include "foundation/Utility.h"
#include "foundation/ui/RedPointButton.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/StartupAnswers.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;

// The HUD's entry of the sample treasure once it shows; none before.
OnlineTreasureView* TreasureEntry() {
    OnlineTreasureView* view = startuptest::ShownIn<OnlineTreasureView>("Hud");
    return view && view->ModelView().OnlineTreasureId() == "1" ? view : nullptr;
}

bool TreasureReady(const OnlineTreasureView& view) { return Shown(view.CanCollect.Get()); }

bool TreasureCountingDown(const OnlineTreasureView& view) {
    const engine::Node* countdown = view.CountDown ? view.CountDown->GetNode() : nullptr;
    return Shown(countdown) && !TreasureReady(view);
}

class OnlineTreasureRunTest : public startuptest::SessionServerRun {};

TEST_F(OnlineTreasureRunTest, TheHudEntryCountsDownTurnsReadyClaimsTheRewardAndLeaves) {
    std::string failed;
    std::vector<std::string> sent, popups;
    bool countedDown = false, ready = false, gone = false;
    int64_t gemsBefore = -1, gemsAfter = -1;
    int64_t onlineWhenReady = -1;  // the server seconds from the treasure's start until the entry turned ready
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "online");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.Until([] { return TreasureEntry() && TreasureCountingDown(*TreasureEntry()); });
        countedDown = done;
        // Half a minute online: the entry stays waiting until the reward is due, then turns ready.
        for (int i = 0; done && i < 60 * 60 * 5 && TreasureEntry() && !TreasureReady(*TreasureEntry()); ++i) step();
        ready = done && TreasureEntry() && TreasureReady(*TreasureEntry());
        const UserData* user = UserDataUpdateManager::UserDataInstance.get();
        const OnlineTreasureData* treasure =
            user && user->OnlineTreasuresDic ? user->OnlineTreasuresDic->get("1") : nullptr;
        if (ready && treasure) onlineWhenReady = Foundation::Utility::GetServerTimeStamp() - treasure->CreatTime;
        if (ready && user) gemsBefore = user->GetGem();
        done = ready && city.Tap([] { return TreasureEntry() ? PathOf(TreasureEntry()->Button.Get()) : std::string(); },
                                 "the treasure's button");
        // The claim's reward pop-up, closed; the finished treasure's entry then leaves the list.
        if (done) popups = city.ClosePopups();
        if (done && user) gemsAfter = user->GetGem();
        done = done && city.Until([] { return TreasureEntry() == nullptr; });
        gone = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(countedDown);
    // Ready once the reward's half minute online has passed, and not before.
    EXPECT_GE(onlineWhenReady, 30);
    EXPECT_LE(onlineWhenReady, 31);
    EXPECT_TRUE(ready);
    EXPECT_FALSE(popups.empty()) << "the claim's reward pop-up";
    // 10 gems (content/sample/OnlineTreasure.json), paid once.
    EXPECT_EQ(gemsAfter, gemsBefore + 10);
    EXPECT_TRUE(gone);
    // The show went out on the way into the city.
    EXPECT_EQ(sent, (std::vector<std::string>{"claim_online_reward"}));
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["online_treasures"]["1"]["rewards"], (nlohmann::ordered_json{{"0", true}}));
}

}  // namespace
