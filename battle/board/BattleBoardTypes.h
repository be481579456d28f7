#pragma once
// Registers the component types of the battle board: the gate view, the pawn view and the board's effects.

void RegisterBattleBoardTypes();
