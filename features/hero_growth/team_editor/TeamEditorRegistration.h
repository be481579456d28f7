#pragma once
// Puts the team editor's static resets into the soft reload's registry, registers the team groups' component
// types and the swap pop-up, and fills the slots through which the battle reads the editor's mode and stage
// mode. Called from hero_growth's registration.

void RegisterTeamEditor();
