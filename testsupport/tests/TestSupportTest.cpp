#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

using namespace testsupport;

TEST(TempDirTest, MadePerInstanceAndRemovedWithItsContent) {
    std::filesystem::path kept;
    {
        TempDir first;
        TempDir second;
        EXPECT_NE(first.Path(), second.Path());
        ASSERT_TRUE(std::filesystem::is_directory(first.Path()));
        std::filesystem::create_directories(first / "nested/deeper");
        WriteFile(first / "nested/deeper/file.txt", "x");
        EXPECT_EQ(ReadFile(first / "nested/deeper/file.txt"), "x");
        kept = first.Path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(TestDataTest, ReadsFromTheSourceTreeAndNamesAMissingFile) {
    EXPECT_EQ(ReadTestFile("testsupport/tests/data/sample.txt"), "fixture: 42");
    EXPECT_EQ(ReadTestBytes("testsupport/tests/data/sample.txt").size(), 11u);
    try {
        ReadTestFile("testsupport/tests/data/absent.txt");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("absent.txt"), std::string::npos);
    }
}
