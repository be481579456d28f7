#include "features/hero_growth/team_editor/TeamEditorRegistration.h"

#include <optional>
#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterTeamEditor() {
    // The editor's statics, with the shared selection the cards read.
    StaticResetRegistry::Add("EditTeamPageModelView", &EditTeamPageModelView::ResetStaticFields);
    BattleFeatureHooks::EditTeamPageMode = [] {
        return std::optional<EditTeamPageModeEnum>(EditTeamPageModelView::EditTeamPageMode());
    };
    BattleFeatureHooks::EditTeamPageModesDataId = [] { return EditTeamPageModelView::ModesDataId.value_or(""); };
}
