/*
 * Binds the two treasure commands to their wire names in the catalogue, then registers the two
 * view types.
 */
#include "features/onlinetreasure/OnlineTreasureRegistration.h"

#include "features/onlinetreasure/OnlineTreasureCommands.h"
#include "features/onlinetreasure/OnlineTreasureViews.h"
#include "net/CommandCatalogue.h"

void RegisterOnlineTreasure() {
    // Built by the HUD's online boxes: (id) and (id, reward index).
    CommandCatalogue::AddIssued<ShowOnlineTreasureCommand, std::string>(ShowOnlineTreasureCommand::WireName, false);
    CommandCatalogue::AddIssued<ClaimOnlineRewardCommand, std::string, int32_t>(ClaimOnlineRewardCommand::WireName,
                                                                                false);
    // Both view calls return early when their type name is already registered, so they can be
    // repeated.
    OnlineTreasureView::RegisterType();
    OnlineTreasureFloatView::RegisterType();
}
