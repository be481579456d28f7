/*
 * Loads content through an engine harness and checks what the callbacks hear, which references
 * remain and whether the address is cached. The manager's state is static, so the fixture resets
 * it around each test, while the harness, scene and owner node are made anew. A test requests a
 * load, steps frames so that it can complete, and then reads the counts; an answer from the cache
 * needs no step. The unload rules are told apart by when the count falls: right after the
 * callback, at the sweep that follows the owner's destruction, or at an explicit Unload.
 */
#include "startup/assets/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using Rule = AssetBundleManager::UnloadEnum;
using engine::AssetKind;

class AssetBundleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that nothing left by an earlier test in the same process, such as a
        // cached address or a remapping, can answer a load here.
        AssetBundleManager::ResetStaticFields();
        h.Content().Put("Texts/Intro", "hello");
        h.Content().Put("Texts/Other", "other");
        h.Content().Put("Atlas/Common", "sheet");
        scene = h.Engine().CreateScene("City");
        owner = scene->CreateRoot("Owner");
    }
    // TearDown runs before the fixture's members are destroyed, so the manager lets go of its
    // static state while the harness still exists.
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // References are counted per address and kind. A template or sprite must be asked for with its
    // own kind, or the count read is that of a text at the same address.
    int Refs(const std::string& address, AssetKind kind = AssetKind::Text) {
        return h.Assets().RefCount(address, kind);
    }
    // Loads a text with the simple form and records what the callback heard.
    void LoadText(const std::string& address, engine::Object* delegator, Rule rule) {
        // Records the address the manager passes to the callback, not the argument of this method,
        // so a remapped load appears under its mapped name.
        AssetBundleManager::LoadAsync<engine::Asset>(
            address,
            AssetBundleManager::LoadComplete<engine::Asset>(
                [this](const std::string& a, const engine::Asset* asset) { heard.push_back(a + "=" + asset->Text()); }),
            delegator, rule);
    }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    // Serves as the owner for WithDelegator loads. The scene's engine manages the node, so a test
    // that destroys it must not use this pointer afterwards.
    engine::Node* owner = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AssetBundleManagerTest, KeptLoadsAreCachedAndASecondRequestIsAnsweredInsideTheCall) {
    LoadText("Texts/Intro", owner, Rule::WithDelegator);
    EXPECT_TRUE(heard.empty());  // the first load completes on a later frame
    h.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Texts/Intro=hello"}));
    EXPECT_TRUE(AssetBundleManager::IsCached("Texts/Intro"));
    // The one reference is the owner's; the cache entry adds none of its own. That is why an entry
    // has to leave the cache together with the last reference.
    EXPECT_EQ(Refs("Texts/Intro"), 1);

    // The extra reference of a cached answer follows the request's rule.
    LoadText("Texts/Intro", owner, Rule::WithDelegator);
    // No frame was stepped since the second request, so this answer can only have come from inside
    // the call.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(Refs("Texts/Intro"), 2);
    // Each request bound its own reference to the same owner, so the sweep has two to release for
    // one destroyed node.
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 2u);
    LoadText("Texts/Intro", nullptr, Rule::WhenComplete);
    EXPECT_EQ(heard.size(), 3u);
    // The cached answer takes a reference for the callback and returns it at once, so the two
    // owner-bound ones are what is left.
    EXPECT_EQ(Refs("Texts/Intro"), 2);
    LoadText("Texts/Intro", nullptr, Rule::WithDelegator);  // no owner: answered, reference given back
    EXPECT_EQ(Refs("Texts/Intro"), 2);

    // The sweep keeps living owners' references and releases those of destroyed owners.
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(Refs("Texts/Intro"), 2);
    // Destroy is followed by a step before the sweep, so that the node is really gone when the
    // sweep looks at its owners. The count then falls from 2 to 0 and the cache entry goes too.
    h.Engine().Destroy(owner);
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(Refs("Texts/Intro"), 0);
    EXPECT_EQ(AssetBundleManager::DelegatorCount(), 0u);
    EXPECT_FALSE(AssetBundleManager::IsCached("Texts/Intro"));
}

