#pragma once
// The mission page of the alliance hall. The hall shows its node and fills it on the mission page; the page's
// own tabs are drawn by the mission hub.

#include "base/Event.h"
#include "platform/engine/Component.h"

class AllianceMissionMainView : public engine::Component {
public:
    // Fills the page from the mirrors as they stand.
    virtual void SetData() {}

    static void RegisterType();
};

// The activity page of the mission hub; its static event asks the hall to redraw the mission mark.
class AllianceMissionActivityView {
public:
    static inline Event<> AllianceMissionActivityRedRefresh;
    static void ResetStaticFields() { AllianceMissionActivityRedRefresh.Clear(); }
};

// The task page of the mission hub; its static event asks the hall to redraw the mission mark.
class AllianceMissionTaskView {
public:
    static inline Event<> AllianceMissionTaskRefreshRed;
    static void ResetStaticFields() { AllianceMissionTaskRefreshRed.Clear(); }
};
