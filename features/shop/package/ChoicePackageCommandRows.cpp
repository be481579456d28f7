/*
 * Enters the four choice package commands in the catalogue under their wire names, with the types
 * of their constructor arguments after time and data; the closing flag is true only for the
 * automatic expiry.
 */
#include <string>

#include "features/shop/package/ChoicePackageCommands.h"
#include "features/shop/package/ChoicePackageRegistration.h"
#include "net/CommandCatalogue.h"

void RegisterChoicePackageCommands() {
    using S = std::string;
    CommandCatalogue::AddIssued<ChoicePackagePopupViewCommand, S>(ChoicePackagePopupViewCommand::WireName, false);
    CommandCatalogue::AddIssued<CheckChoicePackageCommand, S, S, S>(CheckChoicePackageCommand::WireName, false);
    CommandCatalogue::AddIssued<GetChoicePackageRewardCommand, S, S>(GetChoicePackageRewardCommand::WireName, false);
    CommandCatalogue::AddIssued<ChoicePackageExpireAutoCommand, S>(ChoicePackageExpireAutoCommand::WireName, true);
}
