/*
 * Runs the fund page: the toggles choose a fund, the model is refilled, and Refresh redraws the
 * texts, buttons, quest cards and red points from it. Buying takes several steps, from
 * ClickBuyFund, which asks the server, through FundCheckSuccess, which starts the payment, to
 * PurchaseSuccessEvent, which redraws the page. Collecting starts on a quest card, and its result
 * comes back through an event that the page listens to. The listeners live from OnEnable to
 * OnDisable. Funds shown here are recorded in CommonData::HaveOpenFundIdList, which the HUD
 * entries also read.
 */
#include "features/shop/fund/FundView.h"

#include <algorithm>
#include <memory>

#include "features/shop/billing/ChargeManager.h"
#include "features/shop/fund/CollectFundRewardView.h"
#include "features/shop/fund/FundCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommonData.h"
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
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace fund_view {

// Switches the button's whole node on or off, and does nothing for an unset reference.
void Show(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(show);
}

void MarkOpened(const std::string& fundId) {
    // The list is searched first, so an id is stored once however often its fund is shown.
    auto& opened = CommonData::HaveOpenFundIdList;
    if (std::ranges::find(opened, fundId) == opened.end()) opened.push_back(fundId);
}

bool Opened(const std::string& fundId) {
    return std::ranges::find(CommonData::HaveOpenFundIdList, fundId) != CommonData::HaveOpenFundIdList.end();
}

// Whether any quest of the fund has reached its target, whatever the fund's status.
bool AnyQuestReached(const UserData& user, const std::string& fundId) {
    const GdsFund* fund = GdsManager::IdFundDictionary ? GdsManager::IdFundDictionary->Item(fundId) : nullptr;
    // A missing table and a missing record both count as nothing reached.
    if (!fund) return false;
    return std::ranges::any_of(fund->FundQuests, [&](const auto& entry) {
        const auto& quest = entry.second;
        return quest && quest->EndCost && user.GetEndCostProgress(*quest->EndCost) >= quest->EndCost->Min;
    });
}

std::string PriceText(const std::string& sku) {
    return ChargeManager::Instance ? ChargeManager::Instance->GetSkuDetail(sku).GetPriceStr()
                                   : SkuDetail().GetPriceStr();
}

}  // namespace fund_view

// ---- The page.

void FundView::SetData(const std::string& fundId) {
    ModelView().SetFundId(fundId);
    // Being shown counts as being opened: from now on neither the toggle nor the HUD dot hints at
    // this fund's reached quests.
    fund_view::MarkOpened(fundId);
}

void FundView::OnEnable() {
    ViewBase<FundModelView>::OnEnable();
    using V = ViewRespondListener;
    _redToken = CollectFundRewardView::RefreshRedNumEvent.Add([this] { RefreshRed(); });
    _countToken = V::GetCurrentPeopleNumEvent.Add([this](int32_t count) { GetNumSuccess(count); });
    _chargeToken = V::FundChargeSuccessEvent.Add([this](const std::string& id) { PurchaseSuccessEvent(id); });
    // A collected quest changes the order of the cards and the red points, so the whole page is
    // told to redraw, not just the one card.
    _rewardToken = V::GetFundTaskRewardEvent.Add([this] { ModelView().InvokeDataChangeEvent(); });
    _checkToken = V::FundCheckSuccessEvent.Add([this](const std::string& id) { FundCheckSuccess(id); });
    _buyToken = Utility::AddButtonClickListener(ButtonBuyFund, [this] { ClickBuyFund(); });
    _openToken = Utility::AddButtonClickListener(OpenRewardView, [this] {
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(CollectFundRewardView::Name, std::any(ModelView().FundId()));
    });
    for (const auto& toggle : FundButtons)
        if (QelToggleButton* button = toggle.Get())
            button->ToggleClickEvent = [this, flag = engine::Ref<QelToggleButton>(button)] {
                if (QelToggleButton* b = flag.Get()) OnFundClick(b->Flag);
            };
}

