#include "gamedata/units/GdsTrainHero.h"

namespace {
// A cost key that may be absent: absent gives an empty cost.
std::shared_ptr<Cost> OptionalCost(const GdsJsonRow& row, std::string_view key) {
    auto it = row.find(key);
    return std::make_shared<Cost>(it == row.end() ? GdsJsonRow() : *it);
}
}  // namespace

GainHero::GainHero(const GdsJsonRow& element)
    : HeroId(GdsAbstractBase::ReadText(element.at(2).at(1).at(0))),
      _start(element.at(0).get<int32_t>()),
      _end(element.at(1).get<int32_t>()) {}

GdsTrainHero::GdsTrainHero(const GdsJsonRow& row) : GdsAbstractBase(row) {
    for (const auto& element : GetDataFromArray<GdsJsonRow>(row, "heroes"))
        Heroes.push_back(std::make_shared<GainHero>(element));
    IconPath = GetText(row, "icon_path");
    DisplayName = GetText(row, "display_name");
    Description = GetText(row, "description");
    TrainCost = OptionalCost(row, "train_cost");
    SkipTrainCost = OptionalCost(row, "train_skip_cost");
    ResearchCost = OptionalCost(row, "research_cost");
    SkipResearchCost = OptionalCost(row, "research_skip_cost");
}

const GainHero* GdsTrainHero::GetGainHero(int32_t n) const {
    for (const auto& hero : Heroes)
        if (hero && hero->IsMatch(n)) return hero.get();
    return nullptr;
}
