/*
 * Checks an award widget from the outside: the name, count and icon it shows for a reward row, the
 * float window a tap on it asks for, and the loading of its template. The fixture builds a scene
 * node with the widget's parts and replaces the two static float-window hooks with lambdas that
 * append a line of text to opened, so a test compares strings instead of real windows. Hooks,
 * bundle manager and language are static state, so TearDown clears them for the next test.
 */
#include "foundation/game/AwardItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "platform/engine/Engine.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// An award item with its labels and icon and a float target on its node, over the item "sword".
struct AwardItemFixture : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::PlayerDesignData data;
    engine::Node* node = nullptr;
    AwardItem* award = nullptr;
    FloatTarget* target = nullptr;
    std::vector<std::string> opened;

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        Json sword = testsupport::ItemRow("sword");
        // A language key, not the shown text: "Sword" appears in the tests because the language
        // loaded below maps item_sword to it.
        sword["display_name"] = "item_sword";
        sword["icon_path"] = "Items/Sprites/Sword";
        data.Add("Item", sword);
        data.Load();
        testsupport::LoadLanguage({"attr_gem=Gems\nattr_food=Food\nitem_sword=Sword"});
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Common/Sprites/CommonIconAttr/AttrGem", "sprite");
        h.Content().Put("Items/Sprites/Sword", "sprite");

        node = h.Engine().CreateScene("Main")->CreateRoot("Award");
        target = node->AddComponent<FloatTarget>();
        // The placement the tap has to pass on: the gem line in the tap test ends in "8 12 -4",
        // the alignment as a number and then these two offsets.
        target->FloatViewAlignmentType = FloatViewAlignmentType::BottomRight;
        target->DisX = 12;
        target->DisY = -4;
        award = node->AddComponent<AwardItem>();
        award->AwardItemname = node->CreateChild("Name")->AddComponent<engine::Text>();
        award->AwardItemImage = node->CreateChild("Icon")->AddComponent<engine::Image>();
        award->AwardItemNum = node->CreateChild("Num")->AddComponent<engine::Text>();
        // Both hooks are static but capture this fixture, so they must not outlive it; TearDown
        // sets them back to null.
        AwardItem::ShowResourceFloatMethod = [this](engine::Node* at, PlayerResourceEnum resource,
                                                    FloatViewAlignmentType alignment, float x, float y) {
            EXPECT_EQ(at, node);
            opened.push_back("resource " + base::EnumToString(resource) + " " +
                             std::to_string(static_cast<int>(alignment)) + " " + std::to_string(static_cast<int>(x)) +
                             " " + std::to_string(static_cast<int>(y)));
        };
        // The two offsets are left unnamed here, so for items the tests compare only the id, the
        // stars flag and the alignment.
        AwardItem::ShowItemFloatMethod = [this](engine::Node* at, const std::string& id, bool stars,
                                                FloatViewAlignmentType alignment, float, float) {
            EXPECT_EQ(at, node);
            opened.push_back("item " + id + (stars ? " stars " : " ") + std::to_string(static_cast<int>(alignment)));
        };
    }
    void TearDown() override {
        AwardItem::ShowResourceFloatMethod = nullptr;
        AwardItem::ShowItemFloatMethod = nullptr;
        AwardItem::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
    }

    // The reward sits third in the row, after two zeros. It is a pair whose second part holds a
    // prefixed id and a count, such as p-gem with 50.
    void Show(const char* reward) { award->SetData(YieldItem::Create(Json::array({0, 0, Json::parse(reward)}))); }
    // Press and release each get a step of their own, so they are handled apart and opened is up
    // to date when the call returns.
    void TapAward() {
        h.Press("Award");
        h.Step();
        h.Release("Award");
        h.Step();
    }
};

TEST_F(AwardItemFixture, APlayerAttributeAndAnItemShowTheirNameCountAndIcon) {
    Show(R"(["u", ["p-gem", 50]])");
    EXPECT_EQ(award->AwardItemname->text, "Gems");
    EXPECT_EQ(award->AwardItemNum->text, "x 50");
    // The texts are compared straight after SetData, the sprite only after some frames, which
    // gives the icon time to load.
    h.StepFrames(3);
    EXPECT_EQ(award->AwardItemImage->sprite.address, "Common/Sprites/CommonIconAttr/AttrGem");

    Show(R"(["u", ["i-sword", 3]])");
    EXPECT_EQ(award->AwardItemname->text, "Sword");
    EXPECT_EQ(award->AwardItemNum->text, "x 3");
    h.StepFrames(3);
    EXPECT_EQ(award->AwardItemImage->sprite.address, "Items/Sprites/Sword");

    award->SetData(nullptr);  // changes nothing
    EXPECT_EQ(award->AwardItemname->text, "Sword");
    ASSERT_TRUE(award->ShownItem());
}

TEST_F(AwardItemFixture, ATapOpensTheFloatWindowOfGemsAndItemsOnly) {
    Show(R"(["u", ["p-gem", 50]])");
    TapAward();
    Show(R"(["u", ["i-sword", 3]])");  // the press handler is replaced, not added
    TapAward();
    Show(R"(["u", ["p-food", 5]])");
    TapAward();
    // Three taps leave two lines, as food opens nothing. A gem handler still attached at the
    // second tap would have added a third.
    EXPECT_EQ(opened, (std::vector<std::string>{"resource Gem 8 12 -4", "item sword stars 8"}));

    // A press whose element moved before the release is no tap.
    Show(R"(["u", ["i-sword", 3]])");
    opened.clear();
    h.Press("Award");
    h.Step();
    node->Rect().SetLocalPosition({0, 40, 0});
    h.Release("Award");
    h.Step();
    EXPECT_TRUE(opened.empty());
    // A full tap at the new position gives exactly one entry, so the broken-off press before it
    // left nothing behind.
    TapAward();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(AwardItemFixture, TheTemplateIsLoadedOnceAndThenHandedOutAtOnce) {
    h.Content().Put(AwardItem::AwardItemTemplatePath, R"({"format": "template/1", "roots": [{"name": "AwardItem"}]})");
    std::vector<const engine::Template*> got;
    AwardItem::AwardItemTemplateAsync([&](const engine::Template* t) { got.push_back(t); });
    // The first request does not answer inside the call; its callback runs within the next two
    // steps.
    EXPECT_TRUE(got.empty());
    h.StepFrames(2);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->Root()->Name(), "AwardItem");
    AwardItem::AwardItemTemplateAsync([&](const engine::Template* t) { got.push_back(t); });
    ASSERT_EQ(got.size(), 2u) << "answered inside the call";
    // The same pointer: the second caller shares the loaded template and gets no copy of its own.
    EXPECT_EQ(got[1], got[0]);
}

}  // namespace
