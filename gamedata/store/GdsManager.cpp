/*
 * Starts the load of the design tables, counts the fetches still open and runs the after-load
 * steps when the last one has reported. The calls go in the order InitAsync, StartInit,
 * InitBinaryDataAsync, EndInit; the load can finish inside EndInit or inside a later fetch report,
 * whichever finds the counter at zero with the start flag set. Exceptions from fetches and
 * after-load steps are kept as failures by table name, so one bad table does not stop the others.
 * ResetStaticFields drops all of this state and makes reports from older fetches count for
 * nothing.
 */
#include "gamedata/store/GdsManager.h"

#include <exception>

#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManagerTables.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "gamedata/store/GdsRuleLookups.h"
#include "gamedata/store/RequiredRecord.h"

GdsManager::ServerTable<GdsOneTimePackage> GdsManager::IdOneTimePackageDictionary;
GdsManager::ServerTable<GdsOneTimePackageUi> GdsManager::IdOneTimePackageUiDictionary;
GdsManager::ServerTable<GdsSku> GdsManager::IdSkuDictionary;
GdsManager::ServerTable<GdsYieldMail> GdsManager::IdYieldMailDictionary;
GdsManager::ServerTable<GdsCyclePackage> GdsManager::IdCyclePackageDictionary;
GdsManager::ServerTable<GdsPopupMail> GdsManager::IdPopupMail;
GdsManager::ServerTable<GdsAchievementPackage> GdsManager::IdAchievementPackageDictionary;
StringMap<std::pair<ChargeItemType, std::vector<std::string>>> GdsManager::SkuChargeItemTypeDict;

// Both point into lists held by building records, so they are valid only as long as the Building
// table keeps those records.
const std::vector<std::string>* GdsManager::FullCraftItemPlans = nullptr;
const std::vector<std::string>* GdsManager::FullTrainHeroPlans = nullptr;

// The same settings list drives these cache definitions, the getters and the reset, so an entry
// added to it gets all three.
#define GDS_SETTING_CACHE(Property, Table, RecordId, Cache) const ::Property* GdsManager::Cache = nullptr;
GDS_SETTING_RECORDS(GDS_SETTING_CACHE)
#undef GDS_SETTING_CACHE

std::shared_ptr<::GdsLanguage> GdsManager::GdsLanguage;
const ::GdsAllianceWarSetting* GdsManager::GdsAllianceWarSetting = nullptr;

bool GdsManager::_allStartInit = false;
int32_t GdsManager::_notCompleteInitNumber = 0;
GdsTextFetcher GdsManager::_getJsonStringFunc;
Event<> GdsManager::GdsLoadCompleteEvent;

std::vector<GdsManager::LoadFailure> GdsManager::failures_;
// Raised by each reset and never set back, so a report that carries an older number can be told
// apart.
uint64_t GdsManager::generation_ = 0;
std::optional<EventToken> GdsManager::otherInitToken_;

namespace {

// Walks a table and runs each record's own after-load step, for record types that have one.
template <class T>
void InitEachRecord(const GdsDataDictionary<T>* table) {
    // A record type without Init compiles to an empty function. Walking the ids through
    // MutableItem decodes records not yet cached, and nil records are skipped.
    if constexpr (requires(T & record) { record.Init(); }) {
        if (table == nullptr) return;
        for (const auto& id : table->Keys())
            if (T* record = table->MutableItem(id)) record->Init();
    }
}

// A record class's static after-load step, for classes that have one.
template <class P>
void RunStaticInit() {
    if constexpr (requires { P::Init(); }) P::Init();
}

// The list at a position of a building's CraftItems lists, the record's own list.
const std::vector<std::string>* CraftItemsAt(const GdsBuilding* building, size_t position) {
    if (building == nullptr) throw InvalidOperationException("the building record is empty");
    const ExtraAttrItem* item = building->GetExtraAttr(ExtraAttrEnum::CraftItems);
    if (item == nullptr) throw KeyNotFoundException("building " + building->Id + " has no CraftItems attribute");
    const auto* lists = item->DataListList();
    if (lists == nullptr)
        throw InvalidOperationException("the CraftItems attribute of building " + building->Id +
                                        " is not a list of id lists");
    if (position >= lists->size())
        throw IndexOutOfRangeException("the CraftItems attribute of building " + building->Id + " has " +
                                       std::to_string(lists->size()) + " lists; list " + std::to_string(position) +
                                       " is needed");
    return &(*lists)[position];
}

}  // namespace

