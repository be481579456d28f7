/*
 * Draws the menu beside the selected city and carries out its buttons. Visibility and content
 * travel apart: a focus change hides the menu and shows it again after the camera delay, while the
 * selection and refresh events go through RequestRefresh and lead to a redraw. The values come
 * from static functions of the model view that look up the selection at the moment of the call. An
 * attack sends a lock command and stops there; the lock reply event later clears the selection and
 * either opens the battle or shows a tip.
 */
#include "features/alliancewar/map/GvgTeamMenuView.h"

#include <exception>

#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/map/GvgButton.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/AllianceWarBattleViewIps.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ModelViewRespondListener.h"

using PlinthUtils::Utility;
using L = ModelViewRespondListener;

namespace {

// An unset text reference is skipped, so that the other values are still drawn.
void SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (engine::TextMesh* t = text.Get()) t->text = value;
}

void ShowNode(const engine::Ref<GvgButton>& button, bool shown) {
    if (GvgButton* b = button.Get()) b->GetNode()->SetActive(shown);
}

void ShowUi(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

void Tip(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

}  // namespace

// ---- Model view ------------------------------------------------------------------------------------------------

const std::shared_ptr<GvgTeamData>& GvgTeamMenuModelView::CurrentGvgTeamData() {
    return GvgTeamModelView::CurrentGvgTeamData();
}

// Returned as a copy, so that the caller can go on using the id after the selection has changed or
// been cleared.
std::optional<std::string> GvgTeamMenuModelView::PlayerId() {
    const std::shared_ptr<GvgTeamData>& team = CurrentGvgTeamData();
    if (!team) return std::nullopt;
    return team->PlayerId;
}

// These four numbers fall back to 0 without a selection.
int32_t GvgTeamMenuModelView::Power() { return CurrentGvgTeamData() ? CurrentGvgTeamData()->TeamPower : 0; }
int32_t GvgTeamMenuModelView::Energy() { return CurrentGvgTeamData() ? CurrentGvgTeamData()->PlayerGvgEnergy : 0; }
int32_t GvgTeamMenuModelView::KillScore() { return CurrentGvgTeamData() ? CurrentGvgTeamData()->RemainKilledScore : 0; }
int32_t GvgTeamMenuModelView::RemainScore() {
    return CurrentGvgTeamData() ? CurrentGvgTeamData()->RemainBloodScore : 0;
}

// Without alliance data the war counts as GapPeriod. That hides both the attack and the edit
// button, since they ask for Fighting and PreparationBeforeWar.
AllianceWarStatus GvgTeamMenuModelView::AllianceWarStatus() {
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    return alliance ? alliance->GetAllianceWarStatus(Foundation::Utility::GetServerTimeStamp()).first : ::AllianceWarStatus::GapPeriod;
}

bool GvgTeamMenuModelView::IsSignUp() {
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    return alliance && alliance->AllianceWarInfo && alliance->AllianceWarInfo->IsSignUpGvg(alliance->UserDataId);
}

// Two different states meet here: the team must be Normal while the war itself is Fighting. A city
// that is already targeted, in a fight or reviving therefore offers no attack, even in the middle
// of the war.
bool GvgTeamMenuModelView::ShowAttack() {
    const std::shared_ptr<GvgTeamData>& team = CurrentGvgTeamData();
    return team && team->GvgTeamSideEnum == GvgTeamSideEnum::Enemy &&
           team->GvgTeamStatusEnum == GvgTeamStatusEnum::Normal &&
           AllianceWarStatus() == ::AllianceWarStatus::Fighting && IsSignUp();
}

bool GvgTeamMenuModelView::ShowEditTeam() {
    const std::shared_ptr<GvgTeamData>& team = CurrentGvgTeamData();
    return team && team->GvgTeamSideEnum == GvgTeamSideEnum::Myself &&
           AllianceWarStatus() == ::AllianceWarStatus::PreparationBeforeWar && IsSignUp();
}

bool GvgTeamMenuModelView::CheckClientVersion(const std::string& targetVersion) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // With no user data there is nothing to compare against, so the check passes and neither
    // blocks the attack nor raises the warning.
    if (!user) return true;
    try {
        return user->CheckClientVersion(PlatformAsync::GetAppVersionCode(), targetVersion);
    } catch (const std::exception& e) {
        // Caught here because Refresh runs this check as its last step and the attack button as
        // its first: an exception would otherwise break off the redraw or the click.
        engine::Log::Error(std::string("The war team's client version \"") + targetVersion +
                           "\" is unreadable: " + e.what());
        return true;
    }
}

