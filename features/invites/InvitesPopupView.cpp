/*
 * Draws the invitations pop-up: two tabs of ladder rows, the code entry panel, the share and copy
 * buttons and the red points. Refresh waits for the model's friend list, then loads the row
 * templates asynchronously and fills the rows, which find their step by index in the model's
 * static ladders. A click on a row travels through its class's ItemClickEvent to the pop-up, which
 * sends the claim; the command's success event then makes the rows redraw themselves and the model
 * hand over the reward. Handlers attached on enabling capture the object, so they are all detached
 * on disabling.
 */
#include "features/invites/InvitesPopupView.h"

#include <algorithm>
#include <cctype>
// g++ reports a false -Wmaybe-uninitialized inside std::regex's std::function members at this optimisation level.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/invites/InviteCommands.h"
#include "features/invites/InviteRedPointManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/QelToggleButton.h"
#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// Works byte by byte, which suits plain ASCII codes. The unsigned char parameter matters:
// std::toupper is undefined for negative values, which a plain char can hold.
std::string InviteUpper(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Switches the node that carries the component. A reference that yields nothing is skipped, so
// callers need no test of their own.
template <class T>
void InviteShow(const engine::Ref<T>& component, bool show) {
    if (T* c = component.Get()) c->GetNode()->SetActive(show);
}

// Switches the node above the component, so whatever else sits under that parent goes with it. A
// component on a node without a parent is left alone.
template <class T>
void InviteShowParent(const engine::Ref<T>& component, bool show) {
    if (T* c = component.Get())
        if (engine::Node* parent = c->GetNode()->Parent()) parent->SetActive(show);
}

bool HasInviter(const UserData& user) { return user.InviterInfo && !user.InviterInfo->Id.empty(); }

// Returns a copy, so a row keeps no pointer into the player's map, which changes when a claim is
// stored. No value means unclaimed, whether the map or just the key is absent.
std::optional<InvitorReward> InviteMark(const OptMap<int32_t, InvitorReward>& marks, int32_t index) {
    if (!marks) return std::nullopt;
    if (const InvitorReward* mark = marks->get(index)) return *mark;
    return std::nullopt;
}

void ShowInviteTip(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

}  // namespace

// ---- InviterRewardItemView

void InviterRewardItemView::OnEnable() {
    // ItemClickEvent is shared by the rows of this class, so the index is what tells the pop-up
    // which step was clicked. It is read at click time and therefore follows a later Init.
    _buttons.Bind(CollectButton, [this] { ItemClickEvent.Invoke(_index); });
    _buttons.Bind(InfoButton, [] {});
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            // The event does not say which row was claimed here, so an enabled row reloads its own
            // step after any claim on the inviter ladder.
            if (command.Name().value_or("") == GetInviterRewardCommand::WireName) Init(_index);
        });
    // An index of -1 marks a row that has no step yet. A row enabled again reloads its step,
    // because it heard no events while disabled.
    if (_index != -1) Init(_index);
}

void InviterRewardItemView::OnDisable() {
    _buttons.Clear();
    _success.Reset();
}

// Keeps the index first, since the click and success handlers use it, then loads the step and the
// mark before drawing from them.
void InviterRewardItemView::Init(int32_t index) {
    _index = index;
    InitData(index);
    Refresh();
}

void InviterRewardItemView::InitData(int32_t index) {
    const auto& list = InvitesPopupModelView::CurInvitorRewardList;
    // A ladder of 5 steps accepts 0 to 4. Outside that range, or before a ladder is loaded, the
    // step and mark of an earlier call stay.
    if (index < 0 || !list || index >= static_cast<int32_t>(list->size())) return;
    _invitorReward = (*list)[index];
    const auto& user = UserDataUpdateManager::UserDataInstance;
    // Without a player or an invitation record the step counts as unclaimed.
    _playerInvitorReward =
        user && user->FriendInvite ? InviteMark(user->FriendInvite->InviterRewardDict, index) : std::nullopt;
}

