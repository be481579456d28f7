#pragma once
// The tower slot of the PVE hub: the trial tower's and the event tower's panels in one place, two switch
// buttons that slide between them, and the per-player choice "tower_type". The refresh also asks for the
// records of the open event towers.

#include <cstdint>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

enum class TowerTypeEnum : int32_t { TrainTower = 0, EventTower = 1 };

class TowerItemController : public engine::Component {
public:
    static constexpr const char* TowerTypeKey = "tower_type";
    static constexpr double SlideSeconds = 1.0;

    engine::NodeRef ViewSize;  // its rectangle's width is the slide distance
    engine::Ref<engine::Button> TrialTowerButton;
    engine::Ref<engine::Button> EventTowerButton;
    engine::NodeRef TrialTowerTransform;
    engine::NodeRef EventTowerTransform;

    void RefreshView();
    static void SaveTowerType(TowerTypeEnum type);
    // Slides the trial panel out to the left and the event panel in from the right.
    void TrialTowerButtonClick();
    // Slides the event panel out to the right and the trial panel in from the left.
    void EventTowerButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Width() const;

    EventToken trialToken_ = 0;
    EventToken eventToken_ = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};
