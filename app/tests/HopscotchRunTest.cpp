// The dice board in the running client: the HUD's event entry opens the sample board, a normal dice is thrown
// and the piece walks to the tile the development server rolled, the dice spent and the throw's food paid. All
// over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hopscotch/HopscotchView.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "player/UserData.h"
#include "testsupport/HopscotchAnswers.h"

namespace {

using startuptest::PathOf;
using startuptest::PathUnder;
using testsupport::HopscotchAnswers;

HopscotchView* DiceBoard() {
    HopscotchView* view = startuptest::ShownIn<HopscotchView>("EventView");
    return view && view->EventId() == HopscotchAnswers::EventId ? view : nullptr;
}

class HopscotchRunTest : public startuptest::SessionServerRun {};

TEST_F(HopscotchRunTest, TheHudEntryOpensTheBoardAndANormalThrowWalksThePieceSpendingADice) {
    const char* const watched[] = {"create_hopscotch", "throw_dice", "throw_multi_dice", "buy_active_item"};
    std::string failed;
    std::vector<std::string> sent;
    bool opened = false, walked = false;
    int32_t tileBefore = -2, tileAfter = -2;
    int32_t diceBefore = -1, diceAfter = -1, luckyBefore = -1, luckyAfter = -1;
    int64_t foodBefore = -1, foodAfter = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        auto recording = startuptest::RecordSent(sent, watched);
        const std::string entry = std::string("EventEntryHudView/Content/Hopscotch-") + HopscotchAnswers::EventId;
        bool done = city.TapCarouselEntry([&] { return PathUnder("Hud", entry); }, "the dice board's HUD entry");
        done = done && city.Until([] { return DiceBoard() && PathOf(DiceBoard()->NormalDiceButton.Get()) != ""; });
        done = done && city.UntilAnswered();
        opened = done;
        const UserData* user = UserDataUpdateManager::UserDataInstance.get();
        if (done && user) {
            tileBefore = DiceBoard()->PieceTile();
            diceBefore = user->GetItemCountByItemId(HopscotchAnswers::NormalDice);
            luckyBefore = user->GetItemCountByItemId(HopscotchAnswers::LuckyDice);
            foodBefore = user->GetResourceCountByResourceType(PlayerResourceEnum::Food);
        }
        done = done && city.Tap([] { return DiceBoard() ? PathOf(DiceBoard()->NormalDiceButton.Get()) : std::string(); },
                                "the normal dice");
        // The piece has walked once the board has stopped on the rolled tile.
        done = done && city.Until([] {
            return DiceBoard() && !DiceBoard()->Walking() && DiceBoard()->PieceTile() == HopscotchAnswers::FlopTile;
        });
        done = done && city.UntilAnswered();
        walked = done;
        if (done && user) {
            tileAfter = DiceBoard()->PieceTile();
            diceAfter = user->GetItemCountByItemId(HopscotchAnswers::NormalDice);
            luckyAfter = user->GetItemCountByItemId(HopscotchAnswers::LuckyDice);
            foodAfter = user->GetResourceCountByResourceType(PlayerResourceEnum::Food);
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(walked);
    EXPECT_EQ(sent, (std::vector<std::string>{"create_hopscotch", "throw_dice"}));
    // From the start node, the first normal throw of the sample board is steered to its card-flop tile.
    EXPECT_EQ(tileBefore, -1);
    EXPECT_EQ(tileAfter, HopscotchAnswers::FlopTile);
    // One normal dice spent of the starting ones, the lucky dice kept; every throw pays 20 food.
    EXPECT_EQ(diceBefore, HopscotchAnswers::StartNormalDice);
    EXPECT_EQ(diceAfter, HopscotchAnswers::StartNormalDice - 1);
    EXPECT_EQ(luckyAfter, luckyBefore);
    EXPECT_EQ(foodAfter, foodBefore + 20);
}

}  // namespace