void InviterRewardItemView::Refresh() {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    // Nothing is drawn until a step has been loaded, so the row keeps its previous look.
    if (!_invitorReward || !user) return;
    const GdsInvitorReward& step = *_invitorReward;
    const int32_t reached = user->GetUpToStandardCount(step);
    if (::UiYield* content = RewardContent.Get()) content->Init(step.InvitorRewards, false, nullptr, true);
    Utility::SetTextContent(
        DescText,
        I18N::GetString("ui_invites_desc",
                        {step.FriendCount, UserData::GetInviteTaskRequiredLevel(step.FriendRequirement.get())}));
    const bool claimed = _playerInvitorReward.has_value();
    Utility::SetActive(CollectedNode, claimed);
    Utility::SetActive(InProgressObject, !claimed);
    // The progress texts need no update for a claimed step, because the object for the running
    // state has just been switched off.
    if (claimed) {
        InviteShow(CollectButton, false);
        return;
    }
    Utility::SetTextContent(ProgressMaxText, step.FriendCount);
    // The shown progress is capped at the goal: with a goal of 5, 8 friends show as 5 and the
    // button appears, while 3 friends show as 3 and it stays hidden.
    Utility::SetTextContent(InProgressNumText, std::min(step.FriendCount, reached));
    InviteShow(CollectButton, reached >= step.FriendCount);
}

void InviterRewardItemView::RegisterType() {
    using engine::AddField;
    using V = InviterRewardItemView;
    // The lookup makes a repeated call harmless. The strings below are the names the fields are
    // registered under, so they must stay in step with whatever refers to them by name.
    if (engine::ComponentRegistry::Instance().Find("InviterRewardItemView")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("InviterRewardItemView", engine::PhaseNone);
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "CollectedNode", &V::CollectedNode);
    AddField(type, "InProgressObject", &V::InProgressObject);
    AddField(type, "InfoButton", &V::InfoButton);
    AddField(type, "InProgressNumText", &V::InProgressNumText);
    AddField(type, "ProgressMaxText", &V::ProgressMaxText);
    AddField(type, "DescText", &V::DescText);
    AddField(type, "RewardContent", &V::RewardContent);
}

// ---- FriendRewardItemView

void FriendRewardItemView::OnEnable() {
    // The pop-up listens to this class's event separately from the inviter rows', so the same
    // index on the two ladders cannot be confused.
    _buttons.Bind(CollectButton, [this] { ItemClickEvent.Invoke(_index); });
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            // Claims on the inviter ladder carry another wire name and leave these rows alone.
            if (command.Name().value_or("") == GetFriendRewardCommand::WireName) Init(_index);
        });
    // Catches up with a claim answered while the row was disabled; -1 means that no step was
    // assigned yet.
    if (_index != -1) Init(_index);
}

void FriendRewardItemView::OnDisable() {
    _buttons.Clear();
    _success.Reset();
}

// The order matters: Refresh draws only what InitData has put into the members.
void FriendRewardItemView::Init(int32_t index) {
    _index = index;
    InitData(index);
    Refresh();
}

void FriendRewardItemView::InitData(int32_t index) {
    const auto& list = InvitesPopupModelView::CurFriendRewardList;
    // An index outside the loaded ladder leaves the earlier step and mark untouched.
    if (index < 0 || !list || index >= static_cast<int32_t>(list->size())) return;
    _friendReward = (*list)[index];
    const auto& user = UserDataUpdateManager::UserDataInstance;
    _playerFriendReward =
        user && user->FriendInvite ? InviteMark(user->FriendInvite->FriendRewardDict, index) : std::nullopt;
}

// Draws one of three states. A claimed step shows both masks and no button, a claimable one shows
// the button and the check mask, and one still out of reach shows none of them.
void FriendRewardItemView::Refresh() {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    if (!_friendReward || !user) return;
    const GdsFriendReward& step = *_friendReward;
    Utility::SetTextContent(DescText,
                            I18N::GetString("ui_invites_rewards_desc",
                                            {UserData::GetInviteTaskRequiredLevel(step.FriendRequirement.get())}));
    if (::UiYield* content = RewardContent.Get()) content->Init(step.FriendReward, false, nullptr, true);
    if (_playerFriendReward) {
        InviteShow(CollectButton, false);
        Utility::SetActive(CollectedMaskObject, true);
        Utility::SetActive(CheckMaskObject, true);
        return;
    }
    Utility::SetActive(CollectedMaskObject, false);
    // A Check result of 0 means the requirement is met, and a step without one counts as met. The
    // inviter is needed as well: a player at the right level who never entered a code sees no
    // button.
    const bool claimable =
        (!step.FriendRequirement || step.FriendRequirement->Check(user.get(), nullptr) == 0) && HasInviter(*user);
    InviteShow(CollectButton, claimable);
    Utility::SetActive(CheckMaskObject, claimable);
}

