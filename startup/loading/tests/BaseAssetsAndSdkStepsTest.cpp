// The base-assets step (fetch list B behind the loading screen, or both lists in the background for a player
// with forced tutorials ahead), the install-attribution step and its time limit.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/MainThreadDelegateAction.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/native/AndroidHelper.h"
#include "player/UserData.h"
#include "registration/ModuleRegistrations.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/Startup.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "startup/loading/PrepareEnterGameBaseAssetsLoadingItem.h"
#include "startup/loading/SdkInitLoadingItem.h"
#include "startup/loading/tests/LoadingTestSteps.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Trace = std::vector<std::string>;
using BaseAssets = PrepareEnterGameBaseAssetsLoadingItem;
// The hook set in SetUp returns this name and the tests write the setting under it, so a value
// they store is the one HasTutorials looks up.
constexpr const char* kFlagKey = "ForceGuideEndFlag_p1";

// Fixture for the two steps. The notices of three static events go into one trace, so a test can
// check their order and also that nothing was raised. The static state these steps share is
// cleared before and after each test.
class EnterGameAssetSteps : public ::testing::Test {
protected:
    void SetUp() override {
        InstallModuleRegistrations();
        Startup::Initialize();
        // Reset clears the startup hooks, so it has to come before the tutorial hook and the event
        // handlers below; run later, it would take them away again.
        Reset();
        // Three listed ids are the number that HasTutorials weighs the passed ones against. Passed
        // builds its ids by the same pattern, so Passed(3) matches this list exactly.
        design.Setting.TutorialIds = {"t1", "t2", "t3"};
        design.Load();
        user = std::make_shared<UserData>();
        UserDataUpdateManager::UserDataInstance = user;
        StartupHooks::TutorialManagerForceGuideEndFlag = [] { return std::string(kFlagKey); };
        // The queue lives in a scene of its own, apart from the scene the steps run in. Downloads
        // handed to it can therefore go on after a test destroys a step's node.
        h.Engine().CreateScene("Main")->CreateRoot("Queue")->AddComponent<MainThreadDelegateAction>();
        BaseAssets::DownloadSizeInfoChangeEvent.Add(
            [this](int64_t d, int64_t t) { trace.push_back("size " + std::to_string(d) + "/" + std::to_string(t)); });
        AssetCatalogueInitLoadingItem::SubProgressAndTipEvent.Add(
            [this](bool show, const std::vector<std::string>&) { trace.push_back(show ? "bar shown" : "bar hidden"); });
        SdkInitLoadingItem::SdkInitErrorEvent.Add([this](const std::string& e) { trace.push_back("sdk " + e); });
    }
    void TearDown() override {
        // The event handlers hold a pointer to this fixture, so they must be gone before it is
        // destroyed.
        Reset();
        UserDataUpdateManager::UserDataInstance = nullptr;
    }
    static void Reset() {
        StartupHooks::Clear();
        LoadingItemBase::ResetStaticFields();
        BaseAssets::ResetStaticFields();
        SdkInitLoadingItem::ResetStaticFields();
        AssetCatalogueInitLoadingItem::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        PlatformAsync::ResetStaticFields();
        // The attribution callback that a step waits for is registered by the step, not left by an earlier test.
        PlatformAsync::NativeCallbacks.erase("setAppsflyerConversionData");
        platform::AndroidHelper::Reset();
    }

