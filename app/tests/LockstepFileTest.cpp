#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "app/LockstepFile.h"
#include "testsupport/TempDir.h"

namespace {

using app::LockstepFile;

// The server's mapping and the client's are two processes' in a run; two mappings of one file in one process
// share the bytes the same way.
TEST(LockstepFileTest, TheServerAndTheClientSeeEachOthersWritesThroughTheFile) {
    const testsupport::TempDir dir;
    LockstepFile server(dir / "lockstep", true);
    LockstepFile client(dir / "lockstep", false);
    EXPECT_EQ(server.ClientMilliseconds(), 0);
    EXPECT_EQ(client.ServerTraffic(), LockstepFile::Traffic{});

    client.SetClientMilliseconds(61'500);
    server.SetServerTraffic({7, 1, 9});
    EXPECT_EQ(server.ClientMilliseconds(), 61'500);
    EXPECT_EQ(client.ServerTraffic(), (LockstepFile::Traffic{7, 1, 9}));
}

TEST(LockstepFileTest, TheServerStartsFromZeroWhateverAnEarlierRunLeftAndTheClientKeepsWhatTheServerWrote) {
    const testsupport::TempDir dir;
    {
        LockstepFile earlier(dir / "lockstep", true);
        earlier.SetClientMilliseconds(900'000);
        earlier.SetServerTraffic({40, 0, 41});
    }
    LockstepFile client(dir / "lockstep", false);
    EXPECT_EQ(client.ClientMilliseconds(), 900'000) << "the client's mapping keeps the file";
    const LockstepFile server(dir / "lockstep", true);
    EXPECT_EQ(server.ClientMilliseconds(), 0);
    EXPECT_EQ(client.ServerTraffic(), LockstepFile::Traffic{});

    // A file too short to hold the slots (a stray one) is sized, zeroed, by either side.
    std::ofstream(dir / "short") << "x";
    const LockstepFile sized(dir / "short", false);
    EXPECT_EQ(sized.ClientMilliseconds(), 0);
}

TEST(LockstepFileTest, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
    try {
        const LockstepFile file("/nonexistent/folder/lockstep", false);
        FAIL() << "opened";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("the lockstep file /nonexistent/folder/lockstep cannot be opened"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
