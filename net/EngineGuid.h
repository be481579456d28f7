#pragma once
// A new GUID in its lower-case 36-character text form from the running engine's general GUID source (tests seed
// it), or from this thread's own source when no engine runs. Never the battle's generator.

#include <string>

std::string NewEngineGuid();