void FriendRewardItemView::RegisterType() {
    using engine::AddField;
    using V = FriendRewardItemView;
    // Registers the type once; later calls return here.
    if (engine::ComponentRegistry::Instance().Find("FriendRewardItemView")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("FriendRewardItemView", engine::PhaseNone);
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "DescText", &V::DescText);
    AddField(type, "CollectedMaskObject", &V::CollectedMaskObject);
    AddField(type, "CheckMaskObject", &V::CheckMaskObject);
    AddField(type, "RewardContent", &V::RewardContent);
}

// ---- InviteCodeInputPanel

void InviteCodeInputPanel::OnEnable() {
    // The token identifies this handler, so OnDisable can remove it without touching other
    // listeners of the input field.
    if (engine::InputField* input = InviteCodeInput.Get())
        _valueToken = input->onValueChanged.Add([this](const std::string& text) { OnInputValueChanged(text); });
    _buttons.Bind(ConfirmButton, [this] { OnConfirmButtonClick(); });
    // The level comes from the model's static as it stands when the panel is enabled.
    RefreshTextContent();
}

void InviteCodeInputPanel::OnDisable() {
    if (engine::InputField* input = InviteCodeInput.Get()) input->onValueChanged.Remove(_valueToken);
    // Cleared so that a token already used is not kept for the next disabling.
    _valueToken = 0;
    _buttons.Clear();
}

void InviteCodeInputPanel::RefreshTextContent() {
    Utility::SetTextContent(
        InviteDescriptionText,
        I18N::GetString("ui_invite_required_level", {InvitesPopupModelView::InviteFriendsRequiredLevel}));
}

void InviteCodeInputPanel::OnInputValueChanged(const std::string& text) {
    // Writing without notification is essential: a notifying setter would raise onValueChanged and
    // enter this handler again.
    if (engine::InputField* input = InviteCodeInput.Get()) input->SetTextWithoutNotify(InviteUpper(text));
}

// Tests for a match anywhere in the code, so a pattern meant for the whole code has to carry ^ and
// $. For example, [A-Z]{4} also finds ABCD inside 12ABCD9. The match is case-sensitive, and typed
// text has been upper-cased by then.
bool InviteCodeInputPanel::PatternMatches(const std::string& pattern, const std::string& code) {
    // Remembers the last pattern reported, so repeated presses with the same broken pattern log
    // one error, while a different broken pattern is logged again.
    static std::string loggedPattern;
    try {
        return std::regex_search(code, std::regex(pattern));
    } catch (const std::regex_error& error) {
        if (loggedPattern != pattern) {
            loggedPattern = pattern;
            engine::Log::Error("The invitation code pattern \"" + pattern +
                               "\" is no regular expression: " + error.what());
        }
        // A pattern that does not compile rejects the code, and the player sees the same tip as
        // for a wrong one.
        return false;
    }
}

void InviteCodeInputPanel::OnConfirmButtonClick() {
    engine::InputField* input = InviteCodeInput.Get();
    // Without an input field an empty code is tested like any other.
    const std::string code = input ? input->GetText() : std::string();
    const auto& user = UserDataUpdateManager::UserDataInstance;
    if (user && PatternMatches(InvitesPopupModelView::InviteCodePattern, code)) {
        // The player's own code is not caught here; the command refuses it locally with OwnCode.
        std::make_shared<CommitInviterCodeCommand>(user->UpdateTime, user, code)->Execute();
        return;
    }
    // Reached for a code that fails the pattern and also when there is no player.
    ShowInviteTip("invite_code_illegal");
}

void InviteCodeInputPanel::RegisterType() {
    using engine::AddField;
    using V = InviteCodeInputPanel;
    // Keeps a second call from registering the panel again.
    if (engine::ComponentRegistry::Instance().Find("InviteCodeInputPanel")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("InviteCodeInputPanel", engine::PhaseNone);
    AddField(type, "InviteCodeInput", &V::InviteCodeInput);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "InviteDescriptionText", &V::InviteDescriptionText);
}

// ---- InvitesPopupView

