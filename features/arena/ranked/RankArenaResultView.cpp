/*
 * Drives the result screen in two stages: the outcome passed on opening is shown at once, the
 * score part once the fight-end command has left its settlement. The model gathers opponent and
 * settlement from static places, derives texts and flags from them, and raises the data change
 * again when the reply arrives. Refresh therefore has to work both with and without a settlement.
 * The next button and the back key share one exit, which returns to the city before the arena
 * screen opens.
 */
#include "features/arena/ranked/RankArenaResultView.h"

#include <cstdlib>

#include "base/CompositeFormat.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/FightSettlement.h"
#include "features/arena/ranked/RankArenaBands.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "features/eventtower/TowerBattleReplay.h"
#include "features/hud/HudView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/RankingProfileRoutes.h"

using PlinthUtils::Utility;
namespace bands = rank_arena_bands;

// ---- Model view.

void RankArenaResultModelView::SetData(std::optional<bool> win) {
    Win = win;
    InvokeDataChangeEvent();
}

// Rebuilds the derived values from the static challenge data and the fight-end command. Without a
// settlement it stops after the opponent's name and leaves the band and score fields as they were;
// Refresh doesn't read those until a settlement is there.
void RankArenaResultModelView::UpdateInternalData() {
    // Cleared first, so that a missing opponent gives an empty name and not the previous one.
    EnemyName.clear();
    if (const std::shared_ptr<ArenaPlayerDetailInfo>& enemy = CommonData::TempChallengePlayerInfo)
        if (enemy->PlayerBriefInfo) EnemyName = enemy->PlayerBriefInfo->Name;
    FightSettlement = RankArenaFightEndCommand::RankingArenaFightSettlement;
    if (!FightSettlement) return;
    const RankingArenaFightSettlement& settlement = *FightSettlement;
    const GdsArenaRank* oldBand = bands::Band(settlement.OldRank);
    const GdsArenaRank* newBand = bands::Band(settlement.NewRank);
    OldRankIconPath = bands::IconPath(oldBand);
    OldRankName = bands::DisplayName(oldBand);
    NewRankIconPath = bands::IconPath(newBand);
    NewRankName = bands::DisplayName(newBand);
    const std::string label = I18N::GetString("ui_alliance_scores");
    const int64_t change = settlement.ChangeScore;
    // The sign is written by the format, so a loss drops the number's own sign: a change of -12
    // reads "-12", not "--12". A win of 15 reads "+15".
    ChangeScore = settlement.IsWin
                      ? base::Format("<color={0}>{1}+{2}</color>", {bands::GainColor, label, change})
                      : base::Format("<color={0}>{1}-{2}</color>", {bands::LossColor, label, std::llabs(change)});
    CurrentScore = settlement.CurrentScore;
    // The upper end of the new band serves as the score's maximum; a rank without a band gives 0.
    CurrentMaxScore = newBand ? bands::RangeEnd(*newBand) : 0;
    // True only when this fight changed the band and the new one equals the highest reached.
    // Staying in the highest band doesn't count, nor does dropping out of it.
    IsHistoryHighestRank = settlement.OldRank != settlement.NewRank && settlement.NewRank == settlement.HighestRank;
    const std::optional<int64_t> oldNumber = bands::BandNumber(settlement.OldRank);
    const std::optional<int64_t> newNumber = bands::BandNumber(settlement.NewRank);
    // A lower band number is the better band: going from 5 to 4 is a rise, from 4 to 5 a fall. If
    // either number is missing, both flags stay false.
    RankUp = oldNumber && newNumber && *newNumber < *oldNumber;
    RankDown = oldNumber && newNumber && *oldNumber < *newNumber;
}

// Dropping the outcome makes DataReady false until SetData supplies a new one.
void RankArenaResultModelView::ClearData() {
    Win.reset();
    FightSettlement.reset();
}

