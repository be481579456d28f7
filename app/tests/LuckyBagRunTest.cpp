// The lucky bag in the running client: the bag's screen pops up on entering the city and is closed, the bag's
// entry in the HUD's side column opens it again, today's bag is opened, and the opening marks the day opened,
// adds its points, pays its reward and takes the entry's free mark away. All over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/luckybag/FuDaiHudButton.h"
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

// The bag's entry in the HUD's side column while the column shows it.
FuDaiHudButton* BagEntry() {
    HudView* hud = startuptest::Hud();
    FuDaiHudButton* entry = hud ? hud->GetNode()->GetComponentInChildren<FuDaiHudButton>() : nullptr;
    return entry && startuptest::Shown(entry->GetNode()) ? entry : nullptr;
}

bool FreeMarkShown() { return BagEntry() && startuptest::Shown(BagEntry()->FreeMark.Get()); }

// A day inside the sample bag's window, which opens after the fixture's usual clock.
class LuckyBagRunTest : public startuptest::SessionServerRun {
protected:
    LuckyBagRunTest() { serverTime = 1'767'312'000; }
    // The side column shows six entries by number and the bag's comes after every other kind, so the player is
    // one whose earlier entries have left it: the seven login rewards collected, no one-time package or toad
    // offer held, the online treasure's reward claimed.
    void SetUp() override {
        SessionServerRun::SetUp();
        store->ChangeNewPlayers([time = serverTime](nlohmann::ordered_json& player) {
            player["login_rewards"] = {{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}};
            player.erase("one_time_packages");
            player.erase("toad_package");
            player["online_treasures"] = {{"1",
                                           {{"id", "1"},
                                            {"create_time", time},
                                            {"duration", 0},
                                            {"rewards", {{"0", true}}},
                                            {"is_start", true},
                                            {"claim_time", time}}}};
        });
    }
};

TEST_F(LuckyBagRunTest, TheBagsHudEntryOpensTodaysBagMarkingTheDayAddingPointsAndPaying) {
    const char* const watched[] = {"refresh_lucky_bag", "pop_lucky_bag", "open_lucky_bag", "claim_lucky_bag"};
    std::string failed;
    std::vector<std::string> sent, popups;
    bool openedBefore = true, openedAfter = false, markBefore = false, markAfter = true;
    int32_t pointsBefore = -1, pointsAfter = -1;
    int64_t foodBefore = -1, foodAfter = -1;
    const auto openButton = [] { return BagScreen() ? PathOf(BagScreen()->OpenButton.Get()) : std::string(); };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto recording = startuptest::RecordSent(sent, watched);
        startuptest::CityDriver city{engine, step};
        // The bag's screen pops up once on entering the city; it is closed with the other pop-ups, and the
        // entry in the side column opens it again.
        city.ClosePopupsUntil([&] { return openButton() != ""; });
        bool done = city.Until([&] { return openButton() != ""; }) && city.UntilAnswered();
        city.ClosePopups();
        done = done && city.Until([] { return BagScreen() == nullptr && BagEntry(); });
        done = done && city.Tap([] { return BagEntry() ? PathOf(BagEntry()->Button.Get()) : std::string(); },
                                "the bag's HUD entry");
        done = done && city.Until([&] { return openButton() != ""; }) && city.UntilAnswered();
        const UserData* user = UserDataUpdateManager::UserDataInstance.get();
        if (done && user && Bag()) {
            const bool* day = Bag()->signDataDictionary.get(Bag()->CurrentIndex);
            openedBefore = !day || *day;
            pointsBefore = Bag()->Point;
            foodBefore = user->GetResourceCountByResourceType(PlayerResourceEnum::Food);
            markBefore = FreeMarkShown();
        }
        done = done && city.Tap(openButton, "today's bag");
        done = done && city.UntilAnswered();
        if (done) popups = city.ClosePopups();
        if (done && user && Bag()) {
            const bool* day = Bag()->signDataDictionary.get(Bag()->CurrentIndex);
            openedAfter = day && *day;
            pointsAfter = Bag()->Point;
            foodAfter = user->GetResourceCountByResourceType(PlayerResourceEnum::Food);
            markAfter = FreeMarkShown();
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The pop-up's stamp and the bag's state asked again as its screen opens, the same as the entry opens it,
    // then the opening.
    EXPECT_EQ(sent,
              (std::vector<std::string>{"pop_lucky_bag", "refresh_lucky_bag", "refresh_lucky_bag", "open_lucky_bag"}));
    EXPECT_FALSE(openedBefore);
    EXPECT_TRUE(openedAfter);
    EXPECT_TRUE(markBefore) << "today's bag is free";
    EXPECT_FALSE(markAfter) << "and opened";
    // An opening adds 10 points and pays 200 food (testsupport/LuckyBagAnswers.h).
    EXPECT_EQ(pointsAfter, pointsBefore + 10);
    EXPECT_EQ(foodAfter, foodBefore + 200);
    EXPECT_FALSE(popups.empty()) << "the opening's reward pop-up";
}

}  // namespace
