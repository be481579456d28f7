#pragma once
// The team share pop-up's channel choice: the alliance or the kingdom chat. A button raises its event and hides
// the panel; so does nothing but a press outside the panel's background, which only hides it.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class TeamShareChannelSelectPanel : public engine::Component {
public:
    engine::NodeRef BgRectTransform;
    engine::Ref<engine::Button> AllianceButton;
    engine::Ref<engine::Button> StationButton;

    Event<> AllianceButtonEvent;
    Event<> StationButtonEvent;

    void OnAllianceButtonClick();
    void OnStationButtonClick();
    void Hide();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A primary press outside the background, seen through the second interface camera, hides the panel.
    void OnUpdate() override;

private:
    EventToken allianceToken_ = 0;
    EventToken stationToken_ = 0;
};
