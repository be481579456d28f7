/*
 * Draws the alliance war page from AllianceGvgModelView and runs its click sequences: signing up,
 * entering the war map, editing the defence team and opening the chest. Refresh redraws the
 * panels, the chest, the tip and the buttons from the model view's values, while the clicks send
 * commands or open other pages. Sequences that wait for the server raise the common mask, and the
 * replies and failures subscribed to in OnEnable lower it. The chest reward needs both the end of
 * the opening animation and the claim's answer, in either order, and ShowReward is where the two
 * meet. OnDisable ends whatever is still running, so a reopened page starts clean.
 */
#include "features/alliancewar/screens/AllianceGvgView.h"

#include <algorithm>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/commands/AllianceWarPlayerApplyCommand.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/commands/AllianceWarUserCommands.h"
#include "features/alliancewar/screens/GvgBattleInfo.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

using AllianceSettingsText::Hold;
using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;
using L = ModelViewRespondListener;
using Status = AllianceWarStatus;

namespace {

constexpr const char* GvgPageOpenCondition = "gvgPageOpen";

void ShowUi(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

void ButtonSound() { StartupHooks::PlayBaseSound("NormalButtonClick"); }

void Tip(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

// Visibility and interactability are set separately, so a button can stay on the page greyed out,
// as the sign-up button does in the gap period.
void SetButton(const engine::Ref<engine::Button>& button, bool shown, bool enabled) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(shown);
    Utility::SetInteractable(button, enabled);
}

void SetShown(const engine::Ref<FloatTarget>& target, bool shown) {
    if (FloatTarget* t = target.Get()) t->GetNode()->SetActive(shown);
}

int32_t RewardScore(AllianceWarResult result) { return GdsAllianceWarSetting::GetAllianceWarRewardScore(result); }

}  // namespace

// Without a user the editor opens with an empty team id. autoSignUp and selectPos are only handed
// on in the page parameter.
void AllianceGvgView::OpenDefenceEditor(bool autoSignUp, std::optional<int32_t> selectPos) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    auto param = std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::GvgDefense,
                                                     user ? user->GvgDefenceTeamId : std::string(), std::string(),
                                                     autoSignUp, selectPos);
    ShowUi(AllianceGvgView::EditTeamPageName, param);
}

// Counts filled slots and not slots as such: a team with three slots of which one is empty gives
// 2. A missing user or team gives 0, which makes SignUpClick open the editor instead of signing
// up.
size_t AllianceGvgView::DefenceHeroCount() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const TeamData* team = user ? user->GvgTeams().get(user->GvgDefenceTeamId) : nullptr;
    if (!team) return 0;
    return static_cast<size_t>(
        std::count_if(team->Heroes.begin(), team->Heroes.end(), [](const auto& slot) { return !slot.second.empty(); }));
}

