/*
 * Saves settings to a file in a temporary folder and reads them back through a second instance,
 * then does the same with damaged, missing and unreachable files. Loading happens in the
 * constructor, so a test that expects a log entry from it starts its capture first. Changes stay
 * in memory until Save, which reports failure through its result and the log. A file that cannot
 * be used leads to an empty store that goes on working.
 */
#include "platform/engine/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Files.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Built from dir, so it must stay declared below it.
    std::filesystem::path file = dir / engine::Settings::FileName;
};

TEST_F(SettingsTest, SavedValuesSurviveANewInstanceOnTheSameFile) {
    {
        // The inner block ends this instance before the next one opens the file, so a destructor
        // that saved would be caught by the "unsaved" key.
        engine::Settings s(file);
        s.SetInt("tower_type", 2);
        s.SetInt("min", std::numeric_limits<int32_t>::min());
        s.SetFloat("volume", 0.1f);
        // JSON has no literal for NaN or infinity, so these two need a form of their own in the
        // file to come back unchanged.
        s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s.SetFloat("inf", -std::numeric_limits<float>::infinity());
        s.SetString("serverAddresses", "[\"10.0.0.1:65080\"]");
        s.SetString("unicode", "\xe4\xbd\xa0\xe5\xa5\xbd \"quoted\"\n");
        s.SetString("gone", "x");
        s.DeleteKey("gone");
        ASSERT_TRUE(s.Save());
        s.SetInt("unsaved", 1);  // never saved: must not reach the next instance
    }
    engine::Settings again(file);
    // Eight keys were set before the save and one of them was deleted again.
    EXPECT_EQ(again.Count(), 7u);
    EXPECT_EQ(again.GetInt("tower_type"), 2);
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);  // exact round trip of the 32-bit value
    // NaN does not equal itself, hence isnan. The default of 1 makes a lost key fail here.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan", 1.0f)));
    EXPECT_EQ(again.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.GetString("serverAddresses"), "[\"10.0.0.1:65080\"]");
    EXPECT_EQ(again.GetString("unicode"), "\xe4\xbd\xa0\xe5\xa5\xbd \"quoted\"\n");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(again.HasKey("unsaved"));
    // No temporary file may be left beside the store after a successful save.
    EXPECT_FALSE(engine::Files::Exists(file.string() + ".tmp"));
}

TEST_F(SettingsTest, TypedReadsFallBackToTheDefault) {
    engine::Settings s(file);
    s.SetInt("i", 7);
    s.SetFloat("f", 1.5f);
    s.SetString("t", "text");
    // absent keys
    EXPECT_EQ(s.GetInt("none", -1), -1);
    EXPECT_EQ(s.GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("none", "d"), "d");
    // a value of another type reads as absent, yet the key is there
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetInt("t", -1), -1);
    EXPECT_EQ(s.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_TRUE(s.HasKey("f"));
    // a later set of another type replaces the value
    s.SetString("i", "now text");
    EXPECT_EQ(s.GetString("i"), "now text");
    EXPECT_EQ(s.GetInt("i", -1), -1);
}

TEST_F(SettingsTest, DeleteAllEmptiesTheStoreAndTheSavedFile) {
    {
        engine::Settings s(file);
        s.SetInt("a", 1);
        s.SetString("SystemLanguage", "10");
        ASSERT_TRUE(s.Save());
        s.DeleteAll();
        EXPECT_EQ(s.Count(), 0u);
        // DeleteAll clears the memory only; this second save is what empties the file.
        ASSERT_TRUE(s.Save());
    }
    EXPECT_EQ(engine::Settings(file).Count(), 0u);
}

// Every file that is not a whole settings store gives empty settings and one logged error, never a crash.
TEST_F(SettingsTest, UnreadableFileGivesEmptySettingsAndALoggedError) {
    {
        engine::Settings s(file);
        s.SetInt("a", 1);
        s.SetString("b", "some text that gets cut");
        ASSERT_TRUE(s.Save());
    }
    const std::string whole = testsupport::ReadFile(file);
    // The entries range from text that does not parse to valid JSON with the wrong shape, format,
    // value or type. The binary one gives its length of 9 because its leading zero byte would
    // otherwise end the string at once. 4294967296 is 2 to the power of 32, beyond a 32-bit
    // integer, and has to be refused instead of wrapping to 0.
    const std::vector<std::string> broken = {
        whole.substr(0, whole.size() / 2),  // truncated mid-write
        "",
        std::string("\x00\x01garbage", 9),
        "[1,2,3]",
        R"({"format":"settings/9","entries":{}})",
        R"({"format":"settings/1","entries":{"a":{"type":"int","value":"1"}}})",
        R"({"format":"settings/1","entries":{"a":{"type":"int","value":4294967296}}})",
        R"({"format":"settings/1","entries":{"a":{"type":"bool","value":true}}})",
        R"({"format":"settings/1","entries":{"a":{"value":1}}})",
    };
    for (const auto& content : broken) {
        SCOPED_TRACE(content);
        testsupport::WriteFile(file, content);
        // Created before the store, which logs while constructing, and anew for each entry, so the
        // count of one belongs to this content alone.
        testsupport::LogCapture log;
        engine::Settings s(file);
        EXPECT_EQ(s.Count(), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "corrupt"));
        // The store works on and the next save replaces the broken file.
        s.SetInt("fresh", 3);
        ASSERT_TRUE(s.Save());
        EXPECT_EQ(engine::Settings(file).GetInt("fresh"), 3);
    }
}

TEST_F(SettingsTest, FileThatCannotBeReadGivesEmptySettingsAndALoggedError) {
    // The path exists but cannot be read as a file, which is reported differently from a file
    // whose content is broken.
    std::filesystem::create_directories(file);  // a folder where the file should be
    testsupport::LogCapture log;
    engine::Settings s(file);
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
}

TEST_F(SettingsTest, MissingFileIsAnEmptyStoreWithoutError) {
    testsupport::LogCapture log;
    // Neither the folder nor the file exists yet. That is the normal first start, so it must not
    // be logged as an error.
    engine::Settings s(dir / "sub" / "settings.json");
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    s.SetInt("x", 1);
    EXPECT_TRUE(s.Save());  // creates the missing folder
    EXPECT_EQ(engine::Settings(dir / "sub" / "settings.json").GetInt("x"), 1);
}

TEST_F(SettingsTest, SaveIntoAnUnwritablePlaceFailsWithALoggedError) {
    testsupport::WriteFile(dir / "blocker", "a file where a folder should be");
    // A regular file stands where the parent folder would have to be, so the folder cannot be
    // created and Save has to return false.
    engine::Settings s(dir / "blocker" / "settings.json");
    s.SetInt("x", 1);
    testsupport::LogCapture log;
    EXPECT_FALSE(s.Save());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
