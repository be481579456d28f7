// The asset catalogue step on the harness: seeding, the update check, the fetch lists, the copy of packed
// bundles, the download of list A with its notices, and the content-address race over scripted HTTP.

#include "startup/loading/AssetCatalogueInitLoadingItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"

namespace {

using nlohmann::ordered_json;
using Step = AssetCatalogueInitLoadingItem;

// Runs the step against scripted content, with one address in each of two fetch lists; the tests
// treat Hud/Main as list A. The events go as text into one list, so their order can be checked as
// well as their values.
class CatalogueStep : public ::testing::Test {
protected:
    // The statics are reset before anything is set up, because they outlive a test, and the
    // recorders are added last so that the reset does not remove them.
    void SetUp() override {
        Reset();
        auto& app = h.Engine().GetApplication();
        app.SetVersion("1.0.0");
        app.SetPlatform(engine::RuntimePlatform::Android);
        h.Content().Put(AssetBundleManager::kAddressMappingAsset, "{}");
        h.Content().Put(AssetBundleManager::kAddressGroupFetchInfoAsset,
                        R"([{"Address": "Hud/Main", "Group": "g", "FetchEnum": 1},
                            {"Address": "City/Map", "Group": "g", "FetchEnum": 2}])");
        h.Content().Put("Hud/Main", "{}");
        h.Content().Put("City/Map", "{}");
        // The first test finds these values again as the file catalog_1.hash with the text h1,
        // next to the seeded catalogue.
        h.Resources().Put(Step::CatalogNameHashInfoResource, R"({"Name": "catalog_1", "Hash": "h1"})");
        h.Resources().Put(Step::SteamingBundleNamesResource, R"(["a.bundle", "b.bundle"])");
        WriteContentFile(engine::AssetCatalogue::PackedCatalogueBundle, R"({"catalog": "packed catalogue text"})");
        WriteContentFile("Bundles/a.bundle", "A");
        WriteContentFile("Bundles/b.bundle", "B");
        Subscribe();
    }
    void Subscribe() {
        Step::DownloadSizeInfoChangeEvent.Add(
            [this](int64_t d, int64_t t) { record.push_back("size " + std::to_string(d) + "/" + std::to_string(t)); });
        // Kept apart from the text record because the tests compare these values as numbers.
        Step::UpdateCatalogProgressChangeEvent.Add([this](float p) { catalogueProgress.push_back(p); });
        Step::SubProgressAndTipEvent.Add([this](bool show, const std::vector<std::string>& tips) {
            record.push_back(std::string(show ? "tips+ " : "tips- ") + (tips.empty() ? "" : tips[0]));
        });
        Step::ExtractAssetsProgressChangeEvent.Add([this](int32_t i, int32_t n) {
            record.push_back("extract " + std::to_string(i) + "/" + std::to_string(n));
        });
        Step::CdnAddressSelectedEvent.Add([this](const std::string& a, float) { record.push_back("cdn " + a); });
    }
    // The recorders capture this fixture, so they must be gone from the static events before it is
    // destroyed.
    void TearDown() override { Reset(); }
    static void Reset() {
        Step::ResetStaticFields();
        LoadingItemBase::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
    }
    // The statics of a new start (a soft reload's), with the recorders subscribed again.
    void Again() {
        // Settings and data files are left as they are, so the first-open key still holds after
        // this; a test that wants another first open also deletes the settings.
        record.clear();
        catalogueProgress.clear();
        Reset();
        Subscribe();
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void WriteContentFile(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteText(h.Engine().GetFiles().ContentPath() / relative, text));
    }
    std::filesystem::path InData(const std::string& relative) { return h.Engine().GetFiles().DataPath() / relative; }

