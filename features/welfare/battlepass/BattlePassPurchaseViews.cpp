/*
 * Drives three pop-ups, each fed with plain data: a season id or the result of a purchase. The two
 * purchase models combine the season's design row with the player's record, Refresh puts the
 * numbers on the labels, and the button handlers start a store purchase or a gem purchase. The
 * chooser stays open after a tier is picked until the success event brings the rewards, then
 * passes them on to the upgrade pop-up, which presents them as it closes. Listeners are added on
 * enable and removed on disable through stored tokens, so the two calls must stay paired.
 */
#include "features/welfare/battlepass/BattlePassPurchaseViews.h"

#include <algorithm>
#include <optional>

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/welfare/battlepass/BattlePassRules.h"
#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;

// Null when there is no player state or no battle pass dictionary yet. The local shared pointer
// ends with the call, so the result leans on the global player state staying in place: use it at
// once and do not store it.
const BattlePassData* Record(const std::string& id) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return user && user->BattlePassDataDic ? user->BattlePassDataDic->get(id) : nullptr;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

// The product's rewards from the product table, and its price text as the store reported it.
void ReadProduct(const std::string& sku, std::shared_ptr<Yield>& rewards, std::string& price) {
    // Cleared first, so a product missing from the table does not keep the rewards of an earlier
    // read.
    rewards.reset();
    if (auto it = GdsManager::IdSkuDictionary.find(sku); it != GdsManager::IdSkuDictionary.end() && it->second)
        rewards = it->second->OutputMerge;
    // Without a charge manager the text of a default SkuDetail is used, so the price label never
    // shows a stale price.
    price =
        ChargeManager::Instance ? ChargeManager::Instance->GetSkuDetail(sku).GetPriceStr() : SkuDetail().GetPriceStr();
}

// An empty product id is what a season row without that product yields in the model, and it starts
// no purchase.
void Purchase(const std::string& sku) {
    if (ChargeManager::Instance && !sku.empty()) ChargeManager::Instance->Purchase(sku, std::nullopt);
}

}  // namespace

// ---- The paid-track chooser.

void GetHighBattlePassModelView::UpdateInternalData() {
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(BattlePassId);
    // Without a design row the earlier values stay as they are.
    if (!row) return;
    _lowSkuId = row->PayLowReward.value_or("");
    _highSkuId = row->PayHighBpReward.value_or("");
    ReadProduct(_lowSkuId, LowYield, LowPrice);
    ReadProduct(_highSkuId, HighYield, HighPrice);
    GainPoint = row->HighRank;
    const BattlePassData* d = Record(BattlePassId);
    // A player without a record for the season counts as level 0 with 0 points.
    const int32_t level = d ? d->BattlePassLevel : 0;
    // Added in 64 bits, so a large point total plus the bonus cannot overflow. With 40 points and
    // a HighRank of 1000, LevelReached gets 1040 points to spend from the current level on.
    const int64_t points = static_cast<int64_t>(d ? d->BattlePassPoint : 0) + row->HighRank;
    CanArriveLevel = battle_pass_rules::LevelReached(*row, level, points);
}

void GetHighBattlePassModelView::GetLow() const { Purchase(_lowSkuId); }
void GetHighBattlePassModelView::GetHigh() const { Purchase(_highSkuId); }

void GetHighBattlePassView::SetData(const std::any& param) {
    // The cast matches std::string exactly; a string literal passed as const char* would not
    // match.
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetBattlePassId(*id);
}

void GetHighBattlePassView::BeforeBaseOnEnable() {
    lowToken_ = Utility::AddButtonClickListener(GainLowButton, [this] { OnTier(false); });
    highToken_ = Utility::AddButtonClickListener(GainHighButton, [this] { OnTier(true); });
    // The event carries only the rewards. The tier comes from the last OnTier call, the level and
    // points from the last Refresh.
    successToken_ = ViewRespondListener::GetHighBattlePassSuccess.Add([this](const std::shared_ptr<Yield>& rewards) {
        // The values are copied before the close, so the upgrade pop-up does not depend on what
        // closing does to this view.
        const BattlePassUpgradePopupView::Param param{_isHigh, _level, _point, rewards};
        CloseMethod();
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(BattlePassUpgradePopupView::Name, param);
    });
}

