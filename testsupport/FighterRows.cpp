/*
 * Builds an ordered JSON object with fixed fighter values, where only the id, the attributes and
 * an optional talent tree come from the caller.
 */
#include "testsupport/FighterRows.h"

namespace testsupport {

nlohmann::ordered_json FighterRow(const std::string& id, const std::string& attributes,
                                  const std::string& talentTree) {
    nlohmann::ordered_json row{{"id", id},
                               {"name", id},
                               {"display_name", "name_" + id},
                               {"avatar", "a.png"},
                               {"element", "3"},
                               {"mana_obtain_speed", "4"},
                               {"active_skill", "s1"},
                               {"waiting_turn", 2},
                               {"attributes", attributes},
                               {"max_mana", 100},
                               {"mana_setting", "m1"},
                               {"realm", "2"}};
    // Without a tree the key is absent, not an empty string; with one it comes last, since ordered
    // JSON keeps insertion order.
    if (!talentTree.empty()) row["talent_tree"] = talentTree;
    return row;
}

}  // namespace testsupport
