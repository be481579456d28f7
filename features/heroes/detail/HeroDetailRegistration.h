#pragma once
// The hero detail page's screen and widget types and the resets of the statics it owns and joins.

void RegisterHeroDetail();
