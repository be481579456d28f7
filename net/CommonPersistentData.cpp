/*
 * Keeps one record cached in a static pointer and mirrors it to a JSON file in the data folder.
 * The first access fills the cache from the file or with an empty record, and later accesses
 * return that same object. Callers change it in place and then call its Update; until they do, the
 * change is only in memory. Each save writes the whole record again, and the data folder is looked
 * up anew for each load, save and delete.
 */
#include "net/CommonPersistentData.h"

#include <system_error>

#include "net/LoginManager.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;

bool PersistentDataBase::Update(std::string_view fileName) const {
    const std::optional<fs::path> root = CommonPersistentData::RootPath();
    if (!root) {
        engine::Log::Error("CommonPersistentData: no data folder; " + std::string(fileName) + " is not saved");
        return false;
    }
    // The error-code overloads report instead of throwing, so a failure here ends as a log line
    // and false.
    std::error_code ec;
    fs::create_directories(*root, ec);
    if (ec || !fs::is_directory(*root, ec)) {
        engine::Log::Error("CommonPersistentData: the folder " + root->string() + " cannot be made; " +
                           std::string(fileName) + " is not saved");
        return false;
    }
    // WriteAtomic logs its own failure.
    return engine::Files::WriteAtomic(*root / fs::path(std::string(fileName)), ToJson().dump());
}

void EventTowerPersistentData::Update() { PersistentDataBase::Update(CommonPersistentData::EventTowerFileName); }

nlohmann::ordered_json EventTowerPersistentData::ToJson() const {
    nlohmann::ordered_json times = nlohmann::ordered_json::object();
    for (const auto& [id, time] : EventTowerPopupTime) times[id] = time;
    return nlohmann::ordered_json{{"popup_time", std::move(times)}};
}

std::optional<EventTowerPersistentData> EventTowerPersistentData::FromText(std::string_view text) {
    // With exceptions switched off, a text that does not parse gives a discarded value. That is
    // not an object, so it leaves through the same test as an array or a number.
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    EventTowerPersistentData record;
    auto it = parsed.find("popup_time");
    // A missing or null "popup_time" is an empty record, not a damaged one, so the caller does not
    // rewrite the file for it.
    if (it == parsed.end() || it->is_null()) return record;
    try {
        record_json::ReadChecked(*it, record.EventTowerPopupTime);
    } catch (const record_json::JsonReadError&) {
        return std::nullopt;
    }
    return record;
}

std::optional<fs::path> CommonPersistentData::RootPath() {
    const std::optional<fs::path> data = LoginManager::DataFolder();
    if (!data) return std::nullopt;
    return *data / FolderName;
}

EventTowerPersistentData& CommonPersistentData::EventTowerPersistentData() {
    if (_eventTower) return *_eventTower;
    std::optional<::EventTowerPersistentData> read;
    if (const std::optional<fs::path> root = RootPath()) {
        const fs::path file = *root / EventTowerFileName;
        std::error_code ec;
        if (fs::is_regular_file(file, ec))
            if (const std::optional<std::string> text = engine::Files::ReadAllText(file))
                read = ::EventTowerPersistentData::FromText(*text);
    }
    if (read) {
        _eventTower = std::make_unique<::EventTowerPersistentData>(std::move(*read));
    } else {
        _eventTower = std::make_unique<::EventTowerPersistentData>();
        // Without a data folder this save only logs; the empty record stays cached, and the file
        // is not looked for again until the cache is reset.
        _eventTower->Update();
    }
    return *_eventTower;
}

void CommonPersistentData::DeleteAll() {
    // The cached record goes too, or its next update would write the deleted times back.
    _eventTower.reset();
    const std::optional<fs::path> root = RootPath();
    if (!root) return;
    std::error_code ec;
    fs::remove_all(*root, ec);
    if (ec) engine::Log::Error("CommonPersistentData: the folder " + root->string() + " is not deleted: " + ec.message());
}
