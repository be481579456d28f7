#pragma once
// The star growth of one hero: where its grow-star value stands on the ladder, the next step with its cost and
// bonus, the ceiling of its design star, the stars gained and still to gain, and whether star growth is open.
// It follows no player-data notices: the page asks it to recompute.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/ModelViewBase.h"

class CostItem;
class HeroMVOBase;

class HeroNewBreakThroughModelView : public ModelViewBase {
public:
    std::shared_ptr<HeroMVOBase> HeroMVO;
    int32_t HeroRealStar = 0;
    std::string HeroName;
    std::string Switch;
    bool IsSpHero = false;
    std::vector<int32_t> CurrentAttr;
    std::vector<int32_t> AddAttr;
    std::vector<int32_t> LastAddAttr;
    bool CanBreakThrough = false;
    bool GetMaxGrowStar = false;
    int32_t NextStar = 0;
    int32_t HeroGrowStarTimes = 0;
    int32_t HeroGrowStarMaxTimes = 0;
    int32_t StarHaveChangeTimes = 0;
    int32_t StarCanChangeTimes = 0;
    bool IsStarChange = false;
    bool GrowStarIsStarChange = false;
    bool IsGrowStarLevel = false;
    std::vector<std::shared_ptr<CostItem>> BreakThroughCostItems;

    bool DataReady() const override { return !_heroId.empty(); }
    const std::string& HeroId() const { return _heroId; }
    // Stores the id and announces a change at once, whatever the id held before.
    void SetData(const std::string& heroId);
    void UpdateInternalData() override;

    // The value a grow star reads as: an unset one (0) is ten times a design star of 3 to 5.
    static int32_t ReadGrowStar(int32_t raw, int32_t star);

private:
    std::string _heroId;
    int32_t _currentIndex = -1;
    int32_t _nextStar = 0;
    int32_t _passedToWholeStar = 0;
};
