/*
 * Checks the account and terms flag kept in the engine's settings, the provider check, the md5
 * lookup by running version, and the JSON keys of two small player records. Tests that need
 * settings or a version create an EngineHarness of their own, which supplies the engine the static
 * AccountData calls work on. Without one, reads report nothing stored and writes throw. The login
 * flag is static as well and goes back to false through the reset registry.
 */
#include "player/AccountData.h"

#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Settings.h"
#include "player/PlayerResets.h"
#include "player/VersionInfo.h"
#include "player/records/AccountRecords.h"
#include "testsupport/EngineHarness.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads the store back from its file, as the next start would.
engine::Settings Reloaded(const engine::Settings& settings) { return engine::Settings(settings.FilePath()); }

}  // namespace

// A missing key and an empty text both read as no account, so callers have a single null case to
// handle.
TEST(AccountDataTest, TheAccountIsStoredAsJsonAndReadBack) {
    testsupport::EngineHarness h;
    engine::Settings& settings = h.Engine().GetSettings();
    EXPECT_EQ(AccountData::GetAccount(), nullptr) << "no \"QELAccount\" stored";
    settings.SetString("QELAccount", "");
    EXPECT_EQ(AccountData::GetAccount(), nullptr) << "an empty text";

    // Members left unset here still appear in the stored text below, as "" or 0.
    AccountData account("acc7");
    account.Players.insert_or_assign("p1", 1700000000);
    account.FbName = "fb";
    account.Tos = true;
    account.IsKick = true;
    AccountData::SaveAccount(account);
    // A second Settings object opened on the same file shows that the save reached the file and
    // not just memory.
    const Json stored = Json::parse(Reloaded(settings).GetString("QELAccount"));
    // The whole text is compared, so a renamed, added or moved key fails here.
    EXPECT_EQ(stored.dump(), R"({"id":"acc7","players":{"p1":1700000000},"register_time":0,"gpgs_email":"",)"
                             R"("agc_id":"","fb_id":"","fb_name":"fb","email":"","portal":"","campaign":"",)"
                             R"("apple_id":"","tos":true})")
        << "saved to the file, IsKick not stored";

    auto back = AccountData::GetAccount();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Id, "acc7");
    EXPECT_EQ(*back->Players.get("p1"), 1700000000);
    EXPECT_TRUE(back->Tos);
    // Set to true before the save; it comes back as its default because it has no key.
    EXPECT_FALSE(back->IsKick);

    AccountData::DeleteLocalCacheAccount();
    EXPECT_EQ(AccountData::GetAccount(), nullptr);
    EXPECT_FALSE(Reloaded(settings).HasKey("QELAccount"));

    // Well-formed JSON with a number where the id must be a text gives the reader's own error. The
    // lone brace below does not even parse, so there the kind of exception is left open.
    settings.SetString("QELAccount", R"({"id": 5})");
    EXPECT_THROW(AccountData::GetAccount(), record_json::JsonReadError) << "the reader's error";
    settings.SetString("QELAccount", "{");
    EXPECT_ANY_THROW(AccountData::GetAccount());
}

TEST(AccountDataTest, TermsAreAgreedOnlyByTheValueOne) {
    testsupport::EngineHarness h;
    engine::Settings& settings = h.Engine().GetSettings();
    EXPECT_FALSE(AccountData::IsAgreeTos()) << "missing";
    struct Case {
        int32_t stored;
        bool agreed;
    };
    // The 2 is the telling case: the flag is compared with 1, not tested for being non-zero.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{0, false}}) {
        settings.SetInt("AgreeTos", c.stored);
        EXPECT_EQ(AccountData::IsAgreeTos(), c.agreed) << c.stored;
    }
    settings.SetString("AgreeTos", "1");
    EXPECT_FALSE(AccountData::IsAgreeTos()) << "a text is not the number 1";
    AccountData::SetAgreeTos(true);
    EXPECT_EQ(settings.GetInt("AgreeTos"), 1);
    // Refusing stores a 0 and keeps the key, so it differs from never having answered, although
    // both read as not agreed.
    AccountData::SetAgreeTos(false);
    EXPECT_EQ(settings.GetInt("AgreeTos"), 0);
    EXPECT_TRUE(settings.HasKey("AgreeTos"));
}