void GetHighBattlePassView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(GainLowButton, lowToken_);
    Utility::RemoveButtonClickListener(GainHighButton, highToken_);
    ViewRespondListener::GetHighBattlePassSuccess.Remove(successToken_);
    // 0 is also the initial value of the tokens and stands for no listener held.
    lowToken_ = highToken_ = successToken_ = 0;
}

void GetHighBattlePassView::Refresh() {
    const GetHighBattlePassModelView& model = ModelView();
    SetText(LowPriceText, model.LowPrice);
    SetText(HighPriceText, model.HighPrice);
    if (UiYield* low = LowUiYield.Get()) low->Init(model.LowYield);
    if (UiYield* high = HighUiYield.Get()) high->Init(model.HighYield);
    SetText(GainPointText, I18N::GetString("ui_battlepass_adinfo_gain", {model.GainPoint}));
    SetText(CanArriveLevelText, I18N::GetString("battlepass_level_after_activate", {model.CanArriveLevel}));
    // Kept for the success listener, so the upgrade pop-up repeats the same numbers the player saw
    // here.
    _point = model.GainPoint;
    _level = model.CanArriveLevel;
}

// A season whose paid track is already bought only gets a notice, whichever tier is pressed. A
// missing record does not block the purchase.
void GetHighBattlePassView::OnTier(bool high) {
    const BattlePassData* d = Record(ModelView().BattlePassId);
    if (d && d->BattlePassGainStatus == BattlePassStatus::HaveGain) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_activated"), false);
        return;
    }
    // Must be set before the purchase starts, because the success event does not say which tier
    // was bought.
    _isHigh = high;
    if (high)
        ModelView().GetHigh();
    else
        ModelView().GetLow();
}

void GetHighBattlePassView::RegisterType() {
    using engine::AddField;
    using V = GetHighBattlePassView;
    // A type already registered under this name ends the call, so repeated registration adds no
    // second type or fields.
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    AddField(type, "GainLowButton", &V::GainLowButton);
    AddField(type, "GainHighButton", &V::GainHighButton);
    AddField(type, "LowPriceText", &V::LowPriceText);
    AddField(type, "HighPriceText", &V::HighPriceText);
    AddField(type, "LowUiYield", &V::LowUiYield);
    AddField(type, "HighUiYield", &V::HighUiYield);
    // The registered names of this field and the next lack the "Text" ending of their members.
    // Lookups by name depend on the string, so renaming a member must not change it.
    AddField(type, "GainPoint", &V::GainPointText);
    AddField(type, "CanArriveLevel", &V::CanArriveLevelText);
}

// ---- The upgrade pop-up.

void BattlePassUpgradePopupView::SetData(const std::any& param) {
    // The cast needs the exact Param tuple; one with other integer types is ignored and the pop-up
    // keeps its state.
    const auto* value = std::any_cast<Param>(&param);
    if (!value) return;
    const auto& [high, level, points, rewards] = *value;
    // Stored before the tier is looked at, because the low tier's rewards are shown on closing
    // too.
    _rewards = rewards;
    Utility::SetActive(LowNode, !high);
    Utility::SetActive(HighNode, high);
    // The level and point texts are filled for the high tier only.
    if (!high) return;
    SetText(GainLevel, I18N::GetString("battlepass_level_after_activate", {level}));
    SetText(GainPoint, I18N::GetString("ui_battlepass_adinfo_gain", {points}));
}

void BattlePassUpgradePopupView::CloseMethod() {
    // Moved out of the member before the base close, so a repeated close finds no rewards to show
    // a second time. The event at the end is raised even when there are none.
    std::shared_ptr<Yield> rewards = std::move(_rewards);
    _rewards.reset();
    AbstractUiViewBase<ModelViewBase>::CloseMethod();
    if (rewards && !rewards->IsEmpty()) ViewHelper::ShowChargeYieldPopup(rewards);
    BattlePassGetHigh.Invoke();
}

void BattlePassUpgradePopupView::RegisterType() {
    using engine::AddField;
    using V = BattlePassUpgradePopupView;
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    AddField(type, "LowNode", &V::LowNode);
    AddField(type, "HighNode", &V::HighNode);
    AddField(type, "GainLevel", &V::GainLevel);
    AddField(type, "GainPoint", &V::GainPoint);
}

