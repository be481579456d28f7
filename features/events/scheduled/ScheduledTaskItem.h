#pragma once
// The page of one scheduled event inside the event hub: the countdown of its mission or settlement period,
// the points panel of its kind, a row of day tabs (one opens every unlock interval, the next ones previewed
// ahead), the column buttons of the selected tab and the task cards of the selected column, claimable first.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"

class GdsScheduledSubTask;
class RedPointButton;
class ScheduledTaskColumnButton;
class ScheduledTaskFixedTopPanel;
class ScheduledTaskItem;
class ScheduledTaskItemCard;
class ScheduledTaskMultipleTopPanel;
class ScheduledTaskTabButton;
class ShowTimeText;
class UiYield;

namespace scheduled_task {

// A card's place in the column: claimable 0, unfinished 1, claimed 3, lapsed (and anything else) 5.
int32_t StatusRank(int32_t status);

}  // namespace scheduled_task

class ScheduledTaskItem : public engine::Component {
public:
    static constexpr const char* TypeName = "ScheduledTaskItem";

    engine::NodeRef EndCountdownPanel;
    engine::NodeRef StopCountdownPanel;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<::ScheduledTaskFixedTopPanel> FixedPanel;
    engine::Ref<::ScheduledTaskMultipleTopPanel> MultiplePanel;
    engine::Ref<::ScheduledTaskTabButton> TabButtonTemplates;
    engine::Ref<::ScheduledTaskColumnButton> ColumnButtonTemplates;
    engine::Ref<::ScheduledTaskItemCard> TaskItemTemplates;
    engine::NodeRef TabButtonContent;
    engine::NodeRef ColumnButtonContent;
    engine::NodeRef TaskItemContent;
    engine::NodeRef TipPanel;
    engine::Ref<engine::Text> TipText;
    engine::NodeRef WaitRefreshNode;
    engine::Ref<engine::Button> GotoExchangeShopButton;

    // Keeps the event and the close action, selects the first tab and column, refreshes, and asks the server
    // for the event's progress behind the waiting overlay.
    void SetData(const std::string& eventId, std::function<void()> closeAction);
    void SwitchTabView(int32_t index);
    void SwitchColumnView(int32_t index);
    bool TabCheckMark(int32_t index) const { return index == _tabIndex; }
    bool ColumnCheckMark(int32_t index) const { return index == _columnIndex; }
    void RefreshView();

    const std::string& EventId() const { return _eventId; }
    int32_t TabIndex() const { return _tabIndex; }
    int32_t ColumnIndex() const { return _columnIndex; }
    const std::vector<engine::Ref<::ScheduledTaskTabButton>>& TabButtons() const { return _tabButtons; }
    const std::vector<engine::Ref<::ScheduledTaskColumnButton>>& ColumnButtons() const { return _columnButtons; }
    const std::vector<engine::Ref<::ScheduledTaskItemCard>>& Cards() const { return _cards; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();
    void Unbind();

    std::string _eventId;
    int32_t _tabIndex = 0;
    int32_t _columnIndex = 0;
    std::string _exchangeShopId;
    std::function<void()> _closeAction;
    std::vector<engine::Ref<::ScheduledTaskTabButton>> _tabButtons;
    std::vector<engine::Ref<::ScheduledTaskColumnButton>> _columnButtons;
    std::vector<engine::Ref<::ScheduledTaskItemCard>> _cards;
    EventToken _refreshToken = 0, _clearToken = 0, _shopToken = 0;
};

// One day tab: locked, previewed ahead of its unlock, or open with the count of its claimable missions.
class ScheduledTaskTabButton : public engine::Component {
public:
    static constexpr const char* TypeName = "ScheduledTaskTabButton";

    engine::Ref<engine::Text> NameText;
    engine::Ref<::RedPointButton> RedPointButton;
    engine::Ref<engine::Button> Button;
    engine::NodeRef CheckMark;
    engine::NodeRef Locked;
    engine::NodeRef InViewable;

    void SetData(const std::string& eventId, int32_t index, ScheduledTaskItem* page);
    void RefreshView();

    int32_t Index() const { return _index; }
    bool IsLocked() const { return _locked; }
    int64_t NextUpdateTime() const { return _nextUpdateTime; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // After the frame's updates a locked tab looks again once its next change is due.
    void OnLateUpdate() override;

private:
    std::string _eventId;
    int32_t _index = 0;
    bool _locked = false;
    int64_t _nextUpdateTime = 0;
    engine::Ref<ScheduledTaskItem> _page;
    EventToken _click = 0;
};

class ScheduledTaskColumnButton : public engine::Component {
public:
    static constexpr const char* TypeName = "ScheduledTaskColumnButton";

    engine::Ref<engine::Text> NameText;
    engine::Ref<::RedPointButton> RedPointButton;
    engine::Ref<engine::Button> Button;
    engine::NodeRef CheckMark;

    void SetData(const std::string& eventId, int32_t tabIndex, int32_t columnIndex, ScheduledTaskItem* page);

    int32_t Index() const { return _columnIndex; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _eventId;
    int32_t _tabIndex = 0;
    int32_t _columnIndex = 0;
    engine::Ref<ScheduledTaskItem> _page;
    EventToken _click = 0;
};

// One mission of the selected column: its reward, points, text and progress, and by its state the claim,
// the jump to where it is done, the claimed mark or the lapsed mark; locked before its tab opens.
class ScheduledTaskItemCard : public engine::Component {
public:
    static constexpr const char* TypeName = "ScheduledTaskItemCard";
    static constexpr double FlightSeconds = 1.2;  // the coin's flight before the page redraws

    engine::Ref<engine::Text> TaskConditionText;
    engine::Ref<engine::Text> PointNumberText;
    engine::Ref<engine::Text> ScheduleProgressText;
    engine::Ref<engine::Text> ScheduleTaskTimesText;
    engine::Ref<engine::Button> GetAwardButton;
    engine::Ref<engine::Button> GoNowButton;
    engine::NodeRef Lock;
    engine::NodeRef Collected;
    engine::NodeRef Expired;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Image> CoinIcon;

    // (event id, tab index, column index, sub-task id). An unknown sub-task leaves the card as it was.
    void SetData(const std::string& eventId, int32_t tabIndex, int32_t columnIndex, const std::string& subTaskId);
    void GetAwardClick();
    void GoNowClick();

    const std::string& SubTaskId() const { return _subTaskId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FlyAndRefresh();

    const GdsScheduledSubTask* _design = nullptr;
    std::string _eventId;
    std::string _subTaskId;
    EventToken _claimToken = 0, _goToken = 0, _missionToken = 0;
};
