#pragma once
// One entry of the list of special pawn kinds in the pawn change rules pop-up: the kind's icon and its
// localised description, from its pawn look record.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class SpecialPawnItem : public engine::Component {
public:
    engine::Ref<engine::Image> PawnIcon;
    engine::Ref<engine::Text> PawnDesc;

    // Fills the entry from the pawn look record with that id; an id the table lacks raises the store's
    // not-found error and leaves the entry as it was.
    void SetData(const std::string& pawnParameterId);
};
