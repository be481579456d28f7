#pragma once
// The season event's widgets outside its own screens: the HUD strip of notice or event entries with the
// countdown of each event's phase, the event's entry in the HUD's event carousel, and the red dot of the
// equipment exchanges with uses left.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/events/hub/EventEntryButton.h"
#include "features/events/seasonevent/SeasonEventEntryModelView.h"
#include "features/events/seasonevent/SeasonEventHudModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class EventEntryHudView;
class SeasonEventEntryView;
class ShowTimeText;
namespace engine {
class Template;
}

class SeasonEventHudView : public ViewBase<SeasonEventHudModelView> {
public:
    static constexpr const char* TypeName = "SeasonEventHudView";

    engine::NodeRef Content;
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;
    EventEntryEnum EntryType = EventEntryEnum::Notice;

    const std::vector<engine::Ref<SeasonEventEntryView>>& EntryList() const { return _entryList; }

    static void RegisterType();

protected:
    void OnStart() override;
    // Entries go back to the pool; the strip's kind loads one entry per event in its phases.
    void Refresh() override;

private:
    void Arrive(uint64_t request, const std::string& id, const engine::Template& loaded);

    std::vector<engine::Ref<SeasonEventEntryView>> _entryList;
    // Entries whose templates arrive after a later refresh are dropped.
    uint64_t _request = 0;
};

class SeasonEventEntryView : public ViewBase<SeasonEventEntryModelView> {
public:
    static constexpr const char* TypeName = "SeasonEventEntryView";

    engine::Ref<engine::Button> ClickBtn;
    engine::Ref<::ShowTimeText> CountDown;

    void SetData(const std::string& id, EventEntryEnum eventEnum);
    // Opens the event's pop-up of the entry's kind.
    void OnClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _click = 0;
};

class SeasonEventHudEntry : public EventEntryButton {
public:
    static constexpr const char* TypeName = "SeasonEventHudEntry";

    engine::Ref<engine::Button> EnterButton;
    engine::Ref<::ShowTimeText> ShowTimeText;

    void SetData(const std::string& scheduledTaskId, EventEntryHudView& eventEntryHudView);
    // The window's fight is over: the panel removes this entry.
    void ScheduledExpire();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartCountdown();
    void Unbind();

    std::string _scheduledTaskId;
    engine::Ref<EventEntryHudView> _eventEntryHudView;
    EventToken _click = 0;
};

class SeasonEventEquipExchangeRedPoint : public engine::Component {
public:
    static constexpr const char* TypeName = "SeasonEventEquipExchangeRedPoint";

    engine::NodeRef RedPointObject;

    static void RegisterType();

protected:
    void OnEnable() override;
};
