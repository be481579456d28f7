#pragma once
// The model of the summon screen: the open pools in display order, and the month hero in force for the
// player's area with its guarantee progress, or the season hero with its current rate and the progress to the
// next extra loot. It does not follow player changes; it computes when the screen hands it data.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/rules/YieldItem.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"

class SummonModelView : public ModelViewBase {
public:
    std::vector<std::string> SummonList;
    bool HaveMonthHero = false;
    bool HaveSeasonHero = false;
    AreaMonthHeroStruct::AreaMonthHeroesStruct MonthHeroData;
    std::string BgPath;
    std::string MonthHeroImage;
    std::string MonthHeroNamePath;
    std::string HeroBaseId;
    int32_t HeroStars = 0;
    std::string HeroDisPlayName;
    std::string HeroIcon;
    ElementEnum MonthHeroElement = ElementEnum::None;
    int64_t EndTime = 0;
    int32_t SummonMonthHeroTimesCanGain = 0;
    int32_t HaveSummonMonthHeroTimes = 0;
    bool HaveGetMonthHero = false;
    GdsEnumOpenType ShowMonthHeroTip = GdsEnumOpenType::Closed;
    std::string SeasonHeroRate;
    bool ShowRateUpArrow = false;
    std::shared_ptr<YieldItem> SeasonHeroExtraLootYield;
    std::string SeasonHeroExtraLootNum;
    std::string SeasonHeroExtraLootProgress;
    float SeasonHeroExtraLootRate = 0.0f;
    std::string YieldName;
    std::string YieldDesc;

    // Marks the data ready and raises the change.
    void SetData();
    void ResetRefresh() { _loadDataFinish = false; }
    bool DataReady() const override { return _loadDataFinish; }
    void UpdateInternalData() override;
    void InitData();
    void RefreshSeasonHeroInfo();

private:
    bool _loadDataFinish = false;
};
