#pragma once
// The pop-up "SwapHeroTroopView": asks whether the troop that another hero of the same team holds shall
// change places. Its parameter is that hero's id, whose card it shows. The swap button raises SwapAction with
// the id and closes; the close buttons of the template (return, cancel, mask) raise nothing.

#include <any>
#include <string>

#include "base/Event.h"
#include "features/hero_growth/team_editor/SwapHeroTroopModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ScreenRegistry.h"

class HeroCardView;

class SwapHeroTroopView : public AbstractUiViewBase<SwapHeroTroopModelView> {
public:
    static constexpr const char* Name = "SwapHeroTroopView";
    static inline Event<const std::string&> SwapAction;

    engine::NodeRef HeroCardNode;  // holds the hero card
    engine::Ref<engine::Button> SwapButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The hero id, as text.
    void SetData(const std::any& param) override;

    void SwapButtonClick();

    static void ResetStaticFields() { SwapAction.Clear(); }
    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken swapToken_ = 0;
};
