#pragma once
// The loading step that fetches the seven server-sent tables (offers, offer screens, store products, reward
// mails, cycle packages, pop-up mails, achievement packages) over the socket. It sends the version tag it holds
// for each, renews only the tables whose reply tag is not empty, keeps all of them in the enciphered cache file
// "OtpSkuTables.json" of the data folder and builds the seven store tables from the texts held. The tags are
// opaque texts that only the server compares. The new-bundle watcher runs the same routine again later.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "startup/loading/LoadingItemBase.h"

class OtpTablesLoadingItem : public LoadingItemBase {
public:
    static constexpr const char* OtpSkuFileName = "OtpSkuTables.json";
    static constexpr const char* WireName = "get_otp_table";
    // The tag sent for a table the client holds no usable copy of.
    static constexpr const char* InitTag = "init";
    // Real seconds without a reply after which the routine reconnects and resends; after the fourth
    // reconnection (successful or not) it gives up and raises LoginManager::ConnectFailedStatus.
    static constexpr double ReconnectInterval = 20.0;
    static constexpr int32_t MaxReconnectAttempts = 4;

    // The cache file: the data folder joined with OtpSkuFileName.
    static std::filesystem::path Path();

    // Reads the cache, sends the request, reconnects while no reply comes, then applies the reply.
    static IteratorRoutine GetTableDataRoutine();
    // Sends the kept request (the transport adds its sequence id to a copy).
    static void SendCommand();
    static void RequestCallback(const std::string& text);
    // Takes the renewed tables of the reply, builds the seven tables and then rewrites the cache when
    // something changed. A reply that lacks a tag, or a table text that does not build, is an exception and
    // leaves the cache as it was.
    static void AnalysisData();

    static void ResetStaticFields();
    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;

private:
    // One table: its members in the reply and the cache, the statics that hold it, and how it is built.
    struct Table {
        const char* tagMember;
        const char* textMember;
        std::string* tag;
        std::string* text;
        void (*build)(const std::string& text);
    };
    static const std::array<Table, 7>& Tables();
    // Fills the tags and texts from the cache; "init" and empty texts when it is missing or unreadable.
    static void LoadCache();
    static void WriteCache();

    static inline std::optional<std::string> _responseString;
    static inline nlohmann::ordered_json _requestInfo = nlohmann::ordered_json::array();
    static inline std::string _otpMd5;
    static inline std::string _otpUiMd5;
    static inline std::string _skuMd5;
    static inline std::string _mailMd5;
    static inline std::string _cypMd5;
    static inline std::string _popupMailMd5;
    static inline std::string _acpMd5;
    static inline std::string _otpStr;
    static inline std::string _otpUiStr;
    static inline std::string _skuStr;
    static inline std::string _mailStr;
    static inline std::string _cypStr;
    static inline std::string _popupMailStr;
    static inline std::string _acpStr;
};
