#pragma once
// Starts the skeleton loader on its own node from an address set in the template or by SetData, each time it
// becomes active.

#include <string>

#include "platform/engine/Component.h"

class SkeletonLoadItem : public engine::Component {
public:
    std::string SkeletonPath;

    // Stores the skeleton address (the placeholder address is not used) and loads it.
    void SetData(const std::string& skeletonPath, const std::string& vaguePath);
    // Loads SkeletonPath without a placeholder on the node's loader; nothing when it is empty.
    void Init();

protected:
    void OnEnable() override;
};
