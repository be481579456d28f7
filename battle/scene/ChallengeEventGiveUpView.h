#pragma once
// The give-up page of a lost challenge-event fight: the player gives up, which ends the battle as lost, or
// pays a revive and fights on. The gate view opens it by name and hears its give-up action while it is
// enabled; the revive goes through the gem confirmation and the revive command, whose local success revives
// the heroes and closes the page.

#include <cstdint>
#include <functional>
#include <string>

#include "base/Event.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/widgets/CostButton.h"

// The gem cost of the next revive: the battle settings' revive cost at the battle's revive count (the last
// cost for higher counts), recomputed whenever the model view updates its data.
class ChallengeEventGiveUpModelView : public ModelViewBase {
public:
    int32_t NeedGems = 0;
    void UpdateInternalData() override;
};

class ChallengeEventGiveUpView : public AbstractUiViewBase<ChallengeEventGiveUpModelView> {
public:
    static constexpr const char* Name = "ChallengeEventGiveUpView";
    // The revive button shows only for a cost up to this many gems.
    static constexpr int32_t MaxReviveGems = 150;

    engine::Ref<engine::Button> GiveUpButton;
    engine::Ref<CostButton> ReviveButton;
    // What giving up does: raised when the player gives up.
    static inline Event<> GiveUpAction;

    std::string ViewName() const override { return Name; }
    // Both from the screen registry.
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // The back key gives up.
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    // Runs the give-up action, then closes the page.
    void GiveUpButtonClick();
    // With enough gems: the battle interface's continue-fight action, then the gem confirmation of the
    // revive; without: the gem-shortage dialogue. The page stays open beneath either.
    void ReviveButtonClick(CostResult result, int32_t stillNeeded, PlayerResourceEnum resource);
    // The local success of "revive" only: the cost counts as spent in this battle, the heroes revive and the
    // page closes.
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& info);

    // Soft reload.
    static void ResetStaticFields() { GiveUpAction.Clear(); }
    // The screen's component type with its fields.
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _giveUpToken = 0;
    EventToken _reviveToken = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};