// Picks the text key for the tip line and, where the text shows a reward, its number. The order of
// the checks carries the meaning: locks first, then the phases before pairing, then taking part,
// then the bye, and only then the war and its result. Moving the bye below the result would show a
// waiting text to an alliance without an opponent.
AllianceGvgView::PhaseTip AllianceGvgView::GetPhaseTip(const AllianceGvgModelView& m) {
    if (!m.PlayerGvgUnlock || !m.AllianceGvgUnlock) return {};
    // Taking part needs both sides: the alliance has applied and this player has signed up.
    const bool both = m.AllianceWarSettingApply && m.PlayerWarSignUp;
    switch (m.AllianceWarStatus) {
        case Status::GapPeriod:
            return {"gvg_gap_period_wait_for", std::nullopt};
        case Status::SignUp:
            // The player's own missing sign-up is named before the alliance's, since it is the one
            // the player can act on here.
            if (!m.PlayerWarSignUp) return {"gvg_player_unregister_info", std::nullopt};
            return {m.AllianceWarSettingApply ? "gvg_matching" : "gvg_alliance_player_signed_alliance_not_signed",
                    std::nullopt};
        case Status::Matching:
            return {both ? "gvg_matching" : "gvg_this_round_end_register", std::nullopt};
        default:
            break;
    }
    // From preparation on, a missing sign-up on either side ends the matter, so the later tips can
    // assume that the player takes part.
    if (!both) return {"gvg_this_round_end_register", std::nullopt};
    // A bye shows the reward score of a draw and skips the comparisons with an opponent.
    if (m.IsBye) return {"gvg_alliance_nomatch_info", RewardScore(AllianceWarResult::Draw)};
    // True when GetEquality finds the match uneven, which is what selects the "hard" wording and
    // the extra point below.
    const bool hard = m.GetEquality();
    switch (m.AllianceWarStatus) {
        case Status::PreparationBeforeWar:
            return {hard ? "gvg_war_start_soon_info_hard" : "gvg_war_start_soon_info", std::nullopt};
        case Status::Fighting:
            return {"gvg_fight_fiercely", std::nullopt};
        default:
            break;
    }
    // Reached once neither preparation nor fighting applies, so the result decides from here.
    switch (m.AllianceWarResult) {
        case AllianceWarResult::Win:
            // An uneven match adds one to the shown score: if a win is worth 3, the tip says 4.
            return hard ? PhaseTip{"gvg_victory_tip_epic", RewardScore(AllianceWarResult::Win) + 1}
                        : PhaseTip{"gvg_victory_tip", RewardScore(AllianceWarResult::Win)};
        case AllianceWarResult::Draw:
            return hard ? PhaseTip{"gvg_tie_tip_miracle", RewardScore(AllianceWarResult::Draw) + 1}
                        : PhaseTip{"gvg_tie_tip", RewardScore(AllianceWarResult::Draw)};
        case AllianceWarResult::Fail:
            if (!hard) return {"gvg_defeat_tip", RewardScore(AllianceWarResult::Fail)};
            // A lost uneven match earns the extra point only when the own score came close enough,
            // by the score bet. With a bet of 0.8, 90 against 100 gets it and 70 against 100 does
            // not.
            return m.GetAllianceScore() ? PhaseTip{"gvg_defeat_tip_glory", RewardScore(AllianceWarResult::Fail) + 1}
                                        : PhaseTip{"gvg_defeat_tip_sorry", RewardScore(AllianceWarResult::Fail)};
        default:
            // Null, and NoTarget without a bye (the result and the bye state disagree): still waiting.
            return {"gvg_wait_tip", std::nullopt};
    }
}

