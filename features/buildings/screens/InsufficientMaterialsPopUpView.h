#pragma once
// The pop-up that lists every resource and item of a cost against what the player holds, when a craft or a
// training cannot start.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/buildings/widgets/CostRows.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/widgets/LabelButton.h"

class Cost;
class CostItemBox;
class CostResourceBox;

class InsufficientMaterialsPopUpView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "InsufficientMaterialsPopUpView";

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> SubTitle;
    engine::NodeRef ItemContent;
    engine::NodeRef ResourceContent;
    engine::Ref<LabelButton> ConfirmButton;
    engine::Ref<engine::Text> EmptyMaterialText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override { return UiLayerEnum::Popup; }
    // Only a Cost is taken.
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<Cost> _costData;
    CostRows _costRows;
    EventToken _confirmToken = 0;
};
