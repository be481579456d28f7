/*
 * Drives the welfare entries of the HUD, both of which end in OpenWharf with a different
 * parameter. A fund entry works out its red point in SetData: a number from RewardCount when
 * something can be collected, otherwise a plain dot from AnyUnopenedBuyableFundReached. The ids of
 * opened funds come from CommonData::HaveOpenFundIdList, which the fund page fills. Both
 * components hold a click token between OnEnable and OnDisable, with 0 meaning no listener.
 */
#include "features/shop/fund/FundHudButtons.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

namespace {

void OpenWharf(const std::any& param) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(WharfViewIps::ViewName, param);
}

}  // namespace

// An opened fund is ruled out before its quests are looked at. Reaching the target exactly is
// enough: with Min 10, a progress of 10 counts and 9 does not. Quests without an EndCost are
// skipped.
bool FundHudButton::UnopenedQuestReached(const UserData& user, const GdsFund& fund) {
    const auto& opened = CommonData::HaveOpenFundIdList;
    if (std::ranges::find(opened, fund.Id) != opened.end()) return false;
    for (const auto& [questId, quest] : fund.FundQuests)
        if (quest && quest->EndCost && user.GetEndCostProgress(*quest->EndCost) >= quest->EndCost->Min) return true;
    return false;
}

bool FundHudButton::AnyUnopenedBuyableFundReached(UserData& user, int64_t now) {
    if (!GdsManager::IdFundDictionary) return false;
    for (const auto& [id, fund] : *GdsManager::IdFundDictionary)
        if (fund && user.GetFundStatus(now, fund->Id) == FundStatus::VisibleCanBuy && UnopenedQuestReached(user, *fund))
            return true;
    return false;
}

// The fund id narrows the kingdom tiers but not the quests. With 2 tiers ready for this fund and 1
// and 3 quests ready in two owned funds, the result is 6.
int32_t FundHudButton::RewardCount(UserData& user, const std::string& fundId, int64_t now) {
    int32_t count = user.GetKingdomFundRewardRed(fundId);
    if (user.PlayerFunds)
        for (auto& [id, held] : *user.PlayerFunds) {
            // The state must be brought up to now before counting, or a quest reached since the
            // last update would be missing from the number.
            held.UpdateState(now, user);
            count = base::WrapAdd(count, held.GetCanCollectNumber());
        }
    return count;
}

// ---- The fund entry.

void FundHudButton::SetData(const std::string& fundId) {
    _fundId = fundId;
    // 1.
    GetNode()->SetName(std::string(NodePrefix) + fundId);
    const GdsFund* fund = OptionalRecord(GdsManager::IdFundDictionary, fundId);
    Utility::SetTextContent(NameText, fund ? I18N::GetString(fund->DisplayName) : std::string());
    ::RedPointButton* red = RedPointButton.Get();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a player there is nothing to count, so a point left from an earlier call is hidden.
    if (!user) {
        if (red) red->ShowRedPoint(false, false);
        return;
    }
    // 2. The kingdom tiers of this fund, the quests of every owned fund.
    const int64_t now = UserDataUpdateManager::Time;
    const int32_t count = RewardCount(*user, fundId, now);
    // 3.
    if (count >= 1) {
        if (red) red->Refresh(count, false);
        return;
    }
    // 4.
    if (red) red->ShowRedPoint(AnyUnopenedBuyableFundReached(*user, now), false);
}

void FundHudButton::ButtonClick() {
    // The pointer is converted to the base type first, so the std::any holds a
    // shared_ptr<UiViewParam>, as it does for the single button's first click.
    OpenWharf(std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::Fund, _fundId)));
}

void FundHudButton::OnEnable() {
    // The token check keeps a second enable without a disable from adding a second listener, which
    // would open the hub twice per click.
    if (!_clickToken) _clickToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void FundHudButton::OnDisable() {
    if (_clickToken) Utility::RemoveButtonClickListener(Button, _clickToken);
    _clickToken = 0;
}

void FundHudButton::RegisterType() {
    using V = FundHudButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Button", &V::Button);
    engine::AddField(type, "NameText", &V::NameText);
    engine::AddField(type, "RedPointButton", &V::RedPointButton);
}

// ---- The single welfare button.

void TraceHudButton::SetData(std::shared_ptr<WharfViewIps> param, int32_t redCount) {
    _param = std::move(param);
    if (::RedPointButton* red = RedPointButton.Get()) red->Refresh(redCount, false);
}

void TraceHudButton::ButtonClick() {
    // A missing parameter becomes an empty std::any on the first click. Later clicks send the bool
    // true in place of a view parameter.
    if (first)
        OpenWharf(_param ? std::any(std::shared_ptr<UiViewParam>(_param)) : std::any());
    else
        OpenWharf(std::any(true));
    // The flag is static, so one click on this button settles it for later instances too,
    // including those made when the HUD is rebuilt.
    first = false;
}

void TraceHudButton::OnEnable() {
    if (!_clickToken) _clickToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void TraceHudButton::OnDisable() {
    if (_clickToken) Utility::RemoveButtonClickListener(Button, _clickToken);
    _clickToken = 0;
}

void TraceHudButton::RegisterType() {
    using V = TraceHudButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Button", &V::Button);
    engine::AddField(type, "RedPointButton", &V::RedPointButton);
}
