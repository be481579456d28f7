#pragma once
// The history book's commands in the command catalogue: the letter unlock, the letter reply and the romance
// choice, each stashed and rebuilt from its request, with their typed builders.

// The unlock's row and builder alone; the mail registration calls it for the login's and the fight drop's
// unlocks. Registering again once the row exists does nothing.
void RegisterUnlockHistoryLetterCommand();
// All three; the unlock as above.
void RegisterHistoryCommands();
