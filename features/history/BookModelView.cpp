/*
 * Turns the player's shared UserData and the game data tables into what the history book shows,
 * and adds up its rewards. UpdateInternalData settles the romance first, because the hero's texts,
 * the newest page and the season are looked up from that id. Between Activate and Deactivate,
 * success events of two commands announce changed data. The reward counts are static and walk from
 * season to provinces, stages and modes, one set for what can be earned and one for what the
 * player has earned.
 */
#include "features/history/BookModelView.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "battle/flow/PveFightCommand.h"
#include "features/history/HistoryLetterModelViews.h"
#include "features/history/HistoryStoredList.h"
#include "features/history/UploadSelectRomanceCommand.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

using Kind = AbstractCommand::CommandExecuteEnum;

std::string RewardItemId() {
    const GdsHistorySetting* setting = OptionalRecord(GdsManager::IdHistorySettingDictionary, "1");
    return setting ? setting->RewardItemId : std::string();
}

bool Listed(const UserData& user, std::string_view romanceId) {
    return std::find(user.VisibleHistoryList.begin(), user.VisibleHistoryList.end(), romanceId) !=
           user.VisibleHistoryList.end();
}

// The season of a listed romance, or null.
const GdsSeason* ListedSeason(const UserData& user, std::string_view romanceId) {
    // The list is checked before the tables, so a romance that has a record but is not visible to
    // this player yields null, and the counts built on it return 0.
    if (!Listed(user, romanceId)) return nullptr;
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, romanceId);
    return romance ? OptionalRecord(GdsManager::IdSeasonDictionary, romance->Chapter) : nullptr;
}

// The province is a 0-based index here, unlike SeasonProvinceStageInfo, whose Province starts at
// 1. The overload below asks about one stage of that province.
bool Locked(UserData& user, std::string_view romanceId, int32_t province) {
    return PveFightCommand::GetHistoryPvePlotOpenEnum(&user, romanceId, province, GdsEnumStageMode::Easy) ==
           PvePlotOpenEnum::Locked;
}

bool Locked(UserData& user, std::string_view romanceId, int32_t province, int32_t stage) {
    return PveFightCommand::GetHistoryPvePlotOpenEnum(&user, romanceId, province, stage, GdsEnumStageMode::Easy) ==
           PvePlotOpenEnum::Locked;
}

std::vector<std::string> HistoryStageIds(const UserData& user) {
    std::vector<std::string> ids;
    // Takes the id of each stage that has a record, whatever its state; without records the list
    // stays empty.
    if (user.HistoryStages)
        for (const auto& [id, stage] : *user.HistoryStages) ids.push_back(id);
    return ids;
}

}  // namespace

std::optional<SeasonProvinceStageInfo> BookModelView::NextPosition(const UserData& user,
                                                                   const SeasonProvinceStageInfo& furthest,
                                                                   GdsEnumStageMode mode) {
    const std::vector<std::string> stages = HistoryStageIds(user);
    return GdsStage::GetNextSeasonProvinceStageInfo(furthest, &stages, static_cast<int32_t>(mode));
}

void BookModelView::ReadyToRefresh() {
    // Set before the event, so a listener that asks DataReady while it is being notified already
    // gets true.
    _ready = true;
    InvokeDataChangeEvent();
}

void BookModelView::Activate() {
    ModelViewBase::Activate();
    // The handler captures this, so the subscription must end before the object does; keeping the
    // handle in a member lets Deactivate reset it.
    successSubscription_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
            CommandExecuteSuccess(command, kind, info);
        });
}

void BookModelView::Deactivate() {
    successSubscription_.Reset();
    SelectPageIndex = -1;
    ModelViewBase::Deactivate();
}

