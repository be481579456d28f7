#pragma once
// Float tip panels built in code for the tests of what opens them: each panel's FloatView reaches a name and a
// description text.

#include <string>

namespace testsupport {

class EngineHarness;

// The template of a 300 x 120 tip panel named `name` with its "Name" and "Desc" texts.
std::string FloatTipTemplate(const std::string& name);
// Puts a panel for every tip the view helper loads under "Common/Templates/", so none fails to load.
void PutFloatTipTemplates(EngineHarness& h);

}  // namespace testsupport
