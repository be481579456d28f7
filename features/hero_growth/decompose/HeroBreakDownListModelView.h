#pragma once
// The model of the hero decomposition list: the merged yield of the picked heroes, the sort method (kept in the
// stored settings) and the colour filter (kept for the run). Its data is always ready.

#include <memory>
#include <string>
#include <vector>

#include "features/heroes/roster/HeroSortEnums.h"
#include "ui/framework/ModelViewBase.h"

class Yield;

class HeroBreakDownListModelView : public ModelViewBase {
public:
    // Heroes grown to this grow star or beyond have a decomposition yield.
    static constexpr int32_t YieldGrowStar = 30;

    std::shared_ptr<::Yield> Yield;
    HeroOrTroopSortMethod SortMethodEnum = HeroOrTroopSortMethod::Power;

    HeroFilterColorType FilterColorType() const;
    // Rebuilds Yield from the heroes in pick order. A hero whose yield the design data lacks adds nothing and
    // logs an error naming its element and grow star.
    void GetItem(const std::vector<std::string>& heroIds);
    void SetSortMethod(HeroOrTroopSortMethod method);
    void SetSelectMethod(HeroFilterColorType color);
    // Reads the stored sort method before the first drawing.
    void Activate() override;
};
