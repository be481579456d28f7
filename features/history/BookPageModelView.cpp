/*
 * Fills one page of the history book from the game data, then decides whether a later page exists
 * and whether the mark for it shows. The newest page is derived from BookModelView::NextPosition,
 * which the book uses too, so both agree on it. Cheaper reasons against the mark are tested first
 * and CanShowRedPoint comes last; SaveReadNewestPageFlag stores the index that a later refresh
 * compares with.
 */
#include "features/history/BookPageModelView.h"

#include "features/history/BookModelView.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

// Reading and saving must build the same key, so both go through here; the romance id in front
// keeps one value per romance.
std::string RedPointKey(std::string_view romanceId) {
    return std::string(romanceId) + std::string(BookPageModelView::_redPointKey);
}

}  // namespace

void BookPageModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (RomanceId.empty() || !user) return;
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, RomanceId);
    const GdsSeason* season = romance ? OptionalRecord(GdsManager::IdSeasonDictionary, romance->Chapter) : nullptr;
    if (!season || ChapterIndex < 0 || static_cast<size_t>(ChapterIndex) >= season->Provinces.size()) return;
    const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, season->Provinces[ChapterIndex]);
    if (!province) return;
    // 1.
    Stages = province->Stages;
    ChapterContent = I18N::GetString(province->RomanceChapter.value_or(""));
    ChapterTitle = I18N::GetString(province->Title);
    ChapterName = I18N::GetString(province->DisplayName);
    // 2.
    const SeasonProvinceStageInfo furthest = user->RomanceProvinceStageInfo(RomanceId, GdsEnumStageMode::Easy);
    // Province starts at 1, so this is the 0-based index of the furthest page: province 3 gives 2.
    ChapterCount = furthest.Province - 1;
    // 3. A finished romance ends on its last page; no page turns on by itself.
    if (UserData::FinishCurrentRomance(*user, RomanceId, GdsEnumStageMode::Easy)) {
        HasNextPage = ChapterIndex < furthest.Province - 1;
        ShowRedPoint = false;
        return;
    }
    // 4. With no later position the furthest page is the newest, and nothing turns on.
    const std::optional<SeasonProvinceStageInfo> next = BookModelView::NextPosition(*user, furthest);
    const int32_t newest = (next ? next->Province : furthest.Province) - 1;
    HasNextPage = ChapterIndex < newest;
    if (!next) {
        ShowRedPoint = false;
        return;
    }
    if (ChapterIndex >= newest) return;
    // 5.
    const int32_t reached = PlayerPrefsUtil::GetInt(RedPointKey(RomanceId), -1);
    if (reached != -1 && reached >= newest) {
        ShowRedPoint = false;
        return;
    }
    // 6.
    if (ChapterIndex == newest - 1) ShowRedPoint = CanShowRedPoint(*next, *season);
}

bool BookPageModelView::CanShowRedPoint(const SeasonProvinceStageInfo& next, const GdsSeason& season) const {
    // A later stage means that the player is already partway through the province, so its page is
    // not freshly opened.
    if (next.Stage != 1) return false;
    if (next.Province < 1 || static_cast<size_t>(next.Province) > season.Provinces.size()) return false;
    const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, season.Provinces[next.Province - 1]);
    if (!province || province->Stages.empty()) return false;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without any records no stage is cleared, the same outcome as a missing or None record for
    // the first stage below.
    if (!user || !user->HistoryStages) return true;
    const Stage* record = user->HistoryStages->get(province->Stages.front());
    return !record || record->Defaulted == StageStateEnum::None;
}

void BookPageModelView::SaveReadNewestPageFlag(std::string_view romanceId, int32_t pageIndex) {
    // The given index replaces the stored one without a comparison. It must be 0-based, since step
    // 5 compares it with newest.
    PlayerPrefsUtil::SetInt(RedPointKey(romanceId), pageIndex);
}
