// Stage progress: campaign positions and their comparison, the furthest stages of the campaign and of a
// romance, the finish checks of stages, provinces, seasons and romances, and the history book's lists.

#include <algorithm>
#include <string>
#include <vector>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"

namespace {

using Position = ::SeasonProvinceStageInfo;
// The answer when no stage record counts: the first stage of the first province of season 1.
constexpr Position DefaultPosition{1, 1, 1};

// The furthest position of the records that count; the first of equal values stays.
template <class Counts>
const Position* Furthest(const Dict<Stage>& stages, Counts counts) {
    const Position* kept = nullptr;
    for (const auto& [id, stage] : stages) {
        if (!counts(id, stage)) continue;
        const Position* position = UserData::GetSeasonProvinceStageInfo(id);
        if (!position) continue;
        // While nothing is kept, the null pointer has the value 0, so the first position with a
        // positive value is taken. The comparison must stay strict for the first of equal values
        // to remain.
        if (UserData::GetSeasonProvinceStageInfoValue(position) > UserData::GetSeasonProvinceStageInfoValue(kept))
            kept = position;
    }
    return kept;
}

// The season's number; 0 for an id that is not one.
int32_t SeasonNumber(std::string_view id) { return base::TryParseInt32(id).value_or(0); }

// Whether the stage's battle layout has enemies or a boss: a stage without is a story stage.
bool HasBattle(std::string_view stageId) {
    // A stage or battle layout without a record counts as having no battle, so
    // FinishCurrentProvince passes over it.
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!stage) return false;
    const GdsBattleView* view = OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleView);
    return view && (!view->Enemies.empty() || !view->BossId.empty());
}

}  // namespace

// Maps each stage id to its position, built on first use and kept from then on. While the season
// table is not loaded the map stays empty, and a later call tries again.
const OrderedMap<std::string, ::SeasonProvinceStageInfo>& UserData::SeasonProvinceStageInfoDictionary() {
    if (!_seasonProvinceStageInfoDictionary.empty() || !GdsManager::IdSeasonDictionary)
        return _seasonProvinceStageInfoDictionary;
    for (const auto& [seasonId, season] : *GdsManager::IdSeasonDictionary) {
        if (!season) continue;
        const int32_t seasonNumber = SeasonNumber(seasonId);
        for (size_t p = 0; p < season->Provinces.size(); ++p) {
            const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, season->Provinces[p]);
            // A skipped province still uses up its number, because p counts places in the season's
            // list.
            if (!province) continue;
            // Provinces and stages are numbered from 1: the third stage of the first province of
            // season "2" is {2, 1, 3}. A stage listed more than once keeps the last position
            // written.
            for (size_t s = 0; s < province->Stages.size(); ++s)
                _seasonProvinceStageInfoDictionary.insert_or_assign(
                    province->Stages[s],
                    Position{seasonNumber, static_cast<int32_t>(p + 1), static_cast<int32_t>(s + 1)});
        }
    }
    return _seasonProvinceStageInfoDictionary;
}

// Folds a position into one comparable number: {2, 3, 7} gives 20000 + 300 + 7 = 20307. The order
// is right only while provinces and stages stay below 100. Null gives 0, which ranks below every
// position with positive numbers.
int32_t UserData::GetSeasonProvinceStageInfoValue(const ::SeasonProvinceStageInfo* info) {
    if (!info) return 0;
    return base::WrapAdd(base::WrapAdd(base::WrapMul(info->Season, 10000), base::WrapMul(info->Province, 100)),
                         info->Stage);
}

// The pointer refers to the shared position table, not to a copy, and is null for a stage that no
// known season contains.
const ::SeasonProvinceStageInfo* UserData::GetSeasonProvinceStageInfo(std::string_view stageId) {
    const auto& table = SeasonProvinceStageInfoDictionary();
    auto it = table.find(stageId);
    return it == table.end() ? nullptr : &it->second;
}

::SeasonProvinceStageInfo UserData::SeasonProvinceStageInfo() {
    // This form creates Stages if it is absent and counts every record, whether or not the stage
    // has stars.
    if (!Stages) Stages.emplace();
    const Position* kept = Furthest(*Stages, [](const std::string&, const Stage&) { return true; });
    return kept ? *kept : DefaultPosition;
}

::SeasonProvinceStageInfo UserData::GetSeasonProvinceStageInfo(UserData& userData, GdsEnumStageMode stageMode) {
    // Unlike the form without arguments, this one leaves the user data unchanged and counts only
    // stages with stars in the given mode.
    if (!userData.Stages || userData.Stages->empty()) return DefaultPosition;
    const std::string_view mode = Stage::ModeKey(stageMode);
    const Position* kept =
        Furthest(*userData.Stages, [mode](const std::string&, const Stage& stage) { return stage.HasStars(mode); });
    return kept ? *kept : DefaultPosition;
}