void InvitesPopupView::BeforeBaseOnEnable() {
    AbstractUiViewBase::BeforeBaseOnEnable();
    // Kept in a member, because the handler captures this and must be gone once the pop-up is
    // disabled.
    _rewardSubscription = ModelView().RewardDistributeEvent.Subscribe(
        [this](const std::shared_ptr<Yield>& reward) { DistributeReward(reward); });
    _buttons.Bind(InviteButton, [this] { OnInviteButtonClick(); });
    _buttons.Bind(CopyCodeButton, [this] { OnCopyCodeButtonClick(); });
    // ToggleClickEvent is a single function rather than a list of listeners, so assigning it
    // replaces the earlier handler and disabling sets it to null.
    if (QelToggleButton* invites = InvitesToggleButton.Get())
        invites->ToggleClickEvent = [this] { InviteToggleClick(); };
    if (QelToggleButton* rewards = RewardsToggleButton.Get())
        rewards->ToggleClickEvent = [this] { FriendToggleClick(); };
    // Both click events belong to the row classes and not to a single row, so one subscription for
    // each ladder covers rows created later too.
    _friendClickSubscription =
        FriendRewardItemView::ItemClickEvent.Subscribe([this](int32_t index) { OnFriendRewardItemClick(index); });
    _inviterClickSubscription =
        InviterRewardItemView::ItemClickEvent.Subscribe([this](int32_t index) { OnInviteRewardItemClick(index); });
    QelToggleButton* invites = InvitesToggleButton.Get();
    QelToggleButton* rewards = RewardsToggleButton.Get();
    // Selects the invites tab only when neither tab is selected, so a selection that is already
    // there survives.
    if (invites && !invites->Selected() && !(rewards && rewards->Selected())) invites->SetSelected(true);
    _redPointSubscription = InviteRedPointManager::RedPointStateEvent.Subscribe([this] { UpdateRedPointState(); });
    // Sent last, when the buttons, tabs and subscriptions above are in place.
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::InvitePopupOpen);
}

// Undoes what BeforeBaseOnEnable attached. A handler added there needs its counterpart here, or it
// would still call into a disabled pop-up.
void InvitesPopupView::BeforeBaseOnDisable() {
    _rewardSubscription.Reset();
    _buttons.Clear();
    if (QelToggleButton* invites = InvitesToggleButton.Get()) invites->ToggleClickEvent = nullptr;
    if (QelToggleButton* rewards = RewardsToggleButton.Get()) rewards->ToggleClickEvent = nullptr;
    _friendClickSubscription.Reset();
    _inviterClickSubscription.Reset();
    _redPointSubscription.Reset();
    AbstractUiViewBase::BeforeBaseOnDisable();
}

void InvitesPopupView::Refresh() {
    InvitesPopupModelView& model = ModelView();
    // Until the friend list has arrived only the waiting mask is shown; the rest keeps its state.
    if (!model.IsLoadingFinish) {
        Utility::SetActive(WaitingMaskObject, true);
        return;
    }
    Utility::SetActive(WaitingMaskObject, false);
    // The ladders are still empty when no campaign row applies to the player. The mask is already
    // off by then, but no rows are built.
    if (!model.InvitorRewardList || !model.FriendRewardList) return;
    // The callback runs at once if the template is already kept, otherwise after loading, so the
    // lines below must not count on the rows being there.
    InviterRewardItemTemplateAsync([this](const engine::Template* row) { FillInviterRows(row); });
    QelToggleButton* invites = InvitesToggleButton.Get();
    QelToggleButton* rewards = RewardsToggleButton.Get();
    SwitchTextInfo(invites && invites->Selected());
    InviteShow(RewardsLoopList, rewards && rewards->Selected());
    // The second tab is offered to a player who has an inviter or who may still enter a code. With
    // neither, its button is hidden and its rows are not built.
    const bool rewardsTab = model.IsShowInvitedReward || model.IsInvitedConditionCheckOk;
    InviteShow(RewardsToggleButton, rewardsTab);
    Utility::SetTextContent(InviteCodeText, InviteUpper(model.PlayerInviteCode));
    if (!rewardsTab) return;
    // The label follows the tab's content: one text once an inviter is recorded, another while a
    // code can be entered.
    if (rewards)
        rewards->SetButtonText(I18N::GetString(model.IsShowInvitedReward ? "ui_invites_tab2" : "ui_invites_tab3"));
    // A red point only calls to the tab that is not open, so the selected tab never shows its own.
    Utility::SetActive(FriendRedPoint,
                       !(rewards && rewards->Selected()) && InviteRedPointManager::CanShowFriendRewardRedPoint);
    FriendRewardItemTemplateAsync([this](const engine::Template* row) { FillFriendRows(row); });
}

