/*
 * Shows the outcome of a war fight and leads the player back to the war map or into a replay. The
 * model waits for the fight-end command to succeed or fail, then copies the settlement, the
 * opponent and the player into display fields. Until a settlement exists the screen stays blank,
 * under a mask that is lifted on refusal. Leaving also waits for the resource routine started in
 * SetData, and then hands the fight result and team position to the map. A replay passes a marker
 * value that SetData recognises when it receives it.
 */
#include "features/alliancewar/screens/GvgFightEndView.h"

#include "base/Wrapping.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/GvgFightCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/eventtower/TowerBattleReplay.h"
#include "foundation/PlinthUtils.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/PlayerAvatarUi.h"

using AllianceSettingsText::Hold;
using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;

// ---- The model ----

bool GvgFightEndModelView::DataReady() const {
    // Does not ask for a settlement: the screen may update before the answer arrives, and Respond
    // tells the two states apart.
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    return alliance && alliance->GetData;
}

void GvgFightEndModelView::Activate() {
    ModelViewBase::Activate();
    // Cleared on each activation, so a refusal from an earlier fight does not lift the mask for
    // the next one.
    Refused = false;
    _subscriptions.push_back(Hold(
        AbstractCommand::ExecuteSuccessEvent,
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // The event is shared by other commands and stages, so the handler lets through just
            // the response to a fight-end command. The pointer form of dynamic_cast gives null for
            // other types instead of throwing.
            if (kind == AbstractCommand::CommandExecuteEnum::Response && dynamic_cast<GvgFightEndCommand*>(&command))
                InvokeDataChangeEvent();
        }));
    _subscriptions.push_back(Hold(AbstractCommand::ExecuteFailEvent,
                                  [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
                                      if (!dynamic_cast<GvgFightEndCommand*>(&command)) return;
                                      // Set before the event, because SetDefaultInfo reads it to
                                      // decide whether the mask stays up.
                                      Refused = true;
                                      InvokeDataChangeEvent();
                                  }));
}

void GvgFightEndModelView::Deactivate() {
    // The handlers hold a raw this pointer, so they are released before the base class
    // deactivates.
    _subscriptions.clear();
    ModelViewBase::Deactivate();
}

void GvgFightEndModelView::UpdateInternalData() {
    const std::shared_ptr<GvgFightSettlement>& settlement = GvgFightEndCommand::GvgFightSettlement;
    if (!settlement) {
        // The other fields keep their old values; Refresh does not paint them while Respond is
        // false.
        Respond = false;
        return;
    }
    Respond = true;
    HpScore = settlement->HpScore;
    KillScore = settlement->KillScore;
    // A win takes precedence: IsWin gives KillAll whatever KillAnyOne says, and KillAnyOne matters
    // just for a fight that was not won. NextButtonClick passes this value to the map.
    AllianceWarFightResult = settlement->IsWin        ? ::AllianceWarFightResult::KillAll
                             : settlement->KillAnyOne ? ::AllianceWarFightResult::HaveKillAnyOne
                                                      : ::AllianceWarFightResult::HaveNotKill;
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    // The opponent's personal data needs a team on the war map, but the alliance name comes from
    // the war info and is filled in even when that team is not found.
    if (!settlement->TargetId.empty() && alliance) {
        const std::shared_ptr<GvgTeamData> enemy =
            alliance->AllianceWarSceneData ? alliance->AllianceWarSceneData->GetTargetInfo(settlement->TargetId)
                                           : nullptr;
        if (enemy) {
            EnemyPlayerName = enemy->PlayerName;
            EnemyPlayerLevel = enemy->PlayerLevel;
            EnemyPlayerAvatar = enemy->PlayerAvatar;
        }
        if (alliance->AllianceWarInfo) EnemyAllianceName = alliance->AllianceWarInfo->OtherAllianceName;
    }
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance) {
        PlayerName = user->Nickname;
        PlayerAvatar = user->Avatar;
        Level = user->Level;
    }
    AllianceName = alliance ? alliance->AllianceName : std::string();
}

// ---- The screen ----

void GvgFightEndView::SetData(const std::any& param) {
    // The pointer form of any_cast returns null for another type, so an ordinary opening skips
    // this block. With the marker from ReplayRoutine, the scene goes back to the war and the
    // battle interface closes.
    if (std::any_cast<GvgFightEndAfterReplay>(&param)) {
        SceneController::SwitchToScene(::SceneEnum::GVG);
        ViewHelper::CloseBattleUiView();
    }
    // An earlier loading routine is stopped first, so it cannot set _loadingFinished while the new
    // one is still loading.
    _loading.Stop();
    _loading = StartRoutine(WaitForLoading());
}

std::function<void()> GvgFightEndView::BeClosedByEscapeBtnEvent() {
    // The escape button takes the same path as the next button, including its loading check. The
    // closure holds a reference instead of this, so it does nothing once the view is gone.
    return [ref = engine::Ref<GvgFightEndView>(this)] {
        if (GvgFightEndView* view = ref.Get()) view->NextButtonClick();
    };
}

engine::Routine GvgFightEndView::WaitForLoading() {
    // Lowered before the wait and raised after it; NextButtonClick ignores taps in between.
    _loadingFinished = false;
    co_await GvgSceneManager::LoadResourceRoutine(this, ::SceneEnum::City);
    _loadingFinished = true;
}

