/*
 * Passes the overlay's confirmed skip of forced tutorials to the manager.
 */
#include "features/tutorial/TutorialModelView.h"

#include "features/tutorial/TutorialInstruction.h"
#include "features/tutorial/TutorialManager.h"

void TutorialModelView::SkipAllForcedTutorial() { TutorialManager::SkipAllForcedTutorial(); }
