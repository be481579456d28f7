/*
 * Exercises the asset catalogue against in-memory content: loads, shared handles, reference
 * counts, simulated delays and failures, sprite sizes and download bookkeeping. A load only hands
 * back a handle; its result and callbacks arrive in a completion phase, so the tests step the
 * harness between asking and reading. Built-in resources are the exception and are read directly.
 * The harness steers timing and errors by address prefix, and the content's metadata feeds the
 * download figures.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteSize.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using engine::AssetKind;
using engine::LoadStatus;

struct Catalogue : ::testing::Test {
    testsupport::EngineHarness h;
    // Bound to the harness member, so `h` has to stay declared above it: members are initialised
    // in order of declaration.
    engine::AssetCatalogue& assets = h.Assets();
    void SetUp() override {
        h.Content().Put("Texts/Hello", "hello");
        h.Content().Put("Texts/Other", "other");
        h.Content().Put("Common/Templates/Box",
                        R"({"format": "template/1", "root": {"name": "Box", "components": [{"type": "engine::Text",
                           "fields": {"text": "boxed"}}]}})");
        h.Content().Put("Common/Sprites/Atlas", "sheet-bytes");
    }
};

TEST_F(Catalogue, CompletesInALaterCompletionPhaseNeverInsideTheCall) {
    int calls = 0;
    auto handle = assets.Load("Texts/Hello", AssetKind::Text);
    handle.Completed([&](const engine::AssetHandle& a) {
        ++calls;
        EXPECT_EQ(a.Text(), "hello");
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(handle.Status(), LoadStatus::Pending);
    // Reading the result too early throws instead of returning something empty, so callers must
    // wait for the callback or check the status.
    EXPECT_THROW(handle.Result(), InvalidOperationException);
    h.Step();
    EXPECT_EQ(calls, 1);
    // A callback added to a complete load still waits for the next completion phase.
    handle.Completed([&](const engine::AssetHandle&) { ++calls; });
    EXPECT_EQ(calls, 1);
    h.Step();
    EXPECT_EQ(calls, 2);
}

TEST_F(Catalogue, RepeatedLoadsShareOneOperationUntilReleasedToZero) {
    auto first = assets.Load("Texts/Hello", AssetKind::Text);
    auto second = assets.Load("Texts/Hello", AssetKind::Text);
    auto asBytes = assets.Load("Texts/Hello", AssetKind::Bytes);
    // Handles compare equal when they refer to the same operation. The address and the kind
    // together identify it, so the Bytes load neither equals the Text ones nor adds to their count
    // of 2.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first == asBytes) << "another kind is another operation";
    EXPECT_EQ(assets.RefCount("Texts/Hello", AssetKind::Text), 2);
    h.Step();
    assets.Release(first);
    // One of two references is gone and the count is 1, so the text can still be read through the
    // other handle.
    EXPECT_EQ(second.Text(), "hello");
    assets.Release(second);
    EXPECT_EQ(assets.RefCount("Texts/Hello", AssetKind::Text), 0);
    // A handle kept past the last release is still usable for asking its status, but reading
    // through it throws, with the address in the message.
    EXPECT_EQ(second.Status(), LoadStatus::Released);
    try {
        second.Text();
        FAIL() << "reading an unloaded asset must fail";
    } catch (const InvalidOperationException& ex) {
        EXPECT_NE(std::string(ex.what()).find("Texts/Hello"), std::string::npos);
    }
    // A new load after unloading is a new operation.
    auto again = assets.Load("Texts/Hello", AssetKind::Text);
    EXPECT_FALSE(again == second);
    // The old handle is not revived by loading the same address again: the new operation starts
    // with its own count of 1.
    EXPECT_EQ(again.RefCount(), 1);
}

TEST_F(Catalogue, ReleaseOfAPendingLoadCancelsItsCallbacks) {
    bool called = false;
    auto handle = assets.Load("Texts/Hello", AssetKind::Text);
    handle.Completed([&](const engine::AssetHandle&) { called = true; });
    // The load had not completed yet, so this drops its only reference before any callback could
    // run. Three frames then pass to show that the callback is not merely late.
    assets.Release(handle);
    h.StepFrames(3);
    EXPECT_FALSE(called);
}

TEST_F(Catalogue, HoldKeepsLoadsPendingUntilUnheld) {
    h.Hold("Texts/");
    auto held = assets.Load("Texts/Hello", AssetKind::Text);
    auto free = assets.Load("Common/Templates/Box", AssetKind::Template);
    // Ten frames are enough for the unheld template to finish, so the text is pending because of
    // the hold and not because of slow loading.
    h.StepFrames(10);
    EXPECT_EQ(held.Status(), LoadStatus::Pending);
    EXPECT_EQ(free.Status(), LoadStatus::Succeeded);
    h.Unhold("Texts/");
    // Lifting the hold completes nothing by itself; the load finishes in the completion phase of
    // the next step.
    EXPECT_EQ(held.Status(), LoadStatus::Pending);
    h.Step();
    EXPECT_EQ(held.Text(), "hello");
}

TEST_F(Catalogue, LatencyByPrefixAndCompletionInRequestOrder) {
    // Latency counts frames: the text under the short prefix is due in frame 3, the one with its
    // own entry in frame 2, and the template with no entry in frame 1. The expected list is
    // therefore the reverse of the order of the requests.
    h.SetLatency("Texts/", 3);
    h.SetLatency("Texts/Other", 2);  // the longest prefix wins
    std::vector<std::string> order;
    auto hello = assets.Load("Texts/Hello", AssetKind::Text);
    auto other = assets.Load("Texts/Other", AssetKind::Text);
    auto box = assets.Load("Common/Templates/Box", AssetKind::Template);
    for (auto* handle : {&hello, &other, &box})
        handle->Completed([&](const engine::AssetHandle& a) {
            order.push_back(a.Address() + "@" + std::to_string(h.Engine().FrameCount()));
        });
    h.StepFrames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"Common/Templates/Box@1", "Texts/Other@2", "Texts/Hello@3"}));
}

TEST_F(Catalogue, MissingAndFailedAddressesFailWithTheirName) {
    testsupport::LogCapture log;
    auto missing = assets.Load("Nowhere/Thing", AssetKind::Text);
    // The failure is set up before the load it should hit. A failed load reports the given text as
    // its error, while an address with no content gets an error that contains the address and is
    // also logged.
    h.Fail("Texts/", "content server down");
    auto failed = assets.Load("Texts/Hello", AssetKind::Text);
    std::string seen;
    missing.Completed([&](const engine::AssetHandle& a) { seen = a.Error(); });
    h.Step();
    EXPECT_EQ(missing.Status(), LoadStatus::Failed);
    EXPECT_NE(seen.find("Nowhere/Thing"), std::string::npos);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere/Thing"));
    EXPECT_EQ(failed.Error(), "content server down");
    EXPECT_THROW(failed.Text(), InvalidOperationException);
}

TEST_F(Catalogue, ASpriteTakesThePixelSizeItsFileOrItsSheetDeclares) {
    h.Content().Put("Sprites/Line", R"({"size": [12, 40]})");
    h.Content().Put("Sprites/Sheet", R"({"sprites": {"Coin": {"size": [32, 30]}, "Bad": {"size": [-1, 4]}}})");
    h.Content().Put("Sprites/Odd", R"({"sprites": []})");
    // A PNG header of 300 x 2 pixels: signature, IHDR length and name, width, height, the rest of the chunk.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x02\x08\x06\0\0\0", 29);
    h.Content().Put("Sprites/Picture", png);
    h.Content().Put("Sprites/PictureSheet", png);
    struct Case {
        const char* address;
        std::optional<engine::Vector2> size;
    };
    // A size is found for a plain file that declares one, for a named sprite its sheet describes,
    // and for a picture by its header. The others have none: a name the sheet lacks, a negative
    // size, a list where named entries belong, content that is not JSON, and a sprite cut from a
    // picture, which must not inherit the 300 x 2 of the whole.
    for (const Case& c :
         {Case{"Sprites/Line", engine::Vector2{12, 40}}, Case{"Sprites/Sheet[Coin]", engine::Vector2{32, 30}},
          Case{"Sprites/Sheet[Gem]", std::nullopt}, Case{"Sprites/Picture", engine::Vector2{300, 2}},
          Case{"Sprites/PictureSheet[Coin]", std::nullopt}, Case{"Sprites/Sheet[Bad]", std::nullopt},
          Case{"Sprites/Odd[Coin]", std::nullopt}, Case{"Common/Sprites/Atlas[Coin]", std::nullopt}}) {
        SCOPED_TRACE(c.address);
        auto sprite = assets.Load(c.address, AssetKind::Sprite);
        h.Step();
        // An unknown size is no load failure: the sprite still succeeds and only its size is
        // absent.
        ASSERT_EQ(sprite.Status(), LoadStatus::Succeeded);
        EXPECT_EQ(engine::SpritePixelSize(sprite.Result()), c.size);
        sprite = {};
    }
    // The same address gave a size as a sprite, so here it is the kind alone that makes the
    // difference.
    auto text = assets.Load("Sprites/Line", AssetKind::Text);
    h.Step();
    EXPECT_EQ(engine::SpritePixelSize(text.Result()), std::nullopt) << "only a sprite has a pixel size";
}

TEST_F(Catalogue, KindsTemplateComponentSpriteAndBrokenTemplate) {
    // The node's name is a number where a string belongs, so the content is found but cannot be
    // parsed. The load must end as Failed with the address in its error.
    h.Content().Put("Broken/Template", R"({"format": "template/1", "root": {"name": 5}})");
    auto tpl = assets.Load("Common/Templates/Box", AssetKind::Template);
    auto text = assets.LoadComponent("Common/Templates/Box", "engine::Text");
    // The part in brackets names a sprite within a sheet; the result keeps sheet and name apart.
    auto sprite = assets.Load("Common/Sprites/Atlas[Coin]", AssetKind::Sprite);
    auto broken = assets.Load("Broken/Template", AssetKind::Template);
    h.Step();
    EXPECT_EQ(tpl.GetTemplate().Root()->Name(), "Box");
    auto* t = dynamic_cast<engine::Text*>(text.GetComponent());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "boxed");
    EXPECT_FALSE(t->IsCreated()) << "a prototype has no lifecycle";
    EXPECT_EQ(sprite.GetSprite().sheet, "Common/Sprites/Atlas");
    EXPECT_EQ(sprite.GetSprite().name, "Coin");
    EXPECT_EQ(broken.Status(), LoadStatus::Failed);
    EXPECT_NE(broken.Error().find("Broken/Template"), std::string::npos);
}

TEST_F(Catalogue, BuiltInResourcesLoadSynchronously) {
    h.Resources().Put("AddressGroupInfos", R"({"a": "g"})");
    // No step is needed here, and a missing name throws at once instead of giving a failed handle.
    EXPECT_EQ(assets.LoadResourceText("AddressGroupInfos"), R"({"a": "g"})");
    EXPECT_THROW(assets.LoadResourceText("Missing"), KeyNotFoundException);
}

TEST_F(Catalogue, DownloadStandInsFollowTheMetadata) {
    auto& m = h.Content().MutableMetadata();
    m.downloadSizes["Texts/Hello"] = 300;
    m.downloadSizes["Common/Sprites/Atlas"] = 200;
    m.dependencies["Texts/Hello"] = {"Common/Sprites/Atlas"};
    // With 300 bytes for the text and 200 for its dependency the total is 500. At 200 bytes a
    // frame the download stands at 200, 400 and then 500, the last step being cut off at the
    // total, so it takes three steps.
    m.bytesPerFrame = 200;
    m.catalogueUpdates = {"catalog_2"};

    auto size = assets.GetDownloadSize({"Texts/Hello"});
    auto updates = assets.CheckForCatalogueUpdates();
    auto download = assets.DownloadDependencies({"Texts/Hello"});
    auto missing = assets.DownloadDependencies({"Nowhere"});
    EXPECT_FALSE(size.IsDone());
    h.Step();
    EXPECT_EQ(size.TotalBytes(), 500);
    EXPECT_EQ(updates.Catalogues(), std::vector<std::string>{"catalog_2"});
    EXPECT_TRUE(missing.Failed());
    EXPECT_NE(missing.Error().find("Nowhere"), std::string::npos);
    EXPECT_FALSE(download.IsDone());
    // After one step 200 of 500 bytes are in, which is 0.4.
    EXPECT_FLOAT_EQ(download.Progress(), 0.4f);
    h.Step();
    EXPECT_EQ(download.DownloadedBytes(), 400);
    h.Step();
    EXPECT_TRUE(download.IsDone());
    EXPECT_EQ(download.DownloadedBytes(), 500);

    // Applying the update removes it from what the next check reports, so `again` has to be
    // requested after this step.
    auto update = assets.UpdateCatalogues(updates.Catalogues());
    h.Step();
    EXPECT_TRUE(update.IsDone());
    auto again = assets.CheckForCatalogueUpdates();
    h.Step();
    EXPECT_TRUE(again.Catalogues().empty()) << "an updated catalogue is up to date";
}

}  // namespace
