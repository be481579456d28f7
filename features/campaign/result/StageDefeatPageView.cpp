/*
 * Drives the page shown after a lost battle: give up, go and strengthen the team, fight again, or
 * pay for a revive. Every way of leaving passes through GiveUpButtonClick, while _closeActionEnum
 * remembers where the player wanted to go; FightFailedCommandReceived then closes the battle,
 * switches the scene and opens that destination. _waitingForReply links the two halves and blocks
 * further input in between. A revive takes a separate path: ReviveButtonClick asks for
 * confirmation, and ReviveProcess runs when the gem command reports its local check as passed.
 */
#include "features/campaign/result/StageDefeatPageView.h"

#include <algorithm>
#include <memory>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "battle/flow/FightFailedCommand.h"
#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/presentation/BattleUiModelView.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/scene/BattleSceneView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/history/HistoryStageItemModelView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsWanted.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/TeamData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/HeroParams.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

namespace {

void Open(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

// The team editor on the lost stage, as the win page's fight again opens it: the editor's mode, the stage and
// mode last challenged, and the player's world team ("0" without one).
void OpenTeamEditorForLastStage() {
    std::string teamId = "0";
    // A missing user, dictionary or world team entry each leave the id at "0".
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        user && user->TeamTypeDictionary)
        if (const std::string* team = user->TeamTypeDictionary->get(GdsEnumTeamType::WorldTeam)) teamId = *team;
    Open("EditTeamPage", std::make_shared<EditTeamPageParam>(
                             EditTeamPageModelView::EditTeamPageMode(), CommonData::LastChallengeStageId,
                             EditTeamPageModelView::ModesDataId.value_or(""), teamId, static_cast<GdsEnumArenaType>(-1),
                             std::nullopt, std::nullopt, false));
}

}  // namespace

// The escape key takes the same path as the give-up button. The Ref lets the returned function
// outlive the page without touching it.
std::function<void()> StageDefeatPageView::BeClosedByEscapeBtnEvent() {
    return [ref = engine::Ref<StageDefeatPageView>(this)] {
        if (StageDefeatPageView* view = ref.Get()) view->GiveUpButtonClick();
    };
}

void StageDefeatPageView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. A pair sets
    // both flags and a lone bool clears the daily one; any other parameter, an empty one included,
    // leaves both flags as they were.
    if (const auto* pair = std::any_cast<std::pair<bool, bool>>(&param)) {
        _isFromQuest = pair->first;
        _isNewDailyQuest = pair->second;
    } else if (const auto* fromQuest = std::any_cast<bool>(&param)) {
        _isFromQuest = *fromQuest;
        _isNewDailyQuest = false;
    }
}

void StageDefeatPageView::BeforeBaseOnEnable() {
    // Each token is kept with its button because BeforeBaseOnDisable needs both to remove the
    // listener. The actions capture a bare this, so they must not stay registered longer than the
    // page is enabled.
    auto listen = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        listeners_.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    listen(GiveUpButton, [this] { GiveUpButtonClick(); });
    listen(GoLevelupHeroButton, [this] { LevelUpButtonClick(); });
    listen(GoBreakThroughButton, [this] { BreakThroughButtonClick(); });
    listen(GoSummonButton, [this] { SummonButtonClick(); });
    listen(ReviveButton, [this] { ReviveButtonClick(); });
    listen(ReFightButton, [this] { ReFightButtonClick(); });
    _failReceived = ViewRespondListener::BattleFailReceiveEvent.Subscribe([this] { FightFailedCommandReceived(); });
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            CommandExecuteSuccess(command, kind, info);
        });
    // A refused "fight_failed" brings no reply event; without this the mask would stay for good.
    _failed = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t code) {
            // The event covers commands of other kinds too, so just a failed FightFailedCommand
            // that this page is waiting for gets through.
            if (!_waitingForReply || !dynamic_cast<FightFailedCommand*>(&command)) return;
            engine::Log::Warning("StageDefeatPageView: \"fight_failed\" failed with " + std::to_string(code) +
                                 "; leaving without its reply");
            FightFailedCommandReceived();
        });
}

