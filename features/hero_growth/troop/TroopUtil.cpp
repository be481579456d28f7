/*
 * Reads the troop settings and adds up experience with wrapping arithmetic, giving 0 room when the
 * settings are absent.
 */
#include "features/hero_growth/troop/TroopUtil.h"

#include "base/Wrapping.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "player/HeroHelper.h"
#include "player/TroopData.h"
#include "ui/cards/TroopMVOBase.h"

const Gds::Troop* TroopUtil::Settings() {
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Troop.get() : nullptr;
}

// At level 3 with 40 of 100, a highest level of 5 and bars of 100, the room is 60 + 100 + 100 =
// 260; the highest level's own bar counts.
int32_t TroopUtil::GetMaxCanGainExp(const TroopMVOBase& troop) {
    const Gds::Troop* settings = Settings();
    if (!settings) return 0;
    const Gds::Troop& section = *settings;
    int32_t exp = base::WrapSub(troop.MaxExp, troop.CurrentExp);
    for (int32_t level = troop.CurrentLevel + 1; level <= troop.MaxLevel; ++level)
        exp = base::WrapAdd(exp, section.GetMaxXp(troop.Stars, level));
    return exp;
}

int32_t TroopUtil::CalculateTotalExp(const TroopMVOBase& target, const std::vector<std::shared_ptr<TroopMVOBase>>& picks) {
    std::vector<std::shared_ptr<TroopData>> troops;
    // Null picks are dropped, so the helper receives no empty entries.
    for (const auto& pick : picks)
        if (pick) troops.push_back(std::make_shared<TroopData>(pick->TroopData));
    return TroopHelper::GetTotalExp(&target.TroopData, troops);
}
