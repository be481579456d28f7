#pragma once
// The reveal and received-heroes screens, their cards and their static resets.

void RegisterHeroReveal();
