#pragma once
// The pop-up "NotEnoughResourcesForFoodOrIronView": a shortfall of food or iron, bought with gems or covered
// by opening the chests the player holds, after which the interrupted action runs once the amount held
// reaches what it needs. A purchase the storage cannot hold turns into the guide to the storage building.
// Closing tells the screens that show the resource to redraw it.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/buildings/screens/NotEnoughResourcesModelView.h"
#include "features/buildings/screens/ShortageGemPurchase.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/CostButton.h"

class NotEnoughResourcesForFoodOrIronItemView;
class Yield;

class NotEnoughResourcesForFoodOrIronView : public AbstractUiViewBase<NotEnoughResourcesModelView> {
public:
    static constexpr const char* Name = "NotEnoughResourcesForFoodOrIronView";
    static inline Event<> RefreshOwnResourceEvent;
    static inline Event<> IsToCity;

    engine::Ref<engine::Image> ResourceIcon;
    engine::Ref<engine::Text> NeedText;
    engine::Ref<engine::Text> OwnText;
    engine::Ref<engine::Text> GemPriceText;
    engine::Ref<CostButton> UseGemButton;
    // The chest rows: copies of the row template under the parent, whose layout (and that of each listed node)
    // is rebuilt after every refresh.
    engine::NodeRef ItemParent;
    engine::Ref<NotEnoughResourcesForFoodOrIronItemView> ItemTemplate;
    std::vector<engine::NodeRef> ItemLayoutNodes;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A NotEnoughResourcesForFoodOrIronViewParam; anything else is ignored.
    void SetData(const std::any& param) override;
    // Raises RefreshOwnResourceEvent, then closes.
    void CloseMethod() override;

    void UseGemButtonClick(CostResult result);
    // After a chest was opened: the action runs once enough is held, else the shortfall is recomputed.
    void UseItemSuccess();

    static void ResetStaticFields() {
        RefreshOwnResourceEvent.Clear();
        IsToCity.Clear();
    }
    static void Register();

    const std::vector<engine::Ref<NotEnoughResourcesForFoodOrIronItemView>>& ItemViews() const { return _itemViews; }

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void OnRequestSent(AbstractCommand& command);
    // Closes and asks the player to build or upgrade the storage of the resource.
    void ShowJumpGuideConfirmDlg(PlayerResourceEnum resource);
    int64_t Held();
    // Runs the interrupted action and closes.
    void Finish();

    std::function<void(const std::any&)> _afterBuyAction;
    std::any _afterBuyActionData;
    int64_t _needTotalNum = 0;
    EventToken _costToken = 0;
    ShortageGemPurchase _purchase;
    Event<const std::shared_ptr<Yield>&>::Subscription _itemUsed;
    Event<PlayerResourceEnum>::Subscription _resourceExceed;
    std::vector<engine::Ref<NotEnoughResourcesForFoodOrIronItemView>> _itemViews;
};
