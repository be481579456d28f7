/*
 * Runs the trial tower's floor screen, from showing the current floor to starting its battle. The
 * model gathers the floor, team and cost values from the player's record and the game tables, and
 * Refresh draws them; fight and reward responses raise a data change, while the leaderboard place
 * comes by its own event. An attack runs as a routine that loads resources, sends the fight begin
 * and waits until the model's response handler has stored the answer, so the model must stay
 * active meanwhile. Listeners added on enabling are removed on disabling.
 */
#include "features/traintower/TrainTowerDetailView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Conversions.h"
#include "battle/board/GateView.h"
#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleStartSteps.h"
#include "battle/presentation/StageSkillButton.h"
#include "battle/scene/BattleSceneView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/traintower/TrainTowerFightCommands.h"
#include "features/traintower/TrainTowerRewardCommands.h"
#include "features/traintower/TrainTowerWidgets.h"
#include "features/traintower/TrainTowerYieldPopups.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "net/records/TrainTower.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/AnimatorCrossFade.h"
#include "platform/engine/ui/Canvas.h"
#include "player/HeroData.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "ui/cards/CommonTeamPage.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

namespace {

void Tip(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

// Gives null for an unset id or a player without teams. The result points into the player's own
// team table, so it must not be kept across a wait or a change to the teams.
const TeamData* TeamOf(const UserData& user, const std::optional<std::string>& teamId) {
    if (!teamId || !user.Teams) return nullptr;
    return user.Teams->get(*teamId);
}

}  // namespace

// ---- Model -------------------------------------------------------------------------------------------------------

void TrainTowerDetailModelView::SetParam(std::shared_ptr<TrainTowerDetailParam> param) {
    // Refresh dereferences Param without a check, so a null one is replaced by the default, which
    // asks for no transition.
    Param = param ? std::move(param) : std::make_shared<TrainTowerDetailParam>();
    InvokeDataChangeEvent();
}

// Gives the percentage of the field that the player is ahead of, kept within 1 to 99. Rank 50 of
// 200 gives (1 - 0.25) * 100 = 75; rank 0 gives 100 and is shown as 99; rank 200 gives 0 and is
// shown as 1.
std::optional<int32_t> TrainTowerDetailModelView::RankRate(int32_t myRank, int32_t total) {
    // A reply without a rank or without a positive total names no place.
    if (total <= 0 || myRank < 0) return std::nullopt;
    // Both numbers become floats first; an integer division would give 0 for every rank below the
    // total.
    const float rate = (1.0f - static_cast<float>(myRank) / static_cast<float>(total)) * 100.0f;
    return std::clamp(base::ToInt32(rate), 1, 99);
}

// Subscribes before asking for the rank, so that the handler is in place whenever the answer
// comes.
void TrainTowerDetailModelView::Activate() {
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            // The same event is raised for other stages of a command too; only the server's answer
            // counts here.
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            const std::optional<std::string> name = command.Name();
            if (name == std::string(TrainTowerFightBeginCommand::WireName)) {
                // StartFightRoutine polls this field, so storing the answer is what lets the
                // battle start go on.
                ResponseData = info.As<CommonFightBeginResponseData>();
            } else if (name == std::string(TrainTowerFightEndCommand::WireName) ||
                       name == std::string("fight_failed") ||
                       name == std::string(CollectTrainTowerRewardCommand::WireName)) {
                InvokeDataChangeEvent();
            } else if (name == std::string(GetTrainTowerRankCommand::WireName)) {
                const std::shared_ptr<TrainTowerRankData> rank = info.As<TrainTowerRankData>();
                const std::optional<int32_t> rate = rank ? RankRate(rank->MyRank, rank->Total) : std::nullopt;
                // An unusable answer leaves the earlier rate and index untouched and raises no
                // event.
                if (!rate) return;
                MyRankRate = *rate;
                // Counts from the bottom of the list: rank 50 of 200 gives 150. ShowRank treats -1
                // as no rank.
                MyRankIndex = rank->Total - rank->MyRank;
                RefreshRankEvent.Invoke();
            }
        });
    ModelViewBase::Activate();
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<GetTrainTowerRankCommand>(UserDataUpdateManager::Time, user)->Execute();
}

