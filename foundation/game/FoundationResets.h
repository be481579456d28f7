#pragma once
// The static resets of the foundation classes, added to StaticResetRegistry under the names the soft reload
// calls. It stands above the registry because the award item and the trigger-event bus it resets read design
// records.

// Adds the resets of the foundation classes that keep static state.
void RegisterFoundationResets();
