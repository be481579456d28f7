#pragma once
// A hero card template with every part, built in code, and the art its cards load: the card-art settings
// and the sprites for every element, the portraits "Avatars/hero" and "Avatars/red", and the English labels.

#include <string>

#include "platform/engine/Geometry.h"

class HeroCardView;

namespace engine {
class LoopGridView;
class Node;
}  // namespace engine

namespace testsupport {

class EngineHarness;

// The card's parts: steps and max steps, stars and quality frames come in these numbers.
inline constexpr int kHeroCardSteps = 4;
inline constexpr int kHeroCardStars = 6;
inline constexpr int kHeroCardQualityFrames = 6;

// An inactive 300 x 400 card node under the parent (tappable in its centre, with small detail and remove buttons in
// its top corners), the labels helper and the drag forwarder; the selection effect and detail button start
// hidden.
HeroCardView* BuildHeroCard(engine::Node* parent, const std::string& name);
// A vertical scroll view of the size under the parent, its "Content" child as wide as the view, and a
// recycling grid on it whose templates the caller sets.
engine::LoopGridView* BuildLoopGrid(engine::Node* parent, const std::string& name, engine::Vector2 size);
// The card-art settings on a scene of their own and the sprites the cards load.
void AddHeroCardArt(EngineHarness& harness);

}  // namespace testsupport
