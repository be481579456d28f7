#pragma once
// The five layers of the UI canvas: the scene's main screen, full screens, pop-ups over them, error screens,
// and a layer no registered screen uses.

#include <cstdint>
#include <string>

enum class UiLayerEnum : int32_t { Base = 0, Normal = 1, Popup = 2, Error = 3, Dialog = 4 };

// "Base", "Normal", ...
const char* UiLayerName(UiLayerEnum layer);
