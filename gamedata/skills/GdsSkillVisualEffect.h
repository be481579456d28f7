#pragma once
// The visual effect of a skill effect (table "SkillVisualEffect"): phases, each a list of template ids. Its
// binary form is hand-read (the id, name and group, then the phases).

#include <string>
#include <vector>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/GdsSkillVisualEffectFormatter.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSkillVisualEffect : public GdsAbstractBase {
public:
    GdsSkillVisualEffect() = default;
    explicit GdsSkillVisualEffect(const GdsJsonRow& row);

    std::vector<std::vector<std::string>> Templates;  // per phase, ids of GdsSkillTemplate records
};

template <>
struct HandWrittenReader<GdsSkillVisualEffect> {
    using Formatter = GdsSkillVisualEffectFormatter;
};
