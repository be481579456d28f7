#include "features/coop/titan/TitanRegistration.h"

#include <memory>
#include <string>
#include <utility>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/coop/titan/AllianceTitansView.h"
#include "features/coop/titan/TitanCommands.h"
#include "features/coop/titan/TitanPositionOnMapView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Node.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;
using AllianceRef = std::shared_ptr<AllianceData>;

std::string CurrentUserId() {
    const auto user = UserDataUpdateManager::UserDataInstance;
    return user ? user->Id : std::string();
}

}  // namespace

void RegisterTitanCommands() {
    CommandCatalogue::Add(
        {std::string(GetTitanDamageListCommand::WireName), CommandFamily::Alliance, false, false, false, nullptr});
    // The alliance push factory builds it by name for the current titan.
    CommandCatalogue::AddTyped<int64_t, AllianceRef, std::string, Json>(
        std::string(GetTitanDamageListCommand::WireName),
        [](int64_t time, AllianceRef a, std::string user, Json) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<GetTitanDamageListCommand>(time, std::move(a), std::move(user), false);
        });
    CommandCatalogue::AddIssued<UpdateMaxTitanDamageCommand, int64_t>(UpdateMaxTitanDamageCommand::WireName, true);
    CommandCatalogue::Add({std::string(PushTitanCommand::WireName), CommandFamily::Alliance, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               return std::make_shared<PushTitanCommand>(time, std::move(data), CurrentUserId(),
                                                                         parameters);
                           }});
    // The alliance push factory builds the push at the mirror's update time with the player's id.
    CommandCatalogue::AddTyped<int64_t, AllianceRef, std::string, Json>(
        std::string(PushTitanCommand::WireName),
        [](int64_t time, AllianceRef a, std::string user, Json push) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<PushTitanCommand>(time, std::move(a), std::move(user), push);
        });
}

void RegisterTitanViews() {
    AllianceTitansView::RegisterType();
    TitanPositionOnMapView::RegisterType();
    // The hall shows the titan panel, then binds the page on it.
    AllianceView::TitanPageSlot = [](AllianceView&, engine::Node* panel) {
        if (!panel) return;
        AllianceTitansView* page = panel->GetComponent<AllianceTitansView>();
        if (!page) page = panel->GetComponentInChildren<AllianceTitansView>(true);
        if (page) page->SetData();
    };
    StaticResetRegistry::Add("AllianceTitansView", &AllianceTitansView::ResetStaticFields);
}
