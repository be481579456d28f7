#pragma once
// The fund page of a welfare hub tab: the fund's title, gem totals, buy button with the store price, the quest
// cards, the kingdom-wide purchase count and, for the growth fund, the button to the kingdom rewards. Toggles on
// the page template switch it between the funds of FundIdList.

#include <string>
#include <vector>

#include "base/Event.h"
#include "features/shop/fund/FundModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class FundQuestItemCard;
class QelToggleButton;
class RedPointButton;
class UiYield;

class FundView : public ViewBase<FundModelView> {
public:
    static constexpr const char* TypeName = "FundView";
    static constexpr const char* PurchaseSuccessText = "fund_purchase_success_info";
    static constexpr const char* SoldTimesText = "ui_fund_server_prize_times";
    static constexpr const char* MissingFundIdListError = "没有设置FundIdList!";

    engine::Ref<FundQuestItemCard> FundQuestItemCardTemplate;
    engine::NodeRef Content;
    engine::Ref<engine::Text> TopTitleText;
    engine::Ref<engine::Text> GemRewardPercentText;
    engine::Ref<engine::Text> AllGemShowText;
    engine::Ref<engine::Text> CanGetGemShowText;
    engine::NodeRef ShowCanGetAwardPanel;
    engine::Ref<engine::Button> ButtonBuyFund;
    engine::NodeRef ButtonBuyLock;
    engine::Ref<engine::Text> SkuPrice;
    engine::Ref<engine::Button> OpenRewardView;
    engine::Ref<::RedPointButton> RedPointButton;
    engine::NodeRef SoldTimes;
    engine::Ref<engine::Text> HaveGainTimes;
    engine::NodeRef HardStageFundGemObject;
    engine::NodeRef NormalStageFundNode;
    std::vector<engine::Ref<QelToggleButton>> FundButtons;
    std::vector<std::string> FundIdList;

    // The hub shows the tab: the fund is set and counts as opened.
    void SetData(const std::string& fundId);
    // The buy action: the server's consent first, or the locked tip of a fund not yet buyable.
    void ClickBuyFund();
    // A toggle's click: switches the page to the fund of its flag.
    void OnFundClick(const std::string& flag);
    // The red point of the kingdom rewards button.
    void RefreshRed();

    const std::vector<engine::Ref<FundQuestItemCard>>& Cards() const { return _cards; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshToggles();
    void GetNumSuccess(int32_t count);
    void PurchaseSuccessEvent(const std::string& fundId);
    void FundCheckSuccess(const std::string& fundId);

    std::vector<engine::Ref<FundQuestItemCard>> _cards;
    std::vector<FundModelView::QuestInfo> _quests;
    EventToken _redToken = 0;
    EventToken _countToken = 0;
    EventToken _chargeToken = 0;
    EventToken _rewardToken = 0;
    EventToken _checkToken = 0;
    EventToken _buyToken = 0;
    EventToken _openToken = 0;
};

// One quest of the fund page: its first reward, its condition and, by its state, the collect button, the
// collected mark or the progress.
class FundQuestItemCard : public ViewBase<FundQuestItemModelView> {
public:
    static constexpr const char* TypeName = "FundQuestItemCard";

    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Text> ConditionText;
    engine::Ref<engine::Button> GetAward;
    engine::NodeRef CollectedNode;
    engine::NodeRef ProcessNode;
    engine::Ref<engine::Text> ProcessTextP1;
    engine::Ref<engine::Text> ProcessTextP2;
    engine::Ref<::FundView> FundView;

    static void ProcessFundTaskCard(FundQuestItemCard* card, const FundModelView::QuestInfo& info);
    void SetData(const FundModelView::QuestInfo& info);
    // Collects the quest of a bought fund; for a fund not bought, the page's buy action.
    void GetAwardClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _clickToken = 0;
};
