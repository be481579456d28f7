#include "features/luckybag/LuckyBagRegistration.h"

#include "features/luckybag/FuDaiHudButton.h"
#include "features/luckybag/FuDaiPopupShowCommand.h"
#include "features/luckybag/GetFuDaiInfoCommand.h"
#include "features/luckybag/LuckyBagCommands.h"
#include "features/luckybag/LuckyBagScreens.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

void RegisterLuckyBag() {
    // The lucky-bag pop-up reports itself when it opens; the HUD and the bag's screen fetch the bag's state.
    CommandCatalogue::AddIssued<FuDaiPopupShowCommand, std::string>(FuDaiPopupShowCommand::WireName, false);
    CommandCatalogue::AddIssued<GetFuDaiInfoCommand, std::string, bool>(GetFuDaiInfoCommand::WireName, false);
    // The bag's screen: a point level claimed (level index, bag id), a day opened (day index, bag id, gems).
    CommandCatalogue::AddIssued<GetFuDaiPointRewardCommand, int32_t, std::string>(GetFuDaiPointRewardCommand::WireName,
                                                                                  false);
    CommandCatalogue::AddIssued<OpenFuDaiCommand, int32_t, std::string, int32_t>(OpenFuDaiCommand::WireName, false);

    FuDaiHudButton::RegisterType();
    FuDaiMainView::Register();
    StaticResetRegistry::Add("FuDaiHudButton", &FuDaiHudButton::ResetStaticFields);
}
