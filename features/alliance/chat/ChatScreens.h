#pragma once
// Registers the chat screen, its list controller, loading row and notice banner, the message rows, the card rows,
// the player menu with the blocked list, report and message choice, the room settings and recruitment post, and the
// rules pop-up, with the notice banner's static reset.

void RegisterChatScreens();