void GvgFightEndView::Refresh() {
    const GvgFightEndModelView& m = ModelView();
    if (!m.Respond) {
        SetDefaultInfo();
        return;
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The replay button appears when the user data holds a war battle log.
    if (engine::Button* replay = BattleReplayBtn.Get()) replay->GetNode()->SetActive(user && user->BattleLogGvg());
    Utility::SetTextContent(EnemyPlayerNameText, m.EnemyPlayerName);
    Utility::SetTextContent(EnemyAllianceNameText, m.EnemyAllianceName);
    if (::PlayerAvatarUi* avatar = EnemyPlayerAvatarUi.Get()) {
        // An empty avatar means the opponent is unknown, so the widget is reset instead of being
        // given an empty value.
        if (m.EnemyPlayerAvatar.empty())
            avatar->ResetPlayerAvatarData();
        else
            avatar->SetPlayerAvatarData(m.EnemyPlayerAvatar, m.EnemyPlayerLevel);
    }
    Utility::SetTextContent(PlayerNameText, m.PlayerName);
    Utility::SetTextContent(AllianceNameText, m.AllianceName);
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get()) avatar->SetPlayerAvatarData(m.PlayerAvatar, m.Level);
    Utility::SetTextContent(HpScoreText, m.HpScore);
    Utility::SetTextContent(KillScoreText, m.KillScore);
    // The total is computed here from the two scores shown above it: 1200 and 300 give 1500.
    Utility::SetTextContent(TotalScoreText, base::WrapAdd(m.HpScore, m.KillScore));
    // Takes down the mask that SetDefaultInfo raised while the settlement was pending.
    ViewHelper::ShowCommonMask(false);
}

void GvgFightEndView::SetDefaultInfo() {
    // The list holds pointers so that the loop works on the members themselves without copying the
    // references.
    for (const engine::Ref<engine::Text>* text : {&EnemyPlayerNameText, &EnemyAllianceNameText, &PlayerNameText,
                                                  &AllianceNameText, &HpScoreText, &KillScoreText, &TotalScoreText})
        Utility::SetTextContent(*text, std::string());
    for (const engine::Ref<::PlayerAvatarUi>* avatar : {&EnemyPlayerAvatarUi, &PlayerAvatarUi})
        if (::PlayerAvatarUi* a = avatar->Get()) a->ResetPlayerAvatarData();
    if (engine::Button* replay = BattleReplayBtn.Get()) replay->GetNode()->SetActive(false);
    // A refused settlement leaves the screen blank but lets the player leave once the map has loaded.
    ViewHelper::ShowCommonMask(!ModelView().Refused);
}

void GvgFightEndView::NextButtonClick() {
    // Before the resources have loaded the tap is ignored, which also holds for the escape button.
    if (!_loadingFinished) return;
    // Read into a local before CloseMethod, so the value handed to the map does not depend on the
    // model after closing.
    const ::AllianceWarFightResult result = ModelView().AllianceWarFightResult;
    CloseMethod();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(HudViewName);
    const std::shared_ptr<GvgTeamData>& fought = GvgTeamModelView::LastNotNullGvgTeamData;
    // Uses the last team that was not null; without one, the position is looked up with an empty
    // player id.
    const engine::Vector3 position = GvgTeamView::GetTeamViewPosition(fought ? fought->PlayerId : std::string());
    if (GvgSceneManager* map = GvgSceneManager::Instance()) map->BattleSceneToAllianceWarScene(result, position);
}

void GvgFightEndView::BattleReplayBtnClick() { StartRoutine(ReplayRoutine()); }

engine::Routine GvgFightEndView::ReplayRoutine() {
    // Blocks the escape button while the replay is being set up; the callback below allows it
    // again.
    SetCanBeClosedByEscapeBtn(false);
    UiManager* manager = UiManager::Instance();
    if (manager) manager->ShowUi(BattleUiPageName);
    ViewHelper::ShowComboAttackEffect();
    // Waits frame by frame until the battle page is in the stack, so the scene switch comes after
    // the page exists. The manager is fetched anew each time because it may be null.
    while (!UiManager::Instance() || !UiManager::Instance()->CheckUiExistInStack(BattleUiPageName))
        co_await engine::NextFrame();
    SceneController::SwitchToScene(::SceneEnum::Battle);
    // The callback may run after the view is gone, so it goes through this reference instead of
    // this.
    engine::Ref<GvgFightEndView> self(this);
    co_await tower_battle_replay::Replay(
        Name,
        [self] {
            if (GvgFightEndView* view = self.Get()) {
                view->SetCanBeClosedByEscapeBtn(true);
                view->CloseMethod();
            }
        },
        GvgFightEndAfterReplay{});
}

void GvgFightEndView::BeforeBaseOnEnable() {
    // The handles are released in BeforeBaseOnDisable, so the clicks live as long as the view is
    // enabled.
    _clicks.push_back(HoldClick(NextButton, [this] { NextButtonClick(); }));
    _clicks.push_back(HoldClick(BattleReplayBtn, [this] { BattleReplayBtnClick(); }));
}

void GvgFightEndView::BeforeBaseOnDisable() { _clicks.clear(); }

void GvgFightEndView::RegisterType() {
    using V = GvgFightEndView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
// Builds the registered name from the member name, so renaming a member here also renames its
// field.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(NextButton);
    PL_FIELD(BattleReplayBtn);
    PL_FIELD(EnemyPlayerNameText);
    PL_FIELD(EnemyAllianceNameText);
    PL_FIELD(EnemyPlayerAvatarUi);
    PL_FIELD(PlayerNameText);
    PL_FIELD(AllianceNameText);
    PL_FIELD(PlayerAvatarUi);
    PL_FIELD(HpScoreText);
    PL_FIELD(KillScoreText);
    PL_FIELD(TotalScoreText);
#undef PL_FIELD
}
