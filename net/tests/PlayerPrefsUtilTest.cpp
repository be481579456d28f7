#include "net/PlayerPrefsUtil.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "net/LoginManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"

namespace {

struct PlayerPrefsUtilTest : ::testing::Test {
    testsupport::EngineHarness h;

    void LogIn(const std::string& id) {
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": ")" + id + R"("})");
    }
    void TearDown() override { UserDataUpdateManager::UserDataInstance = nullptr; }
};

TEST_F(PlayerPrefsUtilTest, EachPlayerKeepsItsOwnValuesOnTheDevice) {
    LogIn("p1");
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", 0), 0);
    EXPECT_FALSE(PlayerPrefsUtil::HasKey("tower_type"));
    PlayerPrefsUtil::SetInt("tower_type", 2);
    PlayerPrefsUtil::SetString("has_new_letter", "a,b");
    LogIn("p2");
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", 0), 0);
    PlayerPrefsUtil::SetInt("tower_type", 5);
    LogIn("p1");
    EXPECT_EQ(PlayerPrefsUtil::GetInt("tower_type", 0), 2);
    EXPECT_EQ(PlayerPrefsUtil::GetRealKey("tower_type"), "p1_tower_type");

    // Writes reach the settings file at once: a later run reads them.
    engine::Settings stored(h.Engine().GetSettings().FilePath());
    EXPECT_EQ(stored.GetInt("p1_tower_type"), 2);
    EXPECT_EQ(stored.GetInt("p2_tower_type"), 5);
    EXPECT_EQ(stored.GetString("p1_has_new_letter"), "a,b");
    EXPECT_FALSE(stored.HasKey("tower_type")) << "nothing is stored without the prefix";

    PlayerPrefsUtil::DeleteKey("has_new_letter");
    EXPECT_FALSE(PlayerPrefsUtil::HasKey("has_new_letter"));
    EXPECT_EQ(PlayerPrefsUtil::GetString("has_new_letter", "none"), "none");
}

TEST_F(PlayerPrefsUtilTest, AKeyNeedsANameAndALoadedPlayer) {
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { PlayerPrefsUtil::HasKey("tower_type"); }), "PlayerPrefsUtil UserDataId is null!");
    LogIn("");
    EXPECT_EQ(message([] { PlayerPrefsUtil::SetInt("tower_type", 1); }), "PlayerPrefsUtil UserDataId is null!");
    LogIn("p1");
    EXPECT_EQ(message([] { PlayerPrefsUtil::GetInt("", 0); }), "Key cannot be null!");
    EXPECT_EQ(h.Engine().GetSettings().Count(), 0u) << "a refused write stores nothing";
}

TEST_F(PlayerPrefsUtilTest, DeleteAllClearsTheDeviceSettingsAndTheLoginToken) {
    LogIn("p1");
    PlayerPrefsUtil::SetInt("tower_type", 2);
    h.Engine().GetSettings().SetInt("SystemLanguage", 10);
    LoginManager::StoreLoginToken("secret-token");
    ASSERT_EQ(LoginManager::StoredLoginToken(), "secret-token");

    PlayerPrefsUtil::DeleteAll();
    EXPECT_FALSE(PlayerPrefsUtil::HasKey("tower_type"));
    EXPECT_FALSE(h.Engine().GetSettings().HasKey("SystemLanguage")) << "device-wide settings go too";
    EXPECT_EQ(engine::Settings(h.Engine().GetSettings().FilePath()).Count(), 0u) << "and the file says so";
    EXPECT_EQ(LoginManager::StoredLoginToken(), "");
}

}  // namespace
