#include "ui/cards/HeroUtil.h"

#include <cmath>
#include <vector>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "base/NumberFormat.h"
#include "foundation/I18N.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsAbstractFighter.h"

std::string HeroUtil::GetSkillDescription(const GdsSkill& gdsSkill, int32_t skillLevel, int32_t casterBaseAtk,
                                          int32_t MaxHealth) {
    platform::FormulaEvaluator& parser = GdsAbstractFighter::MathParser();
    const int32_t count = gdsSkill.VariableCount > 0 ? gdsSkill.VariableCount : 0;
    std::vector<base::FormatArg> args;
    args.reserve(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index) {
        if (static_cast<size_t>(index) >= gdsSkill.VariableFormula.size()) throw IndexOutOfRangeException();
        // The evaluator is shared by every formula user: the variables are set again before each formula.
        parser.SetVariable("SkillLevel", static_cast<double>(skillLevel));
        parser.SetVariable("CasterBaseAtk", static_cast<double>(casterBaseAtk));
        parser.SetVariable("CasterMaxHP", static_cast<double>(MaxHealth));
        const double x = parser.Evaluate(gdsSkill.VariableFormula[static_cast<size_t>(index)]);
        if (x == std::ceil(x))
            args.emplace_back(x);
        else
            // One decimal, rounded on the exact binary value: 1003 x 0.15 (150.4499...) reads 150.4.
            args.emplace_back(base::FormatDouble(x, "F1"));
    }
    return I18N::GetString(gdsSkill.Description, std::span<const base::FormatArg>(args.data(), args.size()));
}
