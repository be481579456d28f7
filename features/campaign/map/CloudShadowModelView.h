#pragma once
// The cloud over the province of the player's next stage: shown while no province is focused, over the
// province number of the next playable Easy position (-1 when there is none).

#include <cstdint>

#include "base/Event.h"
#include "ui/framework/UserDataModelView.h"

class CloudShadowModelView : public UserDataModelView {
public:
    bool Show = false;
    int32_t ShowIndex = -1;

    CloudShadowModelView();
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalDataIfUserDataReady() override;

private:
    Event<>::Subscription focusSubscription_;
};
