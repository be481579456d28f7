#pragma once
// The pop-up "SingleHeroDecomposePopup": the confirmation of decomposing one grown hero or a set of equipment
// holding a rare piece. It previews what the decomposition yields and runs the caller's confirm action.

#include <any>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/HeroGrowthParams.h"

class UiYield;
class YieldResult;

class SingleHeroDecomposePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "SingleHeroDecomposePopup";
    // Heroes grown to this grow star or beyond have a decomposition yield.
    static constexpr int32_t PreviewGrowStar = 30;

    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Text> PreviewText, Title, Tips;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A SingleHeroDecomposePopupViewIps; anything else is ignored. Another decompose type is an
    // ArgumentOutOfRangeException.
    void SetData(const std::any& param) override;
    void ConfirmButtonClick();

    // The yield shown; none for a hero below PreviewGrowStar.
    const std::shared_ptr<YieldResult>& Preview() const { return _preview; }
    static void Register();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<SingleHeroDecomposePopupViewIps> _param;
    std::shared_ptr<YieldResult> _preview;
    EventToken _confirmToken = 0;
};
