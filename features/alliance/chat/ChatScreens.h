#pragma once
// Registers the chat screen, its list controller, loading row and notice banner, the message rows and the
// rules pop-up, with the notice banner's static reset.

void RegisterChatScreens();
