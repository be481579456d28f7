#pragma once
// The content of the one-time package pop-up, a template chosen by the package's looks and instantiated into the
// frame: the title, promotion and discount texts, the hero, the time left, one block per product (its rewards,
// purchases left and price button) and one per gem deal; a tabbed package shows one tab's blocks under a row of
// tab buttons. A product is bought through the store after the server's consent, a gem deal for gems. Every
// optional label, loader, countdown, lock panel and advertisement label may be absent from a template.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class OneTimePackagePopupItem;
class ShowTimeText;
class SkeletonLoadItem;
class UiYield;
class Yield;
class SkuSet;

// A reward slot: its cells are made from the template at TemplatePath.
class PackageListContentTemplate : public engine::Component {
public:
    static constexpr const char* TypeName = "PackageListContentTemplate";
    std::string TemplatePath;
    // Raised when the slot is emptied: cells of earlier loads that arrive later are not placed.
    uint64_t Generation = 0;
    // Every cell deactivated and destroyed, at the frame's end or at once.
    void Empty(bool immediately);
    static void RegisterType();
};

// One price block: a product's price or a gem deal's, off (and grey) when nothing is left or not on sale.
class OtpCostButton : public engine::Component {
public:
    static constexpr const char* TypeName = "OtpCostButton";

    engine::NodeRef SkuContent;
    engine::Ref<engine::Text> SkuPriceText;
    engine::Ref<engine::Button> SkuCostButton;
    engine::NodeRef GemContent;
    engine::Ref<engine::Text> GemPriceText;
    engine::Ref<engine::Button> GemCostButton;

    void SetData(OneTimePackagePopupItem* item, const std::string& skuId, const std::string& gemDealId,
                 int32_t remainTimes, bool isStart);
    // Greys or restores every image and grey-aware text under root.
    static void SetGray(engine::Node* root, bool isGray);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<OneTimePackagePopupItem> _item;
    std::string _skuId;
    std::string _gemDealId;
    EventToken _skuToken = 0;
    EventToken _gemToken = 0;
};

struct SkuForContentAndButton {
    engine::NodeRef LockPanel;
    engine::Ref<::OtpCostButton> OtpCostButton;
    engine::Ref<engine::Text> PurchaseLimitsText;
    engine::Ref<engine::Text> AdvertiseInfoText;
    std::vector<engine::Ref<PackageListContentTemplate>> Contents;
    static void Describe(engine::RecordDescription<SkuForContentAndButton>& d);
};

struct GemDealContentAndButton {
    engine::Ref<::OtpCostButton> OtpCostButton;
    engine::Ref<engine::Button> GuarateeButton;
    engine::Ref<engine::Text> PurchaseLimitsText;
    engine::Ref<::UiYield> Content;
    static void Describe(engine::RecordDescription<GemDealContentAndButton>& d);
};

// One tab button: its state (locked with a countdown to its start, on sale, over, sold out), its choice mark and
// its free tips.
class TabPackageButton : public engine::Component {
public:
    static constexpr const char* TypeName = "TabPackageButton";
    enum class TabPackageButtonStatus : int32_t { Locked = 0, Unlocked = 1, Expired = 2, SoldOut = 3 };

    bool CanShowWhenLocked = false;
    bool CanShowWhenExpired = true;
    engine::NodeRef Locked;
    engine::NodeRef ChoiceMarkLocked;
    engine::NodeRef FreeTipLocked;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef ChoiceMarkUnlocked;
    engine::Ref<engine::Button> Button;
    engine::NodeRef Unlocked;
    engine::NodeRef FreeTipUnlocked;
    engine::NodeRef Expired;
    engine::NodeRef ChoiceMarkExpired;
    engine::NodeRef SoldOut;
    engine::NodeRef ChoiceMarkSoldOut;