void FundView::OnDisable() {
    using V = ViewRespondListener;
    CollectFundRewardView::RefreshRedNumEvent.Remove(_redToken);
    V::GetCurrentPeopleNumEvent.Remove(_countToken);
    V::FundChargeSuccessEvent.Remove(_chargeToken);
    V::GetFundTaskRewardEvent.Remove(_rewardToken);
    V::FundCheckSuccessEvent.Remove(_checkToken);
    if (_buyToken) Utility::RemoveButtonClickListener(ButtonBuyFund, _buyToken);
    if (_openToken) Utility::RemoveButtonClickListener(OpenRewardView, _openToken);
    // All seven tokens return to 0, so none of them can be used for a second removal.
    _redToken = _countToken = _chargeToken = _rewardToken = _checkToken = _buyToken = _openToken = 0;
    // The toggle callbacks capture this page directly and have no token, so they must be cleared
    // here, or a later click would still reach the disabled page.
    for (const auto& toggle : FundButtons)
        if (QelToggleButton* button = toggle.Get()) button->ToggleClickEvent = nullptr;
    ViewBase<FundModelView>::OnDisable();
}

void FundView::Refresh() {
    const FundModelView& model = ModelView();
    const std::string& fundId = model.FundId();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // RefreshToggles, called at the end, uses the player without a check of its own and relies on
    // this return.
    if (fundId.empty() || !user) return;
    // 1. The kingdom-wide count, on every refresh.
    std::make_shared<GetFundPurchaseCountCommand>(UserDataUpdateManager::Time, user, fundId)->Execute();
    // 2.
    Utility::SetNodeShow(HardStageFundGemObject, model.FundType == static_cast<int32_t>(FundType::HardStageFund));
    Utility::SetNodeShow(NormalStageFundNode, model.FundType == static_cast<int32_t>(FundType::NormalStageFund));
    // The button's parent is switched, so whatever else stands in that area goes with it. An id
    // that is no integer leaves FundType empty, which equals none of the kinds, so all three
    // kind-specific areas are hidden.
    if (engine::Button* open = OpenRewardView.Get())
        if (engine::Node* area = open->GetNode()->Parent())
            area->SetActive(model.FundType == static_cast<int32_t>(FundType::LevelFund));
    // 3.
    RefreshRed();
    // 4.
    Utility::SetTextContent(TopTitleText, model.FundDisplayName);
    Utility::SetTextContent(GemRewardPercentText, model.FundRewardPercentage);
    // 5.
    const bool locked = model.FundStatus == FundStatus::VisibleCanNotBuy;
    // A locked fund keeps its buy button, grey and with a lock, because a click on it still has to
    // reach ClickBuyFund and show the reason.
    fund_view::Show(ButtonBuyFund, model.FundStatus == FundStatus::VisibleCanBuy || locked);
    Utility::SetNodeShow(ButtonBuyLock, locked);
    if (engine::Button* buy = ButtonBuyFund.Get()) UiEffectHelper::SetContentGray(locked, buy->GetNode());
    Utility::SetTextContent(SkuPrice, fund_view::PriceText(model.Sku));
    // 6.
    _quests = model.GetFundTaskInfo();
    // The cards are refreshed only when both their parent and their template are set; the other
    // parts of the page do not depend on them.
    if (engine::Node* parent = Content.Get(); parent && FundQuestItemCardTemplate.Get())
        RefreshItemList<FundQuestItemCard, FundModelView::QuestInfo>(
            _cards, &_quests, FundQuestItemCardTemplate.Get(),
            [this](FundQuestItemCard* card, const FundModelView::QuestInfo& info) {
                // The link to the page is set before the card is filled, since a click on an
                // unbought fund's card goes through it to ClickBuyFund.
                card->FundView = this;
                FundQuestItemCard::ProcessFundTaskCard(card, info);
            },
            parent);
    // 7.
    Utility::SetTextContent(AllGemShowText, model.AllGemNumber);
    Utility::SetTextContent(CanGetGemShowText, model.CanGetGemNumber);
    // The panel advertises what the player's progress has already earned, so it needs a total
    // above or below zero and a fund that can be bought now. With 300 gems reached it shows before
    // the purchase and disappears after it, although the number itself stays 300.
    Utility::SetNodeShow(ShowCanGetAwardPanel,
                         model.CanGetGemNumber != 0 && model.FundStatus == FundStatus::VisibleCanBuy);
    // 8.
    RefreshToggles();
}

