#pragma once
// Registers the component types of the dialogues, masks and notice tips, so that their templates name them.

void RegisterUiDialogueTypes();
