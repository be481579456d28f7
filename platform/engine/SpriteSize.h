#pragma once
// The pixel size of a loaded sprite, as its file declares it: a sprite file of its own holds
// {"size": [width, height]}; a sheet holds {"sprites": {"<name>": {"size": [width, height]}}}. None for a
// file that declares no size (art without the declaration keeps the size its template gives).

#include <optional>

#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Geometry.h"

namespace engine {

std::optional<Vector2> SpritePixelSize(const Asset& sprite);

}  // namespace engine
