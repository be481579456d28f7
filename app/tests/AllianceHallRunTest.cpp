// The alliance hall in the running client: from the city the player joins the sample alliance through the
// HUD's alliance entry and opens the hall's pages, the development server answering over the real socket.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/alliance/missions/AllianceMissionMainView.h"
#include "features/alliance/screens/AllianceInfoView.h"
#include "features/alliance/screens/AllianceMembersView.h"
#include "features/alliance/screens/AllianceSearchView.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "features/coop/coop/GveView.h"
#include "features/hud/AllianceHudView.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "startup/boot/SceneController.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace {

bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

// The path of a shown button found on a screen's component; empty while there is none.
template <class T>
std::string ButtonOn(const char* screen, const std::function<engine::Button*(T&)>& button) {
    engine::Node* node = UiLayer::GetUiNode(screen);
    std::vector<T*> components;
    if (Shown(node)) node->GetComponentsInChildren<T>(components);
    for (T* component : components) {
        engine::Button* found = button(*component);
        if (found && Shown(found->GetNode()) && found->interactable) return found->GetNode()->Path();
    }
    return std::string();
}

AllianceMissionMainView* Hub() {
    engine::Node* hall = UiLayer::GetUiNode(AllianceView::Name);
    AllianceView* view = Shown(hall) ? hall->GetComponent<AllianceView>() : nullptr;
    AllianceMissionMainView* hub = view ? view->MissionPanel.Get() : nullptr;
    return hub && Shown(hub->GetNode()) ? hub : nullptr;
}

// The HUD's alliance entry, the sample alliance's row, its join button: true once the hall is shown.
bool JoinTheSampleAlliance(startuptest::CityDriver& road) {
    const auto hudEntry = []() -> std::string {
        engine::Node* hud = UiLayer::GetUiNode("Hud");
        auto* entry = hud ? hud->GetComponentInChildren<AllianceHudView>() : nullptr;
        engine::Button* button = entry ? entry->AllianceButton.Get() : nullptr;
        return button && Shown(button->GetNode()) ? button->GetNode()->Path() : std::string();
    };
    return road.Tap(hudEntry, "the HUD's alliance entry") &&
           road.Tap([] { return ButtonOn<AllianceSearchItem>("AllianceCreateView", [](auto& item) {
                         return item.ViewButton.Get();
                     }); },
                    "the sample alliance's row") &&
           road.Tap([] { return ButtonOn<AllianceMembersView>("AllianceInfoPopupView", [](auto& panel) {
                         return panel.JoinButton.Get();
                     }); },
                    "the join button") &&
           road.Until([] { return Shown(UiLayer::GetUiNode(AllianceView::Name)); });
}

// The path of the hall's tab of that page.
std::string HallTab(AllianceViewPageType page) {
    return ButtonOn<AllianceView>(AllianceView::Name, [page](auto& hall) {
        const auto at = static_cast<size_t>(page);
        return hall.TabButtons.size() > at ? hall.TabButtons[at].Get() : nullptr;
    });
}

class AllianceHallRunTest : public startuptest::SessionServerRun {};

TEST_F(AllianceHallRunTest, AJoinedPlayerOpensTheMissionPageAndItsTasks) {
    std::vector<std::string> sent, rows;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("mission") != std::string::npos || name.find("alliance_task") != std::string::npos)
                sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done = JoinTheSampleAlliance(road) &&
                    road.Tap([] { return HallTab(AllianceViewPageType::MissionPanel); }, "the mission tab") &&
                    road.Until([] { return Hub() && Shown(Hub()->ActivityPage->GetNode()); }) &&
                    road.Tap([] { return Hub() ? Hub()->TabButtons[1]->GetNode()->Path() : std::string(); },
                             "the task tab") &&
                    road.Until([] { return Hub() && !Hub()->TaskPage->Items().empty(); });
        if (done)
            for (const auto& row : Hub()->TaskPage->Items())
                if (const AllianceMissionTaskItemView* item = row.Get()) rows.push_back(item->TaskId());
        if (done) UiManager::Instance()->CloseUi(AllianceView::Name);
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(rows, (std::vector<std::string>{"901", "902", "903"}));
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back(), "refresh_alliance_task") << "the task page fetches its tasks";
    EXPECT_NE(std::find(sent.begin(), sent.end(), "get_alliance_mission_info"), sent.end());
}

TEST_F(AllianceHallRunTest, AJoinedPlayerOpensTheWarPageWithItsAlliancesWarInfo) {
    std::vector<std::string> sent;
    std::string failed, power;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("alliance_war") != std::string::npos) sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto page = []() -> AllianceGvgView* {
            engine::Node* hall = UiLayer::GetUiNode(AllianceView::Name);
            AllianceView* view = Shown(hall) ? hall->GetComponent<AllianceView>() : nullptr;
            engine::Node* panel = view ? view->GvgPanel.Get() : nullptr;
            AllianceGvgView* war = Shown(panel) ? panel->GetComponentInChildren<AllianceGvgView>() : nullptr;
            return war && Shown(war->GetNode()) ? war : nullptr;
        };
        bool done = JoinTheSampleAlliance(road) &&
                    road.Tap([] { return HallTab(AllianceViewPageType::GvgPanel); }, "the war tab") &&
                    road.Until([&] {
                        return page() && page()->WarPowerText.Get() && !page()->WarPowerText.Get()->text.empty();
                    });
        if (done) power = page()->WarPowerText.Get()->text;
        if (done) UiManager::Instance()->CloseUi(AllianceView::Name);
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(power, "1200") << "the war power of the development server's war info";
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "get_alliance_war_info");
}

