#pragma once
// The matchmaking screen of the ranked arena and the tournament: it polls the kind's search command every two
// seconds of real time until a reply names an opponent or the estimated matching time has run out, then hands
// the opponent to the challenge screen or ends with a notice. The cancel button shows from the third second.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "net/AbstractCommand.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/params/ArenaParams.h"

struct ArenaCommonResponseData;
class ShowTimeText;

class RankArenaSearchModelView : public ModelViewBase {
public:
    // Seconds the screen polls without an opponent; the tournament's is fixed.
    static constexpr int32_t TournamentEstimateTime = 20;

    // Ranked: the match duration of the player's ranked arena (0 without one); any other kind 20.
    int32_t EstimateTime = TournamentEstimateTime;
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Senior;
    bool SearchAgain = false;
    // The latest search reply; null until one arrives. Storing it raises no change, so polling goes on.
    std::shared_ptr<::ArenaCommonResponseData> ResponseData;

    bool DataReady() const override { return _dataReady; }
    void SetData(GdsEnumArenaType arenaType, bool searchAgain);
    void UpdateInternalData() override;
    void ClearData() override;
    void Activate() override;
    void Deactivate() override;

private:
    bool _dataReady = false;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class RankArenaSearchView : public AbstractUiViewBase<RankArenaSearchModelView> {
public:
    using ViewParam = ::RankArenaSearchViewParam;

    static constexpr const char* Name = "RankArenaSearchView";
    static constexpr const char* Path = "Arena/Templates/RankArenaSearchView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* ChallengeViewName = "ArenaChallengeView";
    // Seconds between two search requests, and the elapsed time from which the player may cancel.
    static constexpr double PollInterval = 2.0;
    static constexpr double CancelShownFrom = 3.0;

    engine::Ref<engine::Button> CancelButton;
    engine::Ref<::ShowTimeText> UsedTimeText;
    engine::Ref<engine::Text> EstimateTimeText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    // A RankArenaSearchViewParam (shared) becomes the model's kind and search-again flag; anything else is
    // ignored.
    void SetData(const std::any& param) override;
    void CancelButtonClick();
    void CloseMethod() override;

    // The number of the next search request, from 1.
    int32_t TryTimes() const { return _tryTimes; }
    bool Matching() const { return _matchRoutine.IsRunning(); }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnEndOfFrame() override;

private:
    engine::Routine StartMatch();
    void SendSearch();
    static double RealNow();

    int32_t _tryTimes = 1;
    engine::RoutineHandle _matchRoutine;
    double _startTime = 0.0;
    EventToken _cancelToken = 0;
};
