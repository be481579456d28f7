#include "features/hero_growth/team_editor/TeamEditorRegistration.h"

#include <optional>
#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/hero_growth/EditTeamPageModelView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterTeamEditor() {
    // Replaces, under the same name, ui's reset of the shared selection alone.
    StaticResetRegistry::Add("EditTeamPageModelView", &EditTeamPageModelView::ResetStaticFields);
    BattleFeatureHooks::EditTeamPageMode = [] {
        return std::optional<EditTeamPageModeEnum>(EditTeamPageModelView::EditTeamPageMode());
    };
    BattleFeatureHooks::EditTeamPageModesDataId = [] { return EditTeamPageModelView::ModesDataId.value_or(""); };
}
