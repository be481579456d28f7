/*
 * Covers what surrounds the loads themselves: sorting fetch rows into phase lists, choosing the
 * identifier to fetch for a bundle or catalogue, and recording load timings. All of it rests on
 * the manager's static fields, so the fixture resets them before and after each test, and the last
 * test checks that reset directly. Rows, bundles and resources are put into the harness first,
 * since the loads read them when frames are stepped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/Startup.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using Rule = AssetBundleManager::UnloadEnum;
using List = std::vector<std::string>;
using engine::LocationKind;
using engine::ResourceLocation;

class AssetListsTest : public ::testing::Test {
protected:
    void SetUp() override { AssetBundleManager::ResetStaticFields(); }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // Loads the fetch rows and steps until they have arrived.
    void LoadFetchRows(const std::string& rows) {
        h.Content().Put(AssetBundleManager::kAddressGroupFetchInfoAsset, rows);
        // A counter and not a flag, so that a completion called twice would show as well.
        AssetBundleManager::InitAddressGroupFetchInfoListAsync([this] { ++completed; });
        h.StepFrames(2);
    }
    int FetchRowRefs() {
        return h.Assets().RefCount(AssetBundleManager::kAddressGroupFetchInfoAsset, engine::AssetKind::Text);
    }

    testsupport::EngineHarness h;
    int completed = 0;
};

TEST_F(AssetListsTest, FetchRowsLandInTheListOfTheirPhase) {
    // Before loading, the optional holds no list at all, which differs from a loaded list without
    // rows.
    EXPECT_FALSE(AssetBundleManager::AddressGroupFetchInfoAList());
    LoadFetchRows(R"([{"Address": "Ui/A1", "Group": "g", "FetchEnum": 4}, {"Address": "Ui/Skip", "FetchEnum": 0},
                      {"Address": "Ui/B", "FetchEnum": 2}, {"Address": "Ui/C", "FetchEnum": 3},
                      {"Address": "Ui/A", "FetchEnum": 1}])");
    EXPECT_EQ(completed, 1);
    // Kinds 4 and 1 both land in list A and keep the order of the rows, so "Ui/A1" stands before
    // "Ui/A". The row of kind 0 appears in none of the lists.
    EXPECT_EQ(AssetBundleManager::AddressGroupFetchInfoAList(), (List{"Ui/A1", "Ui/A"}));
    EXPECT_EQ(AssetBundleManager::AddressGroupFetchInfoBList(), (List{"Ui/B"}));
    EXPECT_EQ(AssetBundleManager::AddressGroupFetchInfoCList(), (List{"Ui/C"}));
    EXPECT_EQ(FetchRowRefs(), 0);
}

TEST_F(AssetListsTest, AnUnknownFetchKindRaisesLeavesTheListsPartlyFilledAndSkipsTheCompletion) {
    testsupport::LogCapture log;
    LoadFetchRows(R"([{"Address": "Ui/A", "FetchEnum": 1}, {"Address": "Ui/Bad", "FetchEnum": 5},
                      {"Address": "Ui/B", "FetchEnum": 2}])");
    // The exception is raised in the load's callback while frames are stepped; it ends up in the
    // error log and does not reach the test.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of the range of valid values"));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(AssetBundleManager::AddressGroupFetchInfoAList(), (List{"Ui/A"}));
    // The row for list B comes after the bad one and is never reached. The list exists but is
    // empty, so it compares equal to List{} and not to an unset optional.
    EXPECT_EQ(AssetBundleManager::AddressGroupFetchInfoBList(), List{});
    // The throwing callback still gives its WhenComplete reference back.
    EXPECT_EQ(FetchRowRefs(), 0);
}

struct UrlCase {
    const char* name;
    LocationKind kind;
    const char* internalId;
    List addresses;
    int32_t index;
    const char* expected;
};

TEST_F(AssetListsTest, RemoteBundleAndCatalogueAddressesAreRebasedOntoTheChosenContentAddress) {
    const UrlCase cases[] = {
        {"catalogue",
         LocationKind::Catalogue,
         "http://x/y/catalog_1.json",
         {"http://a", "http://b"},
         1,
         "http://b/catalog_1.json"},
        {"bundle",
         LocationKind::Bundle,
         "http://cdn/Android/ui_bundle",
         {"http://a", "http://b"},
         0,
         "http://a/ui_bundle"},
        {"no addresses", LocationKind::Bundle, "http://cdn/Android/ui_bundle", {}, 0, "http://cdn/Android/ui_bundle"},
        {"not a catalogue",
         LocationKind::Catalogue,
         "http://x/settings.json",
         {"http://a"},
         0,
         "http://x/settings.json"},
        {"built in", LocationKind::Bundle, "texts", {"http://a"}, 0, "texts"},
    };
    for (const UrlCase& c : cases) {
        // List and index are set together for each row, because the index has a meaning only
        // within its own list.
        AssetBundleManager::ContentAddressList = c.addresses;
        AssetBundleManager::ContentAddressIndex = c.index;
        EXPECT_EQ(AssetBundleManager::SetCustomUrls(ResourceLocation{c.kind, "ui_bundle", c.internalId}), c.expected)
            << c.name;
    }
}

// The engine installs the transform once its first scene has loaded; a bundle file in the data folder then
// serves its assets instead of a download.
TEST_F(AssetListsTest, ALocalBundleFileWinsOverTheDownload) {
    h.Content().Put("Scenes/Loading", R"({"format": "template/1", "roots": [{"name": "Root"}]})");
    h.Content().Put("Ui/Panel", "remote panel");
    h.Content().MutableMetadata().bundles["ui_bundle"] = {{"Ui/Panel"}, true, "http://cdn0/Android/ui_bundle"};
    // The file carries the bundle's key as its name, which is how the transform finds it, and its
    // text gives the content for each address.
    const auto file = h.DataFolder() / "Bundles" / "ui_bundle";
    ASSERT_TRUE(engine::Files::WriteText(file, R"({"Ui/Panel": "local panel"})"));
    AssetBundleManager::ContentAddressList = {"http://a"};
    const bool registered = Startup::serializerRegistered;
    Startup::serializerRegistered = true;  // the registrations are not under test here
    // Attached before the scene is loaded, so that the end of that first load can install the
    // transform. The wait below is needed because an asset requested earlier would be located
    // without it.
    Startup::Attach(h.Engine());
    h.Engine().LoadScene("Loading");
    ASSERT_TRUE(h.RunUntil([&] { return h.Engine().GetScene("Loading") != nullptr; }));
    Startup::serializerRegistered = registered;

    std::string heard;
    AssetBundleManager::LoadAsync<engine::Asset>(
        "Ui/Panel",
        AssetBundleManager::LoadComplete<engine::Asset>(
            [&](const std::string&, const engine::Asset* asset) { heard = asset->Text(); }),
        nullptr, Rule::WhenComplete);
    h.StepFrames(2);
    EXPECT_EQ(heard, "local panel");
    // The text alone could not tell which path was taken to it; the last fetched identifier shows
    // that the local file was opened.
    EXPECT_EQ(h.Assets().FetchedIdentifiers().back(), file.string());

    // A key that is not a plain file name picks no local file, even one that exists.
    ASSERT_TRUE(engine::Files::WriteText(h.DataFolder() / "Escaped", "{}"));
    EXPECT_EQ(AssetBundleManager::SetCustomUrls(ResourceLocation{LocationKind::Bundle, "../Escaped", "http://cdn/e"}),
              "http://a/e");
}

TEST_F(AssetListsTest, TheTimingRecordIsWrittenOnlyBehindTheDevelopmentSwitch) {
    h.Resources().Put(AssetBundleManager::kAddressGroupInfosResource, R"({"Texts/Intro": "base"})");
    h.Content().Put("Texts/Intro", "hello");
    const auto record = h.DataFolder() / AssetBundleManager::kTimeInfoFile;
    auto load = [&] {
        // An empty callback is allowed and the load still completes. WhenComplete keeps the
        // address out of the cache, so each call is a real catalogue load that can be timed.
        AssetBundleManager::LoadAsync<engine::Asset>("Texts/Intro", AssetBundleManager::LoadComplete<engine::Asset>(),
                                                     nullptr, Rule::WhenComplete);
        h.StepFrames(2);
    };
    load();
    EXPECT_FALSE(engine::Files::Exists(record));

    AssetBundleManager::SetWriteAddressGroupTimeInfo(true);
    load();
    load();
    std::optional<std::string> text = engine::Files::ReadAllText(record);
    ASSERT_TRUE(text);
    nlohmann::json rows = nlohmann::json::parse(*text);
    // Three loads ran, but the first came before the switch was on and left no row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["Address"], "Texts/Intro");
    // The group is not part of the request; it is looked up by address in the built-in resource.
    EXPECT_EQ(rows[0]["Group"], "base");
    EXPECT_GT(rows[1]["EndTime"].get<float>(), rows[1]["StartTime"].get<float>());
    EXPECT_FLOAT_EQ(rows[1]["Interval"].get<float>(),
                    rows[1]["EndTime"].get<float>() - rows[1]["StartTime"].get<float>());
}

TEST_F(AssetListsTest, TheResetForgetsTheListsTheContentAddressesAndTheSwitch) {
    LoadFetchRows(R"([{"Address": "Ui/A", "FetchEnum": 1}])");
    AssetBundleManager::ContentAddressList = {"http://a", "http://b"};
    AssetBundleManager::ContentAddressIndex = 1;
    AssetBundleManager::SetWriteAddressGroupTimeInfo(true);
    h.Content().Put("Texts/Intro", "hello");
    AssetBundleManager::LoadAsync<engine::Asset>("Texts/Intro", AssetBundleManager::LoadComplete<engine::Asset>(),
                                                 nullptr, Rule::WhenComplete);
    h.StepFrames(2);
    // Proves that the switch was on and a row was there, without which the empty list after the
    // reset would show nothing.
    ASSERT_EQ(AssetBundleManager::LoadAddressGroupTimeInfoList().size(), 1u);

    AssetBundleManager::ResetStaticFields();
    EXPECT_FALSE(AssetBundleManager::AddressGroupFetchInfoAList());
    EXPECT_FALSE(AssetBundleManager::AddressGroupFetchInfoBList());
    EXPECT_FALSE(AssetBundleManager::AddressGroupFetchInfoCList());
    EXPECT_TRUE(AssetBundleManager::ContentAddressList.empty());
    EXPECT_EQ(AssetBundleManager::ContentAddressIndex, 0);
    EXPECT_TRUE(AssetBundleManager::LoadAddressGroupTimeInfoList().empty());
    // An emptied list does not show whether recording has stopped, so one more load has to
    // complete without adding a row.
    AssetBundleManager::LoadAsync<engine::Asset>("Texts/Intro", AssetBundleManager::LoadComplete<engine::Asset>(),
                                                 nullptr, Rule::WhenComplete);
    h.StepFrames(2);
    EXPECT_TRUE(AssetBundleManager::LoadAddressGroupTimeInfoList().empty()) << "the switch is off again";
}

}  // namespace
