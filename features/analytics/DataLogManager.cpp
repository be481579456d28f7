/*
 * Stores analytics records in enciphered JSON files and hands them to the uploader in packs.
 * RecordData appends an item to the current block and rewrites its file; LogUpload moves the
 * listed blocks into one pack, saves it as the sending file and gives its text to
 * DataLogUtility::PostLog; LogPostSuccess and LogPostFail start the next round. The static index,
 * block and address are shared by these steps without a lock, so they must not run on two threads
 * at once. Init must run before the index is used, and nothing is uploaded until SetAddress has
 * given an address.
 */
#include "features/analytics/DataLogManager.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "features/analytics/DataLogUtility.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/EngineGuid.h"
#include "net/LoginManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

namespace {

Json Text(const OptText& text) { return text ? Json(*text) : Json(); }

// Null reads as unset, matching Text above. A missing key or a value that is not text throws,
// which is how the callers find out that a file is unusable.
OptText ReadText(const Json& json, const char* key) {
    const Json& value = json.at(key);
    if (value.is_null()) return std::nullopt;
    return value.get<std::string>();
}

// Compact, with text that is not UTF-8 replaced rather than refused.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The length as the wire counts it: 16-bit units of the text (a character beyond the basic plane counts 2).
size_t Utf16Length(const std::string& text) {
    size_t units = 0;
    for (unsigned char c : text) {
        // Continuation bytes are skipped, so only the first byte of each character counts: the
        // two-byte C3 A9 adds 1, the four-byte F0 9F 98 80 adds 2.
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

void Warn(const std::string& text) { engine::Log::Warning("DataLogManager: " + text); }

}  // namespace

// ---- Records of the files.

Json EnvironmentInfo::ToJson() const {
    // The keys keep this order because Json is the ordered variant. UpdateEnvironmentalInfo hashes
    // this text, so equal values must give the same text, and an added key changes the hash.
    return {{"time_zone", TimeZone},
            {"player_id", Text(PlayerId)},
            {"loading_id", Text(LoadingId)},
            {"device_id", Text(DeviceId)},
            {"device_type", Text(DeviceType)},
            {"device_name", Text(DeviceName)},
            {"os_version", Text(OSVersion)},
            {"net_type", Text(NetType)},
            {"client_version", Text(ClientVersion)},
            {"distro", Text(Distro)},
            {"channel", Text(Channel)},
            {"language", Text(Language)},
            {"connect_address", Text(ConnectAddress)},
            {"package_name", Text(PackageName)},
            {"ipv4", Text(Ipv4)},
            {"kingdom_id", Text(KingdomId)}};
}

EnvironmentInfo EnvironmentInfo::FromJson(const Json& json) {
    EnvironmentInfo e;
    e.TimeZone = json.at("time_zone").get<int32_t>();
    e.PlayerId = ReadText(json, "player_id");
    e.LoadingId = ReadText(json, "loading_id");
    e.DeviceId = ReadText(json, "device_id");
    e.DeviceType = ReadText(json, "device_type");
    e.DeviceName = ReadText(json, "device_name");
    e.OSVersion = ReadText(json, "os_version");
    e.NetType = ReadText(json, "net_type");
    e.ClientVersion = ReadText(json, "client_version");
    e.Distro = ReadText(json, "distro");
    e.Channel = ReadText(json, "channel");
    e.Language = ReadText(json, "language");
    e.ConnectAddress = ReadText(json, "connect_address");
    e.PackageName = ReadText(json, "package_name");
    e.Ipv4 = ReadText(json, "ipv4");
    e.KingdomId = ReadText(json, "kingdom_id");
    return e;
}

Json DataLogItem::ToJson() const { return {{"t", Time}, {"tp", Type}, {"c", Con}}; }

DataLogItem DataLogItem::FromJson(const Json& json) {
    DataLogItem item;
    item.Time = json.at("t").get<int64_t>();
    item.Type = json.at("tp").get<std::string>();
    item.Con = json.at("c");
    return item;
}

Json DataLogBlock::ToJson() const {
    Json items = Json::array();
    for (const auto& item : DataLogItems) items.push_back(item.ToJson());
    return {{"e", EnvironmentInfo.ToJson()}, {"l", std::move(items)}};
}

DataLogBlock DataLogBlock::FromJson(const Json& json) {
    DataLogBlock block;
    // Before the double colon only a type or namespace can match, so this names the global struct
    // although the block has a member of the same name.
    block.EnvironmentInfo = EnvironmentInfo::FromJson(json.at("e"));
    const Json& items = json.at("l");
    if (!items.is_null())
        for (const auto& item : items) block.DataLogItems.push_back(DataLogItem::FromJson(item));
    return block;
}

Json DataLogPack::ToJson() const {
    Json blocks = Json::array();
    for (const auto& block : DataLogBlocks) blocks.push_back(block.ToJson());
    return {{"p", std::move(blocks)}};
}

DataLogPack DataLogPack::FromJson(const Json& json) {
    DataLogPack pack;
    const Json& blocks = json.at("p");
    if (!blocks.is_null())
        for (const auto& block : blocks) pack.DataLogBlocks.push_back(DataLogBlock::FromJson(block));
    return pack;
}

std::string LogSystemLogFile::GetCreateFileName(int64_t time) {
    const std::string date = Foundation::Utility::GetTimeCurrentTime(time, "yyyyMMdd");
    // With D1 and D2 as two dates, calls on D1, D1 and D2 give D1_0, D1_1 and D2_0. Index and
    // prefix are saved with the index, so numbering continues after a restart on the same date.
    if (!FileNamePrefix || FileNamePrefix->empty() || *FileNamePrefix != date) {
        Index = 0;
        FileNamePrefix = date;
    } else {
        ++Index;
    }
    std::string name = *FileNamePrefix + "_" + std::to_string(Index);
    if (!FileList) FileList.emplace();
    FileList->push_back(name);
    return name;
}

Json LogSystemLogFile::ToJson() const {
    return {{"i", Index}, {"p", Text(FileNamePrefix)}, {"f", FileList ? Json(*FileList) : Json()}};
}

LogSystemLogFile LogSystemLogFile::FromJson(const Json& json) {
    LogSystemLogFile index;
    index.Index = json.at("i").get<int32_t>();
    index.FileNamePrefix = ReadText(json, "p");
    if (const Json& list = json.at("f"); !list.is_null()) index.FileList = list.get<std::vector<std::string>>();
    return index;
}

// ---- Paths and files.

std::filesystem::path DataLogManager::DataLogFileRootPath() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetFiles().DataPath() : std::filesystem::path();
}

std::filesystem::path DataLogManager::InRoot(const std::string& name) {
    auto root = DataLogFileRootPath();
    // An empty root must stay empty: joined with a name it would become a relative path in the
    // working directory. Exists, Remove and WriteFile each check for the empty path.
    return root.empty() ? std::filesystem::path() : root / name;
}

std::filesystem::path DataLogManager::DataLogConfigFilePath() { return InRoot(ConfigFileName); }
std::filesystem::path DataLogManager::DataLogSendingFilePath() { return InRoot(SendingFileName); }
std::string DataLogManager::FileName() { return _fileName + ".txt"; }
std::filesystem::path DataLogManager::DataLogFilePath() { return InRoot(FileName()); }
int64_t DataLogManager::ClientTime() { return Foundation::Utility::GetServerTimeStamp(); }

const std::string& DataLogManager::Guid() {
    if (_guid.empty()) _guid = NewEngineGuid();
    return _guid;
}

std::optional<Json> DataLogManager::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Warn("cannot read " + path.filename().string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(EncryptDecrypt::Decrypt(text.str()));
    } catch (const std::exception& error) {
        Warn(path.filename().string() + " is unreadable: " + error.what());
        return std::nullopt;
    }
}

