#pragma once
// The state of one scene load, shared by the engine and the operation handed to the caller.

#include <string>

#include "platform/engine/AssetCatalogue.h"

namespace engine {

class Engine;
class Scene;

struct SceneLoad {
    std::string name;
    AssetHandle asset;
    bool done = false;
    std::string error;
    Scene* scene = nullptr;
    Engine* engine = nullptr;
};

}  // namespace engine
