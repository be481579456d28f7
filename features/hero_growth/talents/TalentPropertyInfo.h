#pragma once
// The hero's talent property: the name and icon of the first point of layer 0 of its tree.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"

class TalentPropertyInfo : public engine::Component {
public:
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> Icon;
    // The icons, found by name (the last part of the address).
    std::vector<engine::AssetRef> IconSprites;

    // Fills from the player's hero of that id; a hero or tree that is missing leaves the texts empty.
    void SetData(const std::string& heroId);

    static void RegisterType();
};
