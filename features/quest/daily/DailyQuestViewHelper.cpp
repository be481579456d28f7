/*
 * Builds the text and flag keys of the daily quests and answers small questions about provinces
 * and stages. The key methods read the player held by UserDataUpdateManager at each call, so their
 * results follow the week and daily set without any cache here. The only state written is the last
 * entered province id and its weekday, which LastEnterProvince turns back into a record on demand.
 */
#include "features/quest/daily/DailyQuestViewHelper.h"

#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "player/records/QuestRecords.h"

std::string DailyQuestViewHelper::GetWeekEnumViewKey(WeekEnum weekEnum) {
    // The unsigned cast makes a negative value huge, so the one bound check below rejects it too.
    // Index 5 gives "weekday_8".
    const auto index = static_cast<size_t>(weekEnum);
    if (index >= WeekEnum2ViewIndex.size()) return {};
    return "weekday_" + std::to_string(WeekEnum2ViewIndex[index]);
}

std::string DailyQuestViewHelper::CurrWeekEnumViewKey() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? GetWeekEnumViewKey(user->CurrWeekEnum) : std::string();
}

std::string DailyQuestViewHelper::DramaKey(const GdsProvince& province) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::string setId;
    int32_t weeks = 0;
    if (user) {
        if (user->CurrPlayerQuestSetDaily) setId = user->CurrPlayerQuestSetDaily->Id;
        weeks = user->DailyQuestOpenWeeks;
    }
    // Set "s1", 3 open weeks and province "p2" give "s1_3_p2"; a fourth week gives "s1_4_p2", so a
    // flag stored the week before no longer matches. Without a player the result is "_0_p2".
    return setId + "_" + std::to_string(weeks) + "_" + province.Id;
}

std::string DailyQuestViewHelper::GetDramaKeyBegin(const GdsProvince& province) {
    return std::string(DailyQuestDramaKeyBegin) + DramaKey(province);
}

std::string DailyQuestViewHelper::GetDramaKeyComplete(const GdsProvince& province) {
    return std::string(DailyQuestDramaKeyComplete) + DramaKey(province);
}

void DailyQuestViewHelper::SetLastEnterProvince(const GdsProvince& province, WeekEnum weekEnum) {
    LastEnterProvinceId = province.Id;
    LastWeekEnum = weekEnum;
}

const GdsProvince* DailyQuestViewHelper::LastEnterProvince() {
    if (LastEnterProvinceId.empty()) return nullptr;
    return OptionalRecord(GdsManager::IdProvinceDictionary, LastEnterProvinceId);
}

bool DailyQuestViewHelper::IsStageDefeated(const PlayerQuestSetDaily* set, const std::string& stageId) {
    const Stage* record = set && set->Stages ? set->Stages->get(stageId) : nullptr;
    return record && record->Defaulted != StageStateEnum::None;
}

bool DailyQuestViewHelper::IsStageLockedByLevel(const GdsProvince& province, size_t index, int32_t playerLevel) {
    if (index >= province.DailyQuestUnlockLevel.size()) return false;
    const int32_t level = province.DailyQuestUnlockLevel[index];
    // With an unlock level of 10, a player at level 9 is locked out and one at level 10 is not.
    return level >= 1 && level > playerLevel;
}
