#pragma once
// The JSON row of a fighter record (the keys a hero and a monster share) that unit and power tests extend.

#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

// A red-realm fighter of element 3 with the skill "s1" and the mana setting "m1"; the talent tree only when
// one is named.
nlohmann::ordered_json FighterRow(const std::string& id, const std::string& attributes,
                                  const std::string& talentTree = "");

}  // namespace testsupport
