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
    const auto& formulas = unit_records::ElementAt(record.AttrFormulas, static_cast<int64_t>(ascension) - 1);
    if (index >= formulas.size()) return std::nullopt;
    auto& parser = GdsAbstractFighter::MathParser();
    parser.SetVariable("level", static_cast<double>(level));
    return parser.Evaluate(formulas[index]);
}
