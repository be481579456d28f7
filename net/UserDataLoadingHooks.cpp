/*
 * Connects the loading of the player state to the login manager and the static data roots by
 * filling the loader's hook slots. The functions before the installer handle parts of the login
 * reply that are kept outside the player. Reading the account is separate from applying it, so a
 * caller can finish reading before it replaces the current account.
 */
#include "net/UserDataLoadingHooks.h"

#include "net/CommonData.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/RecordJson.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"

// Reads straight into the static setting; an absent member leaves it as it is.
void ReadLoginPushSetting(const nlohmann::ordered_json& reply) {
    if (auto push = reply.find("push_setting"); push != reply.end())
        record_json::AtPath("push_setting", [&] { record_json::ReadChecked(*push, CommonData::PushSetting); });
}

std::shared_ptr<AccountData> ReadLoginAccount(const nlohmann::ordered_json& reply) {
    auto account = reply.find("account");
    if (account == reply.end() || account->is_null()) return nullptr;
    auto record = std::make_shared<AccountData>();
    record_json::AtPath("account", [&] { record_json::ReadChecked(*account, *record); });
    return record;
}

// The account must not be null, since it is dereferenced for saving. ReadLoginAccount answers null
// for an absent or null member, so its result has to be tested first. The instance shares the
// caller's record and is no copy.
void ApplyLoginAccount(const std::shared_ptr<AccountData>& account) {
    UserDataUpdateManager::AccountDataInstance = account;
    AccountData::SaveAccount(*account);
}

void InstallUserDataLoadingHooks() {
    using Hooks = UserDataLoading::Hooks;
    Hooks::SetCurrentPlayer = [](const std::shared_ptr<UserData>& user) {
        UserDataUpdateManager::UserDataInstance = user;
    };
    Hooks::SetClock = &LoginManager::TimeInit;
    // Time is read at each call; passing its value at installation would freeze the loader's
    // clock.
    Hooks::Now = [] { return UserDataUpdateManager::Time; };
    Hooks::ReadHolderLists = [](const nlohmann::ordered_json& reply) {
        if (auto screens = reply.find("function_screen"); screens != reply.end() && !screens->is_null()) {
            // Read into a local list first, so an entry that does not read throws before the
            // shared list changes.
            std::vector<std::string> list;
            record_json::AtPath("function_screen", [&] { record_json::ReadChecked(*screens, list); });
            // The list object lives for the whole run; only its entries change.
            UserDataUpdateManager::ScreenWithoutBroadcast = std::move(list);
        }
        // An absent member keeps the present dictionary. The screen list is already stored by the
        // time this one is read.
        if (auto seasons = reply.find("season_difficulty"); seasons != reply.end())
            record_json::AtPath("season_difficulty", [&] {
                record_json::ReadChecked(*seasons, UserDataUpdateManager::SeasonOpenedFurthestProvinceDic);
            });
    };
    // The login's mirror starts, which the resynchronisation reuses.
    Hooks::ChatInit = [](UserData& user) { LoginManager::ChatInit(user.Id, user.AllianceId, user.ChatChannelType); };
    Hooks::AllianceInit = &LoginManager::AllianceInit;
    Hooks::WorldBossInit = &LoginManager::WorldBossInit;
    // The re-login sends the token the login stored.
    NetworkManager::Hooks::LoginToken = &LoginManager::StoredLoginToken;
}