bool GvgTeamMenuModelView::ClientVersionCheck() { return CheckClientVersion(TargetVersionCheck()); }

std::string GvgTeamMenuModelView::TargetVersionCheck() {
    return CurrentGvgTeamData() ? CurrentGvgTeamData()->ClientVersion : std::string();
}

// ---- View ------------------------------------------------------------------------------------------------------

void GvgTeamMenuView::SetPosition(engine::Vector3 worldPosition) {
    if (GvgTeamMenuView* menu = Instance()) menu->GetNode()->Rect().SetPosition(worldPosition);
}

void GvgTeamMenuView::OnCreate() {
    ViewBase<GvgTeamMenuModelView>::OnCreate();
    _instance = this;
}

void GvgTeamMenuView::OnDestroy() {
    // Cleared only if the slot still points here. When a newer menu has been created before this
    // one is destroyed, the newer one has to stay reachable through Instance.
    if (_instance.Get() == this) _instance = nullptr;
    ViewBase<GvgTeamMenuModelView>::OnDestroy();
}

// Starts hidden and waits for the next focus change. A token of 0 means "not subscribed", so a
// repeated enable adds no handler twice.
void GvgTeamMenuView::OnEnable() {
    ViewBase<GvgTeamMenuModelView>::OnEnable();
    Utility::SetActive(Root, false);
    ShowNode(EditTeamButton, false);
    if (!focusToken_) focusToken_ = GvgTeamView::FocusChangeEvent.Add([this](GvgTeamView* v) { FocusChangeEvent(v); });
    if (!teamToken_) teamToken_ = GvgTeamModelView::CurrentGvgTeamDataChangeEvent.Add([this] { RequestRefresh(); });
    if (!refreshToken_) refreshToken_ = GvgTeamView::FocusGvgTeamViewRefreshEvent.Add([this] { RequestRefresh(); });
    if (!lockToken_)
        lockToken_ = L::AllianceWarLockSuccessEvent.Add([this](bool self) { AllianceWarLockSuccess(self); });
    // An unset button leaves its token at 0, so OnDisable skips it as well.
    if (GvgButton* b = InfoButton.Get(); b && !infoToken_)
        infoToken_ = b->ClickEvent.Add([this] { InfoButtonClick(); });
    if (GvgButton* b = AttackButton.Get(); b && !attackToken_)
        attackToken_ = b->ClickEvent.Add([this] { AttackButtonClick(); });
    if (GvgButton* b = EditTeamButton.Get(); b && !editToken_)
        editToken_ = b->ClickEvent.Add([this] { EditTeamButtonClick(); });
}

void GvgTeamMenuView::OnDisable() {
    if (focusToken_) GvgTeamView::FocusChangeEvent.Remove(focusToken_);
    if (teamToken_) GvgTeamModelView::CurrentGvgTeamDataChangeEvent.Remove(teamToken_);
    if (refreshToken_) GvgTeamView::FocusGvgTeamViewRefreshEvent.Remove(refreshToken_);
    if (lockToken_) L::AllianceWarLockSuccessEvent.Remove(lockToken_);
    if (GvgButton* b = InfoButton.Get(); b && infoToken_) b->ClickEvent.Remove(infoToken_);
    if (GvgButton* b = AttackButton.Get(); b && attackToken_) b->ClickEvent.Remove(attackToken_);
    if (GvgButton* b = EditTeamButton.Get(); b && editToken_) b->ClickEvent.Remove(editToken_);
    // Without this reset the next OnEnable would take the old tokens for live ones and subscribe
    // to nothing.
    focusToken_ = teamToken_ = refreshToken_ = lockToken_ = infoToken_ = attackToken_ = editToken_ = 0;
    // A delay still running could otherwise switch Root on after the menu has been disabled.
    _delayShowUiRoutine.Stop();
    ViewBase<GvgTeamMenuModelView>::OnDisable();
}

