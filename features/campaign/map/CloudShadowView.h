#pragma once
// The cloud shadow over the province of the player's next stage: element i of CloudShadows (indexed by
// province number, so element 0 is never shown) is shown exactly while the model shows the cloud at i.

#include <vector>

#include "features/campaign/map/CloudShadowModelView.h"
#include "platform/engine/Node.h"
#include "ui/framework/ViewBase.h"

class CloudShadowView : public ViewBase<CloudShadowModelView> {
public:
    std::vector<engine::NodeRef> CloudShadows;

protected:
    void Refresh() override;
};
