#pragma once
// The challenge battle's entry component, placed in a host screen: invisible and untouchable while no season
// is fighting, greyed while its results are out, with the countdown of the phase and a red point while the
// stage in progress can be fought. A click opens the main screen while fighting and the refreshing pop-up
// while the results are out.

#include <cstdint>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class RedPointButton;
class ShowTimeText;
namespace engine {
class CanvasGroup;
}

class ChallengeBattleEntryModelView : public ModelViewBase {
public:
    int64_t LeftTime = 0;
    int32_t Status = 0;  // the season phase: 0 none, 1 fighting, 2 results
    bool CanFight = false;

    // Recomputes (the countdown reached 0).
    void Refresh() { InvokeDataChangeEvent(); }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

class ChallengeBattleEntryView : public ViewBase<ChallengeBattleEntryModelView> {
public:
    static constexpr const char* Name = "ChallengeBattleEntryView";

    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<RedPointButton> Button;
    engine::Ref<ShowTimeText> CountDownTime;

    void OnClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _click = 0;
};
