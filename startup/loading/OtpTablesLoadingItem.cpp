/*
 * Runs one exchange over static state: the cache fills the tags and texts, the tags go out as the
 * request, and the routine polls once a frame until the callback has left a non-empty reply. The
 * stages walk one seven-row table that ties the JSON member names to the statics and to a build
 * function. Because all callers share that state, one run must end before another begins. The
 * reply is parsed in the polling routine and not in the callback, so a malformed one throws to
 * whoever awaits the routine.
 */
#include "startup/loading/OtpTablesLoadingItem.h"

#include <memory>

#include "base/Exceptions.h"
#include "foundation/EncryptDecrypt.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/records/social/GdsMail.h"
#include "gamedata/store/GdsManager.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "startup/loading/CurrentEngine.h"

using nlohmann::ordered_json;

namespace {

// Map is deduced from the table passed in, so a caller names only the record type; the lambda
// makes one shared Record from one JSON row.
template <class Record, class Map>
void Build(const char* name, const std::string& text, Map& table) {
    GdsManager::InitServerTable(name, text, table,
                                [](const ordered_json& row) { return std::make_shared<Record>(row); });
}

}  // namespace

// Built once, on first use. The rows point at the static members, so a write through a row changes
// the member itself, and the build lambdas must stay without captures to convert to plain function
// pointers. Another table means raising the 7 here together with the array sizes and the offset in
// LoadCache and AnalysisData.
const std::array<OtpTablesLoadingItem::Table, 7>& OtpTablesLoadingItem::Tables() {
    // The order of the request, the cache's tags and texts and the builds.
    static const std::array<Table, 7> tables = {{
        {"otp_md5", "otp_str", &_otpMd5, &_otpStr,
         [](const std::string& t) {
             Build<GdsOneTimePackage>("IdOneTimePackageDictionary", t, GdsManager::IdOneTimePackageDictionary);
         }},
        {"otp_ui_md5", "otp_ui_str", &_otpUiMd5, &_otpUiStr,
         [](const std::string& t) {
             Build<GdsOneTimePackageUi>("IdOneTimePackageUiDictionary", t, GdsManager::IdOneTimePackageUiDictionary);
         }},
        {"sku_md5", "sku_str", &_skuMd5, &_skuStr,
         [](const std::string& t) { Build<GdsSku>("IdSkuDictionary", t, GdsManager::IdSkuDictionary); }},
        {"yield_mail_md5", "yield_mail_str", &_mailMd5, &_mailStr,
         [](const std::string& t) {
             Build<GdsYieldMail>("IdYieldMailDictionary", t, GdsManager::IdYieldMailDictionary);
         }},
        {"cyp_md5", "cyp_str", &_cypMd5, &_cypStr,
         [](const std::string& t) {
             Build<GdsCyclePackage>("IdCyclePackageDictionary", t, GdsManager::IdCyclePackageDictionary);
         }},
        {"popup_mail_md5", "popup_mail_str", &_popupMailMd5, &_popupMailStr,
         [](const std::string& t) { Build<GdsPopupMail>("IdPopupMail", t, GdsManager::IdPopupMail); }},
        {"acp_md5", "acp_str", &_acpMd5, &_acpStr,
         [](const std::string& t) {
             Build<GdsAchievementPackage>("IdAchievementPackageDictionary", t,
                                          GdsManager::IdAchievementPackageDictionary);
         }},
    }};
    return tables;
}

std::filesystem::path OtpTablesLoadingItem::Path() { return CurrentEngine().GetFiles().DataPath() / OtpSkuFileName; }

// Ends with the cached tag and text in every row or with the fallback in every row, never a
// mixture: a failed read, decipherment, parse or member lookup lands in the same catch.
void OtpTablesLoadingItem::LoadCache() {
    const auto fallback = [] {
        for (const Table& table : Tables()) {
            *table.tag = InitTag;
            table.text->clear();
        }
    };
    const std::filesystem::path path = Path();
    if (!engine::Files::Exists(path)) {
        fallback();
        return;
    }
    try {
        const std::optional<std::string> cipher = engine::Files::ReadAllText(path);
        if (!cipher) throw InvalidOperationException("the file cannot be read");
        const ordered_json cache = ordered_json::parse(EncryptDecrypt::Decrypt(*cipher));
        // Every member is read before any is kept, so a cache missing one leaves nothing half-applied.
        std::array<std::string, 14> values;
        // Tags take slots 0 to 6 and texts 7 to 13: "sku_md5" is row 2, so its tag goes to
        // values[2] and its text to values[9]. A missing member or one that is not text throws
        // here, while the statics are still untouched.
        for (size_t i = 0; i < Tables().size(); ++i) {
            values[i] = cache.at(Tables()[i].tagMember).get<std::string>();
            values[i + 7] = cache.at(Tables()[i].textMember).get<std::string>();
        }
        // Moving strings does not throw, so once this loop starts all seven rows are replaced.
        for (size_t i = 0; i < Tables().size(); ++i) {
            *Tables()[i].tag = std::move(values[i]);
            *Tables()[i].text = std::move(values[i + 7]);
        }
    } catch (const std::exception& e) {
        // The exception's text can quote the deciphered tables: the line names only the JSON error's id.
        const auto* json = dynamic_cast<const nlohmann::json::exception*>(&e);
        engine::Log::Warning(std::string("The offer tables cache cannot be read (") +
                             (json ? "JSON error " + std::to_string(json->id) : std::string("no readable JSON")) +
                             "); every table is fetched again");
        fallback();
    }
}

