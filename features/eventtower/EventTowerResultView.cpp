/*
 * Presents the outcome of a tower fight and leads the player on from it. The model copies the
 * settlement that the fight-end command keeps in a static pointer, and raises its data change
 * event when that command's response comes in. The screen draws from the model's copy, so a
 * settlement that is already there is shown at once and a late one on the redraw. Leaving by
 * button or back key runs the same method, which ends on the tower screen.
 */
#include "features/eventtower/EventTowerResultView.h"

#include <utility>

#include "battle/flow/FightSettlement.h"
#include "features/eventtower/EventTowerFightEndCommand.h"
#include "features/eventtower/TowerBattleReplay.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/Yield.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventTowerViewIps.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

// ---- Model -------------------------------------------------------------------------------------------------------

void EventTowerResultModelView::Activate() {
    // The event reports other commands and other phases too, hence the test on both kind and wire
    // name. Building a std::string makes the name test compare characters, not pointers.
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                command.Name() == std::string(EventTowerFightEndCommand::WireName))
                InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void EventTowerResultModelView::Deactivate() {
    // The callback holds a bare this, so the subscription has to end with the model's active time.
    success_.Reset();
    ModelViewBase::Deactivate();
}

void EventTowerResultModelView::UpdateInternalData() {
    const std::shared_ptr<EventTowerFightSettlement>& settlement = EventTowerFightEndCommand::FightSettlement;
    // Without a settlement only this flag changes; the fields copied earlier keep their values.
    ReturnBack = settlement != nullptr;
    if (!settlement) return;
    _settlement = settlement;
    IsWin = settlement->IsWin;
    Reward = settlement->FightAward;
    EventTowerId = settlement->EventTowerId;
    StageIndex = settlement->StageIndex;
    EnemyScore = settlement->EnemyScore;
    HealthScore = settlement->HealthScore;
    TimeScore = settlement->TimeScore;
    MatchScore = settlement->MatchScore;
    TotalScore = settlement->TotalScore;
}

void EventTowerResultModelView::ClearData() {
    // Refresh tests this pointer, so from here on it takes the waiting path and the leftover
    // scores are not drawn.
    _settlement = nullptr;
    ReturnBack = false;
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void EventTowerResultView::Refresh() {
    const EventTowerResultModelView& model = ModelView();
    // The waiting state is set first, so the early return below leaves the mask up and replay
    // hidden.
    ViewHelper::ShowCommonMask(true);
    if (engine::Button* replay = ReplayButton.Get()) replay->GetNode()->SetActive(false);
    // The mask stays up until the fight-end reply brings the settlement.
    if (!model._settlement) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (engine::Button* replay = ReplayButton.Get()) replay->GetNode()->SetActive(user && user->BattleLogEventTower());
    ViewHelper::ShowCommonMask(false);

    // Both outcomes are written on each draw, so a reused screen does not keep the nodes of the
    // fight before.
    Utility::SetNodeShow(ScoreRoot, model.IsWin);
    Utility::SetNodeShow(WinBg, model.IsWin);
    Utility::SetNodeShow(WinAnim, model.IsWin);
    Utility::SetNodeShow(LoseBg, !model.IsWin);
    Utility::SetNodeShow(LoseAnim, !model.IsWin);
    if (UiYield* rewards = RewardList.Get()) rewards->Init(model.Reward, false, nullptr, true);
    // Rewards are filled for a loss as well; the scores are not, since ScoreRoot is hidden then.
    if (!model.IsWin) return;
    Utility::SetTextContent(EnemyScoreText, model.EnemyScore);
    Utility::SetTextContent(HealthScoreText, model.HealthScore);
    Utility::SetTextContent(TimeScoreText, model.TimeScore);
    Utility::SetTextContent(MatchScoreText, model.MatchScore);
    Utility::SetTextContent(TotalScoreText, model.TotalScore);
}

std::function<void()> EventTowerResultView::BeClosedByEscapeBtnEvent() {
    // The returned function may outlive the screen, so it holds a Ref and does nothing once the
    // view is gone.
    return [ref = engine::Ref<EventTowerResultView>(this)] {
        if (EventTowerResultView* view = ref.Get()) view->OnNextButtonClick();
    };
}

void EventTowerResultView::OnNextButtonClick() {
    // Copied by value before closing, so the id used at the end does not depend on the model after
    // the screen has shut.
    const std::string towerId = ModelView().EventTowerId;
    CloseMethod();
    // The log is static and would outlast this screen, so it is cleared before the scene changes.
    CommonData::InReplayBattleLog = nullptr;
    SceneController::SwitchToScene(SceneController::LastScene);
    ViewHelper::CloseBattleUiView();
    auto ips = std::make_shared<EventTowerViewIps>();
    ips->EventTowerId = towerId;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(EventTowerViewIps::ViewName, ips);
}

void EventTowerResultView::OnReplayButtonClick() {
    StartRoutine(tower_battle_replay::Replay(Name, [ref = engine::Ref<EventTowerResultView>(this)] {
        if (EventTowerResultView* view = ref.Get()) view->CloseMethod();
    }));
}

void EventTowerResultView::AfterBaseOnEnable() {
    // A token of 0 means no listener is attached; the test keeps a repeated enable from adding a
    // second one.
    if (nextToken_ == 0) nextToken_ = Utility::AddButtonClickListener(NextButton, [this] { OnNextButtonClick(); });
    if (replayToken_ == 0)
        replayToken_ = Utility::AddButtonClickListener(ReplayButton, [this] { OnReplayButtonClick(); });
}

void EventTowerResultView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(NextButton, nextToken_);
    Utility::RemoveButtonClickListener(ReplayButton, replayToken_);
    // Without this reset the next enable would skip both buttons and they would stay dead.
    nextToken_ = replayToken_ = 0;
}

void EventTowerResultView::Register() {
    using engine::AddField;
    using V = EventTowerResultView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ScoreRoot", &V::ScoreRoot);
    AddField(type, "WinBg", &V::WinBg);
    AddField(type, "LoseBg", &V::LoseBg);
    AddField(type, "WinAnim", &V::WinAnim);
    AddField(type, "LoseAnim", &V::LoseAnim);
    AddField(type, "RewardList", &V::RewardList);
    AddField(type, "EnemyScoreText", &V::EnemyScoreText);
    AddField(type, "HealthScoreText", &V::HealthScoreText);
    AddField(type, "TimeScoreText", &V::TimeScoreText);
    AddField(type, "MatchScoreText", &V::MatchScoreText);
    AddField(type, "TotalScoreText", &V::TotalScoreText);
    AddField(type, "ReplayButton", &V::ReplayButton);
    AddField(type, "NextButton", &V::NextButton);
}
