#pragma once
// Small records that live only on the device, as compact JSON files in the folder "CommonPersistentData" of
// the application's data folder. The one record is the event-tower pop-up record: when each tower's pop-up
// was last shown (server seconds), so the forced pop-up queue shows it at most once per its interval.
//
// First use reads the file; a missing or damaged file gives an empty record, which is saved at once. A write
// that fails (a full disk, a folder that cannot be made) is logged and leaves the record working in memory.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "player/records/RecordMaps.h"

class PersistentDataBase {
public:
    virtual ~PersistentDataBase() = default;
    // Saves the record to its file.
    virtual void Update() = 0;

protected:
    // Writes the record's JSON text to RootPath + "/" + fileName, making the folder when missing; false when
    // it could not be written (one error line).
    bool Update(std::string_view fileName) const;
    virtual nlohmann::ordered_json ToJson() const = 0;
};

class EventTowerPersistentData : public PersistentDataBase {
public:
    // Event tower id -> when its pop-up was last shown.
    Dict<int64_t> EventTowerPopupTime;  // "popup_time"

    void Update() override;
    nlohmann::ordered_json ToJson() const override;
    // The record of a file's text; none when the text is not such a record.
    static std::optional<EventTowerPersistentData> FromText(std::string_view text);
};

class CommonPersistentData {
public:
    static constexpr const char* FolderName = "CommonPersistentData";
    static constexpr const char* EventTowerFileName = "EventTower.txt";

    // The data folder + "/CommonPersistentData"; none without a data folder.
    static std::optional<std::filesystem::path> RootPath();
    // The cached record, read (or made and saved) on first use.
    static ::EventTowerPersistentData& EventTowerPersistentData();
    // Deletes the folder with everything in it.
    static void DeleteAll();
    // Forgets the cached record; the file stays.
    static void ResetStaticFields() { _eventTower.reset(); }

private:
    static inline std::unique_ptr<::EventTowerPersistentData> _eventTower;
};