    Step* Start() {
        // The counter gives each start its own scene name: Loading1, Loading2 and so on.
        engine::Node* node = h.Engine().CreateScene("Loading" + std::to_string(++starts))->CreateRoot("Catalogue");
        // The fields are filled while the node is inactive, so the step has its rates and tips
        // before it becomes active. The two rates add up to 1, which lets a finished step report a
        // progress of 1.0.
        node->SetActive(false);
        auto* step = node->AddComponent<Step>();
        step->Weight = 1;
        step->InitRate = 0.2f;
        step->DownloadDependenciesRate = 0.8f;
        step->UpdateCatalogTipList = {"tip_catalogue"};
        step->DownloadDependenciesTipList = {"tip_download"};
        step->ExtractAssetsTipList = {"tip_extract"};
        node->SetActive(true);
        step->StartRoutine(step->LoadingRoutine());
        return step;
    }
    bool RunToEnd(Step* step) {
        // The cast reads the base's Complete of this step; Step has a static of the same name that
        // would hide it. An error ends the run too, so a true result says that the step stopped,
        // and the tests check its effects separately.
        return h.RunUntil([&] { return static_cast<LoadingItemBase*>(step)->Complete || step->ErrorHappen; }, 300);
    }
    // A match must begin at position 0. "tips" therefore picks both the "tips+" and the "tips-"
    // entries, in the order they were raised.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& r : record)
            if (r.rfind(prefix, 0) == 0) out.push_back(r);
        return out;
    }

    testsupport::EngineHarness h;
    int starts = 0;
    std::vector<std::string> record;
    std::vector<float> catalogueProgress;
};

TEST_F(CatalogueStep, AFirstOpenSeedsAndCopiesOnceAndItsKeyIsWrittenOnlyAtTheEnd) {
    h.Content().MutableMetadata().downloadSizes["Hud/Main"] = 10;
    h.Content().MutableMetadata().bytesPerFrame = 4;
    // Holding this asset parks the step between the seeding and its end, so the test can see the
    // seeded files while the key is still absent. A key written that early would make an
    // interrupted first open look finished.
    h.Hold("Other/AddressGroupFetchInfo");
    Step* step = Start();
    h.StepFrames(10);
    EXPECT_TRUE(engine::Files::Exists(InData("CatalogueCache/catalog_1.json")));
    EXPECT_EQ(engine::Files::ReadAllText(InData("CatalogueCache/catalog_1.hash")), "h1");
    EXPECT_FALSE(h.Engine().GetSettings().HasKey("FirstOpen1.0.0"));
    h.Unhold("Other/AddressGroupFetchInfo");
    ASSERT_TRUE(RunToEnd(step));
    EXPECT_TRUE(Step::Complete);
    EXPECT_EQ(h.Engine().GetSettings().GetInt("FirstOpen1.0.0"), 1);
    EXPECT_EQ(engine::Files::ReadAllText(InData("Bundles/b.bundle")), "B");
    EXPECT_FLOAT_EQ(step->Progress(), 1.0f);

    // A second start of the same version neither seeds nor copies.
    for (const char* file : {"CatalogueCache/catalog_1.json", "Bundles/a.bundle"}) engine::Files::Delete(InData(file));
    // The two deleted files are the probe: had the second start seeded or copied again, they would
    // be back.
    Again();
    Step* second = Start();
    ASSERT_TRUE(RunToEnd(second));
    EXPECT_FALSE(engine::Files::Exists(InData("CatalogueCache/catalog_1.json")));
    EXPECT_FALSE(engine::Files::Exists(InData("Bundles/a.bundle")));
    EXPECT_TRUE(Starting("extract").empty());
}

TEST_F(CatalogueStep, ThePackedBundlesAreCopiedWithOneNoticeMoreThanFilesAndOnlyOnAndroid) {
    h.Resources().Put(Step::SteamingBundleNamesResource, R"(["a.bundle", "missing.bundle", "b.bundle"])");
    Step* step = Start();
    ASSERT_TRUE(RunToEnd(step));
    // Three names give four notices, from 0/3 to 3/3. The missing bundle still counts as a step
    // and does not keep b.bundle from being copied.
    EXPECT_EQ(Starting("extract"),
              (std::vector<std::string>{"extract 0/3", "extract 1/3", "extract 2/3", "extract 3/3"}));
    EXPECT_EQ(Starting("tips"), (std::vector<std::string>{"tips+ tip_extract", "tips- tip_extract"}));
    EXPECT_TRUE(engine::Files::Exists(InData("Bundles/b.bundle")));
    EXPECT_FALSE(engine::Files::Exists(InData("Bundles/missing.bundle")));

    // Deleting the settings makes the next start a first open again, so the platform alone
    // explains why nothing is copied.
    h.Engine().GetSettings().DeleteAll();
    engine::Files::Delete(InData("Bundles/a.bundle"));
    h.Engine().GetApplication().SetPlatform(engine::RuntimePlatform::Desktop);
    Again();
    ASSERT_TRUE(RunToEnd(Start()));
    EXPECT_TRUE(Starting("extract").empty());
    EXPECT_FALSE(engine::Files::Exists(InData("Bundles/a.bundle")));
}