// ---- The buy-one-level pop-up.

void GainBattlePassLevelModelView::SetData(const std::string& battlePassId, int32_t) { _battlePassId = battlePassId; }

void GainBattlePassLevelModelView::UpdateInternalData() {
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(_battlePassId);
    const BattlePassData* d = Record(_battlePassId);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // All three sources are needed; if one is missing, the previous numbers stay.
    if (!row || !d || !user) return;
    CurrentLevel = d->BattlePassLevel;
    NeedPoint = battle_pass_rules::NeedPoint(*row, *d);
    CurrentNeedGemNum = battle_pass_rules::LevelGemPrice(NeedPoint, row->BpValue);
    const int64_t gems = user->GetResourceCountByResourceType(PlayerResourceEnum::Gem);
    // The shortage in gems, where 0 or less means the player can pay. At a price of 8, a player
    // with 5 gems gets 3 and one with 20 gets -12. The clamp keeps a very large balance from
    // wrapping when narrowed to 32 bits.
    NeedGem = static_cast<int32_t>(std::clamp<int64_t>(CurrentNeedGemNum - gems, INT32_MIN, INT32_MAX));
}

void GainBattlePassLevelView::SetData(const std::any& param) {
    const auto* id = std::any_cast<std::string>(&param);
    if (!id) return;
    // The view keeps its own copy of the id for the command that OnConfirmed builds.
    _battlePassId = *id;
    ModelView().SetData(*id, _levels);
    // The model's SetData assigns its field directly, so the change is announced here.
    ModelView().InvokeDataChangeEvent();
}

void GainBattlePassLevelView::BeforeBaseOnEnable() {
    confirmToken_ = Utility::AddButtonClickListener(ConfirmButton, [this] { OnConfirm(); });
    // The confirmation arrives through a static event of another view, so this view listens only
    // while it is enabled.
    confirmedToken_ = BuildingConfirmCostGemView::IsConfirmBpLevel.Add([this] { OnConfirmed(); });
}

void GainBattlePassLevelView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(ConfirmButton, confirmToken_);
    BuildingConfirmCostGemView::IsConfirmBpLevel.Remove(confirmedToken_);
    confirmToken_ = confirmedToken_ = 0;
}

void GainBattlePassLevelView::Refresh() {
    const GainBattlePassLevelModelView& model = ModelView();
    SetText(CurrendNeedGem, std::to_string(model.CurrentNeedGemNum));
    SetText(DescText, I18N::GetString("ui_battlepass_buy_level", {model.CurrentNeedGemNum, model.NeedPoint,
                                                                  model.CurrentLevel, model.CurrentLevel + 1}));
}

// Sends nothing itself. With enough gems it opens the common confirmation, whose event leads to
// OnConfirmed; otherwise it opens the shortage pop-up with the missing amount, 3 in the case of 5
// gems against a price of 8.
void GainBattlePassLevelView::OnConfirm() {
    const GainBattlePassLevelModelView& model = ModelView();
    if (model.NeedGem < 1) {
        ViewHelper::ShowBuildingConfirmCostGemView(UseView::BpLevel, std::string(), WantedType::None,
                                                   model.CurrentNeedGemNum, nullptr, {});
        return;
    }
    ViewHelper::ShowGemNotEnoughResourceView(model.NeedGem);
}

void GainBattlePassLevelView::OnConfirmed() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Checked before the mask goes up, so a missing player state does not leave the screen
    // covered.
    if (!user) return;
    ViewHelper::ShowCommonMask(true);
    // The price is the one the model last computed, the same value the confirmation is given; the
    // command checks it against the balance again in GetResultCode.
    std::make_shared<BuyBattlePassLevelCommand>(UserDataUpdateManager::Time, user, _battlePassId,
                                                ModelView().CurrentNeedGemNum)
        ->Execute();
    CloseMethod();
}

void GainBattlePassLevelView::RegisterType() {
    using engine::AddField;
    using V = GainBattlePassLevelView;
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "CurrendNeedGem", &V::CurrendNeedGem);
    AddField(type, "DescText", &V::DescText);
}
