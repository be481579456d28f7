#include "testsupport/SettingRecords.h"

#include <memory>

#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/settings/GdsSetting.h"

namespace testsupport {

std::vector<uint8_t> SettingRecordWithBattleSetting(const BattleSetting& battleSetting) {
    const GdsSetting empty;
    TableWriter w;
    // The 34 values of the record in their stored order; the sections without a value are nil.
    w.ArrayHeader(34).Str("1").Str("global").Str("");
    w.Write(std::make_shared<BattleSetting>(battleSetting));
    w.WriteAll(empty.MonthHero, empty.Player, empty.Troop, empty.FoodIronExchangeToGemRate);
    w.Nil();  // chat
    w.WriteAll(empty.Alliance, empty.BattlePaceSetting, empty.TutorialIds, empty.TutorialBattleIds, empty.Mail,
               empty.ElementalDuration, empty.ElementalPools, empty.GuideSummon, empty.ServerGuideSummon,
               empty.QuestRequirement, empty.ForcedPopupSetting, empty.MonthHeroRateForDisplay, empty.SpecialPriceItem,
               empty.ExceptionStages, empty.AreaMonthHeroes);
    w.Nil();              // building
    w.Nil();              // hero
    w.ArrayHeader(0);     // element summon time limits
    w.Nil().Nil().Nil();  // tutorial heroes, tutorial troops, tutorial skips
    w.WriteAll(empty.FirstChargeDouble, empty.DefaultOptions, empty.AreaElementalPools, empty.ShowMaxAfkDays);
    return w.Take();
}

}  // namespace testsupport