TEST_F(CatalogueStep, OnlyAnUpdateCheckThatListsCataloguesRaisesCatalogueTipsAndProgress) {
    // Off Android there is no extraction, so its tips cannot mix with the catalogue tips counted
    // here.
    h.Engine().GetApplication().SetPlatform(engine::RuntimePlatform::Desktop);
    ASSERT_TRUE(RunToEnd(Start()));
    EXPECT_TRUE(Starting("tips").empty());
    EXPECT_TRUE(catalogueProgress.empty());

    h.Content().MutableMetadata().catalogueUpdates = {"catalog_2"};
    h.Engine().GetSettings().DeleteAll();
    Again();
    ASSERT_TRUE(RunToEnd(Start()));
    EXPECT_EQ(Starting("tips"), (std::vector<std::string>{"tips+ tip_catalogue", "tips- tip_catalogue"}));
    // The update's own 1.0 among the animated values, which stay at or below their ceiling.
    ASSERT_FALSE(catalogueProgress.empty());
    // An animated value that reached 1.0 would raise this count to 2.
    EXPECT_EQ(std::count(catalogueProgress.begin(), catalogueProgress.end(), 1.0f), 1);
    EXPECT_EQ(catalogueProgress.front(), 0.0f);
}

TEST_F(CatalogueStep, TheDownloadOfListARaisesItsSizesAndTipsOnlyWhenThereAreBytes) {
    h.Engine().GetApplication().SetPlatform(engine::RuntimePlatform::Desktop);
    Step* step = Start();
    ASSERT_TRUE(RunToEnd(step));
    // Even without bytes the sizes are raised once, as 0/0; only the tips stay away.
    EXPECT_EQ(Starting("size"), std::vector<std::string>{"size 0/0"});
    EXPECT_TRUE(Starting("tips").empty());

    h.Content().MutableMetadata().downloadSizes["Hud/Main"] = 8;
    h.Content().MutableMetadata().bytesPerFrame = 4;
    h.Engine().GetSettings().DeleteAll();
    Again();
    ASSERT_TRUE(RunToEnd(Start()));
    const std::vector<std::string> sizes = Starting("size");
    // 8 bytes at 4 a frame must show progress on the way, but only the last entry is fixed
    // exactly.
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes.back(), "size 8/8");
    EXPECT_EQ(Starting("tips"), (std::vector<std::string>{"tips+ tip_download", "tips- tip_download"}));
}

TEST_F(CatalogueStep, LoggingTheSizesWaitsForTheRaceAndLogsEachAddressWithBytes) {
    h.Engine().GetApplication().SetPlatform(engine::RuntimePlatform::Desktop);
    h.Content().MutableMetadata().downloadSizes["Hud/Main"] = 12;
    AssetBundleManager::ContentAddressList = {"http://a.test"};
    // With the only address held, the race can have neither a winner nor a failure.
    h.Http().Hold("http://a.test/");
    testsupport::LogCapture log;
    Step* step = Start();
    step->LogGetDownloadSizeInfo = true;
    h.StepFrames(30);
    // The download waits for the race, which waits for the only address.
    EXPECT_FALSE(static_cast<LoadingItemBase*>(step)->Complete);
    EXPECT_TRUE(Starting("tips").empty());
    // The reply is scripted before the release, so the held request finds it as soon as it goes
    // on.
    h.Http().ReplyText("http://a.test/", 200, "speed");
    h.Http().Release("http://a.test/");
    ASSERT_TRUE(RunToEnd(step));
    EXPECT_EQ(Starting("cdn"), std::vector<std::string>{"cdn http://a.test"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "---Download Size for Hud/Main is 12"));
    EXPECT_EQ(Starting("size").back(), "size 12/12");
}

// Runs the address race by itself: the component only hosts the routine, and its own loading
// routine is never started.
class ContentRace : public CatalogueStep {
protected:
    void Race() {
        engine::Node* node = h.Engine().CreateScene("Race" + std::to_string(++starts))->CreateRoot("Race");
        auto* runner = node->AddComponent<Step>();
        done = false;
        // The handler ignores the exception, so done means that the race ended, not how it ended.
        RoutineUtils::StartThrowingRoutine(runner, Step::GetBestContentAddressRoutine(),
                                           [this](std::exception_ptr) { done = true; });
    }
    bool done = false;
};