// The hall's war page, shown once its war info has arrived; null before.
AllianceGvgView* WarPage() {
    engine::Node* hall = UiLayer::GetUiNode(AllianceView::Name);
    AllianceView* view = Shown(hall) ? hall->GetComponent<AllianceView>() : nullptr;
    engine::Node* panel = view ? view->GvgPanel.Get() : nullptr;
    AllianceGvgView* war = Shown(panel) ? panel->GetComponentInChildren<AllianceGvgView>() : nullptr;
    return war && Shown(war->GetNode()) ? war : nullptr;
}

TEST_F(AllianceHallRunTest, TheWarPageEntersTheWarMapUnderItsHudAndTheHudReturnsToThePage) {
    std::vector<std::string> sent;
    std::string failed;
    size_t enemies = 0;
    bool tipShown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("alliance_war") != std::string::npos) sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto hud = []() -> GvgHudView* {
            engine::Node* node = UiLayer::GetUiNode(GvgHudView::Name);
            return Shown(node) ? node->GetComponent<GvgHudView>() : nullptr;
        };
        bool done = JoinTheSampleAlliance(road) &&
                    road.Tap([] { return HallTab(AllianceViewPageType::GvgPanel); }, "the war tab") &&
                    road.Tap([] { return WarPage() ? startuptest::PathOf(WarPage()->WarButton.Get()) : std::string(); },
                             "the war page's war button") &&
                    road.Until([&] {
                        // The HUD has drawn its opening once its tip request is used up.
                        return hud() && hud()->Param() && !hud()->Param()->ShowTip &&
                               SceneController::CurrentSceneState == SceneEnum::GVG && GvgSceneManager::Instance() &&
                               GvgSceneManager::Instance()->Map();
                    });
        if (done) {
            std::vector<GvgTeamView*> cities;
            GvgSceneManager::Instance()->Map()->GetComponentsInChildren(cities);
            for (GvgTeamView* city : cities)
                if (city->ModelView().DataReady() && city->ModelView().PlayerId().rfind("war_enemy_", 0) == 0)
                    ++enemies;
            std::vector<CommonNoticeTipItem*> toasts;
            if (engine::Node* tips = hud()->TipContent.Get()) tips->GetComponentsInChildren(toasts);
            tipShown = !toasts.empty();
        }
        done = done &&
               road.Tap([&] { return hud() ? startuptest::PathOf(hud()->ReturnToCityButton.Get()) : std::string(); },
                        "the HUD's return button") &&
               road.Until([&] { return !hud() && WarPage() && SceneController::CurrentSceneState == SceneEnum::City; });
        if (done) UiManager::Instance()->CloseUi(AllianceView::Name);
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(enemies, 3u) << "the development server's three rivals on the map";
    EXPECT_TRUE(tipShown) << "the entry tip of the fight phase";
    const auto at = [&](const std::string& name) { return std::find(sent.begin(), sent.end(), name); };
    ASSERT_NE(at("get_alliance_war_battle_field"), sent.end());
    ASSERT_NE(at("register_alliance_war_push"), sent.end());
    EXPECT_EQ(sent.back(), "register_alliance_war_push") << "the return stops the war map's pushes";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "register_alliance_war_push"), 2);
}

TEST_F(AllianceHallRunTest, AJoinedPlayerOpensTheCoopPageLockedUntilTheAllianceGrows) {
    std::string failed, lock, title;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto page = []() -> GveView* {
            engine::Node* hall = UiLayer::GetUiNode(AllianceView::Name);
            AllianceView* view = Shown(hall) ? hall->GetComponent<AllianceView>() : nullptr;
            engine::Node* panel = view ? view->GvePanel.Get() : nullptr;
            GveView* coop = Shown(panel) ? panel->GetComponentInChildren<GveView>() : nullptr;
            return coop && Shown(coop->GetNode()) ? coop : nullptr;
        };
        bool done = JoinTheSampleAlliance(road) &&
                    road.Tap([] { return HallTab(AllianceViewPageType::GvePanel); }, "the co-op tab") &&
                    road.Until([&] {
                        return page() && page()->LockTip.Get() && Shown(page()->LockTip->GetNode()) &&
                               !page()->LockTip->text.empty();
                    });
        if (done) {
            lock = page()->LockTip->text;
            title = page()->TitleText.Get() ? page()->TitleText->text : std::string();
            UiManager::Instance()->CloseUi(AllianceView::Name);
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(lock, "Reach 100 member power or 1 titan stars to unlock the co-op.");
    EXPECT_EQ(title, "Alliance co-op");
}

}  // namespace
