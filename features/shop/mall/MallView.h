#pragma once
// The mall "MallView" (Normal layer): one tab button and one panel per page in MallPage order, the page shown and
// its selection, and the red points of the gem deal and cycle package tabs. The pages are components of their
// panels, so showing a panel runs that page's own show-time work.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/MallViewIps.h"

class RedPointButton;

class MallModelView : public ModelViewBase {
public:
    // The page shown; Null until a page is chosen.
    MallPage CurrentItemType = MallPage::Null;
    bool DataReady() const override { return CurrentItemType != MallPage::Null; }
    void ClearData() override { CurrentItemType = MallPage::Null; }
};

class MallView : public AbstractUiViewBase<MallModelView>, public IGuideHandler {
public:
    static constexpr const char* Name = "MallView";

    engine::Color NormalColor{1, 1, 1, 1};
    engine::Color SelectColor{1, 1, 1, 1};
    std::vector<engine::Ref<engine::Button>> PageSignButtons;
    std::vector<engine::NodeRef> PageSignPanels;
    engine::NodeRef ExchangeGemButton;
    engine::Ref<::RedPointButton> GemDealRedPoint;
    engine::Ref<::RedPointButton> CyclePackageRedPoint;

    // The gem deal tab's count, filled by the gem deal registration; an empty slot counts 0.
    static inline std::function<int32_t()> GemDealRedPointNumber;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A MallViewIps opens its page (the item page on its category); any other parameter leaves the page as it is.
    void SetData(const std::any& param) override;
    // The mall points the tutorial at none of its elements.
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;
    // The click sound, then the page of that index.
    void SelectPage(int32_t index);
    // The gem deal tab: the unseen deals; the cycle package tab: the free packages plus 1 while a coupon runs.
    void RefreshRedPoint();

    static void Register();

protected:
    // Red points, the current tab selected, and only its panel shown (hidden first, so the page shows anew).
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    ButtonBindings _tabs;
    // Dropped when hidden, and by their destructors when the mall is destroyed without being hidden first.
    Event<>::Subscription _dealBought;
    Event<>::Subscription _shopItemChanged;
    Event<>::Subscription _packageCharged;
};
