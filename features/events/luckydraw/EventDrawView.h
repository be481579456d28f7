#pragma once
// The lucky draw's page in the event hub: the plate of prize cells with their key and won marks, the single and
// ten-draw buttons with their prices, discounts and the ticket stock, a running light that stops on the cells
// the server names before the rewards show, the manual refresh by coupon or resource, the regular refresh
// countdown, the event window, the live list of rare prizes and the cumulative-recharge reward with its claim.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/events/luckydraw/EventDrawModelView.h"
#include "net/records/EventDraw.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"
#include "ui/widgets/UiYield.h"

class AbstractCommand;
class DrawCommand;
class FloatTarget;
class LatticeSimulation;
class ShowTimeText;
class SmallRecordItemView;
class YieldResult;
struct DrawResult;

class EventDrawView : public ViewBase<EventDrawModelView> {
public:
    static constexpr const char* TypeName = "EventDrawView";
    // Seconds between the spin's stop and the lucky dialogue and rewards.
    static constexpr float FinishDelay = 0.5f;

    std::vector<engine::NodeRef> Content;  // one anchor per plate cell
    std::vector<engine::Ref<SmallRecordItemView>> SmallRecordItemViews;
    engine::Ref<engine::Button> OneTimesButton;
    engine::NodeRef OneDiscountNode;
    engine::Ref<engine::Image> OneTicketImage;
    engine::Ref<engine::Text> OneDiscount;
    engine::Ref<engine::Text> OneNormalPrice;
    engine::Ref<engine::Text> OneDisCountPrice;
    engine::Ref<engine::Button> TenTimesButton;
    engine::NodeRef TenDiscountNode;
    engine::Ref<engine::Image> TenTicketImage;
    engine::Ref<engine::Text> TenDiscount;
    engine::Ref<engine::Text> TenNormalPrice;
    engine::Ref<engine::Text> TenDisCountPrice;
    engine::Ref<engine::Text> TicketOwnNum;
    engine::Ref<engine::Button> GetMoreTicket;
    engine::Ref<engine::Button> GetMoreRecord;
    engine::Ref<LatticeSimulation> EventDrawContent;
    engine::NodeRef SmallRecord;
    engine::Ref<engine::Button> RefreshPoolButton;
    engine::Ref<engine::Text> ActivityTime;
    engine::Ref<::ShowTimeText> LeftTimeEnd;
    engine::Ref<::ShowTimeText> RefreshTime;
    std::string UnifiedAttrPath;
    std::string HeroPath;
    std::string TroopPath;
    std::string PassPath;
    std::string EquipmentPath;
    engine::Ref<engine::Image> RefreshIcon;
    engine::Ref<engine::Text> RefreshUse;
    engine::NodeRef WaitNode;
    engine::Ref<FloatTarget> OneTimesFloatTarget;
    engine::Ref<FloatTarget> TenTimesFloatTarget;
    engine::Ref<FloatTarget> refreshFloatTarget;
    engine::NodeRef HaveNotBuyTip;
    engine::NodeRef HaveBuyTip;
    engine::Ref<::ShowTimeText> NextCanGetTime;
    engine::NodeRef TokenInventoryOne;
    engine::Ref<engine::Image> TokenInventoryOneIcon;
    engine::Ref<engine::Text> TokenInventoryOneText;
    engine::NodeRef EventDrawExpireNode;
    engine::Ref<FloatTarget> DescEventDrawTarget;
    engine::Ref<engine::Image> RefreshItemIcon;
    engine::Ref<engine::Text> RefreshItemCount;
    engine::Ref<engine::Button> RefreshPoolByItemButton;
    engine::Ref<engine::Text> AccrueTitleText;
    engine::Ref<::ShowTimeText> AccrueCountDownTimeText;
    engine::Ref<engine::Slider> AccrueSlider;
    engine::Ref<engine::Text> AccrueProgressText;
    engine::Ref<engine::Button> ClaimAccrueRewardButton;
    engine::NodeRef AccrueTokenParticle;

    // True when a draw starts, false once its result has been shown.
    Event<bool> EventDrawingEvent;

    // A draw id (a string) starts a visit; anything else is ignored.
    void SetData(const std::any& param);

    // The controls' actions, public for the tips and the dialogues' callbacks.
    void OneTimesClick();
    void TenTimesClick();
    void ConfirmCost(int32_t times);
    void RefreshPool(bool useItem);
    void ConfirmRefresh();
    void RegularRefresh();
    void ClaimAccrueReward();

    const std::vector<std::shared_ptr<EventDrawRecordsData>>& Records() const { return _records; }
    const std::vector<engine::NodeRef>& CellWidgets() const { return _cells; }
    const std::string& DrawId() const { return _drawId; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void DrawPrice(bool ten);
    void DrawPlate();
    void DrawAccrue();
    void DrawClick(int32_t times);
    void SetButtonsInteractable(bool interactable);
    void DrawSuccess(const std::shared_ptr<DrawResult>& result);
    // A refusal of the draw this page sent, locally or by the server.
    void CommandFailed(const AbstractCommand& command);
    // Ends a refused draw as a finished one ends: the spin stops, the buttons work again.
    void EndRefusedDraw();
    void FinishTurn();
    engine::Routine FinishRoutine();
    void ShowRecords();
    void ShowRecordsReply(const std::vector<std::shared_ptr<EventDrawRecordsData>>& records);
    void PushRecord(const std::shared_ptr<EventDrawRecordsData>& record);
    void PriceTip(bool ten);
    void RefreshTip();
    void DescTip();
    void Detach();

    std::vector<std::shared_ptr<EventDrawRecordsData>> _records;
    std::string _drawId;
    std::shared_ptr<YieldResult> _gainedResult;
    UiYield::TemplateMap _paths;
    std::vector<engine::NodeRef> _cells;
    bool _sent = false;
    int32_t _pageSize = 0;
    int32_t _times = 1;
    bool _useItem = false;
    bool _drawing = false;  // a spin of this page runs or its finish waits
    // The draw sent and not yet answered; whether it is being executed now, and whether it was refused then.
    std::shared_ptr<DrawCommand> _draw;
    bool _sendingDraw = false;
    bool _refusedWhileSending = false;
    bool _regularClockLogged = false;
    uint64_t _plateGeneration = 0;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _clicks;
    std::vector<EventToken> _subscriptions;
    EventToken _failToken = 0;
    engine::RoutineHandle _finish;
};
