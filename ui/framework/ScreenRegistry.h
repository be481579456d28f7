#pragma once
// The table of every screen that UiManager::ShowUi opens by name: its template address and its layer. The UI
// manager registers it when it is created. Screen classes that keep their name, address and layer as
// constants take them from here.

#include <span>
#include <string_view>

#include "ui/framework/UiLayerEnum.h"

struct ScreenEntry {
    std::string_view name;
    std::string_view path;
    UiLayerEnum layer;
};

struct ScreenRegistry {
    static std::span<const ScreenEntry> Entries();
    // The entry of a name (compared exactly); null when there is none.
    static const ScreenEntry* Find(std::string_view name);
};