void AllianceGvgView::OnEnable() {
    ViewBase<AllianceGvgModelView>::OnEnable();
    // What an earlier opening left behind is dropped first; a leftover reward or a finished
    // animation flag would let ShowReward act without a new claim.
    _yieldResult.reset();
    _claimWithoutReward = false;
    HaveFinishBoxAnimation = false;
    // Pairs the button fields with their click methods, so a new button needs one row here. Fields
    // that are not filled are skipped in the loop below.
    const std::pair<engine::Ref<engine::Button>*, void (AllianceGvgView::*)()> buttons[] = {
        {&SignUpButton, &AllianceGvgView::SignUpClick},
        {&WarButton, &AllianceGvgView::WarClick},
        {&EditTeamButton, &AllianceGvgView::EditTeamClick},
        {&GetTreasureChestRewardButton, &AllianceGvgView::TreasureChestClick},
        {&RuleButton, &AllianceGvgView::RuleClick},
        {&CheckSignUpListButton, &AllianceGvgView::SignUpListClick},
        {&SuperAllianceButtonInBattle, &AllianceGvgView::SuperAllianceClick}};
    for (const auto& [button, click] : buttons)
        if (button->Get()) _subscriptions.push_back(HoldClick(*button, [this, click] { (this->*click)(); }));
    for (FloatTarget* target : {TreasureChestFloatTarget.Get(), TreasureChestFloatTargetJoinWar.Get()})
        if (target)
            target->ClickDownEvent = [this](FloatViewAlignmentType alignment, float x, float y) {
                ShowChestDescription(alignment, x, y);
            };
    _subscriptions.push_back(Hold(L::GetGvgSceneDataEvent, [this] { OnSceneData(); }));
    // The model view listens to this event too, for its values; the page listens for the reward
    // itself.
    _subscriptions.push_back(
        Hold(L::ClaimAllianceWarRewardEvent, [this](const std::shared_ptr<YieldResult>& r) { OnClaimReply(r); }));
    _subscriptions.push_back(Hold(L::AllianceWarPlayerSignUpEvent, [this](bool signUp) { OnSignUpReply(signUp); }));
    // A refused sign-up, war-map request or chest claim would otherwise leave the page behind the mask.
    _subscriptions.push_back(Hold(AbstractCommand::ExecuteFailEvent,
                                  [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
                                      const std::string name = command.Name().value_or(std::string());
                                      if (name == AllianceWarPlayerApplyCommand::WireName ||
                                          name == GetAllianceWarBattleSceneInfoCommand::WireName) {
                                          // The wait for the war map ends as well, so scene data
                                          // arriving after a failure does not take the player away
                                          // from the page.
                                          _waitingSceneData = false;
                                          HideMask();
                                      } else if (name == ClaimAllianceWarRewardCommand::WireName) {
                                          OnClaimWithoutReward();
                                      }
                                  }));
    // A claim answered without a reward raises no reward event; the chest sequence ends on its reply instead.
    _subscriptions.push_back(
        Hold(AbstractCommand::ExecuteSuccessEvent,
             [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
                 // Only the server's response counts. A response that carries a YieldResult is
                 // left to ClaimAllianceWarRewardEvent, so one claim is not handled twice.
                 if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                     command.Name() == std::optional<std::string>(ClaimAllianceWarRewardCommand::WireName) &&
                     !info.As<YieldResult>())
                     OnClaimWithoutReward();
             }));

    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    // Asks the mirrors directly and not the model view's copied values. The guide starts only
    // during sign-up, with both unlocks reached, before the unlock pop-up is recorded as seen, and
    // when something listens for it.
    if (user && alliance && user->CheckPlayerUnlockAllianceWar() && alliance->CheckGvgUnlock() &&
        alliance->GetAllianceWarStatus(Foundation::Utility::GetServerTimeStamp()).first == Status::SignUp && !user->AllianceWarUnlockPop &&
        Messenger::ListenerCount(TutorialGuideEvent) > 0)
        Messenger::Broadcast<std::string, TutorialGuideCondition>(TutorialGuideEvent, GvgPageOpenCondition, nullptr);
}

void AllianceGvgView::OnDisable() {
    ViewBase<AllianceGvgModelView>::OnDisable();
    // ChestRoutine is stopped a few lines below and then cannot close its pop-up, so the close is
    // sent from here.
    CloseTreasureChestOpenAnimationEvent.Invoke();
    _subscriptions.clear();
    for (FloatTarget* target : {TreasureChestFloatTarget.Get(), TreasureChestFloatTargetJoinWar.Get()})
        if (target) target->ClickDownEvent = nullptr;
    StopAllRoutines();
    // UnlockPopupRoutine clears this itself after its delay. If it was stopped before that, the
    // flag would stay set and keep Refresh from starting it again.
    _unlockPopupPending = false;
    _waitingSceneData = false;
    HideMask();
}

// The common mask is not owned by this page. _maskShown remembers whether the page raised it, so
// calling this twice, or without a mask of its own, changes nothing.
void AllianceGvgView::HideMask() {
    if (!_maskShown) return;
    _maskShown = false;
    ViewHelper::ShowCommonMask(false);
}

