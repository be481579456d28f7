#pragma once
// features/campaign's registration, called by start-up and by every test fixture that needs the campaign: the
// command catalogue's rows and typed builders of the campaign commands, the component types, the static
// resets on StaticResetRegistry and the battle's map-selection slots.

void RegisterCampaign();
