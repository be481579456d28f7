// The battle preload over design tables built in the test and the engine's asset catalogue on the manual clock.

#include <exception>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/RoutineUtils.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Scene.h"
#include "startup/reload/NewArpManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/FighterRows.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Addresses = std::vector<std::string>;
using testsupport::PlayerDesignData;

// The smallest template used as content; the tests look at downloads and not at what the asset
// holds.
constexpr const char* kAsset = R"({"format": "template/1", "root": {"name": "Asset"}})";

// Sets up two heroes and two monsters, one of each with a skeleton and one without, and a scene
// component to run the preload on. The design tables are static, so they are filled in SetUp and
// reset in TearDown.
struct NewArpManagerTest : ::testing::Test {
    testsupport::EngineHarness h;
    PlayerDesignData data;
    engine::Component* runner = nullptr;

    void SetUp() override {
        data.AddHeroBasics();
        auto hero = [&](const char* id, const char* skeleton) {
            auto row = PlayerDesignData::HeroRow(id, 1, "0");
            // A null skeleton leaves the field out of the row, while m2 below has an empty string.
            // Together they cover both forms of a missing skeleton that the address list skips.
            if (skeleton) row["battle_spine"] = skeleton;
            data.Add("Hero", row);
        };
        hero("h1", "Spine/h1");
        hero("h2", nullptr);
        auto monster = [&](const char* id, const char* skeleton) {
            auto row = testsupport::FighterRow(id, "attr_hero");
            row["battle_skeleton"] = skeleton;
            row["battle_img"] = std::string("img/") + id;
            data.Add("Monster", row);
        };
        monster("m1", "Spine/m1");
        monster("m2", "");
        data.Load();
        for (const char* address : {"Map/bg", "Spine/h1", "Spine/m1"}) h.Content().Put(address, kAsset);
        runner = h.Engine().CreateScene("Main")->CreateRoot("Runner")->AddComponent<engine::Component>();
    }
    // Keeps the static design tables of one test from reaching the next.
    void TearDown() override { GdsManager::ResetStaticFields(); }

    // Runs the preload and answers the frames it took; -1 when it had not ended within maxFrames.
    int Run(std::vector<std::string> monsters, std::vector<std::string> heroes, int maxFrames = 100,
            std::exception_ptr* error = nullptr) {
        bool ended = false;
        RoutineUtils::StartThrowingRoutine(runner, NewArpManager::LoadBattleResource("Map/bg", monsters, heroes),
                                           [&](std::exception_ptr e) {
                                               // The callback also runs on a normal end, with a
                                               // null error, so the caller's variable is written
                                               // only for a real failure.
                                               if (e && error) *error = e;
                                               ended = true;
                                           });
        for (int frame = 0; frame <= maxFrames; ++frame) {
            // Tested before stepping, so the answer is the number of steps taken: 0 would mean
            // that the preload ended in the call that started it.
            if (ended) return frame;
            h.Step();
        }
        return -1;
    }
};

TEST_F(NewArpManagerTest, TheMapComesFirstThenTheMonstersAndHeroesSkeletonsOnePerListedId) {
    // Each case gives the id lists and the exact addresses expected, order and repeats included.
    struct Case {
        const char* what;
        Addresses monsters, heroes, expected;
    };
    const Case cases[] = {
        {"no monsters and no heroes: the map alone", {}, {}, {"Map/bg"}},
        {"monsters before heroes", {"m1"}, {"h1"}, {"Map/bg", "Spine/m1", "Spine/h1"}},
        {"records without a skeleton add nothing", {"m2", "m1"}, {"h2"}, {"Map/bg", "Spine/m1"}},
        {"an id listed twice is downloaded twice",
         {"m1", "m1"},
         {"h1", "h1"},
         {"Map/bg", "Spine/m1", "Spine/m1", "Spine/h1", "Spine/h1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewArpManager::BattleResourceAddresses("Map/bg", c.monsters, c.heroes), c.expected) << c.what;
}

TEST_F(NewArpManagerTest, ThePreloadEndsOnceEveryDownloadHasCompletedAndNeverInTheFrameItStarted) {
    // The answer is 1 and not 0 because the preload yields once before it first counts the open
    // downloads. The repeated m1 shows that two downloads of one address both complete.
    EXPECT_EQ(Run({"m1", "m1"}, {"h1"}), 1) << "everything on the device: one frame";
    EXPECT_EQ(Run({}, {}), 1);

    // A skeleton still to download holds the preload until its last byte.
    h.Content().MutableMetadata().bytesPerFrame = 100;
    // At 100 bytes per frame, 500 bytes need five frames. The upper bound of 7 leaves room for
    // frames spent starting and completing the download.
    h.Content().MutableMetadata().downloadSizes["Spine/h1"] = 500;
    const int frames = Run({"m1"}, {"h1"});
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);

    // A download that fails completes too.
    h.Content().Remove("Map/bg");
    EXPECT_EQ(Run({}, {}), 1) << "no content at the map's address: still ends";
}

TEST_F(NewArpManagerTest, AnIdWithoutARecordEndsThePreloadWithTheTablesError) {
    std::exception_ptr error;
    // The frame count is ignored, since only the error matters here. The id is looked up in the
    // monster table while the address list is built, so no download is started.
    Run({"nobody"}, {}, 10, &error);
    // Has to stop the test on a null error, because rethrowing a null exception pointer is
    // undefined.
    ASSERT_TRUE(error);
    try {
        // Rethrown to check the type: an exception of another type is not caught here and fails
        // the test.
        std::rethrow_exception(error);
    } catch (const KeyNotFoundException& e) {
        // The message must name the id, so that a wrong entry in a battle's lists can be found
        // from the error.
        EXPECT_NE(std::string(e.what()).find("nobody"), std::string::npos) << e.what();
    }
}

}  // namespace
