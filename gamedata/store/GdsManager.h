#pragma once
// The static registry of the design data: the 118 design tables (GdsTableList.h), the seven server-sent
// tables, the cached single records and the start-up load that fetches every table, waits for all of them,
// runs the finish step and raises GdsLoadCompleteEvent once.
//
// A table whose fetch callback fails (a malformed file, a duplicate id, a row that does not build) is counted
// down like any other, its failure is kept in LoadFailures() with the table's name, and the load still
// completes, so the start-up never waits for a table that can no longer arrive.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "base/Exceptions.h"
#include "base/OrderedMap.h"
#include "base/StringHash.h"
#include "gamedata/store/ChargeItemType.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "gamedata/store/GdsTableList.h"

// Record classes, declared here so this header stays light; include a record's own header to use it.
#define GDS_DECLARE_RECORD(TableName, RecordClass, Member) class RecordClass;
GDS_DESIGN_TABLES(GDS_DECLARE_RECORD)
#undef GDS_DECLARE_RECORD
class GdsOneTimePackage;
class GdsOneTimePackageUi;
class GdsSku;
class GdsYieldMail;
class GdsCyclePackage;
class GdsPopupMail;
class GdsAchievementPackage;
class GdsLanguage;
enum class BuildingEnum : int32_t;

class GdsManager {
public:
    static constexpr std::string_view ChannelKey = "0";
    static constexpr std::string_view PreloadChannelKey = "0";
    static constexpr std::string_view DerivationTableFileName = "Derivation.txt";
    static constexpr size_t TableCount = 118;

#define GDS_TABLE_MEMBER(TableName, RecordClass, Member) \
    static std::unique_ptr<GdsDataDictionary<::RecordClass>> Member;
    GDS_DESIGN_TABLES(GDS_TABLE_MEMBER)
#undef GDS_TABLE_MEMBER

    // The table names in creation order.
    static const std::array<std::string_view, TableCount>& TableNames();

    // Server-sent tables, filled through Init by the server-table loading step.
    template <class T>
    using ServerTable = OrderedMap<std::string, std::shared_ptr<T>>;
    static ServerTable<GdsOneTimePackage> IdOneTimePackageDictionary;
    static ServerTable<GdsOneTimePackageUi> IdOneTimePackageUiDictionary;
    static ServerTable<GdsSku> IdSkuDictionary;
    static ServerTable<GdsYieldMail> IdYieldMailDictionary;
    static ServerTable<GdsCyclePackage> IdCyclePackageDictionary;
    static ServerTable<GdsPopupMail> IdPopupMail;
    static ServerTable<GdsAchievementPackage> IdAchievementPackageDictionary;

    // Store product id -> (offer kind, ids of the records that carry it, in order of registration).
    static StringMap<std::pair<ChargeItemType, std::vector<std::string>>> SkuChargeItemTypeDict;

    // Per-level entry ids of the forge and the training camp: the building records' own lists.
    static const std::vector<std::string>* FullCraftItemPlans;
    static const std::vector<std::string>* FullTrainHeroPlans;

    // Cached single records, unset until first read.
    static const ::GdsSetting* _gdsSetting;
    static const ::GdsTitanSetting* _gdsTitanSetting;
    static const ::GdsChannelSetting* _gdsChannelSetting;
    static const ::GdsArenaSetting* _gdsArenaSetting;
    static const ::GdsHistorySetting* _gdsHistorySetting;
    static const ::GdsHudSetting* _gdsHudSetting;
    static const ::GdsToad* _gdsToad;
    static const ::GdsSoundSetting* _gdsSoundSetting;
    static const ::GdsChallengeBattleSetting* _gdsChallengeBattleSetting;
    static const ::GdsEquipmentSetting* _gdsEquipmentSetting;
    static const ::GdsWorldBoss* _gdsWorldBoss;
    static const ::GdsTournamentSetting* _gdsTournamentSetting;
    static const ::GdsTalentSetting* _gdsTalentSetting;
    static const ::GdsCyclePackageDiscountSetting* _gdsCyclePackageDiscountSetting;
    static const ::GdsEquipmentExchangeEvent* _gdsEquipmentExchangeEvent;

    // Held for the language and login steps; the registry only resets them.
    static std::shared_ptr<::GdsLanguage> GdsLanguage;
    static const ::GdsAllianceWarSetting* GdsAllianceWarSetting;