const std::array<std::string_view, GdsManager::TableCount>& GdsManager::TableNames() {
#define GDS_TABLE_NAME(TableName, RecordClass, Member) #TableName,
    // The names follow the order of the table list. More names than TableCount would not compile;
    // fewer would leave empty names at the end.
    static const std::array<std::string_view, TableCount> names{GDS_DESIGN_TABLES(GDS_TABLE_NAME)};
#undef GDS_TABLE_NAME
    return names;
}

const std::vector<GdsManager::LoadFailure>& GdsManager::LoadFailures() { return failures_; }

std::string GdsManager::LoadErrorText() {
    std::string text;
    for (const auto& failure : failures_) {
        if (!text.empty()) text += '\n';
        text += failure.Message;
    }
    return text;
}

void GdsManager::RecordFailure(std::string_view tableName, std::string_view message) {
    std::string text(message);
    // Adds the prefix only where the message does not start with it: "bad row" for Skill becomes
    // "table Skill: bad row", and that text passed in again stays as it is.
    if (text.rfind("table " + std::string(tableName) + ": ", 0) != 0)
        text = "table " + std::string(tableName) + ": " + text;
    // The building step can run twice in one load and fail the same way both times; the failure is
    // listed once.
    for (const auto& failure : failures_)
        if (failure.TableName == tableName && failure.Message == text) return;
    failures_.push_back({std::string(tableName), std::move(text)});
}

// A throw ends only this step, and the caller goes on with the next one. Exceptions not derived
// from std::exception pass through.
template <class Step>
void GdsManager::Guarded(std::string_view tableName, Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        RecordFailure(tableName, error.what());
    }
}

namespace {
template <class Data>
std::function<void(Data)> CountedReport(uint64_t generation, const uint64_t& currentGeneration, std::string tableName,
                                        bool isLoadBinaryData, std::function<void(Data)> tableCallback,
                                        void (*fail)(std::string_view, std::string_view), int32_t& pending,
                                        void (*check)(bool)) {
    // Shared by all copies of the callback: the fetcher holds one copy and the catch branch in
    // InitBinaryDataAsync calls another, yet the fetch must be counted down once.
    auto reported = std::make_shared<bool>(false);
    return [=, &currentGeneration, &pending](Data data) {
        // A repeated report, or one from before a reset, returns before it touches the table or
        // the counter.
        if (*reported || generation != currentGeneration) return;
        *reported = true;
        try {
            tableCallback(std::move(data));
        } catch (const std::exception& error) {
            fail(tableName, error.what());
        }
        // Counted down after the table has taken its data, and also when that failed; otherwise
        // the load would finish too early or not at all. The check comes last, so the final report
        // runs the after-load steps itself.
        --pending;
        check(isLoadBinaryData);
    };
}
}  // namespace

GdsTextCallback GdsManager::CountedTextReport(std::string tableName, bool isLoadBinaryData,
                                              std::function<void(std::string)> tableCallback) {
    // The first generation_ is copied as the number at the start of the fetch; the second is bound
    // by reference and read again when the data arrives.
    return CountedReport<std::string>(generation_, generation_, std::move(tableName), isLoadBinaryData,
                                      std::move(tableCallback), &RecordFailure, _notCompleteInitNumber,
                                      &CheckedPostGdsLoadCompleteEvent);
}