TEST_F(ContentRace, TheFirstSuccessWinsTheLowestIndexWithinAFrameAndAFailureNever) {
    struct Case {
        const char* what;
        std::vector<const char*> fail;
        std::vector<const char*> hold;
        int32_t index;
        bool event;
    };
    for (const Case& c : {Case{"both answer in one frame", {}, {}, 0, true},
                          Case{"the first fails at once", {"http://a.test/"}, {"http://b.test/"}, 1, true},
                          Case{"the first is slower", {}, {"http://a.test/"}, 1, true},
                          Case{"every one fails", {"http://a.test/", "http://b.test/"}, {}, 0, false}}) {
        SCOPED_TRACE(c.what);
        Again();
        AssetBundleManager::ContentAddressList = {"http://a.test", "http://b.test"};
        // 5 lies outside the list of two, so an expected 0 can only come from the race having
        // written it.
        AssetBundleManager::ContentAddressIndex = 5;
        h.Http().ReplyText("http://", 200, "speed");
        for (const char* f : c.fail) h.Http().Fail(f, "unreachable");
        for (const char* held : c.hold) h.Http().Hold(held);
        Race();
        // Three frames let the unheld address settle first. In the second case nobody has won yet
        // and the release lets index 1 win; in the third, index 1 has its answer before the slower
        // address is released.
        h.StepFrames(3);
        for (const char* held : c.hold) h.Http().Release(held);
        ASSERT_TRUE(h.RunUntil([&] { return done; }, 20));
        EXPECT_EQ(AssetBundleManager::ContentAddressIndex, c.index);
        // Holds even when every address fails: the index falls back to 0 without a notice, and
        // whoever waits for the choice can go on.
        EXPECT_TRUE(Step::ContentAddressChosen());
        EXPECT_EQ(Starting("cdn"), c.event ? std::vector<std::string>{std::string("cdn ") +
                                                                      (c.index ? "http://b.test" : "http://a.test")}
                                           : std::vector<std::string>{});
    }
    const auto requests = h.Http().Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].address, "http://a.test/SpeedFile.txt");
}

// With nothing to ask, the race still marks the choice as made, so a download waiting for it is
// not held up.
TEST_F(ContentRace, AnEmptyAddressListEndsTheRaceAtOnce) {
    Race();
    h.StepFrames(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Step::ContentAddressChosen());
    EXPECT_EQ(AssetBundleManager::ContentAddressIndex, 0);
    EXPECT_TRUE(Starting("cdn").empty());
    EXPECT_TRUE(h.Http().Requests().empty());
}

// The same race over real sockets. It stands outside the fixture and therefore has to clean up the
// statics itself.
TEST(ContentRaceOverLoopback, TheFirstAddressToServeItsSpeedFileWins) {
    testsupport::EngineHarness::Options options;
    options.networkHttp = true;
    testsupport::EngineHarness h(options);
    testsupport::GameServer server;
    using Mode = testsupport::GameServer::SpeedFile;
    server.ServeSpeedFile("/cdn_a", Mode::Fail);
    // The held address never answers, so the race ends only if the winner does not wait for slower
    // ones.
    server.ServeSpeedFile("/cdn_b", Mode::Hold);
    server.ServeSpeedFile("/cdn_c", Mode::Answer);
    AssetBundleManager::ContentAddressList = {server.ContentAddress("/cdn_a"), server.ContentAddress("/cdn_b"),
                                              server.ContentAddress("/cdn_c")};
    std::vector<std::string> chosen;
    Step::CdnAddressSelectedEvent.Add([&](const std::string& address, float seconds) {
        EXPECT_GE(seconds, 0.0f);
        chosen.push_back(address);
    });
    engine::Node* node = h.Engine().CreateScene("Race")->CreateRoot("Race");
    bool done = false;
    RoutineUtils::StartThrowingRoutine(node->AddComponent<Step>(), Step::GetBestContentAddressRoutine(),
                                       [&](std::exception_ptr) { done = true; });
    // Bounded by ten real seconds, since the replies come from a server outside the engine's
    // frames.
    EXPECT_TRUE(h.RunUntilExternal([&] { return done; }, std::chrono::seconds(10)));
    EXPECT_EQ(AssetBundleManager::ContentAddressIndex, 2);
    EXPECT_EQ(chosen, std::vector<std::string>{server.ContentAddress("/cdn_c")});
    // The recorder refers to the local vector and must be dropped before that goes out of scope.
    // The checks above use EXPECT, so a failed one still reaches this point.
    Step::ResetStaticFields();
    AssetBundleManager::ResetStaticFields();
}

}  // namespace
