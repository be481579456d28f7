/*
 * Checks the event tower record that is cached in memory and kept as JSON in a file below the data
 * folder. The first use reads the file, or writes an empty record where the file is missing or
 * cannot be read as one. Later uses return the cached record, Update writes it out, and
 * ResetStaticFields or DeleteAll makes the next use start again from the file. The tests change
 * the file behind the cache to tell the two apart.
 */
#include "net/CommonPersistentData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Files.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

namespace fs = std::filesystem;

struct PersistentDataTest : ::testing::Test {
    testsupport::EngineHarness h;
    // Both paths are derived from the harness, so the harness has to stay declared before them.
    fs::path folder = h.DataFolder() / "CommonPersistentData";
    fs::path file = folder / "EventTower.txt";

    // The cached record is static while the data folder belongs to one test's harness, so the
    // cache must be dropped between tests.
    void TearDown() override { CommonPersistentData::ResetStaticFields(); }
    // The placeholder tells a missing file from one that is empty.
    std::string FileText() const { return engine::Files::ReadAllText(file).value_or("<none>"); }
};

TEST_F(PersistentDataTest, AMissingOrDamagedFileGivesAnEmptyRecordThatReplacesIt) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
    };
    for (const Case& c : {Case{"fresh install", nullptr}, Case{"not JSON", "{popup"}, Case{"an array", "[1]"},
                          Case{"a text time", R"({"popup_time":{"t1":"soon"}})"}}) {
        SCOPED_TRACE(c.name);
        // Deleting the files and dropping the cache puts each case back to a first use.
        CommonPersistentData::DeleteAll();
        CommonPersistentData::ResetStaticFields();
        if (c.text) {
            ASSERT_TRUE(engine::Files::WriteText(file, c.text));
        }
        EXPECT_TRUE(CommonPersistentData::EventTowerPersistentData().EventTowerPopupTime.empty());
        EXPECT_TRUE(fs::is_directory(folder));
        // The first use alone has already written the empty record; Update was not called.
        EXPECT_EQ(FileText(), R"({"popup_time":{}})");
    }
}

TEST_F(PersistentDataTest, TheRecordIsCachedUntilTheResetAndThenReadFromTheFile) {
    ASSERT_TRUE(engine::Files::WriteText(file, R"({"popup_time":{"t1":1700000000}})"));
    auto& record = CommonPersistentData::EventTowerPersistentData();
    EXPECT_EQ(record.EventTowerPopupTime.at("t1"), 1700000000);
    // The record is a reference into the cache, so this edit is visible to later uses without
    // being on disk.
    record.EventTowerPopupTime["t2"] = 1700000500;
    ASSERT_TRUE(engine::Files::WriteText(file, R"({"popup_time":{}})"));
    EXPECT_EQ(CommonPersistentData::EventTowerPersistentData().EventTowerPopupTime.size(), 2u)
        << "later uses do not read the file";
    // Update writes the two cached entries over the empty file, so memory wins over what was put
    // there in between.
    record.Update();
    EXPECT_EQ(FileText(), R"({"popup_time":{"t1":1700000000,"t2":1700000500}})");

    ASSERT_TRUE(engine::Files::WriteText(file, R"({"popup_time":{"t3":5}})"));
    CommonPersistentData::ResetStaticFields();
    // Fetched anew after the reset; the earlier reference belongs to the record before it.
    const auto& reread = CommonPersistentData::EventTowerPersistentData().EventTowerPopupTime;
    ASSERT_EQ(reread.size(), 1u);
    EXPECT_EQ(reread.at("t3"), 5);
}

TEST_F(PersistentDataTest, DeletingAllForgetsTheCachedRecordSoNoUpdateWritesItBack) {
    auto& record = CommonPersistentData::EventTowerPersistentData();
    record.EventTowerPopupTime["t1"] = 9;
    record.Update();
    CommonPersistentData::DeleteAll();
    EXPECT_FALSE(fs::exists(folder));
    // The new record is empty, so the file must come back without t1, which had been saved before.
    CommonPersistentData::EventTowerPersistentData().Update();
    EXPECT_EQ(FileText(), R"({"popup_time":{}})");
}

TEST_F(PersistentDataTest, AFolderThatCannotBeMadeLeavesTheRecordWorkingInMemory) {
    // A plain file where the folder belongs: nothing can be written below it.
    ASSERT_TRUE(engine::Files::WriteText(folder, "in the way"));
    // Capturing starts before the first use, because that use is what logs the single error.
    testsupport::LogCapture log;
    auto& record = CommonPersistentData::EventTowerPersistentData();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    record.EventTowerPopupTime["t1"] = 9;
    EXPECT_EQ(CommonPersistentData::EventTowerPersistentData().EventTowerPopupTime.at("t1"), 9);
    EXPECT_EQ(engine::Files::ReadAllText(folder).value_or(""), "in the way") << "the file in the way is kept";
}

}  // namespace
