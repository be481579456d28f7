#pragma once
// The colour and sort-rule bar above a hero or troop list: one button per colour, and a drop-down of sort
// rules. It tells its owner screen of a change through two callbacks, set between the owner's Register and
// UnRegister; choosing what is already chosen calls nothing back.

#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/roster/HeroSortEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

// One colour button of the bar, set in the template.
struct HeroListPageFilterColorType {
    engine::Ref<engine::Button> Btn;
    HeroFilterColorType Color = HeroFilterColorType::All;

    static void Describe(engine::RecordDescription<HeroListPageFilterColorType>& d) {
        d.Field("Btn", &HeroListPageFilterColorType::Btn).Field("Color", &HeroListPageFilterColorType::Color);
    }
};

// One entry of the rule drop-down, set in the template.
struct HeroListPageFilterRuleType {
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Text> Txt;
    HeroOrTroopSortMethod Rule = HeroOrTroopSortMethod::None;
    std::string I18N;  // text key of the label
    engine::Ref<engine::Image> Bg;

    static void Describe(engine::RecordDescription<HeroListPageFilterRuleType>& d) {
        using R = HeroListPageFilterRuleType;
        d.Field("Btn", &R::Btn)
            .Field("Txt", &R::Txt)
            .Field("Rule", &R::Rule)
            .Field("I18N", &R::I18N)
            .Field("Bg", &R::Bg);
    }
};

class HeroListPageFilter : public engine::Component {
public:
    using ColorChanged = std::function<void(HeroFilterColorType)>;
    using RuleChanged = std::function<void(HeroOrTroopSortMethod)>;

    // Set in the template.
    engine::Ref<engine::Text> ColorAllText;
    std::string ColorAllI18N;
    std::vector<HeroListPageFilterColorType> ColorTypes;
    engine::Ref<engine::Button> RuleButton;
    engine::Ref<engine::Text> RuleButtonText;
    engine::Ref<engine::Image> RuleButtonBg;
    engine::Ref<engine::Image> RuleButtonIcon;
    engine::NodeRef RulePanel;
    engine::Ref<engine::Button> RuleCloseButton;
    std::vector<HeroListPageFilterRuleType> RuleTypes;
    engine::Color RuleTextDark;
    engine::Color RuleTextLight;
    engine::AssetRef RuleBgDark;
    engine::AssetRef RuleBgLight;
    engine::AssetRef RuleIconDark;
    engine::AssetRef RuleIconLight;

    HeroFilterColorType ColorType = HeroFilterColorType::All;
    HeroOrTroopSortMethod RuleType = HeroOrTroopSortMethod::None;
    ColorChanged OnColorChanged;
    RuleChanged OnRuleChanged;

    void Register(ColorChanged colorChanged, RuleChanged ruleChanged);
    void UnRegister();
    // Shows the choice without calling back.
    void Refresh(HeroFilterColorType colorType, HeroOrTroopSortMethod ruleType);

    void UpdateColorType(HeroFilterColorType colorType);
    void UpdateRuleType(HeroOrTroopSortMethod ruleType);
    // Toggles the drop-down.
    void OnRuleClick();
    // Hides the drop-down.
    void OnRuleClose();

    void RefreshColorSelect();
    void RefreshRuleSelect();
    void RefreshColorText();
    void RefreshRuleText();
    void RefreshRuleButtonBg();
    // The first entry whose rule is ruleType; -1 when none is.
    int32_t TryGetRuleTypeIndex(HeroOrTroopSortMethod ruleType) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The rule button's look: light while the drop-down is closed, dark while it is open.
    void SetRuleButtonLook(bool dark);

    struct Binding {
        engine::Ref<engine::Button> button;
        EventToken token = 0;
    };
    void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action);
    std::vector<Binding> _bindings;
};
