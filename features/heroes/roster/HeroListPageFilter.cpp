/*
 * Keeps one chosen colour and one chosen sort rule and repaints the widgets that show them. While
 * the component is enabled, its buttons lead to the update methods, which store a new choice,
 * repaint and then call the owner's callback. The owner can also push a choice in through Refresh,
 * which repaints everything but the drop-down's highlights. Widget references are resolved at the
 * moment of use and skipped when they give null, so a template may leave widgets out.
 */
#include "features/heroes/roster/HeroListPageFilter.h"

#include <utility>

#include "foundation/I18N.h"
#include "platform/engine/Node.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

void SetSprite(const engine::Ref<engine::Image>& image, const engine::AssetRef& sprite) {
    if (engine::Image* i = image.Get()) i->sprite = sprite;
}

// Relies on the colours being numbered without gaps from All (0) to Green (5). A template value of
// 9 fails, so its button gets no listener.
bool IsBoundColor(HeroFilterColorType color) {
    const auto value = static_cast<int32_t>(color);
    return value >= static_cast<int32_t>(HeroFilterColorType::All) &&
           value <= static_cast<int32_t>(HeroFilterColorType::Green);
}

// An entry left at None (0) fails and its button stays unwired, though its label is still filled
// in.
bool IsBoundRule(HeroOrTroopSortMethod rule) {
    const auto value = static_cast<int32_t>(rule);
    return value >= static_cast<int32_t>(HeroOrTroopSortMethod::Power) &&
           value <= static_cast<int32_t>(HeroOrTroopSortMethod::Usage);
}

}  // namespace

void HeroListPageFilter::Register(ColorChanged colorChanged, RuleChanged ruleChanged) {
    OnColorChanged = std::move(colorChanged);
    OnRuleChanged = std::move(ruleChanged);
}

void HeroListPageFilter::UnRegister() {
    OnColorChanged = nullptr;
    OnRuleChanged = nullptr;
}

void HeroListPageFilter::Refresh(HeroFilterColorType colorType, HeroOrTroopSortMethod ruleType) {
    ColorType = colorType;
    RuleType = ruleType;
    RefreshColorSelect();
    RefreshRuleSelect();
    RefreshColorText();
    RefreshRuleText();
}

void HeroListPageFilter::UpdateColorType(HeroFilterColorType colorType) {
    if (colorType == ColorType) return;
    ColorType = colorType;
    // State and buttons are updated before the callback, so an owner that reads ColorType from
    // inside it sees the new colour.
    RefreshColorSelect();
    // A copy: the owner may unregister from inside its callback.
    if (ColorChanged callback = OnColorChanged) callback(colorType);
}

void HeroListPageFilter::UpdateRuleType(HeroOrTroopSortMethod ruleType) {
    if (ruleType != RuleType) {
        RuleType = ruleType;
        RefreshRuleSelect();
        if (RuleChanged callback = OnRuleChanged) callback(ruleType);
    }
    // Runs for the rule already chosen too, so tapping it still closes the drop-down.
    OnRuleClose();
}

void HeroListPageFilter::OnRuleClick() {
    engine::Node* panel = RulePanel.Get();
    if (!panel) return;
    if (panel->ActiveSelf()) {
        panel->SetActive(false);
        SetRuleButtonLook(false);
        return;
    }
    panel->SetActive(true);
    SetRuleButtonLook(true);
    // Entry highlights are painted on opening, from the RuleType of that moment. This is where a
    // rule chosen since the last opening becomes visible in the list.
    RefreshRuleButtonBg();
}

void HeroListPageFilter::OnRuleClose() {
    if (engine::Node* panel = RulePanel.Get()) panel->SetActive(false);
    SetRuleButtonLook(false);
}

void HeroListPageFilter::SetRuleButtonLook(bool dark) {
    SetSprite(RuleButtonBg, dark ? RuleBgDark : RuleBgLight);
    SetSprite(RuleButtonIcon, dark ? RuleIconDark : RuleIconLight);
}

void HeroListPageFilter::RefreshColorSelect() {
    // The chosen colour's button is made non-interactable, and the previous one becomes tappable
    // again in the same pass.
    for (const HeroListPageFilterColorType& entry : ColorTypes)
        if (engine::Button* button = entry.Btn.Get()) button->interactable = entry.Color != ColorType;
}

void HeroListPageFilter::RefreshRuleSelect() {
    // A rule without an entry gives -1 and a blank label; the check keeps -1 from being cast to a
    // huge index.
    const int32_t index = TryGetRuleTypeIndex(RuleType);
    SetText(RuleButtonText, index < 0 ? std::string() : I18N::GetString(RuleTypes[static_cast<size_t>(index)].I18N));
}

void HeroListPageFilter::RefreshColorText() { SetText(ColorAllText, I18N::GetString(ColorAllI18N)); }

void HeroListPageFilter::RefreshRuleText() {
    for (const HeroListPageFilterRuleType& entry : RuleTypes) SetText(entry.Txt, I18N::GetString(entry.I18N));
}

void HeroListPageFilter::RefreshRuleButtonBg() {
    for (const HeroListPageFilterRuleType& entry : RuleTypes) {
        const bool chosen = entry.Rule == RuleType;
        SetSprite(entry.Bg, chosen ? RuleBgLight : RuleBgDark);
        if (engine::Text* text = entry.Txt.Get()) text->color = chosen ? RuleTextLight : RuleTextDark;
    }
}

int32_t HeroListPageFilter::TryGetRuleTypeIndex(HeroOrTroopSortMethod ruleType) const {
    for (size_t i = 0; i < RuleTypes.size(); ++i)
        if (RuleTypes[i].Rule == ruleType) return static_cast<int32_t>(i);
    return -1;
}

void HeroListPageFilter::Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    // The button is stored with its token so that OnDisable can take away exactly this listener. A
    // null button leaves no record.
    if (engine::Button* b = button.Get()) _bindings.push_back({button, b->onClick.AddListener(std::move(action))});
}

void HeroListPageFilter::OnEnable() {
    // The colour is copied into the handler, so the handler does not depend on the entry
    // afterwards.
    for (const HeroListPageFilterColorType& entry : ColorTypes)
        if (IsBoundColor(entry.Color)) Bind(entry.Btn, [this, color = entry.Color] { UpdateColorType(color); });
    for (const HeroListPageFilterRuleType& entry : RuleTypes)
        if (IsBoundRule(entry.Rule)) Bind(entry.Btn, [this, rule = entry.Rule] { UpdateRuleType(rule); });
    Bind(RuleButton, [this] { OnRuleClick(); });
    Bind(RuleCloseButton, [this] { OnRuleClose(); });
}

void HeroListPageFilter::OnDisable() {
    // Goes by the recorded bindings rather than the template lists, so it matches what OnEnable
    // really added. Clearing them afterwards lets the next enable start from nothing.
    for (const Binding& binding : _bindings)
        if (engine::Button* button = binding.button.Get()) button->onClick.RemoveListener(binding.token);
    _bindings.clear();
}