// Redraws the whole page. Until a war info is there, only the wait mask shows and the content is
// hidden, so default values are not drawn as if they were real.
void AllianceGvgView::Refresh() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance || !alliance->AllianceWarInfo) {
        Utility::SetActive(PanelContent, false);
        Utility::SetActive(WaitMask, true);
        return;
    }
    const AllianceGvgModelView& m = ModelView();
    engine::Log::Warning("NextTime:" + std::to_string(m.RemainTime));
    // Refresh can run many times during the routine's one-second delay; the pending flag keeps
    // that to a single pop-up.
    if (m.ShowAllianceWarUnlockPopup && !_unlockPopupPending) {
        _unlockPopupPending = true;
        StartRoutine(UnlockPopupRoutine());
    }
    Utility::SetActive(PanelContent, true);
    Utility::SetActive(WaitMask, false);
    RefreshChest();
    Utility::SetTextContent(AnnouncementText, m.Announcement);

    Utility::SetActive(AllianceUnlockPanel, m.AllianceGvgUnlock);
    Utility::SetActive(AllianceLockPanel, !m.AllianceGvgUnlock);
    if (m.AllianceGvgUnlock) {
        // The battle panel is refreshed only when the alliance is unlocked; the lock text takes
        // its place otherwise.
        if (::GvgBattleInfo* info = GvgBattleInfo.Get()) info->RefreshView(true);
    } else {
        Utility::SetTextContent(AllianceLockText, m.GetAllianceWarUnlockTip());
    }
    Utility::SetActive(WarPowerPanel, m.AllianceGvgUnlock);
    Utility::SetTextContent(WarPowerText, std::to_string(m.WarPower));

    Utility::SetActive(PlayerLockSettingPanel, !m.PlayerGvgUnlock);
    Utility::SetActive(PlayerUnlockSettingPanel, m.PlayerGvgUnlock);
    if (!m.PlayerGvgUnlock) Utility::SetTextContent(PlayerLockSettingText, m.GetPlayerAllianceWarUnlockTip());
    const PhaseTip tip = GetPhaseTip(m);
    // The number is passed to the text only for tips that carry one.
    Utility::SetTextContent(SignUpTipText, tip.Value ? I18N::GetString(tip.Key, {*tip.Value}) : I18N::GetString(tip.Key));

    RefreshBottomButtons();
    const bool beforeMatch = m.AllianceWarStatus == Status::GapPeriod || m.AllianceWarStatus == Status::SignUp;
    // Signed-up players can be listed from the sign-up phase on, but not in the gap period.
    if (engine::Button* list = CheckSignUpListButton.Get())
        list->GetNode()->SetActive(m.AllianceGvgUnlock && m.AllianceWarStatus != Status::GapPeriod);
    Utility::SetActive(ShowRedPoint, m.ShowRedPoint);
    if (engine::Button* super = SuperAllianceButtonInBattle.Get()) super->GetNode()->SetActive(!beforeMatch);
    Utility::SetActive(SuperAllianceNotButton, beforeMatch);
}

