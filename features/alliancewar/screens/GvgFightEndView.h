#pragma once
// The war fight's end screen "GvgFightEndView": it waits under the common mask for the fight's settlement,
// shows both players with the HP score, the kill score and their sum, offers the fight's replay while war
// battle logs are on, and once the war map's resources are loaded again returns the player to the war map,
// whose camera reacts to how the fight went.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/alliancewar/map/GvgMapSettings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class PlayerAvatarUi;

class GvgFightEndModelView : public ModelViewBase {
public:
    bool Respond = false;
    int32_t HpScore = 0;
    int32_t KillScore = 0;
    std::string EnemyPlayerName;
    std::string EnemyAllianceName;
    std::string PlayerName;
    std::string AllianceName;
    int32_t EnemyPlayerLevel = 0;
    int32_t Level = 0;
    std::string EnemyPlayerAvatar;
    std::string PlayerAvatar;
    ::AllianceWarFightResult AllianceWarFightResult = ::AllianceWarFightResult::KillAll;

    bool DataReady() const override;
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    // The settlement request was refused while the screen was open: the screen stops waiting for it.
    bool Refused = false;

private:
    std::vector<std::shared_ptr<void>> _subscriptions;
};

// The parameter the screen is reopened with at the end of a replay: once shown it switches to the war map's
// scene and closes the battle HUD, as the battle flow does after the fight.
struct GvgFightEndAfterReplay {};

class GvgFightEndView : public AbstractUiViewBase<GvgFightEndModelView> {
public:
    static constexpr const char* Name = "GvgFightEndView";
    static constexpr const char* HudViewName = "GVGHudView";
    static constexpr const char* BattleUiPageName = "BattleUiPage";

    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> BattleReplayBtn;
    engine::Ref<engine::Text> EnemyPlayerNameText;
    engine::Ref<engine::Text> EnemyAllianceNameText;
    engine::Ref<::PlayerAvatarUi> EnemyPlayerAvatarUi;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> AllianceNameText;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Text> HpScoreText;
    engine::Ref<engine::Text> KillScoreText;
    engine::Ref<engine::Text> TotalScoreText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // Starts the war map's loading; the parameter only marks the reopening after a replay.
    void SetData(const std::any& param) override;
    // The back key does what the next button does.
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void NextButtonClick();
    void BattleReplayBtnClick();
    bool LoadingFinished() const { return _loadingFinished; }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void SetDefaultInfo();
    engine::Routine WaitForLoading();
    engine::Routine ReplayRoutine();

    bool _loadingFinished = false;
    engine::RoutineHandle _loading;
    std::vector<std::shared_ptr<void>> _clicks;
};
