#pragma once
// One fixed entry of the PVE hub (quest, trial tower, history, world boss or event tower), chosen by the kind set
// in the template. It shows its model's progress or locked text, red point and countdown, rotates the names of
// the running quests on the quest entry, and opens the mode's screen on a tap (a tip while it is locked).

#include <cstdint>

#include "base/Event.h"
#include "features/quest/hub/PveListModelViews.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class AsynchronousLoadSpriteComponent;
class ShowTimeText;

class PveListItemView : public ViewBase<PveListItemModelView> {
public:
    // Template data: which entry this is.
    PveListItemEnum Type = PveListItemEnum::Quest;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Text> LockedText;
    engine::Ref<engine::Text> LeftTimeInfoText;
    engine::Ref<engine::Text> WorldBossRankText;
    engine::Ref<engine::Text> WorldBossServerLockedText;
    engine::Ref<engine::Button> ItemButton;
    engine::NodeRef EventGoingMark;
    engine::NodeRef RedPointObject;
    engine::Ref<engine::Image> BannerImg;
    engine::Ref<::ShowTimeText> LeftTime;
    engine::Ref<AsynchronousLoadSpriteComponent> IconImage;
    // Seconds each quest name stays, and seconds of each half of the fade between two names.
    float AnimSleepTime = 2.0f;
    float FadeAnimInterval = 0.3f;

    void OnItemButtonClick();
    // The hub greys its world-boss entry outside the boss's view window; the entry keeps that grey on top of
    // its own locked grey, whichever of the two refreshes last.
    void SetOutsideWindowGray(bool gray);

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    void RefreshQuestView();
    void RefreshTrainTowerView();
    void RefreshBiography();
    void RefreshWorldBossView();
    void RefreshEventTowerView();
    // Greys the entry's content with the hub's window grey added.
    void SetGray(bool gray);
    // Starts the name rotation, stopping one already running so that the pace stays one name per sleep.
    void StartNameRotation();
    void StopNameRotation();
    engine::Routine ProgressTextAnim();
    // The name after `current` in the running quests; the first after the last or for a name not listed.
    std::string NextQuestName(const std::string& current);

    EventToken clickToken_ = 0;
    engine::RoutineHandle rotation_;
    bool ownGray_ = false;
    bool outsideWindowGray_ = false;
};
