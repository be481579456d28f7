#pragma once
// The invitations pop-up "InvitesPopupView": the player's code with share and copy buttons; the invitations tab
// with the counts of invited friends and the inviter ladder; the rewards tab with the code input panel or the
// inviter's information, and the friend ladder. Its ladder rows and the code input panel are beside it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/invites/InvitesPopupModelView.h"
#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "player/records/SocialRecords.h"
#include "ui/framework/AbstractUiViewBase.h"

class GdsFriendReward;
class GdsInvitorReward;
class QelToggleButton;
class UiYield;

namespace engine {
class InputField;
class ScrollRect;
}  // namespace engine

// One step of the inviter ladder: its rewards, the friends it needs, the progress and the collect button.
class InviterRewardItemView : public engine::Component {
public:
    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef CollectedNode;
    engine::NodeRef InProgressObject;
    engine::Ref<engine::Button> InfoButton;
    engine::Ref<engine::Text> InProgressNumText;
    engine::Ref<engine::Text> ProgressMaxText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<::UiYield> RewardContent;

    // Raised with the row's position by its collect button.
    static inline Event<int32_t> ItemClickEvent;
    static void ResetStaticFields() { ItemClickEvent.Clear(); }

    // Reads the step at index and its claim mark, then draws.
    void Init(int32_t index);
    int32_t Index() const { return _index; }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitData(int32_t index);
    void Refresh();

    std::shared_ptr<GdsInvitorReward> _invitorReward;
    std::optional<InvitorReward> _playerInvitorReward;
    int32_t _index = -1;
    ButtonBindings _buttons;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

// One step of the friend ladder: the level it needs, its rewards, the collect button and the claimed masks.
class FriendRewardItemView : public engine::Component {
public:
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Text> DescText;
    engine::NodeRef CollectedMaskObject;
    engine::NodeRef CheckMaskObject;
    engine::Ref<::UiYield> RewardContent;

    static inline Event<int32_t> ItemClickEvent;
    static void ResetStaticFields() { ItemClickEvent.Clear(); }

    void Init(int32_t index);
    int32_t Index() const { return _index; }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitData(int32_t index);
    void Refresh();

    int32_t _index = -1;
    std::shared_ptr<GdsFriendReward> _friendReward;
    std::optional<InvitorReward> _playerFriendReward;
    ButtonBindings _buttons;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

// The inviter's code input: the field keeps upper case; confirm commits a code the campaign's pattern matches.
class InviteCodeInputPanel : public engine::Component {
public:
    engine::Ref<engine::InputField> InviteCodeInput;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Text> InviteDescriptionText;

    void RefreshTextContent();
    void OnInputValueChanged(const std::string& text);
    // A pattern that is no valid regular expression matches nothing (logged once).
    void OnConfirmButtonClick();
    static bool PatternMatches(const std::string& pattern, const std::string& code);
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _valueToken = 0;
    ButtonBindings _buttons;
};

class InvitesPopupView : public AbstractUiViewBase<InvitesPopupModelView> {
public:
    static constexpr const char* Name = "InvitesPopupView";
    // Rows are named by their position: "InviterReward0", "FriendReward1", ...
    static constexpr const char* InviterRowPrefix = "InviterReward";
    static constexpr const char* FriendRowPrefix = "FriendReward";

    engine::Ref<QelToggleButton> InvitesToggleButton;
    engine::Ref<QelToggleButton> RewardsToggleButton;
    engine::Ref<engine::ScrollRect> InvitesLoopList;
    engine::Ref<engine::ScrollRect> RewardsLoopList;
    engine::NodeRef WaitingMaskObject;
    engine::Ref<engine::Button> InviteButton;
    engine::NodeRef InputCodePanel;
    engine::Ref<engine::Button> CopyCodeButton;
    engine::Ref<engine::Text> InviteCodeText;
    engine::Ref<engine::Text> InviteProgressText;
    engine::Ref<engine::Text> InviteTotalCount;
    engine::Ref<engine::Text> Invite10Count;
    engine::Ref<engine::Text> InviterInfoText1;
    engine::Ref<engine::Text> InviterInfoText2;
    engine::NodeRef InvitesRedPoint;
    engine::NodeRef FriendRedPoint;
    // The two row templates' addresses.
    std::string InviterRewardItemPath = "Invites/Templates/InviterRewardItem";
    std::string FriendRewardItemPath = "Invites/Templates/FriendRewardItem";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    void SwitchTextInfo(bool isShowInvite);
    void InviteToggleClick();
    void FriendToggleClick();
    void OnInviteRewardItemClick(int32_t index);
    void OnFriendRewardItemClick(int32_t index);
    void DistributeReward(const std::shared_ptr<Yield>& reward);
    void OnInviteButtonClick();
    void OnCopyCodeButtonClick();
    void UpdateRedPointState();
    void OnInviterItemProcess(InviterRewardItemView* row, const std::shared_ptr<GdsInvitorReward>& step);
    void OnFriendItemProcess(FriendRewardItemView* row, const std::shared_ptr<GdsFriendReward>& step);
    // The kept row template at once, or once its first load has finished.
    using TemplateAction = std::function<void(const engine::Template*)>;
    void InviterRewardItemTemplateAsync(TemplateAction action);
    void FriendRewardItemTemplateAsync(TemplateAction action);

    const std::vector<engine::Ref<InviterRewardItemView>>& InviterRows() const { return _inviterRewardItemList; }
    const std::vector<engine::Ref<FriendRewardItemView>>& FriendRows() const { return _friendRewardItemList; }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    struct TemplateSlot {
        const engine::Template* kept = nullptr;
        bool loading = false;
        std::vector<TemplateAction> waiting;
    };
    void TemplateAsync(TemplateSlot& slot, const std::string& path, TemplateAction action);
    void FillInviterRows(const engine::Template* rowTemplate);
    void FillFriendRows(const engine::Template* rowTemplate);

    std::vector<engine::Ref<InviterRewardItemView>> _inviterRewardItemList;
    std::vector<engine::Ref<FriendRewardItemView>> _friendRewardItemList;
    TemplateSlot _inviterTemplate;
    TemplateSlot _friendTemplate;
    ButtonBindings _buttons;
    Event<const std::shared_ptr<Yield>&>::Subscription _rewardSubscription;
    Event<int32_t>::Subscription _friendClickSubscription;
    Event<int32_t>::Subscription _inviterClickSubscription;
    Event<>::Subscription _redPointSubscription;
};
