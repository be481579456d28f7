/*
 * Checks that a credential store keeps its secrets on disk from one instance to the next, and that
 * a file it cannot read counts as empty until a change replaces it.
 */
#include "platform/native/CredentialStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Files.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempDir.h"

namespace {

TEST(CredentialStoreTest, SecretsSurviveANewStoreInAnOwnerOnlyFile) {
    testsupport::TempDir folder;
    {
        platform::CredentialStore store(folder.Path());
        EXPECT_EQ(store.Get("LoginToken"), std::nullopt);
        ASSERT_TRUE(store.Set("LoginToken", "s3cret"));
        ASSERT_TRUE(store.Set("Other", ""));
    }
    // This second store has only the folder in common with the first, so what it answers must have
    // come from the file. The empty secret has to return as a present empty string, not as
    // nullopt.
    platform::CredentialStore again(folder.Path());
    EXPECT_EQ(again.Get("LoginToken"), std::optional<std::string>("s3cret"));
    EXPECT_EQ(again.Get("Other"), std::optional<std::string>(""));
    EXPECT_EQ(std::filesystem::status(again.FilePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(again.Delete("LoginToken"));
    EXPECT_EQ(again.Get("LoginToken"), std::nullopt);
    EXPECT_EQ(again.Get("Other"), std::optional<std::string>(""));
}

TEST(CredentialStoreTest, ACorruptFileReadsAsEmptyWithoutItsContentInTheLog) {
    testsupport::TempDir folder;
    platform::CredentialStore store(folder.Path());
    // An object without its closing brace, valid JSON that is an array, and an empty file.
    for (const char* corrupt : {"{\"LoginToken\": \"leak-me\"", "[\"leak-me\"]", ""}) {
        ASSERT_TRUE(engine::Files::WriteAtomic(store.FilePath(), corrupt));
        // Declared inside the loop so that each text is judged by its own capture.
        testsupport::LogCapture log;
        EXPECT_EQ(store.Get("LoginToken"), std::nullopt) << corrupt;
        EXPECT_FALSE(log.Contains("leak-me"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a credential store")) << corrupt;
        ASSERT_TRUE(store.Set("LoginToken", "fresh"));
        EXPECT_EQ(store.Get("LoginToken"), std::optional<std::string>("fresh")) << "the next change replaces it";
    }
}

}  // namespace
