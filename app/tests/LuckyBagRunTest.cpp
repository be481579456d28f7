// The lucky bag in the running client: the bag's screen pops up on entering the city, today's bag is opened, and
// the opening marks the day opened, adds its points and pays its reward. All over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/luckybag/LuckyBagScreens.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/LuckyData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"

namespace {

using startuptest::PathOf;

// The sample bag (content/sample/LuckyBag.json).
constexpr const char* kBag = "1";

// The client's record of the sample bag; none before it arrived.
const LuckyData* Bag() {
    const auto& all = CommonData::LuckyDataDicUserData;
    const std::shared_ptr<LuckyData>* bag = all ? all->LuckyDataDic.get(kBag) : nullptr;
    return bag ? bag->get() : nullptr;
}

FuDaiMainComponent* BagScreen() {
    FuDaiMainView* view = startuptest::ShownIn<FuDaiMainView>("FuDaiMainView");
    return view ? view->Content() : nullptr;
}

// A day inside the sample bag's window, which opens after the fixture's usual clock.
class LuckyBagRunTest : public startuptest::SessionServerRun {
protected:
    LuckyBagRunTest() { serverTime = 1'767'312'000; }
};

TEST_F(LuckyBagRunTest, TheBagsPopupOpensTodaysBagMarkingTheDayAddingPointsAndPaying) {
    const char* const watched[] = {"refresh_lucky_bag", "pop_lucky_bag", "open_lucky_bag", "claim_lucky_bag"};
    std::string failed;
    std::vector<std::string> sent, popups;
    bool openedBefore = true, openedAfter = false;
    int32_t pointsBefore = -1, pointsAfter = -1;
    int64_t foodBefore = -1, foodAfter = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto recording = startuptest::RecordSent(sent, watched);
        startuptest::CityDriver city{engine, step};
        // The bag's HUD button waits in the side column, which shows six entries and the sample player has
        // more ahead of it, so the bag is opened from the screen it pops up with on entering the city.
        city.ClosePopupsUntil([] { return BagScreen() && PathOf(BagScreen()->OpenButton.Get()) != ""; });
        bool done = city.Until([] { return BagScreen() && PathOf(BagScreen()->OpenButton.Get()) != ""; });
        done = done && city.UntilAnswered();
        const UserData* user = UserDataUpdateManager::UserDataInstance.get();
        if (done && user && Bag()) {
            const bool* day = Bag()->signDataDictionary.get(Bag()->CurrentIndex);
            openedBefore = !day || *day;
            pointsBefore = Bag()->Point;
            foodBefore = user->GetResourceCountByResourceType(PlayerResourceEnum::Food);
        }
        done = done && city.Tap([] { return BagScreen() ? PathOf(BagScreen()->OpenButton.Get()) : std::string(); },
                                "today's bag");
        done = done && city.UntilAnswered();
        if (done) popups = city.ClosePopups();
        if (done && user && Bag()) {
            const bool* day = Bag()->signDataDictionary.get(Bag()->CurrentIndex);
            openedAfter = day && *day;
            pointsAfter = Bag()->Point;
            foodAfter = user->GetResourceCountByResourceType(PlayerResourceEnum::Food);
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The pop-up's stamp, the bag's state asked again as its screen opens, then the opening.
    EXPECT_EQ(sent, (std::vector<std::string>{"pop_lucky_bag", "refresh_lucky_bag", "open_lucky_bag"}));
    EXPECT_FALSE(openedBefore);
    EXPECT_TRUE(openedAfter);
    // An opening adds 10 points and pays 200 food (testsupport/LuckyBagAnswers.h).
    EXPECT_EQ(pointsAfter, pointsBefore + 10);
    EXPECT_EQ(foodAfter, foodBefore + 200);
    EXPECT_FALSE(popups.empty()) << "the opening's reward pop-up";
}

}  // namespace
