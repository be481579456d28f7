// The design-table step over the catalogue: every table file under "Tables/", the store's completion, a held
// table, a table whose file does not decode and one the catalogue cannot load.

#include "startup/loading/GdsLoadingItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/EncryptDecrypt.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "registration/ModuleRegistrations.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/Startup.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"

namespace {

// The count cannot turn into a vector implicitly, so the braces pick the count-and-value
// constructor: Plans(28) is 28 entries, each holding the one string "plan".
std::vector<std::vector<std::string>> Plans(size_t levels) { return {levels, std::vector<std::string>{"plan"}}; }

class TablesStep : public ::testing::Test {
protected:
    void SetUp() override {
        InstallModuleRegistrations();
        Startup::Initialize();
        // The state of these four classes is static and outlives a test, so it is cleared before
        // the content is set up and again in TearDown.
        Reset();
        // A valid table file without rows for each name lets a test spoil or hold a single table
        // while the rest load. Building gets its rows just below.
        for (std::string_view name : GdsManager::TableNames())
            h.Content().PutBytes("Tables/" + std::string(name), TableWriter::TableFile({}));
        // The store's finish step reads the forge's and the training camp's plans.
        h.Content().PutBytes("Tables/Building",
                             TableWriter::TableFile({{"9", testsupport::BuildingWithCraftItems("9", Plans(28))},
                                                     {"8", testsupport::BuildingWithCraftItems("8", Plans(21))}}));
        // This file is encrypted JSON text and not a table file. Its "sku.one" entry is what the
        // completion test looks up afterwards.
        h.Content().Put(
            "Tables/Derivation",
            EncryptDecrypt::Encrypt(
                R"({"charge_info": {"sku.one": {"Item1": 2, "Item2": ["p1"]}}, "equipment_buff_type": {}})"));
        // The listener captures the fixture, so it must not outlive the test: the reset of
        // LoadingItemBase in TearDown drops it.
        LoadingItemBase::LoadingItemErrorAction.Add(
            [this](const std::string& name, const std::string& e) { errors.push_back(name + ": " + e); });
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        GdsLoadingItem::ResetStaticFields();
        LoadingItemBase::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        GdsManager::ResetStaticFields();
    }
    // Adds the step to an inactive node, because activation registers it with the weight it has at
    // that moment. The node owns the step, so the returned pointer must not be deleted.
    GdsLoadingItem* Start() {
        engine::Node* node = h.Engine().CreateScene("Loading")->CreateRoot("Tables");
        node->SetActive(false);
        auto* step = node->AddComponent<GdsLoadingItem>();
        step->Weight = 1;
        node->SetActive(true);
        step->StartRoutine(step->LoadingRoutine());
        return step;
    }

    testsupport::EngineHarness h;
    std::vector<std::string> errors;
};

TEST_F(TablesStep, TheStepCompletesOnceEveryTableHasArrivedAndAHeldOneKeepsItWaiting) {
    h.Hold("Tables/Hero");
    GdsLoadingItem* step = Start();
    h.StepFrames(20);
    // Twenty frames with one table held back: the others alone must not complete the step.
    EXPECT_FALSE(step->Complete);
    h.Unhold("Tables/Hero");
    // Stopping on an error as well ends the wait early on a failure, and the store's own error
    // text is then printed.
    ASSERT_TRUE(h.RunUntil([&] { return step->Complete || step->ErrorHappen; }, 20)) << GdsManager::LoadErrorText();
    EXPECT_TRUE(step->Complete);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(GdsManager::SkuChargeItemTypeDict.contains("sku.one"));
    // The step's handler removed itself (as did the store's own finish step).
    EXPECT_EQ(GdsManager::GdsLoadCompleteEvent.Count(), 0);
}

TEST_F(TablesStep, ATableWhoseFileDoesNotDecodeFailsTheStepNamingIt) {
    h.Content().PutBytes("Tables/Hero", {0xc1, 0x00, 0x07});
    GdsLoadingItem* step = Start();
    ASSERT_TRUE(h.RunUntil([&] { return step->ErrorHappen; }, 20));
    // A few more frames give a late completion or a second notice the chance to show up before the
    // checks.
    h.StepFrames(5);
    EXPECT_FALSE(step->Complete);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Hero"), std::string::npos) << errors[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "Tables" is the name of the step's node.
    EXPECT_EQ(errors[0].rfind("Tables: ", 0), 0u) << errors[0];
}

TEST_F(TablesStep, ATableFileTheCatalogueCannotLoadFailsTheStepNamingTheFile) {
    // Both files under the prefix fail, and the one notice names each.
    h.Fail("Tables/Hero");
    GdsLoadingItem* step = Start();
    ASSERT_TRUE(h.RunUntil([&] { return step->ErrorHappen; }, 20));
    h.StepFrames(5);
    EXPECT_FALSE(step->Complete);
    // The two adjacent literals join into one string, so exactly one notice with two lines is
    // expected, in this order.
    EXPECT_EQ(errors, std::vector<std::string>{"Tables: The table file \"Tables/Hero\" cannot be loaded.\n"
                                               "The table file \"Tables/HeroAttributes\" cannot be loaded."});
}

TEST_F(TablesStep, AMissingDerivationFileDoesNotHoldTheStep) {
    h.Fail("Tables/Derivation");
    GdsLoadingItem* step = Start();
    // Unlike the Hero table, this file may fail to load and the step still completes without a
    // notice.
    ASSERT_TRUE(h.RunUntil([&] { return step->Complete || step->ErrorHappen; }, 20));
    EXPECT_TRUE(step->Complete);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