void RankArenaResultModelView::Activate() {
    // The event is shared by all commands, so the handler filters: a response that carries change
    // data, from the ranked fight-end command. The handler captures this, which is why Deactivate
    // has to release the subscription.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            if (kind != AbstractCommand::CommandExecuteEnum::Response || !info.HasValue()) return;
            if (command.Name() != std::string(RankArenaFightEndCommand::WireName)) return;
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void RankArenaResultModelView::Deactivate() {
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// ---- Screen.

void RankArenaResultView::SetData(const std::any& param) {
    // Both casts need the exact type, so at most one of them matches. An empty optional or a
    // foreign type leaves no outcome, and DataReady then stays false.
    std::optional<bool> win;
    if (const auto* value = std::any_cast<bool>(&param)) win = *value;
    if (const auto* value = std::any_cast<std::optional<bool>>(&param)) win = *value;
    ModelView().SetData(win);
}

bool RankArenaResultView::CanBeClosedByEscapeBtn() const {
    // The cast is needed to reach the model from this const override; it is only read here. While
    // the settlement is pending the back key is refused, in step with the hidden next button.
    return const_cast<RankArenaResultView*>(this)->ModelView().FightSettlement != nullptr;
}

std::function<void()> RankArenaResultView::BeClosedByEscapeBtnEvent() {
    // Holds a Ref instead of a bare pointer, so calling the function after the view is gone does
    // nothing.
    return [ref = engine::Ref<RankArenaResultView>(this)] {
        if (RankArenaResultView* view = ref.Get()) view->NextButtonClick();
    };
}

// Runs once for the waiting state and again when the settlement arrives. Each run first sets the
// win or loss visuals and hides buttons and score part, then reveals them only if the settlement
// is present, so nothing stays visible from an earlier state.
void RankArenaResultView::Refresh() {
    const RankArenaResultModelView& model = ModelView();
    // 1.
    const bool won = model.Win.value_or(false);
    Utility::SetActive(WinAnimation, won);
    Utility::SetActive(LoseAnimation, !won);
    // The pairs hold the addresses of the member refs, and a ref that isn't set is skipped.
    for (const auto& [image, shown] : {std::pair{&WinBg, won}, std::pair{&LoseBg, !won}})
        if (*image) (*image)->GetNode()->SetActive(shown);
    for (const auto& [text, shown] : {std::pair{&WinText, won}, std::pair{&LoseText, !won}})
        if (*text) (*text)->GetNode()->SetActive(shown);
    // 2.
    Utility::SetTextContent(WinText, I18N::GetString("ui_result_win_opponent") + " " + model.EnemyName);
    // 3.
    if (StageResourceConfig* config = StageResourceConfig::Instance()) {
        bands::LoadSprite(WinBg, config->StageWinBgPath);
        bands::LoadSprite(LoseBg, config->StageDefeatBgPath);
    }
    // 4.
    for (const engine::Ref<engine::Button>* button : {&NextButton, &BattleReplayBtn})
        if (*button) (*button)->GetNode()->SetActive(false);
    Utility::SetActive(ScoreChangeContent, false);
    // 5.
    if (!model.FightSettlement) {
        // The mask goes up on this early return and comes down in the later run that finds a
        // settlement.
        ViewHelper::ShowCommonMask(true);
        return;
    }
    // 6.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Replay is offered only if the user data holds a ranked battle log.
    if (BattleReplayBtn) BattleReplayBtn->GetNode()->SetActive(user && user->BattleLogRankArena());
    ViewHelper::ShowCommonMask(false);
    if (NextButton) NextButton->GetNode()->SetActive(true);
    RefreshScoreChangeInfo();
}

// Needs a settlement, since the model's band and score fields are filled only with one. The
// animator's parameter gets 1 for a rise, -1 for a fall and 0 for an unchanged or unknown band.
void RankArenaResultView::RefreshScoreChangeInfo() {
    const RankArenaResultModelView& model = ModelView();
    // 1. The animation brings the bands in.
    Utility::SetActive(ScoreChangeContent, true);
    Utility::SetActive(OldRankContent, false);
    Utility::SetActive(NewRankContent, false);
    // 2.
    bands::LoadSprite(OldRankIcon, model.OldRankIconPath);
    bands::LoadSprite(NewRankIcon, model.NewRankIconPath);
    Utility::SetTextContent(OldRankName, model.OldRankName);
    Utility::SetTextContent(NewRankName, model.NewRankName);
    // 3.
    if (engine::Animator* animator = RankAnimator.Get())
        animator->SetInteger(UpParameter, model.RankUp ? 1 : model.RankDown ? -1 : 0);
    // 4.
    Utility::SetTextContent(ChangeScoreText, model.ChangeScore);
    // Gives for example "1240/1499", or "1240/0" when the new rank has no band.
    Utility::SetTextContent(TotalScoreText, base::Format("{0}/{1}", {model.CurrentScore, model.CurrentMaxScore}));
    // 5.
    Utility::SetActive(HistoryHighestMark, model.IsHistoryHighestRank);
    Utility::SetActive(RankUpMark, model.RankUp);
    // 6. The ranked arena screen compares against this, so it does not report this fight's change again.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The key is built from player id and season index, so accounts and seasons don't overwrite
    // each other's score.
    if (engine::Settings* settings = engine::Engine::CurrentSettings(); settings && user)
        settings->SetInt(base::Format(RankingProfileRoutes::ArenaScoreKeyPattern, {user->Id, user->RankArenaSeasonIndex}),
                         model.CurrentScore);
}

void RankArenaResultView::NextButtonClick() {
    // Repeats the check of the back key, as the method is public and can be called while the reply
    // is pending.
    if (!ModelView().FightSettlement) return;
    ProcessAndClose();
}

// Leaves the fight in a fixed order: replay state dropped, HUD and scene switched to the city,
// battle UI closed, and this view closed before the arena screen is shown.
void RankArenaResultView::ProcessAndClose() {
    // 1.
    CommonData::InReplayBattleLog = nullptr;
    // 2.
    if (engine::Node* hudNode = UiLayer::GetUiNode(HudView::Name))
        if (HudView* hud = hudNode->GetComponent<HudView>()) hud->SwitchToCityOrMap(SceneEnum::City);
    // 3.
    SceneController::SwitchToScene(SceneEnum::City);
    // 4.
    ViewHelper::CloseBattleUiView();
    // 5. No score change step and no power notice in that opening.
    CloseMethod();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("RankArenaView", false);
}

void RankArenaResultView::BattleReplayBtnClick() {
    // Further clicks are ignored while a replay routine runs, so a second one can't start beside
    // it.
    if (_replayRoutine.IsRunning()) return;
    _replayRoutine = StartRoutine(tower_battle_replay::Replay(
        Name,
        [ref = engine::Ref<RankArenaResultView>(this)] {
            // Reached through a Ref, because the view may be gone by the time the routine calls
            // back.
            if (RankArenaResultView* view = ref.Get()) view->CloseMethod();
        },
        ModelView().Win));
}

void RankArenaResultView::BeforeBaseOnEnable() {
    _buttons.Bind(NextButton, [this] { NextButtonClick(); });
    _buttons.Bind(BattleReplayBtn, [this] { BattleReplayBtnClick(); });
}

// Undoes the bindings of BeforeBaseOnEnable, so that enabling the view again doesn't bind the
// buttons twice.
void RankArenaResultView::BeforeBaseOnDisable() {
    _buttons.Clear();
}

void RankArenaResultView::Register() {
    using engine::AddField;
    using V = RankArenaResultView;
    // Each string is the key its field is registered under and equals the member's name; a new
    // widget member needs its own entry here.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "WinBg", &V::WinBg);
    AddField(type, "LoseBg", &V::LoseBg);
    AddField(type, "WinAnimation", &V::WinAnimation);
    AddField(type, "LoseAnimation", &V::LoseAnimation);
    AddField(type, "WinText", &V::WinText);
    AddField(type, "LoseText", &V::LoseText);
    AddField(type, "NextButton", &V::NextButton);
    AddField(type, "BattleReplayBtn", &V::BattleReplayBtn);
    AddField(type, "ScoreChangeContent", &V::ScoreChangeContent);
    AddField(type, "OldRankContent", &V::OldRankContent);
    AddField(type, "OldRankIcon", &V::OldRankIcon);
    AddField(type, "OldRankName", &V::OldRankName);
    AddField(type, "NewRankContent", &V::NewRankContent);
    AddField(type, "NewRankIcon", &V::NewRankIcon);
    AddField(type, "NewRankName", &V::NewRankName);
    AddField(type, "RankAnimator", &V::RankAnimator);
    AddField(type, "ChangeScoreText", &V::ChangeScoreText);
    AddField(type, "TotalScoreText", &V::TotalScoreText);
    AddField(type, "HistoryHighestMark", &V::HistoryHighestMark);
    AddField(type, "RankUpMark", &V::RankUpMark);
}
