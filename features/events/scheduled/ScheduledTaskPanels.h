#pragma once
// The points panel of a scheduled event, on its hub page and in its pop-up: a Fixed event shows its points,
// the final reward that grows with them and the final claim; a Multiple event shows a bar of one equal
// segment per reward step and a row of step items, each claimable on its own. The owner binds the panel with
// the event id each time it refreshes; the panels listen only to their own buttons and tip targets.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/widgets/PrizeStepItem.h"

class UiYield;

class GdsScheduledTask;
struct ScheduledTaskData;

namespace scheduled_task {

// The event's design record; null for an empty or unknown id.
const GdsScheduledTask* Design(const std::string& eventId);
// The player's record of the event; null without a player or record.
const ScheduledTaskData* Record(const std::string& eventId);
// The server time in seconds.
int64_t Now();

// The Fixed bar: min(1, points / total); an event whose missions carry no points reads full once it has
// points and empty before.
float FixedBarValue(int32_t points, int32_t total);
// The Multiple bar over ascending step thresholds: each step owns 1/n of the bar and the step being earned
// fills in proportion; a step of zero width counts as full. Capped at 1; none without steps.
std::optional<float> MultipleBarValue(int32_t points, const std::vector<int32_t>& needs);
// The normal float tip of an event: its name as title and its float text as description, beside `target`.
void ShowEventTip(const std::string& eventId, const ::FloatTarget* target, ::FloatViewAlignmentType alignment,
                  float disX, float disY);

}  // namespace scheduled_task

// One reward step of a Multiple event: its threshold, its first reward and its state; a tap claims it while
// claimable.
class ScheduledTaskPrizeItem : public PrizeStepItem {
public:
    static constexpr const char* TypeName = "ScheduledTaskPrizeItem";

    // (event id, step index).
    void SetData(const std::string& eventId, int32_t index);
    void ButtonClick();

    const std::string& EventId() const { return _eventId; }
    int32_t Index() const { return _index; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _eventId;
    int32_t _index = -1;
    EventToken _click = 0;
};

class ScheduledTaskFixedTopPanel : public engine::Component {
public:
    static constexpr const char* TypeName = "ScheduledTaskFixedTopPanel";

    engine::Ref<engine::Text> CurrentNumberText;
    engine::NodeRef GetNumberPanel;
    engine::Ref<engine::Text> GetNumberText;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Button> GetAwardButton;
    engine::Ref<::FloatTarget> FloatTarget;
    engine::Ref<::UiYield> UiYield;

    void SetData(const std::string& eventId);
    void RefreshView();
    void GetAwardClick();

    const std::string& EventId() const { return _eventId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _eventId;
    EventToken _click = 0;
};

class ScheduledTaskMultipleTopPanel : public engine::Component {
public:
    static constexpr const char* TypeName = "ScheduledTaskMultipleTopPanel";

    engine::Ref<engine::Text> CurrentNumberText;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<::ScheduledTaskPrizeItem> ScheduledTaskPrizeItemTemplates;
    engine::NodeRef Content;
    engine::Ref<::FloatTarget> FloatTarget;

    void SetData(const std::string& eventId);
    void RefreshView();

    const std::string& EventId() const { return _eventId; }
    const std::vector<engine::Ref<::ScheduledTaskPrizeItem>>& Items() const { return _items; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _eventId;
    std::vector<engine::Ref<::ScheduledTaskPrizeItem>> _items;
};
