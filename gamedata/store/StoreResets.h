#pragma once
// Adds the game data store's static reset (tables, server tables, cached settings records and the rules'
// design lookups) to the soft reload's list.

void RegisterStoreResets();
