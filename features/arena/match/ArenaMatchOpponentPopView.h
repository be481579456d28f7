#pragma once
// The junior arena's opponent pop-up "ArenaMatchOpponentPopup" (parameter: the arena id): the offered
// opponents with the laurels at stake, a paid refresh of the offer (the rematch), and the challenge of one of
// them, which checks the season phase and the arena energy, looks up the opponent's defence, checks the client
// versions and hands over to the challenge screen. An offer in place is shown again without a new search.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/widgets/CostButton.h"

class ArenaPlayerBriefInfoItem;
struct GetArenaTargetInfoResponseData;

class ArenaMatchOpponentPopModelView : public ModelViewBase {
public:
    static constexpr const char* EnergyItemId = "1076";

    const std::optional<std::string>& ArenaId() const { return _arenaId; }
    // Raises the change only when the id changes.
    void SetArenaId(const std::string& arenaId) { SetValue(_arenaId, std::optional<std::string>(arenaId)); }
    // The offered opponents (the run-time offer); null while there is none.
    const std::vector<ArenaPlayerBriefInfo>* ChallengeList() const;
    int32_t EnergyCost = 0;
    bool HasEnoughEnergy = false;
    // A search reply has arrived since the last search was sent.
    bool ReceiveArenaSearchCommandSuccess = false;

    bool DataReady() const override { return _arenaId.has_value(); }
    void UpdateInternalData() override;
    void ClearData() override { _arenaId.reset(); }
    void Activate() override;
    void Deactivate() override;
    // A paid search for a new offer.
    void Rematch();

private:
    void Search(bool needRefreshCost);
    void ComputeEnergy();

    std::optional<std::string> _arenaId;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
    EventToken _energyToken = 0;
};

class ArenaMatchOpponentPopView : public AbstractUiViewBase<ArenaMatchOpponentPopModelView> {
public:
    static constexpr const char* Name = "ArenaMatchOpponentPopup";
    static constexpr const char* Path = "Arena/Templates/ArenaMatchOpponentPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    engine::Ref<::CostButton> RefreshButton;
    engine::NodeRef ChallengeList;
    engine::NodeRef InfoContent;
    engine::NodeRef WaitContent;
    engine::Ref<engine::Button> AddArenaEnergyBtn;
    engine::NodeRef NoEnemy;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    // The arena id (a string) becomes the model's; anything else is ignored.
    void SetData(const std::any& param) override;
    void Rematch();
    void Challenge(const std::string& playerId);
    void CloseMethod() override;

    const std::vector<engine::Ref<ArenaPlayerBriefInfoItem>>& Rows() const { return _rows; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ReturnRows();
    void PlaceRows(const engine::Template* rowTemplate, uint64_t generation);
    void OnCost(CostResult result, int32_t shortfall, PlayerResourceEnum resource);
    void OnTargetInfo(const std::shared_ptr<GetArenaTargetInfoResponseData>& reply);
    void OnTargetError();
    engine::Routine CloseWhenChallengeOpen();

    std::vector<engine::Ref<ArenaPlayerBriefInfoItem>> _rows;
    uint64_t _rowGeneration = 0;
    // A lookup of this pop-up's is under way; the lookup's events of another screen's lookup are not ours.
    bool _lookingUp = false;
    engine::RoutineHandle _closeRoutine;
    EventToken _costToken = 0;
    EventToken _challengeToken = 0;
    EventToken _targetToken = 0;
    EventToken _targetErrorToken = 0;
    EventToken _energyButtonToken = 0;
};
