#pragma once
// The detail screen of a building: its name and level, its description and what it holds and produces at its
// level. A building that may be moved offers to relocate it from the bottom button; a fixed one only closes.

#include <any>
#include <string>
#include <vector>

#include "features/buildings/model/BuildingDetailModelView.h"
#include "features/buildings/widgets/BuildingPropertyVo.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/widgets/LabelButton.h"

class BuildingPropertyItem;

class BuildingDetailView : public AbstractUiViewBase<BuildingDetailModelView> {
public:
    static constexpr const char* Name = "BuildingDetailView";

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> LevelDetailText;
    engine::Ref<engine::Text> BuildDetailText;
    engine::NodeRef PropertyParent;
    engine::Ref<LabelButton> BottomBtn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // The tile id as text; anything else is ignored.
    void SetData(const std::any& param) override;
    // A movable building enters the moving mode; then the screen closes.
    void BottomBtnClick();

    const std::vector<engine::Ref<BuildingPropertyItem>>& PropertyItems() const { return _propertyItems; }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<engine::Ref<BuildingPropertyItem>> _propertyItems;
    BuildingPropertyDictionary _propertyDictionary;
    EventToken _bottomToken = 0;
};
