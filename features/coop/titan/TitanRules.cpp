// The titan rules declared on the alliance mirror.

#include <algorithm>

#include "features/alliance/model/AllianceData.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"

int32_t AllianceData::GetTitanLevel() const {
    if (!Titan) return 0;
    return NeedUseOldTitanData() ? Titan->OldLevel : Titan->Level;
}

int32_t AllianceData::GetTitanStars() const {
    if (!Titan) return 0;
    // Without the titan setting no level has stars.
    const GdsTitanSetting* setting = OptionalRecord(GdsManager::IdTitanSettingDictionary, "1");
    if (!setting || !setting->TitanStarLevel) return 0;
    const int32_t level = GetTitanLevel();
    for (const auto& [stars, levels] : *setting->TitanStarLevel)
        if (std::find(levels.begin(), levels.end(), level) != levels.end()) return stars;
    return 0;
}