void FundView::RefreshToggles() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string& shown = ModelView().FundId();
    // Two ids are in play for each toggle: its own Flag decides selection and visibility, while
    // FundIdList at the same position decides the counts and the hint. The two must be kept in the
    // same order, or a toggle shows another fund's red point.
    for (size_t i = 0; i < FundButtons.size(); ++i) {
        QelToggleButton* toggle = FundButtons[i].Get();
        if (!toggle) continue;
        // A toggle beyond the end of FundIdList gets an empty id rather than an out-of-range read.
        const std::string id = i < FundIdList.size() ? FundIdList[i] : std::string();
        // 8.1
        const bool selected = toggle->Flag == shown;
        if (toggle->Bg.Get()) toggle->SetSelected(selected);
        // Funds with the status Invisible lose their toggle; locked and bought ones keep it.
        toggle->GetNode()->SetActive(user->GetFundStatus(UserDataUpdateManager::Time, toggle->Flag) !=
                                     FundStatus::Invisible);
        // 8.2
        int32_t count = 0;
        // Counts the quests of this toggle's fund alone, unlike FundHudButton::RewardCount, which
        // adds up every owned fund.
        if (const FundTaskData* held = user->PlayerFunds ? user->PlayerFunds->get(id) : nullptr)
            count = held->GetCanCollectNumber();
        // Kingdom tiers are added for fund "1" only, the id whose number matches LevelFund, the
        // kind for which Refresh shows the rewards area. With 2 quests and 3 tiers ready the
        // toggle gets 5, or 0 while it is selected.
        if (id == "1") count += user->GetKingdomFundRewardRed("1");
        // 8.3 - 8.5: the selected toggle never shows a point.
        if (count >= 1)
            toggle->SetRedPoint(selected ? 0 : count, true);
        else if (!fund_view::Opened(id))
            toggle->SetRedPoint(!selected && fund_view::AnyQuestReached(*user, id) ? 1 : 0, false);
        else
            toggle->SetRedPoint(0, false);
    }
}

// Also runs on its own when the kingdom rewards screen raises RefreshRedNumEvent, so it checks the
// player itself and hides the point when there is none.
void FundView::RefreshRed() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (::RedPointButton* red = RedPointButton.Get())
        red->ShowRedPoint(user && user->GetKingdomFundRewardRed(ModelView().FundId()) > 0, false);
}

void FundView::GetNumSuccess(int32_t count) {
    // The node is switched on together with its number, so it is not revealed here before a count
    // has arrived.
    Utility::SetNodeShow(SoldTimes, true);
    Utility::SetTextContent(HaveGainTimes, I18N::GetString(SoldTimesText, {count}));
}

void FundView::PurchaseSuccessEvent(const std::string& fundId) {
    // A purchase of a fund other than the one on show needs no redraw here, since that fund's data
    // is read afresh when it is selected.
    if (fundId != ModelView().FundId()) return;
    ModelView().InvokeDataChangeEvent();
    ViewHelper::ShowCommonMask(false);
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(PurchaseSuccessText), false);
}

void FundView::FundCheckSuccess(const std::string& fundId) {
    // The mask raised by ClickBuyFund is lifted before the ids are compared, so switching funds
    // while the check was under way does not leave the screen blocked.
    ViewHelper::ShowCommonMask(false);
    if (fundId != ModelView().FundId() || !ChargeManager::Instance) return;
    // The payment starts only from this reply, with the SKU of the fund still on show.
    ChargeManager::Instance->Purchase(ModelView().Sku, fundId);
}

void FundView::ClickBuyFund() {
    const FundModelView& model = ModelView();
    // The mask holds back further clicks until FundCheckSuccess lifts it. Nothing is charged yet:
    // this command only asks whether the purchase is allowed.
    if (model.FundStatus != FundStatus::VisibleCanNotBuy) {
        ViewHelper::ShowCommonMask(true);
        std::make_shared<CheckChargeFundCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                                 model.FundId())
            ->Execute();
        return;
    }
    const std::string& id = model.FundId();
    // Each known fund has its own text about why it is locked. For any other id the tip stays null
    // and the click has no effect.
    const char* tip = id == "1"   ? "ui_growth_fund_locked"
                      : id == "4" ? "ui_normal_stage_fund_locked"
                      : id == "3" ? "ui_hard_stage_fund_locked"
                                  : nullptr;
    if (tip) CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(tip), false);
}

void FundView::OnFundClick(const std::string& flag) {
    // With fewer than two ids the click is logged and dropped before the model or the opened list
    // changes.
    if (FundIdList.size() < 2) {
        engine::Log::Error(MissingFundIdListError);
        return;
    }
    // Choosing the fund already on show announces nothing, because the model reports only a
    // changed id.
    ModelView().SetFundId(flag);
    fund_view::MarkOpened(flag);
}

