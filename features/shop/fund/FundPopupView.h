#pragma once
// The fund pop-up "FundPopupView": it loads the fund's own pop-up page (the record's PopupPath) and places it
// over itself; the page's FundPopupItem shows the price, name, gem total and the player's level, and leads to
// the welfare hub's first fund tab.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/shop/fund/FundModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ViewBase.h"

namespace engine {
class Template;
}

class FundPopupView : public AbstractUiViewBase<FundModelView> {
public:
    static constexpr const char* Name = "FundPopupView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A FundPopupViewIps sets the fund; anything else is ignored.
    void SetData(const std::any& param) override;
    // Drops the page and its template, then closes.
    void CloseMethod() override;

    engine::Node* Page() const { return _page.Get(); }

    static void RegisterType();

protected:
    void Refresh() override;

private:
    void PageLoaded(uint64_t request, const engine::Template* page);

    const engine::Template* _template = nullptr;
    engine::NodeRef _page;
    uint64_t _request = 0;
};

class FundPopupItem : public ViewBase<FundModelView> {
public:
    static constexpr const char* TypeName = "FundPopupItem";
    static constexpr const char* LevelTextKey = "fund_popup_congrats_player_level";

    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> CanGetGemNumberText;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Button> JumpToViewButton;

    void SetData(const std::string& fundId, std::function<void()> close);
    // Opens the welfare hub on its first fund tab and closes the pop-up.
    void JumpToView();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();

    std::function<void()> _close;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _listeners;
};