GdsBinaryCallback GdsManager::CountedBinaryReport(std::string tableName,
                                                  std::function<void(std::vector<uint8_t>)> tableCallback) {
    return CountedReport<std::vector<uint8_t>>(generation_, generation_, std::move(tableName), true,
                                               std::move(tableCallback), &RecordFailure, _notCompleteInitNumber,
                                               &CheckedPostGdsLoadCompleteEvent);
}

// Zeroes the counter, so it has to run before any fetch is started. The old subscription is
// removed first, so repeated calls leave OtherInit subscribed once.
void GdsManager::InitAsync(GdsTextFetcher getJsonStringFunc) {
    _getJsonStringFunc = std::move(getJsonStringFunc);
    _notCompleteInitNumber = 0;
    _allStartInit = false;
    failures_.clear();
    if (otherInitToken_) GdsLoadCompleteEvent.Remove(*otherInitToken_);
    otherInitToken_ = GdsLoadCompleteEvent.Add(&GdsManager::OtherInit);
}

void GdsManager::StartInit() { _allStartInit = false; }

// With both fetchers given, the text one wins: binary stays empty, and a table picks JSON only
// when it gets no binary fetcher.
void GdsManager::InitBinaryDataAsync(GdsBinaryFetcher loadBinaryFunc, GdsTextFetcher loadJsonFunc) {
    if (!loadBinaryFunc && !loadJsonFunc)
        throw ArgumentException("one of the binary and text fetchers must be given", "loadBinaryFunc");
    GdsBinaryFetcher binary;
    GdsTextFetcher text;
    // The counting wrapper: counts the fetch up, and its report down after the table has its data.
    if (loadJsonFunc) {
        text = [fetch = std::move(loadJsonFunc)](const std::string& tableName, GdsTextCallback done) {
            // Counted before the fetch starts, because the fetcher may report before it returns.
            ++_notCompleteInitNumber;
            auto report = CountedTextReport(tableName, false, std::move(done));
            try {
                fetch(tableName, report);
            } catch (const std::exception& error) {
                // Recorded before the empty report, so the fetcher's own error is listed ahead of
                // any error the empty text causes. If the fetcher had already reported before
                // throwing, the extra report does nothing.
                RecordFailure(tableName, error.what());
                report({});
            }
        };
    } else {
        binary = [fetch = std::move(loadBinaryFunc)](const std::string& tableName, GdsBinaryCallback done) {
            ++_notCompleteInitNumber;
            auto report = CountedBinaryReport(tableName, std::move(done));
            try {
                fetch(tableName, report);
            } catch (const std::exception& error) {
                RecordFailure(tableName, error.what());
                report({});
            }
        };
    }
    // A table fetches in its constructor, so creating the tables is what starts the loads.
    for (auto create : {&CreateTablesA, &CreateTablesB, &CreateTablesC, &CreateTablesD}) create(binary, text);
}

// Needed even when every fetch has reported already, since those reports found the flag unset. The
// argument should match the fetcher kind used, as this call may be the one that picks the finish
// steps.
void GdsManager::EndInit(bool isLoadBinaryData) {
    _allStartInit = true;
    CheckedPostGdsLoadCompleteEvent(isLoadBinaryData);
}

void GdsManager::CheckedPostGdsLoadCompleteEvent(bool isLoadBinaryData) {
    // With a fetcher that answers at once the counter goes 0, 1, 0 for each table; without the
    // flag the load would count as finished after the first one.
    if (!_allStartInit || _notCompleteInitNumber != 0) return;
    if (isLoadBinaryData)
        loadBinaryDataFinish();
    else
        LoadJsonDataFinish();
    // Installed before the event, so listeners already find the rule lookups in place. OtherInit
    // is one of those listeners.
    GdsRuleLookups::Install();
    if (GdsLoadCompleteEvent.Count() > 0) GdsLoadCompleteEvent.Invoke();
}