// Four loads with four reasons to stay silent: an owner destroyed in flight, no owner, a predicate
// that says no, and an address without content. All are requested before the first step.
TEST_F(AssetBundleManagerTest, LoadsThatMustNotCallBackLeaveNoReference) {
    testsupport::LogCapture log;
    engine::Node* doomed = scene->CreateRoot("Doomed");
    LoadText("Texts/Intro", doomed, Rule::WithDelegator);   // owner destroyed before the asset arrives
    LoadText("Texts/Other", nullptr, Rule::WithDelegator);  // no owner at all
    // This form loads under NotAuto, where the caller is to return the reference. A suppressed
    // callback hands out no handle, so the manager has to return it itself.
    AssetBundleManager::LoadAsync<engine::Asset>(
        "Texts/Other",
        AssetBundleManager::LoadCompleteOwnerLater<engine::Asset>(
            [this](const std::string& a, const engine::Asset*, const auto&) { heard.push_back(a); }),
        [] { return false; });
    LoadText("Texts/Missing", nullptr, Rule::NotAuto);
    // Destroyed at once and before any step, so the owner is already gone when the asset arrives.
    h.Engine().DestroyImmediate(doomed);
    h.StepFrames(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Refs("Texts/Intro"), 0);
    EXPECT_EQ(Refs("Texts/Other"), 0);
    EXPECT_EQ(Refs("Texts/Missing"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load Asset Async Failed: Texts/Missing."));
    EXPECT_FALSE(AssetBundleManager::IsCached("Texts/Intro"));

    // A callback that destroys its own owner: the asset is neither kept nor cached.
    engine::Node* closing = scene->CreateRoot("Closing");
    // The owner is alive when the callback starts and gone when it returns, so a check made only
    // before the callback would bind the reference to a dead object. A bare lambda is enough here:
    // with two parameters it fits only LoadComplete, as the other callback types pass three
    // arguments.
    AssetBundleManager::LoadAsync<engine::Asset>(
        "Texts/Intro", [&](const std::string&, const engine::Asset*) { h.Engine().DestroyImmediate(closing); },
        closing);
    h.Step();
    EXPECT_EQ(Refs("Texts/Intro"), 0);
    EXPECT_FALSE(AssetBundleManager::IsCached("Texts/Intro"));
}

TEST_F(AssetBundleManagerTest, WhenCompleteReleasesRightAfterTheCallbackAndNotAutoWaitsForUnload) {
    // No reference count is -1, so the later comparison with 1 also proves that the callback ran.
    int refsInside = -1;
    AssetBundleManager::LoadAsync<engine::Asset>(
        "Texts/Intro",
        AssetBundleManager::LoadComplete<engine::Asset>([&](const std::string&, const engine::Asset* asset) {
            refsInside = Refs("Texts/Intro");
            heard.push_back(asset->Text());  // readable inside the callback only
        }),
        nullptr, Rule::WhenComplete);
    h.Step();
    EXPECT_EQ(refsInside, 1);
    EXPECT_EQ(Refs("Texts/Intro"), 0);
    EXPECT_FALSE(AssetBundleManager::IsCached("Texts/Intro"));

    AssetBundleManager::Handle kept;
    AssetBundleManager::LoadAsync<engine::Asset>(
        "Texts/Other",
        AssetBundleManager::LoadCompleteWithHandle<engine::Asset>(
            [&](const std::string&, const engine::Asset*, const AssetBundleManager::Handle& handle) { kept = handle; }),
        nullptr, Rule::NotAuto);
    // Extra frames show that time alone does not release a NotAuto reference.
    h.StepFrames(3);
    EXPECT_EQ(Refs("Texts/Other"), 1);
    EXPECT_TRUE(AssetBundleManager::IsCached("Texts/Other"));
    // The reset also empties the cache, so the Unload below must return the reference although the
    // address has no cache entry any more.
    AssetBundleManager::ResetLoadDelegatorDictionary();  // NotAuto references are the caller's
    EXPECT_EQ(Refs("Texts/Other"), 1);
    AssetBundleManager::Unload(kept);
    EXPECT_EQ(Refs("Texts/Other"), 0);
}

TEST_F(AssetBundleManagerTest, OwnerLaterBindsTheReferenceToTheObjectItIsGiven) {
    h.Content().Put("Ui/Dialog", R"({"format": "template/1", "roots": [{"name": "Dialog"}]})");
    engine::Node* instance = nullptr;
    std::string bindError;
    AssetBundleManager::LoadAsync<engine::Template>(
        "Ui/Dialog", AssetBundleManager::LoadCompleteOwnerLater<engine::Template>(
                         [&](const std::string&, const engine::Template* t,
                             const AssetBundleManager::AddDelegatorAction& addDelegator) {
                             // The node made from the template becomes the owner of the template's
                             // reference, which keeps the template loaded for as long as its
                             // instance lives.
                             instance = h.Engine().Instantiate(*t);
                             // The exception is caught inside the callback because the binding to
                             // the instance still has to follow. The refused call binds nothing
                             // and leaves the action usable, which the single reference counted
                             // below confirms.
                             try {
                                 addDelegator(nullptr);
                             } catch (const ArgumentException& e) {
                                 bindError = e.what();
                             }
                             addDelegator(instance);
                         }));
    h.Step();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(bindError, "Object reference not set to an instance of an object.");
    EXPECT_EQ(Refs("Ui/Dialog", AssetKind::Template), 1);
    h.Engine().Destroy(instance);
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(Refs("Ui/Dialog", AssetKind::Template), 0);
}

TEST_F(AssetBundleManagerTest, RemappedAddressesAndAtlasSprites) {
    h.Content().Put(AssetBundleManager::kAddressMappingAsset, R"({"Texts/Intro": "Texts/Other"})");
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, R"({"Icons/Gem": "Atlas/Common[Gem]"})");
    bool mapped = false;
    AssetBundleManager::InitAddressMappingDictionaryAsync([&] { mapped = true; });
    h.Step();
    ASSERT_TRUE(mapped);
    // The table's asset is given back once it has been read; the mapping itself stays in force, as
    // the next load shows.
    EXPECT_EQ(Refs(AssetBundleManager::kAddressMappingAsset), 0);
    LoadText("Texts/Intro", owner, Rule::WithDelegator);
    h.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Texts/Other=other"}));  // the mapped address and its asset

    // A failed load reports the name the caller asked for, not the one it was mapped to.
    h.Content().Put(AssetBundleManager::kAddressMappingAsset, R"({"Texts/Old": "Texts/Gone"})");
    // Clears the first mapping before the replaced table is read. "Texts/Old" now leads to
    // "Texts/Gone", which has no content, so the load must fail after the remapping.
    AssetBundleManager::ResetStaticFields();
    AssetBundleManager::InitAddressMappingDictionaryAsync([] {});
    h.Step();
    std::vector<std::string> failed;
    // Declared after `failed` and therefore destroyed before it, so the subscription does not
    // outlive the vector its listener writes to.
    auto subscription =
        AssetBundleManager::LoadFailedEvent.Subscribe([&](const std::string& name) { failed.push_back(name); });
    LoadText("Texts/Old", owner, Rule::WithDelegator);
    h.StepFrames(2);
    EXPECT_EQ(failed, std::vector<std::string>{"Texts/Old"});
    heard.clear();

    std::vector<std::string> sprites;
    auto record = AssetBundleManager::LoadComplete<engine::Sprite>(
        [&](const std::string& a, const engine::Sprite* s) { sprites.push_back(a + " " + s->sheet + "/" + s->name); });
    // "Icons/Gem" is in the table and is read from "Atlas/Common[Gem]", sheet "Atlas/Common" and
    // name "Gem", yet the callback still hears "Icons/Gem". "Atlas/Common[Plain]" is not in the
    // table and loads under the address as given.
    AssetBundleManager::LoadAsync<engine::Sprite>("Icons/Gem", record, owner);
    AssetBundleManager::LoadAsync<engine::Sprite>("Atlas/Common[Plain]", record, owner);
    h.StepFrames(3);
    // Both wait for the sprite table, then load in request order; the atlas sprite keeps its own address.
    EXPECT_EQ(sprites,
              (std::vector<std::string>{"Icons/Gem Atlas/Common/Gem", "Atlas/Common[Plain] Atlas/Common/Plain"}));
    // The reference is counted under the atlas address, although the callback reported the
    // sprite's own.
    EXPECT_EQ(Refs("Atlas/Common[Gem]", AssetKind::Sprite), 1);
    EXPECT_EQ(Refs(AssetBundleManager::kSpriteAtlasAsset), 0);
}

TEST_F(AssetBundleManagerTest, AComponentKindIsTheTemplatesRootComponentWithoutAnInstance) {
    h.Content().Put("Ui/Label", R"({"format": "template/1", "roots": [{"name": "Label", "components": [
        {"type": "engine::Text", "fields": {"text": "Gold"}}]}]})");
    h.Content().Put("Ui/Empty", R"({"format": "template/1", "roots": [{"name": "Empty"}]})");
    std::vector<std::string> texts;
    // The pointer is null when the template's root has no such component, so a callback has to
    // test it; the load itself still counts as completed.
    auto record = AssetBundleManager::LoadComplete<engine::Text>(
        [&](const std::string& a, engine::Text* text) { texts.push_back(a + ":" + (text ? text->text : "none")); });
    AssetBundleManager::LoadAsync<engine::Text>("Ui/Label", record, owner);
    AssetBundleManager::LoadAsync<engine::Text>("Ui/Empty", record, owner);
    h.Step();
    EXPECT_EQ(texts, (std::vector<std::string>{"Ui/Label:Gold", "Ui/Empty:none"}));
    EXPECT_EQ(h.Engine().Find("Label"), nullptr);  // the template is not instantiated
}

