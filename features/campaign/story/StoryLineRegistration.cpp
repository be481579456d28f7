/*
 * Runs the Register function of each story component, then hands the registry a pointer to the
 * model's reset, so the shared StepIndex goes back to 0 when that function is called, not here.
 */
#include "features/campaign/story/StoryLineRegistration.h"

#include "features/campaign/story/BarContentSizeFitter.h"
#include "features/campaign/story/RoleObjectController.h"
#include "features/campaign/story/StoryLineListener.h"
#include "features/campaign/story/StoryLineModelView.h"
#include "features/campaign/story/StoryLineView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterStoryLine() {
    StoryLineView::Register();
    RoleObjectController::Register();
    BarContentSizeFitter::Register();
    StoryLineListener::Register();
    StaticResetRegistry::Add("StoryLineModelView", &StoryLineModelView::ResetStaticFields);
}
