#pragma once
// Where a person's finger goes to touch a node: the centre of its rectangle for a node under a canvas; for a
// scene object, the centre of its 2D collider (or of the first one below it) seen through the first active
// camera that raycasts 2D physics. None for a scene object that no such camera can touch.

#include <optional>

#include "platform/engine/Geometry.h"

namespace engine {

class Engine;
class Node;

bool IsUnderCanvas(const Node& node);
// A scene object's collider point through a 2D-physics camera; none under a canvas or without either.
std::optional<Vector2> ColliderScreenPoint(const Engine& engine, Node& node);
std::optional<Vector2> TapPoint(const Engine& engine, Node& node);

}  // namespace engine
