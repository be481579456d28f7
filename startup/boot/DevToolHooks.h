#pragma once
// The developer tools' reach into the transport: the protocol simulator sends through the current
// connection's request path, with the player's id and the server clock.

void InstallDevToolHooks();
