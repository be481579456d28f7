#pragma once
// The device's login account: who it is, its players and the sign-in providers bound to it. The device keeps
// the last account as JSON text in its stored settings under "QELAccount", and whether the player accepted the
// terms under "AgreeTos"; the login reply carries the same record as its member "account".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/records/RecordJson.h"
#include "player/records/RecordMaps.h"

class AccountData {
public:
    static constexpr std::string_view AccountKey = "QELAccount";
    static constexpr std::string_view AgreeTosKey = "AgreeTos";

    // Set by the login when it succeeds; cleared by ResetStaticFields.
    static bool IsLoginSuccess;

    AccountData() = default;
    // An account with that id and every other field empty.
    explicit AccountData(std::string id) : Id(std::move(id)) {}

    std::string Id;            // "id"
    Dict<int64_t> Players;     // "players"
    int64_t RegisterTime = 0;  // "register_time"
    std::string GEmail;        // "gpgs_email": bound Google Play Games account
    std::string AgcId;         // "agc_id"
    std::string FbId;          // "fb_id"
    std::string FbName;        // "fb_name"
    std::string Email;         // "email"
    std::string Portal;        // "portal", as the server sends it
    std::string Campaign;      // "campaign", as the server sends it
    std::string AppleId;       // "apple_id"
    bool Tos = false;          // "tos": terms accepted
    bool IsKick = false;       // not stored

    // Stores the account's JSON text under "QELAccount" and saves the stored settings.
    static void SaveAccount(const AccountData& data);
    // The stored account; null when "QELAccount" is empty or missing (or no engine runs). A stored text that
    // does not read as an account raises the reader's error.
    static std::shared_ptr<AccountData> GetAccount();
    // Deletes "QELAccount" and saves the stored settings.
    static void DeleteLocalCacheAccount();
    // True when "AgreeTos" exists and is 1.
    static bool IsAgreeTos();
    // Stores 1 or 0 under "AgreeTos"; saved with the next save of the stored settings.
    static void SetAgreeTos(bool isAgree);

    // Whether any sign-in provider is bound: Google Play Games, Facebook (id or name), the AGC id or Apple.
    bool GetBindingAnyThirdAccount() const;

    static void ResetStaticFields();

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("players", r.Players);
        field("register_time", r.RegisterTime);
        field("gpgs_email", r.GEmail);
        field("agc_id", r.AgcId);
        field("fb_id", r.FbId);
        field("fb_name", r.FbName);
        field("email", r.Email);
        field("portal", r.Portal);
        field("campaign", r.Campaign);
        field("apple_id", r.AppleId);
        field("tos", r.Tos);
    }
};
