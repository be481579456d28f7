#pragma once
// The commands that tell the game server about the player's account and device: install attribution, sign-in
// provider binding, terms acceptance, the recent-activity log, the device's notification token, phone
// verification and account revocation. None changes the player state; the binding commands update the
// account record once the server has accepted them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class AccountData;

// Error codes of the binding checks.
namespace AccountResultCode {
// A Facebook or Google Play Games account is already bound.
inline constexpr int32_t AlreadyBound = 1;
// An Apple ID is already bound.
inline constexpr int32_t AppleIdAlreadyBound = 1202;
}  // namespace AccountResultCode

// The common shape: no local change, rule check 0, not stashed.
class AccountCommandBase : public AbstractUserCommand {
public:
    using AbstractUserCommand::AbstractUserCommand;
    using AbstractCommand::ResponseProcess;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

protected:
    // [wire name, the common parameters followed by the own keys].
    nlohmann::ordered_json MakeRequest(const nlohmann::ordered_json& ownKeys) const;
};

// "check_af": whether the install-attribution retention event is due.
class AfCheckCommand : public AccountCommandBase {
public:
    static constexpr std::string_view WireName = "check_af";
    // The change information of the reply.
    struct Result {
        bool ShouldSend = false;
        int32_t LoginDaysAfterRegister = 0;
    };
    using AccountCommandBase::AccountCommandBase;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override { return MakeRequest(nlohmann::ordered_json::object()); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class BindAppleIdCommand : public AccountCommandBase {
public:
    static constexpr std::string_view WireName = "bind_apple_id";
    BindAppleIdCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<AccountData> account,
                       std::string appleId, std::string appleIdToken);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::shared_ptr<AccountData> _account;
    std::string _appleId;
    std::string _appleIdToken;
};

class BindFBCommand : public AccountCommandBase {
public:
    static constexpr std::string_view WireName = "bind_fb_id";
    BindFBCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<AccountData> account, std::string fbId,
                  std::string fbName, std::string token);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::shared_ptr<AccountData> _account;
    std::string _fbId;
    std::string _fbName;
    std::string _token;
};

class BindGPCommand : public AccountCommandBase {
public:
    static constexpr std::string_view WireName = "bind_gpgs_email";
    BindGPCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<AccountData> account, std::string email,
                  std::string serverAuthCode, std::string checkFlag);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    // "check_flag" only when the flag is not empty.
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::shared_ptr<AccountData> _account;
    std::string _email;
    std::string _serverAuthCode;
    std::string _checkFlag;
};

class PlayerAgreeTosCommand : public AccountCommandBase {
public:
    static constexpr std::string_view WireName = "set_tos";
    PlayerAgreeTosCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<AccountData> account);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override { return MakeRequest(nlohmann::ordered_json::object()); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::shared_ptr<AccountData> _account;
};

class YieldResult;

struct HeroRecentActivityData {
    int32_t AscensionLevel = 0;  // "ascension_level"
    int32_t SkillLevel = 0;      // "skill_level"
    std::string HeroId;          // "id"
    int32_t HeroLevel = 0;       // "level"
};

struct TroopRecentActivityData {
    std::string TroopId;     // "id"
    int32_t TroopLevel = 0;  // "level"
};

struct EquipmentRecentActivityData {
    std::string EquipmentId;  // "id"
};

// What one side of a recent-activity entry lists; every list starts empty, so a missing key leaves it empty.
struct RecentActivityItems {
    nlohmann::ordered_json YieldData = nlohmann::ordered_json::array();  // "yield_result", in the reward format
    std::shared_ptr<::YieldResult> YieldResult;                         // built from YieldData when shown
    std::vector<HeroRecentActivityData> GainHero;                       // "heroes"
    std::vector<TroopRecentActivityData> GainTroop;                     // "troops"
    std::vector<std::string> GainEquipment;                             // "equipments": equipment base ids

    // Reads the lists of a side object; anything but an object, and entries of the wrong shape, read nothing.
    void ReadItems(const nlohmann::ordered_json& side);
};

struct RecentActivityGain : RecentActivityItems {
    std::string GainName;  // "I18n": text key of the caption; empty when nothing was gained
};

struct ConsumeData : RecentActivityItems {
    std::string ConsumeDataName;  // "I18n": text key of the caption; empty when nothing was spent
};

// One entry of the recent-activity log.
struct RecentActivityItemData {
    std::string Id;                          // "id": also the paging cursor
    std::string Action;                      // "action": text key of what caused the change
    int64_t Showtime = 0;                    // "time": Unix seconds
    ::RecentActivityGain RecentActivityGain;  // "gain"
    ConsumeData Consume;                     // "consume"

    static RecentActivityItemData FromJson(const nlohmann::ordered_json& entry);
};

// "get_recent_records": a page of the recent-activity log after the record id (empty: the first page).
class RecentActivityCommand : public AccountCommandBase {
public:
    static constexpr std::string_view WireName = "get_recent_records";
    using Records = std::vector<RecentActivityItemData>;
    RecentActivityCommand(std::string recordId, int64_t time, std::shared_ptr<::Data> data);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // The success event carries the Records; entries that do not read are left out.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _recordId;
};

// Has no wire name, so building its request fails with the base's not-implemented error.
class RequestPhoneVerifyCode : public AccountCommandBase {
public:
    using PhoneNumberInfo = std::vector<std::pair<std::string, std::string>>;
    RequestPhoneVerifyCode(int64_t time, std::shared_ptr<::Data> data, std::string phoneNumber);
    std::string PhoneNumber;
    nlohmann::ordered_json RequestData() const override;
    // The success event carries {"PhoneNumber": the phone number}.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "revoke_account": stashed until answered. The form built from a stored parameter object keeps none of the
// three texts, so it sends the keys with null values.
class RevokeAccountCommand : public AccountCommandBase {
public:
    static constexpr std::string_view WireName = "revoke_account";
    RevokeAccountCommand(int64_t time, std::shared_ptr<::Data> data, std::string appleId, std::string token,
                         std::string authCode);
    RevokeAccountCommand(std::shared_ptr<::Data> data, const nlohmann::ordered_json& parameters);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return true; }
    nlohmann::ordered_json RequestData() const override;

private:
    std::optional<std::string> _appleId;
    std::optional<std::string> _token;
    std::optional<std::string> _authCode;
};

// "set_push_notification_token": stashed until answered.
class SetPushNotificationCommand : public AccountCommandBase {
public:
    static constexpr std::string_view WireName = "set_push_notification_token";
    SetPushNotificationCommand(int64_t time, std::shared_ptr<::Data> data, std::string token, std::string deviceId);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return true; }
    nlohmann::ordered_json RequestData() const override;

private:
    std::string _token;
    std::string _deviceId;
};
