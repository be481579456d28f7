// The analytics store against a temporary data folder, the manual clock and the scripted HTTP backend: block
// files, the index, the sending file and the posts, every file read back through the cipher.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "features/analytics/tests/DataLogFixture.h"
#include "foundation/EncryptDecrypt.h"
#include "platform/engine/Files.h"

namespace {

using Json = nlohmann::ordered_json;

// Checks how records travel through the analytics store: into a numbered block file, from there
// into a pack in the sending file, and from there into a post. The tests steer each stage by
// giving or withholding the upload address, holding or failing the reply, and moving the manual
// clock. They then compare the files on disk with the posts made. Several tests imitate a new
// process by resetting the store's memory while its files stay in the data folder.
class DataLogManagerTest : public DataLogFixture {
protected:
    // The UTC+8 date of the current server time.
    static std::string Date() {
        return Foundation::Utility::GetTimeCurrentTime(DataLogManager::ClientTime(), "yyyyMMdd");
    }
    // Every file of the store deciphers to JSON and holds no plain JSON.
    void ExpectEveryFileEnciphered() {
        // The scan is not recursive and takes in every .txt file directly in the data folder, so
        // the index, the blocks and the sending file are all covered by one call.
        for (const auto& entry : std::filesystem::directory_iterator(h.DataFolder())) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with(".txt")) continue;
            const std::string raw = DataLogManagerTestAccess::RawText(entry.path()).value();
            // JSON written in plain would contain a brace, so finding none shows that the text
            // went through the cipher. The check relies on cipher text never containing that
            // character.
            EXPECT_EQ(raw.find('{'), std::string::npos) << name << " holds plain text";
            EXPECT_NO_THROW((void)Json::parse(EncryptDecrypt::Decrypt(raw))) << name;
        }
    }
};

