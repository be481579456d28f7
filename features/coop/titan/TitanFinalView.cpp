/*
 * Turns a forced pop-up record into the texts, health bar and reward list of the titan's result
 * screen. SetData puts the units and the titan into the model, UpdateInternalData derives the
 * shown values from them, and Refresh copies those values to the widgets. BeforeBaseOnEnable hides
 * the content behind a mask, which Refresh lifts once the model has a titan. A running discount's
 * coupon, found while the rewards are merged, is opened by a routine after the refresh.
 */
#include "features/coop/titan/TitanFinalView.h"

#include <algorithm>

#include "base/NumberParse.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/titan/AllianceTitansView.h"
#include "features/coop/titan/TitanBoss.h"
#include "features/coop/titan/TitanCommands.h"
#include "features/coop/titan/TitanRankingViews.h"
#include "features/coop/titan/TitanWidgets.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "player/UserData.h"
#include "player/records/OfferRecords.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopCommands.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;

int64_t FinalNow() { return Foundation::Utility::GetServerTimeStamp(); }

// The coupon of a cycle-package discount opened a frame after the refresh, so the rewards are on screen first.
engine::Routine OpenCouponNextFrame(std::shared_ptr<YieldItemCyclePackageDiscount> coupon) {
    // The coupon is taken by value, so the routine's own frame keeps it alive across the wait. The
    // manager is looked up only afterwards, as it may have gone by then.
    co_await engine::NextFrame();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(TitanFinalView::CouponViewName, coupon);
}

void ShowNormalTip(engine::Node* target, const std::string& title, const std::string& desc) {
    // The callback may run later than this call, so it holds a node reference and copies of both
    // texts, and resolves the node only when the float view is there.
    const engine::NodeRef place(target);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), title, desc, FloatViewAlignmentType::BottomMiddle, 0, 0);
    });
}

}  // namespace

// ---- TitanFinalModelView ----

const GdsMonster* TitanFinalModelView::GetTitanMonster(const std::string& stageId) {
    if (stageId.empty()) return nullptr;
    return TitanBossOfStage(stageId);
}

// Follows the stage to its first mode and takes the lower end of that mode's boss levels: a range
// of 30, 35 gives 30. A gap anywhere on the way gives 0.
int32_t TitanFinalModelView::GetTitanLevel() const {
    if (!ForcePopTitan) return 0;
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, ForcePopTitan->StageId);
    if (!stage || stage->ModesData.empty()) return 0;
    const GdsStageModesData* mode = OptionalRecord(GdsManager::IdStageModesDataDictionary, stage->ModesData.front());
    if (!mode || mode->BossLevelRange.empty()) return 0;
    return mode->BossLevelRange.front();
}

std::string TitanFinalModelView::GetTitanResult() const {
    // Health of 1 or more means it escaped. Without a titan the answer is the defeated text.
    const bool escaped = ForcePopTitan && ForcePopTitan->Hp > 0;
    return I18N::GetString(escaped ? "titan_escaped" : "titan_defeated");
}

void TitanFinalModelView::Deactivate() {
    MemberDatas.clear();
    DamageList.clear();
    ModelViewBase::Deactivate();
}

