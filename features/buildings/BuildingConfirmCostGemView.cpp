/*
 * Confirms a gem payment and routes it to the feature that asked for it. SetData copies the
 * opener's record into the view and its model view, and setting the use last makes the model
 * ready. Each OnUpdate hands in the server time, from which a building skip is priced again, and
 * Refresh writes the texts for the current use. ConfirmBtnClick branches on the same use and then
 * closes. For a building skip the opener's stored action runs from SkipSuccessEvent instead, once
 * the command has gone out.
 */
#include "features/buildings/BuildingConfirmCostGemView.h"

#include <memory>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "features/buildings/commands/BuildingWorkSkipCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"

namespace {

// Wire names of commands of other features that the pop-up builds through the command catalogue.
constexpr const char* SkipWantedCommand = "skip_wanted";
constexpr const char* TournamentReviveCommand = "tournament_revive";

// Hands the command back unchanged, null included, so a caller can log and test it within one if.
// The name is passed separately because a null command cannot tell its own.
std::shared_ptr<AbstractCommand> CreateOrLog(const std::shared_ptr<AbstractCommand>& command, const char* name) {
    if (!command)
        engine::Log::Error(std::string("BuildingConfirmCostGemView: the command \"") + name +
                           "\" is not registered; nothing is sent");
    return command;
}

}  // namespace

void BuildingConfirmCostGemModelView::SetUseView(::UseView useView) { SetValue(_useView, useView, true); }

void BuildingConfirmCostGemModelView::SetTime(int64_t time) {
    // For uses without a building the clock is dropped, so the passing of time raises no notice
    // and the opener's price stays as given.
    if (!BuildingId.empty()) SetValue(_time, time);
}

// Replaces the price the opener gave for the use Building with one computed from the user's data
// and _time. Without a user both BuildingData and CostGem keep their last values.
void BuildingConfirmCostGemModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // The other uses are priced by the feature that opens the pop-up.
    if (_useView != ::UseView::Building) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // The lookup yields null when the user has no building table or the id is not in it. Copying
    // the shared pointer on the next line keeps the building alive apart from the table.
    const std::shared_ptr<::BuildingData>* found = user->Buildings ? user->Buildings->get(BuildingId) : nullptr;
    BuildingData = found ? *found : nullptr;
    CostGem = UserData::GetSkipBuildingWorkGemNumber(*user, BuildingId, _time);
}

// Going back to None makes DataReady false until the next SetData. BuildingId and CostGem keep
// their old values meanwhile, but Refresh returns at once for None and does not show them.
void BuildingConfirmCostGemModelView::Deactivate() {
    ModelViewBase::Deactivate();
    SetUseView(::UseView::None);
}

std::string BuildingConfirmCostGemView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum BuildingConfirmCostGemView::ViewLayer() const {
    return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup);
}

// The any must hold exactly a std::shared_ptr<UiViewParam>, since any_cast does not convert
// between pointer types; a pointer stored under the derived type is ignored. On a mismatch the
// earlier action and model values stay untouched.
void BuildingConfirmCostGemView::SetData(const std::any& param) {
    const auto* base = std::any_cast<std::shared_ptr<UiViewParam>>(&param);
    const auto record = base ? std::dynamic_pointer_cast<ConfirmCostGemViewParam>(*base) : nullptr;
    if (!record) return;
    _confirmAction = record->ConfirmAction;
    _confirmActionNeedData = record->ConfirmActionNeedData;
    _summonIsTen = record->SummonIsTen;
    BuildingConfirmCostGemModelView& model = ModelView();
    // Must come before SetTime, which discards the time while BuildingId is empty.
    model.BuildingId = record->BuildingId;
    model.WantedType = record->WantedType;
    model.CostGem = record->CostGem;
    // A skip is priced at the time of opening, before the first frame hands in the clock.
    model.SetTime(Foundation::Utility::GetServerTimeStamp());
    // Last: setting the use makes the model view ready and announces the change.
    model.SetUseView(record->UseView);
}