TEST_F(DataLogManagerTest, TheFirstRecordMakesTheIndexAndABlockAndOnePostCarriesIt) {
    // 2026-01-01 00:00 UTC is 08:00 on that date in UTC+8.
    Mark("first");
    EXPECT_EQ(BlockFiles(), (std::vector<std::string>{"20260101_0.txt"}));
    // The index holds the last block number, its date and the listed blocks without their
    // extension. Number 0 on 20260101 gives 20260101_0.
    EXPECT_EQ(Read("LogSystemLog.txt").dump(), R"({"i":0,"p":"20260101","f":["20260101_0"]})");
    EXPECT_FALSE(Exists("LogSending.txt"));
    EXPECT_TRUE(Posts().empty()) << "no address yet";

    DataLogManager::SetAddress(Address, "10.0.0.7");
    ASSERT_EQ(Posts().size(), 0u) << "the post waits one step";
    // Setting the address moves the block into the sending file at once, before any request is
    // made, so the record stays on disk while the post is pending.
    EXPECT_TRUE(Exists("LogSending.txt"));
    EXPECT_TRUE(BlockFiles().empty()) << "gathered into the pack";
    ExpectEveryFileEnciphered();
    h.StepFrames(2);
    ASSERT_EQ(Posts().size(), 1u);
    const engine::HttpRequest post = Posts()[0];
    EXPECT_EQ(post.method, engine::HttpMethod::Post);
    EXPECT_EQ(post.address, Address);
    EXPECT_EQ(post.timeoutSeconds, 10.0);
    const Json pack = Unpack(post);
    ASSERT_EQ(pack["p"].size(), 1u);
    const Json& block = pack["p"][0];
    ASSERT_EQ(block["l"].size(), 1u);
    // The time is in whole seconds: the clock's 1767225600000 milliseconds become 1767225600. An
    // event without a value is written with an explicit null.
    EXPECT_EQ(block["l"][0].dump(), R"({"t":1767225600,"tp":"19","c":{"k":"first","v":null}})");
    const Json& e = block["e"];
    // The ordered JSON type keeps insertion order, so collecting the keys by iteration checks
    // their order as well as their presence.
    std::vector<std::string> keys;
    for (auto it = e.begin(); it != e.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"time_zone", "player_id", "loading_id", "device_id", "device_type",
                                        "device_name", "os_version", "net_type", "client_version", "distro", "channel",
                                        "language", "connect_address", "package_name", "ipv4", "kingdom_id"}));
    EXPECT_TRUE(e["player_id"].is_null());
    EXPECT_EQ(e["loading_id"], DataLogManager::Guid());
    // A GUID in text form is 32 hexadecimal digits and 4 hyphens, 36 characters.
    EXPECT_EQ(e["loading_id"].get<std::string>().size(), 36u);
    EXPECT_EQ(e["device_type"], "android");
    EXPECT_EQ(e["distro"], "android");
    EXPECT_EQ(e["net_type"], "wifi");
    EXPECT_EQ(e["kingdom_id"], "");
    EXPECT_EQ(e["ipv4"], "") << "the block was made before the address arrived";

    h.StepFrames(3);
    EXPECT_FALSE(Exists("LogSending.txt")) << "the server took it";
    // Uploads empty the list but keep the numbering of the date.
    EXPECT_EQ(Read("LogSystemLog.txt").dump(), R"({"i":0,"p":"20260101","f":[]})");
    Mark("second");
    EXPECT_TRUE(BlockFiles().empty()) << "with no upload under way a record goes straight into a pack";
    EXPECT_EQ(Read("LogSystemLog.txt").dump(), R"({"i":1,"p":"20260101","f":[]})") << "its block was _1";
    h.StepFrames(6);
    ASSERT_EQ(Posts().size(), 2u);
    // The second block was made after SetAddress, so its environment carries the client address
    // that the first one lacked.
    EXPECT_EQ(Unpack(Posts()[1])["p"][0]["e"]["ipv4"], "10.0.0.7");

    // 16:00 UTC is midnight in UTC+8: the next date starts at "_0" again.
    h.Clock().SetUnixMillis(1767225600000 + 16 * 3600 * 1000);
    Mark("third");
    EXPECT_EQ(Date(), "20260102");
    EXPECT_EQ(Read("LogSystemLog.txt").dump(), R"({"i":0,"p":"20260102","f":[]})");
    h.StepFrames(6);
    ASSERT_EQ(Posts().size(), 3u);
    // The outer list has one entry for each block and the inner list one for each record, so this
    // expects a single block with a single record.
    EXPECT_EQ(Records(Unpack(Posts()[2])), (std::vector<std::vector<Json>>{{Marked("third")}}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(DataLogManagerTest, ARecordMadeDuringAPostGoesOutRightAfterTheSuccessInAPackOfItsOwn) {
    // Holding the reply keeps the first upload open, so the record "b" is certain to arrive while
    // a post is under way.
    h.Http().Hold(Address);
    DataLogManager::SetAddress(Address, "");
    Mark("a");
    h.StepFrames(2);
    ASSERT_EQ(h.Http().HeldCount(), 1u);
    Mark("b");
    h.StepFrames(2);
    EXPECT_EQ(Posts().size(), 1u) << "one upload at a time";
    EXPECT_EQ(BlockFiles().size(), 1u) << "the record waits in its block file";
    h.Http().Release(Address);
    // Releasing the reply only lets it arrive. The frames after it are needed to handle the
    // success, pack the waiting block and send the second post.
    h.StepFrames(6);
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(Records(Unpack(Posts()[0])), (std::vector<std::vector<Json>>{{Marked("a")}}));
    EXPECT_EQ(Records(Unpack(Posts()[1])), (std::vector<std::vector<Json>>{{Marked("b")}}));
    EXPECT_FALSE(Exists("LogSending.txt"));
}

TEST_F(DataLogManagerTest, AFailedPostKeepsTheSendingFileAndIsRetriedAfter25SecondsWithTheNewerBlocksAfter) {
    enum class Outcome { Status400, TimeOut };
    for (Outcome outcome : {Outcome::Status400, Outcome::TimeOut}) {
        SCOPED_TRACE(outcome == Outcome::Status400 ? "status 400" : "time-out");
        // Reset clears the store's memory but leaves its files, so the folder is emptied too.
        // Otherwise the second round would pick up blocks of the first.
        DataLogManagerTestAccess::Reset();
        for (const auto& entry : std::filesystem::directory_iterator(h.DataFolder()))
            std::filesystem::remove_all(entry.path());
        // The list of posts grows over both rounds, so the counts below are relative to this one.
        const size_t before = Posts().size();
        // One failure on a longer prefix, then the fixture's success.
        const std::string address = std::string(Address) + "/retry";
        if (outcome == Outcome::Status400)
            h.Http().ReplyText(address, 400, "bad", 1);
        else
            h.Http().TimeOut(address, 1);

        // The failure is held back until "new" has been recorded, which forces that record into a
        // block of its own instead of the pack being sent.
        h.Http().Hold(address);
        DataLogManager::SetAddress(address, "");
        Mark("old");
        h.StepFrames(2);
        ASSERT_EQ(h.Http().HeldCount(), 1u);
        Mark("new");  // while the post is under way
        h.Http().Release(address);
        h.StepFrames(3);
        ASSERT_EQ(Posts().size(), before + 1);
        EXPECT_TRUE(Exists("LogSending.txt"));
        h.StepSeconds(24.0);
        EXPECT_EQ(Posts().size(), before + 1) << "not before 25 seconds";
        // With the 24 seconds before, this makes 25.5, so the two checks lie on either side of the
        // 25-second wait.
        h.StepSeconds(1.5);
        ASSERT_EQ(Posts().size(), before + 2);
        // The retry is one post with two blocks: the pack kept from the failure comes first and
        // the block recorded meanwhile is added after it. Their order is the order of recording.
        EXPECT_EQ(Records(Unpack(Posts().back())), (std::vector<std::vector<Json>>{{Marked("old")}, {Marked("new")}}));
        h.StepFrames(3);
        EXPECT_FALSE(Exists("LogSending.txt"));
        EXPECT_EQ(Errors(), 0u);
    }
}

TEST_F(DataLogManagerTest, APackOfTheLimitIsDroppedWithAWarningAndOneCharacterLessIsPosted) {
    // The pack's length with an empty value, measured on a dry run; the limit counts 16-bit units, so the
    // two-byte "é" counts as one.
    Mark("");
    const std::string block = DataLogManagerTestAccess::Read(DataLogManager::DataLogFilePath())->dump();
    // The wrapper adds 8 characters to the block, 6 before it and 2 after. The dry-run text is
    // plain ASCII, so its byte count equals its count of 16-bit units.
    const size_t empty = (R"({"p":[)" + block + "]}").size();
    struct Case {
        size_t length;
        const char* pad;
        bool posted;
    };
    // The limit itself is refused: 15000 is dropped and 14999 passes. The last case has 14999
    // units but well over 15000 bytes, so counting bytes would drop it.
    for (const Case& c : {Case{15000, "x", false}, Case{14999, "x", true}, Case{14999, "é", true}}) {
        SCOPED_TRACE(std::to_string(c.length) + " " + c.pad);
        DataLogManagerTestAccess::Reset();
        for (const auto& entry : std::filesystem::directory_iterator(h.DataFolder()))
            std::filesystem::remove_all(entry.path());
        log.Clear();
        const size_t before = Posts().size();
        // If the dry run gave 500, the text without null and with two quotes is 498 long. Padding
        // from 498 up to 15000 adds 14502 characters and the pack is exactly 15000 long.
        std::string value;
        // The value's quotes replace the four letters of null.
        for (size_t i = empty - 2; i < c.length; ++i) value += c.pad;
        // The key is empty as in the dry run, and the record is made before an address is set. The
        // environment therefore has the measured length, and the value alone decides the total.
        DataLogUtility::CustomEventDataLog("", value);
        DataLogManager::SetAddress(Address, "");
        h.StepFrames(2);
        EXPECT_EQ(Posts().size(), before + (c.posted ? 1 : 0));
        if (!c.posted) {
            EXPECT_FALSE(Exists("LogSending.txt"));
            EXPECT_TRUE(BlockFiles().empty()) << "dropped with the pack";
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a pack of 15000 characters was dropped"));
        }
        // Gives a posted pack's answer time to arrive before the next round resets the store and
        // empties the folder.
        h.StepFrames(3);
    }
}

TEST_F(DataLogManagerTest, APackWithoutItemsPostsNothingAndRemovesTheSendingFile) {
    // The pack does contain a block, but one without records. This shows that the decision not to
    // post looks at the items and not at the number of blocks.
    DataLogBlock emptyBlock;
    DataLogPack pack;
    pack.DataLogBlocks.push_back(emptyBlock);
    // Written through the cipher so that the store can read it as a sending file left by an
    // earlier run. The temporary stream closes at the end of this statement, so the text is on
    // disk before SetAddress looks for it.
    std::ofstream(File("LogSending.txt")) << EncryptDecrypt::Encrypt(pack.ToJson().dump());
    DataLogManager::SetAddress(Address, "");
    h.StepFrames(3);
    EXPECT_TRUE(Posts().empty());
    EXPECT_FALSE(Exists("LogSending.txt"));
}

TEST_F(DataLogManagerTest, WithoutAnAddressOnlyBlocksGrowAndTheFirstAddressGathersThemAll) {
    Mark("wifi");
    Mark("wifi again");
    // The net type is part of a block's environment, so changing it closes block _0 and the next
    // record starts _1. The two wifi records before it share one block.
    platform::AndroidHelper::SetNetType("4G/3G");
    Mark("mobile");
    // After midnight in UTC+8 with the same environment: the current block goes on, under its earlier date.
    h.Clock().SetUnixMillis(1767225600000 + 17 * 3600 * 1000);
    Mark("next day");
    // Longer than the 25-second retry wait, so a retry running without an address would show up
    // here.
    h.StepSeconds(30);
    EXPECT_TRUE(Posts().empty()) << "no address, no request";
    EXPECT_EQ(BlockFiles(), (std::vector<std::string>{"20260101_0.txt", "20260101_1.txt"}));
    EXPECT_EQ(Read("20260101_1.txt")["e"]["net_type"], "4G/3G");

    DataLogManager::SetAddress(Address, "");
    h.StepFrames(2);
    ASSERT_EQ(Posts().size(), 1u);
    // The blocks keep their file order and stay separate inside the one pack, since each has its
    // own environment.
    EXPECT_EQ(Records(Unpack(Posts()[0])), (std::vector<std::vector<Json>>{{Marked("wifi"), Marked("wifi again")},
                                                                           {Marked("mobile"), Marked("next day")}}));
}

TEST_F(DataLogManagerTest, AnUnreadableFileAtStartUpDeletesTheStoreOrReplacesTheIndex) {
    Mark("one");
    // A different net type forces a second block, so the store has one listed block to lose and
    // one that stays intact.
    platform::AndroidHelper::SetNetType("other net");
    Mark("two");
    ASSERT_EQ(BlockFiles().size(), 2u);
    std::ofstream(File("LogSending.txt")) << EncryptDecrypt::Encrypt(DataLogPack{}.ToJson().dump());

    // A listed block deleted behind the store's back: the next process deletes every log file.
    std::filesystem::remove(File("20260101_0.txt"));
    // Reset followed by Init stands for a process start: memory is forgotten, then the index and
    // the files it lists are read back from disk.
    DataLogManagerTestAccess::Reset();
    DataLogManager::Init();
    // The intact block _1 goes as well: one missing listed block discards the whole store,
    // including the index and the sending file.
    EXPECT_TRUE(BlockFiles().empty());
    EXPECT_FALSE(Exists("LogSystemLog.txt"));
    EXPECT_FALSE(Exists("LogSending.txt"));
    EXPECT_FALSE(DataLogManager::Index().FileList.has_value());

    // An index that does not decipher: replaced by an empty one; its blocks stay on disk, unlisted.
    Mark("three");
    std::ofstream(File("LogSystemLog.txt"), std::ios::trunc) << "not a cipher text";
    DataLogManagerTestAccess::Reset();
    DataLogManager::Init();
    // Init leaves no index file behind. The next record writes a new one.
    EXPECT_FALSE(Exists("LogSystemLog.txt"));
    EXPECT_EQ(BlockFiles(), (std::vector<std::string>{"20260101_0.txt"}));
    Mark("four");
    EXPECT_EQ(Read("LogSystemLog.txt").dump(), R"({"i":0,"p":"20260101","f":["20260101_0"]})")
        << "the fresh index numbers the date from 0 again";
    EXPECT_EQ(Errors(), 0u) << "the store complains in warnings only";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LogSystemLog.txt is unreadable"));
}

TEST_F(DataLogManagerTest, ARecordIntoAnUnwritableFolderReturnsAndWarnsWithoutRecordingItsOwnComplaint) {
    // The data folder is a plain file, so nothing below it can be written.
    const auto blocked = h.DataFolder() / "blocked";
    std::ofstream(blocked) << "x";
    // The path lies below a plain file, so neither the folder nor a file in it can be created,
    // whatever the user's permissions.
    h.Engine().GetFiles().SetDataPath(blocked / "data");
    log.Clear();
    DataLogManager::SetAddress(Address, "");
    EXPECT_NO_THROW(Mark("lost"));
    // The component hears this error and tries to record it, which fails to write again. Because
    // the store complains with a warning, which is not recorded, the failure does not feed itself.
    EXPECT_NO_THROW(engine::Log::Error("an error while the folder is blocked"));
    h.StepFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DataLogManager: cannot write"));
    EXPECT_EQ(Errors(), 1u) << "only the test's own line";
    EXPECT_TRUE(Posts().empty());
}

TEST_F(DataLogManagerTest, APostReachedWithoutAnUploaderWaitsInTheSendingFileForTheNextAddress) {
    DataLogManager::SetAddress(Address, "");
    DataLogUtility::ResetStaticFields();  // the soft reload: no uploader until the next scene's component
    h.Engine().Destroy(utility->GetNode());
    // The node was destroyed, so the pointer is cleared until a new component replaces it below.
    utility = nullptr;
    h.Step();
    EXPECT_NO_THROW(Mark("between"));
    h.StepFrames(3);
    EXPECT_TRUE(Posts().empty());
    // The pack is written before an uploader is needed, so the record survives on disk although
    // nothing can send it.
    EXPECT_TRUE(Exists("LogSending.txt"));
    Mark("still waiting");
    EXPECT_TRUE(Posts().empty());

    utility = scene->CreateRoot("Game")->AddComponent<DataLogUtility>();
    DataLogManager::SetAddress(Address, "");
    h.StepFrames(2);
    ASSERT_EQ(Posts().size(), 1u);
    // "between" was already in the sending file when the second record came, so the two arrive as
    // separate blocks of one pack.
    EXPECT_EQ(Records(Unpack(Posts()[0])),
              (std::vector<std::vector<Json>>{{Marked("between")}, {Marked("still waiting")}}));
}

}  // namespace

namespace {

// These helpers write plain text that does not belong to the store, such as the battle stash. The
// unnamed namespace reopened here is the same one as above, so the fixture is visible.
TEST_F(DataLogManagerTest, ThePlainLineFilesAreWrittenAppendedReadAndDeletedWithoutTheCipher) {
    const std::string folder = h.DataFolder().string();
    EXPECT_FALSE(DataLogUtility::LoadFile(folder, "stash.txt").has_value()) << "none for a missing file";
    DataLogUtility::CreateFile(folder, "stash.txt", {"a", "b"}, true);
    // The last argument chooses between appending and replacing. With true the file is created if
    // missing and extended otherwise; the false below leaves only the new lines.
    DataLogUtility::CreateFile(folder, "stash.txt", {"c"}, true);
    EXPECT_EQ(DataLogUtility::LoadFile(folder, "stash.txt"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(DataLogManagerTestAccess::RawText(File("stash.txt")), "a\nb\nc\n") << "plain lines";
    DataLogUtility::CreateFile(folder, "stash.txt", {"d"}, false);
    EXPECT_EQ(DataLogUtility::LoadFile(folder, "stash.txt"), (std::vector<std::string>{"d"}));
    DataLogUtility::DeleteFile(folder, "stash.txt");
    // Deleting a file that is already gone must pass quietly.
    DataLogUtility::DeleteFile(folder, "stash.txt");
    EXPECT_FALSE(Exists("stash.txt"));

    // Only the battle stash files directly in the data folder go.
    for (const char* name : {"p1BattleLogStashFile.txt", "p2BattleLogStashFile.txt", "BattleLogStashFile.txt.bak"})
        DataLogUtility::CreateFile(folder, name, {"x"}, false);
    // The folder "sub" does not exist yet, so CreateFile has to make it.
    DataLogUtility::CreateFile(folder, "sub/p3BattleLogStashFile.txt", {"x"}, false);
    // The match is on the end of the name: a prefix such as p1 is accepted, while the .bak ending
    // is not. Subfolders are not searched.
    DataLogUtility::DeleteAllStashBattleLog();
    EXPECT_FALSE(Exists("p1BattleLogStashFile.txt"));
    EXPECT_FALSE(Exists("p2BattleLogStashFile.txt"));
    EXPECT_TRUE(Exists("BattleLogStashFile.txt.bak"));
    EXPECT_TRUE(Exists("sub/p3BattleLogStashFile.txt"));
}

}  // namespace
