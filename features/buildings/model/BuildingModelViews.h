#pragma once
// The building model views' registrations: the static resets of those that keep static state.

void RegisterBuildingModelViews();