// A token of 0 means not subscribed, so a second enable without a disable between adds no second
// listener. Both lambdas capture this, which is why BeforeBaseOnDisable has to remove them.
void BuildingConfirmCostGemView::BeforeBaseOnEnable() {
    if (LabelButton* confirm = ConfirmButton.Get(); confirm && !_confirmToken)
        _confirmToken = PlinthUtils::Utility::AddButtonClickListener(confirm->Btn, [this] { ConfirmBtnClick(); });
    if (!_sendOutToken)
        _sendOutToken = AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { SkipSuccessEvent(c); });
}

void BuildingConfirmCostGemView::BeforeBaseOnDisable() {
    if (LabelButton* confirm = ConfirmButton.Get(); confirm && _confirmToken)
        PlinthUtils::Utility::RemoveButtonClickListener(confirm->Btn, _confirmToken);
    _confirmToken = 0;
    if (_sendOutToken) AbstractCommand::RequestSendOutEvent.Remove(_sendOutToken);
    _sendOutToken = 0;
    // Lets the next opening report its tutorial step again.
    _appearAnimCompleted = false;
}

// The clock goes in on every update, while the tutorial step is announced once per opening, when
// the first layer's "PopupAppear" state has played to its end (progress 1.0).
void BuildingConfirmCostGemView::OnUpdate() {
    ModelView().SetTime(Foundation::Utility::GetServerTimeStamp());
    if (_appearAnimCompleted) return;
    if (PlinthUtils::Utility::CheckAnimationStateProgress(Animator, "PopupAppear", 1.0f, 0)) {
        _appearAnimCompleted = true;
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::SkipOrNot);
    }
}

void BuildingConfirmCostGemView::Refresh() {
    const BuildingConfirmCostGemModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string price = std::to_string(model.CostGem);
    // Takes text keys, not finished texts; both are looked up through I18N.
    const auto setTexts = [this](const char* title, const char* content) {
        PlinthUtils::Utility::SetTextContent(TitleText, I18N::GetString(title));
        PlinthUtils::Utility::SetTextContent(ContentText, I18N::GetString(content));
    };
    switch (model.UseView()) {
        case ::UseView::None: return;
        case ::UseView::Building:
            if (LabelButton* confirm = ConfirmButton.Get()) confirm->SetText(price);
            // With no building named only the button's price has been written; title, content and
            // gems held stay as they were.
            if (model.BuildingId.empty()) return;
            // The work has ended (or ends for free): nothing is left to buy.
            if (model.CostGem == 0) {
                // Also reached while the pop-up is open: the price is computed again as time moves
                // on, and the update that brings it to 0 closes the view.
                CloseMethod();
                return;
            }
            setTexts("ui_skip", "ui_transaction_confirm");
            break;
        case ::UseView::OnFight: setTexts("stage_defeated_buy_chance_title", "stage_defeated_buy_chance_info"); break;
        case ::UseView::Wanted: setTexts("ui_skip", "ui_transaction_confirm"); break;
        // A use without a case of its own gets the claim title, among them Summon, EventDraw,
        // BpLevel and TournamentRevive. A new use lands here too until it is given a case.
        default: setTexts("ui_claim", "ui_transaction_confirm"); break;
    }
    PlinthUtils::Utility::SetTextContent(GemsText, std::to_string(user ? user->GetGem() : 0));
    if (LabelButton* confirm = ConfirmButton.Get()) confirm->SetText(price);
}

