/*
 * Runs the folder-backed content store over temporary folders: files become assets addressed by
 * relative path, and catalogue.json in the root supplies the metadata. The second test feeds it
 * unusable input and checks that a store is still built, with the problem reported in the log.
 */
#include <gtest/gtest.h>

#include "platform/engine/ContentStore.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

namespace {

TEST(FolderContentStore, AddressesArePathsWithoutExtensionAndMetadataIsRead) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Common/Templates");
    std::filesystem::create_directories(dir / "Scenes");
    testsupport::WriteFile(dir / "Common/Templates/Dialog.json", "{}");
    testsupport::WriteFile(dir / "Scenes/City.json", "{\"format\": 1}");
    // Read as metadata from the folder's root; each key used here fills the metadata field of the
    // same name.
    testsupport::WriteFile(dir / "catalogue.json",
                           R"({"downloadSizes": {"Scenes/City": 42}, "dependencies": {"Scenes/City": ["x"]},
                               "catalogueUpdates": ["c1"], "bytesPerFrame": 7})");
    engine::FolderContentStore store(dir.Path());
    EXPECT_TRUE(store.Contains("Common/Templates/Dialog"));
    EXPECT_FALSE(store.Contains("Common/Templates/Dialog.json"));
    EXPECT_FALSE(store.Contains("catalogue")) << "the metadata file is no asset";
    auto bytes = store.Read("Scenes/City");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{\"format\": 1}");
    EXPECT_FALSE(store.Read("Scenes/Map"));
    EXPECT_EQ(store.Metadata().downloadSizes.at("Scenes/City"), 42);
    EXPECT_EQ(store.Metadata().dependencies.at("Scenes/City"), std::vector<std::string>{"x"});
    EXPECT_EQ(store.Metadata().catalogueUpdates, std::vector<std::string>{"c1"});
    EXPECT_EQ(store.Metadata().bytesPerFrame, 7);
}

TEST(FolderContentStore, BrokenMetadataAndMissingFolderAreLoggedNotFatal) {
    // Has to exist before the stores, because they log while being constructed.
    testsupport::LogCapture log;
    testsupport::TempDir dir;
    // A string where a number is expected: the entry is dropped and an error naming the file is
    // logged.
    testsupport::WriteFile(dir / "catalogue.json", R"({"downloadSizes": {"a": "many"}})");
    engine::FolderContentStore broken(dir.Path());
    EXPECT_TRUE(broken.Metadata().downloadSizes.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "catalogue.json"));
    // Rewrites the same file for a second store. The count of two below is one error for each
    // unusable version.
    testsupport::WriteFile(dir / "catalogue.json", "{not json");
    engine::FolderContentStore truncated(dir.Path());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    // A missing folder is only a warning, and the store then behaves as an empty one.
    engine::FolderContentStore missing(dir / "nope");
    EXPECT_FALSE(missing.Contains("anything"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nope"));
}

}  // namespace