void TrainTowerDetailModelView::Deactivate() {
    // The handler captures this model, so it must be gone before the model is.
    success_.Reset();
    ResponseData = nullptr;
    // The transition belongs to one opening; a later activation with the same parameter shows the
    // floor directly.
    if (Param) Param->IsNewStage = false;
    ModelViewBase::Deactivate();
}

// Looks up the floor, its layout, the tower's setting and the battle record before writing a
// field. If one is missing it returns early, so the model keeps its previous values as a set
// instead of mixing two floors.
void TrainTowerDetailModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const TrainTower* tower = user ? user->TrainTower.get() : nullptr;
    const ChallengeBattleStage* floor = tower ? tower->Stage().get() : nullptr;
    if (!floor) return;
    const GdsBattleView* layout = OptionalRecord(GdsManager::IdBattleViewDictionary, floor->BattleViewId);
    if (!layout) return;
    const GdsTrainTowerSetting* setting = TrainTowerSettingOf(*user);
    if (!setting) return;
    const GdsChallengeBattle* battle =
        OptionalRecord(GdsManager::IdChallengeBattleDictionary, tower->ChallengeBattleId());
    if (!battle) return;

    BattleViewId = floor->BattleViewId;
    TrainTowerSetting = setting;
    CanCollectStageLevel = setting->RewardRequiredFloor;
    // An unset or empty id is filled from the player's stored tower team, or left empty if there
    // is none. Once an id is set, a team selected in the team editor replaces it at the next
    // update.
    if (!TeamId || TeamId->empty()) {
        const std::string* stored =
            user->TeamTypeDictionary ? user->TeamTypeDictionary->get(GdsEnumTeamType::TowerTeam) : nullptr;
        TeamId = stored ? *stored : std::string();
    } else if (const std::optional<std::string>& chosen = EditTeamPageModelView::CurrentSelectTeam();
               chosen && !chosen->empty()) {
        TeamId = *chosen;
    }
    CurMaxFloor = 0;
    // The highest open floor depends on the server clock. With a current floor of 20 and a next
    // floor of 30 opening at 1000, time 999 gives 20 and time 1000 gives 30. Without the record it
    // stays 0, which closes every floor from 1 up. The leading colons are needed because the
    // model's own field of that name hides the type.
    if (const ::TrainTowerSetting* open = user->TrainTowerSetting.get())
        CurMaxFloor =
            Foundation::Utility::GetServerTimeStamp() >= open->NextOpenTime ? open->NextOpenFloor : open->CurrentFloor;
    StageLevel = floor->StageLevel;
    StageSkills = battle->StageSkills.value_or(std::vector<std::shared_ptr<GdsStageSkill>>{});
    ChallengeBattleCoin = std::to_string(user->ChallengeBattleCoin());
    // The entry at the floor number itself; a list without it shows no power.
    StageSuggestPower.clear();
    // The negative test must come before the cast to an unsigned type. A list of three entries
    // serves floors 0 to 2, and floor 3 shows no power.
    if (setting->TeamPowerDisplayList && StageLevel >= 0 &&
        static_cast<size_t>(StageLevel) < setting->TeamPowerDisplayList->size())
        StageSuggestPower = (*setting->TeamPowerDisplayList)[static_cast<size_t>(StageLevel)];
    ExchangeShopId = setting->ExchangeShopId;
    MonsterList.clear();
    try {
        // The enemies are stored as JSON text. Parsing an empty text would throw, so it is read as
        // a JSON null instead.
        const StageEnemyInfo waves(
            nlohmann::ordered_json::parse(floor->StageEnemies.empty() ? "null" : floor->StageEnemies));
        // Waves are joined in order and repeats are kept: {a, b} and {a} give a, b, a.
        for (const std::vector<std::string>& wave : waves.WaveEnemyId)
            MonsterList.insert(MonsterList.end(), wave.begin(), wave.end());
    } catch (const std::exception& e) {
        // Text that cannot be read is logged and not passed on. The list stays empty in that case,
        // and Refresh then draws nothing.
        engine::Log::Error(std::string("TrainTowerDetailView: the floor's enemies: ") + e.what());
    }
    BattleBgTop = layout->BattleTopImg;
    // A setting without a cost leaves the fight allowed.
    CanFight = true;
    if (setting->FightLoseCost) {
        // A check result of 0 means that the player can pay.
        CanFight = setting->FightLoseCost->Check(user.get(), nullptr) == 0;
        // Just the first item of the cost is displayed, although the check above covers the cost
        // as a whole. An empty list or a null first item leaves the shown value as it was.
        if (!setting->FightLoseCost->Items.empty() && setting->FightLoseCost->Items.front())
            FightCostValue = base::CheckedToInt32(setting->FightLoseCost->Items.front()->RequireValue);
    }
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void TrainTowerDetailView::SetData(const std::any& param) {
    ModelView().SetParam(UiViewParam::ParamAs<TrainTowerDetailParam>(param));
}

