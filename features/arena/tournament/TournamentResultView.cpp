/*
 * Shows the outcome of a tournament fight in two stages, since the screen can open before the
 * settlement exists. The model reads the settlement the fight-end command keeps in a static; while
 * that is null, Refresh shows the waiting content alone. The command's reply raises the model's
 * change, the model fills its fields from the settlement, the stored opponent and the user, and
 * Refresh draws the result. The player leaves by continuing to the tournament screen or by the
 * replay, and both close this screen from a callback rather than at once.
 */
#include "features/arena/tournament/TournamentResultView.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/FightSettlement.h"
#include "features/alliance/model/AllianceData.h"
#include "features/arena/TournamentCommands.h"
#include "features/arena/tournament/TournamentView.h"
#include "features/eventtower/TowerBattleReplay.h"
#include "features/hud/HudView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

namespace tournament_result_view {

// Used for both sides, so an empty alliance name is replaced by the same localized text.
std::string AllianceOrNone(const std::string& name) {
    return name.empty() ? I18N::GetString(TournamentResultView::NoAllianceKey) : name;
}

}  // namespace tournament_result_view

using namespace tournament_result_view;

// ---- Model view.

void TournamentResultModelView::UpdateInternalData() {
    // Sharing ownership keeps this settlement alive for the screen even if the command later
    // replaces its own.
    FightSettlement = TournamentFightEndCommand::TournamentFightSettlement;
    // The other fields keep their earlier values here, so a reader must check FightSettlement
    // before using them.
    if (!FightSettlement) return;
    const TournamentFightSettlement& settlement = *FightSettlement;
    Win = settlement.IsWin;
    // Cleared first, because the opponent's details may be missing and an earlier opponent would
    // otherwise remain.
    EnemyName.clear();
    EnemyAvatar.clear();
    EnemyLevel = 0;
    std::string enemyAlliance;
    // The settlement supplies only the result and the scores; who the opponent was comes from the
    // player info stored for the challenge. Its brief part can be missing on its own, and then
    // just the alliance is shown.
    if (const std::shared_ptr<ArenaPlayerDetailInfo>& enemy = CommonData::TempChallengePlayerInfo) {
        enemyAlliance = enemy->AllianceName;
        if (const auto& brief = enemy->PlayerBriefInfo) {
            EnemyName = brief->Name;
            EnemyAvatar = brief->Avatar;
            EnemyLevel = brief->Level;
        }
    }
    // Resolved after the lookup, so an unknown opponent gets the same text as one without an
    // alliance.
    EnemyAllianceName = AllianceOrNone(enemyAlliance);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    MyName = user ? user->Nickname : std::string();
    MyAvatar = user ? user->Avatar : std::string();
    MyLevel = user ? user->Level : 0;
    // The player's own alliance is held apart from the user data, and a null one is treated as no
    // alliance.
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    MyAllianceName = AllianceOrNone(alliance ? alliance->AllianceName : std::string());
    DefeatEnemiesScore = settlement.DefeatEnemiesScore;
    DifficultyScore = settlement.DifficultyScore;
    // Scores of 120 and 30 give 150; a sum beyond the int32_t range wraps around instead of being
    // undefined.
    TotalScore = base::WrapAdd(DefeatEnemiesScore, DifficultyScore);
    MaxFailTimes = user && user->GdsTournamentSetting ? user->GdsTournamentSetting->FailTimes : 0;
    CurrentFailTimes = user ? user->TournamentFailTimes : 0;
}

