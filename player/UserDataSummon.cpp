// Which summon pools the player may use now, and in which order.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "player/UserData.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::ranges::find(list, value) != list.end();
}

// A pool without an area list is offered everywhere.
bool OfferedInArea(const GdsSummon& pool, const std::string& area) {
    return pool.OpAreaList.empty() || Contains(pool.OpAreaList, area);
}

const std::vector<std::string>& ElementalPoolsOf(const GdsSetting& setting, const std::string& area) {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::vector<std::string> none;
    if (!setting.AreaElementalPools) return none;
    // The first group that names the area wins; later groups with the same area are not reached.
    for (const auto& group : setting.AreaElementalPools->AreaElementalSummonArrayData)
        if (group && Contains(group->OpAreaList, area)) return group->ElementalSummonList;
    return none;
}

// The elemental pool of the current rotation: one period of ElementalDuration per pool since registration.
const std::string& RotationPool(const std::vector<std::string>& elemental, const GdsSetting& setting,
                                const UserData& userData) {
    int64_t rotation = 0;
    // A duration of 0 would divide by zero, so the rotation then stays on the first pool.
    if (setting.ElementalDuration != 0)
        rotation = base::WrapDiv(base::WrapSub(userData.UpdateTime, userData.RegisterTime), setting.ElementalDuration);
    // A clock before the registration counts backwards through the list rather than off its start.
    const auto count = static_cast<int64_t>(elemental.size());
    // The remainder of a negative number is negative or zero in C++, hence the second step. With
    // three pools, rotation 7 gives 1 and rotation -1 gives (-1 + 3) % 3 = 2. The list must not be
    // empty, which the caller ensures by finding the id in it first.
    const int64_t index = (rotation % count + count) % count;
    return elemental[static_cast<size_t>(index)];
}

}  // namespace

void UserData::GetSummonPoolData(std::vector<std::string>& summonPoolIdList, const UserData& userData, int64_t time,
                                 std::string_view kingdomId, bool isGuiding) {
    summonPoolIdList.clear();
    const GdsSetting& setting = *GdsManager::GdsSetting();
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, kingdomId);
    const std::string area = kingdom ? kingdom->OpArea : std::string();
    const std::vector<std::string>& elemental = ElementalPoolsOf(setting, area);
    const auto& table = GdsManager::IdSummonDictionary;
    if (!table) return;
    // During the guide the candidates come from the settings in their own order; otherwise the
    // whole summon table is considered.
    const std::vector<std::string>& candidates = isGuiding ? setting.GuideSummon : table->Keys();
    const bool isProtected = userData.IsInPeriodBySecondPlan(time);

    std::vector<std::pair<const std::string*, int32_t>> offered;  // id, Order
    for (const std::string& id : candidates) {
        const GdsSummon* pool = OptionalRecord(table, id);
        if (!pool || !OfferedInArea(*pool, area)) continue;
        // Guide pools need only a record and a matching area. Level, protection and time windows
        // are not tested, and the pools are not sorted by Order.
        if (isGuiding) {
            summonPoolIdList.push_back(id);
            continue;
        }
        if (userData.Level < pool->OpenLevel || pool->InSummonList != 1) continue;
        // A player in the protected period does not see pools marked IsNewProtected.
        if (isProtected && pool->IsNewProtected) continue;
        int32_t index = 0;
        if (Contains(elemental, id)) {
            const bool inWindow =
                setting.ElementSummonTimeLimits && setting.ElementSummonTimeLimits->InTimeLimits(time, index);
            // Of the elemental pools, at most the one whose turn it is gets offered. Protection
            // replaces the time window here, but not the rotation.
            if ((inWindow || isProtected) && RotationPool(elemental, setting, userData) == id)
                offered.emplace_back(&id, pool->Order);
        } else if (pool->SummonTimeLimits && pool->SummonTimeLimits->InTimeLimits(time, index)) {
            offered.emplace_back(&id, pool->Order);
        }
    }
    if (isGuiding) return;
    // Lower Order comes first, and pools with equal Order keep their candidate order because the
    // sort is stable.
    std::ranges::stable_sort(offered, {}, &std::pair<const std::string*, int32_t>::second);
    for (const auto& [id, order] : offered) summonPoolIdList.push_back(*id);
}