void BookModelView::CommandExecuteSuccess(AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
    const std::optional<std::string> name = command.Name();
    if (!name) return;
    if (*name == "push_ad_prize") {
        if (kind == Kind::LocalCheckSuccess) InvokeDataChangeEvent();
        return;
    }
    if (*name != UploadSelectRomanceCommand::WireName) return;
    const std::shared_ptr<std::string> chosen = info.As<std::string>();
    // A success without an id is ignored. So is one for the romance already shown, which would
    // otherwise raise a hero switch with no change; while SelectRomanceId is empty, any id passes.
    if (!chosen || (!SelectRomanceId.empty() && *chosen == SelectRomanceId)) return;
    InvokeDataChangeEvent();
    SwitchHeroEvent.Invoke();
}

void BookModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // 1. The romance: the player's choice while it is listed, else the first listed one, sent as the choice.
    RomanceId = user->SelectedRomance;
    // A listed choice is kept and nothing is sent. An empty or unlisted one gives way to the first
    // listed romance; with no listed romance the method stops and the remaining fields keep their
    // values.
    if (RomanceId.empty() || !Listed(*user, RomanceId)) {
        if (user->VisibleHistoryList.empty()) return;
        RomanceId = user->VisibleHistoryList.front();
        std::make_shared<UploadSelectRomanceCommand>(user->UpdateTime, user, RomanceId)->Execute();
    }
    // 2.
    SelectRomanceId = RomanceId;
    HasNewLetter = PlayerPrefsUtil::HasKey(HistoryModelView::NewLetterCacheKey);
    // Read before step 6 takes this romance off the stored list, so this refresh still sees the
    // key if this romance was the new one. Only the key's presence is tested, not which romance is
    // stored.
    HasNewRomance = PlayerPrefsUtil::HasKey(HistoryModelView::NewRomanceCacheKey);
    // 3.
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, RomanceId);
    // Stopping here also skips step 6, so a romance without a record is not taken off the list of
    // new ones.
    if (!romance) return;
    HeroName = I18N::GetString(romance->HeroName);
    NickName = I18N::GetString(romance->HeroNickName);
    HeroId = romance->HeroSkeleton;
    HeroSoundList = romance->CharSoundList.value_or(std::vector<std::string>{});
    // 4. The newest page: the furthest position, or the one after it while the romance is not finished. When
    // no later position qualifies the furthest page stays the newest.
    const SeasonProvinceStageInfo furthest = user->RomanceProvinceStageInfo(RomanceId, GdsEnumStageMode::Easy);
    IsPassed = UserData::FinishCurrentRomance(*user, RomanceId, GdsEnumStageMode::Easy);
    SeasonProvinceStageInfo position = furthest;
    // With the furthest position in province 2, a next position in province 3 gives PageIndex 2,
    // while a next one still in province 2, or a finished romance, gives 1.
    if (!IsPassed) {
        if (auto next = NextPosition(*user, furthest)) position = *next;
    }
    PageIndex = position.Province - 1;
    // 5.
    if (const GdsSeason* season = OptionalRecord(GdsManager::IdSeasonDictionary, romance->Chapter))
        HistorySeason = season;
    // 6. Shown on this romance, the romance is no longer new.
    HistoryStoredList::Remove(HistoryModelView::NewRomanceCacheKey, RomanceId);
}

int32_t BookModelView::GetHistoryStageRewardItemValue(std::string_view itemId, std::string_view modesDataId) {
    const GdsStageModesData* mode = OptionalRecord(GdsManager::IdStageModesDataDictionary, modesDataId);
    if (!mode || !mode->FirstFinishYield) return 0;
    // The first matching item decides; later ones with the same id are not added. Null entries and
    // other kinds of yield drop out through the casts, which give null for both.
    for (const std::shared_ptr<YieldItem>& item : mode->FirstFinishYield->Items) {
        const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(item.get());
        if (!attr) continue;
        const auto* held = dynamic_cast<const UnifiedAttrItem*>(attr->UnifiedAttr.get());
        if (held && held->Id == itemId) return item->Value;
    }
    return 0;
}