::SeasonProvinceStageInfo UserData::RomanceProvinceStageInfo(std::string_view romanceId, GdsEnumStageMode stageMode) {
    if (!HistoryStages) HistoryStages.emplace();
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, romanceId);
    if (!romance) return DefaultPosition;
    // HistoryStages is not divided by romance, so the stages of this romance's chapter are
    // gathered first and serve as a filter on the records.
    StringSet chapterStages;
    if (const GdsSeason* chapter = OptionalRecord(GdsManager::IdSeasonDictionary, romance->Chapter)) {
        for (const std::string& provinceId : chapter->Provinces)
            if (const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, provinceId))
                chapterStages.insert(province->Stages.begin(), province->Stages.end());
    }
    const std::string_view mode = Stage::ModeKey(stageMode);
    const Position* kept = Furthest(*HistoryStages, [&](const std::string& id, const Stage& stage) {
        return chapterStages.contains(id) && stage.HasStars(mode);
    });
    // With no counted stage, the romance begins at the first stage of its own chapter. Only an
    // unknown romance falls back to DefaultPosition.
    return kept ? *kept : Position{SeasonNumber(romance->Chapter), 1, 1};
}

bool UserData::FinishCurrentProvince(const UserData& userData, std::string_view provinceId, bool history,
                                     GdsEnumStageMode stageMode) {
    const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, provinceId);
    if (!province) return false;
    // The search runs from the end, so the last stage with a battle decides and story stages after
    // it are ignored. If a province ends with a battle, then a story stage, stars on the battle
    // finish it. A province without any battle never counts as finished.
    auto deciding = std::find_if(province->Stages.rbegin(), province->Stages.rend(),
                                 [](const std::string& stageId) { return HasBattle(stageId); });
    if (deciding == province->Stages.rend()) return false;
    const Stage* stage = FindStageRecord(history ? userData.HistoryStages : userData.Stages, *deciding);
    return stage && stage->HasStars(Stage::ModeKey(stageMode));
}

bool UserData::FinishCurrentSeason(const UserData& userData, std::string_view seasonId, GdsEnumStageMode stageMode) {
    const GdsSeason* season = OptionalRecord(GdsManager::IdSeasonDictionary, seasonId);
    if (!season || season->Provinces.empty()) return false;
    // Only the last province is tested; unfinished earlier provinces do not change the answer.
    return FinishCurrentProvince(userData, season->Provinces.back(), false, stageMode);
}

// Works like FinishCurrentSeason for the season named as the romance's chapter, but passes true
// for history, so the stars are read from HistoryStages.
bool UserData::FinishCurrentRomance(const UserData& userData, std::string_view romanceId, GdsEnumStageMode stageMode) {
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, romanceId);
    if (!romance) return false;
    const GdsSeason* chapter = OptionalRecord(GdsManager::IdSeasonDictionary, romance->Chapter);
    if (!chapter || chapter->Provinces.empty()) return false;
    return FinishCurrentProvince(userData, chapter->Provinces.back(), true, stageMode);
}

// The mode arrives as a key string and goes to HasStars as it is, while the other checks translate
// an enum with ModeKey. Stars alone are not enough here: the record's Defaulted must also differ
// from None.
bool UserData::CurrentStageFinishModes(const UserData& userData, std::string_view stageId, std::string_view modesName,
                                       bool history) {
    if (modesName.empty()) return false;
    const Stage* stage = FindStageRecord(history ? userData.HistoryStages : userData.Stages, stageId);
    return stage && stage->Defaulted != StageStateEnum::None && stage->HasStars(modesName);
}

const std::vector<HistoryLetter*>& UserData::GetHistoryLetterList() {
    if (!HistoryLetters) {
        historyLetterList.clear();
        return historyLetterList;
    }
    // The sorted list is reused while its size matches the number of letters, and rebuilt when the
    // sizes differ.
    if (HistoryLetters->size() == historyLetterList.size()) return historyLetterList;
    historyLetterList.clear();
    // The list holds pointers into HistoryLetters, so they stay usable only while those entries
    // exist.
    for (auto& [id, letter] : *HistoryLetters) historyLetterList.push_back(&letter);
    // Ids are decimal numbers; one that is not sorts as 0.
    std::stable_sort(historyLetterList.begin(), historyLetterList.end(),
                     [](const HistoryLetter* a, const HistoryLetter* b) {
                         // Comparing numbers puts "10" ahead of "9", where comparing text would do
                         // the reverse. Higher ids come first.
                         return base::TryParseInt64(a->Id).value_or(0) > base::TryParseInt64(b->Id).value_or(0);
                     });
    return historyLetterList;
}

// Replaces the visible list with the known romances sorted by Order; romances with equal Order
// keep the sequence they were given in. Ids without a record are dropped, and a null argument just
// empties the list.
void UserData::InitRomance(const std::vector<std::string>* romanceIds) {
    VisibleHistoryList.clear();
    if (!romanceIds) return;
    std::vector<std::pair<int32_t, std::string>> known;
    for (const std::string& id : *romanceIds)
        if (const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, id))
            known.emplace_back(romance->Order, id);
    std::stable_sort(known.begin(), known.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, id] : known) VisibleHistoryList.push_back(std::move(id));
}
