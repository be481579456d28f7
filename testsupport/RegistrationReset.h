#pragma once
// Takes back what the production registration list installs (Startup::Initialize or running ModuleRegistrations
// by hand): the static resets run, and the start-up's and the lower layers' hook slots are emptied, so a later
// fixture of the same process starts from slots it fills itself. The registries themselves stay.

namespace testsupport {

void UndoModuleRegistrations();

}  // namespace testsupport
