#pragma once
// The HUD's pair of difficulty toggles for the season shown on the map: Easy, or the second mode (always sent
// as Normal). A tap stores the choice with "save_season_difficulty" unless it is the choice already read.

#include <string>

#include "base/Event.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class MultiModeToggleButton;

class SeasonDifficultySelectedPanel : public engine::Component {
public:
    engine::Ref<MultiModeToggleButton> EasyButton;
    engine::Ref<MultiModeToggleButton> NormalButton;

    // Reads the shown season's choice and lights its toggle; nothing while the map has no province views.
    void Refresh();
    void OnEasyToggleButtonClick();
    void OnHardToggleButtonClick();
    void SaveUserMode(GdsEnumStageMode mode);

    const std::string& SeasonId() const { return _seasonId; }
    GdsEnumStageMode StageMode() const { return _stageMode; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _seasonId;
    GdsEnumStageMode _stageMode = GdsEnumStageMode::Easy;
    EventToken _easyToken = 0;
    EventToken _normalToken = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};
