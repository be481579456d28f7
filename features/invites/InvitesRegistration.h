#pragma once
// Friend invitations: the four commands, the red-point component, the invitations pop-up with its ladder rows and
// code input panel, and the static resets the soft reload calls.

void RegisterInvites();
