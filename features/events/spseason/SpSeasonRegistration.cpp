/*
 * Enters the feature into shared tables from which other code reaches it by name or through a
 * function pointer; the call itself opens no screen and sends no command.
 */
#include "features/events/spseason/SpSeasonRegistration.h"

#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/events/spseason/ChooseSpSeasonCommand.h"
#include "features/events/spseason/SpQuestPopupView.h"
#include "features/events/spseason/SpQuestStageListBoardModelView.h"
#include "features/events/spseason/SpQuestStageListBoardView.h"
#include "features/events/spseason/SpSeasonChoiceViews.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

void RegisterSpSeason() {
    // Sent by the season confirmation with (set id, season id).
    CommandCatalogue::AddIssued<ChooseSpSeasonCommand, std::string, std::string>(ChooseSpSeasonCommand::Command, false);
    SpListView::Register();
    SpQuestChooseBannerView::Register();
    SPOnlyChooseOneTimeView::Register();
    SpQuestPopupView::Register();
    SpQuestStageListBoardView::Register();
    // Both resets empty static events of their class, so a listener added before a reload is not
    // called after it.
    StaticResetRegistry::Add("SpQuestStageListBoardView", &SpQuestStageListBoardView::ResetStaticFields);
    StaticResetRegistry::Add("SpQuestPopupItemView", &SpQuestPopupItemView::ResetStaticFields);
    // A function pointer lets the battle flow ask for the rule.
    BattleFeatureHooks::SpQuestCanShowDrama = &SpQuestStageListBoardModelView::CanShowDrama;
}