    static bool _allStartInit;
    static int32_t _notCompleteInitNumber;
    static GdsTextFetcher _getJsonStringFunc;

    // Raised once per load, when every table has been requested and none is pending.
    static Event<> GdsLoadCompleteEvent;

    // A table that failed during the current load.
    struct LoadFailure {
        std::string TableName;
        std::string Message;
    };
    static const std::vector<LoadFailure>& LoadFailures();
    // One line per failure ("table Hero: ..."), empty when the load had none.
    static std::string LoadErrorText();

    static void InitAsync(GdsTextFetcher getJsonStringFunc);
    static void StartInit();
    // Creates every design table. With a text fetcher every table reads JSON (a binary fetcher beside it is
    // ignored); else, with a binary fetcher, every table reads its binary file.
    static void InitBinaryDataAsync(GdsBinaryFetcher loadBinaryFunc, GdsTextFetcher loadJsonFunc);
    static void EndInit(bool isLoadBinaryData);
    static void CheckedPostGdsLoadCompleteEvent(bool isLoadBinaryData);
    static void loadBinaryDataFinish();
    static void LoadJsonDataFinish();
    static void InitBuildingData();
    static void OtherInit();
    static void ResetStaticFields();

    // The building record of a kind (its id is the kind's number in decimal).
    static const GdsBuilding* GetGdsBuilding(BuildingEnum buildingEnum);

    // The first record, in file order, whose A/B group is empty or one of the player's groups; none when
    // the group list or the table is absent, or no record matches.
    template <class T>
    static const T* GetDataByUserGroup(const std::vector<std::string>* playerGroup, const GdsDataDictionary<T>* data) {
        if (playerGroup == nullptr || data == nullptr) return nullptr;
        for (auto [id, record] : *data) {
            if (record == nullptr) continue;
            if (record->ABGroup.empty()) return record;
            for (const auto& group : *playerGroup)
                if (record->ABGroup == group) return record;
        }
        return nullptr;
    }

    // Clears the map, then adds one record per property of the JSON object, in text order. Text that is not
    // JSON fails after the clear; a failing row leaves the rows before it.
    template <class Map, class Factory>
    static void Init(std::string_view data, Map& dictionary, Factory&& getTFunc) {
        dictionary.clear();
        FillFromJson(data, dictionary, getTFunc);
    }

    // Loads a JSON table by name into a plain map through the stored text fetcher, counting as one
    // outstanding table load; a failure is recorded like a table's and still counts the load down.
    template <class Map, class Factory>
    static void InitDictionary(const std::string& fileName, Map& dictionary, Factory getTFunc) {
        if (!_getJsonStringFunc)
            throw InvalidOperationException("GdsManager::InitAsync has not stored a text fetcher.");
        ++_notCompleteInitNumber;
        dictionary.clear();
        _getJsonStringFunc(fileName, CountedTextReport(fileName, false, [&dictionary, getTFunc](std::string text) {
                               FillFromJson(text, dictionary, getTFunc);
                           }));
    }

private:
    template <class Map, class Factory>
    static void FillFromJson(std::string_view data, Map& dictionary, Factory& getTFunc) {
        auto table = nlohmann::ordered_json::parse(data);
        if (!table.is_object()) throw InvalidOperationException("The JSON table is not an object.");
        for (const auto& [id, row] : table.items()) {
            if (!row.is_object()) throw InvalidOperationException("Row \"" + id + "\" is not an object.");
            dictionary.insert_or_assign(id, getTFunc(row));
        }
    }

    // The completion callback of one counted fetch: hands the data to the table, records a failure, counts
    // down once (a second report is ignored) and runs the completion check.
    static GdsTextCallback CountedTextReport(std::string tableName, bool isLoadBinaryData,
                                             std::function<void(std::string)> tableCallback);
    static GdsBinaryCallback CountedBinaryReport(std::string tableName,
                                                 std::function<void(std::vector<uint8_t>)> tableCallback);
    static void RecordFailure(std::string_view tableName, std::string_view message);
    template <class Step>
    static void Guarded(std::string_view tableName, Step&& step);

    static std::vector<LoadFailure> failures_;
    static uint64_t generation_;  // a report from a load before the last reset is ignored
    static std::optional<EventToken> otherInitToken_;
};
