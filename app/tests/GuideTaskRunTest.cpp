// The guide line in the running client: a player who has reached level 2 taps the guide entry of the city's
// HUD, the guide screen loads the line from the development server and shows its first chapter, and the done
// task's claim pays it and marks it claimed on the screen and in the entry, all over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/tasks/NewGuideTaskMainView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::Shown;

NewGuideTaskHudMissionView* GuideEntry() {
    engine::Node* hud = UiLayer::GetUiNode("Hud");
    return hud ? hud->GetComponentInChildren<NewGuideTaskHudMissionView>(true) : nullptr;
}

NewGuideTaskMainView* Screen() {
    engine::Node* node = UiLayer::GetUiNode(NewGuideTaskMainView::Name);
    return Shown(node) ? node->GetComponent<NewGuideTaskMainView>() : nullptr;
}

// The screen's rows as "task: button label" or "task: claimed"; empty before the chapter shows.
std::vector<std::string> Rows() {
    std::vector<std::string> out;
    NewGuideTaskMainView* screen = Screen();
    if (!screen) return out;
    for (const auto& ref : screen->TaskItems) {
        NewGuideTaskItemView* row = ref.Get();
        if (!row || !Shown(row->GetNode())) continue;
        std::string line = row->TaskId() + ":";
        if (Shown(row->GoNowButton.Get() ? row->GoNowButton.Get()->GetNode() : nullptr))
            line += " " + row->ButtonText.Get()->text;
        if (Shown(row->ButtonImage.Get())) line += " claimed";
        out.push_back(line);
    }
    return out;
}

class GuideTaskRunTest : public startuptest::SessionServerRun {};

TEST_F(GuideTaskRunTest, TheHudEntryOpensTheGuideScreenWhereTheDoneTaskIsClaimed) {
    std::vector<std::string> rowsBefore, rowsAfter, sent;
    std::string entryBefore, entryAfter, failed;
    int64_t gemsBefore = 0, gemsAfter = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "guide");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        // The player reaches level 2 on the server, and holds the line as the next login would hand it out.
        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        {
            std::lock_guard lock(store->Mutex());
            auto player = store->Load(user->Id);
            if (player) {
                (*player)["level"] = 2;
                store->Save(user->Id, *player);
            }
        }
        user->GuideTaskDic->GuideTaskId = "1";
        if (NewGuideTaskHudMissionView* entry = GuideEntry()) entry->RefreshView();
        const auto open = []() -> std::string {
            NewGuideTaskHudMissionView* entry = GuideEntry();
            engine::Button* button = entry ? entry->MissionInfoButton.Get() : nullptr;
            return button && Shown(button->GetNode()) ? button->GetNode()->Path() : std::string();
        };
        const auto claim = []() -> std::string {
            NewGuideTaskMainView* screen = Screen();
            if (!screen) return {};
            for (const auto& ref : screen->TaskItems)
                if (NewGuideTaskItemView* row = ref.Get(); row && row->TaskId() == "guide_summon") {
                    row->GetNode()->SetName("GuideSummon");
                    return Shown(row->GoNowButton.Get()->GetNode()) ? row->GoNowButton.Get()->GetNode()->Path()
                                                                    : std::string();
                }
            return {};
        };
        if (GuideEntry()) entryBefore = GuideEntry()->MissionInfoText.Get()->text;
        bool done = city.Tap(open, "the guide entry") && city.Until([] { return Rows().size() == 2; });
        if (done) rowsBefore = Rows();
        gemsBefore = user->GetGem();
        done = done && city.Tap(claim, "the done task's claim");
        // The reward pop-up over the guide screen, closed by its close control as a person would.
        done = done &&
               city.Tap([] { return startuptest::ClosePath("CommonReceivePopupView"); }, "the reward pop-up's close");
        done = done && city.Until([] { return !Rows().empty() && Rows().front() == "guide_summon: claimed"; });
        if (done) {
            rowsAfter = Rows();
            entryAfter = GuideEntry()->MissionInfoText.Get()->text;
            gemsAfter = user->GetGem();
            UiManager::Instance()->CloseUi(NewGuideTaskMainView::Name);
        }
        done = done && city.Until([] { return !Screen(); });
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(entryBefore, "First steps(0/2)");
    EXPECT_EQ(rowsBefore, (std::vector<std::string>{"guide_summon: Claim", "guide_meadow:"}));
    EXPECT_EQ(rowsAfter, (std::vector<std::string>{"guide_summon: claimed", "guide_meadow:"}));
    EXPECT_EQ(entryAfter, "First steps(1/2)");
    EXPECT_EQ(gemsAfter, gemsBefore + 10) << "the task's reward";
    EXPECT_EQ(sent, (std::vector<std::string>{"refresh_guide_task", "claim_guide_mission_reward"}));
}

}  // namespace