// A failed write is only logged, since the tables in memory are already built when this is called.
void OtpTablesLoadingItem::WriteCache() {
    ordered_json cache = ordered_json::object();
    for (const Table& table : Tables()) cache[table.tagMember] = *table.tag;
    for (const Table& table : Tables()) cache[table.textMember] = *table.text;
    // Written beside the old file and renamed over it, so an interrupted write leaves the old cache whole.
    if (!engine::Files::WriteAtomic(Path(), EncryptDecrypt::Encrypt(cache.dump())))
        engine::Log::Error("The offer tables cache cannot be written; the next start fetches the tables again.");
}

IteratorRoutine OtpTablesLoadingItem::GetTableDataRoutine() {
    // Without this, a reply left over from an earlier run would be taken for the answer to this
    // request.
    _responseString.reset();
    _requestInfo = ordered_json::array();
    LoadCache();
    ordered_json parameters = ordered_json::object();
    for (const Table& table : Tables()) parameters[table.tagMember] = *table.tag;
    // Kept in its wire form, such as ["get_otp_table", {"otp_md5": "init", ...}], because each
    // successful reconnection sends the same request again.
    _requestInfo = ordered_json::array({WireName, std::move(parameters)});
    SendCommand();

    // Shared with the reconnection's actions, which may run after the routine has ended.
    struct State {
        double start = 0;
        bool reconnecting = false;
        int32_t attempts = 0;
    };
    auto state = std::make_shared<State>();
    const auto now = [] { return CurrentEngine().RealtimeSinceStartup(); };
    state->start = now();
    for (;;) {
        // Looked at before the timeout and the attempt count, so a reply that has arrived is used
        // even when the attempts are spent.
        if (_responseString && !_responseString->empty()) {
            AnalysisData();
            co_return;
        }
        // The timer restarts when a reconnection begins, not when it ends, and the flag keeps a
        // second one from starting beside it. If each reconnection ends quickly, they begin just
        // after 20, 40, 60 and 80 seconds, and the routine gives up once the fourth has ended
        // without a reply.
        if (now() - state->start > ReconnectInterval && !state->reconnecting) {
            state->reconnecting = true;
            state->start = now();
            engine::Log::Warning("No offer tables reply in time; reconnecting");
            NetworkManager::NetworkConnect(
                [state] {
                    // Both outcomes clear the flag and count as an attempt; only a successful one
                    // has a connection to resend on.
                    state->reconnecting = false;
                    ++state->attempts;
                    SendCommand();
                },
                [state] {
                    state->reconnecting = false;
                    ++state->attempts;
                });
        }
        if (state->attempts < MaxReconnectAttempts) {
            co_yield nullptr;
            continue;
        }
        engine::Log::Error("The offer tables got no reply after " + std::to_string(state->attempts) +
                           " reconnections; the connection is closed");
        if (ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket())
            connection->DisConnect();
        LoginManager::LoginAccountErrorEvent.Invoke(std::string(LoginManager::ConnectFailedStatus), 0);
        // Never returns after giving up, so whatever awaits this routine cannot go on without the
        // tables.
        for (;;) co_yield nullptr;
    }
}

// With no connection nothing is sent and nothing thrown; the polling loop then runs into its
// timeout and reconnects.
void OtpTablesLoadingItem::SendCommand() {
    ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket();
    if (!connection) {
        engine::Log::Error("No game-server connection to ask for the offer tables");
        return;
    }
    const ordered_json request = _requestInfo;
    connection->Request(request, &OtpTablesLoadingItem::RequestCallback, true, true);
}

// Only stores the text, which the polling loop picks up on a later pass; an empty text counts as
// no reply.
void OtpTablesLoadingItem::RequestCallback(const std::string& text) { _responseString = text; }

void OtpTablesLoadingItem::AnalysisData() {
    const ordered_json reply = ordered_json::parse(_responseString.value_or(std::string()));
    if (!reply.is_array() || reply.size() < 2 || !reply[1].is_object())
        throw FormatException("The offer tables reply is not [name, object].");
    const ordered_json& members = reply[1];
    std::array<std::string, 7> tags;
    // The first pass demands a tag for every table, empty or not, before any held table is
    // changed.
    for (size_t i = 0; i < Tables().size(); ++i) {
        auto it = members.find(Tables()[i].tagMember);
        if (it == members.end() || !it->is_string())
            throw KeyNotFoundException(std::string("The offer tables reply has no text \"") + Tables()[i].tagMember +
                                       "\".");
        tags[i] = it->get<std::string>();
    }
    bool changed = false;
    for (size_t i = 0; i < Tables().size(); ++i) {
        // An empty tag means the held copy is current, so the reply need not carry that table's
        // text.
        if (tags[i].empty()) continue;
        const Table& table = Tables()[i];
        auto text = members.find(table.textMember);
        if (text == members.end() || !text->is_string())
            throw KeyNotFoundException(std::string("The offer tables reply renews \"") + table.tagMember +
                                       "\" without its text \"" + table.textMember + "\".");
        *table.tag = tags[i];
        *table.text = text->get<std::string>();
        changed = true;
    }
    // Only tables that all build are stored: a stored tag whose text does not build would be sent at every
    // start, answered as current and fail again.
    for (const Table& table : Tables()) table.build(*table.text);
    if (changed) WriteCache();
}

IteratorRoutine OtpTablesLoadingItem::ActualLoadingRoutine() { co_yield GetTableDataRoutine(); }

// Leaves the tags empty and not at InitTag; that is enough because each run calls LoadCache before
// it sends them.
void OtpTablesLoadingItem::ResetStaticFields() {
    _responseString.reset();
    _requestInfo = ordered_json::array();
    for (const Table& table : Tables()) {
        table.tag->clear();
        table.text->clear();
    }
}

void OtpTablesLoadingItem::Register() { RegisterStep<OtpTablesLoadingItem>("OtpTablesLoadingItem"); }
