#pragma once
// "EquipmentWearPopupView": the wear pop-up for one part of one hero. It shows the piece worn there now with its
// power and lists every other piece of the part, grouped by suit; the player selects a card and confirms, and the
// shared wear routine puts it on (through a confirmation where a rare piece moves). Any wear success closes it.
// While it is open the hero detail page must not page to another hero: it raises ControlHeroDetailSliderEvent
// with false when it receives its parameters and with true when it closes.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/model/EquipmentModelView.h"
#include "gamedata/rules/EquipmentPartType.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IGuideHandler.h"

class EquipmentSlotPosition;
class LabelButton;

class EquipmentWearPopupView : public AbstractUiViewBase<EquipmentModelView>, public IGuideHandler {
public:
    static constexpr const char* Name = "EquipmentWearPopupView";

    engine::NodeRef PowerPanel;
    engine::Ref<engine::Text> PowerText;
    engine::Ref<::EquipmentSlotPosition> EquipmentSlotPosition;
    engine::Ref<engine::Button> AttributeDetailButton;
    engine::Ref<engine::Text> NameText;
    engine::NodeRef NoEquipments;
    engine::Ref<engine::LoopStaggeredGridView> EquipmentStaggeredGridView;
    engine::NodeRef NotSelectNoticeObject;
    engine::Ref<::LabelButton> ExchangeButton;

    static inline Event<bool> ControlHeroDetailSliderEvent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // An EquipmentPartWearInfo; anything else is ignored.
    void SetData(const std::any& param) override;

    void HasSelectedEquipment(const std::string& id);
    void OnExchangeButtonClick();
    void AttributeDetailButtonClick();
    // The shown grid item at the position, or null outside the grid.
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;

    const std::vector<std::string>& WearInfos() const { return _wearInfos; }
    const std::string& SelectedEquipmentId() const { return _selectedEquipmentId; }

    static void ResetStaticFields() { ControlHeroDetailSliderEvent.Clear(); }

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    engine::Node* OnGetStaggeredGridItem(engine::LoopStaggeredGridView& view, int32_t index);

    std::vector<std::string> _wearInfos;
    ::EquipmentPartType _equipmentPartType = ::EquipmentPartType::Null;
    std::string _heroId;
    std::string _selectedEquipmentId;
    bool _loopStaggerIsRefreshing = false;
    EventToken _exchangeToken = 0;
    EventToken _detailToken = 0;
    Event<const std::string&>::Subscription _selectSubscription;
    Event<const std::string&>::Subscription _wearSubscription;
};
