/*
 * Describes the filter bar and the sort panel to the component registry, field by field, and
 * passes three reset functions to the static reset registry. RegisterHeroRoster is the entry point
 * and runs both parts. Field names are plain strings tied to members by hand, so renaming a member
 * does not rename its key.
 */
#include "features/heroes/roster/RosterRegistration.h"

#include "features/equipment/model/EquipmentFilterManager.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "features/heroes/roster/HeroListPageFilter.h"
#include "features/heroes/roster/HeroOrTroopSortPanel.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/widgets/LabelButton.h"

namespace {

void RegisterFilterType(engine::ComponentRegistry& registry) {
    using engine::AddField;
    using T = HeroListPageFilter;
    // When the name is already registered, the existing type and its fields are left as they are.
    if (registry.Find("HeroListPageFilter")) return;
    // No update phase: the bar does its work in enable, disable, button handlers and calls from
    // its owner.
    auto& type = registry.Register<T>("HeroListPageFilter", engine::PhaseNone);
    // Template fields only. The current choice and the two callbacks are left out because they are
    // set at run time.
    AddField(type, "ColorAllText", &T::ColorAllText);
    AddField(type, "ColorAllI18N", &T::ColorAllI18N);
    AddField(type, "ColorTypes", &T::ColorTypes);
    AddField(type, "RuleButton", &T::RuleButton);
    AddField(type, "RuleButtonText", &T::RuleButtonText);
    AddField(type, "RuleButtonBg", &T::RuleButtonBg);
    AddField(type, "RuleButtonIcon", &T::RuleButtonIcon);
    AddField(type, "RulePanel", &T::RulePanel);
    AddField(type, "RuleCloseButton", &T::RuleCloseButton);
    AddField(type, "RuleTypes", &T::RuleTypes);
    AddField(type, "RuleTextDark", &T::RuleTextDark);
    AddField(type, "RuleTextLight", &T::RuleTextLight);
    AddField(type, "RuleBgDark", &T::RuleBgDark);
    AddField(type, "RuleBgLight", &T::RuleBgLight);
    AddField(type, "RuleIconDark", &T::RuleIconDark);
    AddField(type, "RuleIconLight", &T::RuleIconLight);
}

void RegisterSortPanelType(engine::ComponentRegistry& registry) {
    using engine::AddField;
    using T = HeroOrTroopSortPanel;
    if (registry.Find("HeroOrTroopSortPanel")) return;
    // Updates: a press outside the panel closes it.
    auto& type = registry.Register<T>("HeroOrTroopSortPanel", engine::PhaseUpdate);
    // The list kind is not a field, so a panel starts as Hero until SetData gives it another kind.
    AddField(type, "PowerSortBtn", &T::PowerSortBtn);
    AddField(type, "ElementSortBtn", &T::ElementSortBtn);
    AddField(type, "AscendSortBtn", &T::AscendSortBtn);
    AddField(type, "StarSortBtn", &T::StarSortBtn);
    AddField(type, "RealmSortBtn", &T::RealmSortBtn);
    AddField(type, "PowerSortImg", &T::PowerSortImg);
    AddField(type, "ElementSortImg", &T::ElementSortImg);
    AddField(type, "AscendSortImg", &T::AscendSortImg);
    AddField(type, "RealmSortImg", &T::RealmSortImg);
    AddField(type, "StarSortImg", &T::StarSortImg);
    AddField(type, "SelectImg", &T::SelectImg);
    AddField(type, "NotSelectImg", &T::NotSelectImg);
}

}  // namespace

void RegisterHeroRoster() {
    auto& registry = engine::ComponentRegistry::Instance();
    RegisterFilterType(registry);
    RegisterSortPanelType(registry);
    // Only addresses are handed over; nothing is reset here. The filter bar has no entry because
    // it holds no static state.
    StaticResetRegistry::Add("HeroCompareUtils", &HeroCompareUtils::ResetStaticFields);
    StaticResetRegistry::Add("HeroOrTroopSortPanel", &HeroOrTroopSortPanel::ResetStaticFields);
    StaticResetRegistry::Add("EquipmentFilterManager", &EquipmentFilterManager::ResetStaticFields);
}