    void Passed(size_t count) {
        // A fresh map replaces any earlier one, so calls do not add up. A count above three is
        // allowed: Passed(4) also marks t4, which the design data does not list.
        user->Tutoirals.emplace();
        for (size_t i = 0; i < count; ++i) (*user->Tutoirals)["t" + std::to_string(i + 1)] = 1;
    }
    // Fetch lists B (Hud/Main) and C (City/Map, Map/Far), each address in its own bundle and with a download
    // of `bytes` (four frames of the stand-in's speed for 400).
    void FetchLists(int64_t bytes) {
        auto& meta = h.Content().MutableMetadata();
        meta.bytesPerFrame = 100;
        for (const char* address : {"Hud/Main", "City/Map", "Map/Far"}) {
            h.Content().Put(address, "{}");
            meta.downloadSizes[address] = bytes;
            meta.bundles[std::string(address) + ".bundle"] = engine::BundleInfo{{address}, true, ""};
        }
        // FetchEnum 2 puts an address in list B and 3 puts it in list C. The rows' order is also
        // the order in which the background test expects the bundles.
        h.Content().Put(AssetBundleManager::kAddressGroupFetchInfoAsset,
                        R"([{"Address": "Hud/Main", "Group": "g", "FetchEnum": 2},
                            {"Address": "City/Map", "Group": "g", "FetchEnum": 3},
                            {"Address": "Map/Far", "Group": "g", "FetchEnum": 3}])");
        bool loaded = false;
        AssetBundleManager::InitAddressGroupFetchInfoListAsync([&] { loaded = true; });
        // The list is loaded asynchronously and must be in place before a step starts. A failed
        // ASSERT here leaves this helper, not the test that called it.
        ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 10));
    }
    // The bundles fetched so far, each with the frame its download ended in.
    Trace Fetched() {
        Trace fetched;
        for (const std::string& id : h.Assets().FetchedIdentifiers()) fetched.push_back(id);
        return fetched;
    }
    template <class T>
    T* Start(std::function<IteratorRoutine()> work = {}) {
        // ScriptedStep is the type with a work member, so the assignment is compiled for it alone;
        // for the real steps the argument goes unused.
        return loadingtest::StartStep<T>(*loading, [&](T& step) {
            if constexpr (std::is_same_v<T, loadingtest::ScriptedStep>) step.work = std::move(work);
        });
    }
    // Hands over what was recorded and leaves the trace empty, so a second call shows just the
    // notices raised since the first.
    Trace Take() { return std::exchange(trace, {}); }

    testsupport::EngineHarness h;
    testsupport::PlayerDesignData design;
    std::shared_ptr<UserData> user;
    // Must stay below h, because members are initialized in the order of their declaration and
    // this one needs the engine.
    engine::Scene* loading = h.Engine().CreateScene("Loading");
    Trace trace;
};

TEST_F(EnterGameAssetSteps, ForcedTutorialsAreAheadWhileFewerArePassedThanListedAndTheDoneMarkIsNot1) {
    struct Case {
        size_t passed;
        std::optional<int32_t> flag;
        bool hasTutorials;
    };
    // With three listed, 2 passed and mark 0 still means tutorials ahead, while 2 passed and mark
    // 1 does not. Four passed covers a player with more than the list holds.
    for (const Case c : {Case{0, std::nullopt, true}, Case{2, 0, true}, Case{2, 1, false}, Case{3, std::nullopt, false},
                         Case{4, std::nullopt, false}}) {
        SCOPED_TRACE(std::to_string(c.passed) + " passed, flag " + (c.flag ? std::to_string(*c.flag) : "none"));
        user->Tutoirals.reset();
        Passed(c.passed);
        // The third case stores 1. Left in place, it would decide the later cases, which are meant
        // to be decided by the count.
        h.Engine().GetSettings().DeleteKey(kFlagKey);
        if (c.flag) h.Engine().GetSettings().SetInt(kFlagKey, *c.flag);
        EXPECT_EQ(BaseAssets::HasTutorials(), c.hasTutorials);
    }
    // Without a player or a done-mark key the count alone decides.
    UserDataUpdateManager::UserDataInstance = nullptr;
    // No player counts as none passed, and 0 of 3 leaves tutorials ahead.
    StartupHooks::TutorialManagerForceGuideEndFlag = nullptr;
    EXPECT_TRUE(BaseAssets::HasTutorials());
}

TEST_F(EnterGameAssetSteps, APlayerWithForcedTutorialsAheadEntersAtOnceWhileBothListsDownloadInTheBackground) {
    FetchLists(400);
    Passed(1);
    auto* step = Start<BaseAssets>();
    // A step with no frames of work serves as the yardstick: once it is complete, the step under
    // test must be complete too.
    auto* noWork = Start<loadingtest::ScriptedStep>([] { return loadingtest::Frames(0); });
    ASSERT_TRUE(h.RunUntil([&] { return noWork->Complete; }, 5));
    EXPECT_TRUE(step->Complete) << "its work ends in its first frame";
    EXPECT_EQ(Fetched(), Trace{});
    // The loading screen goes; the downloads stay with the main-thread queue, one address after the other.
    h.Engine().Destroy(step->GetNode());
    std::vector<size_t> fetchedAt;
    // One entry is added per frame at most. If all three downloads ended together, they would be
    // noted in successive frames with gaps of 1, and the checks for a gap of 4 below would fail.
    for (int frame = 0; frame < 40 && fetchedAt.size() < 3; ++frame) {
        h.Step();
        if (Fetched().size() > fetchedAt.size()) fetchedAt.push_back(frame);
    }
    EXPECT_EQ(Fetched(), (Trace{"Hud/Main.bundle", "City/Map.bundle", "Map/Far.bundle"}));
    ASSERT_EQ(fetchedAt.size(), 3u);
    // 400 bytes at 100 a frame take four frames, so a smaller gap would mean that two downloads
    // overlapped.
    EXPECT_GE(fetchedAt[1] - fetchedAt[0], 4u);
    EXPECT_GE(fetchedAt[2] - fetchedAt[1], 4u);
    EXPECT_EQ(Take(), Trace{}) << "no download bar and no sizes";
}

