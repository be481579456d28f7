// The event tower in the running client: the HUD's quests button opens the PVE hub, whose tower slot asks the
// development server for the sample tower's record and slides from the trial tower to the event tower; the
// event tower's entry opens the tower screen on its floors with the chest between them, and its open floor
// opens the team editor for the tower, whose fight is won to the result screen with its scores, all over the real
// socket.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "battle/presentation/BattleUiView.h"
#include "features/eventtower/EventTowerResultView.h"
#include "features/eventtower/EventTowerView.h"
#include "features/eventtower/TowerItemController.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "features/quest/hub/PveListItemView.h"
#include "features/quest/hub/PveListView.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "testsupport/EventTowerAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace event_tower_run_test {

namespace {

constexpr const char* kTower = "tower_spring";

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;

TowerItemController* Slot() { return ShownIn<TowerItemController>(PveListView::Name); }

// The tower screen once it shows the server's answer; none before.
EventTowerView* Tower() {
    EventTowerView* view = ShownIn<EventTowerView>(EventTowerView::Name);
    return view && view->ModelView().DataReceived && Shown(view->InfoContent.Get()) &&
                   !Shown(view->WaitingContent.Get())
               ? view
               : nullptr;
}

// The rows of the tower screen's list in order: a floor by its number and how it shows (L locked, U open,
// F won), a chest as "C".
std::vector<std::string> Rows(EventTowerView& view) {
    std::vector<std::string> rows;
    const engine::LoopListView* list = view.StageList.Get();
    const engine::Node* content = list ? list->GetNode()->Find("Content") : nullptr;
    if (!content) return rows;
    for (size_t i = 0; i < view.ModelView().ItemDataList.size(); ++i) {
        const EventTowerStageItemData& row = view.ModelView().ItemDataList[i];
        const engine::Node* item = nullptr;
        for (const engine::Node* child : content->Children())
            if (child->Name() == std::to_string(i) && Shown(child)) item = child;
        std::string kind = !item                                               ? "?"
                           : item->GetComponent<EventTowerStageItemChest>()    ? "C"
                           : item->GetComponent<EventTowerStageItemUnLock>()   ? "U"
                           : item->GetComponent<EventTowerStageItemComplete>() ? "F"
                                                                               : "L";
        rows.push_back(row.StageItemType == EventTowerStageItemType::Chest ? kind
                                                                           : std::to_string(row.StageIndex + 1) + kind);
    }
    return rows;
}

// The slot's event tower entry once its panel shows.
std::string EventEntryPath() {
    engine::Node* panel = Slot() ? Slot()->EventTowerTransform.Get() : nullptr;
    auto* item = Shown(panel) ? panel->GetComponent<PveListItemView>() : nullptr;
    return item ? PathOf(item->ItemButton.Get()) : std::string();
}

// The tower screen's open floor.
std::string OpenFloorPath() {
    EventTowerView* view = Tower();
    const engine::Node* content = view ? view->StageList.Get()->GetNode()->Find("Content") : nullptr;
    if (!content) return {};
    for (engine::Node* child : content->Children())
        if (auto* floor = child->GetComponent<EventTowerStageItemUnLock>(); floor && Shown(child))
            return PathOf(child->GetComponent<engine::Button>());
    return {};
}

class EventTowerRunTest : public startuptest::SessionServerRun {};

TEST_F(EventTowerRunTest, TheHubsTowerSlotLeadsToTheSampleTowersFloors) {
    std::vector<std::string> sent, rows;
    std::string failed;
    bool switchesBefore = false, trialBefore = false;
    int32_t storedAfterSlide = -1;
    int editorMode = -1;
    std::string editorTower;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "event_tower");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        // The slot asks for the open tower's record and shows its switches.
        bool done = city.TapQuests() && city.Until([&] { return Slot() && sent.size() == 1; });
        done = done && city.Until([] {
            return UserDataUpdateManager::UserDataInstance->EventTowerDataDict &&
                   UserDataUpdateManager::UserDataInstance->EventTowerDataDict->get(kTower);
        });
        if (done) {
            switchesBefore = Shown(Slot()->TrialTowerButton.Get()->GetNode());
            trialBefore = Shown(Slot()->TrialTowerTransform.Get()) && !Shown(Slot()->EventTowerTransform.Get());
        }
        done = done && city.Tap([] { return Slot() ? PathOf(Slot()->TrialTowerButton.Get()) : std::string(); },
                                "the trial switch");
        // The event panel slides in over a second; the trial panel leaves.
        done = done && city.Until([] { return Slot() && !Shown(Slot()->TrialTowerTransform.Get()); });
        if (done) storedAfterSlide = PlayerPrefsUtil::GetInt(TowerItemController::TowerTypeKey, -1);
        done = done && city.Tap(EventEntryPath, "the event tower entry") && city.Until([] { return Tower(); });
        done = done && city.UntilAnswered();
        if (done) rows = Rows(*Tower());
        done = done && city.Tap(OpenFloorPath, "the open floor") && city.UntilActive("EditTeamPage");
        if (done) {
            editorMode = static_cast<int>(EditTeamPageModelView::EditTeamPageMode());
            editorTower = EditTeamPageModelView::EventTowerId;
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(switchesBefore);
    EXPECT_TRUE(trialBefore) << "the stored choice starts at the trial tower";
    EXPECT_EQ(storedAfterSlide, 1);
    // Four floors with the chest after the second; the first floor open, the others locked.
    EXPECT_EQ(rows, (std::vector<std::string>{"1U", "2L", "C", "3L", "4L"}));
    EXPECT_EQ(editorMode, static_cast<int>(EditTeamPageModeEnum::EventTower));
    EXPECT_EQ(editorTower, kTower);
    EXPECT_EQ(sent, (std::vector<std::string>{"create_event_tower", "get_event_tower_data"}));
}

class EventTowerFightRunTest : public startuptest::FightingServerRun {};

// The open floor fought from the tower's team editor: the fight begins and ends on the server, and the result
// screen shows the won floor's four scores.
TEST_F(EventTowerFightRunTest, TheOpenFloorIsFoughtFromItsEditorToTheResultScreenWithItsScores) {
    std::vector<std::string> sent;
    std::string failed;
    std::optional<bool> won;
    std::vector<int32_t> scores;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "event_tower");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto result = [] { return ShownIn<EventTowerResultView>(EventTowerResultView::Name); };
        bool done = city.TapQuests() && city.Until([] { return Slot() != nullptr; }) &&
                    city.Tap([] { return Slot() ? PathOf(Slot()->TrialTowerButton.Get()) : std::string(); },
                             "the trial switch") &&
                    city.Tap(EventEntryPath, "the event tower entry") && city.Until([] { return Tower(); }) &&
                    city.Tap(OpenFloorPath, "the open floor") && city.UntilActive("EditTeamPage") &&
                    startuptest::FightFromTheEditor(city) &&
                    startuptest::FightUntil(city, step, [&] { return result() && result()->ModelView().IsWin; });
        if (done) {
            won = result()->ModelView().IsWin;
            const EventTowerResultModelView& model = result()->ModelView();
            scores = {model.EnemyScore, model.HealthScore, model.TimeScore, model.MatchScore};
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(won, std::optional<bool>(true));
    EXPECT_EQ(scores, (std::vector<int32_t>(std::begin(testsupport::EventTowerAnswers::WinScores),
                                            std::end(testsupport::EventTowerAnswers::WinScores))));
    EXPECT_EQ(sent, (std::vector<std::string>{"create_event_tower", "get_event_tower_data", "event_tower_fight_begin",
                                              "event_tower_fight_end"}));
}

}  // namespace

}  // namespace event_tower_run_test
