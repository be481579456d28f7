#pragma once
// Shows a troop as a set of images that all take the troop design's avatar.

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace engine {
class Component;
template <typename R>
class RecordDescription;
}  // namespace engine

struct TroopShowComponent {
    std::vector<engine::Ref<engine::Image>> TroopImage;

    // Shows every image and loads the avatar of the troop design (bound to `owner`); each image takes it when
    // it arrives. An unknown design raises the table's not-found error.
    void ShowTroop(const std::string& troopBaseId, engine::Component* owner);
    // Hides every image.
    void DisplayAll();

    static void Describe(engine::RecordDescription<TroopShowComponent>& d);
};
