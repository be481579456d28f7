/*
 * Exercises the asset catalogue's path from an address to a fetch. The fixture registers assets,
 * bundles, sizes and dependencies in the harness's content store and installs a transform that
 * logs and rewrites locations. Tests then start loads, downloads or updates, call Step to let them
 * finish, and compare FetchedIdentifiers with what the transform returned. The last test instead
 * reads files in the content folder, both as a packed catalogue and through file addresses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Web.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using engine::AssetKind;
using engine::LoadStatus;
using Ids = std::vector<std::string>;

struct Fetches : ::testing::Test {
    // Must stay above assets, whose initialiser reads it: members are initialised in declaration
    // order.
    testsupport::EngineHarness h;
    engine::AssetCatalogue& assets = h.Assets();
    // Locations in the order the transform received them, with the identifiers they had before
    // rewriting.
    std::vector<engine::ResourceLocation> seen;
    void SetUp() override {
        h.Content().Put("Ui/Panel", "remote panel");
        h.Content().Put("Ui/Icon", "remote icon");
        h.Content().Put("Texts/Local", "built in");
        auto& m = h.Content().MutableMetadata();
        // A bundle entry gives the addresses it holds, whether it is remote, and its identifier.
        m.bundles["ui_bundle"] = {{"Ui/Panel", "Ui/Icon"}, true, "http://cdn0/Android/ui_bundle"};
        m.bundles["texts"] = {{"Texts/Local"}, false, ""};
        m.catalogueIds["main"] = "http://cdn0/Android/catalog_7.json";
        // Chosen so that each merge mode gives a different total. Both assets depend on Ui/Shared,
        // so its 50 bytes show whether a shared dependency is counted once or twice.
        m.downloadSizes = {{"Ui/Panel", 300}, {"Ui/Icon", 200}, {"Ui/Shared", 50}};
        m.dependencies = {{"Ui/Panel", {"Ui/Shared"}}, {"Ui/Icon", {"Ui/Shared"}}};
        h.Content().Put("Ui/Shared", "shared");
        // Re-bases remote identifiers the way the client's transform does.
        assets.SetLocationTransform([this](const engine::ResourceLocation& l) {
            seen.push_back(l);
            std::string id = l.internalId;
            if (id.starts_with("http")) return "http://cdn1" + id.substr(id.rfind('/'));
            return id;
        });
    }
    // Loads one text asset to completion. The load finishes only in the Step, so the status is
    // read after it, and the text is copied out before the handle is released. A failure comes
    // back as "failed: " plus the error, so callers can compare either outcome as a string.
    std::string LoadText(const std::string& address) {
        auto handle = assets.Load(address, AssetKind::Text);
        h.Step();
        std::string text = handle.Status() == LoadStatus::Succeeded ? handle.Text() : "failed: " + handle.Error();
        assets.Release(handle);
        return text;
    }
};

TEST_F(Fetches, EveryBundleFetchPassesTheTransformOnceUntilTheCacheIsCleared) {
    EXPECT_EQ(assets.BundleOf("Ui/Icon"), "ui_bundle");
    EXPECT_TRUE(assets.IsRemote("Ui/Icon"));
    EXPECT_FALSE(assets.IsRemote("Texts/Local"));
    EXPECT_EQ(LoadText("Ui/Panel"), "remote panel");
    // Ui/Icon shares ui_bundle with Ui/Panel, so this load is served by the bundle already fetched
    // and adds no identifier to the list below.
    EXPECT_EQ(LoadText("Ui/Icon"), "remote icon");
    EXPECT_EQ(LoadText("Texts/Local"), "built in");
    EXPECT_EQ(assets.FetchedIdentifiers(), (Ids{"http://cdn1/ui_bundle", "texts"}));
    // The local bundle passes the transform as well, but its identifier does not start with "http"
    // and is returned unchanged.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].IsBundle());
    EXPECT_TRUE(seen[0].IsBundleResource());
    EXPECT_EQ(seen[0].primaryKey, "ui_bundle");
    EXPECT_EQ(seen[0].internalId, "http://cdn0/Android/ui_bundle");
    // Counts the bundles dropped: ui_bundle and texts.
    EXPECT_EQ(assets.ClearBundleCache(), 2);
    EXPECT_FALSE(assets.IsBundleCached("ui_bundle"));
    // The returned text does not matter here, only that the load has to fetch ui_bundle again,
    // which makes the third identifier.
    LoadText("Ui/Icon");
    EXPECT_EQ(assets.FetchedIdentifiers().back(), "http://cdn1/ui_bundle");
    EXPECT_EQ(assets.FetchedIdentifiers().size(), 3u);
}

TEST_F(Fetches, ALocalBundleFileServesItsAssets) {
    auto file = h.DataFolder() / "Bundles" / "ui_bundle";
    // A bundle file is a JSON object from address to text. This one leaves out Ui/Icon, although
    // the metadata places that asset in the same bundle.
    ASSERT_TRUE(engine::Files::WriteText(file, R"({"Ui/Panel": "local panel"})"));
    // Replaces the fixture's transform, so seen stays empty in this test.
    assets.SetLocationTransform([file](const engine::ResourceLocation& l) {
        return l.IsBundle() && l.primaryKey == "ui_bundle" ? file.string() : l.internalId;
    });
    testsupport::LogCapture log;
    EXPECT_EQ(LoadText("Ui/Panel"), "local panel");
    // The content store does hold a text for Ui/Icon, but a bundle served from a file does not
    // fall back to it.
    EXPECT_EQ(LoadText("Ui/Icon"), "failed: No asset at address Ui/Icon") << "the file does not hold it";
    EXPECT_EQ(assets.FetchedIdentifiers(), Ids{file.string()});
    ASSERT_TRUE(engine::Files::WriteText(file, "not a bundle"));
    // Without this the bundle read earlier would still be cached and the changed file would not be
    // looked at.
    assets.ClearBundleCache();
    EXPECT_EQ(LoadText("Ui/Panel"), "failed: No asset at address Ui/Panel");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not readable"));
}

TEST_F(Fetches, DownloadsMergeDependencySetsAndAutoReleaseWhenDone) {
    struct Case {
        engine::MergeMode mode;
        int64_t total;
    };
    // Panel's set is Panel 300 and Shared 50, Icon's is Icon 200 and Shared 50. The union is 300 +
    // 200 + 50 = 550, the intersection is Shared alone at 50, and the first set is 350.
    for (Case c : {Case{engine::MergeMode::Union, 550}, Case{engine::MergeMode::Intersection, 50},
                   Case{engine::MergeMode::UseFirst, 350}}) {
        // Takes no merge mode and reports the union. This handle is not released automatically, so
        // it can still be read after the Step, when the download handle no longer can.
        auto size = assets.GetDownloadSize({"Ui/Panel", "Ui/Icon"});
        // The last argument asks for the handle to be released on completion. The total is known
        // at once, while the downloaded count stays 0 until a Step.
        auto download = assets.DownloadDependencies({"Ui/Panel", "Ui/Icon"}, c.mode, true);
        EXPECT_EQ(download.TotalBytes(), c.total) << static_cast<int>(c.mode);
        EXPECT_TRUE(download.IsValid());
        EXPECT_EQ(download.DownloadedBytes(), 0);
        h.Step();
        EXPECT_TRUE(download.IsDone());
        EXPECT_FALSE(download.IsValid()) << "released once done";
        EXPECT_THROW(download.DownloadedBytes(), InvalidOperationException);
        EXPECT_EQ(size.TotalBytes(), 550);
    }
    EXPECT_EQ(assets.FetchedIdentifiers(), Ids{"http://cdn1/ui_bundle"}) << "fetched by the first download";
    // Without the release argument the handle outlives completion and the caller has to release
    // it. The bytes are Icon 200 plus Shared 50.
    auto kept = assets.DownloadDependencies({"Ui/Icon"});
    h.Step();
    EXPECT_TRUE(kept.IsValid());
    EXPECT_EQ(kept.DownloadedBytes(), 250);
    kept.Release();
    EXPECT_FALSE(kept.IsValid());
}

TEST_F(Fetches, CatalogueUpdatesFetchThroughTheTransformAndRelease) {
    // The name is looked up in catalogueIds, and the identifier found there passes the transform.
    // The fetch is recorded during this call, before any Step.
    auto update = assets.UpdateCatalogues({"main"});
    EXPECT_EQ(assets.FetchedIdentifiers(), Ids{"http://cdn1/catalog_7.json"});
    EXPECT_EQ(seen.back().kind, engine::LocationKind::Catalogue);
    EXPECT_FALSE(seen.back().IsBundle());
    h.Step();
    EXPECT_TRUE(update.IsDone());
    EXPECT_FLOAT_EQ(update.Progress(), 1.0f);
    update.Release();
    EXPECT_FALSE(update.IsValid());
}

TEST_F(Fetches, ThePackedCatalogueBundleAndContentFilesComeFromTheContentFolder) {
    const auto& content = h.Engine().GetFiles().ContentPath();
    EXPECT_FALSE(assets.OpenPackedCatalogueBundle());
    // Each key of the outer object names a text asset. Its value is a string that happens to
    // contain JSON and is handed over unparsed, in file order for the first entry.
    ASSERT_TRUE(engine::Files::WriteText(content / engine::AssetCatalogue::PackedCatalogueBundle,
                                         R"({"catalog_7.json": "{\"catalogue\": 1}", "other": "x"})"));
    auto packed = assets.OpenPackedCatalogueBundle();
    ASSERT_TRUE(packed);
    ASSERT_EQ(packed->textAssets.size(), 2u);
    EXPECT_EQ(packed->textAssets.front(),
              (std::pair<std::string, std::string>{"catalog_7.json", "{\"catalogue\": 1}"}));

    ASSERT_TRUE(engine::Files::WriteText(content / "Bundles" / "a.bundle", "bundle bytes"));
    // The file really exists, so the failure of the absolute address to it below comes from where
    // it lies and not from a missing file.
    ASSERT_TRUE(engine::Files::WriteText(h.DataFolder() / "secret.txt", "keep out"));
    auto& web = h.Engine().GetWeb();
    auto relative = web.Get("file://Bundles/a.bundle");
    // An absolute path is accepted as long as it points into the content folder.
    auto absolute = web.Get("file://" + (content / "Bundles" / "a.bundle").string());
    auto missing = web.Get("file://Bundles/none.bundle");
    auto escaping = web.Get("file://../secret.txt");
    auto outside = web.Get("file://" + (h.DataFolder() / "secret.txt").string());
    // Get only queues the request; the results may be read after the Step.
    EXPECT_FALSE(relative->IsDone());
    h.Step();
    EXPECT_EQ(relative->Result().BodyText(), "bundle bytes");
    EXPECT_EQ(relative->Result().status, 200);
    EXPECT_EQ(absolute->Result().BodyText(), "bundle bytes");
    EXPECT_FALSE(missing->Result().Succeeded());
    for (const auto* op : {escaping.get(), outside.get()}) {
        EXPECT_FALSE(op->Result().Succeeded()) << op->Request().address;
        EXPECT_TRUE(op->Result().body.empty());
    }
    EXPECT_TRUE(h.Http().Requests().empty()) << "file addresses never reach the network";
}

}  // namespace
