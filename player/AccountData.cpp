/*
 * Keeps the login account and the terms answer in the engine's stored settings. Writers go through
 * WritableSettings and throw when no engine runs, while readers take that as no account or not
 * accepted.
 */
#include "player/AccountData.h"

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"

bool AccountData::IsLoginSuccess = false;

namespace {

// Writes need the store: a change that could not be kept is an error, not a silent success.
engine::Settings& WritableSettings() {
    engine::Settings* settings = engine::Engine::CurrentSettings();
    if (!settings) throw InvalidOperationException("The stored settings need a running engine.");
    return *settings;
}

}  // namespace

void AccountData::SaveAccount(const AccountData& data) {
    // Fetched before the account is turned into text, so without an engine this throws and nothing
    // is written.
    engine::Settings& settings = WritableSettings();
    settings.SetString(AccountKey, nlohmann::ordered_json(data).dump());
    settings.Save();
}

std::shared_ptr<AccountData> AccountData::GetAccount() {
    const engine::Settings* settings = engine::Engine::CurrentSettings();
    if (!settings) return nullptr;
    const std::string text = settings->GetString(AccountKey);
    if (text.empty()) return nullptr;
    // Reading fills this default account and it is returned only afterwards, so a failed read
    // never hands out a half-filled one.
    auto account = std::make_shared<AccountData>();
    record_json::ReadChecked(nlohmann::ordered_json::parse(text), *account);
    return account;
}

void AccountData::DeleteLocalCacheAccount() {
    engine::Settings& settings = WritableSettings();
    settings.DeleteKey(AccountKey);
    settings.Save();
}

bool AccountData::IsAgreeTos() {
    const engine::Settings* settings = engine::Engine::CurrentSettings();
    return settings && settings->HasKey(AgreeTosKey) && settings->GetInt(AgreeTosKey) == 1;
}

void AccountData::SetAgreeTos(bool isAgree) { WritableSettings().SetInt(AgreeTosKey, isAgree ? 1 : 0); }

bool AccountData::GetBindingAnyThirdAccount() const {
    // Email does not count: an account with only that set answers false.
    return !GEmail.empty() || !FbId.empty() || !AgcId.empty() || !FbName.empty() || !AppleId.empty();
}

void AccountData::ResetStaticFields() { IsLoginSuccess = false; }
