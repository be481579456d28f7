#pragma once
// The upgrade screen of a building: the next level, the build time, what the level brings and the cost. Its
// cost button runs the checks in order (stronghold level, a free builder, the resources) and ends in
// "begin_task" or in the pop-up that resolves what is missing.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "features/buildings/model/BuildingUpgradeModelView.h"
#include "features/buildings/widgets/BuildingPropertyVo.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"
#include "ui/widgets/CostButton.h"

class BuildingPropertyItem;
class ShowTimeText;

// What the cost button reported, kept for the resource check that may run after a skip.
struct BuildingUpgradeCostResult {
    CostResult Result = CostResult::Failed;
    int32_t Num = 0;
    PlayerResourceEnum ResourceEnum = PlayerResourceEnum::None;
};

class BuildingUpgradeView : public AbstractUiViewBase<BuildingUpgradeModelView> {
public:
    static constexpr const char* Name = "BuildingUpgradeView";

    engine::Color EnoughColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color NotEnoughColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Text> NextLevelText;
    engine::Ref<engine::Text> UpgradeDescText;
    engine::Ref<::ShowTimeText> BuildTimeText;
    engine::NodeRef StrongholdPanel;
    engine::Ref<engine::Text> StrongholdLevelText;
    engine::Ref<::CostButton> CostBtn;
    engine::NodeRef PropertyParent;
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;
    engine::Ref<engine::Animator> Animator;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // The tile id as text; anything else is ignored.
    void SetData(const std::any& param) override;

    void CostCallBack(CostResult result, int32_t num, PlayerResourceEnum resourceEnum);
    // With a BuildingUpgradeCostResult: closes the screen, then upgrades or opens the shortage pop-up.
    void CheckResourceCondition(const std::any& data);
    void DoUpgrade(const std::any& data);

    const std::vector<engine::Ref<BuildingPropertyItem>>& PropertyItems() const { return _propertyItems; }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // The building's tile; kept past the close, when the checks may still continue.
    std::string _tileId;
    std::vector<engine::Ref<BuildingPropertyItem>> _propertyItems;
    BuildingPropertyDictionary _propertyDictionary;
    bool _appearAnimCompleted = false;
    EventToken _costToken = 0;
};
