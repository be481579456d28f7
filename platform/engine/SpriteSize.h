#pragma once
// The pixel size of a loaded sprite: a PNG file of its own gives its image's size; a JSON sprite file holds
// {"size": [width, height]}, and a sheet {"sprites": {"<name>": {"size": [width, height]}}}. None for a
// file that declares no size (art without one keeps the size its template gives).

#include <optional>

#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Geometry.h"

namespace engine {

std::optional<Vector2> SpritePixelSize(const Asset& sprite);

}  // namespace engine
