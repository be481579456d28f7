#pragma once
// The defeat page "StageDefeatPageView" after a lost stage fight (campaign, quest, special quest, daily quest
// or history stage): a revive for gems that fights on, or giving up, which sends the fight-failed command and
// leaves only once its reply has come: to the map or the city, a quest list or the history book, and on to
// the hero list, a team hero's detail page, the summon screen or the team editor when one of those buttons
// gave up.
//
// Opened with (from a quest, is new daily quest), or with the from-quest flag alone.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/campaign/result/StageDefeatPageModelView.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class TeamData;

class StageDefeatPageView : public AbstractUiViewBase<StageDefeatPageModelView> {
public:
    static constexpr const char* Name = "StageDefeatPageView";

    // What to open once the fight is given up.
    enum class CloseActionEnum : int32_t {
        DoNothing = 0,
        GoHeroDetailView = 1,
        GoSummon = 2,
        Refight = 3,
        HeroPage = 4
    };

    engine::Ref<engine::Button> GiveUpButton;
    engine::Ref<engine::Button> GoLevelupHeroButton;
    engine::Ref<engine::Button> GoBreakThroughButton;
    engine::Ref<engine::Button> GoSummonButton;
    engine::Ref<engine::Button> ReviveButton;
    engine::Ref<engine::Text> NeedGems;
    engine::Ref<engine::Button> ReFightButton;

    bool _isFromQuest = false;
    bool _isNewDailyQuest = false;
    CloseActionEnum _closeActionEnum = CloseActionEnum::DoNothing;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The back key gives up.
    std::function<void()> BeClosedByEscapeBtnEvent() override;
    // A std::pair<bool, bool> (from a quest, new daily quest) or a bool (from a quest); anything else keeps both.
    void SetData(const std::any& param) override;

    // Sends the fight-failed command (not for a replay loaded from a log address) and holds the common mask
    // until its reply.
    void GiveUpButtonClick();
    void LevelUpButtonClick();
    void BreakThroughButtonClick();
    void SummonButtonClick();
    void ReFightButtonClick();
    // Cancels auto-fight, then the gem confirmation of the revive or, short of gems, the gem-shortage dialogue.
    void ReviveButtonClick();
    // The fight-failed reply (or, while waiting, its refusal): the page closes and the player moves on.
    void FightFailedCommandReceived();
    // The local success of "revive" only.
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& info);
    // The battle screen again, the cost into the battle's gem budget, and the battle's revive.
    void ReviveProcess();

    // The hero at the lowest numeric position of the team; positions that are no integer are skipped.
    static std::optional<std::string> FirstHeroByPosition(const TeamData& team);

    static void ResetStaticFields() {}
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void GiveUpWith(CloseActionEnum action);

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> listeners_;
    Event<>::Subscription _failReceived;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
    AbstractCommand::CommandExecuteFailEvent::Subscription _failed;
    bool _waitingForReply = false;
};
