#pragma once
// The arena list "ArenaListView": one entry card per arena kind, shown once the server's arena list is in and
// only while the card's season window holds now. The list is asked for each time the screen is shown.

#include <memory>
#include <string>

#include "features/arena/JuniorArenaCommands.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Node.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class ArenaCardView;

class ArenaListModelView : public ModelViewBase {
public:
    // The last arena list reply; null until it arrives and after the screen's data is cleared.
    std::shared_ptr<GetArenaListCommand::ResponseData> ResponseData;

    bool DataReady() const override { return ResponseData != nullptr; }
    void ClearData() override { ResponseData.reset(); }
    void Activate() override;
    void Deactivate() override;

    static void RequestList();

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class ArenaListView : public AbstractUiViewBase<ArenaListModelView> {
public:
    static constexpr const char* Name = "ArenaListView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;

    engine::Ref<::ArenaCardView> JuniorArena;
    engine::Ref<::ArenaCardView> SeniorArena;
    engine::Ref<::ArenaCardView> TournamentArena;
    engine::NodeRef Content;
    engine::NodeRef WaitingCircle;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
};
