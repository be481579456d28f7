/*
 * Offers a gem revive or a give-up after a lost fight. The price comes from the battle state
 * through the model view and feeds the button, the confirmation and the gem count kept for the
 * battle. Handlers are attached on enable and detached on disable. A revive takes two steps: the
 * click only opens a dialogue, and the battle model changes later, when the revive command reports
 * its local success through a static event.
 */
#include "battle/scene/ChallengeEventGiveUpView.h"

#include <memory>

#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/units/Attacker.h"
#include "battle/presentation/BattleUiView.h"
#include "foundation/I18N.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/settings/BattleSetting.h"
#include "net/CommandChangeInfo.h"
#include "platform/engine/ComponentFields.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/BuildingParams.h"

void ChallengeEventGiveUpModelView::UpdateInternalData() {
    // The price is a snapshot: Refresh, the revive click and the success handler all read this
    // field, so they agree until the data is updated again.
    NeedGems = Attacker::BattleSetting().GetPveReviveGemCost(AbstractBattleCommand::BattleData().ReviveNumber);
}

std::string ChallengeEventGiveUpView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum ChallengeEventGiveUpView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

std::function<void()> ChallengeEventGiveUpView::BeClosedByEscapeBtnEvent() {
    // The callback holds a reference instead of the bare page pointer, so a call that comes after
    // the page is gone does nothing.
    return [ref = engine::Ref<ChallengeEventGiveUpView>(this)] {
        if (ChallengeEventGiveUpView* view = ref.Get()) view->GiveUpButtonClick();
    };
}

void ChallengeEventGiveUpView::BeforeBaseOnEnable() {
    // A token of 0 means not attached. The check keeps a repeated enable from adding a second
    // handler, which would raise the give-up action twice for one click.
    if (engine::Button* button = GiveUpButton.Get(); button && !_giveUpToken)
        _giveUpToken = button->onClick.AddListener([this] { GiveUpButtonClick(); });
    if (CostButton* revive = ReviveButton.Get(); revive && !_reviveToken)
        _reviveToken =
            revive->CostAction.Add([this](CostResult result, int32_t stillNeeded, PlayerResourceEnum resource) {
                ReviveButtonClick(result, stillNeeded, resource);
            });
    // Scoped: a page destroyed without being disabled leaves no handler on the static event.
    if (!_success.Active())
        _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
                CommandExecuteSuccess(command, kind, info);
            });
}

void ChallengeEventGiveUpView::BeforeBaseOnDisable() {
    if (engine::Button* button = GiveUpButton.Get(); button && _giveUpToken)
        button->onClick.RemoveListener(_giveUpToken);
    // Zeroed even when the button no longer exists, because a leftover token would stop the next
    // enable from attaching the handler.
    _giveUpToken = 0;
    if (CostButton* revive = ReviveButton.Get(); revive && _reviveToken) revive->CostAction.Remove(_reviveToken);
    _reviveToken = 0;
    _success.Reset();
}

void ChallengeEventGiveUpView::Refresh() {
    const int32_t needGems = ModelView().NeedGems;
    CostButton* revive = ReviveButton.Get();
    if (!revive) return;
    // The limit is inclusive: a cost of 150 keeps the button, 151 hides it and leaves giving up as
    // the choice on this page.
    revive->GetNode()->SetActive(needGems <= MaxReviveGems);
    revive->SetData(PlayerResourceEnum::Gem, needGems, I18N::GetString("ui_revive"));
}

void ChallengeEventGiveUpView::GiveUpButtonClick() {
    GiveUpAction.Invoke();
    CloseMethod();
}

void ChallengeEventGiveUpView::ReviveButtonClick(CostResult result, int32_t /*stillNeeded*/,
                                                 PlayerResourceEnum /*resource*/) {
    // Neither branch touches the battle model or the gem count; both wait for
    // CommandExecuteSuccess.
    const int32_t needGems = ModelView().NeedGems;
    if (result == CostResult::Success) {
        BattleUiView::ContinueFight.Invoke();
        ViewHelper::ShowBuildingConfirmCostGemView(UseView::OnFight, std::string(), WantedType::None, needGems, nullptr,
                                                   {});
        return;
    }
    ViewHelper::ShowGemNotEnoughResourceView(needGems, nullptr);
}

void ChallengeEventGiveUpView::CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                                     const CommandChangeInfo& /*info*/) {
    // The static event reports other commands and other stages too, so both the stage and the
    // command name must match before gems are counted and the heroes revived.
    if (kind != AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) return;
    if (command.Name() != std::string(PveReviveConsumeGemCommand::WireName)) return;
    BattleData& battle = AbstractBattleCommand::BattleData();
    // Adds the price noted in the model view instead of looking it up again, so the sum matches
    // what the confirmation was given.
    battle.UserUseGemsNumberInLatestBattle += ModelView().NeedGems;
    ReviveCommand revive;
    BattleState::UpdateState(&revive);
    CloseMethod();
}

void ChallengeEventGiveUpView::RegisterType() {
    auto& type = RegisterScreenType<ChallengeEventGiveUpView>(Name);
    engine::AddField(type, "GiveUpButton", &ChallengeEventGiveUpView::GiveUpButton);
    engine::AddField(type, "ReviveButton", &ChallengeEventGiveUpView::ReviveButton);
}
