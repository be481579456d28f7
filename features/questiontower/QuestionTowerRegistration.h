#pragma once
// The question tower's catalogue rows, screen and component types and static resets.

void RegisterQuestionTower();
