#pragma once
// The analytics log store. Every record goes at once into the current block file (the records made under one
// device and launch description), blocks are listed in an index, and an upload gathers the listed blocks into
// a pack that waits in the sending file until the server takes it. Every file is compact JSON through the
// text cipher, in the data folder. One store per process: there is no reset, so the launch id lives as long
// as the process. Recording never fails the caller: the store's own complaints are warnings, never errors,
// because the error hook records error lines.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/analytics/DataLogTypes.h"

// The device and launch description at the head of every block.
struct EnvironmentInfo {
    int32_t TimeZone = 0;
    OptText PlayerId, LoadingId, DeviceId, DeviceType, DeviceName, OSVersion, NetType, ClientVersion, Distro, Channel,
        Language, ConnectAddress, PackageName, Ipv4, KingdomId;

    nlohmann::ordered_json ToJson() const;
    // Throws on a value of the wrong shape.
    static EnvironmentInfo FromJson(const nlohmann::ordered_json& json);
};

struct DataLogItem {
    int64_t Time = 0;
    std::string Type;                            // the kind's number as decimal text
    nlohmann::ordered_json Con;                  // the record as written
    std::shared_ptr<const DataLogType> Content;  // the typed record, kept in memory only

    nlohmann::ordered_json ToJson() const;
    static DataLogItem FromJson(const nlohmann::ordered_json& json);
};

struct DataLogBlock {
    ::EnvironmentInfo EnvironmentInfo;
    std::vector<DataLogItem> DataLogItems;

    nlohmann::ordered_json ToJson() const;
    static DataLogBlock FromJson(const nlohmann::ordered_json& json);
};

struct DataLogPack {
    std::vector<DataLogBlock> DataLogBlocks;

    nlohmann::ordered_json ToJson() const;
    static DataLogPack FromJson(const nlohmann::ordered_json& json);
};

// The index of block files.
struct LogSystemLogFile {
    int32_t Index = 0;
    OptText FileNamePrefix;                            // "yyyyMMdd" of the last block made
    std::optional<std::vector<std::string>> FileList;  // blocks not yet gathered, oldest first

    // Makes the name of a new block file for the record time ("yyyyMMdd_N", the date in UTC+8) and lists it.
    std::string GetCreateFileName(int64_t time);

    nlohmann::ordered_json ToJson() const;
    static LogSystemLogFile FromJson(const nlohmann::ordered_json& json);
};

class DataLogManager {
public:
    // A pack of this many characters (16-bit units of its JSON text) or more is never posted.
    static constexpr size_t PackLimit = 15000;
    // Seconds before a failed post is tried again.
    static constexpr double RetryDelay = 25.0;
    static constexpr const char* ConfigFileName = "LogSystemLog.txt";
    static constexpr const char* SendingFileName = "LogSending.txt";

    static void Init();
    static void SetAddress(const std::string& address, const std::string& clientIp);
    static void RecordData(std::shared_ptr<const DataLogType> dataLog);
    static void LogUpload(bool isCheckFileExists, double delayTime);
    static void LogPostSuccess();
    static void LogPostFail();
    // Whether a new block must start: the environment changed, or this is the process's first check.
    static bool UpdateEnvironmentalInfo();

    static std::filesystem::path DataLogFileRootPath();
    static std::filesystem::path DataLogConfigFilePath();
    static std::filesystem::path DataLogSendingFilePath();
    static std::string FileName();
    static std::filesystem::path DataLogFilePath();
    static int64_t ClientTime();

    // The launch id: one GUID per process, made on first use (also the login's "loading_id").
    static const std::string& Guid();
    // True while a record is being stored: error lines logged underneath are not recorded again.
    static bool IsRecording() { return _recordDepth > 0; }
    static const LogSystemLogFile& Index() { return _index; }
    static const std::string& Address() { return _address; }

private:
    static std::filesystem::path InRoot(const std::string& name);
    static LogSystemLogFile LoadIndex();
    static bool SaveIndex();
    static void DeleteAllLogFiles();
    // Reads, deciphers and parses a store file; none (and a warning) when any of it fails.
    static std::optional<nlohmann::ordered_json> ReadFile(const std::filesystem::path& path);
    static bool WriteFile(const std::filesystem::path& path, const nlohmann::ordered_json& json);

    static inline std::string _guid;
    static inline bool _initialised = false;
    static inline std::string _fileName;
    static inline std::optional<EnvironmentInfo> _environment;
    static inline std::string _environmentHash;
    static inline LogSystemLogFile _index;
    static inline std::optional<DataLogBlock> _block;
    static inline std::string _address;
    static inline std::string _clientIp;
    static inline int32_t _recordDepth = 0;

    friend struct DataLogManagerTestAccess;
};