void TrainTowerDetailView::PreparePreLoadResources() { AddPreloadTemplate(TeamItemTemplate); }

// Puts the mask into its preparing state; TransFromDefaultDataToRealData later triggers its show
// state. A screen without a mask animator skips both.
void TrainTowerDetailView::ShowDefaultData() {
    if (engine::Animator* animator = MaskAnimator.Get()) animator->SetTrigger(ViewHelper::Preparing, "Preparing");
}

void TrainTowerDetailView::TransFromDefaultDataToRealData() {
    if (engine::Animator* animator = MaskAnimator.Get()) animator->SetTrigger(ViewHelper::Show, "Show");
}

void TrainTowerDetailView::Refresh() {
    TrainTowerDetailModelView& model = ModelView();
    // No monsters means that no floor has been read or that its enemies were unreadable, so the
    // screen is left as it stands.
    if (model.MonsterList.empty()) return;
    const TrainTowerDetailParam& param = *model.Param;
    const bool isNew = param.IsNewStage;
    _isNewStage = isNew;
    // A new floor starts with its enemy panels hidden and the effect panels showing; RevealEnemies
    // later turns this round. Otherwise the final state is set at once.
    for (const engine::Ref<engine::CanvasGroup>& group : StageEnemyGroups)
        if (engine::CanvasGroup* g = group.Get()) g->alpha = isNew ? 0.0f : 1.0f;
    for (const engine::NodeRef& panel : StageEnemyPanels) Utility::SetNodeShow(panel, !isNew);
    for (const engine::NodeRef& panel : StageEnemyEffectPanels) Utility::SetNodeShow(panel, isNew);

    engine::Animator* animator = BgAnimator.Get();
    if (isNew) {
        if (AsynchronousLoadSpriteComponent* image = NewBgImage.Get())
            image->LoadSpriteByPath(param.NewStageBattleTopImage);
        if (AsynchronousLoadSpriteComponent* image = LastBgImage.Get())
            image->LoadSpriteByPath(param.LastStageBattleTopImage);
        if (animator) animator->Play(TransitionState, -1, 0);
        // Refresh may run again during a transition. The earlier watcher is stopped first, so that
        // two of them do not both reveal the enemies.
        _transitionRoutine.Stop();
        _transitionRoutine = StartRoutine(WatchTransition());
    } else {
        if (animator) {
            // Without a transition the same animator state is entered with no fade and advanced in
            // one go, and no watcher is started.
            engine::CrossFade(*animator, TransitionState, 0);
            animator->Advance(1.0f);
        }
        if (AsynchronousLoadSpriteComponent* image = NewBgImage.Get()) image->LoadSpriteByPath(model.BattleBgTop);
    }

    // The number of views is fixed by the screen, so with five views and seven enemies the last
    // two enemies are not shown.
    for (size_t i = 0; i < MonsterViews.size(); ++i) {
        UiMonsterView* view = MonsterViews[i].Get();
        if (!view) continue;
        // Views beyond the floor's monsters name no one.
        if (i < model.MonsterList.size())
            view->Show(model.MonsterList[i]);
        else
            view->Hide();
    }

    Utility::SetTextContent(SuggestPowerText, model.StageSuggestPower);
    Utility::SetTextContent(TitleText, I18N::GetString("ui_trial_tower_floor", {model.StageLevel}));
    Utility::SetTextContent(CoinText, model.ChallengeBattleCoin);

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a player there are no teams to offer, and the page is left alone.
    if (CommonTeamPage* page = TeamPage.Get(); page && user)
        page->SetData(
            GdsEnumTeamType::TowerTeam, user->Teams.value_or(Dict<TeamData>{}), model.TeamId,
            [ref = engine::Ref<TrainTowerDetailView>(this)](const std::string& teamId) {
                // The page may call back after the screen is gone, hence the guarded reference.
                // The id goes into the model, where the attack and the team editor read it.
                if (TrainTowerDetailView* view = ref.Get()) view->ModelView().TeamId = teamId;
            },
            GdsEnumArenaType::None);

    Utility::SetTextContent(FightCostText, model.FightCostValue);
    if (engine::Button* cost = FightCostButton.Get()) cost->interactable = model.CanFight;

    if (engine::Node* panel = SkillPanel.Get()) {
        // Old icons are cleared first, or repeated refreshes would pile them up. The template must
        // not be among these children, as it is copied just afterwards.
        Utility::DestroyAllChildren(*panel);
        panel->SetActive(!model.StageSkills.empty());
        if (StageSkillButton* prototype = SkillIconTemplate.Get())
            for (const std::shared_ptr<GdsStageSkill>& skill : model.StageSkills) {
                if (!skill) continue;
                engine::Node* copy = GetEngine()->Instantiate(*prototype->GetNode(), panel);
                // A copy takes over the template's active state, so it is switched on explicitly.
                copy->SetActive(true);
                if (auto* button = copy->GetComponent<StageSkillButton>())
                    button->Init(skill.get(), skill->Turns, false);
            }
    }

    const TrainTower* tower = user ? user->TrainTower.get() : nullptr;
    const GdsTrainTowerSetting* setting = model.TrainTowerSetting;
    if (TrainTowerWinRulesWidget* widget = WinRulesWidget.Get(); widget && tower && setting) {
        // Only floors whose count of fights matches the elite or the boss rule show the series
        // widget. With rules of 3 and 5, a floor of one fight hides it.
        const bool series =
            tower->MaxTotalTimes() == setting->EliteWinRule || tower->MaxTotalTimes() == setting->BossWinRule;
        widget->GetNode()->SetActive(series);
        if (series) widget->SetData(tower->MaxTotalTimes(), tower->StageProgress);
    }

    if (engine::Button* attack = AttackButton.Get(); attack && tower && tower->Stage()) {
        // A floor that is not open yet or is already defaulted turns the button grey: with 20 as
        // the highest open floor, floor 21 is grey. The button can still be clicked, and
        // OnAttackClick then explains the refusal with a tip.
        const bool greyed = model.CurMaxFloor < tower->Stage()->StageLevel || tower->Stage()->Defaulted;
        UiEffectHelper::SetImageGray(greyed, attack->GetNode()->GetComponent<engine::Image>());
    }

    // The old label routine is stopped before a new one starts, so that two do not write the same
    // text. The floor is fetched through a callback, so the routine reads the model's current
    // value, or 0 once the screen is gone.
    _idleRoutine.Stop();
    _idleRoutine =
        StartRoutine(train_tower_idle::IdleTimeLabel(IdleTimeText, [ref = engine::Ref<TrainTowerDetailView>(this)] {
            TrainTowerDetailView* view = ref.Get();
            return view ? view->ModelView().StageLevel : 0;
        }));
}

