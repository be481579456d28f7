#pragma once
// The kingdom rewards screen "FundArriveCollectReward" of one fund: the kingdom-wide purchase count and one row
// per tier of the kingdom's prize schedule for the fund, collectable tiers first, then those not yet reached,
// then the collected ones. Its parameter is the fund id as a plain string.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

namespace engine {
class LoopListView;
}
class GdsPrizeSchedule;
class UiYield;
class Yield;

// The tiers of a fund in the prize schedule of the player's kingdom. A kingdom record, fund mapping or schedule
// missing from the design data gives none and one error line naming what is missing.
const GdsPrizeSchedule* FundPrizeSchedule(const std::string& fundId, bool logMissing);

class CollectFundRewardModelView : public ModelViewBase {
public:
    // (fund id, tier index, purchase count)
    using RewardIndex = std::tuple<std::string, int32_t, int32_t>;

    std::vector<RewardIndex> RewardIndexList;

    const std::string& FundId() const { return _fundId; }
    int32_t PeopleNum() const { return _peopleNum; }
    void SetData(const std::string& fundId, int32_t peopleNum);

    bool DataReady() const override { return !_fundId.empty(); }
    void UpdateInternalData() override;
    void ClearData() override { _fundId.clear(); }

private:
    std::string _fundId;
    int32_t _peopleNum = 0;
};

class CollectFundRewardView : public AbstractUiViewBase<CollectFundRewardModelView> {
public:
    static constexpr const char* Name = "FundArriveCollectReward";
    static constexpr const char* TypeName = "CollectFundRewardView";
    static constexpr const char* DefaultItemTemplateName = "CollectFundRewardItem";

    // Raised when the screen closes, before the close: the fund page recomputes its red point.
    static inline Event<> RefreshRedNumEvent;

    engine::Ref<engine::Text> PeopleNumText;
    engine::NodeRef WaitNode;
    engine::Ref<engine::LoopListView> RewardList;
    std::string ItemTemplateName = DefaultItemTemplateName;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;
    void CloseMethod() override;
    // Asks the server for the kingdom-wide count, the wait indicator shown until it comes.
    void SendGetPeopleNum();

    static void ResetStaticFields() { RefreshRedNumEvent.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::string _fundId;
    int32_t _peopleNum = 0;
    EventToken _collectToken = 0;
    EventToken _waitToken = 0;
    EventToken _countToken = 0;
};

enum class CollectEnum : int32_t { CanNotCollect = 0, CanCollect = 1, HaveCollect = 2 };

class CollectFundRewardItemModelView : public ModelViewBase {
public:
    int32_t AchieveNum = 0;
    std::shared_ptr<Yield> rewardYield;
    ::CollectEnum CollectEnum = ::CollectEnum::CanNotCollect;

    const std::string& FundId() const { return _fundId; }
    int32_t Index() const { return _index; }
    void SetData(const std::string& fundId, int32_t index);

    bool DataReady() const override { return !_fundId.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;

private:
    std::string _fundId;
    int32_t _index = 0;
};

// One tier: the purchases it needs, its reward, and the progress, the collect button or the collected mark.
class CollectFundRewardItemView : public ViewBase<CollectFundRewardItemModelView> {
public:
    static constexpr const char* TypeName = "CollectFundRewardItemView";
    static constexpr const char* RequirementText = "fund_kingdom_rewards_requirement";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Text> processText;
    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef HaveCollect;
    engine::NodeRef WaitCollect;

    void SetData(const CollectFundRewardModelView::RewardIndex& entry);
    // Sends "collect_kingdom_fund_reward" for the tier, the wait indicator shown until the reply.
    void CollectButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _fundId;
    int32_t _index = 0;
    int32_t _peopleNum = 0;
    EventToken _collectToken = 0;
    EventToken _clickToken = 0;
};
