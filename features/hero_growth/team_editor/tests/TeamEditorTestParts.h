#pragma once
// Parts of the team editor that several tests build: the hero panel with its top slots and its grid of hero
// cards, built in code, and the team group item slot's template.

#include <nlohmann/json.hpp>

#include "platform/engine/Geometry.h"

class EditTeamHeroPanelView;

namespace engine {
class Node;
}

namespace team_editor_test {

// The panel's texts, its five slots in a row at slotY (each a drop target with a card smaller than itself)
// and a grid of the given size below, on the panel's node.
void BuildHeroPanelParts(EditTeamHeroPanelView& panel, float slotY, engine::Vector2 gridSize, float gridY);

// A team group item slot: a button with the item's icon and its count in a frame.
nlohmann::ordered_json ItemSlotTemplate();

}  // namespace team_editor_test
