#pragma once
// Adds the static resets of the unit and equipment records (their formula evaluators and the enchant type
// map) to the soft reload's list.

void RegisterUnitRecordResets();