bool DataLogManager::WriteFile(const std::filesystem::path& path, const Json& json) {
    if (path.empty()) {
        Warn("no data folder");
        return false;
    }
    // Beside the target first, then renamed over it: a crash leaves the old file or the new one.
    const auto temporary = std::filesystem::path(path.string() + ".tmp");
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << EncryptDecrypt::Encrypt(Dump(json));
        // Buffered bytes may fail only when they are written out, so the flush comes before the
        // test of the stream.
        out.flush();
        if (!out) {
            Warn("cannot write " + path.filename().string());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Warn("cannot write " + path.filename().string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

namespace {
// The error_code overload does not throw for file system errors; a path that cannot be examined
// counts as absent.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}
void Remove(const std::filesystem::path& path) {
    std::error_code error;
    if (!path.empty()) std::filesystem::remove(path, error);
}
}  // namespace

// No data folder, no file and an unreadable file all give an empty index; an unreadable one is
// also removed, so the same warning does not return at the next start.
LogSystemLogFile DataLogManager::LoadIndex() {
    const auto path = DataLogConfigFilePath();
    if (!Exists(path)) return {};
    if (auto json = ReadFile(path)) {
        try {
            return LogSystemLogFile::FromJson(*json);
        } catch (const std::exception& error) {
            Warn(std::string("the index is unreadable: ") + error.what());
        }
    }
    Remove(path);
    return {};
}

bool DataLogManager::SaveIndex() { return WriteFile(DataLogConfigFilePath(), _index.ToJson()); }

void DataLogManager::DeleteAllLogFiles() {
    // The names are read from the index file first, because removing that file loses them. The
    // _index in memory is left alone, so Init loads it again afterwards.
    const LogSystemLogFile index = LoadIndex();
    if (index.FileList)
        for (const auto& name : *index.FileList) Remove(InRoot(name + ".txt"));
    Remove(DataLogConfigFilePath());
    Remove(DataLogSendingFilePath());
}

// ---- The store.

void DataLogManager::Init() {
    if (_initialised) return;
    Guid();
    _index = LoadIndex();
    bool readable = true;
    if (_index.FileList)
        for (const auto& name : *_index.FileList) {
            auto json = Exists(InRoot(name + ".txt")) ? ReadFile(InRoot(name + ".txt")) : std::nullopt;
            try {
                // Parsed only to see whether it throws; LogUpload reads the file again when it
                // gathers the blocks.
                if (json) DataLogBlock::FromJson(*json);
            } catch (const std::exception&) {
                json.reset();
            }
            if (!json) {
                readable = false;
                break;
            }
        }
    if (readable && Exists(DataLogSendingFilePath())) {
        auto json = ReadFile(DataLogSendingFilePath());
        try {
            if (json) DataLogPack::FromJson(*json);
        } catch (const std::exception&) {
            json.reset();
        }
        readable = json.has_value();
    }
    if (!readable) {
        Warn("a log file is missing or unreadable: every log file is deleted");
        DeleteAllLogFiles();
        _index = LoadIndex();
    }
    _initialised = true;
}

bool DataLogManager::UpdateEnvironmentalInfo() {
    EnvironmentInfo e;
    e.TimeZone = PlinthUtils::Utility::GetTimeZone();
    if (engine::Settings* settings = engine::Engine::CurrentSettings();
        settings && settings->HasKey(LoginManager::UserIdKey))
        e.PlayerId = settings->GetString(LoginManager::UserIdKey);
    e.LoadingId = Guid();
    e.DeviceId = PlatformAsync::GetDeviceIdentifier();
    e.DeviceType = PlatformAsync::GetDeviceType();
    e.DeviceName = PlatformAsync::GetDeviceName();
    e.OSVersion = PlatformAsync::GetOsVersion();
    e.NetType = PlatformAsync::GetNetType();
    engine::Engine* engine = engine::Engine::Current();
    e.ClientVersion = engine ? engine->GetApplication().Version() : std::string();
    e.Distro = PlatformAsync::GetDeviceType();
    e.Channel = PlatformAsync::GetChannel();
    e.Language = PlatformAsync::GetLocalLanguage();
    e.ConnectAddress = GameConfig::LOGIN_IP;
    e.PackageName = PlinthUtils::Utility::GetPackageName();
    // Empty until SetAddress has run. When the address or the kingdom id becomes known, the hash
    // differs and the next record opens a new block.
    e.Ipv4 = _clientIp;
    const auto& user = UserDataUpdateManager::UserDataInstance;
    e.KingdomId = user ? user->KingdomId : std::string();

    std::string hash = Foundation::Utility::GetHashString(Dump(e.ToJson()));
    if (!_environmentHash.empty() && _environmentHash == hash) return false;
    _environment = std::move(e);
    _environmentHash = std::move(hash);
    return true;
}

// Builds the item, opens a new block when needed, rewrites the block file and tries an upload.
// Standard exceptions end here as warnings; a null record is ignored.
void DataLogManager::RecordData(std::shared_ptr<const DataLogType> dataLog) {
    if (!dataLog) return;
    // A counter rather than a flag, so a nested call does not clear the outer one's mark. It is
    // lowered after the catch, on both paths.
    ++_recordDepth;
    try {
        Init();
        DataLogItem item;
        item.Time = ClientTime();
        item.Type = std::to_string(static_cast<int32_t>(dataLog->Type));
        item.Con = dataLog->ToJson();
        item.Content = dataLog;

        // Called outside the condition so that it runs for every record; it also fills
        // _environment, which the new block copies below.
        const bool changed = UpdateEnvironmentalInfo();
        // An empty list means LogUpload has already gathered and removed the current block's file.
        // Appending to _block then would send its items a second time, so a new block starts.
        if (changed || !_index.FileList || _index.FileList->empty() || !_block) {
            _fileName = _index.GetCreateFileName(item.Time);
            SaveIndex();
            _block = DataLogBlock{*_environment, {}};
        }
        _block->DataLogItems.push_back(std::move(item));
        WriteFile(DataLogFilePath(), _block->ToJson());
        LogUpload(true, 0);
    } catch (const std::exception& error) {
        Warn(std::string("a record was not stored: ") + error.what());
    }
    --_recordDepth;
}

void DataLogManager::SetAddress(const std::string& address, const std::string& clientIp) {
    // Comes before the upload, which would otherwise work from an empty index and save it over the
    // stored one.
    Init();
    _address = address;
    _clientIp = clientIp;
    LogUpload(false, 0);
}

// Gathers the waiting pack and the listed blocks, saves them as the sending file, then posts. With
// isCheckFileExists true a waiting pack stops the call, since a post may be under way; with false
// it is merged with the newer blocks and posted again.
void DataLogManager::LogUpload(bool isCheckFileExists, double delayTime) {
    if (_address.empty()) return;
    const auto sendingPath = DataLogSendingFilePath();
    if (isCheckFileExists && Exists(sendingPath)) return;

    DataLogPack pack;
    if (Exists(sendingPath)) {
        if (auto json = ReadFile(sendingPath)) {
            try {
                pack = DataLogPack::FromJson(*json);
            } catch (const std::exception& error) {
                Warn(std::string("the sending file is unreadable: ") + error.what());
            }
        }
    }
    if (_index.FileList)
        for (const auto& name : *_index.FileList) {
            const auto path = InRoot(name + ".txt");
            if (!Exists(path)) continue;
            if (auto json = ReadFile(path)) {
                try {
                    pack.DataLogBlocks.push_back(DataLogBlock::FromJson(*json));
                } catch (const std::exception& error) {
                    Warn(name + " is unreadable: " + error.what());
                }
            }
            Remove(path);
        }
    if (_index.FileList) _index.FileList->clear();
    SaveIndex();

    size_t items = 0;
    for (const auto& block : pack.DataLogBlocks) items += block.DataLogItems.size();
    // Ends the chain after a success with nothing new: no items means no sending file and no post.
    if (items == 0) {
        Remove(sendingPath);
        return;
    }
    const std::string text = Dump(pack.ToJson());
    const size_t length = Utf16Length(text);
    // The limit itself is excluded: 14999 units are posted, 15000 are dropped.
    if (length >= PackLimit) {
        // The server relies on bounded bodies: the pack goes, with the blocks just gathered.
        Warn("a pack of " + std::to_string(length) + " characters was dropped");
        Remove(sendingPath);
        return;
    }
    // Written before the post, so the pack outlives a crash until LogPostSuccess removes it; if it
    // cannot be written, nothing is posted.
    if (!WriteFile(sendingPath, pack.ToJson())) return;
    // Without an uploader (between a soft reload and the next component) the pack waits in the sending file.
    if (DataLogUtility* uploader = DataLogUtility::Instance.Get()) uploader->PostLog(_address, text, delayTime);
}

void DataLogManager::LogPostSuccess() {
    // The removal must come first, because the call below returns early while the file exists.
    // That call then picks up the records made during the post.
    Remove(DataLogSendingFilePath());
    LogUpload(true, 0);
}

// The failed pack still lies in the sending file; false lets LogUpload read it, add the newer
// blocks and post the result after the delay.
void DataLogManager::LogPostFail() { LogUpload(false, RetryDelay); }
