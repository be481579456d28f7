#pragma once

// The arena challenge screen with its team row and hero card types, and its static reset.
void RegisterArenaChallenge();
