/*
 * Runs the text, timer, input hint and language widgets on a harness engine that is stepped by
 * hand, and reads back the text, sprite or child names they produce. The widgets take their input
 * from static state: the dictionary, the server clock, the language table and the asset manager.
 * The fixture fills that state before a test and clears it afterwards. A language change goes in
 * two steps, first the setting or the dictionary and then the LanguageChanged event, because the
 * event is what makes a live widget read again. Loaded content arrives on later frames, so those
 * checks step the engine first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "ui/widgets/I18NImageOrSpriteRenderer.h"
#include "ui/widgets/I18NText.h"
#include "ui/widgets/InputCharactersShow.h"
#include "ui/widgets/LoadTemplatesByLanguage.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/TextColorSetGray.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;

// English (10) and simplified Chinese (40), the unit texts, and the utilities reading the harness's clock.
struct TextWidgetsFixture : ::testing::Test {
    // Must stay above scene, whose initialiser calls h.Engine(): members are initialised in the
    // order of their declaration.
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The harness owns the clock, so the shared pointer gets a deleter that does nothing. It
        // does not keep the clock alive either, which is why TearDown has to take it back.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        auto& texts = I18N::Dictionary();
        texts["unit_day"] = "d";
        texts["unit_hour"] = "h";
        texts["unit_min"] = "m";
        texts["unit_sec"] = "s";
        texts["ui_left_input_characters"] = "Left:";
        texts["ui_title"] = "Title";
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the borrowed clock is
        // dropped while the harness still exists.
        Foundation::Utility::SetClock(nullptr);
        I18N::ResetStaticFields();
        I18NText::ResetStaticFields();
        GdsManager::GdsLanguage.reset();
        AssetBundleManager::ResetStaticFields();
    }
    // SetUp does not call this. The template test relies on starting without a language table.
    void LoadLanguageTable() {
        // nlohmann/json makes an object of a brace list whose elements are all pairs led by a
        // string, so language_list becomes an object with the keys "10" and "40", not an array.
        GdsManager::GdsLanguage = std::make_shared<GdsLanguage>(
            Json{{"default_language", "10"},
                 {"language_list", {{"10", {{"id", "10"}, {"used", 1}}}, {"40", {{"id", "40"}, {"used", 1}}}}}});
    }
    // One frame in which the server clock moves on by a second.
    void NextServerSecond() {
        // The clock moves before the step because the timer compares server seconds while the
        // frame runs.
        h.Clock().Advance(1);
        h.Step();
    }
    void UseLanguage(int32_t language) { h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, language); }
    void PutTemplate(const std::string& address, const std::string& rootName) {
        // The name is pasted into the JSON unescaped, so it must hold no quote or backslash.
        h.Content().Put(address, R"({"format": "template/1", "roots": [{"name": ")" + rootName + R"("}]})");
    }
    static std::vector<std::string> ChildNames(engine::Node* node) {
        std::vector<std::string> names;
        for (engine::Node* child : node->Children()) names.push_back(child->Name());
        return names;
    }
};

// In SetTime the second argument starts the count and the last one selects counting up. The
// variable ends runs on through the whole test, so its expected values build on the earlier
// sections.
TEST_F(TextWidgetsFixture, ATimeTextStepsOncePerServerSecondAndStopsAtZeroOrTheMaximum) {
    auto* node = scene->CreateRoot("Timer");
    auto* label = node->AddComponent<engine::Text>();
    auto* timer = node->AddComponent<ShowTimeText>();
    int ends = 0;
    auto end = [&] { ++ends; };

    // Zero runs the end action at once and does not count.
    timer->SetTime(0, true, end, false);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(label->text, "0s");
    h.StepSeconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timer->Seconds(), 0);

    // A jump of ten server seconds in one frame moves the count by one.
    h.Clock().SetUnixMillis((h.Clock().UnixMillis() / 1000 + 1) * 1000);
    // The clock was just rounded up to a full second, for example from 12345 ms to 13000 ms. The
    // five frames below therefore stay inside one server second; from an arbitrary start they
    // could cross into the next one and take a step.
    timer->SetTime(3, true, end, false);
    EXPECT_EQ(label->text, "3s");
    h.StepFrames(5);
    EXPECT_EQ(label->text, "3s") << "the server second has not changed";
    h.Clock().Advance(10);
    h.Step();
    EXPECT_EQ(label->text, "2s");
    NextServerSecond();
    EXPECT_EQ(label->text, "1s");
    EXPECT_EQ(ends, 1);
    NextServerSecond();
    EXPECT_EQ(label->text, "0s");
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(timer->IsUpdate());
    h.StepSeconds(3);
    EXPECT_EQ(ends, 2);

    // Counting up stops at the maximum without the end action.
    timer->SetMaxTime(5);
    // From 3 with a maximum of 5, two server seconds give 4 and then 5. Reaching 5 clears
    // IsUpdate, so the three further seconds change nothing.
    timer->SetTime(3, true, end, true);
    NextServerSecond();
    EXPECT_EQ(label->text, "4s");
    NextServerSecond();
    EXPECT_EQ(label->text, "5s");
    EXPECT_FALSE(timer->IsUpdate());
    h.StepSeconds(3);
    EXPECT_EQ(label->text, "5s");
    EXPECT_EQ(ends, 2);

    // A negative start counts as zero.
    timer->SetTime(-7, true, end, false);
    EXPECT_EQ(label->text, "0s");
    // The end action ran inside SetTime, without a frame, just as for the zero start at the top.
    EXPECT_EQ(ends, 3);
}

TEST_F(TextWidgetsFixture, ATimeTextWithoutATextStillCountsAndEnds) {
    auto* timer = scene->CreateRoot("Bare")->AddComponent<ShowTimeText>();
    int ends = 0;
    timer->SetTime(
        2, true, [&] { ++ends; }, false);
    // Two and a half seconds cross at least two second boundaries wherever in a second the test
    // begins. A third crossing does no harm, as the count has stopped at zero and the end action
    // is not repeated.
    h.StepSeconds(2.5);
    EXPECT_EQ(timer->Seconds(), 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(TextWidgetsFixture, ATimeTextShowsAsManyPiecesAsItsAccuracy) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit, so the accuracy alone decides where the
    // text is cut. Units that are zero are left out (3600 at accuracy 3 is "1h"), except that a
    // time of zero still shows "0s".
    const struct {
        int64_t seconds;
        int32_t accuracy;
        const char* shown;
    } cases[] = {
        {90061, 2, "1d1h"}, {90061, 4, "1d1h1m1s"}, {90061, 1, "1d"}, {3600, 3, "1h"},
        {3661, 2, "1h1m"},  {61, 2, "1m1s"},        {59, 2, "59s"},   {0, 2, "0s"},
    };
    auto* node = scene->CreateRoot("Timer");
    auto* mesh = node->AddComponent<engine::TextMesh>();
    auto* timer = node->AddComponent<ShowTimeText>();
    for (const auto& c : cases) {
        // Set before SetTime, which writes the text. The count is not started here, so no later
        // frame would write it again.
        timer->TimeShowAccuracyX = c.accuracy;
        timer->SetTime(c.seconds, false, nullptr, false);
        EXPECT_EQ(mesh->text, c.shown) << c.seconds << " at " << c.accuracy;
    }
}

TEST_F(TextWidgetsFixture, TheInputHintShowsFromItsThresholdDownToNoneLeft) {
    auto* node = scene->CreateRoot("Input");
    auto* hint = node->AddComponent<InputCharactersShow>();
    hint->KeyText = node->CreateChild("Key")->AddComponent<engine::Text>();
    hint->ShowText = node->CreateChild("Left")->AddComponent<engine::Text>();
    // The limit is 12 and the number shown is 12 minus the length: 9 gives 3 and 12 gives 0. At 8
    // there would be 4 left and the hint is still blank, and at 13 it is blank again. The last row
    // goes back to 10 to show that a blanked hint returns.
    const struct {
        int32_t length;
        const char* key;
        const char* left;
    } cases[] = {
        {0, "", ""},        {8, "", ""},  {9, "Left:", "3"},  {11, "Left:", "1"},
        {12, "Left:", "0"}, {13, "", ""}, {10, "Left:", "2"},
    };
    for (const auto& c : cases) {
        hint->ValueChanged(12, c.length);
        EXPECT_EQ(hint->KeyText->text, c.key) << c.length;
        EXPECT_EQ(hint->ShowText->text, c.left) << c.length;
    }
}

TEST_F(TextWidgetsFixture, ALocalisedTextFillsTheFirstTextComponentAndFollowsTheLanguage) {
    const struct {
        const char* key;
        bool nullIfMissing;
        const char* shown;
    } cases[] = {
        {"ui_title", false, "Title"},
        {"ui_missing", false, "~ui_missing"},
        {"ui_missing", true, ""},
        {"ui_title", true, "Title"},
    };
    for (const auto& c : cases) {
        auto* node = scene->CreateRoot("Label");
        // Built inactive so that the key and the flag are in place when activation fills the text.
        node->SetActive(false);
        auto* mesh = node->AddComponent<engine::TextMesh>();
        auto* advanced = node->AddComponent<engine::AdvancedText>();
        auto* text = node->AddComponent<I18NText>();
        text->Key = c.key;
        text->SetNullIsNotContainsKey = c.nullIfMissing;
        node->SetActive(true);
        EXPECT_EQ(mesh->text, c.shown) << c.key << " " << c.nullIfMissing;
        EXPECT_EQ(advanced->text, "") << "only the first text component is written";
        h.Engine().DestroyImmediate(node);
    }

    auto* node = scene->CreateRoot("Title");
    auto* label = node->AddComponent<engine::Text>();
    auto* text = node->AddComponent<I18NText>();
    text->Key = "ui_title";
    // This node was active when the component was added, before it had a key, so the text has to
    // be asked for.
    text->Refresh();
    I18N::Dictionary()["ui_title"] = "Titel";
    I18NLoadingItem::LanguageChanged.Invoke();
    EXPECT_EQ(label->text, "Titel");

    // Inactive, it leaves the language event and catches up when activated again.
    node->SetActive(false);
    I18N::Dictionary()["ui_title"] = "Titre";
    I18NLoadingItem::LanguageChanged.Invoke();
    EXPECT_EQ(label->text, "Titel");
    node->SetActive(true);
    EXPECT_EQ(label->text, "Titre");

    // With the switch off nothing is written; the reset turns it back on.
    I18NText::_showEffect = false;
    I18N::Dictionary()["ui_title"] = "Titolo";
    text->Refresh();
    EXPECT_EQ(label->text, "Titre");
    // The switch is static. TearDown makes the same call, so a test that ends early does not leave
    // the texts switched off for the next one.
    I18NText::ResetStaticFields();
    text->Refresh();
    EXPECT_EQ(label->text, "Titolo");
}

TEST_F(TextWidgetsFixture, TemplatesByLanguageReplaceTheContentOnceTheLanguageTableIsLoaded) {
    PutTemplate("Banner/En", "BannerEn");
    PutTemplate("Banner/Cn", "BannerCn");
    h.Resources().Put("Banner/Builtin", R"({"format": "template/1", "roots": [{"name": "BannerBuiltin"}]})");
    auto* node = scene->CreateRoot("Banner");
    node->SetActive(false);
    engine::Node* content = node->CreateChild("Content");
    content->CreateChild("Old");
    auto* loader = node->AddComponent<LoadTemplatesByLanguage>();
    loader->Content = content;
    loader->DefaultPath = "Banner/En";
    // A language with an entry here takes its path, and one without falls back to DefaultPath: 40
    // gives Banner/Cn and 10 gives Banner/En.
    loader->Settings = {{engine::SystemLanguage::ChineseSimplified, "Banner/Cn"}};

    // Before the language table: the old children go and nothing comes.
    node->SetActive(true);
    h.StepFrames(3);
    EXPECT_TRUE(ChildNames(content).empty());

    LoadLanguageTable();
    UseLanguage(10);
    loader->RefreshContent();
    h.StepFrames(3);
    // The engine adds " (Copy)" to an instantiated root, so the name shows both which template was
    // used and that the child came from it.
    EXPECT_EQ(ChildNames(content), (std::vector<std::string>{"BannerEn (Copy)"}));

    UseLanguage(40);
    I18NLoadingItem::LanguageChanged.Invoke();
    h.StepFrames(3);
    EXPECT_EQ(ChildNames(content), (std::vector<std::string>{"BannerCn (Copy)"}));

    // The built-in resources answer at once; a setting without a path shows nothing.
    loader->UseResourcesLoad = true;
    loader->Settings = {{engine::SystemLanguage::ChineseSimplified, "Banner/Builtin"}};
    loader->RefreshContent();
    // There is no step between the refresh and this check, unlike the loads above that needed
    // frames.
    EXPECT_EQ(ChildNames(content), (std::vector<std::string>{"BannerBuiltin (Copy)"}));
    loader->Settings = {{engine::SystemLanguage::ChineseSimplified, ""}};
    loader->RefreshContent();
    h.Step();
    EXPECT_TRUE(ChildNames(content).empty());
}

TEST_F(TextWidgetsFixture, ALanguageSpriteLoadsByTheLanguageNumberForItself) {
    LoadLanguageTable();
    UseLanguage(10);
    h.Content().Put("Flags/Flag10", "sprite");
    h.Content().Put("Flags/Flag40", "sprite");
    auto* node = scene->CreateRoot("Flag");
    node->SetActive(false);
    auto* image = node->AddComponent<engine::Image>();
    auto* renderer = node->CreateChild("World")->AddComponent<engine::SpriteRenderer>();
    auto* flag = node->AddComponent<I18NImageOrSpriteRenderer>();
    // The language number is appended to this path, so 10 gives Flags/Flag10.
    flag->BasePath = "Flags/Flag";
    flag->Image = image;
    flag->SpriteRenderer = renderer;
    node->SetActive(true);
    h.StepFrames(3);
    EXPECT_EQ(image->sprite.address, "Flags/Flag10");
    EXPECT_EQ(renderer->sprite.address, "Flags/Flag10");

    UseLanguage(40);
    I18NLoadingItem::LanguageChanged.Invoke();
    h.StepFrames(3);
    EXPECT_EQ(image->sprite.address, "Flags/Flag40");
    EXPECT_EQ(renderer->sprite.address, "Flags/Flag40");

    // The sprites are released with the component.
    h.Engine().Destroy(node);
    // Destroy needs the step to take effect. After that both addresses must be at zero, including
    // Flag10, which was replaced while the component was still alive.
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    for (const char* address : {"Flags/Flag10", "Flags/Flag40"})
        EXPECT_EQ(h.Assets().RefCount(address, engine::AssetKind::Sprite), 0) << address;
}

// The widgets read their fields from templates.
TEST_F(TextWidgetsFixture, TemplatesCarryTheTextWidgetsFields) {
    // Has to come before the template is instantiated, since the template names its components by
    // type.
    RegisterUiWidgetTypes();
    LoadLanguageTable();
    UseLanguage(40);
    PutTemplate("Banner/Cn", "BannerCn");
    const std::string text = R"({"format": "template/1", "root": {"name": "Panel",
        "components": [{"type": "engine::Text"},
                       {"type": "I18NText", "fields": {"Key": "ui_none", "SetNullIsNotContainsKey": true}},
                       {"type": "TextColorSetGray", "fields": {"SetGrayColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}}},
                       {"type": "LoadTemplatesByLanguage", "fields": {"DefaultPath": "Banner/En",
                            "Settings": [{"Language": 40, "TemplatesPath": "Banner/Cn"}], "Content": {"ref": "Content"}}}],
        "children": [{"name": "Content"}]}})";
    engine::Node* panel = h.Engine().Instantiate(*engine::Template::Parse(text, "Panel"));
    h.StepFrames(3);
    // The key has no text, so without the flag from the template this would read "~ui_none".
    EXPECT_EQ(panel->GetComponent<engine::Text>()->text, "");
    EXPECT_EQ(ChildNames(panel->Find("Content")), (std::vector<std::string>{"BannerCn (Copy)"}));
    panel->GetComponent<TextColorSetGray>()->SetGray(true);
    EXPECT_EQ(panel->GetComponent<engine::Text>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    panel->GetComponent<TextColorSetGray>()->SetGray(false);
    EXPECT_EQ(panel->GetComponent<engine::Text>()->color, (engine::Color{0, 0, 0, 0}));
}

}  // namespace
