#pragma once
// Registers the hero card's component types with their serialised fields and its static reset.

void RegisterHeroCards();
