/*
 * Puts the toad commands into the command catalogue through RegisterToadCommands, which can be
 * called alone, and adds the view types and static resets through RegisterToadPackage, which calls
 * it first.
 */
#include "features/welfare/toad/ToadRegistration.h"

#include "features/welfare/toad/ToadCommands.h"
#include "features/welfare/toad/ToadViews.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

void RegisterToadCommands() {
    // The player state sends the first three by itself; the toad tab sends the claim. None is stashed.
    CommandCatalogue::AddIssued<CreateToadCommand>(CreateToadCommand::WireName, false);
    // The extra int32_t matches the level that this command's constructor takes after time and
    // data.
    CommandCatalogue::AddIssued<RefreshToadPackageCommand, int32_t>(RefreshToadPackageCommand::WireName, false);
    CommandCatalogue::AddIssued<ClearToadPackageCommand>(ClearToadPackageCommand::WireName, false);
    CommandCatalogue::AddIssued<ClaimToadRewardsCommand, int32_t>(ClaimToadRewardsCommand::WireName, false);
}

void RegisterToadPackage() {
    RegisterToadCommands();
    ToadView::RegisterType();
    ToadUnLockItem::RegisterType();
    ToadLockItem::RegisterType();
    ToadRecordPopupView::RegisterType();
    ToadRecordItem::RegisterType();
    ToadHudButton::RegisterType();
    // These three cards keep their loaded template in a static field, so each needs a reset.
    StaticResetRegistry::Add("ToadUnLockItem", &ToadUnLockItem::ResetStaticFields);
    StaticResetRegistry::Add("ToadLockItem", &ToadLockItem::ResetStaticFields);
    StaticResetRegistry::Add("ToadRecordItem", &ToadRecordItem::ResetStaticFields);
}