void TitanFinalModelView::UpdateInternalData() {
    if (!ForcePopTitan) return;
    const ::ForcePopTitan& result = *ForcePopTitan;
    LootTierLevel = result.LootTier;
    // The counterpart of the test in GetTitanResult: 0 health is a defeat, 1 is an escape.
    IsDefeat = result.Hp < 1;
    PlayerDamage = result.Damage;
    TitanMonster = GetTitanMonster(result.StageId);
    if (!TitanMonster) return;
    const int32_t maxHp = TitanMonster->GetHealth(GetTitanLevel());
    // With 250 health left of 1000 the text is "250/1000" and the bar below stands at 0.25; the
    // division is done in double and narrowed to float last.
    TitanHp = std::to_string(result.Hp) + "/" + std::to_string(maxHp);
    // A monster without health at that level would divide by zero: the bar is empty.
    TitanHpSliderValue =
        maxHp > 0 ? static_cast<float>(static_cast<double>(result.Hp) / static_cast<double>(maxHp)) : 0.0f;
    TitanMonsterBaseId = TitanMonster->Id;
    TitanName = I18N::GetString(TitanMonster->DisplayName);
    TitanLevel = I18N::GetString("hero_level_n", {std::to_string(result.TitanLevel)});

    // A new list each time: the result's own reward stays as it came.
    auto rewards = std::make_shared<Yield>();
    // Copies the list of pointers, not the items: adding and erasing below touch this list only,
    // but changing an item would change the result's reward too.
    if (result.YieldResult) rewards->Items = result.YieldResult->Items;
    // The unused pointer parameter only tells the template which item class to create. Each
    // dictionary entry becomes one item made from its value with a count of 1; the key is ignored,
    // so two entries with the same value give two items.
    const auto addUnits = [&rewards]<class T>(const OptDict<std::string>& units, T*) {
        if (!units) return;
        for (const auto& [key, baseId] : *units) {
            auto item = std::make_shared<T>();
            item->Init(baseId, 1);
            rewards->Items.push_back(std::move(item));
        }
    };
    addUnits(HeroesDic, static_cast<YieldItemHero*>(nullptr));
    addUnits(TroopsDic, static_cast<YieldItemTroop*>(nullptr));

    // Cleared first, so a coupon found by an earlier update does not outlive a discount that has
    // ended since.
    CyclePackageDiscountItem = nullptr;
    const auto isCoupon = [](const std::shared_ptr<YieldItem>& item) {
        return item && item->Type == std::string(YieldItemType::CyclePackageDiscount);
    };
    // Without a discount the coupon counts as ended.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The end time itself is already outside: with an EndTime of 500 the discount runs at 499 and
    // is over at 500.
    const bool running = user && user->CyclePackageDiscount && FinalNow() < user->CyclePackageDiscount->EndTime;
    if (running) {
        const auto coupon = std::find_if(rewards->Items.begin(), rewards->Items.end(), isCoupon);
        // The coupon is remembered for the pop-up and also stays in the reward list; further
        // coupons stay in the list but are not opened.
        if (coupon != rewards->Items.end()) CyclePackageDiscountItem = *coupon;
    } else {
        // Once the discount has ended, every coupon is dropped from the shown rewards, not just
        // the first.
        std::erase_if(rewards->Items, isCoupon);
    }
    RewardYield = std::move(rewards);
}

// ---- TitanFinalView ----

int32_t TitanFinalView::LootRateLabelIndex(const std::string& rate, size_t count) {
    // A text that does not parse reads as 0 and so picks the first label. Among five labels "2"
    // gives 2, while "-3" and "7" give -1. The sign is tested before the cast, because a negative
    // number would turn into a huge size_t.
    const int32_t value = base::TryParseInt32(rate).value_or(0);
    if (value < 0 || static_cast<size_t>(value) > count) return -1;
    return value;
}

void TitanFinalView::SetData(const std::any& param) {
    UiViewComponent::SetData(param);
    // The pointer form of any_cast gives null on another type instead of throwing. A shared record
    // is tried first, then one held by value.
    const auto* shared = std::any_cast<std::shared_ptr<ForcePop>>(&param);
    const ForcePop* record = shared && *shared ? shared->get() : std::any_cast<ForcePop>(&param);
    if (!record) return;
    TitanFinalModelView& model = ModelView();
    // UpdateInternalData merges both dictionaries into the rewards, so they have to be in place
    // before the titan is set.
    model.HeroesDic = record->Heroes;
    model.TroopsDic = record->Troops;
    if (TitanDamageRankingView* ranking = RankingView.Get()) ranking->SetData(record->Titan);
    model.SetForcePopTitan(record->Titan);
    // Deleting the record does not empty the screen, because the model shares ownership of the
    // titan. The command is told which pop-up to delete by the number of its type, written as
    // text.
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<DeleteForcePopCommand>(FinalNow(), user, std::to_string(static_cast<int32_t>(record->Type)))
            ->Execute();
}

void TitanFinalView::BeforeBaseOnEnable() {
    ViewHelper::ShowCommonMask(true);
    // Hidden so that the template's placeholder contents do not show before Refresh has values for
    // them.
    Utility::SetActive(InfoContent, false);
    _buttons.Bind(LootTierInfoButton, [this] { LootTierInfoClick(); });
    _buttons.Bind(DamageInfoButton, [this] { DamageInfoClick(); });
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    // Asked only for a player who is in an alliance and whose alliance mirror is loaded, since the
    // command takes its time from that mirror.
    if (user && !user->AllianceId.empty() && alliance)
        std::make_shared<GetTitanDamageListCommand>(alliance->UpdateTime, alliance, user->Id, false)->Execute();
}

// The handlers capture this view, so they are unbound when it is disabled; BeforeBaseOnEnable
// binds them again.
void TitanFinalView::BeforeBaseOnDisable() { _buttons.Clear(); }