void InvitesPopupView::FillInviterRows(const engine::Template* rowTemplate) {
    engine::ScrollRect* list = InvitesLoopList.Get();
    engine::Node* parent = list ? list->content.Get() : nullptr;
    // Tested here and not by the caller, because the load may finish after the model or the list
    // has changed.
    if (!rowTemplate || !parent || !ModelView().InvitorRewardList) return;
    RefreshItemList<InviterRewardItemView, std::shared_ptr<GdsInvitorReward>>(
        _inviterRewardItemList, &*ModelView().InvitorRewardList, nullptr,
        [this](InviterRewardItemView* row, const std::shared_ptr<GdsInvitorReward>& step) {
            OnInviterItemProcess(row, step);
        },
        parent,
        [rowTemplate, parent]() -> InviterRewardItemView* {
            // Makes one row under the list's content node. A template without the row component
            // yields null, which OnInviterItemProcess tolerates.
            engine::Node* made = ViewHelper::InstantiateTemplate(*rowTemplate, parent);
            return made ? made->GetComponent<InviterRewardItemView>() : nullptr;
        });
}

// The friend ladder's counterpart of FillInviterRows, with its own row list, so the two tabs never
// share widgets.
void InvitesPopupView::FillFriendRows(const engine::Template* rowTemplate) {
    engine::ScrollRect* list = RewardsLoopList.Get();
    engine::Node* parent = list ? list->content.Get() : nullptr;
    if (!rowTemplate || !parent || !ModelView().FriendRewardList) return;
    RefreshItemList<FriendRewardItemView, std::shared_ptr<GdsFriendReward>>(
        _friendRewardItemList, &*ModelView().FriendRewardList, nullptr,
        [this](FriendRewardItemView* row, const std::shared_ptr<GdsFriendReward>& step) {
            OnFriendItemProcess(row, step);
        },
        parent,
        [rowTemplate, parent]() -> FriendRewardItemView* {
            // A failed instantiation and a template without the component both give null, which
            // OnFriendItemProcess skips.
            engine::Node* made = ViewHelper::InstantiateTemplate(*rowTemplate, parent);
            return made ? made->GetComponent<FriendRewardItemView>() : nullptr;
        });
}

void InvitesPopupView::OnInviterItemProcess(InviterRewardItemView* row, const std::shared_ptr<GdsInvitorReward>& step) {
    const auto& list = ModelView().InvitorRewardList;
    if (!row || !list) return;
    // Compares shared pointers, so the match is by object and not by content: two steps with equal
    // numbers still get their own index.
    auto at = std::ranges::find(*list, step);
    if (at == list->end()) return;
    const auto index = static_cast<int32_t>(at - list->begin());
    row->GetNode()->SetName(InviterRowPrefix + std::to_string(index));
    // The row looks the index up in CurInvitorRewardList, which the model fills from the same
    // campaign row as the list searched above.
    row->Init(index);
}

void InvitesPopupView::OnFriendItemProcess(FriendRewardItemView* row, const std::shared_ptr<GdsFriendReward>& step) {
    const auto& list = ModelView().FriendRewardList;
    if (!row || !list) return;
    // The index is not passed in, so it is recovered by pointer identity; a step no longer in the
    // model's ladder leaves the row as it is.
    auto at = std::ranges::find(*list, step);
    if (at == list->end()) return;
    const auto index = static_cast<int32_t>(at - list->begin());
    row->GetNode()->SetName(FriendRowPrefix + std::to_string(index));
    // The index refers to CurFriendRewardList, the static copy of the ladder searched here.
    row->Init(index);
}

