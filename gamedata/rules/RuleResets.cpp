#include "gamedata/rules/RuleResets.h"

#include "foundation/StaticResetRegistry.h"
#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/WeightRandomObject.h"

void RegisterRuleResets() {
    StaticResetRegistry::Add("ObjectAttrType", &ObjectAttrType::ResetStaticFields);
    StaticResetRegistry::Add("WeightRandomObject", &WeightRandomObject::ResetStaticFields);
}