// Leaves out the harness on purpose.
TEST(AccountDataTest, WithoutAnEngineReadsFindNothingAndWritesFail) {
    EXPECT_EQ(AccountData::GetAccount(), nullptr);
    EXPECT_FALSE(AccountData::IsAgreeTos());
    EXPECT_THROW(AccountData::SaveAccount(AccountData("a")), InvalidOperationException);
    EXPECT_THROW(AccountData::SetAgreeTos(true), InvalidOperationException);
    EXPECT_EQ(VersionInfo().Md5(), "");
}

TEST(AccountDataTest, AnyBoundProviderCountsAndTheLoginFlagIsReset) {
    EXPECT_FALSE(AccountData("a").GetBindingAnyThirdAccount());
    // Walks the five provider members by pointer, with a fresh account each round, so that one
    // filled member alone must be enough.
    for (std::string AccountData::*field :
         {&AccountData::GEmail, &AccountData::FbId, &AccountData::AgcId, &AccountData::FbName, &AccountData::AppleId}) {
        AccountData account("a");
        account.*field = "x";
        EXPECT_TRUE(account.GetBindingAnyThirdAccount());
    }
    AccountData account("a");
    account.Email = "mail@example.org";
    EXPECT_FALSE(account.GetBindingAnyThirdAccount()) << "an e-mail address is no provider";

    // Emptied before, so that ResetAll runs just the player resets, and again after, so that they
    // do not stay registered for later tests.
    StaticResetRegistry::Clear();
    RegisterPlayerResets();
    AccountData::IsLoginSuccess = true;
    StaticResetRegistry::ResetAll();
    StaticResetRegistry::Clear();
    EXPECT_FALSE(AccountData::IsLoginSuccess) << "the soft reload clears the login flag";
}

TEST(VersionInfoTest, Md5IsTheEntryOfTheRunningVersion) {
    testsupport::EngineHarness h;
    h.Engine().GetApplication().SetVersion("1.2.0");
    auto info = Json::parse(R"({"oldest_version": "1.0.0", "latest_version": "1.3.0",
        "assetBundle_urls": {"1.2.0": ["https://a/b"]}, "addressable_urls": {"1.2.0": ["https://c"]},
        "server_urls": {"1.2.0": ["ws://s:1", "ws://s:2"]}, "md5": {"1.1.0": "aa", "1.2.0": "bb"}})")
                    .get<VersionInfo>();
    EXPECT_EQ(info.MinVersion, "1.0.0");
    EXPECT_EQ(info.LatestVersion, "1.3.0");
    EXPECT_EQ(info.ServerAddresses.get("1.2.0")->size(), 2u);
    EXPECT_EQ(info.AssetBundleAddresses.get("1.2.0")->front(), "https://a/b");
    EXPECT_EQ(info.AddressableAddresses.get("1.2.0")->front(), "https://c");
    EXPECT_EQ(info.Md5(), "bb");
    // The version is looked up at the call, so the same record now answers differently. That 1.3.0
    // is also the latest version does not help: it has no md5 entry.
    h.Engine().GetApplication().SetVersion("1.3.0");
    EXPECT_EQ(info.Md5(), "") << "no entry for the running version";
}

TEST(SmallPlayerRecordsTest, AdViewsAndOtherKingdomsUseTheirKeys) {
    const Json ad = Json::parse(R"({"show_flag": true, "last_watch_time": 10, "next_refresh_time": 20,
        "remain_times": 3, "current_box_times": 1})");
    const AdView view = ad.get<AdView>();
    EXPECT_EQ(std::make_tuple(view.AdShowFlag, view.LastWatchTime, view.AdResetTime, view.AdRemainTimes,
                              view.CurrentBoxTimes),
              std::make_tuple(true, 10, 20, 3, 1));
    // Writing the record back must give the same document, so a dropped, extra or misspelt key
    // shows up here.
    EXPECT_EQ(Json(view), ad);

    const Json other = Json::parse(R"({"player_id": "p2", "name": "n", "level": 30, "avatar": "a1",
        "kingdom_id": "k3", "login_time": 1700000000})");
    const SwitchServerData entry = other.get<SwitchServerData>();
    EXPECT_EQ(entry.KingdomId, "k3");
    EXPECT_EQ(entry.LoginTime, 1700000000);
    EXPECT_EQ(Json(entry), other);
}
