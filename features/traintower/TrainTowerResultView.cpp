/*
 * Shows how a fight ended and takes the player out of the battle. The win flag comes in through
 * SetData, while the settlement is picked up from the static slot of TrainTowerFightEndCommand,
 * where UpdateInternalData turns it into the reward and the series score. The flag can be there
 * before the settlement, so the model listens for the command's reply and asks for another redraw.
 * Refresh paints from the model and the player's data, and the three ways out share LeaveBattleTo.
 */
#include "features/traintower/TrainTowerResultView.h"

#include <utility>

#include "battle/flow/FightSettlement.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "features/eventtower/TowerBattleReplay.h"
#include "features/hud/HudView.h"
#include "features/traintower/TrainTowerDetailParam.h"
#include "features/traintower/TrainTowerDetailView.h"
#include "features/traintower/TrainTowerFightCommands.h"
#include "features/traintower/TrainTowerWidgets.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/TrainTower.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

// ---- Model -------------------------------------------------------------------------------------------------------

void TrainTowerResultModelView::SetWin(std::optional<bool> win) {
    Win = win;
    // Set before the notice, so that whoever reacts to it finds DataReady true. An empty win flag
    // counts as data too.
    DataSetted = true;
    InvokeDataChangeEvent();
}

void TrainTowerResultModelView::Activate() {
    // The event is shared by all commands, so the kind and the wire name pick out the one reply
    // that matters here.
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                command.Name() == std::string(TrainTowerFightEndCommand::WireName))
                InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

// Win and DataSetted are left alone here; ClearData resets those two.
void TrainTowerResultModelView::Deactivate() {
    // The handler holds a bare this, so the subscription must not outlive the active model.
    success_.Reset();
    StageWinTimes = StageFailedTimes = 0;
    IsBossStage.reset();
    StageState.reset();
    // Clearing through the shared pointer empties the list for anyone still holding this Yield; a
    // plain reset would only drop the model's own reference.
    if (YieldResult) YieldResult->Items.clear();
    YieldResult = nullptr;
    ModelViewBase::Deactivate();
}

void TrainTowerResultModelView::ClearData() {
    Win.reset();
    // DataReady is false from here until the next SetWin.
    DataSetted = false;
}