void BuildingConfirmCostGemView::ConfirmBtnClick() {
    StartupHooks::PlayBaseSound("CostButtonClick");
    const BuildingConfirmCostGemModelView& model = ModelView();
    // A copy and not a reference, so this user stays alive through the commands below even if
    // UserDataInstance is replaced meanwhile.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const int64_t gems = user ? user->GetGem() : 0;
    switch (model.UseView()) {
        case ::UseView::Building:
            // The opener's action is not called here. SkipSuccessEvent calls it when the command
            // is announced as sent out, and it hears that only while the view is subscribed.
            if (user) std::make_shared<BuildingWorkSkipCommand>(now, user, model.BuildingId)->Execute();
            break;
        case ::UseView::Wanted:
            ViewHelper::ShowCommonMask(true);
            if (auto command = CreateOrLog(CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, ::WantedType>(
                                               SkipWantedCommand, now, user, model.WantedType),
                                           SkipWantedCommand))
                command->Execute();
            break;
        case ::UseView::OnFight:
            if (user) {
                // The count travels through a static member and not as an argument, so it is set
                // before the command is built and executed.
                PveReviveConsumeGemCommand::ReviveCount = AbstractBattleCommand::BattleData().ReviveNumber;
                std::make_shared<PveReviveConsumeGemCommand>(now, user)->Execute();
            }
            break;
        case ::UseView::Summon:
            // The pointer form of any_cast gives null instead of throwing when the opener stored
            // something other than a string; no event is raised then.
            if (const auto* summonId = std::any_cast<std::string>(&_confirmActionNeedData);
                summonId && IsConfirmSummon.Count() > 0)
                IsConfirmSummon.Invoke(_summonIsTen, *summonId);
            break;
        // The field that holds the pull kind for a summon carries the number of draws here.
        case ::UseView::EventDraw: IsConfirmEventDraw.Invoke(_summonIsTen); break;
        case ::UseView::BpLevel: IsConfirmBpLevel.Invoke(); break;
        case ::UseView::OneTimePackage:
        case ::UseView::RefreshAllianceTask:
            // With a price of 300 and 120 gems held, the player is shown a shortage of 180 and the
            // action is not run. Exactly 300 gems is enough. Without a user the gems count as 0.
            if (gems < model.CostGem)
                ViewHelper::ShowGemNotEnoughResourceView(model.CostGem - gems);
            else if (_confirmAction)
                _confirmAction(std::any());
            break;
        case ::UseView::TournamentRevive:
            if (auto command = CreateOrLog(
                    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>(TournamentReviveCommand, now, user),
                    TournamentReviveCommand)) {
                // The rule check is asked first so that a refusal shows its code instead of reaching the routing.
                if (const int32_t code = command->GetResultCode(); code != 0) {
                    // The code becomes part of the text key: 7 looks up "error_7". The command is
                    // not executed, and the pop-up still closes.
                    if (CommonNoticeTip::ShowNoticeTipAction.Count() > 0)
                        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("error_" + std::to_string(code)),
                                                                    false);
                } else {
                    command->Execute();
                }
            }
            break;
        case ::UseView::ExchangeShop:
            if (_confirmAction) _confirmAction(std::any());
            break;
        case ::UseView::None: break;
    }
    CloseMethod();
}

// The event reports commands of every kind, so the name picks out the skip; a command without a
// name is passed over. The stored argument goes to the action just as SetData received it.
void BuildingConfirmCostGemView::SkipSuccessEvent(AbstractCommand& command) {
    const std::optional<std::string> name = command.Name();
    if (!name || *name != BuildingWorkSkipCommand::Command || !_confirmAction) return;
    _confirmAction(_confirmActionNeedData);
}

// The events are static and keep their listeners when a view goes away. Clearing drops the
// listeners of all screens at once, so each must subscribe again to hear later confirmations.
void BuildingConfirmCostGemView::ResetStaticFields() {
    IsConfirmSummon.Clear();
    IsConfirmEventDraw.Clear();
    IsConfirmBpLevel.Clear();
}

void BuildingConfirmCostGemView::RegisterType() {
    auto& type = RegisterScreenType<BuildingConfirmCostGemView>(Name);
    // Added with |= to keep the phases RegisterScreenType has set; OnUpdate depends on this one
    // for the clock and the tutorial step.
    type.phases |= engine::PhaseUpdate;
    engine::AddField(type, "GemsText", &BuildingConfirmCostGemView::GemsText);
    engine::AddField(type, "ConfirmButton", &BuildingConfirmCostGemView::ConfirmButton);
    engine::AddField(type, "TitleText", &BuildingConfirmCostGemView::TitleText);
    engine::AddField(type, "ContentText", &BuildingConfirmCostGemView::ContentText);
    engine::AddField(type, "Animator", &BuildingConfirmCostGemView::Animator);
}
