#pragma once
// The pawn-change rules of a stage: the localised rule text and one row per special pawn kind the rule
// brings, and the pop-up that introduces a rule the first time the player meets it.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/ModelViewBase.h"

class SpecialPawnItem;
struct PawnChangeRuleDisplay;

class PawnChangeRulesDisplayModelView : public ModelViewBase {
public:
    std::string Description;
    std::vector<std::string> SpecialPawnIds;

    // Keeps the stage's display record and announces the change.
    void SetData(std::shared_ptr<const PawnChangeRuleDisplay> display);
    bool DataReady() const override { return _pawnChangeRuleDisplay != nullptr; }
    void ClearData() override { _pawnChangeRuleDisplay = nullptr; }
    void UpdateInternalData() override;

private:
    std::shared_ptr<const PawnChangeRuleDisplay> _pawnChangeRuleDisplay;
};

class PawnChangeRulesDisplayPopupView : public AbstractUiViewBase<PawnChangeRulesDisplayModelView> {
public:
    static constexpr const char* Name = "PawnChangeRulesDisplayPopupView";
    static constexpr const char* SpecialPawnItemPath = "BattleCommon/Prefabs/PawnChangeRuleItem";

    engine::Ref<engine::Text> Desc;
    engine::NodeRef SpecialPawnContent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A PawnChangeRuleDisplay (as a shared pointer) goes to the model view; anything else is ignored.
    void SetData(const std::any& param) override;
    const std::vector<engine::Ref<SpecialPawnItem>>& SpecialPawnItems() const { return _specialPawnItems; }

    static void RegisterType();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;

private:
    std::vector<engine::Ref<SpecialPawnItem>> _specialPawnItems;
    std::shared_ptr<TemplateUnit> _specialPawnItemResource;
};

class PawnChangeRuleFirstIntroducePopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "PawnChangeRuleFirstIntroducePopupView";

    engine::Ref<engine::Text> Desc;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A text key (std::string) is kept and makes the model view ready; anything else is ignored.
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override;

private:
    std::string _desc;
};
