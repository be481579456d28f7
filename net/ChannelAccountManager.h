#pragma once
// The account-channel facade. This client signs in through its own account screens, so every operation does
// nothing and the account event is never raised.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Event.h"

enum class ChannelAccountStatus : int32_t { UnKnowError = -1, Ok = 0, TokenExpired = 90, CancelSdkLogin = 91 };
enum class ChannelAccountEventType : int32_t { Login = 1, Logout = 2 };

class AccountInfo {
public:
    std::string Token;      // "token"
    std::string Email;      // "email"
    std::string ChannelId;  // "userId"
    int32_t AccountType = 0;  // "ChannelAccountEventType"
};

class ChannelAccountEventArgs {
public:
    ChannelAccountEventArgs() = default;
    ChannelAccountEventArgs(ChannelAccountStatus status, ChannelAccountEventType type) : Status(status), Type(type) {}

    ChannelAccountStatus Status = ChannelAccountStatus::UnKnowError;  // "Status"
    std::string ChannelErrorCode;                                     // "ChannelErrorCode"
    std::string ChannelErrorMsg;                                      // "ChannelErrorMsg"
    ChannelAccountEventType Type = ChannelAccountEventType::Login;
    AccountInfo Info;

    // Copies "ChannelErrorCode" and "ChannelErrorMsg" when present.
    void Init(const nlohmann::ordered_json& value);
};

class ChannelAccountManager {
public:
    virtual ~ChannelAccountManager() = default;

    static ChannelAccountManager& Instance();

    virtual void Init() {}
    virtual std::optional<AccountInfo> GetCurrentAccount() { return std::nullopt; }
    virtual void SetAccountInfo(const std::optional<nlohmann::ordered_json>& /*account*/) {}
    virtual void Login(const std::string& /*parameter*/) {}
    virtual void Logout(const std::string& /*parameter*/) {}
    virtual void GuestLogin() {}
    virtual std::string GetClientId() { return "android_google_play_international_0\t"; }
    virtual void onNativeLoginCallback(const std::string& /*data*/) {}
    virtual void onNativeLogoutCallback(const std::string& /*data*/) {}

    bool IsSupportAppleId() const { return false; }
    // Unregisters "channelLoginDone" and "channelLogoutDone".
    void release();

    Event<const ChannelAccountEventArgs&> AccountEvent;

    // Releases the current instance and starts a new one.
    static void ResetStaticFields();

private:
    static std::unique_ptr<ChannelAccountManager>& Current();
};
