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
#include "gamedata/store/GdsTableException.h"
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
class BasicAttrItem;
class Cost;

// The settings records read by a fixed id: property (named after its record class), table, record id, cache.
#define GDS_SETTING_RECORDS(X)                                                                                       \
    X(GdsSetting, IdSettingDictionary, "1", _gdsSetting)                                                             \
    X(GdsTitanSetting, IdTitanSettingDictionary, "1", _gdsTitanSetting)                                              \
    X(GdsChannelSetting, IdChannelSetting, "0", _gdsChannelSetting)                                                  \
    X(GdsArenaSetting, IdArenaSettingDictionary, "1", _gdsArenaSetting)                                              \
    X(GdsHistorySetting, IdHistorySettingDictionary, "1", _gdsHistorySetting)                                        \
    X(GdsHudSetting, IdHudSettingDictionary, "1", _gdsHudSetting)                                                    \
    X(GdsToad, IdToadDict, "1", _gdsToad)                                                                            \
    X(GdsSoundSetting, IdSoundSettingDictionary, "1", _gdsSoundSetting)                                              \
    X(GdsChallengeBattleSetting, IdChallengeBattleSettingDictionary, "1", _gdsChallengeBattleSetting)                \
    X(GdsEquipmentSetting, IdEquipmentSettingDictionary, "0", _gdsEquipmentSetting)                                  \
    X(GdsWorldBoss, IdWorldBossDictionary, "0", _gdsWorldBoss)                                                       \
    X(GdsTournamentSetting, IdTournamentSettingDictionary, "1", _gdsTournamentSetting)                               \
    X(GdsTalentSetting, IdTalentSettingDictionary, "0", _gdsTalentSetting)                                           \
    X(GdsCyclePackageDiscountSetting, IdCyclePackageDiscountSettingDictionary, "1", _gdsCyclePackageDiscountSetting) \
    X(GdsEquipmentExchangeEvent, IdEquipmentExchangeEventDictionary, "0", _gdsEquipmentExchangeEvent)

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
#define GDS_SETTING_CACHE(Property, Table, RecordId, Cache) static const ::Property* Cache;
    GDS_SETTING_RECORDS(GDS_SETTING_CACHE)
#undef GDS_SETTING_CACHE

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

    // Settings records read by their fixed id and kept until the reset. Each reads its table's record on first
    // use; before the table exists that is an InvalidOperationException, and a missing record is the table's
    // not-found error (nothing is cached then).
#define GDS_SETTING_PROPERTY(Property, Table, RecordId, Cache) static const ::Property* Property();
    GDS_SETTING_RECORDS(GDS_SETTING_PROPERTY)
#undef GDS_SETTING_PROPERTY

    // A building's level entry (its BasicAttr at level, counted from 0) and that entry's upgrade cost; a level
    // outside the list is an ArgumentOutOfRangeException.
    static const BasicAttrItem* GetGdsBuildingBasicAttrItem(BuildingEnum buildingEnum, int32_t level);
    static std::shared_ptr<Cost> GetGdsBuildingUpgradeCost(BuildingEnum buildingEnum, int32_t level);

    // The costs of a training camp entry (GdsTrainHero) or a forge entry (GdsItem); none for any other
    // building, without a lookup. An id missing from the building's table is the table's not-found error.
    static std::shared_ptr<Cost> GetGdsBuildingResearchCost(BuildingEnum buildingEnum, std::string_view id);
    static std::shared_ptr<Cost> GetGdsBuildingSkipResearchCost(BuildingEnum buildingEnum, std::string_view id);
    static std::shared_ptr<Cost> GetGdsBuildingCraftOrTrainCost(BuildingEnum buildingEnum, std::string_view id);
    static std::shared_ptr<Cost> GetGdsBuildingSkipCraftOrTrainCost(BuildingEnum buildingEnum, std::string_view id);

    static constexpr std::string_view UnknownPlayerIcon = "Common/Sprites/UnknownPlayer";
    static constexpr std::string_view TransparentPlaceholderIcon = "Common/Sprites/CommonTransparentPlaceholder";
    // The icon of an avatar part; an unknown id shows the unknown player as background (index 0) and
    // nothing as head or ornament.
    static std::string GetAvatarPath(std::string_view id, int32_t index);

    // Registers one record id for a store product; the kind of the first registration stays. A null product
    // id is an ArgumentException.
    static void AddSkuId(const std::optional<std::string>& sku, ChargeItemType chargeItemType, std::string_view id);
    // Fills the store-product lookup and GdsEquipmentBuff::GdsEquipmentBuffType (type text to enchant id)
    // from the deciphered derivation text.
    static void LoadDerivationTable(std::string_view str);

public:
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

    // As Init, for a server table whose rows build one by one: a row that fails is left out and the others still
    // load; then one GdsTableException names the table and every failed row with its error. Text that is not a
    // JSON object fails as a whole after the clear.
    template <class Map, class Factory>
    static void InitServerTable(std::string_view tableName, std::string_view data, Map& dictionary,
                                Factory&& getTFunc) {
        dictionary.clear();
        auto table = nlohmann::ordered_json::parse(data);
        if (!table.is_object()) throw GdsTableException(tableName, "the JSON table is not an object");
        std::string failures;
        for (const auto& [id, row] : table.items()) {
            try {
                if (!row.is_object()) throw InvalidOperationException("the row is not an object");
                dictionary.insert_or_assign(id, getTFunc(row));
            } catch (const std::exception& error) {
                if (!failures.empty()) failures += "; ";
                failures += "row \"" + id + "\": " + error.what();
            }
        }
        if (!failures.empty()) throw GdsTableException(tableName, failures);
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
