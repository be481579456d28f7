// The mission screen in the running client: the HUD's task button opens it on the sample's tabs, the task list
// tab shows its page, and that page's store button opens the mall on the cycle packages.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/HudView.h"
#include "features/shop/mall/MallView.h"
#include "features/tasks/MissionTabView.h"
#include "features/tasks/TaskView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace mission_run_test {

namespace {

using startuptest::Shown;

MissionTabView* Screen() {
    engine::Node* node = UiLayer::GetUiNode(MissionTabView::Name);
    return Shown(node) ? node->GetComponent<MissionTabView>() : nullptr;
}

// The shown task list page; none before.
TaskView* TaskList() {
    MissionTabView* screen = Screen();
    TaskView* page = screen ? screen->GetNode()->GetComponentInChildren<TaskView>() : nullptr;
    return page && Shown(page->GetNode()) ? page : nullptr;
}

// The path of a shown button, pressable or not; empty while it is not there.
std::string ShownButtonPath(const engine::Button* button) {
    return startuptest::PathOf(button ? button->GetNode() : nullptr);
}

class MissionRunTest : public startuptest::SessionServerRun {};

TEST_F(MissionRunTest, TheHudsTaskButtonOpensTheMissionScreenWhoseTaskListLeadsToTheStore) {
    std::vector<std::string> tabs;
    std::optional<MallPage> page;
    std::string failed;  // the screens of each layer when the road stopped
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        const auto taskButton = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            HudView* view = hud ? hud->GetComponent<HudView>() : nullptr;
            return view ? ShownButtonPath(view->TaskButton.Get()) : std::string();
        };
        const auto listTab = []() -> std::string {
            MissionTabView* screen = Screen();
            if (!screen) return {};
            for (const auto& ref : screen->TabButtons)
                if (const MissionTab* tab = ref.Get(); tab && tab->Tab().ViewPath == "Mission/Templates/TaskView")
                    return ShownButtonPath(tab->Button.Get());
            return {};
        };
        const auto store = []() -> std::string {
            TaskView* list = TaskList();
            return list ? ShownButtonPath(list->StoreButton.Get()) : std::string();
        };
        city.ClosePopups();
        bool done = city.Tap(taskButton) && city.Until([] { return Screen() && !Screen()->TabButtons.empty(); });
        if (done)
            for (const auto& ref : Screen()->TabButtons)
                if (const MissionTab* tab = ref.Get(); tab && tab->Label.Get()) tabs.push_back(tab->Label.Get()->text);
        done = done && city.Tap(listTab, "the task list tab") && city.Tap(store, "the store button") &&
               city.Until([] { return Shown(UiLayer::GetUiNode(MallView::Name)); });
        if (done) page = UiLayer::GetUiNode(MallView::Name)->GetComponent<MallView>()->ModelView().CurrentItemType;
        if (done) {
            UiManager::Instance()->CloseUi(MallView::Name);
            UiManager::Instance()->CloseUi(MissionTabView::Name);
        }
        done = done && city.UntilNoScreen();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // No activity task in the sample; its battle pass season adds its tab.
    EXPECT_EQ(tabs, (std::vector<std::string>{"Missions", "Task list", "Season one"}));
    EXPECT_EQ(page, MallPage::CyclePackage);
}

}  // namespace

}  // namespace mission_run_test
