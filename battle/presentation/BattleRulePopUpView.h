#pragma once
// The battle's rule pop-ups over one model view: the rule kind shown by the combined pop-up, and the loot
// rules pop-up, whose content is all in its template.

#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

enum class RuleType : int32_t {
    Element = 1,
    Loot = 2,
};

class BattleRulePopUpModelView : public ModelViewBase {
public:
    ::RuleType RuleType() const { return _ruleType; }
    // Announces a change only when the value changes.
    void SetRuleType(::RuleType value) { SetValue(_ruleType, value); }

private:
    ::RuleType _ruleType{};
};

class BattleRuleLootPopUpView : public AbstractUiViewBase<BattleRulePopUpModelView> {
public:
    static constexpr const char* Name = "BattleRuleLootPopUpView";
    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    static void RegisterType();

protected:
    void Refresh() override {}
};

// Registered but opened by no part of the client: the element or loot rule text by a boxed RuleType.
class BattleRulePopUpView : public AbstractUiViewBase<BattleRulePopUpModelView> {
public:
    static constexpr const char* Name = "BattleRulePopUp";

    engine::Ref<engine::Text> Desc;
    engine::NodeRef ElementPart;
    engine::NodeRef LootPart;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A RuleType parameter sets the model view's rule; anything else is ignored.
    void SetData(const std::any& param) override;
    static void RegisterType();

protected:
    // Loot: "ui_loot_tip" with the loot part; Element: "roster_desc_2" with the element part; any other rule
    // is an argument error (ArgumentOutOfRangeException naming "RuleType").
    void Refresh() override;
};
