#pragma once
// The two ways into a dice board event besides its hub tab: its entry on the HUD's event strip (a countdown to
// the end of the fight window, after which the strip removes it, and a red dot while dice or a prize wait), and
// the content of its forced pop-up (marked as seen on this device once shown), both opening the hub on it.

#include <string>

#include "base/Event.h"
#include "features/events/hub/EventEntryButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/params/ForcePopupParams.h"

class EventEntryHudView;
class ShowTimeText;

class HopscotchEntryView : public EventEntryButton {
public:
    static constexpr const char* TypeName = "HopscotchEntryView";

    engine::Ref<engine::Button> EnterButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef RedDot;

    void SetData(const std::string& eventId, EventEntryHudView& hud);
    void RefreshRed();
    void EnterButtonClick() { ButtonClick(); }
    // Asks the strip to remove this entry.
    void ScheduledExpire();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetUpCountdown();
    void Unbind();

    std::string _eventId;
    engine::Ref<EventEntryHudView> _hud;
    EventToken _click = 0;
};

class HopscotchPopView : public engine::Component {
public:
    static constexpr const char* TypeName = "HopscotchPopView";

    engine::Ref<engine::Button> EnterButton;
    engine::Ref<engine::Button> CloseButton;

    // Tells the pop-up's container to close; raised with the kind Hopscotch.
    static inline Event<EventActivityType> CloseItem;
    static void ResetStaticFields() { CloseItem.Clear(); }

    // Marks the event's pop-up as seen on this device and keeps the id.
    void SetData(const std::string& eventId);
    void CloseButtonClick();
    // Closes, then opens the hub on the event.
    void EnterButtonClick();

    const std::string& EventId() const { return _eventId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _eventId;
    EventToken _close = 0, _enter = 0;
};
