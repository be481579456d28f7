#pragma once
// A troop card template with every part, built in code, and the art its cards load: the card-art settings,
// the element sprites of Red and Blue, the portrait "Avatars/troop", the "new" label and the attribute icons
// of attack, defence and health.

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Widgets.h"

class TroopCardView;

namespace engine {
class LoopGridView;
class Node;
}  // namespace engine

namespace testsupport {

class EngineHarness;

// The card's parts come in these numbers; the splitter colours are indexed by element.
inline constexpr int kTroopCardRows = 4;
inline constexpr int kTroopCardStars = 5;
const std::vector<engine::Color>& TroopCardSplitterColors();

// An inactive 300 x 500 card node under the parent: a full-size tap area "Click", a small detail button
// "Detail" in its top right corner, an animator, the mask with its text "Mask/Text" and the red point with its
// label "RedPoint/Label".
TroopCardView* BuildTroopCard(engine::Node* parent, const std::string& name);
// A vertical recycling grid of troop cards on the node (which the caller has sized): a scroll view whose
// content "Content" is contentSize, with one cell template of the given name and size.
engine::LoopGridView* BuildTroopCardGrid(engine::Node* view, engine::Vector2 contentSize, const std::string& cellName,
                                         engine::Vector2 cellSize);
// The card-art settings on a root of their own and the sprites the cards load.
void AddTroopCardArt(EngineHarness& harness);

}  // namespace testsupport
