#pragma once
// The hand-written reader of the skill visual effect: nil gives null; otherwise, with no array header of its
// own, the id, name and A/B group, then the phases as an array of arrays of template ids.

#include <memory>

#include "gamedata/readers/MessagePackReader.h"

class GdsSkillVisualEffect;
class TableWriter;

struct GdsSkillVisualEffectFormatter {
    static std::shared_ptr<GdsSkillVisualEffect> Deserialize(MessagePackReader& reader);
    // The same form, for the content compiler and the tests' tables.
    static void Serialize(TableWriter& writer, const GdsSkillVisualEffect& record);
};
