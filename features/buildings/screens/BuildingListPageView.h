#pragma once
// The build-new list of an empty plain or a ruin: one entry per building the tile may turn into, buildable ones
// first. Pressing an entry checks for a free builder and the resources, then starts the construction with
// "begin_task" and taps the tile's new building.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/buildings/model/BuildingListPageModelView.h"
#include "features/buildings/screens/BuildingListItem.h"
#include "platform/engine/Object.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IGuideHandler.h"

class BuildingListPageView : public AbstractUiViewBase<BuildingListPageModelView>, public IGuideHandler {
public:
    static constexpr const char* Name = "BuildingListPageView";
    static constexpr const char* ItemTemplatePath = "BuildingUI/Prefabs/BuildingListItem";

    engine::NodeRef ItemParent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // The tile id as text; anything else is ignored.
    void SetData(const std::any& param) override;

    void GenerateBuildingItemDataVo();
    void BuildingListItemClick(::BuildingEnum buildingEnum);
    // With the chosen kind: the shortage pop-up for the first short resource, else DoUpGrade.
    void CheckResourceCondition(const std::any& data);
    // With the chosen kind: "begin_task", close, and tap the tile's building.
    void DoUpGrade(const std::any& data);
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;

    const std::vector<BuildingListItemVo>& ItemData() const { return _itemData; }

    static void RegisterType();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<BuildingListItemVo> _itemData;
    std::vector<engine::Ref<BuildingListItem>> _items;
    std::shared_ptr<TemplateUnit> _itemTemplate;
    bool _firstRefresh = false;
    EventToken _clickToken = 0;
};
