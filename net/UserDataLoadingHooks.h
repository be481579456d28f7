#pragma once
// Fills the player-state load's slots that belong to the session layer: the holder's current player, its
// clock and time, and from the login reply the holder's lists; beside it, the readers of the login reply's push
// settings and account record.

void InstallUserDataLoadingHooks();

#include <memory>

#include <nlohmann/json.hpp>

class AccountData;

// The login reply's "push_setting" into CommonData::PushSetting; absent: skipped.
void ReadLoginPushSetting(const nlohmann::ordered_json& reply);
// The login reply's "account" as a new record, applied nowhere yet; none when absent or null.
std::shared_ptr<AccountData> ReadLoginAccount(const nlohmann::ordered_json& reply);
// The account becomes the holder's record and is stored on the device.
void ApplyLoginAccount(const std::shared_ptr<AccountData>& account);