// Works with two lookups of the team: the selected one supplies the numbers and the side markers,
// while the entry found again by player id in the war scene data decides the layout. If that entry
// is missing, the layout stays as it was and the rest is still drawn.
void GvgTeamMenuView::Refresh() {
    using M = GvgTeamMenuModelView;
    const std::shared_ptr<GvgTeamData>& selected = M::CurrentGvgTeamData();
    if (!selected) return;
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<GvgTeamData> team = alliance && alliance->AllianceWarSceneData
                                                  ? alliance->AllianceWarSceneData->GetTargetInfo(selected->PlayerId)
                                                  : nullptr;
    if (team) {
        const bool enemy = team->GvgTeamSideEnum == GvgTeamSideEnum::Enemy;
        Utility::SetActive(ScoreRoot, enemy);
        if (engine::Node* buttons = ButtonsRootTransform.Get()) {
            // Only y is replaced; x and z are read back and kept. With a normal y of 40 and an
            // attack y of 90, a city that becomes Targeted moves the buttons to 90, and they
            // return to 40 once it is Normal again.
            engine::Vector3 local = buttons->Rect().LocalPosition();
            const bool attacked = team->GvgTeamStatusEnum == GvgTeamStatusEnum::Targeted ||
                                  team->GvgTeamStatusEnum == GvgTeamStatusEnum::Fighting;
            local.y = attacked ? ButtonsRootPositionAttackY : ButtonsRootPositionNormalY;
            buttons->Rect().SetLocalPosition(local);
        }
        if (engine::Node* energy = EnergyRootTransform.Get())
            energy->Rect().SetLocalPosition(enemy ? EnergyPositionAttack : EnergyPositionNormal);
    }
    // Both answers hold for the moment of this redraw. A war phase that ends later changes the
    // buttons at the next redraw.
    ShowNode(EditTeamButton, M::ShowEditTeam());
    ShowNode(AttackButton, M::ShowAttack());
    SetText(PowerText, std::to_string(M::Power()));
    SetText(EnergyText, "x" + std::to_string(M::Energy()));
    SetText(KillScoreText, std::to_string(M::KillScore()));
    SetText(RemainScoreText, std::to_string(M::RemainScore()));
    const GvgTeamSideEnum side = selected->GvgTeamSideEnum;
    // Own and Myself share one energy background, but each of the three sides has its own
    // selection marker.
    Utility::SetActive(OwnEnergyBackground, side != GvgTeamSideEnum::Enemy);
    Utility::SetActive(EnemyEnergyBackground, side == GvgTeamSideEnum::Enemy);
    Utility::SetActive(OwnSelect, side == GvgTeamSideEnum::Own);
    Utility::SetActive(EnemySelect, side == GvgTeamSideEnum::Enemy);
    Utility::SetActive(MyselfSelect, side == GvgTeamSideEnum::Myself);
    Utility::SetActive(WarningTip, !M::ClientVersionCheck());
}

// The old delay is stopped first: when a second city is tapped while the camera still moves to the
// first, the first delay would otherwise show the menu too early. A null focus just hides it.
void GvgTeamMenuView::FocusChangeEvent(GvgTeamView* focused) {
    _delayShowUiRoutine.Stop();
    Utility::SetActive(Root, false);
    if (focused) _delayShowUiRoutine = StartRoutine(DelayShowUiRoutine());
}

