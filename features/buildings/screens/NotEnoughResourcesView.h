#pragma once
// The pop-up "NotEnoughResourcesView": a shortfall of a resource other than food and iron, bought with gems at
// once (the interrupted action then goes on), or the way to the gem store, or given up.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "features/buildings/screens/NotEnoughResourcesModelView.h"
#include "features/buildings/screens/ShortageGemPurchase.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/CostButton.h"
#include "ui/widgets/LabelButton.h"

class NotEnoughResourcesView : public AbstractUiViewBase<NotEnoughResourcesModelView> {
public:
    static constexpr const char* Name = "NotEnoughResourcesView";
    // The storage guide was followed: the HUD switches from the province map to the city.
    static inline Event<> IsToCity;

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ResourceDescText;
    engine::Ref<engine::Image> ResourceIcon;
    engine::Ref<engine::Text> GemDescText;
    engine::Ref<engine::Text> GemCountText;
    engine::Ref<engine::Text> GemCountLabelText;
    engine::Ref<LabelButton> NotNowButton;
    engine::Ref<CostButton> CostBtn;
    engine::Ref<engine::Button> AddGemsButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A NotEnoughResourceViewParam (not the food-and-iron one); anything else is ignored.
    void SetData(const std::any& param) override;

    void CostBtnCallBack(CostResult result);
    void AddGemsButtonClick();

    static void ResetStaticFields() { IsToCity.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void OnRequestSent(AbstractCommand& command);

    std::function<void(const std::any&)> _afterBuyAction;
    std::any _afterBuyActionData;
    bool _staticTextsSet = false;
    EventToken _costToken = 0;
    EventToken _notNowToken = 0;
    EventToken _addGemsToken = 0;
    ShortageGemPurchase _purchase;
};