// Checks the background animation once a frame until it has run far enough, then hands over to
// RevealEnemies. Disabling the screen clears _isNewStage, which also ends the loop.
engine::Routine TrainTowerDetailView::WatchTransition() {
    while (_isNewStage) {
        const engine::Animator* animator = BgAnimator.Get();
        if (animator) {
            const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
            // Keeps the fraction within the current pass: 1.25 becomes 0.25. The result stays
            // below 1, so EnemyPanelDisplayInterval is a fraction of the animation and must be
            // less than 1 to be passed.
            const float part = info.normalizedTime - std::floor(info.normalizedTime);
            if (info.IsName(TransitionState) && part > EnemyPanelDisplayInterval) {
                _isNewStage = false;
                StartRoutine(RevealEnemies());
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

// Shows the enemy panels one after another and then removes the effects. Despite its name,
// EnemyPanelDisplaySpeed is a pause in seconds, so a larger value is slower: with 0.2 and three
// panels they appear at about 0, 0.2 and 0.4, and the effects go EnemyEffectDisableInterval after
// 0.6.
engine::Routine TrainTowerDetailView::RevealEnemies() {
    co_await engine::NextFrame();
    for (size_t i = 0; i < StageEnemyPanels.size(); ++i) {
        Utility::SetNodeShow(StageEnemyPanels[i], true);
        // There may be fewer groups than panels, so the index is checked against both lists.
        if (i < StageEnemyGroups.size())
            if (engine::CanvasGroup* group = StageEnemyGroups[i].Get()) group->alpha = 1.0f;
        co_await engine::WaitForSeconds(EnemyPanelDisplaySpeed);
    }
    co_await engine::WaitForSeconds(EnemyEffectDisableInterval);
    for (const engine::NodeRef& panel : StageEnemyEffectPanels) Utility::SetNodeShow(panel, false);
}

void TrainTowerDetailView::ShowRank() {
    const TrainTowerDetailModelView& model = ModelView();
    // The button is switched on here once a rank is known; without one it keeps the state it had.
    if (model.MyRankIndex == -1) return;
    if (engine::Button* button = RankRateButton.Get()) button->GetNode()->SetActive(true);
    Utility::SetTextContent(RankRateText, std::to_string(model.MyRankRate) + "%");
}

// Shared gate for the two collecting pop-ups. With a required floor of 2, floor 1 gets the tip and
// floor 2 opens the screen.
void TrainTowerDetailView::OpenIfCollectable(const std::string& screen, std::any param) {
    const TrainTowerDetailModelView& model = ModelView();
    if (model.StageLevel < model.CanCollectStageLevel) {
        Tip("need_clear_first_floor");
        return;
    }
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(screen, param);
}

void TrainTowerDetailView::OnCollectYieldClick() {
    // The floor travels inside a std::any, which keeps its exact type, so the pop-up must read it
    // back as the type StageLevel has.
    OpenIfCollectable(TrainTowerCollectYieldPopup::Name, ModelView().StageLevel);
}

void TrainTowerDetailView::OnQuickCollectClick() { OpenIfCollectable(TrainTowerQuickCollectPopup::Name, {}); }

void TrainTowerDetailView::OnExchangeShopClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("ContentAExchangeShopView",
                        std::make_shared<ContentExchangeShopPara>(ModelView().ExchangeShopId));
}

// Passes the current team to the editor, or an empty id if none is set. The player's choice does
// not come back through this call; UpdateInternalData picks it up from EditTeamPageModelView.
void TrainTowerDetailView::OnEditTeamClick() {
    auto param = std::make_shared<EditTeamPageParam>(
        EditTeamPageModeEnum::TrainingTowerTeam, std::nullopt, std::nullopt, ModelView().TeamId.value_or(""),
        static_cast<GdsEnumArenaType>(-1), std::nullopt, std::nullopt, false);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("EditTeamPage", param);
}

void TrainTowerDetailView::OnFloorRewardClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("TrainTowerRecordRewardPopup", ModelView().StageLevel);
}

void TrainTowerDetailView::OnRankRateClick() {
    engine::Button* button = RankRateButton.Get();
    if (!button) return;
    const std::string text =
        I18N::GetString("ui_trial_exceed_percentage", {std::to_string(ModelView().MyRankRate) + "%"});
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal,
                                      [target = engine::NodeRef(button->GetNode()), text](FloatView* view) {
                                          if (engine::Node* node = target.Get())
                                              view->NormalSetData(node, I18N::GetString("common_dialogue_title"), text,
                                                                  FloatViewAlignmentType::TopMiddle, 0, 0);
                                      });
}

// Checks the team first and the floor second, so a player failing both sees the tip about the
// empty team. The floor test matches the greying in Refresh.
void TrainTowerDetailView::OnAttackClick() {
    const TrainTowerDetailModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // A team id that names no team of the player counts as an empty team.
    const TeamData* team = TeamOf(*user, model.TeamId);
    if (!team || team->Heroes.empty()) {
        Tip("ui_defense_team_empty_title");
        return;
    }
    const TrainTower* tower = user->TrainTower.get();
    if (!tower || !tower->Stage() || tower->Stage()->Defaulted || model.CurMaxFloor < tower->Stage()->StageLevel) {
        Tip("ui_challenge_battle_clearance");
        return;
    }
    // Dropping an earlier start keeps two fight begins from running side by side.
    _fightRoutine.Stop();
    _fightRoutine = StartRoutine(StartFightRoutine());
}

// Loads what the battle needs, sends the fight begin and, once it is answered, switches to the
// battle scene with that answer. The attack button is disabled during the wait, so a second click
// cannot restart the sequence.
engine::Routine TrainTowerDetailView::StartFightRoutine() {
    TrainTowerDetailModelView& model = ModelView();
    AssetBundleManager::UnloadNotUsedBundles();
    if (engine::Button* attack = AttackButton.Get()) attack->interactable = false;
    ViewHelper::ShowCommonMask(true, I18N::GetString("ui_download_assets"));

    // Held as a shared pointer by value, so this player object stays alive across the waits even
    // if the global instance is replaced.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const TrainTower* tower = user ? user->TrainTower.get() : nullptr;
    if (!tower) co_return;
    // Copied as text because it is needed again after the waits, when the tower record may have
    // been replaced.
    const std::string challengeBattleId = tower->ChallengeBattleId();
    std::vector<std::string> heroes;
    if (const TeamData* team = TeamOf(*user, model.TeamId))
        for (const auto& [pos, heroId] : team->Heroes)
            if (const HeroData* hero = user->GetHeroDataByGuid(heroId)) heroes.push_back(hero->BaseId);
    // Each step is built before it is awaited (see battle_start).
    engine::Routine load = battle_start::LoadResources(model.BattleBgTop, model.MonsterList, heroes, "",
                                                       challengeBattleId, "TrainTowerDetailView");
    co_await std::move(load);

    ViewHelper::ShowCommonMask(true);
    // Must be cleared before sending; an answer left from an earlier fight would end the wait
    // below at once.
    model.ResponseData = nullptr;
    std::make_shared<TrainTowerFightBeginCommand>(Foundation::Utility::GetServerTimeStamp(), user,
                                                  model.TeamId.value_or(""))
        ->Execute();
    // A refused begin never answers: the common error handling returns to the City and closes this screen.
    co_await engine::WaitUntil([&model] { return model.ResponseData != nullptr; });
    co_await engine::WaitForSeconds(0.5);

    if (engine::Button* attack = AttackButton.Get()) attack->interactable = true;
    battle_start::OpenBattlePage();
    SceneController::SwitchToScene(SceneEnum::Battle);
    // Hands over the stored answer together with the layout id that UpdateInternalData took from
    // the floor.
    BattleSceneView::SetFightDataAction.Invoke(challengeBattleId, FightType::TrainTower,
                                               CommandChangeInfo(model.ResponseData), model.BattleViewId);
    engine::Routine start = battle_start::AwaitBattleStart(std::nullopt);
    co_await std::move(start);
}

// The returned function can outlive the screen, so it looks the screen up again and does nothing
// if it is gone.
std::function<void()> TrainTowerDetailView::BeClosedByEscapeBtnEvent() {
    return [ref = engine::Ref<TrainTowerDetailView>(this)] {
        if (TrainTowerDetailView* view = ref.Get()) view->OnCloseClick();
    };
}

// Closes at once if the list screen is already in the stack or there is no manager. Otherwise the
// list is opened first and this screen closes in its callback, so that there is a screen to return
// to.
void TrainTowerDetailView::OnCloseClick() {
    UiManager* manager = UiManager::Instance();
    if (!manager || manager->CheckUiExistInStack("PveListView")) {
        CloseMethod();
        return;
    }
    manager->ShowUi("PveListView", {}, true, false, nullptr, [ref = engine::Ref<TrainTowerDetailView>(this)](IView*) {
        if (TrainTowerDetailView* view = ref.Get()) view->CloseMethod();
    });
}

void TrainTowerDetailView::AfterBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, void (TrainTowerDetailView::*action)()) {
        // Keeps the button with its token, as both are needed to remove the listener. The click
        // handler captures this screen directly, so it must be removed before the screen goes
        // away.
        _buttons.emplace_back(button, Utility::AddButtonClickListener(button, [this, action] { (this->*action)(); }));
    };
    bind(CollectYieldButton, &TrainTowerDetailView::OnCollectYieldClick);
    bind(QuickCollectButton, &TrainTowerDetailView::OnQuickCollectClick);
    bind(ExchangeShopButton, &TrainTowerDetailView::OnExchangeShopClick);
    bind(EditTeamButton, &TrainTowerDetailView::OnEditTeamClick);
    bind(FloorRewardButton, &TrainTowerDetailView::OnFloorRewardClick);
    bind(AttackButton, &TrainTowerDetailView::OnAttackClick);
    bind(RankRateButton, &TrainTowerDetailView::OnRankRateClick);
    bind(CloseButton, &TrainTowerDetailView::OnCloseClick);
    _rankToken = ModelView().RefreshRankEvent.Add([this] { ShowRank(); });
}

