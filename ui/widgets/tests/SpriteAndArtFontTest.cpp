/*
 * Runs the sprite lookup and the art-font text against a test engine that is stepped by hand. Each
 * test puts its assets in the harness content, builds nodes in a scene, makes its requests, then
 * steps frames and compares what arrived. One test follows sprite requests from address to
 * delivery to release; the other follows text characters from the language lookup to pooled piece
 * nodes. The asset manager and ImageText keep static state that outlives a test, so the fixture
 * resets it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ImageText.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/pool/ObjectPool.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/widgets/ImageTextSetting.h"
#include "ui/widgets/StaticImageText.h"

namespace {

using Json = nlohmann::ordered_json;

struct SpriteFixture : ::testing::Test {
    testsupport::EngineHarness h;
    // Members are initialised in declaration order, so the harness has to stay above the scene
    // that its engine creates.
    engine::Scene* scene = h.Engine().CreateScene("Main");

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    }
    // This runs before the members are destroyed, so the static state is dropped while the engine
    // still exists.
    void TearDown() override {
        AssetBundleManager::ResetStaticFields();
        ImageText::ResetStaticFields();
    }
};

TEST_F(SpriteFixture, ResourceIconsLoadByTheResourceNameForTheirOwner) {
    // WorldEnergy and MaxWorldEnergy share one icon. A value with no enumerator is written as its
    // number, so 77 gives Attr77.
    const std::pair<PlayerResourceEnum, const char*> addresses[] = {
        {PlayerResourceEnum::Gem, "Common/Sprites/CommonIconAttr/AttrGem"},
        {PlayerResourceEnum::WorldEnergy, "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy"},
        {PlayerResourceEnum::MaxWorldEnergy, "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy"},
        {static_cast<PlayerResourceEnum>(77), "Common/Sprites/CommonIconAttr/Attr77"},
    };
    for (const auto& [resource, address] : addresses)
        EXPECT_EQ(GetSpriteUtil::GetResourcePathByResourceType(resource), address);

    h.Content().Put("Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy", "sprite");
    auto* image = scene->CreateRoot("Icon")->AddComponent<engine::Image>();
    std::vector<std::string> heard;
    // The same sprite is asked for by resource type and then by plain address. Both callbacks
    // write to locals of this test, so the frames must be stepped before it returns.
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(
        PlayerResourceEnum::WorldEnergy,
        [&](const engine::AssetRef& sprite, engine::Object* owner) {
            EXPECT_EQ(owner, image);
            heard.push_back(sprite.address);
        },
        image);
    GetSpriteUtil::GetSpriteAsync(
        "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy", nullptr,
        [&](const engine::AssetRef& sprite, engine::Object*) { heard.push_back(sprite.address); }, image);
    // Delivery waits for a frame even though the content is already there.
    EXPECT_TRUE(heard.empty());
    h.StepFrames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy",
                                               "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy"}));
    // Two requests for one address count as two references, although the owner is the same.
    EXPECT_EQ(h.Assets().RefCount("Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy", engine::AssetKind::Sprite), 2);

    // The owner's destruction releases its sprites at the next sweep.
    h.Engine().Destroy(image->GetNode());
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(h.Assets().RefCount("Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy", engine::AssetKind::Sprite), 0);
}

// Art-font pieces from the image-character table, in the game language, the default one or "999".
TEST_F(SpriteFixture, TheArtFontSettingsServeImageTextFromTheTableAndThePool) {
    testsupport::PlayerDesignData data;
    // Paths are keyed by language number as text. Piece 1 has two languages, piece 2 only "999"
    // and the plus sign only the default, so each fallback has a row that needs it.
    data.Add("ImageCharacter", Json{{"id", "1"}, {"path", {{"10", "Fonts/One"}, {"40", "Fonts/OneCn"}}}});
    data.Add("ImageCharacter", Json{{"id", "2"}, {"path", {{"999", "Fonts/Two"}}}});
    data.Add("ImageCharacter", Json{{"id", "+"}, {"path", {{"10", "Fonts/Plus"}}}});
    data.Load();
    GdsManager::GdsLanguage = std::make_shared<GdsLanguage>(
        Json{{"default_language", "10"},
             {"language_list", {{"10", Json::object()}, {"21", Json::object()}, {"40", Json::object()}}}});
    for (const char* font : {"Fonts/One", "Fonts/OneCn", "Fonts/Two", "Fonts/Plus"}) {
        // Dropping the six characters of "Fonts/" leaves a root name such as OneCn, which later
        // shows which template a piece came from.
        const std::string name = std::string(font).substr(6);
        h.Content().Put(font, R"({"format": "template/1", "roots": [{"name": ")" + name + R"("}]})");
    }

    // The game language decides; the language the caller names does not.
    const std::tuple<const char*, int32_t, std::optional<std::string>> lookups[] = {
        {"1", 10, "Fonts/One"}, {"1", 40, "Fonts/OneCn"}, {"1", 21, "Fonts/One"},  // the default language
        {"2", 40, "Fonts/Two"}, {"+", 40, "Fonts/Plus"},  {"x", 10, std::nullopt},
    };
    // Piece 1 in language 21 has no path of its own and takes the one for 10. Piece 2 in 40 has
    // neither 40 nor 10 and ends at "999". Piece x has no row and gives no path.
    for (const auto& [piece, language, path] : lookups) {
        h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, language);
        EXPECT_EQ(ImageTextSetting::GetInfoFromStringMethod(piece, 10), path) << piece << " " << language;
    }
    h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, 40);

    auto* setting = scene->CreateRoot("ArtFont");
    setting->AddComponent<ImageTextSetting>();
    auto* damage = scene->CreateRoot("Damage");
    auto* text = damage->AddComponent<ImageText>();
    text->RootTransform = damage->CreateChild("Pieces");
    h.Step();  // the settings start and install the hooks
    ASSERT_TRUE(ImageText::SpawnMethod);

    // Children are listed in order, so the comparison covers the sequence of the pieces as well as
    // their names.
    auto shown = [&] {
        std::vector<std::string> names;
        for (engine::Node* n : text->RootTransform->Children()) names.push_back(n->Name());
        return names;
    };
    // Each character is one piece: in language 40, "+12" becomes Plus, OneCn and Two.
    text->SetContent("+12", 40, "");
    h.StepFrames(3);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Plus", "OneCn", "Two"}));
    // Pieces go back to the pool and come out of it again: the templates are kept, so they come at once, and
    // no new instance is made.
    text->SetContent("21", 40, "");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Two", "OneCn"}));
    // Three pieces were made and "21" needs two, so one is left over. The assertion also guards
    // the index into the children below.
    ASSERT_EQ(h.Engine().Pool().Container()->ChildCount(), 1u);
    EXPECT_EQ(h.Engine().Pool().Container()->Children()[0]->Name(), "Plus");
    EXPECT_FALSE(h.Engine().Pool().Container()->Children()[0]->ActiveSelf());

    // A fixed art-font text shows itself in the game language when activated.
    auto* banner = scene->CreateRoot("Banner");
    // The banner stays inactive until its components have their fields, because activation is what
    // makes the fixed text show.
    banner->SetActive(false);
    auto* bannerText = banner->AddComponent<ImageText>();
    bannerText->RootTransform = banner->CreateChild("Pieces");
    auto* fixed = banner->AddComponent<StaticImageText>();
    fixed->ImageText = bannerText;
    fixed->Text = "12";
    banner->SetActive(true);
    h.StepFrames(3);
    std::vector<std::string> names;
    for (engine::Node* n : bannerText->RootTransform->Children()) names.push_back(n->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"OneCn", "Two"}));
    // The language record was set by hand and the fixture does not reset it, so it is dropped
    // here.
    GdsManager::GdsLanguage.reset();
}

}  // namespace
