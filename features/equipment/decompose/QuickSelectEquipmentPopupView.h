#pragma once
// "QuickSelectEquipmentPopupView": the review of a quick selection on the decompose screen. It shows the
// picked pieces, lets the player drop or re-pick each one (the screen follows every toggle) and, confirmed
// with at least one piece still picked, runs the screen's decompose action.

#include <any>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class QuickSelectEquipmentPopupModelView : public ModelViewBase {
public:
    std::vector<std::string> _heroIdList;

    // Adds the ids not yet held and announces the change.
    void SetData(const std::vector<std::string>& ids);
    bool DataReady() const override { return !_heroIdList.empty(); }
    void Deactivate() override;
};

class QuickSelectEquipmentPopupView : public AbstractUiViewBase<QuickSelectEquipmentPopupModelView> {
public:
    static constexpr const char* Name = "QuickSelectEquipmentPopupView";

    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Text> SelectHeroNum;
    engine::Ref<engine::LoopGridView> EquipLoopGrid;

    // Raised when the pop-up is confirmed with pieces still picked.
    static inline Event<> ConfirmLevel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The selection as a list of ids in the screen's order; anything else is ignored.
    void SetData(const std::any& param) override;

    void SelectDecomposeItem(const std::string& equipmentId, bool selected);
    void ConfirmButtonClick();

    const std::vector<std::string>& EquipmentIdList() const { return _equipmentIdList; }
    const std::vector<std::string>& SelectEquipmentList() const { return _selectEquipmentList; }

    static void ResetStaticFields() { ConfirmLevel.Clear(); }

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Node* GetItemByRowColumn(engine::LoopGridView& grid, int32_t index);
    // "{0} picked of {1} shown", the confirm button enabled while one is picked.
    void ShowCount();

    std::vector<std::string> _equipmentIdList;
    std::vector<std::string> _selectEquipmentList;
    Event<const std::string&, bool>::Subscription _changeSelectSubscription;
    EventToken _confirmToken = 0;
};
