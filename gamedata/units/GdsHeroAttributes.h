#pragma once
// The stat formulas of heroes and monsters (table "HeroAttributes"): one formula array per ascension, within
// it attack, defence, health and, for monsters, accuracy and dodge. Its table form is hand-read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/UnitRecordFormatters.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "platform/formula/FormulaTokens.h"

class GdsHeroAttributes : public GdsAbstractBase {
public:
    static constexpr size_t AttackIndex = 0;
    static constexpr size_t DefenceIndex = 1;
    static constexpr size_t HealthIndex = 2;
    static constexpr size_t AccuracyIndex = 3;
    static constexpr size_t DodgeIndex = 4;

    GdsHeroAttributes() = default;
    explicit GdsHeroAttributes(const GdsJsonRow& row);
    explicit GdsHeroAttributes(std::vector<std::vector<std::string>> formulas) : AttrFormulas(std::move(formulas)) {}

    std::vector<std::vector<std::string>> AttrFormulas;  // 3: element 0 is ascension 1

    // The formula at index of the ascension's array in record attributesId, evaluated with "level" set in the
    // fighters' shared evaluator; none (and nothing evaluated) when the array is shorter than index + 1.
    static std::optional<double> EvaluateStat(std::string_view attributesId, int32_t ascension, int32_t level,
                                              size_t index);

private:
    // The formula at [ascension][index] as tokenised on its first evaluation. An entry whose text is no longer
    // its formula's (the formulas are public) is tokenised anew; a table loaded anew has records of its own.
    const platform::FormulaTokens& TokensOf(size_t ascension, size_t index) const;

    mutable std::vector<std::vector<std::optional<platform::FormulaTokens>>> tokens_;
};

template <>
struct HandWrittenReader<GdsHeroAttributes> {
    using Formatter = GdsHeroAttributesFormatter;
};