// Undoes AfterBaseOnEnable; without it a second enabling would add the listeners again and one
// click would act twice.
void TrainTowerDetailView::BeforeBaseOnDisable() {
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    ModelView().RefreshRankEvent.Remove(_rankToken);
    _rankToken = 0;
    // Ends the watcher's loop condition as well as stopping its routine below.
    _isNewStage = false;
    _idleRoutine.Stop();
    _transitionRoutine.Stop();
    if (CommonTeamPage* page = TeamPage.Get()) page->ClearData();
}

// Ties the screen's fields to quoted names for the component type. The strings are independent of
// the C++ names, so renaming a member should leave its string alone unless the data that uses it
// changes too.
void TrainTowerDetailView::Register() {
    using engine::AddField;
    using V = TrainTowerDetailView;
    auto& type = RegisterScreenType<V>(Name);
    // The three timings are registered like the widgets, so the routines read them from the fields
    // at run time and must not assume fixed values.
    AddField(type, "EnemyPanelDisplaySpeed", &V::EnemyPanelDisplaySpeed);
    AddField(type, "EnemyPanelDisplayInterval", &V::EnemyPanelDisplayInterval);
    AddField(type, "EnemyEffectDisableInterval", &V::EnemyEffectDisableInterval);
    AddField(type, "StageEnemyGroups", &V::StageEnemyGroups);
    AddField(type, "StageEnemyPanels", &V::StageEnemyPanels);
    AddField(type, "StageEnemyEffectPanels", &V::StageEnemyEffectPanels);
    AddField(type, "NewBgImage", &V::NewBgImage);
    AddField(type, "LastBgImage", &V::LastBgImage);
    AddField(type, "BgAnimator", &V::BgAnimator);
    AddField(type, "MaskAnimator", &V::MaskAnimator);
    AddField(type, "MonsterViews", &V::MonsterViews);
    AddField(type, "SuggestPowerText", &V::SuggestPowerText);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "CoinText", &V::CoinText);
    AddField(type, "TeamPage", &V::TeamPage);
    AddField(type, "FightCostButton", &V::FightCostButton);
    AddField(type, "FightCostText", &V::FightCostText);
    AddField(type, "SkillPanel", &V::SkillPanel);
    AddField(type, "SkillIconTemplate", &V::SkillIconTemplate);
    AddField(type, "WinRulesWidget", &V::WinRulesWidget);
    AddField(type, "IdleTimeText", &V::IdleTimeText);
    AddField(type, "RankRateButton", &V::RankRateButton);
    AddField(type, "RankRateText", &V::RankRateText);
    AddField(type, "AttackButton", &V::AttackButton);
    AddField(type, "CollectYieldButton", &V::CollectYieldButton);
    AddField(type, "QuickCollectButton", &V::QuickCollectButton);
    AddField(type, "ExchangeShopButton", &V::ExchangeShopButton);
    AddField(type, "EditTeamButton", &V::EditTeamButton);
    AddField(type, "FloorRewardButton", &V::FloorRewardButton);
    AddField(type, "CloseButton", &V::CloseButton);
}
