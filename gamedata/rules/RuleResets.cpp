#include "gamedata/rules/RuleResets.h"

#include "foundation/StaticResetRegistry.h"
#include "gamedata/rules/AttrTypes.h"

void RegisterRuleResets() { StaticResetRegistry::Add("ObjectAttrType", &ObjectAttrType::ResetStaticFields); }
