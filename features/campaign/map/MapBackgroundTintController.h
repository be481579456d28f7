#pragma once
// On the parent of the map's background sprites: tints them with the colour of the shown season's chosen
// difficulty (its extra-difficulty entry's MapTint), back to OriginColor when there is none, and shows the road
// art only while no province is focused. Re-tints when enabled and whenever "save_season_difficulty" succeeds.

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"

class MapBackgroundTintController : public engine::Component {
public:
    engine::Color OriginColor{1, 1, 1, 1};
    float ColorTransDuration = 1.0f;
    // Optional.
    engine::NodeRef RoadRoot;

    void Refresh();
    // Tweens the sprite renderer of every direct child that has one to the colour over ColorTransDuration.
    void ChangeBgColor(engine::Color color);
    void ControlRoad();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCommandSuccess(AbstractCommand& command);

    AbstractCommand::CommandExecuteSuccessEvent::Subscription successSubscription_;
    Event<>::Subscription roadSubscription_;
};
