#pragma once
// Three HUD event entries: a scheduled event's (mission countdown, then the countdown to expiry, and a red dot
// of finished missions), a lucky draw's (an optional countdown to the end of its schedule) and the combined
// entry of single-entry mode (a red dot summarising the panel's events).

#include <string>

#include "base/Event.h"
#include "features/events/hub/EventEntryButton.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EventEntryHudView;
class RedPointButton;
class ShowTimeText;

class ScheduledTaskHudEntry : public EventEntryButton {
public:
    engine::Ref<::RedPointButton> RedPointButton;
    engine::NodeRef EndCountdownPanel;
    engine::NodeRef StopCountdownPanel;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Button> EnterButton;

    void SetData(const std::string& id, EventEntryHudView& hud);
    void RefreshView();
    void RefreshRed();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::string _id;
    engine::Ref<EventEntryHudView> _hud;
    EventToken _click = 0, _refresh = 0;
};

class EventDrawHudEnter : public EventEntryButton {
public:
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef ShowTimeNode;

    void SetData(const std::string& id, EventEntryHudView& hud);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetUpCountdown();
    void Unbind();

    std::string _id;
    engine::Ref<EventEntryHudView> _hud;
    EventToken _click = 0;
};

class TraceEventEnter : public EventEntryButton {
public:
    engine::Ref<::RedPointButton> RedPointButton;
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef ShowTimeNode;
    // True until the first press.
    bool IsFirst = true;

    void SetData(const std::string& id, EventEntryHudView& hud);
    // The first event of the panel's list with something to collect gives the count; a hopscotch board with a
    // red mark gives 1 at once.
    void RefreshRed();
    // Redraws the dot once for every listed event of that id.
    void RefreshView(const std::string& id);
    void EnterClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::string _id;
    engine::Ref<EventEntryHudView> _hud;
    EventToken _click = 0, _refresh = 0;
};
