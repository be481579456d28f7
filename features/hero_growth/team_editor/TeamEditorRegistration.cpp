/*
 * Connects the team editor to the rest of the program in one call. It hands the reset functions of
 * the editor's statics to the soft reload's registry, registers the component types and the swap
 * pop-up's screen, and fills the two hooks through which the battle asks for the editor's state.
 * The resets are only stored here as function pointers, not run.
 */
#include "features/hero_growth/team_editor/TeamEditorRegistration.h"

#include <optional>
#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "features/hero_growth/team_editor/EditTeamTopTroopSlot.h"
#include "features/hero_growth/team_editor/EditTeamTroopPanelView.h"
#include "features/hero_growth/team_editor/SwapHeroTroopView.h"
#include "features/hero_growth/team_editor/TeamConstraintCard.h"
#include "features/hero_growth/team_editor/TeamGroupItemSlot.h"
#include "features/hero_growth/team_editor/TeamGroupView.h"
#include "features/hero_growth/team_editor/TeamItemView.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/hero_growth/team_editor/EditTeamTopHeroSlot.h"
#include "features/hero_growth/team_editor/EditTeamItemPanelView.h"
#include "features/hero_growth/team_editor/EditTeamTopItemSlot.h"
#include "features/hero_growth/team_editor/ItemCardView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterTeamEditor() {
    // The editor's statics, with the shared selection the cards read.
    StaticResetRegistry::Add("EditTeamPageModelView", &EditTeamPageModelView::ResetStaticFields);
    StaticResetRegistry::Add("EditTeamPageView", &EditTeamPageView::ResetStaticFields);
    StaticResetRegistry::Add("TeamGroupView", &TeamGroupView::ResetStaticFields);
    StaticResetRegistry::Add("TeamItemView", &TeamItemView::ResetStaticFields);
    StaticResetRegistry::Add("TeamGroupItemSlot", &TeamGroupItemSlot::ResetStaticFields);
    // SwapAction is static and outlives each pop-up, so its listeners stay until this reset clears
    // them.
    StaticResetRegistry::Add("SwapHeroTroopView", &SwapHeroTroopView::ResetStaticFields);
    // The team groups' component types and the swap pop-up's screen.
    TeamGroupView::RegisterType();
    TeamItemView::RegisterType();
    TeamGroupItemSlot::RegisterType();
    TeamConstraintCard::RegisterType();
    // Registered as a screen under its own name, unlike the component types around it, which is
    // why it has Register and not RegisterType.
    SwapHeroTroopView::Register();
    // The troop panel and its slots.
    StaticResetRegistry::Add("EditTeamTopTroopSlot", &EditTeamTopTroopSlot::ResetStaticFields);
    EditTeamTopTroopSlot::RegisterType();
    EditTeamTroopPanelView::RegisterType();
    // The hero panel and its slots.
    StaticResetRegistry::Add("EditTeamTopHeroSlot", &EditTeamTopHeroSlot::ResetStaticFields);
    EditTeamHeroPanelView::RegisterType();
    // The item panel with its cards and slots, and the page itself.
    StaticResetRegistry::Add("ItemCardView", &ItemCardView::ResetStaticFields);
    StaticResetRegistry::Add("EditTeamTopItemSlot", &EditTeamTopItemSlot::ResetStaticFields);
    ItemCardView::RegisterType();
    ItemCardRow::RegisterType();
    EditTeamTopItemSlot::RegisterType();
    EditTeamItemPanelView::RegisterType();
    EditTeamPageView::RegisterType();
    // The mode is read each time the battle calls the hook, so it gets the editor's mode of that
    // moment, not the one at registration. The optional is always filled here.
    BattleFeatureHooks::EditTeamPageMode = [] {
        return std::optional<EditTeamPageModeEnum>(EditTeamPageModelView::EditTeamPageMode());
    };
    // Also read at call time. An editor without a data id answers with an empty string, so the
    // battle has to take empty as none.
    BattleFeatureHooks::EditTeamPageModesDataId = [] { return EditTeamPageModelView::ModesDataId.value_or(""); };
}
