#pragma once
// The event hub's model: the tabs of the events open for the player, in their order, and the selected tab.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/StringHash.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/EventViewIps.h"

enum class SeasonEventType : int32_t { Normal = 0, SpHero = 1 };

// One tab: the event's kind and the id of its design record.
class TabButtonData {
public:
    TabButtonData() = default;
    TabButtonData(::EventType eventType, std::string id) : EventType(eventType), Id(std::move(id)) {}

    ::EventType EventType = ::EventType::ScheduledTask;
    std::string Id;
};

class ScheduledTaskModelView : public ModelViewBase {
public:
    // The tabs in display order.
    std::vector<TabButtonData> ViewInfos;

    // The selected tab. Every selection is a new object, so every one is announced.
    const std::shared_ptr<TabButtonData>& ViewData() const { return _viewData; }
    void SetViewData(std::shared_ptr<TabButtonData> value) { SetValue(_viewData, std::move(value)); }
    bool DataReady() const override { return _viewData != nullptr; }
    // Clears the selection without a notice.
    void CloseView() { _viewData.reset(); }

    // Rebuilds ViewInfos from the open events, sorted by GetOrder.
    void UpdateInternalData() override;
    // The order key of a tab (the non-numeric ids this model has logged are not logged again).
    int32_t GetOrder(const TabButtonData& tab);

private:
    std::shared_ptr<TabButtonData> _viewData;
    StringSet _loggedOrders;
};