// A kept load whose requester is gone when the asset arrives gives its reference back in the callback (as a
// dropped sprite unit does); the released asset must not stay cached, or the next request of the address is
// answered with it and fails.
TEST_F(AssetBundleManagerTest, AKeptLoadReleasedInItsOwnCallbackIsNotCachedAndTheAddressLoadsAgain) {
    // WhenComplete is left out because it returns the reference itself after the callback. Under
    // these two rules the manager would normally keep the load, so it has to notice that the
    // callback has already released it.
    for (Rule rule : {Rule::NotAuto, Rule::WithDelegator}) {
        SCOPED_TRACE(static_cast<int>(rule));
        AssetBundleManager::LoadAsync<engine::Asset>(
            "Texts/Intro",
            AssetBundleManager::LoadCompleteWithHandle<engine::Asset>(
                [](const std::string&, const engine::Asset*, const AssetBundleManager::Handle& handle) {
                    AssetBundleManager::Unload(handle);
                }),
            owner, rule);
        h.Step();
        EXPECT_EQ(Refs("Texts/Intro"), 0);
        EXPECT_FALSE(AssetBundleManager::IsCached("Texts/Intro"));

        AssetBundleManager::Handle kept;
        // A stale cache entry would be answered inside this call with a released handle, so the
        // failure would surface here and not in the step.
        EXPECT_NO_THROW(AssetBundleManager::LoadAsync<engine::Asset>(
            "Texts/Intro",
            AssetBundleManager::LoadCompleteWithHandle<engine::Asset>(
                [&](const std::string& a, const engine::Asset* asset, const AssetBundleManager::Handle& handle) {
                    heard.push_back(a + "=" + asset->Text());
                    kept = handle;
                }),
            nullptr, Rule::NotAuto));
        // The step is needed because the address is no longer cached and loads afresh.
        h.Step();
        EXPECT_EQ(heard, (std::vector<std::string>{"Texts/Intro=hello"}));
        EXPECT_EQ(Refs("Texts/Intro"), 1);
        AssetBundleManager::Unload(kept);
        AssetBundleManager::UnloadNotUsedBundles();
        // Emptied so that the second pass again expects exactly one entry.
        heard.clear();
    }
}

TEST_F(AssetBundleManagerTest, AnAddressCachedAsOneKindIsNotAnsweredAsAnother) {
    LoadText("Texts/Intro", owner, Rule::WithDelegator);
    h.Step();
    bool called = false;
    // The exception leaves the call itself because the address is cached as text and cached
    // requests are answered at once. The callback must not run, and no reference may remain under
    // the material kind.
    EXPECT_THROW(AssetBundleManager::LoadAsync<engine::NamedAsset>(
                     "Texts/Intro",
                     AssetBundleManager::LoadComplete<engine::NamedAsset>(
                         [&](const std::string&, const engine::NamedAsset*) { called = true; }),
                     owner),
                 InvalidOperationException);
    EXPECT_FALSE(called);
    EXPECT_EQ(Refs("Texts/Intro", AssetKind::Material), 0);
}

}  // namespace
