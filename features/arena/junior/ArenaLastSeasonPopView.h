#pragma once
// The last-season pop-up "ArenaLastSeasonPopupView" (parameter: the boxed arena kind): asks for the previous
// season's final table and shows it, one player row per cell, under the common mask until the reply is there.

#include <any>
#include <optional>
#include <vector>

#include "net/AbstractCommand.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/Node.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class TableView;

class ArenaLastSeasonPopModelView : public ModelViewBase {
public:
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    // The reply's table; null until it arrives and again once the pop-up is hidden.
    std::optional<std::vector<ArenaPlayerBriefInfo>> PlayerList;

    // Stores the kind and asks the server for the table.
    void SetData(GdsEnumArenaType arenaType);
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class ArenaLastSeasonPopView : public AbstractUiViewBase<ArenaLastSeasonPopModelView> {
public:
    static constexpr const char* Name = "ArenaLastSeasonPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    engine::Ref<::TableView> TableView;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    // The arena kind, boxed; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void OnCreateCell(::TableView* table, int index, engine::Node* cell);

    Event<::TableView*, int, engine::Node*>::Subscription _cellSubscription;
};