int32_t BookModelView::GetHistoryStageAllRewardCount(std::string_view stageId) {
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!stage) return 0;
    const std::string item = RewardItemId();
    int32_t sum = 0;
    // Counts each mode whether cleared or not: modes worth 10 and 20 give 30. A mode without a
    // record or without the item adds 0.
    for (const std::string& mode : stage->ModesData)
        sum = base::WrapAdd(sum, GetHistoryStageRewardItemValue(item, mode));
    return sum;
}

int32_t BookModelView::GetHistoryProvinceAllRewardsCount(std::string_view provinceId) {
    const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, provinceId);
    if (!province) return 0;
    int32_t sum = 0;
    for (const std::string& stage : province->Stages) sum = base::WrapAdd(sum, GetHistoryStageAllRewardCount(stage));
    return sum;
}

int32_t BookModelView::GetRomanceAllRewardsCount(std::string_view romanceId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Unlike the stage and province totals, this one depends on the player: without user data, or
    // for an unlisted romance, it is 0. Locked provinces still count.
    const GdsSeason* season = user ? ListedSeason(*user, romanceId) : nullptr;
    if (!season) return 0;
    int32_t sum = 0;
    for (const std::string& province : season->Provinces)
        sum = base::WrapAdd(sum, GetHistoryProvinceAllRewardsCount(province));
    return sum;
}

int32_t BookModelView::GetHistoryStageGainRewardsCount(std::string_view stageId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->HistoryStages) return 0;
    const Stage* record = user->HistoryStages->get(stageId);
    if (!record || record->Defaulted == StageStateEnum::None) return 0;
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!stage) return 0;
    const std::string item = RewardItemId();
    // The state is read as a set of bits. With two modes worth 10 and 20, a value of 1 gives 10, 2
    // gives 20 and 3 gives 30.
    const auto cleared = static_cast<uint32_t>(record->Defaulted);
    int32_t sum = 0;
    // Position 0 counts with bit 1, position 1 with bit 2; a third position whenever any bit is set.
    for (size_t i = 0; i < stage->ModesData.size(); ++i)
        if ((cleared & static_cast<uint32_t>(i + 1)) != 0)
            sum = base::WrapAdd(sum, GetHistoryStageRewardItemValue(item, stage->ModesData[i]));
    return sum;
}

int32_t BookModelView::GetHistoryProvinceGainRewardsCount(std::string_view romanceId, int32_t provinceIndex) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsSeason* season = user ? ListedSeason(*user, romanceId) : nullptr;
    if (!season || provinceIndex < 0 || static_cast<size_t>(provinceIndex) >= season->Provinces.size()) return 0;
    const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, season->Provinces[provinceIndex]);
    if (!province || Locked(*user, romanceId, provinceIndex)) return 0;
    int32_t sum = 0;
    for (size_t j = 0; j < province->Stages.size(); ++j) {
        // The first locked stage ends the sum: gains of 10 and 20 before a locked third stage give
        // 30, and a fourth is not asked about.
        if (Locked(*user, romanceId, provinceIndex, static_cast<int32_t>(j))) break;
        sum = base::WrapAdd(sum, GetHistoryStageGainRewardsCount(province->Stages[j]));
    }
    return sum;
}

int32_t BookModelView::GetHistoryRomanceGainRewardsCount(std::string_view romanceId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsSeason* season = user ? ListedSeason(*user, romanceId) : nullptr;
    if (!season) return 0;
    int32_t sum = 0;
    for (size_t i = 0; i < season->Provinces.size(); ++i) {
        // The province count already gives 0 for a locked province; the break also keeps out the
        // ones after it.
        if (Locked(*user, romanceId, static_cast<int32_t>(i))) break;
        sum = base::WrapAdd(sum, GetHistoryProvinceGainRewardsCount(romanceId, static_cast<int32_t>(i)));
    }
    return sum;
}