void FundView::RegisterType() {
    using V = FundView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
// Registered names come from the member names themselves, so a renamed member is registered under
// its new name.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(FundQuestItemCardTemplate);
    PL_FIELD(Content);
    PL_FIELD(TopTitleText);
    PL_FIELD(GemRewardPercentText);
    PL_FIELD(AllGemShowText);
    PL_FIELD(CanGetGemShowText);
    PL_FIELD(ShowCanGetAwardPanel);
    PL_FIELD(ButtonBuyFund);
    PL_FIELD(ButtonBuyLock);
    PL_FIELD(SkuPrice);
    PL_FIELD(OpenRewardView);
    PL_FIELD(RedPointButton);
    PL_FIELD(SoldTimes);
    PL_FIELD(HaveGainTimes);
    PL_FIELD(HardStageFundGemObject);
    PL_FIELD(NormalStageFundNode);
    PL_FIELD(FundButtons);
    PL_FIELD(FundIdList);
#undef PL_FIELD
}

// ---- A quest card.

void FundQuestItemCard::ProcessFundTaskCard(FundQuestItemCard* card, const FundModelView::QuestInfo& info) {
    // Static, so the list code can hand over a card pointer unchecked; a null card is passed over.
    if (card) card->SetData(info);
}

// The card's model sends a change notice each time it is filled, even with the same quest, so a
// reused card is brought up to date as well.
void FundQuestItemCard::SetData(const FundModelView::QuestInfo& info) { ModelView().SetData(info.first, info.second); }

void FundQuestItemCard::OnEnable() {
    ViewBase<FundQuestItemModelView>::OnEnable();
    _clickToken = Utility::AddButtonClickListener(GetAward, [this] { GetAwardClick(); });
}

void FundQuestItemCard::OnDisable() {
    if (_clickToken) Utility::RemoveButtonClickListener(GetAward, _clickToken);
    // OnEnable overwrites the token without looking at it, so each enable must be paired with this
    // removal.
    _clickToken = 0;
    ViewBase<FundQuestItemModelView>::OnDisable();
}

void FundQuestItemCard::Refresh() {
    const FundQuestItemModelView& model = ModelView();
    if (::UiYield* rewards = UiYield.Get()) rewards->InitJustFirst(model.Yield);
    Utility::SetTextContent(ConditionText, model.Quest() ? I18N::GetString(model.Quest()->Description) : "");
    // The button, the collected mark and the progress row belong to one state each, so at most one
    // is visible. Unlocked shows none of them.
    fund_view::Show(GetAward, model.TaskState == TaskState::Unclaimed);
    Utility::SetNodeShow(CollectedNode, model.TaskState == TaskState::Claimed);
    const bool progress = model.TaskState == TaskState::Incomplete;
    Utility::SetNodeShow(ProcessNode, progress);
    if (progress) {
        // The numbers are written only in the Incomplete state. For a quest at 4 of 10 the two
        // texts read 4 and 10.
        Utility::SetTextContent(ProcessTextP1, model.CurrentProgressNumber);
        Utility::SetTextContent(ProcessTextP2, model.MaxProgressNumber);
    }
}

void FundQuestItemCard::GetAwardClick() {
    FundQuestItemModelView& model = ModelView();
    // The button also appears on a reached quest of an unbought fund. In that case there is
    // nothing to collect yet, and the click starts the page's purchase instead.
    if (model.FundStatus == FundStatus::PurchasedCanCollect) {
        StartupHooks::PlayNormalButtonClick();
        // The mask goes up before the command is sent, so a second click cannot send the same
        // collection again in the meantime.
        ViewHelper::ShowCommonMask(true);
        model.GetTaskReward();
    } else if (::FundView* page = FundView.Get()) {
        page->ClickBuyFund();
    }
}

void FundQuestItemCard::RegisterType() {
    using V = FundQuestItemCard;
    // An early return on a known type name makes repeated registration harmless.
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(UiYield);
    PL_FIELD(ConditionText);
    PL_FIELD(GetAward);
    PL_FIELD(CollectedNode);
    PL_FIELD(ProcessNode);
    PL_FIELD(ProcessTextP1);
    PL_FIELD(ProcessTextP2);
    PL_FIELD(FundView);
#undef PL_FIELD
}
