#pragma once
// The co-op map's state that other screens read.

#include <optional>
#include <string>

class GveMapViewManager {
public:
    // The co-op event whose map was last opened; none until one is opened and after a soft reload.
    static inline std::optional<std::string> GveId;
    static void ResetStaticFields() { GveId.reset(); }
};
