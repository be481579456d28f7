#pragma once
// Hides its node when it starts and shows it again after `delayTime` seconds of game time.

#include "platform/engine/Component.h"

class Delay : public engine::Component {
public:
    float delayTime = 1;

    void DelayFunc();

protected:
    void OnStart() override;
};