void GdsManager::loadBinaryDataFinish() { Guarded("Building", InitBuildingData); }

// Only the JSON path runs Init on the buff and skill records. Each step is guarded separately, so
// a failing building does not keep the buffs and skills from being completed.
void GdsManager::LoadJsonDataFinish() {
    Guarded("Building", InitBuildingData);
    Guarded("BattleBuff", [] { InitEachRecord(IdBattleBuffDictionary.get()); });
    Guarded("Skill", [] { InitEachRecord(IdSkillDictionary.get()); });
}

const GdsBuilding* GdsManager::GetGdsBuilding(BuildingEnum buildingEnum) {
    if (!IdBuildingDictionary) throw InvalidOperationException("the Building table has not been created");
    // Building records are keyed by the enum's number in decimal: a value of 12 is looked up as
    // "12".
    return &RequiredRecord(IdBuildingDictionary, std::to_string(static_cast<int32_t>(buildingEnum)));
}

void GdsManager::InitBuildingData() {
    // A list already set stays, so running this again changes nothing.
    if (FullCraftItemPlans == nullptr) FullCraftItemPlans = CraftItemsAt(GetGdsBuilding(BuildingEnum::Forge), 27);
    if (FullTrainHeroPlans == nullptr)
        FullTrainHeroPlans = CraftItemsAt(GetGdsBuilding(BuildingEnum::TrainingCamp), 20);
}

void GdsManager::OtherInit() {
    Guarded("Building", InitBuildingData);
    Guarded("PawnParameter", [] { RunStaticInit<::GdsPawnParameter>(); });
    // Tells each equipment record which suit it belongs to. Without either table the step is
    // skipped silently; an equipment id the table lacks ends the walk with a recorded failure.
    Guarded("EquipmentSuit", [] {
        if (!IdEquipmentSuitDictionary || !IdEquipmentDictionary) return;
        for (auto [suitId, suit] : *IdEquipmentSuitDictionary) {
            if (suit == nullptr) continue;
            for (const auto& equipmentId : suit->SuitPartEquipmentDict)
                if (auto* equipment = IdEquipmentDictionary->MutableItem(equipmentId)) equipment->Init(suitId);
        }
    });
    // Unsubscribes itself, so it runs once for each InitAsync.
    if (otherInitToken_) {
        GdsLoadCompleteEvent.Remove(*otherInitToken_);
        otherInitToken_.reset();
    }
}

// Besides the tables, every pointer into their records has to be dropped here: the two plan lists
// and the settings caches would otherwise outlive what they point to.
void GdsManager::ResetStaticFields() {
    for (auto clear : {&ClearTablesA, &ClearTablesB, &ClearTablesC, &ClearTablesD}) clear();
    IdOneTimePackageDictionary.clear();
    IdOneTimePackageUiDictionary.clear();
    IdSkuDictionary.clear();
    IdYieldMailDictionary.clear();
    IdCyclePackageDictionary.clear();
    IdPopupMail.clear();
    IdAchievementPackageDictionary.clear();
    SkuChargeItemTypeDict.clear();
    GdsEquipmentBuff::ResetStaticFields();  // filled by the load, so emptied with it
    GdsRuleLookups::Clear();

    FullCraftItemPlans = nullptr;
    FullTrainHeroPlans = nullptr;
    GdsLoadCompleteEvent.Clear();
    // The event has just dropped its listeners, so the token is forgotten without a Remove.
    otherInitToken_.reset();
    GdsLanguage.reset();
    GdsAllianceWarSetting = nullptr;
    _getJsonStringFunc = nullptr;
#define GDS_SETTING_RESET(Property, Table, RecordId, Cache) Cache = nullptr;
    GDS_SETTING_RECORDS(GDS_SETTING_RESET)
#undef GDS_SETTING_RESET

    _allStartInit = false;
    _notCompleteInitNumber = 0;
    failures_.clear();
    ++generation_;  // fetches still in flight from before the reset report to nobody
}
