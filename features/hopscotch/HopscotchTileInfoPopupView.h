#pragma once
// The level table of a dice board tile ("HopscotchTileInfoPopupView"): which level the tile stands at, and one
// row per level with what the tile pays there. The rule page ("HopscotchRulePopup") is a static page closed
// by its close buttons.

#include <any>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class UiYield;

// (event id, tile index, level).
using HopscotchTileLevel = std::tuple<std::string, int32_t, int32_t>;

class HopscotchTileInfoPopupItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "HopscotchTileInfoPopupItemView";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> NumberText;
    engine::Ref<UiYield> RewardList;

    // A star level shows its icon and points, a plain level its rewards; a card-flop level sets nothing.
    void SetData(const HopscotchTileLevel& data);

    static void Register();
};

class HopscotchTileInfoPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "HopscotchTileInfoPopupView";

    engine::Ref<engine::Text> TipText;
    engine::NodeRef Content;
    engine::Ref<HopscotchTileInfoPopupItemView> ItemTemplate;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A HopscotchTileLevel; anything else is ignored. An event or tile the design table lacks shows no levels.
    void SetData(const std::any& param) override;

    const std::vector<engine::Ref<HopscotchTileInfoPopupItemView>>& Items() const { return items_; }

    static void Register();

protected:
    void Refresh() override {}
    void AfterBaseOnDisable() override;

private:
    std::vector<engine::Ref<HopscotchTileInfoPopupItemView>> items_;
    std::vector<HopscotchTileLevel> levels_;
};

class HopscotchRulePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "HopscotchRulePopup";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    static void Register();

protected:
    void Refresh() override {}
};