// Chooses one of three layouts for the information area: the friend counts on the invites tab; on
// the other tab, the inviter details when an inviter is recorded or no code may be entered; and
// the code panel when one may.
void InvitesPopupView::SwitchTextInfo(bool isShowInvite) {
    const InvitesPopupModelView& model = ModelView();
    if (isShowInvite) {
        Utility::SetActive(InputCodePanel, false);
        InviteShow(InviteProgressText, true);
        InviteShowParent(InviteProgressText, true);
        InviteShowParent(Invite10Count, true);
        InviteShow(InviterInfoText1, false);
        // This count uses the level from the red point manager's last evaluation, not the level
        // held by this pop-up's model.
        Utility::SetTextContent(Invite10Count, InviteRedPointManager::Reach10LevelFriendCount());
        Utility::SetTextContent(InviteTotalCount, InviteRedPointManager::TotalInviteFriendCount());
        return;
    }
    // For a player without an inviter who may not enter a code, this layout is used as well, with
    // an empty inviter name and kingdom.
    if (model.IsShowInvitedReward || !model.IsInvitedConditionCheckOk) {
        Utility::SetActive(InputCodePanel, false);
        InviteShow(InviterInfoText1, true);
        InviteShowParent(InviterInfoText1, true);
        InviteShow(InviteProgressText, false);
        InviteShowParent(Invite10Count, false);
        const auto& user = UserDataUpdateManager::UserDataInstance;
        // The layout is already switched at this point; only the texts need the player.
        if (!user) return;
        Utility::SetTextContent(InviterInfoText1,
                                I18N::GetString("ui_invited_info", {Foundation::Utility::GetTimeCurrentTime(
                                                                        user->RegisterTime, "yyyy-MM-dd"),
                                                                    I18N::GetString("ui_game_name")}));
        std::string nickname, kingdomName;
        if (user->InviterInfo) {
            nickname = user->InviterInfo->NickName;
            const std::string& kingdomId = user->InviterInfo->KingdomId;
            // An empty id is not looked up. A known kingdom shows its translated name, and an
            // unknown id is shown as it is, so the text does not lose it.
            const GdsKingdom* kingdom =
                kingdomId.empty() ? nullptr : OptionalRecord(GdsManager::IdKingdomSettingDictionary, kingdomId);
            kingdomName = kingdom ? I18N::GetString(kingdom->DisplayName) : kingdomId;
        }
        Utility::SetTextContent(InviterInfoText2, I18N::GetString("ui_invitor_info", {nickname, kingdomName}));
        return;
    }
    // What remains is a player without an inviter who meets the condition, the only case in which
    // a code can be typed.
    Utility::SetActive(InputCodePanel, true);
    InviteShowParent(InviteProgressText, false);
}

void InvitesPopupView::InviteToggleClick() {
    InviteShow(InvitesLoopList, true);
    InviteShow(RewardsLoopList, false);
    QelToggleButton* rewards = RewardsToggleButton.Get();
    // Deselecting the other tab comes before the red points, because their test reads Selected().
    if (rewards) rewards->SetSelected(false);
    SwitchTextInfo(true);
    // Leaving the rewards tab can bring its red point back, if a step there is still claimable.
    Utility::SetActive(FriendRedPoint,
                       !(rewards && rewards->Selected()) && InviteRedPointManager::CanShowFriendRewardRedPoint);
    // The tab just opened drops its own red point, though its flag in the manager stays set.
    Utility::SetActive(InvitesRedPoint, false);
}

void InvitesPopupView::FriendToggleClick() {
    InviteShow(RewardsLoopList, true);
    InviteShow(InvitesLoopList, false);
    QelToggleButton* invites = InvitesToggleButton.Get();
    // Done before the red point below is computed; a tab still marked as selected would keep it
    // hidden.
    if (invites) invites->SetSelected(false);
    SwitchTextInfo(false);
    // The mirror of InviteToggleClick: the tab being left may show its red point again, and the
    // opened one hides its own.
    Utility::SetActive(InvitesRedPoint,
                       !(invites && invites->Selected()) && InviteRedPointManager::CanShowInviteRewardRedPoint);
    Utility::SetActive(FriendRedPoint, false);
}

// Runs when the manager has finished an evaluation, so both flags belong to the same state of the
// player. The selected tab stays without a red point whatever its flag says.
void InvitesPopupView::UpdateRedPointState() {
    QelToggleButton* invites = InvitesToggleButton.Get();
    QelToggleButton* rewards = RewardsToggleButton.Get();
    Utility::SetActive(InvitesRedPoint,
                       !(invites && invites->Selected()) && InviteRedPointManager::CanShowInviteRewardRedPoint);
    Utility::SetActive(FriendRedPoint,
                       !(rewards && rewards->Selected()) && InviteRedPointManager::CanShowFriendRewardRedPoint);
}

void InvitesPopupView::OnInviteRewardItemClick(int32_t index) {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    // Only sends the claim. The rows redraw on the command's success event and the reward arrives
    // through the model's RewardDistributeEvent.
    if (user) std::make_shared<GetInviterRewardCommand>(user->UpdateTime, user, index)->Execute();
}

