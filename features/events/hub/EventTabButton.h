#pragma once
// One tab of the event hub: the event's name and icon, its red dot by kind, and the selected or unselected
// look. A click selects its event.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/params/EventViewIps.h"

class EventView;
class RedPointButton;
class TabButtonData;

class EventTabButton : public engine::Component {
public:
    static constexpr const char* ExchangeShopRedKey = "exchange_shop_red_num_refresh";

    engine::Ref<::EventView> EventView;
    engine::NodeRef CheckMark;
    engine::Ref<engine::Image> IconImage;
    engine::NodeRef CheckMarkShow;
    engine::NodeRef NormalShow;
    engine::Ref<::RedPointButton> RedPointButton;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> CheckMarkShowContentText;
    engine::Ref<engine::Text> NormalShowContentText;

    EventType Type() const { return _type; }
    const std::string& EventId() const { return _id; }

    void SetData(const TabButtonData& tab);
    // Name, icon, red dot and the selected or unselected look; an unknown kind is an argument-out-of-range error.
    void RefreshView();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void RefreshRed();
    void Click();

    EventType _type = EventType::ScheduledTask;
    std::string _id;
    EventToken _click = 0, _refresh = 0, _clear = 0, _tabRed = 0, _armsRefresh = 0, _armsClaim = 0;
};