// Undoes what BeforeBaseOnEnable set up, so enabling the page again does not register a click
// twice. Clearing the waiting flag keeps a reopened page from ignoring its buttons.
void StageDefeatPageView::BeforeBaseOnDisable() {
    for (auto& [button, token] : listeners_) Utility::RemoveButtonClickListener(button, token);
    listeners_.clear();
    _failReceived.Reset();
    _success.Reset();
    _failed.Reset();
    _waitingForReply = false;
}

void StageDefeatPageView::Refresh() {
    const StageDefeatPageModelView& model = ModelView();
    // Forgets an earlier choice, so a plain give-up leads to no extra page.
    _closeActionEnum = CloseActionEnum::DoNothing;
    if (engine::Button* revive = ReviveButton.Get()) revive->GetNode()->SetActive(model.ShowReviveButton);
    if (engine::Text* cost = NeedGems.Get()) {
        cost->text = std::to_string(model.NeedGems);
        cost->color = model._hasEnoughGems ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    }
}

void StageDefeatPageView::GiveUpButtonClick() {
    // One lost fight is given up once: while its "fight_failed" reply is awaited the back key and the buttons
    // do nothing.
    if (_waitingForReply) return;
    if (BattleSceneView::IsBattleLogUrlNullOrEmpty()) {
        // Raised before the send because the failure handler ignores a failure that comes while
        // the flag is down.
        _waitingForReply = true;
        BattleUiModelView::SendFightFailedCommand(UserDataUpdateManager::Time, nullptr, false);
    }
    ViewHelper::ShowCommonMask(true);
}

// The first choice wins: if the player taps summon and then level up before the reply, the second
// tap returns here and the summon page is still what opens.
void StageDefeatPageView::GiveUpWith(CloseActionEnum action) {
    if (_waitingForReply) return;
    _closeActionEnum = action;
    GiveUpButtonClick();
}

void StageDefeatPageView::ReFightButtonClick() { GiveUpWith(CloseActionEnum::Refight); }
void StageDefeatPageView::LevelUpButtonClick() { GiveUpWith(CloseActionEnum::HeroPage); }
void StageDefeatPageView::BreakThroughButtonClick() { GiveUpWith(CloseActionEnum::GoHeroDetailView); }
void StageDefeatPageView::SummonButtonClick() { GiveUpWith(CloseActionEnum::GoSummon); }

// Positions are text, so they are compared as numbers: "2" comes before "10", although it sorts
// after it as a string. Equal numbers keep the hero met first, and a team without a readable
// position gives nullopt.
std::optional<std::string> StageDefeatPageView::FirstHeroByPosition(const TeamData& team) {
    std::optional<std::pair<int32_t, std::string>> first;
    for (const auto& [position, heroId] : team.Heroes) {
        const std::optional<int32_t> number = base::TryParseInt32(position);
        if (!number) {
            engine::Log::Error("StageDefeatPageView: the team position \"" + position + "\" is no number; skipped");
            continue;
        }
        if (!first || *number < first->first) first.emplace(*number, heroId);
    }
    if (!first) return std::nullopt;
    return first->second;
}