void TrainTowerResultModelView::UpdateInternalData() {
    const std::shared_ptr<TrainTowerFightSettlement>& settlement = TrainTowerFightEndCommand::FightSettlement;
    // Returning here leaves YieldResult unset, and for a won fight Refresh takes a null one as the
    // sign to keep waiting.
    if (!settlement) return;
    Settlement = settlement;
    IsNewStage = settlement->IsNewStage;
    LastStageBattleTopImage = settlement->LastStageBattleTopImage;
    NewStageBattleTopImage = settlement->NewStageBattleTopImage;
    // A settlement without an award gives an empty Yield, not null, because null means waiting and
    // the loop below writes into the result. The equipment is added to the copy, not to the
    // settlement's own award.
    YieldResult = settlement->FightAward ? settlement->FightAward->CopyYield() : std::make_shared<Yield>();
    // Each entry becomes an item of its own, so two instances with the same base id add two items.
    for (const auto& [instance, baseId] : settlement->Equipments) {
        auto equipment = std::make_shared<YieldItemEquipment>();
        equipment->Init(baseId, 1);
        YieldResult->Items.push_back(std::move(equipment));
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsTrainTowerSetting* setting = user ? TrainTowerSettingOf(*user) : nullptr;
    // The reward is complete by now, so a missing settings record costs only the series fields.
    if (!setting) return;
    CurTrainTower = settlement->TrainTower;
    const int32_t fights = CurTrainTower ? CurTrainTower->MaxTotalTimes() : 0;
    IsBossStage.reset();
    // Empty below EliteWinRule, otherwise true only when the total equals BossWinRule. If the
    // rules were 3 and 5, a total of 1 would leave it empty, 3 would give false and 5 true.
    if (fights >= setting->EliteWinRule) IsBossStage = fights == setting->BossWinRule;
    StageWinTimes = StageFailedTimes = 0;
    if (CurTrainTower && CurTrainTower->StageProgress)
        for (const auto& [key, won] : *CurTrainTower->StageProgress) ++(won ? StageWinTimes : StageFailedTimes);
    // The series is decided by a majority of its fights.
    const int32_t majority = fights / 2 + 1;
    // In a series of 5 the majority is 3: three wins and one loss give true, two of each leave the
    // state empty. Without a tower record the majority is 1 and both counts are 0, so the state
    // stays empty as well.
    StageState.reset();
    if (StageWinTimes == majority)
        StageState = true;
    else if (StageFailedTimes == majority)
        StageState = false;
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void TrainTowerResultView::SetData(const std::any& param) {
    // any_cast matches the exact type, so the boxed optional and the plain bool need a branch
    // each. Any other value, an empty one included, still reaches SetWin and makes the model
    // ready.
    if (const auto* win = std::any_cast<std::optional<bool>>(&param))
        ModelView().SetWin(*win);
    else if (const auto* plain = std::any_cast<bool>(&param))
        ModelView().SetWin(*plain);
    else
        ModelView().SetWin(std::nullopt);
}

void TrainTowerResultView::Refresh() {
    const TrainTowerResultModelView& model = ModelView();
    // An empty optional does not equal true, so an unknown outcome is drawn as a loss.
    const bool won = model.Win == true;
    // Cleared up front because a loss or a missing reward returns before Init, which would leave
    // earlier rewards in the list.
    if (UiYield* rewards = RewardList.Get()) rewards->ClearList();
    Utility::SetNodeShow(WinAnim, won);
    Utility::SetNodeShow(WinBg, won);
    Utility::SetNodeShow(LootArea, won);
    Utility::SetNodeShow(LoseAnim, !won);
    Utility::SetNodeShow(LoseBg, !won);

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (engine::Button* replay = ReplayButton.Get()) replay->GetNode()->SetActive(user && user->BattleLogTrainTower());

    Utility::SetNodeShow(SeriesArea, false);
    if (const StageResourceConfig* config = StageResourceConfig::Instance()) {
        if (AsynchronousLoadSpriteComponent* image = WinBgImage.Get()) image->LoadSpriteByPath(config->StageWinBgPath);
        if (AsynchronousLoadSpriteComponent* image = DefeatBgImage.Get())
            image->LoadSpriteByPath(config->StageDefeatBgPath);
    }
    for (const engine::Ref<engine::Image>& ref : ColorImages)
        if (engine::Image* image = ref.Get()) image->color = won ? WinColor : LoseColor;

    // This asks whether a value is present, not whether it is true: an elite floor holds false and
    // still shows the series area.
    if (model.IsBossStage) {
        Utility::SetNodeShow(SeriesArea, true);
        Utility::SetNodeShow(EliteRuleMarker, !*model.IsBossStage);
        Utility::SetNodeShow(BossRuleMarker, *model.IsBossStage);
        if (TrainTowerWinRulesWidget* widget = WinRulesWidget.Get(); widget && model.CurTrainTower)
            widget->SetData(model.CurTrainTower->MaxTotalTimes(), model.CurTrainTower->StageProgress);
        Utility::SetTextContent(ProgressText, I18N::GetString("trial_battle_result_rule_count",
                                                              {model.StageWinTimes, model.StageFailedTimes}));
        // The negation tests for an empty state, so the marker appears after a won fight while
        // neither side has a majority, for example at 2 to 1 in a series of 5.
        Utility::SetNodeShow(ContinueMarker, won && !model.StageState);
        Utility::SetNodeShow(PassMarker, model.StageState == true);
        // An empty state does not equal false, so an undecided series is not shown as failed.
        const bool failed = model.StageState == false;
        if (engine::Text* text = FailedText.Get()) {
            text->GetNode()->SetActive(failed);
            // The text gets the number of fights played, not the series length: three losses and
            // one win give 4.
            if (failed)
                text->text =
                    I18N::GetString("trial_battle_result_rule_fail", {model.StageFailedTimes + model.StageWinTimes});
        }
    }

    // A loss has no reward to wait for, so it ends here without raising the mask.
    if (!won) return;
    if (!model.YieldResult) {
        // The fight-end reply has not come; a later refresh lifts the mask.
        ViewHelper::ShowCommonMask(true);
        return;
    }
    ViewHelper::ShowCommonMask(false);
    if (UiYield* rewards = RewardList.Get()) rewards->Init(model.YieldResult, false, nullptr, true);
}

// Everything that ends the battle sits in the callback, so without a UiManager nothing changes and
// the player stays on this screen.
void TrainTowerResultView::LeaveBattleTo(const std::string& screen, std::any param) {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    // This view may be gone by the time the callback runs, hence the Ref instead of a bare this.
    // The scene change and the battle cleanup run either way; only closing the view depends on it.
    manager->ShowUi(screen, param, true, false, nullptr, [ref = engine::Ref<TrainTowerResultView>(this)](IView*) {
        CommonData::InReplayBattleLog = nullptr;
        if (!HudView::HudChangeSceneEvent.Empty()) HudView::HudChangeSceneEvent.Invoke(SceneEnum::City);
        SceneController::SwitchToScene(SceneEnum::City);
        ViewHelper::CloseBattleUiView();
        if (TrainTowerResultView* view = ref.Get()) view->CloseMethod();
    });
}

std::function<void()> TrainTowerResultView::BeClosedByEscapeBtnEvent() {
    return [ref = engine::Ref<TrainTowerResultView>(this)] {
        if (TrainTowerResultView* view = ref.Get()) view->OnQuitClick();
    };
}

void TrainTowerResultView::OnQuitClick() { LeaveBattleTo("PveListView", {}); }

// The empty parameter carries no floor-change data, unlike the one a re-fight passes.
void TrainTowerResultView::OnNextClick() { LeaveBattleTo(TrainTowerDetailView::Name, {}); }

void TrainTowerResultView::OnRefightClick() {
    const TrainTowerResultModelView& model = ModelView();
    // The parameter travels as a shared_ptr<TrainTowerDetailParam>, and a receiver has to cast to
    // exactly that type.
    LeaveBattleTo(TrainTowerDetailView::Name,
                  std::make_shared<TrainTowerDetailParam>(model.IsNewStage, model.LastStageBattleTopImage,
                                                          model.NewStageBattleTopImage));
}

void TrainTowerResultView::OnReplayClick() {
    // Taken by value now, because the view is closed by the callback before its model could be
    // asked again. It is boxed as the optional itself, which SetData tries first.
    const std::optional<bool> win = ModelView().Win;
    StartRoutine(tower_battle_replay::Replay(
        Name,
        [ref = engine::Ref<TrainTowerResultView>(this)] {
            if (TrainTowerResultView* view = ref.Get()) view->CloseMethod();
        },
        std::any(win)));
}

void TrainTowerResultView::AfterBaseOnEnable() {
    // Keeps the button next to its token, since removing a listener needs both.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (TrainTowerResultView::*action)()) {
        _buttons.emplace_back(button, Utility::AddButtonClickListener(button, [this, action] { (this->*action)(); }));
    };
    bind(QuitButton, &TrainTowerResultView::OnQuitClick);
    bind(NextButton, &TrainTowerResultView::OnNextClick);
    bind(RefightButton, &TrainTowerResultView::OnRefightClick);
    bind(ReplayButton, &TrainTowerResultView::OnReplayClick);
}

void TrainTowerResultView::BeforeBaseOnDisable() {
    // The listeners capture this and are added on every enable. Left in place, they would run an
    // action twice per click after the view is enabled again.
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
}

void TrainTowerResultView::Register() {
    using engine::AddField;
    using V = TrainTowerResultView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "WinAnim", &V::WinAnim);
    AddField(type, "WinBg", &V::WinBg);
    AddField(type, "LootArea", &V::LootArea);
    AddField(type, "LoseAnim", &V::LoseAnim);
    AddField(type, "LoseBg", &V::LoseBg);
    AddField(type, "RewardList", &V::RewardList);
    AddField(type, "ReplayButton", &V::ReplayButton);
    AddField(type, "SeriesArea", &V::SeriesArea);
    AddField(type, "WinBgImage", &V::WinBgImage);
    AddField(type, "DefeatBgImage", &V::DefeatBgImage);
    AddField(type, "ColorImages", &V::ColorImages);
    AddField(type, "WinColor", &V::WinColor);
    AddField(type, "LoseColor", &V::LoseColor);
    AddField(type, "EliteRuleMarker", &V::EliteRuleMarker);
    AddField(type, "BossRuleMarker", &V::BossRuleMarker);
    AddField(type, "WinRulesWidget", &V::WinRulesWidget);
    AddField(type, "ProgressText", &V::ProgressText);
    AddField(type, "ContinueMarker", &V::ContinueMarker);
    AddField(type, "PassMarker", &V::PassMarker);
    AddField(type, "FailedText", &V::FailedText);
    AddField(type, "QuitButton", &V::QuitButton);
    AddField(type, "NextButton", &V::NextButton);
    AddField(type, "RefightButton", &V::RefightButton);
}
