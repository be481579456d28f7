#include "gamedata/rules/RuleResets.h"

#include "foundation/StaticResetRegistry.h"
#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/WeightRandomObject.h"

void RegisterRuleResets() {
    // The weighted draw's test hook has no name on the reload's list; it resets with the attribute types.
    StaticResetRegistry::Add("ObjectAttrType", [] {
        ObjectAttrType::ResetStaticFields();
        WeightRandomObject::ResetStaticFields();
    });
}
