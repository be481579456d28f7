#pragma once
// The model of a summon pool's page: what each pull button costs and sends, the free timer, the accumulation
// box, the pool guarantee, the month and season hero, the pool's looks and texts in force, and the pools the
// page turns through. Recomputed as a whole by UpdateInternalData at the server time.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/summon/SummonButtonProperties.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"
#include "ui/framework/UserDataModelView.h"

class GdsSummon;

class SummonShowModelView : public UserDataModelView, public SummonButtonProperties {
public:
    // The daily pass that adds a free daily pull.
    static constexpr std::string_view DailyPassId = "pass_i_basic_5";

    std::string SummonId;

    // Shown (the button properties come from SummonButtonProperties).
    std::string SummonRatesDisplay;
    bool SummonShowFree = false;
    int64_t SummonLastFreeTime = 0;
    std::string SummonTopTitle;
    std::string SummonDescription;
    std::string AmBoxId;
    std::string AmBoxInfo;
    std::string AmBoxName;
    std::string AmBoxImage;
    int32_t AmBoxMaxTimesPerCycle = 0;
    int32_t AmBoxTimes = 0;
    bool ShowAmBox = false;
    int32_t SummonTimesAmBox = 0;
    int32_t OpenBoxTimesAmBox = 0;
    bool HaveThirtyTimes = false;
    std::string SummonName;
    int32_t HaveSummonMonthHeroTimes = 0;
    int32_t SummonTimesCanGetMonthHero = 0;
    bool HaveGetMonthHero = false;
    GdsEnumOpenType ShowMonthHeroTips = GdsEnumOpenType::Trial;
    bool PoolCanGetMonthHero = false;
    bool ThisMonthHaveMonthHero = false;
    bool ThisMonthHaveSeasonHero = false;
    std::string MonthHeroName;
    std::string HeroIcon;
    ElementEnum MonthHeroElement = ElementEnum::None;
    int32_t MonthHeroStar = 0;
    std::vector<std::pair<bool, std::string>> ItemList;  // (is a hero, base id) of the preview
    Dict<int32_t> EpicGuaranteeInfo;                     // guarantee key -> pulls it needs
    int32_t HaveSummonTimes = 0;
    bool ShowEpicGuaranteeInfoTip = false;
    bool PoolGuaranteeShow = false;
    std::string ShowViewBg;
    std::string ShowViewBgColor;
    std::string ShowViewHeroBg;
    std::string ShowViewBottomBg;
    std::string ShowViewInfoKey;
    bool SummonCountDown = false;
    bool IsElementPool = false;
    int64_t SummonElementalDuration = 0;
    std::string SummonShowViewEffect;
    std::vector<std::string> SummonList;
    std::string ShowViewTitle;
    int64_t EndTime = 0;
    std::string SeasonHeroRate;

    // Shows the pool and announces the change.
    void SetData(std::string summonId);
    bool DataReady() const override { return !SummonId.empty(); }
    void UpdateInternalData() override;
    void UpdateInternalDataIfUserDataReady() override {}
    // The pull buttons only; the page calls it again before every pull.
    void GetSummonButtonChange();
    void RefreshSeasonHeroData();
    // Makes the pull of that size with the alternative its button shows; nothing for another pool.
    void SummonButtonClick(int32_t timesIndex, const std::string& summonId);

    static void ResetStaticFields() {}

private:
    const GdsSummon* _gdsSummon = nullptr;
    int32_t _costIndex = 0;
    std::optional<AreaMonthHeroStruct::AreaMonthHeroesStruct> _monthHero;

    void UpdateMonthHero(const ::UserData& user, int64_t time);
    void UpdateDisplaySetting(int64_t time);
};
