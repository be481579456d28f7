#pragma once
// Puts the team editor's static reset into the soft reload's registry and fills the slots through which the
// battle reads the editor's mode and stage mode. Called from hero_growth's registration.

void RegisterTeamEditor();