void TournamentResultModelView::Activate() {
    // Only the Response kind counts, the server's answer to the fight-end command. The change
    // raised here makes the model read the settlement, so the command must have stored it by the
    // time this event fires.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                command.Name() == std::string(TournamentFightEndCommand::WireName))
                InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void TournamentResultModelView::Deactivate() {
    // The handler captures this, so it must not outlast the model's active time.
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// ---- Screen.

bool TournamentResultView::CanBeClosedByEscapeBtn() const {
    // Asks the command's static, not the model's copy, so the back key is refused for as long as
    // the reply is pending.
    return TournamentFightEndCommand::TournamentFightSettlement != nullptr;
}

std::function<void()> TournamentResultView::BeClosedByEscapeBtnEvent() {
    // The returned function may be kept longer than the screen lives, so it holds a reference and
    // does nothing once the screen is gone.
    return [ref = engine::Ref<TournamentResultView>(this)] {
        if (TournamentResultView* view = ref.Get()) view->ContinueFightBtnClick();
    };
}

void TournamentResultView::Refresh() {
    const TournamentResultModelView& model = ModelView();
    // 1.
    if (!model.FightSettlement) {
        // Returns before any result is drawn, because the model has filled nothing yet. The replay
        // button is hidden separately from the two contents.
        Utility::SetActive(WaitingContent, true);
        Utility::SetActive(InfoContent, false);
        if (BattleReplayBtn) BattleReplayBtn->GetNode()->SetActive(false);
        return;
    }
    // 2.
    Utility::SetActive(WaitingContent, false);
    Utility::SetActive(InfoContent, true);
    // Both nodes of each pair are set every time, so nothing of an earlier result stays visible.
    Utility::SetActive(WinNode, model.Win);
    Utility::SetActive(WinTexts, model.Win);
    Utility::SetActive(LoseNode, !model.Win);
    Utility::SetActive(LoseTexts, !model.Win);
    // 3.
    Utility::SetTextContent(WinValueText, model.EnemyName);
    // The opponent's name appears twice: in the result line above and beside the avatar.
    Utility::SetTextContent(EnemyName, model.EnemyName);
    if (PlayerAvatarUi* avatar = EnemyAvatar.Get()) avatar->SetPlayerAvatarData(model.EnemyAvatar, model.EnemyLevel);
    if (PlayerAvatarUi* avatar = MyAvatar.Get()) avatar->SetPlayerAvatarData(model.MyAvatar, model.MyLevel);
    Utility::SetTextContent(EnemyAllianceName, model.EnemyAllianceName);
    Utility::SetTextContent(MyName, model.MyName);
    Utility::SetTextContent(MyAllianceName, model.MyAllianceName);
    // 4.
    Utility::SetTextContent(DefeatEnemiesScore, std::to_string(model.DefeatEnemiesScore));
    Utility::SetTextContent(DifficultyScore, std::to_string(model.DifficultyScore));
    Utility::SetTextContent(TotalScore, std::to_string(model.TotalScore));
    // 5.
    TournamentView::ShowFirst(DefeatItems, model.MaxFailTimes);
    // With a limit of 3 and 1 defeat so far, the items get 3 and the marks get 1.
    TournamentView::ShowFirst(DefeatMarks, model.CurrentFailTimes);
    // 6.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The replay is offered only if the user data holds a tournament battle log.
    if (BattleReplayBtn) BattleReplayBtn->GetNode()->SetActive(user && user->BattleLogTournament());
}

void TournamentResultView::ContinueFightBtnClick() {
    // 1.
    if (engine::Node* hudNode = UiLayer::GetUiNode(HudView::Name)) {
        // This whole step depends on the HUD's node: without it neither the scene is switched nor
        // the battle view closed, and the method goes straight on to the rule check.
        if (HudView* hud = hudNode->GetComponent<HudView>()) hud->SwitchToCityOrMap(SceneEnum::City);
        SceneController::SwitchToScene(SceneEnum::City);
        ViewHelper::CloseBattleUiView();
    }
    // 2. The command is built only for its rule check; the tournament screen sends its own.
    const auto check = std::make_shared<GetTournamentDataCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                                  UserDataUpdateManager::UserDataInstance);
    // Any code other than 0 means the tournament data may no longer be requested. The player then
    // gets a notice, and the screen closes without opening the next one.
    if (check->GetResultCode() != 0) {
        CommonNoticeTip::ShowNotice(I18N::GetString("ui_ce_ended_info"));
        CloseMethod();
        return;
    }
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    // Closing waits for the callback, so this screen stays up until the tournament screen reports
    // back. The reference covers the case that it has gone by then.
    manager->ShowUi(TournamentView::Name, {}, true, false, nullptr,
                    [ref = engine::Ref<TournamentResultView>(this)](IView*) {
                        if (TournamentResultView* view = ref.Get()) view->CloseMethod();
                    });
}

void TournamentResultView::BattleReplayBtnClick() {
    // A second tap while the replay routine is running is ignored, so two replays cannot overlap.
    if (_replayRoutine.IsRunning()) return;
    _replayRoutine = StartRoutine(tower_battle_replay::Replay(Name, [ref = engine::Ref<TournamentResultView>(this)] {
        if (TournamentResultView* view = ref.Get()) view->CloseMethod();
    }));
}

void TournamentResultView::BeforeBaseOnEnable() {
    _buttons.Bind(ContinueFightBtn, [this] { ContinueFightBtnClick(); });
    _buttons.Bind(BattleReplayBtn, [this] { BattleReplayBtnClick(); });
    if (FloatTarget* target = FailContentFloatTarget.Get())
        target->ClickDownEvent = [ref = engine::Ref<FloatTarget>(target)](FloatViewAlignmentType alignment, float disX,
                                                                          float disY) {
            // The tip is placed at the target's node, which is looked up again at the press in
            // case it no longer exists.
            if (FloatTarget* source = ref.Get())
                TournamentView::ShowFailTimesTip(source->GetNode(), alignment, disX, disY);
        };
}

// Undoes everything BeforeBaseOnEnable set up, so enabling the screen again does not bind on top
// of old handlers.
void TournamentResultView::BeforeBaseOnDisable() {
    _buttons.Clear();
    if (FloatTarget* target = FailContentFloatTarget.Get()) target->ClickDownEvent = nullptr;
}

void TournamentResultView::Register() {
    using engine::AddField;
    using V = TournamentResultView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "InfoContent", &V::InfoContent);
    AddField(type, "WaitingContent", &V::WaitingContent);
    AddField(type, "WinNode", &V::WinNode);
    AddField(type, "LoseNode", &V::LoseNode);
    AddField(type, "WinTexts", &V::WinTexts);
    AddField(type, "LoseTexts", &V::LoseTexts);
    AddField(type, "WinValueText", &V::WinValueText);
    AddField(type, "EnemyAvatar", &V::EnemyAvatar);
    AddField(type, "MyAvatar", &V::MyAvatar);
    AddField(type, "EnemyName", &V::EnemyName);
    AddField(type, "EnemyAllianceName", &V::EnemyAllianceName);
    AddField(type, "MyName", &V::MyName);
    AddField(type, "MyAllianceName", &V::MyAllianceName);
    AddField(type, "DefeatEnemiesScore", &V::DefeatEnemiesScore);
    AddField(type, "DifficultyScore", &V::DifficultyScore);
    AddField(type, "TotalScore", &V::TotalScore);
    // These two are lists of nodes, and their order matters: the defeats are shown from the front.
    AddField(type, "DefeatItems", &V::DefeatItems);
    AddField(type, "DefeatMarks", &V::DefeatMarks);
    AddField(type, "FailContentFloatTarget", &V::FailContentFloatTarget);
    AddField(type, "ContinueFightBtn", &V::ContinueFightBtn);
    AddField(type, "BattleReplayBtn", &V::BattleReplayBtn);
}
