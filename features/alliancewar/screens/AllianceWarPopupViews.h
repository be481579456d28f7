#pragma once
// The two pop-ups of the war page: the list of the alliance's signed-up members, and the super match with its
// chest progress, its ranking and the chest button.

#include <memory>
#include <string>
#include <vector>

#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class AllianceMembersItem;
class MemberData;
class YieldResult;

class AllianceWarSignUpListPopupModelView : public ModelViewBase {
public:
    // The mirror's own member records of the signed-up members, ordered by position text.
    std::vector<std::shared_ptr<MemberData>> MembersList;
    bool GetAllianceInfoData = false;
    int32_t AllianceMemberCount = 0;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    bool _hasSendCommand = false;
    std::vector<std::shared_ptr<void>> _subscriptions;
};

class AllianceWarSignUpListPopupView : public AbstractUiViewBase<AllianceWarSignUpListPopupModelView> {
public:
    static constexpr const char* Name = "AllianceWarSignUpListPopupView";

    engine::Ref<engine::Text> SignUpNumberText;
    engine::NodeRef Content;
    engine::NodeRef MembersContent;
    engine::NodeRef WaitMask;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    static void RegisterType();

protected:
    void Refresh() override;

private:
    void FillRows();

    std::vector<engine::Ref<AllianceMembersItem>> _membersItemList;
};

class AllianceWarSuperMatchPopupModelView : public ModelViewBase {
public:
    bool IsSuperAlliance = false;
    bool HaveCollectSuperReward = false;
    bool CanCollectSuperReward = false;
    int32_t SpChestPoints = 0;
    int32_t CurrentSpChestPoints = 0;
    int32_t CurrentSpChestShowPoints = 0;
    std::vector<LeaderBoardAllianceBriefInfo> LeaderBoardAllianceBriefInfos;

    bool DataReady() const override;
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    // Asks for the super-match ranking.
    void SetData();

    void ClaimAllianceWarSuperRewardSuccess(const std::shared_ptr<YieldResult>& result);
    void ClaimAllianceWarSuperRewardSuccess(const std::vector<LeaderBoardAllianceBriefInfo>& ranking);

    // The chest is full, claimable and not yet claimed.
    bool ChestReady() const;

private:
    std::vector<std::shared_ptr<void>> _subscriptions;
};

class AllianceWarSuperMatchPopupView : public AbstractUiViewBase<AllianceWarSuperMatchPopupModelView> {
public:
    static constexpr const char* Name = "AllianceWarSuperMatchPopupView";
    static constexpr const char* ChestViewName = "SuperAllianceWarChestPopupView";
    static constexpr const char* RowTemplate = "LeaderboardItemCard";

    engine::NodeRef InSuperAlliance;
    engine::NodeRef NotInSuperAlliance;
    engine::Ref<engine::LoopListView> RankingList;
    engine::Ref<engine::Slider> ProcessSlider;
    engine::Ref<engine::Text> ProcessText;
    // 0 ready to claim, 1 not claimable, 2 not in the super match.
    std::vector<engine::NodeRef> RewardChest;
    engine::Ref<engine::Button> RewardChestBtn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A text parameter fetches the ranking; anything else sends nothing.
    void SetData(const std::any& param) override;

    engine::Node* OnGetAllianceGridItem(engine::LoopListView& list, int index);
    void RewardChestBtnClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<void> _chestClick;
};