    void SetButtonClickEvent(OneTimePackagePopupItem* item, const std::string& packageId, int32_t index);
    void RefreshView();
    void SetChoice(bool isChoice);
    void ButtonClick();
    TabPackageButtonStatus Status() const { return buttonStatus; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<OneTimePackagePopupItem> _item;
    int32_t index = 0;
    std::string packageId;
    bool freeClaim = false;
    TabPackageButtonStatus buttonStatus = TabPackageButtonStatus::Locked;
    EventToken _buttonToken = 0;
};

struct TabPackageSetting {
    engine::NodeRef TabContent;
    engine::Ref<::TabPackageButton> TabPackageButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    std::vector<SkuForContentAndButton> SkuArray;
    std::vector<GemDealContentAndButton> GemDealArray;
    static void Describe(engine::RecordDescription<TabPackageSetting>& d);
};

class OneTimePackagePopupItem : public engine::Component {
public:
    static constexpr const char* TypeName = "OneTimePackagePopupItem";
    static constexpr const char* UnknownTypeWarning = "不识别类型的礼包";
    static constexpr const char* InSequenceKey = "pack_is_in_sequence";

    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::Ref<::SkeletonLoadItem> SkeletonLoadItem;
    engine::Ref<engine::Text> DiscountText;
    engine::Ref<engine::Text> PromoText;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<::ShowTimeText> ShowTimeText;
    std::vector<SkuForContentAndButton> SkuArray;
    std::vector<GemDealContentAndButton> GemDealArray;
    std::vector<::TabPackageSetting> TabPackageSetting;
    engine::Ref<PackageListContentTemplate> AllianceShareUiYieldContent;

    // The close request; the frame binds it.
    Event<> CloseEvent;

    // True while the last pop-up was opened from a HUD entry: the purchases' entrance is "click", else "popup".
    static inline bool IsFormClick = false;
    static void ResetStaticFields() { IsFormClick = false; }

    void SetData(const std::string& packageId);
    void InitOneTimePackage(const std::string& packageId);
    void InitSharePackage(const std::string& packageId);
    void InitTabPackage(const std::string& packageId);
    void RefreshTabPackage(int32_t index);
    void TabButtonClick(int32_t index);
    void TabPackageTimeOver(int32_t index);
    // Empties every slot, then shows one output per slot (outputs past the last slot are not shown).
    void RefreshItem(const std::vector<engine::Ref<PackageListContentTemplate>>& contents,
                     const std::vector<std::shared_ptr<Yield>>& outputs);
    // One cell per reward item under the slot, each placed as soon as its template arrives.
    static void ShowPackageReward(PackageListContentTemplate* content, const std::shared_ptr<Yield>& reward);

    void CloseButtonClick();
    void BuyOneTimePackageSkuButtonClick(const std::string& skuId);
    void BuyOneTimePackageGemDealButtonClick(const std::string& gemDealId);
    void CostGemDealOtp(const std::string& gemDealId);
    void GemDealGuarateeButtonClick(engine::Button* button, const std::string& gemDealId);
    void OneTimePackageChargeCheckSuccess(const std::string& sku);
    void OneTimePackageChargeCheckFail(const std::string& packageId);
    void BuySuccessCall();

    const std::string& PackageId() const { return packageId; }
    int32_t TabIndex() const { return index; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillTexts(const std::string& packageId);
    void FillSku(SkuForContentAndButton& block, const std::string& sku, bool lockable, bool onSale);
    void FillGemDeal(GemDealContentAndButton& block, const std::string& gemDealId, bool onSale);
    void BindTabButtons();

    std::vector<std::shared_ptr<SkuSet>> skuSets;
    std::vector<std::string> gemDealSets;
    int32_t index = -1;
    std::vector<engine::NodeRef> tabPackageContents;
    std::vector<engine::Ref<::TabPackageButton>> tabPackageButtons;
    std::string packageId;

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _closeTokens;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _guaranteeTokens;
    EventToken _successToken = 0, _failToken = 0, _boughtToken = 0;
};