// Runs on the fail reply and also when the command was refused, so the player leaves the page
// either way. The scene is switched before pages are opened. For an ordinary quest with the hero
// list chosen, the order is City, QuestStageListView, HeroListPage.
void StageDefeatPageView::FightFailedCommandReceived() {
    _waitingForReply = false;
    // Read before closing: the page's state may be reset once it is gone.
    const bool fromQuest = _isFromQuest;
    const bool newDailyQuest = _isNewDailyQuest;
    const CloseActionEnum action = _closeActionEnum;
    ViewHelper::ShowCommonMask(false);
    ViewHelper::CloseBattleUiView();
    CloseMethod();
    SceneController::SwitchToScene(fromQuest ? SceneEnum::City : SceneEnum::Map);
    if (fromQuest) Open(newDailyQuest ? "DailyQuestStageListView" : "QuestStageListView");
    // A history team ends in the city with its book open, even if the switch above went to the
    // map.
    if (EditTeamPageModelView::IsHistoryTeam()) {
        SceneController::SwitchToScene(SceneEnum::City);
        Open("BookView", HistoryStageItemModelView::SelectProvinceIndex);
    }
    switch (action) {
        // With no battle team, or no hero found in it, the player stays in the scene without a
        // further page.
        case CloseActionEnum::GoHeroDetailView: {
            std::optional<std::string> hero;
            if (CommonData::InBattleTeam) hero = FirstHeroByPosition(*CommonData::InBattleTeam);
            if (hero) ViewHelper::OpenHeroDetailPage(std::nullopt, *hero, "");
            break;
        }
        case CloseActionEnum::HeroPage:
            Open("HeroListPage", HeroListPageType::Hero);
            break;
        case CloseActionEnum::GoSummon:
            Open("SummonView");
            break;
        // Fight again does what it says: the team editor on the lost stage.
        case CloseActionEnum::Refight:
            OpenTeamEditorForLastStage();
            break;
        case CloseActionEnum::DoNothing:
            break;
    }
}

void StageDefeatPageView::ReviveButtonClick() {
    BattleUiView::ContinueFight.Invoke();
    StageDefeatPageModelView& model = ModelView();
    // HasEnoughGems recomputes the model first, so model.NeedGems below is the current price and
    // not the one from the last refresh. Confirming does not revive from here;
    // CommandExecuteSuccess picks that up.
    if (model.HasEnoughGems())
        ViewHelper::ShowBuildingConfirmCostGemView(UseView::OnFight, std::string(), WantedType::None, model.NeedGems,
                                                   nullptr, {});
    else
        ViewHelper::ShowGemNotEnoughResourceView();
}

void StageDefeatPageView::CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                                const CommandChangeInfo& /*info*/) {
    // Success events of other kinds are dropped, so a later one for the same command does not
    // start a second revive.
    if (kind != AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) return;
    // Building a std::string makes this a comparison of the text, not of pointers.
    if (command.Name() != std::string(PveReviveConsumeGemCommand::WireName)) return;
    ReviveProcess();
}

void StageDefeatPageView::ReviveProcess() {
    Open("BattleUiPage");
    ViewHelper::ShowComboAttackEffect();
    ViewHelper::AfterShowBattleUiView();
    BattleData& battle = AbstractBattleCommand::BattleData();
    // Priced at the revive count as it stands before the revive command is applied below, so the
    // amount recorded belongs to this revive and not the next.
    const int32_t cost = StageDefeatPageModelView::ReviveCost(battle.ReviveNumber);
    // WrapAdd wraps on overflow, where a plain signed addition would be undefined.
    battle.UserUseGemsNumberInLatestBattle = base::WrapAdd(battle.UserUseGemsNumberInLatestBattle, cost);
    ReviveCommand revive;
    BattleState::UpdateState(&revive);
}

// Names and members are paired by hand here, so a new widget field needs its own line to be
// registered.
void StageDefeatPageView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<StageDefeatPageView>(Name);
    AddField(type, "GiveUpButton", &StageDefeatPageView::GiveUpButton);
    AddField(type, "GoLevelupHeroButton", &StageDefeatPageView::GoLevelupHeroButton);
    AddField(type, "GoBreakThroughButton", &StageDefeatPageView::GoBreakThroughButton);
    AddField(type, "GoSummonButton", &StageDefeatPageView::GoSummonButton);
    AddField(type, "ReviveButton", &StageDefeatPageView::ReviveButton);
    AddField(type, "NeedGems", &StageDefeatPageView::NeedGems);
    AddField(type, "ReFightButton", &StageDefeatPageView::ReFightButton);
}