// Shows one of three chest states: the claim button when a reward is ready, and otherwise one of
// two float targets, chosen by whether the alliance has unlocked the war.
void AllianceGvgView::RefreshChest() {
    const AllianceGvgModelView& m = ModelView();
    if (engine::Button* claim = GetTreasureChestRewardButton.Get()) claim->GetNode()->SetActive(m.CanClaimWarReward);
    SetShown(TreasureChestFloatTarget, !m.CanClaimWarReward && !m.AllianceGvgUnlock);
    SetShown(TreasureChestFloatTargetJoinWar, !m.CanClaimWarReward && m.AllianceGvgUnlock);
    Utility::SetTextContent(PlayerBoxProgressText, std::to_string(m.PlayerTreasureChestProgress) + "/" +
                                                       std::to_string(m.MaxTreasureChestProgress));
    // A chest without a positive maximum counts as full rather than dividing by it.
    const float fill = m.MaxTreasureChestProgress <= 0
                           ? 1.0f
                           : static_cast<float>(m.PlayerTreasureChestProgress) /
                                 static_cast<float>(m.MaxTreasureChestProgress);
    if (engine::Image* image = BoxProgressFillImage.Get()) image->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// Works out the whole button row first and applies it at the end. The starting values are the
// locked state, used as they are when the alliance is locked or in the gap period: a visible but
// disabled sign-up button, with no war entry and no team editing.
void AllianceGvgView::RefreshBottomButtons() {
    const AllianceGvgModelView& m = ModelView();
    bool signUpShown = true;
    bool signUpEnabled = false;
    std::string signUpText = I18N::GetString("gvg_player_register");
    bool warEnabled = false;
    bool editEnabled = false;
    if (m.AllianceGvgUnlock && m.AllianceWarStatus != Status::GapPeriod) {
        // The player's own sign-up is not asked for, so a member who did not sign up can still
        // enter the war map of an alliance that takes part.
        const bool playing = m.AllianceWarSettingApply && !m.IsBye;
        switch (m.AllianceWarStatus) {
            case Status::SignUp:
                // Signing up is offered once; after that the button stays visible but disabled
                // until the phase changes.
                signUpEnabled = m.PlayerGvgUnlock && !m.PlayerWarSignUp;
                editEnabled = m.PlayerGvgUnlock;
                break;
            case Status::Matching:
                signUpShown = false;
                // Once sign-up has closed, only signed-up players may still edit their team.
                editEnabled = m.PlayerGvgUnlock && m.PlayerWarSignUp;
                break;
            case Status::PreparationBeforeWar:
                signUpShown = false;
                warEnabled = playing;
                editEnabled = m.AllianceWarSettingApply && m.PlayerGvgUnlock && m.PlayerWarSignUp;
                break;
            // Fighting and the phases after it: the war map stays open to a playing alliance, and
            // team editing stays off.
            default:
                signUpShown = false;
                warEnabled = playing;
                break;
        }
        if (!signUpShown) signUpText.clear();
    }
    SetButton(SignUpButton, signUpShown, signUpEnabled);
    // The sign-up and war buttons are shown in turn, never together.
    SetButton(WarButton, !signUpShown, warEnabled);
    Utility::SetInteractable(EditTeamButton, editEnabled);
    Utility::SetTextContent(SignUpButtonText, signUpText);
}

// Signs up directly when the defence team is filled well enough. Otherwise it opens the editor
// with autoSignUp set, which passes the wish to sign up on to that page.
void AllianceGvgView::SignUpClick() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    if (ModelView().PlayerWarSignUp) {
        OpenDefenceEditor(false);
        return;
    }
    // The count has to be greater than SignUpHeroCount, not equal to it: if the constant were 2, a
    // third hero would be needed.
    if (DefenceHeroCount() > static_cast<size_t>(SignUpHeroCount)) {
        // The mask is raised before the command goes out, so a reply handled during the send still
        // finds it and lowers it. OnSignUpReply or the failure handler takes it down.
        _maskShown = true;
        ViewHelper::ShowCommonMask(true);
        ModelView().PlayerSignUp(true);
    } else {
        OpenDefenceEditor(true);
    }
}

// Asks for the war map's data behind the mask and leaves the page only when that data arrives in
// OnSceneData.
void AllianceGvgView::WarClick() {
    ButtonSound();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!user || !alliance) return;
    _maskShown = true;
    ViewHelper::ShowCommonMask(true);
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The entry time is stored under a key that includes the user id, so players sharing a device
    // keep separate values.
    if (engine::Settings* settings = engine::Engine::CurrentSettings())
        settings->SetString(std::string(LastIntoGvgBattleFieldTimeKey) + user->Id, std::to_string(now));
    // Set before the request, because OnSceneData ignores data that arrives while this is false.
    _waitingSceneData = true;
    std::make_shared<GetAllianceWarBattleSceneInfoCommand>(now, alliance)->Execute();
    // Sent alongside the map request and not waited for; a failure of this command does not end
    // the wait.
    std::make_shared<RegisterAllianceWarPushCommand>(now, alliance, true)->Execute();
}

void AllianceGvgView::OnSceneData() {
    // Scene data requested from elsewhere raises the same event, and it must not pull this page
    // into the war map.
    if (!_waitingSceneData) return;
    _waitingSceneData = false;
    // The war map's loading takes over from here; without it the page stays where it is.
    if (EnterGvgSceneSlot) {
        // The mask is deliberately left up for the change of scene. _maskShown stays true, so
        // OnDisable still lowers it when the page goes.
        EnterGvgSceneSlot(*this);
        return;
    }
    HideMask();
}