void InvitesPopupView::OnFriendRewardItemClick(int32_t index) {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    // Sends the friend ladder's claim with the clicked index; without a player the click has no
    // effect.
    if (user) std::make_shared<GetFriendRewardCommand>(user->UpdateTime, user, index)->Execute();
}

void InvitesPopupView::DistributeReward(const std::shared_ptr<Yield>& reward) {
    ViewHelper::ShowChargeYieldPopup(reward);
}

void InvitesPopupView::OnInviteButtonClick() {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    const std::string code = user ? user->InviteCode : std::string();
    // The domain text and the code are joined without a separator, so GameDomain must itself end
    // with whatever has to stand before the code.
    const std::string content =
        I18N::GetString("invite_desc_info", {I18N::GetString("ui_game_name")}) + "  " + ModelView().GameDomain + code;
    PlatformAsync::SharedInviteLink(PlatformAsync::GetAppName(), content);
}

void InvitesPopupView::OnCopyCodeButtonClick() {
    ShowInviteTip("copy_code_success");
    // Copies the code as the model holds it, while the label shows it in upper case.
    PlatformAsync::CopyTextToClipboard(ModelView().PlayerInviteCode);
}

// Hands a template to the action in one of three ways: at once when it is kept, after a load this
// call starts, or after a load already running. Several requests during one load therefore cost a
// single load, and their actions run in the order they came.
void InvitesPopupView::TemplateAsync(TemplateSlot& slot, const std::string& path, TemplateAction action) {
    if (slot.kept) {
        action(slot.kept);
        return;
    }
    slot.waiting.push_back(std::move(action));
    // The action is already queued, so the running load will serve it.
    if (slot.loading) return;
    slot.loading = true;
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<InvitesPopupView>(this), &slot](const std::string&, const engine::Template* loaded) {
                // The slot is a member of the pop-up and is captured by reference, so this test
                // has to come before any use of it: once the pop-up is gone, the slot is too.
                if (!self.Get()) return;
                slot.loading = false;
                slot.kept = loaded;
                // The queue is moved out before the actions run, so one that asks for a template
                // again cannot change the list being walked.
                std::vector<TemplateAction> waiting = std::move(slot.waiting);
                slot.waiting.clear();
                // After a failed load the waiting actions are dropped. Nothing is kept and loading
                // is false again, so the next request tries anew.
                if (loaded)
                    for (TemplateAction& act : waiting) act(loaded);
            }),
        this);
}

// Each ladder has its own slot and path, so the two templates load and wait independently.
void InvitesPopupView::InviterRewardItemTemplateAsync(TemplateAction action) {
    TemplateAsync(_inviterTemplate, InviterRewardItemPath, std::move(action));
}

void InvitesPopupView::FriendRewardItemTemplateAsync(TemplateAction action) {
    TemplateAsync(_friendTemplate, FriendRewardItemPath, std::move(action));
}

void InvitesPopupView::RegisterType() {
    using engine::AddField;
    using V = InvitesPopupView;
    // The same Name serves for the lookup and the registration, which is what makes a second call
    // return here.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "InvitesToggleButton", &V::InvitesToggleButton);
    AddField(type, "RewardsToggleButton", &V::RewardsToggleButton);
    AddField(type, "InvitesLoopList", &V::InvitesLoopList);
    AddField(type, "RewardsLoopList", &V::RewardsLoopList);
    AddField(type, "WaitingMaskObject", &V::WaitingMaskObject);
    AddField(type, "InviteButton", &V::InviteButton);
    AddField(type, "InputCodePanel", &V::InputCodePanel);
    AddField(type, "CopyCodeButton", &V::CopyCodeButton);
    AddField(type, "InviteCodeText", &V::InviteCodeText);
    AddField(type, "InviteProgressText", &V::InviteProgressText);
    AddField(type, "InviteTotalCount", &V::InviteTotalCount);
    AddField(type, "Invite10Count", &V::Invite10Count);
    AddField(type, "InviterInfoText1", &V::InviterInfoText1);
    AddField(type, "InviterInfoText2", &V::InviterInfoText2);
    AddField(type, "InvitesRedPoint", &V::InvitesRedPoint);
    AddField(type, "FriendRedPoint", &V::FriendRedPoint);
    // These two are paths and not components: the row templates are loaded from them on demand, so
    // they must be set before the first Refresh that fills rows.
    AddField(type, "InviterRewardItemPath", &V::InviterRewardItemPath);
    AddField(type, "FriendRewardItemPath", &V::FriendRewardItemPath);
}
