#pragma once

// Registers the builder of every presentation event kind with the presentation queue's name table. Start-up
// calls it once; a test fixture that plays announced steps through the queue calls it too.
void RegisterPresentationEventKinds();
