/*
 * Connects the titan feature to registries that other code reads later: the command catalogue, the
 * component types, the alliance hall's titan slot and the static reset list. Little runs during
 * registration itself; the builders and the slot are lambdas called afterwards, so they look up
 * the player, the panel and the page at that moment. The slot binds a page already under the
 * panel, and otherwise loads the template and places one copy when the load completes.
 */
#include "features/coop/titan/TitanRegistration.h"

#include <memory>
#include <string>
#include <utility>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/coop/coop/CommonRankingItemView.h"
#include "features/coop/titan/AllianceTitansView.h"
#include "features/coop/titan/TitanAttackResultView.h"
#include "features/coop/titan/TitanCommands.h"
#include "features/coop/titan/TitanFinalView.h"
#include "features/coop/titan/TitanPositionOnMapView.h"
#include "features/coop/titan/TitanRankingViews.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"

namespace {

using Json = nlohmann::ordered_json;
using AllianceRef = std::shared_ptr<AllianceData>;

// The id is empty while no user data is loaded, so a push built then carries an empty user id
// instead of reading through null.
std::string CurrentUserId() {
    const auto user = UserDataUpdateManager::UserDataInstance;
    return user ? user->Id : std::string();
}

}  // namespace

void RegisterTitanCommands() {
    // This entry carries no builder in the place where the push entry below has one; the typed
    // builder added next is what constructs the command.
    CommandCatalogue::Add(
        {std::string(GetTitanDamageListCommand::WireName), CommandFamily::Alliance, false, false, false, nullptr});
    // The alliance push factory builds it by name for the current titan.
    CommandCatalogue::AddTyped<int64_t, AllianceRef, std::string, Json>(
        std::string(GetTitanDamageListCommand::WireName),
        [](int64_t time, AllianceRef a, std::string user, Json) -> std::shared_ptr<AbstractCommand> {
            // The Json argument is dropped: the signature matches the push's typed builder, but
            // this command takes nothing from it.
            return std::make_shared<GetTitanDamageListCommand>(time, std::move(a), std::move(user), false);
        });
    CommandCatalogue::AddIssued<UpdateMaxTitanDamageCommand, int64_t>(UpdateMaxTitanDamageCommand::WireName, true);
    CommandCatalogue::Add({std::string(PushTitanCommand::WireName), CommandFamily::Alliance, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               // The id is read when a push is built, so a change of player after
                               // registration is picked up.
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
    // The ranking widget's rows; registered once whichever feature comes first.
    CommonRankingItemView::RegisterType();
    TitanDamageRankingView::RegisterType();
    TitanDamageRankItem::RegisterType();
    TitanRankingItemView::RegisterType();
    TopAttackersPopupView::RegisterType();
    TitanAttackResultView::RegisterType();
    TitanFinalView::RegisterType();
    // The hall shows the titan panel, then binds the page on it; the page's template is placed under the panel
    // the first time.
    AllianceView::TitanPageSlot = [](AllianceView& hall, engine::Node* panel) {
        if (!panel) return;
        if (AllianceTitansView* page = panel->GetComponentInChildren<AllianceTitansView>(true)) {
            // Showing the panel again rebinds the existing page, so changes to the titan record
            // since the last show appear without another load.
            page->SetData();
            return;
        }
        // The load may finish after the panel is gone, so the lambda holds a node reference and
        // asks it again instead of keeping the raw pointer.
        const engine::NodeRef target(panel);
        AssetBundleManager::LoadAsync<engine::Template>(
            AllianceTitansView::PagePath,
            AssetBundleManager::LoadComplete<engine::Template>([target](const std::string&, auto asset) {
                engine::Node* parent = target.Get();
                if (!parent) return;
                if (!asset) {
                    engine::Log::Error(std::string("The titan page template is missing: ") +
                                       AllianceTitansView::PagePath);
                    return;
                }
                // A second show before the first load arrived places nothing more.
                if (parent->GetComponentInChildren<AllianceTitansView>(true)) return;
                engine::Node* node = parent->GetEngine()->Instantiate(*asset, parent);
                if (AllianceTitansView* page = node ? node->GetComponent<AllianceTitansView>() : nullptr)
                    page->SetData();
            }),
            &hall);
    };
    StaticResetRegistry::Add("AllianceTitansView", &AllianceTitansView::ResetStaticFields);
}
