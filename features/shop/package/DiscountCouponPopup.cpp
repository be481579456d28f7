/*
 * Presents a discount coupon the player has received and offers to use it now or later. SetData
 * hands the coupon item to the model view, which derives the texts, image, end time and reduction
 * from the design rows and the player's data; Refresh then writes them to the widgets. The first
 * refresh after each enabling and both buttons record a log entry built from the same model, so
 * the model must be filled before they run.
 */
#include "features/shop/package/DiscountCouponPopup.h"

#include "base/NumberFormat.h"
#include "features/analytics/DataLogManager.h"
#include "features/analytics/DataLogTypes.h"
#include "features/shop/package/CyclePackageCoupon.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/OfferRules.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/MallViewIps.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

using PlinthUtils::Utility;

void DiscountCouponPopupModelView::SetDiscountYieldItem(std::shared_ptr<YieldItemCyclePackageDiscount> item) {
    // Compares the pointers, not the contents: setting the same item again raises no change event.
    if (item == DiscountYieldItem) return;
    DiscountYieldItem = std::move(item);
    InvokeDataChangeEvent();
}

void DiscountCouponPopupModelView::UpdateInternalData() {
    // 1.
    if (!DiscountYieldItem) return;
    // 2.
    const std::string packageId = DiscountYieldItem->CyclePackageId.value_or("");
    const GdsCyclePackage* row = offer_rules::ServerRecord(GdsManager::IdCyclePackageDictionary, packageId);
    const GdsSku* discount =
        row && row->DiscountSku ? offer_rules::ServerRecord(GdsManager::IdSkuDictionary, *row->DiscountSku) : nullptr;
    // Without a row for the discount product, the fields below keep their earlier values.
    if (!discount) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const CycleDiscount* coupon = user ? user->CyclePackageDiscount.get() : nullptr;
    SkuId = row->Sku.value_or("");
    // Without a coupon the end time is 0, which Refresh shows as no time left.
    DiscountEndTime = coupon ? coupon->EndTime : 0;
    DescriptionText = I18N::GetString(row->DiscountContent.value_or(""));
    IconPath = row->DiscountImagePath.value_or("");
    // 3. Only for the coupon the player holds now; a full price of 0 leaves the value as it was.
    const GdsSku* full = row->Sku ? offer_rules::ServerRecord(GdsManager::IdSkuDictionary, *row->Sku) : nullptr;
    if (!coupon || coupon->CypId != packageId || !full || UserDataUpdateManager::Time >= coupon->EndTime ||
        coupon->Count <= 0)
        return;
    // Kept as a fraction with two decimals, not as per cent: 30 against 20 gives 0.3333 and is
    // stored as 0.33.
    if (const std::optional<float> reduction = CyclePackageCoupon::Reduction(full->Price, discount->Price))
        DiscountNum = static_cast<float>(base::RoundHalfEven(*reduction, 2));
}

void DiscountCouponPopup::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a parameter
    // of a different kind is ignored.
    if (const auto* item = std::any_cast<std::shared_ptr<YieldItemCyclePackageDiscount>>(&param))
        ModelView().SetDiscountYieldItem(*item);
}

void DiscountCouponPopup::BeforeBaseOnEnable() {
    // Set on each enabling and cleared by the first Refresh, so the display is logged once per
    // opening however often the data refreshes.
    _isFirstEnable = true;
    if (!_laterToken) _laterToken = Utility::AddButtonClickListener(LaterUseButton, [this] { LaterUseButtonClick(); });
    if (!_nowToken)
        _nowToken = Utility::AddButtonClickListener(ImmediatelyButton, [this] { ImmediatelyButtonClick(); });
    if (::FloatTarget* target = InfoFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { InfoFloatTargetClick(a, x, y); };
}

void DiscountCouponPopup::BeforeBaseOnDisable() {
    _isFirstEnable = false;
    if (_laterToken) Utility::RemoveButtonClickListener(LaterUseButton, _laterToken);
    if (_nowToken) Utility::RemoveButtonClickListener(ImmediatelyButton, _nowToken);
    _laterToken = _nowToken = 0;
    // The handler holds a plain pointer to this pop-up, so it is taken off the target while the
    // pop-up is disabled.
    if (::FloatTarget* target = InfoFloatTarget.Get()) target->ClickDownEvent = nullptr;
}

void DiscountCouponPopup::Log(const char* action, const char* click) {
    const DiscountCouponPopupModelView& model = ModelView();
    auto log = std::make_shared<CyclePackageDiscountLog>();
    log->Discount = base::FormatFloat(model.DiscountNum);
    log->Action = action;
    // A null click marks the display entry, which carries no product id; entries for the two
    // buttons carry both the click and the product.
    if (click) {
        log->ActionClick = click;
        log->SkuId = model.SkuId;
    }
    DataLogManager::RecordData(std::move(log));
}

void DiscountCouponPopup::Refresh() {
    const DiscountCouponPopupModelView& model = ModelView();
    if (_isFirstEnable) {
        _isFirstEnable = false;
        Log(CyclePackageDiscountLog::AcDiscountCoupon, nullptr);
    }
    // Worked out at the time of the refresh, and an end time already past is shown as 0 seconds.
    Utility::SetTextContent(LeftTimeText,
                            Foundation::Utility::SecondsToDayHourMinuteSecond(
                                std::max<int64_t>(0, model.DiscountEndTime - UserDataUpdateManager::Time), true));
    Utility::SetTextContent(ContentText, model.DescriptionText);
    // An empty path leaves the image as it is.
    if (!model.IconPath.empty()) Utility::SetImageSprite(ItemImage, {model.IconPath});
}

void DiscountCouponPopup::LaterUseButtonClick() {
    Log(CyclePackageDiscountLog::AcClickPopUp, CyclePackageDiscountLog::AccExit);
    CloseMethod();
}

void DiscountCouponPopup::ImmediatelyButtonClick() {
    ViewHelper::ShowStorePage(MallPage::CyclePackage);
    // The receive pop-up is closed only when it is in the stack, so this also works when the
    // coupon was opened without it.
    if (UiManager* manager = UiManager::Instance(); manager && manager->CheckUiExistInStack(ReceivePopup))
        manager->CloseUi(ReceivePopup);
    // Recorded before closing, since the entry is read from this pop-up's model.
    Log(CyclePackageDiscountLog::AcClickPopUp, CyclePackageDiscountLog::AccGoTo);
    CloseMethod();
}

void DiscountCouponPopup::InfoFloatTargetClick(FloatViewAlignmentType, float, float) {
    // Without an info target the window is anchored to the pop-up's own node. The lambda holds
    // copies of the anchor and the text, so it does not depend on this method's locals if it runs
    // later.
    const engine::NodeRef at(InfoFloatTarget.Get() ? InfoFloatTarget->GetNode() : GetNode());
    const std::string text = I18N::GetString("discount_event_rule_info");
    ViewHelper::ShowNormalFloatWindow(FloatViewType::NormalFat, [at, text](FloatView* view) {
        view->NormalSetData(at.Get(), std::string(), text, FloatViewAlignmentType::BottomMiddle, 0, 0);
    });
}

void DiscountCouponPopup::Register() {
    using V = DiscountCouponPopup;
    // A repeated call stops here, so the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(LeftTimeText);
    PL_FIELD(ContentText);
    PL_FIELD(ItemImage);
    PL_FIELD(LaterUseButton);
    PL_FIELD(ImmediatelyButton);
    PL_FIELD(InfoFloatTarget);
#undef PL_FIELD
}
