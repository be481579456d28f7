#pragma once
// The arms race's entry on the main screen's event strip: a countdown to the end of the race's view window,
// after which the strip removes the entry, and a red point with the count of claimable levels.

#include <string>

#include "base/Event.h"
#include "features/events/hub/EventEntryButton.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EventEntryHudView;
class RedPointButton;
class ShowTimeText;

class EventArmRaceHudEnter : public EventEntryButton {
public:
    static constexpr const char* TypeName = "EventArmRaceHudEnter";

    engine::Ref<engine::Button> EnterButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef ShowTimeNode;
    engine::Ref<::RedPointButton> redPoint;

    void SetData(const std::string& armsRaceId, EventEntryHudView& hud);
    void RefreshRed();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetUpCountdown();
    void Expire();
    void Unbind();

    std::string _armsRaceId;
    engine::Ref<EventEntryHudView> _hud;
    EventToken _click = 0, _claimed = 0, _pushed = 0;
};
