/*
 * Loads a training plan and picks the hero for a drawn number by scanning its ranges.
 */
#include "gamedata/units/GdsTrainHero.h"

#include "gamedata/store/JsonRows.h"

// From [1, 500, [0, ["h7"]]] this takes hero "h7" for 1 to 500. The hero is read first because
// HeroId is declared first.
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
    TrainCost = json_rows::Record<Cost>(row, "train_cost");
    SkipTrainCost = json_rows::Record<Cost>(row, "train_skip_cost");
    ResearchCost = json_rows::Record<Cost>(row, "research_cost");
    SkipResearchCost = json_rows::Record<Cost>(row, "research_skip_cost");
}

// Where ranges overlap, the earlier entry wins; a number in a gap gives null. The result belongs
// to Heroes and lives no longer than its entry there.
const GainHero* GdsTrainHero::GetGainHero(int32_t n) const {
    for (const auto& hero : Heroes)
        if (hero && hero->IsMatch(n)) return hero.get();
    return nullptr;
}
