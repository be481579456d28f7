#pragma once
// "EquipmentDecomposeListView": every piece of the player in a grid, from which the player picks the pieces
// to break down (never a worn or locked one), with the merged preview of what they return. Quick select picks
// every low piece (at most 2 stars, level at most 1, free and unlocked) and opens its review pop-up; a second
// press empties the whole selection. Pieces of 3 stars or more go through the shared decompose confirmation.

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class UiYield;
class Yield;

// Holds no data: the screen reads the player state itself.
class EquipmentDecomposeListModelView : public ModelViewBase {};

class EquipmentDecomposeListView : public AbstractUiViewBase<EquipmentDecomposeListModelView> {
public:
    static constexpr const char* Name = "EquipmentDecomposeListView";
    // The card template of the grid's cells.
    static constexpr const char* CardTemplate = "EquipmentCardStandard";

    engine::Ref<engine::LoopGridView> EquipmentLoopGrid;
    engine::Ref<engine::Button> DecomposeButton;
    engine::NodeRef NoSelectPanel;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Button> QuickSelectButton;
    engine::Ref<engine::Text> QuickSelectText;

    // (equipment id, selected): a piece picked or dropped in the quick-select pop-up, for every card showing it.
    static inline Event<const std::string&, bool> QuickCardChange;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

    void SelectDecomposeItem(const std::string& equipmentId, bool selected);
    // A toggle in the quick-select pop-up: tells the cards, then selects as SelectDecomposeItem does.
    void QuickSelectDecomposeItem(const std::string& equipmentId, bool selected);
    void OneTimesSelectAll();
    void DecomposeButtonClick();
    void EquipmentDecomposeSuccess();

    const std::vector<std::string>& EquipmentCardIdList() const { return _equipmentCardIdList; }
    const std::vector<std::string>& CanSelectEquipmentIdList() const { return _canSelectEquipmentIdList; }
    // The selection in the order the pieces were picked.
    const std::vector<std::string>& EquipmentDecomposeIds() const { return _equipmentDecomposeIds; }
    // The merged return of the selection as last shown; null while nothing is selected.
    const std::shared_ptr<Yield>& Preview() const { return _preview; }

    static void ResetStaticFields() { QuickCardChange.Clear(); }

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    void RefreshEquipmentCardData();
    void RefreshPreviewDecompose();
    void RefreshDecomposeButton();
    engine::Node* LoopGridGetItem(engine::LoopGridView& grid, int32_t index);
    void EquipmentDecompose(std::vector<std::string> ids);
    bool IsSelected(const std::string& id) const;

    std::vector<std::string> _equipmentCardIdList;
    std::vector<std::string> _equipmentDecomposeIds;
    std::vector<std::string> _canSelectEquipmentIdList;
    std::shared_ptr<Yield> _preview;
    EventToken _decomposeToken = 0;
    EventToken _quickSelectToken = 0;
    Event<>::Subscription _decomposeSuccessSubscription;
    Event<>::Subscription _confirmSubscription;
    Event<const std::string&, bool>::Subscription _changeSelectSubscription;
    AbstractCommand::CommandExecuteFailEvent::Subscription _failSubscription;
};