engine::Routine GvgTeamMenuView::DelayShowUiRoutine() {
    GvgSceneManager* manager = GvgSceneManager::Instance();
    // Without a scene manager the wait is 0 seconds.
    co_await engine::WaitForSeconds(manager ? manager->AllianceWarCameraSetting.FocusToFreeDuration : 0.0f);
    Utility::SetActive(Root, true);
}

void GvgTeamMenuView::InfoButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    ShowUi(PlayerInfoViewName);
}

// The version and the target are checked before the mask goes up, so both early exits leave the
// screen usable.
void GvgTeamMenuView::AttackButtonClick() {
    using M = GvgTeamMenuModelView;
    if (!M::ClientVersionCheck()) {
        ShowUi(ClientNotMatchViewName, M::TargetVersionCheck());
        return;
    }
    const std::optional<std::string> target = M::PlayerId();
    if (!target) return;
    // Stays up until the lock reply arrives; LockSuccessRoutine takes it down for either outcome.
    ViewHelper::ShowCommonMask(true);
    StartupHooks::PlayBaseSound("NormalButtonClick");
    std::make_shared<AllianceWarLockPlayerCommand>(Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::AllianceInstance, *target)->Execute();
}

void GvgTeamMenuView::EditTeamButtonClick() {
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    // Asked again at the click, because the button's visibility dates from the last redraw and the
    // time for changes may have run out since.
    if (!alliance || !alliance->CanChangeGvgTeam(Foundation::Utility::GetServerTimeStamp())) {
        Tip("gvg_cannot_change_defense_tip");
        return;
    }
    AllianceGvgView::OpenDefenceEditor(false, 0);
}

void GvgTeamMenuView::AllianceWarLockSuccess(bool lockBySelf) { StartRoutine(LockSuccessRoutine(lockBySelf)); }

engine::Routine GvgTeamMenuView::LockSuccessRoutine(bool lockBySelf) {
    ViewHelper::ShowCommonMask(false);
    // Empties the selected team and the focus. The focus event that follows hides the menu.
    GvgTeamView::ClearSelection();
    if (lockBySelf) {
        // The current team is null by now, so the target comes from LastNotNullGvgTeamData, which
        // survives the clearing.
        const std::shared_ptr<GvgTeamData>& last = GvgTeamModelView::LastNotNullGvgTeamData;
        ShowUi(BattleViewName, std::make_shared<AllianceWarBattleViewIps>(last ? last->PlayerId : std::string()));
        co_await engine::NextFrame();
        co_return;
    }
    // Reached when the lock was not won by this player.
    Tip("gvg_tip_enemy_already_locked");
}

void GvgTeamMenuView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the name already registered and adds nothing.
    if (registry.Find("GvgTeamMenuView")) return;
    using C = GvgTeamMenuView;
    auto& type = registry.Register<C>("GvgTeamMenuView");
// Uses the member's name for both the registered field name and the member pointer, so renaming a
// member also renames its registered field.
#define PL_FIELD(name) engine::AddField(type, #name, &C::name)
    PL_FIELD(Root);
    PL_FIELD(PowerText);
    PL_FIELD(EnergyText);
    PL_FIELD(AttackButton);
    PL_FIELD(InfoButton);
    PL_FIELD(EditTeamButton);
    PL_FIELD(ButtonsRootTransform);
    PL_FIELD(ButtonsRootPositionNormalY);
    PL_FIELD(ButtonsRootPositionAttackY);
    PL_FIELD(EnergyRootTransform);
    PL_FIELD(EnergyPositionNormal);
    PL_FIELD(EnergyPositionAttack);
    PL_FIELD(ScoreRoot);
    PL_FIELD(KillScoreText);
    PL_FIELD(RemainScoreText);
    PL_FIELD(OwnSelect);
    PL_FIELD(MyselfSelect);
    PL_FIELD(EnemySelect);
    PL_FIELD(OwnEnergyBackground);
    PL_FIELD(EnemyEnergyBackground);
    PL_FIELD(WarningTip);
#undef PL_FIELD
}
