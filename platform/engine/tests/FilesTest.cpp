/*
 * Checks the file helper on a real temporary folder. Static calls read, write and delete at full
 * paths, while the instance resolves relative names against its data and content folders and
 * rejects those that would leave them.
 */
#include "platform/engine/Files.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

namespace {

using Lines = std::vector<std::string>;

class FilesTest : public ::testing::Test {
protected:
    // Declared before files, which is built from its paths, and therefore also destroyed after it.
    testsupport::TempDir dir;
    engine::Files files{dir / "data", dir / "content"};
};

TEST_F(FilesTest, FoldersAreConfigurableAndTheDataFolderIsCreated) {
    EXPECT_TRUE(std::filesystem::is_directory(files.DataPath()));
    EXPECT_EQ(files.InData("StashCommand.txt"), files.DataPath() / "StashCommand.txt");
    // Creates the new folder at once, and later InData calls resolve against it.
    files.SetDataPath(dir / "other" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "other" / "data"));
    EXPECT_EQ(files.InData("a/b.txt"), dir.Path().lexically_normal() / "other/data/a/b.txt");
}

TEST_F(FilesTest, WriteAppendAndReadLines) {
    auto path = files.InData("logs/block_1.log");  // the folder is created on first write
    // Both "\r\n" and "\n" end a line, and neither is part of the text read back. The final line
    // end adds no empty line, so the appended "three" becomes the third line.
    ASSERT_TRUE(engine::Files::WriteText(path, "one\r\ntwo\n"));
    ASSERT_TRUE(engine::Files::WriteText(path, "three", /*append=*/true));
    EXPECT_EQ(engine::Files::ReadLines(path), (Lines{"one", "two", "three"}));
    // Without the append flag the old text is replaced. The leading line end yields an empty first
    // line.
    ASSERT_TRUE(engine::Files::WriteText(path, "\nreplaced\n"));
    EXPECT_EQ(engine::Files::ReadLines(path), (Lines{"", "replaced"}));
    ASSERT_TRUE(engine::Files::WriteText(path, ""));
    // An empty file gives an empty list, a missing one gives no list at all; callers can tell the
    // two apart.
    EXPECT_EQ(engine::Files::ReadLines(path), Lines{});
    EXPECT_EQ(engine::Files::ReadLines(files.InData("missing.txt")), std::nullopt);

    // Lines written are read back as they were, an empty line included.
    for (const Lines& lines : {Lines{"a", "", "c"}, Lines{""}, Lines{}}) {
        // One empty line and no lines must differ on disk, because an empty file reads back as no
        // lines.
        ASSERT_TRUE(engine::Files::WriteLines(path, lines));
        EXPECT_EQ(engine::Files::ReadLines(path), lines);
    }
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    auto path = files.InData("StashCommand.txt");
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "old"));
    ASSERT_TRUE(engine::Files::WriteAtomic(path, std::string(100000, 'n')));
    EXPECT_EQ(engine::Files::ReadAllText(path), std::string(100000, 'n'));
    EXPECT_FALSE(engine::Files::Exists(path.string() + ".tmp"));
}

TEST_F(FilesTest, DeleteAndDeleteBySuffix) {
    // "alog" ends in the same letters but lacks the dot, so the suffix is matched with it. Only
    // a.log and b.log are counted.
    for (const char* name : {"a.log", "b.log", "c.txt", "alog"}) testsupport::WriteFile(files.InData(name), "x");
    engine::Files::CreateFolder(files.InData("d.log"));  // a folder is never deleted by name
    EXPECT_EQ(engine::Files::DeleteBySuffix(files.DataPath(), ".log"), 2);
    EXPECT_FALSE(engine::Files::Exists(files.InData("a.log")));
    EXPECT_TRUE(engine::Files::Exists(files.InData("alog")));
    EXPECT_TRUE(engine::Files::Exists(files.InData("d.log")));
    EXPECT_EQ(engine::Files::DeleteBySuffix(files.InData("no such folder"), ".log"), 0);

    EXPECT_TRUE(engine::Files::Delete(files.InData("c.txt")));
    EXPECT_FALSE(engine::Files::Exists(files.InData("c.txt")));
    EXPECT_TRUE(engine::Files::Delete(files.InData("c.txt")));  // already gone counts as done
}

TEST_F(FilesTest, RelativeNamesCannotLeaveTheirFolder) {
    // One name climbs out directly, one only after "a/.." cancels out, and one is absolute, which
    // would replace the base folder when the paths are joined.
    for (const char* bad : {"../secret", "a/../../secret", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(files.InData(bad), ArgumentException);
        EXPECT_THROW(files.InContent(bad), ArgumentException);
        // The reading call reports such a name as no content, where the resolving calls throw.
        EXPECT_EQ(files.ReadContentText(bad), std::nullopt);
    }
    // A ".." is accepted when the normalised result stays inside.
    EXPECT_EQ(files.InData("a/../b"), files.DataPath() / "b");
}

TEST_F(FilesTest, BuiltInContentIsReadByRelativePath) {
    ASSERT_TRUE(engine::Files::WriteText(dir / "content" / "Resources" / "Language.txt", "10=English\n"));
    EXPECT_EQ(files.ReadContentText("Resources/Language.txt"), "10=English\n");
    auto bytes = files.ReadContentBytes("Resources/Language.txt");
    ASSERT_TRUE(bytes);
    // Ten characters plus the line end.
    EXPECT_EQ(bytes->size(), 11u);
    EXPECT_EQ(files.ReadContentBytes("Resources/None.txt"), std::nullopt);
}

}  // namespace
