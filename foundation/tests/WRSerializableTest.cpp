/*
 * Checks that a value written to a file reads back equal, and that a failed read throws and leaves
 * the target value as it was. Both tests work in a TempDir, so the paths belong to each test
 * alone.
 */
#include "foundation/WRSerializable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testsupport/TempDir.h"

namespace {

TEST(WRSerializableTest, AListOfDataItemsRoundTripsThroughAFile) {
    WRSerializable fresh;
    EXPECT_TRUE(fresh.GdsDataList.empty());
    EXPECT_TRUE(GdsDataItem().DataStream.empty());

    WRSerializable value;
    value.GdsDataList.push_back({"a", 12, {0x00, 0xff, 0x7f}});
    // 4294967296 is 2^32, one more than 32 bits can hold, so an offset narrowed on the way would
    // come back different.
    value.GdsDataList.push_back({"b", 4294967296, {}});
    testsupport::TempDir dir;
    const std::string path = (dir / "list.bytes").string();
    WRSerializable::SerializeBinaryToFile(WRSerializable{}, path);
    WRSerializable::SerializeXMLToFile(value, path);  // replaces the earlier file, in the same form

    WRSerializable back;
    WRSerializable::DeserializeFromFile(back, path);
    // ASSERT stops the test here on a wrong size, before the indexing below could run past the
    // end.
    ASSERT_EQ(back.GdsDataList.size(), 2u);
    EXPECT_EQ(back.GdsDataList[0].Id, "a");
    EXPECT_EQ(back.GdsDataList[0].startOffset, 12);
    EXPECT_EQ(back.GdsDataList[0].DataStream, (std::vector<uint8_t>{0x00, 0xff, 0x7f}));
    EXPECT_EQ(back.GdsDataList[1].startOffset, 4294967296);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(WRSerializableTest, AMissingOrForeignFileFailsAndLeavesTheValue) {
    testsupport::TempDir dir;
    WRSerializable value;
    value.GdsDataList.push_back({"kept", 1, {}});
    EXPECT_THROW(WRSerializable::DeserializeFromFile(value, (dir / "none").string()),
                 std::filesystem::filesystem_error);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // read.
    std::ofstream((dir / "text").string()) << "not a stored value";
    EXPECT_THROW(WRSerializable::DeserializeFromFile(value, (dir / "text").string()), nlohmann::json::exception);
    ASSERT_EQ(value.GdsDataList.size(), 1u);
    EXPECT_EQ(value.GdsDataList[0].Id, "kept");
}

}  // namespace
