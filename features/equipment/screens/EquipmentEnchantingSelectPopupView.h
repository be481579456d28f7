#pragma once
// "EquipmentEnchantingSelectPopupView": the player picks the pieces an enchant line consumes. The candidates are
// the player's pieces of the step's star, the receiving piece left out, grouped by suit with locked pieces last;
// locked and worn pieces cannot be picked. Every change of the picks raises OnEquipSelectedListEvent with the
// picked ids, and every enabled equipment card frames itself exactly when its id is among them. Confirming with
// enough picks sends "equipment_unlock_enchants" and closes.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/model/EquipmentFilterEnums.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/ParamRecord.h"

class LabelButton;
class UserData;

// The pop-up's parameter: the piece that receives the line, the star of the pieces it consumes and how many.
struct EquipmentEnchantingParam : ParamRecord {
    std::string SelectedEquipmentId;
    EquipmentStarFilterEnum StarFilterEnum = EquipmentStarFilterEnum::None;
    int32_t NeedNum = 0;
};

class EquipmentEnchantingSelectPopupModelView : public ModelViewBase {
public:
    std::shared_ptr<EquipmentEnchantingParam> ExchangeParam;
    ::EquipmentPartFilterEnum EquipmentPartFilterEnum = ::EquipmentPartFilterEnum::All;
    std::shared_ptr<::UserData> UserData;

    // Announces a change only for another parameter.
    void SetExchangeParam(std::shared_ptr<EquipmentEnchantingParam> param) {
        SetValue(ExchangeParam, std::move(param));
    }
    bool DataReady() const override { return ExchangeParam != nullptr; }
    void UpdateInternalData() override;
    void ClearData() override { ExchangeParam = nullptr; }
};

class EquipmentEnchantingSelectPopupView : public AbstractUiViewBase<EquipmentEnchantingSelectPopupModelView> {
public:
    static constexpr const char* Name = "EquipmentEnchantingSelectPopupView";

    engine::NodeRef NoEquipments;
    engine::Ref<engine::LoopStaggeredGridView> EquipmentStaggeredGridView;
    engine::NodeRef NotSelectNoticeObject;
    engine::Ref<::LabelButton> ExchangeButton;
    engine::Ref<engine::Text> SelectText;

    // The current picks.
    static inline Event<const std::vector<std::string>&> OnEquipSelectedListEvent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // An EquipmentEnchantingParam; other parameters are ignored.
    void SetData(const std::any& param) override;
    // Clears the model view and disposes of the pop-up at once.
    void CloseMethod() override;

    // An id already picked is dropped; a new one is added unless enough are picked, which only tells so.
    void HasSelectedEquipment(const std::string& id);
    void OnExchangeButtonClick();

    const std::vector<std::string>& ShowList() const { return _showList; }
    const std::vector<std::string>& SelectIdList() const { return _selectIdList; }

    static void ResetStaticFields() { OnEquipSelectedListEvent.Clear(); }

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    engine::Node* GetItemByIndex(engine::LoopStaggeredGridView& view, int32_t index);
    void SelectionChanged();

    std::vector<std::string> _showList;
    std::vector<std::string> _selectIdList;
    bool _loopStaggerIsRefreshing = false;
    int32_t _needNum = 0;
    int32_t _selectNum = 0;
    Event<const std::string&>::Subscription _pickSubscription;
    EventToken _exchangeToken = 0;
};
