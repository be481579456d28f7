#pragma once
// One entry of the forced pop-up queue: what the queue needs to decide when the entry may open (its class, its
// order within the class, its scene, its screen's template) and how it opens its screen.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gamedata/rules/PlayerTriggerEvent.h"
#include "ui/forcepopup/GdsEnumForcedPopupType.h"

namespace engine {
class Node;
}

class AbstractPopInfo {
public:
    // Hears the opened screen's node, or null when the entry shows nothing; called exactly once per DoPop.
    using PopCallback = std::function<void(engine::Node*)>;

    virtual ~AbstractPopInfo() = default;

    // Position within the list of its class; lower opens first.
    virtual int32_t Order() const = 0;
    virtual GdsEnumForcedPopupType ForcedPopupType() const = 0;
    // The only scene in which the entry may open.
    virtual SceneEnum PopScene() const = 0;
    virtual void DoPop(PopCallback callback) = 0;
    // The address of the screen's template; none when the entry names no template.
    virtual std::optional<std::string> GetPopupTemplatePath() const = 0;
};
