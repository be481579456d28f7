#include "foundation/ResourceUnit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"

namespace {

using Rule = AssetBundleManager::UnloadEnum;
using TextUnit = ResourceUnit<engine::Asset>;

class ResourceUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put("Texts/Intro", "hello");
        h.Content().Put("Texts/Other", "other");
        view = h.Engine().CreateScene("City")->CreateRoot("View");
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    int Refs(const std::string& address) { return h.Assets().RefCount(address, engine::AssetKind::Text); }

    testsupport::EngineHarness h;
    engine::Node* view = nullptr;
};

TEST_F(ResourceUnitTest, LoadsOnceAndReleasesByItsRule) {
    TextUnit kept("Texts/Intro", nullptr, Rule::NotAuto);
    TextUnit once("Texts/Other", nullptr, Rule::WhenComplete);
    EXPECT_FALSE(kept.Loaded);
    EXPECT_EQ(kept.Resource, nullptr);
    kept.Load();
    once.Load();
    h.Step();
    ASSERT_TRUE(kept.Loaded);
    EXPECT_EQ(kept.Resource->Text(), "hello");
    EXPECT_TRUE(kept.Handler.IsValid());
    EXPECT_TRUE(once.Loaded);
    EXPECT_EQ(Refs("Texts/Other"), 0);  // gone right after the callback
    once.Unload();                      // does nothing for WhenComplete
    EXPECT_EQ(Refs("Texts/Intro"), 1);
    kept.Unload();
    EXPECT_EQ(Refs("Texts/Intro"), 0);
    EXPECT_TRUE(kept.Loaded);  // stays loaded; the owner no longer uses it

    TextUnit owned("Texts/Intro", view, Rule::WithDelegator);
    owned.Load();
    h.Step();
    owned.Unload();  // the delegator's lifetime owns this one
    EXPECT_EQ(Refs("Texts/Intro"), 1);
    h.Engine().Destroy(view);
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(Refs("Texts/Intro"), 0);
}

TEST_F(ResourceUnitTest, ACompletionAfterTheHandleIsGoneIsIgnored) {
    {
        TextUnit shortLived("Texts/Intro", nullptr, Rule::NotAuto);
        shortLived.Load();
    }
    h.Step();  // would write into the destroyed handle otherwise (the sanitizer build sees it)
    EXPECT_EQ(Refs("Texts/Intro"), 0) << "no one is left to release a NotAuto reference, so it is released then";
}

TEST_F(ResourceUnitTest, DictionaryLoadedWantsEveryHandleLoaded) {
    using Units = std::map<std::string, std::unique_ptr<TextUnit>>;
    EXPECT_TRUE(TextUnit::DictionaryLoaded<Units>(nullptr));
    Units units;
    EXPECT_TRUE(TextUnit::DictionaryLoaded(&units));
    units["a"] = std::make_unique<TextUnit>("Texts/Intro", view, Rule::WithDelegator);
    units["b"] = std::make_unique<TextUnit>("Texts/Other", view, Rule::WithDelegator);
    units["a"]->Load();
    h.Hold("Texts/Other");
    units["b"]->Load();
    h.Step();
    EXPECT_FALSE(TextUnit::DictionaryLoaded(&units));
    h.Unhold("Texts/Other");
    h.Step();
    EXPECT_TRUE(TextUnit::DictionaryLoaded(&units));
    units["c"] = nullptr;
    EXPECT_FALSE(TextUnit::DictionaryLoaded(&units));
}

}  // namespace
