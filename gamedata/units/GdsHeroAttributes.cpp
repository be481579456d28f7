/*
 * Evaluates a hero or monster stat formula for a given ascension and level. The formula text is
 * tokenised on first use and the tokens are kept in the record, so later evaluations only set the
 * level and run them.
 */
#include "gamedata/units/GdsHeroAttributes.h"

#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/UnitRecordHelpers.h"

GdsHeroAttributes::GdsHeroAttributes(const GdsJsonRow& row) : GdsAbstractBase(row) {
    for (const auto& formulas : GetListFromData<GdsJsonRow>(Require(row, "attr_formulas")))
        AttrFormulas.push_back(GetListFromData<std::string>(formulas));
}

std::optional<double> GdsHeroAttributes::EvaluateStat(std::string_view attributesId, int32_t ascension, int32_t level,
                                                      size_t index) {
    const auto& record = RequiredRecord(GdsManager::IdHeroAttributesDictionary, attributesId);
    // Ascension 1 is element 0. The signed type keeps ascension 0 as -1 rather than wrapping it to
    // a large index.
    const int64_t at = static_cast<int64_t>(ascension) - 1;
    const auto& formulas = unit_records::ElementAt(record.AttrFormulas, at);
    // TokensOf indexes without checks, so both positions have to be settled before it is called.
    if (index >= formulas.size()) return std::nullopt;
    auto& parser = GdsAbstractFighter::MathParser();
    // The evaluator is shared, so the level is set afresh before each evaluation.
    parser.SetVariable("level", static_cast<double>(level));
    return parser.Evaluate(record.TokensOf(static_cast<size_t>(at), index));
}

// The ascension here is already zero-based. The cache is mutable so that it can grow within a
// const call.
const platform::FormulaTokens& GdsHeroAttributes::TokensOf(size_t ascension, size_t index) const {
    if (tokens_.size() < AttrFormulas.size()) tokens_.resize(AttrFormulas.size());
    auto& row = tokens_[ascension];
    const auto& formulas = AttrFormulas[ascension];
    if (row.size() < formulas.size()) row.resize(formulas.size());
    auto& tokens = row[index];
    // A malformed formula raises here on every evaluation, as it is never stored.
    if (!tokens || tokens->Text() != formulas[index])
        tokens = GdsAbstractFighter::MathParser().Tokenize(formulas[index]);
    return *tokens;
}