void AllianceGvgView::EditTeamClick() {
    ButtonSound();
    // Uses the value copied at the last update. A player who may not change the team gets a notice
    // instead of the editor.
    if (ModelView().CanChangeTeam)
        OpenDefenceEditor(false);
    else
        Tip("gvg_cannot_change_defense_tip");
}

void AllianceGvgView::OnSignUpReply(bool signUp) {
    HideMask();
    // The reply also reports a withdrawn sign-up, which has its own text.
    Tip(signUp ? "gvg_player_registered_float" : "gvg_player_no_registered_float");
}

void AllianceGvgView::TreasureChestClick() {
    ButtonSound();
    if (!ModelView().CanClaimWarReward) return;
    // The previous answer is cleared before the animation starts, so ShowReward can meet only an
    // answer that arrives after this click.
    _yieldResult.reset();
    _claimWithoutReward = false;
    StartRoutine(ChestRoutine());
}

// Plays the opening pop-up for its fixed time, closes it and then lets the reward through. An
// answer that arrives meanwhile is kept until this routine reaches its end.
engine::Routine AllianceGvgView::ChestRoutine() {
    ShowUi(ChestOpenViewName);
    // The pop-up's template may arrive late; its animation's time runs from when it shows, so the close at
    // the end reaches it (an end before it shows would leave it open over the reward).
    for (;;) {
        const engine::Node* chest = UiLayer::GetUiNode(ChestOpenViewName);
        // The node can exist before it is visible, so the time starts only once it is active in
        // the hierarchy.
        if (chest && chest->ActiveInHierarchy()) break;
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(WaitTreasureChestEffectTime);
    CloseTreasureChestOpenAnimationEvent.Invoke();
    // Has to be set before ShowReward, which returns at once while it is false.
    HaveFinishBoxAnimation = true;
    ShowReward();
}

// Stores the reward first. If the animation is still running, ShowReward does nothing and
// ChestRoutine calls it again later.
void AllianceGvgView::OnClaimReply(const std::shared_ptr<YieldResult>& result) {
    _yieldResult = result;
    ShowReward();
}

// Records that the claim is over without a reward, which ShowReward could not tell from an answer
// still on its way.
void AllianceGvgView::OnClaimWithoutReward() {
    _claimWithoutReward = true;
    ShowReward();
}

// Called from both the animation's end and the claim's answer; whichever comes second finishes the
// sequence. If the animation ends first, the mask goes up and the answer lowers it. If the answer
// comes first, it waits in _yieldResult and no mask is needed.
void AllianceGvgView::ShowReward() {
    if (!HaveFinishBoxAnimation) return;
    if (!_yieldResult) {
        if (_claimWithoutReward) {
            // Refused, or granted nothing: no reward will come, so the sequence ends without its mask.
            _claimWithoutReward = false;
            HaveFinishBoxAnimation = false;
            HideMask();
            return;
        }
        _maskShown = true;
        ViewHelper::ShowCommonMask(true);
        return;
    }
    // The mask comes down before the reward pop-up opens, so the pop-up is not shown under it. The
    // flag and the result are reset afterwards, ready for the next chest.
    HideMask();
    ViewHelper::ShowChargeYieldPopup(_yieldResult);
    HaveFinishBoxAnimation = false;
    _yieldResult.reset();
}

// Waits one second so that the page is visible before the pop-up covers it.
engine::Routine AllianceGvgView::UnlockPopupRoutine() {
    co_await engine::WaitForSeconds(1.0f);
    _unlockPopupPending = false;
    // Clears the model view's ShowAllianceWarUnlockPopup as it sends, so a Refresh after this
    // point does not start the routine again although the pending flag is already down.
    ModelView().SendSaveAllianceWarUnlockPopupCommand();
    ShowUi(UnlockedPopupName);
}

void AllianceGvgView::RuleClick() {
    ButtonSound();
    ShowUi(IntroduceViewName);
}

void AllianceGvgView::SignUpListClick() {
    ButtonSound();
    ShowUi(SignUpListViewName);
}

void AllianceGvgView::SuperAllianceClick() { ShowUi(SuperMatchViewName, std::string("1")); }

// The description lists the plain scores for a win, a draw and a loss, without the extra point
// that GetPhaseTip adds for an uneven match, followed by the player's share in percent.
void AllianceGvgView::ShowChestDescription(FloatViewAlignmentType alignment, float disX, float disY) {
    const AllianceGvgModelView& m = ModelView();
    const std::string text = I18N::GetString(
        "gvg_alliance_chest_desc",
        {m.MaxTreasureChestProgress, RewardScore(AllianceWarResult::Win), RewardScore(AllianceWarResult::Draw),
         RewardScore(AllianceWarResult::Fail), m.GetTreasureDegreePercentage()});
    // Falls back to the page's own node when the float target field is not filled.
    const engine::NodeRef place(TreasureChestFloatTarget.Get() ? TreasureChestFloatTarget.Get()->GetNode() : GetNode());
    // The text and position are captured by value, because the window may be created after this
    // method has returned. The callback can also be given no view.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), std::string(), text, alignment, disX, disY);
    });
}

