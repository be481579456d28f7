#pragma once
// Adds the static resets of the rule vocabulary to the soft reload's list.

void RegisterRuleResets();
