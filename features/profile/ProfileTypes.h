#pragma once
// Registers the screen types of the profile, settings and account screens built so far.

void RegisterProfileTypes();
