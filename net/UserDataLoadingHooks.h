#pragma once
// Fills the player-state load's slots that belong to the session layer: the holder's current player, its
// clock and time, and from the login reply the push settings, the account record (stored on the device) and
// the holder's lists.

void InstallUserDataLoadingHooks();

#include <nlohmann/json.hpp>

// The login reply's "push_setting" into CommonData::PushSetting; absent: skipped.
void ReadLoginPushSetting(const nlohmann::ordered_json& reply);
// The login reply's "account" into the holder's account record, stored on the device; absent or null: skipped.
void ReadLoginAccount(const nlohmann::ordered_json& reply);