void TitanFinalView::Refresh() {
    const TitanFinalModelView& model = ModelView();
    // Until a titan is set the mask stays up and the content stays hidden.
    if (!model.ForcePopTitan) return;
    const ::ForcePopTitan& result = *model.ForcePopTitan;
    ViewHelper::ShowCommonMask(false);
    Utility::SetActive(InfoContent, true);
    const int32_t label = LootRateLabelIndex(result.LootRate, LootRateLabels.size());
    // Every label is set, not just the chosen one, so a label shown by an earlier refresh goes off
    // again. An index of -1 matches none and hides them all.
    for (size_t i = 0; i < LootRateLabels.size(); ++i)
        Utility::SetActive(LootRateLabels[i], static_cast<int32_t>(i) == label);
    Utility::SetActive(EscapedLabel, !model.IsDefeat);
    Utility::SetActive(DefeatedLabel, model.IsDefeat);
    Utility::SetTextContent(NameText, model.TitanName);
    if (TitanStarsPanel* stars = StarsPanel.Get()) stars->SetStarsNum(result.StarLevel);
    Utility::SetTextContent(LevelText, model.TitanLevel);
    if (model.TitanMonster && ElementImage.Get()) {
        // The sprite may arrive after the image is gone, so the callback holds a reference of its
        // own and checks it. An empty address leaves the present sprite in place.
        const engine::Ref<engine::Image> image = ElementImage;
        GetSpriteUtil::GetSpriteAsync(
            AllianceTitansModelView::GetElementImagePath(model.TitanMonster->Element),
            [image](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* target = image.Get(); target && !sprite.address.empty()) target->sprite = sprite;
            },
            this);
    }
    Utility::SetSlider(HpSlider, model.TitanHpSliderValue);
    Utility::SetTextContent(HpText, model.TitanHp);
    Utility::SetTextContent(RangeScoreText, model.DamageScore);
    // An empty id means that no boss has been found so far, and then there is no skeleton to load.
    if (CommonLoadSkeletonComponent* skeleton = SkeletonLoader.Get(); skeleton && !model.TitanMonsterBaseId.empty())
        skeleton->LoadTitanUiSkeleton(model.TitanMonsterBaseId, true, false);
    Utility::SetTextContent(TotalDamageText, model.PlayerDamage);
    if (::UiYield* list = UiYield.Get()) list->Init(model.RewardYield, true, nullptr, true);
    // The tier number completes the translation key: tier 3 looks up "titan_loottier_3", so each
    // tier that can occur needs a text of its own.
    Utility::SetTextContent(TierText, I18N::GetString("titan_loottier_" + std::to_string(model.LootTierLevel)));
    // No coupon, or an item of another class, casts to null and opens nothing.
    if (auto coupon = std::dynamic_pointer_cast<YieldItemCyclePackageDiscount>(model.CyclePackageDiscountItem))
        StartRoutine(OpenCouponNextFrame(std::move(coupon)));
}

void TitanFinalView::LootTierInfoClick() {
    engine::Button* target = LootTierInfoButton.Get();
    // Without the button the tip is placed at the view's own node.
    ShowNormalTip(target ? target->GetNode() : GetNode(), I18N::GetString("titan_loottier"),
                  I18N::GetString("titan_loottier_desc"));
}

void TitanFinalView::DamageInfoClick() {
    engine::Button* target = DamageInfoButton.Get();
    // The explanation follows the outcome shown on screen, as both read the model's IsDefeat.
    ShowNormalTip(target ? target->GetNode() : GetNode(), I18N::GetString("titan_rating_float_title"),
                  I18N::GetString(ModelView().IsDefeat ? "titan_rating_float_info_defeated"
                                                       : "titan_rating_float_info1_escaped"));
}

void TitanFinalView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, so the fields are added to the type only once.
    if (registry.Find(Name)) return;
    using V = TitanFinalView;
    auto& type = RegisterScreenType<V>(Name);
    // Each text is the name its field is registered under; renaming a member does not change it,
    // and a new widget field needs a line of its own here.
    engine::AddField(type, "InfoContent", &V::InfoContent);
    engine::AddField(type, "LootTierInfoButton", &V::LootTierInfoButton);
    engine::AddField(type, "DamageInfoButton", &V::DamageInfoButton);
    engine::AddField(type, "LootRateLabels", &V::LootRateLabels);
    engine::AddField(type, "EscapedLabel", &V::EscapedLabel);
    engine::AddField(type, "DefeatedLabel", &V::DefeatedLabel);
    engine::AddField(type, "NameText", &V::NameText);
    engine::AddField(type, "StarsPanel", &V::StarsPanel);
    engine::AddField(type, "LevelText", &V::LevelText);
    engine::AddField(type, "ElementImage", &V::ElementImage);
    engine::AddField(type, "HpSlider", &V::HpSlider);
    engine::AddField(type, "HpText", &V::HpText);
    engine::AddField(type, "RangeScoreText", &V::RangeScoreText);
    engine::AddField(type, "SkeletonLoader", &V::SkeletonLoader);
    engine::AddField(type, "TotalDamageText", &V::TotalDamageText);
    engine::AddField(type, "UiYield", &V::UiYield);
    engine::AddField(type, "TierText", &V::TierText);
    engine::AddField(type, "RankingView", &V::RankingView);
}