TEST_F(EnterGameAssetSteps, WithTheDoneMarkListBDownloadsWithProgressBeforeTheStepCompletes) {
    FetchLists(400);
    Passed(1);
    // One of three passed would mean tutorials ahead; the mark of 1 overrules the count and sends
    // the step down the path that waits for list B.
    h.Engine().GetSettings().SetInt(kFlagKey, 1);
    auto* step = Start<BaseAssets>();
    std::vector<float> progress;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // The condition runs again and again during the wait, so it also samples the bar. The
            // value looked for later, 200/400 = 0.5, is exact as a float and can be compared
            // directly.
            progress.push_back(step->Progress());
            return step->Complete;
        },
        30));
    const Trace heard = Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "bar shown"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "size 400/400"), 1) << "the last size notice";
    EXPECT_NE(std::find(heard.begin(), heard.end(), "size 200/400"), heard.end());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "bar hidden"), 1);
    EXPECT_FLOAT_EQ(step->Progress(), 1.0f);
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end()) << "the step's bar moves with B";
    // At completion just list B is there, which shows that the step did not wait for list C.
    EXPECT_EQ(Fetched(), Trace{"Hud/Main.bundle"});
    // List C follows in the background.
    EXPECT_TRUE(h.RunUntil([&] { return Fetched().size() == 3; }, 20));
}

TEST_F(EnterGameAssetSteps, ListBWithNothingToFetchSetsTheProgressTo1WithoutASizeNotice) {
    // Downloads of size 0 stand for content that is already present. The step must still bring its
    // bar to 1, and the empty trace rules out the download bar as well as the sizes.
    FetchLists(0);
    Passed(3);
    auto* step = Start<BaseAssets>();
    ASSERT_TRUE(h.RunUntil([&] { return step->Complete; }, 20));
    EXPECT_FLOAT_EQ(step->Progress(), 1.0f);
    EXPECT_EQ(Take(), Trace{});
}

TEST_F(EnterGameAssetSteps, AttributionDataAlreadyThereEndsTheSdkStepAfterOneFrameWithoutTheCallback) {
    platform::AndroidHelper::SetAnswer("getAppsFlyerConversation", R"({"af_status": "Organic"})");
    auto* step = Start<SdkInitLoadingItem>();
    // Started together with the step as a measure: had the step ended without spending a frame,
    // this one would not be complete yet.
    auto* oneFrame = Start<loadingtest::ScriptedStep>([] { return loadingtest::Frames(1); });
    ASSERT_TRUE(h.RunUntil([&] { return step->Complete; }, 5));
    EXPECT_TRUE(oneFrame->Complete) << "one frame of its own work";
    EXPECT_FALSE(PlatformAsync::NativeCallbacks.contains("setAppsflyerConversionData"));
    EXPECT_EQ(Take(), Trace{});
}

TEST_F(EnterGameAssetSteps, TheSdkStepWaitsSixSecondsForAnAnswerAndCompletesWhateverItIs) {
    auto* silent = Start<SdkInitLoadingItem>();
    // SetUp erased this entry, so finding it here proves that the step registered the callback
    // itself, right at its start.
    EXPECT_TRUE(PlatformAsync::NativeCallbacks.contains("setAppsflyerConversionData"));
    // 5.9 seconds stay under the limit and the next 0.2 bring the total to 6.1, so the two checks
    // enclose the six seconds.
    h.StepSeconds(5.9);
    EXPECT_FALSE(silent->Complete);
    h.StepSeconds(0.2);
    EXPECT_TRUE(silent->Complete);
    EXPECT_EQ(Take(), Trace{"sdk Overtime"});

    struct Case {
        int32_t status;
        Trace heard;
    };
    for (const Case& c : {Case{1, {"sdk SdkInitFail"}}, Case{0, {}}}) {
        SCOPED_TRACE(c.status);
        // The first case leaves 1 behind. Without this line the second step would start with an
        // answer already in place instead of waiting for one.
        PlatformAsync::AppFlyStatus = -1;
        auto* step = Start<SdkInitLoadingItem>();
        // Some frames pass first, so the status arrives while the step is waiting. Both answers
        // end the step; status 1 also raises a notice.
        h.StepFrames(3);
        PlatformAsync::AppFlyStatus = c.status;
        ASSERT_TRUE(h.RunUntil([&] { return step->Complete; }, 5));
        EXPECT_EQ(Take(), c.heard);
    }
}

}  // namespace
