/*
 * Makes the question tower known to the rest of the program in one call: the commands go into the
 * catalogue with their argument types, the screen and component types are registered, and the
 * choice rows' static event joins the reset list.
 */
#include "features/questiontower/QuestionTowerRegistration.h"

#include <string>

#include "features/questiontower/QuestionTowerCommands.h"
#include "features/questiontower/QuestionTowerViews.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

void RegisterQuestionTower() {
    // Sent by the quiz screen: (), (question id, choice id) and ().
    CommandCatalogue::AddIssued<GetQuestionTowerInfoCommand>(GetQuestionTowerInfoCommand::Command, false);
    CommandCatalogue::AddIssued<GetQuestionTowerRewardCommand, std::string, std::string>(
        GetQuestionTowerRewardCommand::Command, false);
    CommandCatalogue::AddIssued<GetQuestionTowerProcessRewardCommand>(GetQuestionTowerProcessRewardCommand::Command,
                                                                      false);
    QuestionTowerItemView::RegisterType();
    QuestionTowerMainView::RegisterType();
    QuestionTowerBubble::RegisterType();
    QuestionTowerShuffling::RegisterType();
    // The row event is static and outlives any screen, so its listeners have to be cleared on a
    // reset.
    StaticResetRegistry::Add("QuestionTowerItemView", &QuestionTowerItemView::ResetStaticFields);
}
