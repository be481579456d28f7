#pragma once
// What the alliance run tests tap on the way into the alliance hall: the HUD's alliance entry, the sample
// alliance's row and its join button, and the hall's page tabs; and what the war run tests find on the war
// page, the war map and the war battle screen.

#include <functional>
#include <string>
#include <vector>

#include "app/tests/CityDriver.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceInfoView.h"
#include "features/alliance/screens/AllianceMembersView.h"
#include "features/alliance/screens/AllianceSearchView.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/alliancewar/map/GvgButton.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamMenuView.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/AllianceWarBattleView.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "features/hud/AllianceHudView.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/TeamData.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "startup/boot/SceneController.h"
#include "ui/framework/UiLayer.h"

namespace startuptest {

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

// The hall's war page, shown once its war info has arrived; null before.
inline AllianceGvgView* WarPage() {
    engine::Node* hall = UiLayer::GetUiNode(AllianceView::Name);
    AllianceView* view = Shown(hall) ? hall->GetComponent<AllianceView>() : nullptr;
    engine::Node* panel = view ? view->GvgPanel.Get() : nullptr;
    AllianceGvgView* war = Shown(panel) ? panel->GetComponentInChildren<AllianceGvgView>() : nullptr;
    return war && Shown(war->GetNode()) ? war : nullptr;
}

// The shown war HUD once it has drawn its opening (its tip request used up) on the loaded war map.
inline GvgHudView* WarHud() {
    engine::Node* node = UiLayer::GetUiNode(GvgHudView::Name);
    GvgHudView* hud = Shown(node) ? node->GetComponent<GvgHudView>() : nullptr;
    return hud && hud->Param() && !hud->Param()->ShowTip && SceneController::CurrentSceneState == SceneEnum::GVG &&
                   GvgSceneManager::Instance() && GvgSceneManager::Instance()->Map()
               ? hud
               : nullptr;
}

// The war map's city of a player.
inline GvgTeamView* WarCity(const std::string& playerId) {
    std::vector<GvgTeamView*> cities;
    if (GvgSceneManager* map = GvgSceneManager::Instance(); map && map->Map())
        map->Map()->GetComponentsInChildren(cities);
    for (GvgTeamView* city : cities)
        if (city->ModelView().DataReady() && city->ModelView().PlayerId() == playerId) return city;
    return nullptr;
}

// The war map's team menu.
inline GvgTeamMenuView* WarMenu() {
    GvgSceneManager* map = GvgSceneManager::Instance();
    if (!map) return nullptr;
    for (engine::Node* root : map->GetNode()->GetScene()->RootNodes()) {
        std::vector<GvgTeamMenuView*> menus;
        root->GetComponentsInChildren(menus, true);
        if (!menus.empty()) return menus.front();
    }
    return nullptr;
}

// A war team on the war map as "status hp,hp,... blood/killed score target", hero HP in slot order; "-" while
// the map has no such team.
inline std::string WarTeam(const std::string& playerId) {
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<GvgTeamData> team =
        alliance && alliance->AllianceWarSceneData ? alliance->AllianceWarSceneData->GetTargetInfo(playerId) : nullptr;
    if (!team || !team->TeamData) return "-";
    std::string hp;
    for (const auto& [slot, heroId] : team->TeamData->Heroes) {
        const auto left = team->HeroHpDict.find(heroId);
        hp += (hp.empty() ? "" : ",") + std::to_string(left != team->HeroHpDict.end() ? left->second : -1);
    }
    return std::to_string(static_cast<int>(team->GvgTeamStatusEnum)) + " " + hp + " " +
           std::to_string(team->RemainBloodScore) + "/" + std::to_string(team->RemainKilledScore) + " " +
           team->TargetId;
}

// The war battle screen while shown, with its card rows drawn.
inline AllianceWarBattleView* WarBattle() {
    engine::Node* node = UiLayer::GetUiNode(AllianceWarBattleView::Name);
    AllianceWarBattleView* view = Shown(node) ? node->GetComponent<AllianceWarBattleView>() : nullptr;
    return view && view->EnemyTeamContent && view->EnemyTeamContent->ChildCount() == 5 ? view : nullptr;
}

// The HUD's alliance entry of a player without an alliance, which opens the search.
inline bool TapTheHudsAllianceEntry(CityDriver& road) {
    return road.Tap(
        []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* entry = hud ? hud->GetComponentInChildren<AllianceHudView>() : nullptr;
            engine::Button* button = entry ? entry->AllianceButton.Get() : nullptr;
            return button && Shown(button->GetNode()) ? button->GetNode()->Path() : std::string();
        },
        "the HUD's alliance entry");
}

// On the shown search: the sample alliance's row, its join button: true once the hall is shown.
inline bool JoinFromTheSampleAlliancesRow(CityDriver& road) {
    return road.Tap(
               [] {
                   return ButtonOn<AllianceSearchItem>("AllianceCreateView",
                                                       [](auto& item) { return item.ViewButton.Get(); });
               },
               "the sample alliance's row") &&
           road.Tap(
               [] {
                   return ButtonOn<AllianceMembersView>("AllianceInfoPopupView",
                                                        [](auto& panel) { return panel.JoinButton.Get(); });
               },
               "the join button") &&
           road.Until([] { return Shown(UiLayer::GetUiNode(AllianceView::Name)); });
}

// The HUD's alliance entry, the sample alliance's row, its join button: true once the hall is shown.
inline bool JoinTheSampleAlliance(CityDriver& road) {
    return TapTheHudsAllianceEntry(road) && JoinFromTheSampleAlliancesRow(road);
}

// The path of the hall's tab of that page.
inline std::string HallTab(AllianceViewPageType page) {
    return ButtonOn<AllianceView>(AllianceView::Name, [page](auto& hall) {
        const auto at = static_cast<size_t>(page);
        return hall.TabButtons.size() > at ? hall.TabButtons[at].Get() : nullptr;
    });
}

// From the joined hall: the war tab, the war page's war button, the war map under its HUD with that city.
inline bool EnterTheWarMap(CityDriver& road, const std::string& city) {
    return road.Tap([] { return HallTab(AllianceViewPageType::GvgPanel); }, "the war tab") &&
           road.Tap([] { return WarPage() ? PathOf(WarPage()->WarButton.Get()) : std::string(); },
                    "the war page's war button") &&
           road.Until([&] { return WarHud() && WarCity(city); });
}

// On the war map: the rival's city, the team menu's attack, until the war battle screen shows its cards.
inline bool AttackFromTheMap(CityDriver& road, const std::string& rival) {
    return road.Tap([&] { return WarCity(rival) ? WarCity(rival)->GetNode()->Path() : std::string(); },
                    "the rival's city") &&
           road.Tap(
               [] {
                   GvgButton* attack = WarMenu() ? WarMenu()->AttackButton.Get() : nullptr;
                   return attack && Shown(attack->GetNode()) ? attack->GetNode()->Path() : std::string();
               },
               "the team menu's attack button") &&
           road.Until([] { return WarBattle(); });
}

}  // namespace startuptest