// Makes the page known to the component registry and ties field names to members, so that the
// engine can fill them. A new Ref member needs its own AddField row here.
void AllianceGvgView::RegisterType() {
    using engine::AddField;
    using V = AllianceGvgView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless: the type is registered once and later calls return here.
    if (registry.Find("AllianceGvgView")) return;
    auto& type = registry.Register<V>("AllianceGvgView", engine::PhaseEndOfFrame);
    AddField(type, "PanelContent", &V::PanelContent);
    AddField(type, "WaitMask", &V::WaitMask);
    AddField(type, "AnnouncementText", &V::AnnouncementText);
    AddField(type, "PlayerBoxProgressText", &V::PlayerBoxProgressText);
    AddField(type, "BoxProgressFillImage", &V::BoxProgressFillImage);
    AddField(type, "GetTreasureChestRewardButton", &V::GetTreasureChestRewardButton);
    AddField(type, "TreasureChestFloatTarget", &V::TreasureChestFloatTarget);
    AddField(type, "TreasureChestFloatTargetJoinWar", &V::TreasureChestFloatTargetJoinWar);
    AddField(type, "WarPowerPanel", &V::WarPowerPanel);
    AddField(type, "WarPowerText", &V::WarPowerText);
    AddField(type, "CheckSignUpListButton", &V::CheckSignUpListButton);
    AddField(type, "AllianceLockPanel", &V::AllianceLockPanel);
    AddField(type, "AllianceLockText", &V::AllianceLockText);
    AddField(type, "AllianceUnlockPanel", &V::AllianceUnlockPanel);
    AddField(type, "GvgBattleInfo", &V::GvgBattleInfo);
    AddField(type, "WarButton", &V::WarButton);
    AddField(type, "RuleButton", &V::RuleButton);
    AddField(type, "EditTeamButton", &V::EditTeamButton);
    AddField(type, "SignUpButton", &V::SignUpButton);
    AddField(type, "SignUpButtonText", &V::SignUpButtonText);
    AddField(type, "PlayerLockSettingPanel", &V::PlayerLockSettingPanel);
    AddField(type, "PlayerLockSettingText", &V::PlayerLockSettingText);
    AddField(type, "PlayerUnlockSettingPanel", &V::PlayerUnlockSettingPanel);
    AddField(type, "SignUpTipText", &V::SignUpTipText);
    AddField(type, "ShowRedPoint", &V::ShowRedPoint);
    AddField(type, "SuperAllianceButtonInBattle", &V::SuperAllianceButtonInBattle);
    AddField(type, "SuperAllianceNotButton", &V::SuperAllianceNotButton);
}
