#pragma once
// What the alliance run tests tap on the way into the alliance hall: the HUD's alliance entry, the sample
// alliance's row and its join button, and the hall's page tabs.

#include <functional>
#include <string>
#include <vector>

#include "app/tests/CityDriver.h"
#include "features/alliance/screens/AllianceInfoView.h"
#include "features/alliance/screens/AllianceMembersView.h"
#include "features/alliance/screens/AllianceSearchView.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/hud/AllianceHudView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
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

// The HUD's alliance entry, the sample alliance's row, its join button: true once the hall is shown.
inline bool JoinTheSampleAlliance(CityDriver& road) {
    const auto hudEntry = []() -> std::string {
        engine::Node* hud = UiLayer::GetUiNode("Hud");
        auto* entry = hud ? hud->GetComponentInChildren<AllianceHudView>() : nullptr;
        engine::Button* button = entry ? entry->AllianceButton.Get() : nullptr;
        return button && Shown(button->GetNode()) ? button->GetNode()->Path() : std::string();
    };
    return road.Tap(hudEntry, "the HUD's alliance entry") &&
           road.Tap(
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

// The path of the hall's tab of that page.
inline std::string HallTab(AllianceViewPageType page) {
    return ButtonOn<AllianceView>(AllianceView::Name, [page](auto& hall) {
        const auto at = static_cast<size_t>(page);
        return hall.TabButtons.size() > at ? hall.TabButtons[at].Get() : nullptr;
    });
}

}  // namespace startuptest
