/*
 * Declares two model and view pairs that work the same way: the view takes its parameter in
 * SetData, the model holds what is drawn, and a non-empty id makes the model ready. Setting the id
 * is what announces a change, even when the same entry is shown twice in a row. The remaining
 * model fields are plain public data, so a write to one of them announces nothing by itself.
 */
#pragma once
// The pop-ups around the camp's and forge's work: the cost of researching, crafting or training one entry,
// whose confirm reports the first shortfall or starts the task, and the notice of a collected research or
// craft.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/buildings/widgets/CostRows.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/Cost.h"
#include "net/records/BuildingCollectData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/widgets/LabelButton.h"

// NameValueLabel and ShowTimeText are only named inside engine::Ref here, so declarations do; code
// that calls into them needs their full headers.
class CostItemBox;
class CostResourceBox;
class NameValueLabel;
class ShowTimeText;

class ResearchOrCraftCostModelView : public ModelViewBase {
public:
    const std::string& Id() const { return _id; }
    // Always announces a change.
    void SetId(std::string id) { SetValue(_id, std::move(id), true); }
    GdsEnumTaskType ProduceType = GdsEnumTaskType::None;
    std::string Name;
    std::string Desc;
    // Null until a cost is assigned, so it must be tested or filled before it is read.
    std::shared_ptr<Cost> CostData;
    std::string IconPath;
    int32_t OwnCount = 0;

    // An empty id means that no entry is chosen; nothing else is checked, so a ready model may
    // still have a null CostData.
    bool DataReady() const override { return !_id.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;

private:
    std::string _id;
};

class ResearchOrCraftCostView : public AbstractUiViewBase<ResearchOrCraftCostModelView> {
public:
    static constexpr const char* Name = "ResearchOrCraftCostView";

    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Text> TimeCaption;
    engine::Ref<::ShowTimeText> TimeText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Image> HeroIcon;
    engine::Ref<::NameValueLabel> OwnCountLabel;
    engine::NodeRef ItemContent;
    engine::NodeRef NoMaterialNode;
    engine::NodeRef ResourceContent;
    engine::Ref<LabelButton> ConfirmButton;
    engine::Ref<engine::Animator> Animator;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A ResearchOrCraftCostViewParam; anything else is ignored.
    void SetData(const std::any& param) override;
    // Reports the first shortfall (materials, recruits, food, iron) or sends "begin_task"; always closes.
    void ConfirmBtnClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;

private:
    // Held by the view and not by the model, so changing it announces nothing.
    std::string _buildingId;
    CostRows _costRows;
    // False for a new view; a view object that is shown again keeps the old value unless it is
    // reset.
    bool _appearAnimCompleted = false;
    EventToken _confirmToken = 0;
};

// The CollectType field has the name of its own type, so inside this class the type must be
// written with the leading :: or the field is found instead.
class ResearchOrCraftFinishModelView : public ModelViewBase {
public:
    const std::string& Id() const { return _id; }
    // Always announces a change.
    void SetId(std::string id) { SetValue(_id, std::move(id), true); }
    ::CollectType CollectType = ::CollectType::CollectResearchItem;
    std::string FinishItemName;
    int32_t FinishCount = 0;
    // Separate from FinishCount, whose value alone does not say whether a number is drawn.
    bool ShowCount = false;
    std::string IconPath;

    bool DataReady() const override { return !_id.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;

private:
    std::string _id;
};

class ResearchOrCraftFinishView : public AbstractUiViewBase<ResearchOrCraftFinishModelView> {
public:
    static constexpr const char* Name = "ResearchOrCraftFinishView";

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> CraftOrResearchText;
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Text> CountText;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Animator> Animator;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A ResearchOrCraftFinishViewParam; anything else is ignored.
    void SetData(const std::any& param) override;
    void CloseMethod() override;

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;

private:
    bool _appearAnimCompleted = false;
};
