/*
 * Enters the roster's commands, component types and static resets into shared registries, with
 * RegisterHeroes as the one entry point. The troop card and the two card rows are described here
 * field by field, while the hero card, the list, the detail pages and the roster sorting bring
 * their own registration functions, which are called after the local ones.
 */
#include "features/heroes/HeroesRegistration.h"

#include "features/heroes/HeroCommands.h"
#include "features/heroes/cards/HeroCardRegistration.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "features/heroes/detail/HeroDetailRegistration.h"
#include "features/heroes/detail/TroopDetailPageView.h"
#include "features/heroes/handbook/PictorialBookSkipItemView.h"
#include "features/heroes/list/HeroCardRow.h"
#include "features/heroes/list/HeroListPageView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/cards/AttributeItemView.h"
// Roster sorting and filtering.
#include "features/heroes/roster/RosterRegistration.h"

namespace {

// Each class hands over its static reset function under its own name. The hero card's reset is not
// in this list, as RegisterHeroCards adds it.
void RegisterHeroesResets() {
    StaticResetRegistry::Add("TroopDetailPageView", &TroopDetailPageView::ResetStaticFields);
    StaticResetRegistry::Add("TroopCardView", &TroopCardView::ResetStaticFields);
    StaticResetRegistry::Add("PictorialBookSkipItemView", &PictorialBookSkipItemView::ResetStaticFields);
}

// Ties each field name, as text, to a member of the view. Templates refer to fields by these
// texts, so renaming a member is harmless as long as its text stays the same.
void RegisterTroopCardType() {
    using engine::AddField;
    using T = TroopCardView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call stops here, so the type and its fields are entered once and the first
    // registration stands.
    if (registry.Find("TroopCardView")) return;
    auto& card = registry.Register<T>("TroopCardView", engine::PhaseEndOfFrame);
    AddField(card, "ClickButton", &T::ClickButton);
    AddField(card, "PortraitBgImage", &T::PortraitBgImage);
    AddField(card, "BorderImage", &T::BorderImage);
    AddField(card, "PortraitImage", &T::PortraitImage);
    AddField(card, "SmallPortraitBgImage", &T::SmallPortraitBgImage);
    AddField(card, "BottomBg", &T::BottomBg);
    AddField(card, "TroopNameText", &T::TroopNameText);
    AddField(card, "PowerNumText", &T::PowerNumText);
    AddField(card, "LevelNumber", &T::LevelNumber);
    AddField(card, "TeamText", &T::TeamText);
    AddField(card, "MaskText", &T::MaskText);
    AddField(card, "Stars", &T::Stars);
    AddField(card, "AttributeItemViews", &T::AttributeItemViews);
    AddField(card, "SelectEffect", &T::SelectEffect);
    AddField(card, "InTeamIndexObj", &T::InTeamIndexObj);
    AddField(card, "ArenaDefenceTeamFlag", &T::ArenaDefenceTeamFlag);
    AddField(card, "MaskObj", &T::MaskObj);
    AddField(card, "TroopRedPoint", &T::TroopRedPoint);
    AddField(card, "HighTroopPowerTip", &T::HighTroopPowerTip);
    AddField(card, "DetailButton", &T::DetailButton);
    AddField(card, "Animator", &T::Animator);
    AddField(card, "SplitterColorConfig", &T::SplitterColorConfig);
    AddField(card, "SplitterImage", &T::SplitterImage);
    AddField(card, "TroopRedPointImg", &T::TroopRedPointImg);
}

// Each row type exposes a single field, its cards. Both register with PhaseNone, unlike the troop
// card, which asks for PhaseEndOfFrame.
void RegisterCardRowTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& heroes = registry.Register<HeroCardRow>("HeroCardRow", engine::PhaseNone);
    engine::AddField(heroes, "HeroCardViews", &HeroCardRow::HeroCardViews);
    auto& troops = registry.Register<TroopCardRow>("TroopCardRow", engine::PhaseNone);
    engine::AddField(troops, "TroopCardViews", &TroopCardRow::TroopCardViews);
}

// New component types described in this file belong in this group, so that RegisterHeroes picks
// them up.
void RegisterHeroesTypes() {
    RegisterTroopCardType();
    RegisterCardRowTypes();
}

}  // namespace

void RegisterHeroes() {
    RegisterHeroCommands();
    RegisterHeroesTypes();
    RegisterHeroesResets();
    // Roster sorting and filtering.
    RegisterHeroRoster();
    // The hero list page.
    HeroListPageView::Register();
    // The troop detail page.
    TroopDetailPageView::Register();
    // The hero card, its labels and its reset.
    RegisterHeroCards();
    // The hero detail page.
    RegisterHeroDetail();
}
