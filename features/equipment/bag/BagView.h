#pragma once
// The bag screen "BagView": four page buttons (the second page with two sub-pages), each with its count of
// new items, a recycling grid of item cards, and on the battle-item page the bottom buttons to the forge's
// crafting list and to the mall. It refreshes after each item use, and leaving it marks the new items seen.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/equipment/bag/BagModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IGuideHandler.h"

class Yield;

class BagView : public AbstractUiViewBase<BagModelView>, public IGuideHandler {
public:
    static constexpr const char* Name = "BagView";
    static constexpr const char* ItemCardTemplate = "BagPageItemCard";
    static constexpr const char* NoForgeLog = "没有铁匠铺";

    engine::Color NormalColor;
    engine::Color SelectColor;
    // Pages 1 to 4 in order, and the two sub-pages of page 2.
    std::vector<engine::Ref<engine::Button>> PageButtons;
    engine::NodeRef SubToggleNode;
    std::vector<engine::Ref<engine::Button>> SubPageButtons;
    // One red point with its number per page, then per sub-page (index page - 1).
    std::vector<engine::NodeRef> RedPoints;
    std::vector<engine::Ref<engine::Text>> RedPointTexts;
    engine::NodeRef BottomBtnNode;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;
    engine::NodeRef ItemPanel;
    engine::NodeRef EmptyNode;
    engine::Ref<engine::LoopGridView> ItemLoopGrid;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A PageType opens that page; anything else is ignored.
    void SetData(const std::any& param) override;
    // Marks every new item seen on the server, then forgets the page and closes.
    void CloseMethod() override;
    // The guide finds no entry in the bag.
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;

    void SelectPage(int32_t index);
    void SelectSubPage(int32_t index);
    // After an item use (the reward) or a lucky loot opening (none).
    void OnItemUsedEvent(const std::shared_ptr<Yield>& reward);
    void LeftButtonClick();
    void RightButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshTitleRedPoint();
    void SetRedPoint(BagModelView::PageType page, bool shown, int32_t number, bool numberShown);
    engine::Node* GetItemByIndex(engine::LoopGridView& grid, int32_t index);

    bool _showSubToggle = false;
    bool _needResetPos = false;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
    Event<const std::shared_ptr<Yield>&>::Subscription _itemUsed;
};
