#pragma once
// "EquipmentExchangeSelectPopupView": the player picks the piece to trade among the pieces of the stars the
// parameter names, grouped by suit, without the piece already chosen. A worn piece above the rare star is
// taken off first (through the take-off confirmation); the pick is handed on once the take-off passes its
// local check.

#include <any>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/exchange/EquipmentExchangeSelectPopupModelView.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"

class LabelButton;

class EquipmentExchangeSelectPopupView : public AbstractUiViewBase<EquipmentExchangeSelectPopupModelView> {
public:
    static constexpr const char* Name = "EquipmentExchangeSelectPopupView";

    engine::NodeRef NoEquipments;
    engine::Ref<engine::LoopStaggeredGridView> EquipmentStaggeredGridView;
    engine::NodeRef NotSelectNoticeObject;
    engine::Ref<::LabelButton> ExchangeButton;

    // The confirmed pick.
    static inline Event<const std::string&> EquipSelectedEvent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // An EquipmentExchangeParam; other parameters are ignored.
    void SetData(const std::any& param) override;

    void HasSelectedEquipment(const std::string& equipmentId);
    void OnExchangeButtonClick();
    void OnCommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum executeEnum,
                                 const CommandChangeInfo& data);

    const std::vector<std::string>& WearInfos() const { return _wearInfos; }
    const std::string& SelectedEquipmentId() const { return _selectedEquipmentId; }

    static void ResetStaticFields() { EquipSelectedEvent.Clear(); }

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    engine::Node* OnGetStaggeredGridItem(engine::LoopStaggeredGridView& grid, int32_t index);
    void Confirm();

    std::vector<std::string> _wearInfos;
    std::string _selectedEquipmentId;
    bool _loopStaggerIsRefreshing = false;
    EventToken _exchangeToken = 0;
    Event<const std::string&>::Subscription _pickSubscription;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};
