#pragma once
// The ranked arena's missions pop-up "RankArenaMissionPopupView": refreshes the arena's mission task from the
// server and, once a refresh or collect reply is in, lists the missions of the task's current level as mission
// cards: ready to collect first, then under way, ended and collected, each by its design order.

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class RankArenaMissionPopupModelView : public ModelViewBase {
public:
    std::string ActiveTaskId;
    // The current level's missions in mission order; unchanged (none at first) while the player lacks the task.
    std::optional<std::vector<std::string>> MissionIds;
    bool GetResponse = false;

    bool DataReady() const override { return GetResponse; }
    void UpdateInternalData() override;
    void ClearData() override { GetResponse = false; }
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class RankArenaMissionPopupView : public AbstractUiViewBase<RankArenaMissionPopupModelView> {
public:
    static constexpr const char* Name = "RankArenaMissionPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* ItemTemplate = "RankArenaMissionItem";

    engine::Ref<engine::LoopGridView> MissionGrid;
    engine::NodeRef WaitContent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // No parameter: shows the waiting content and asks for the task.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;

private:
    engine::Node* GetItemByRowColumn(engine::LoopGridView& grid, int index, int row, int column);
};
