/*
 * Tests a number label that counts towards its value and a frame of strips that leaves a
 * rectangular hole. The counter tests cover the shortened number formats, which depend on the
 * language setting and a static language table, and then step time in fixed amounts to follow the
 * delay, the count and the finish event. The hole tests place a rectangle in a frame of known size
 * and check the strips, the collider, the shading and the conversion of points. Static tables and
 * handlers are cleared after each counter test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Raycaster.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "ui/widgets/ShowChangingNumberText.h"
#include "ui/widgets/UiHole.h"

namespace {

using Json = nlohmann::ordered_json;

struct CounterFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    std::vector<std::string> heard;  // finish events with the text shown when each came

    void SetUp() override {
        // English counts in thousands, simplified Chinese in ten thousands, Italian has no style.
        GdsManager::GdsLanguage = std::make_shared<GdsLanguage>(Json{
            {"default_language", "10"},
            {"language_list",
             {{"10", {{"separator", "thousand"}}}, {"40", {{"separator", "ten_thousand"}}}, {"21", Json::object()}}}});
        // The ten thousand style takes its unit texts from the dictionary: 120000 becomes "12W"
        // and 100000000 becomes "1Y".
        I18N::Dictionary()["unit_wan"] = "W";
        I18N::Dictionary()["unit_yi"] = "Y";
    }
    // The finish action is static and its handlers capture this fixture and a label, so they must
    // not survive into the next test, where those pointers would dangle.
    void TearDown() override {
        GdsManager::GdsLanguage.reset();
        I18N::ResetStaticFields();
        ShowChangingUiBase::ResetStaticFields();
    }
    // Writes the setting that number formatting reads. It can be changed between two calls, as the
    // format test does for each case.
    void UseLanguage(int32_t language) { h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, language); }

    // A counter over 1 s that waits 0.5 s before rising and 0.25 s before falling.
    ShowChangingNumberText* MakeCounter(engine::Text*& label) {
        auto* node = scene->CreateRoot("Counter");
        label = node->AddComponent<engine::Text>();
        auto* counter = node->AddComponent<ShowChangingNumberText>();
        counter->NumberText = label;
        counter->IsSimplifiedNum = false;
        counter->ChangingInterval = 1;
        counter->IncreaseStartDelay = 0.5f;
        counter->DecreaseStartDelay = 0.25f;
        ShowChangingUiBase::ProgressChangeFinishAction.Add(
            [this, label](ShowChangingUiBase*) { heard.push_back(label->text); });
        return counter;
    }
};

// Digits are cut, not rounded: 12345 gives "12.34K" and 999999 stays "999K". Trailing zeros go, so
// 1500 is "1.5K". In the thousands style the decimals disappear once the whole part has three
// digits, while the ten thousand style keeps them, as in "9999.99W". Q is the largest unit, so its
// whole part may pass 999. The int64_t minimum is included because its positive counterpart does
// not fit the type.
TEST_F(CounterFixture, NumbersShortenByTheLanguagesStyleInIntegers) {
    const struct {
        int32_t language;
        int64_t number;
        const char* shown;
    } cases[] = {
        {10, -1'500, "-1.5K"},
        {10, 0, "0"},
        {10, 999, "999"},
        {10, -999, "-999"},
        {10, 1'234, "1.23K"},
        {10, 12'345, "12.34K"},
        {10, 123'456, "123K"},
        {10, 999'999, "999K"},
        {10, 1'000'000, "1M"},
        {10, 1'234'567, "1.23M"},
        {10, 1'050'000'000, "1.05B"},
        {10, 1'234'000'000'000'000'000, "1234Q"},
        {10, std::numeric_limits<int64_t>::min(), "-9223Q"},
        {40, 9'999, "9999"},
        {40, 12'345, "1.23W"},
        {40, 120'000, "12W"},
        {40, -50'000, "-5W"},
        {40, 99'999'999, "9999.99W"},
        {40, 100'000'000, "1Y"},
        {40, -9'999, "-9999"},
        {21, 1'234'567, "1234567"},
        {21, -42, "-42"},
    };
    for (const auto& c : cases) {
        UseLanguage(c.language);
        EXPECT_EQ(ShowChangingNumberText::NumberToMetric(c.number), c.shown) << c.language << ": " << c.number;
    }
    GdsManager::GdsLanguage.reset();
    EXPECT_EQ(ShowChangingNumberText::NumberToMetric(1'234'567), "1234567") << "no language table yet";
}

// Six steps of 0.25 s cover the rise from 100 to 200: two for the 0.5 s delay and four for the 1 s
// count. The text is therefore 150 after the fourth step, and the finish comes with the sixth.
TEST_F(CounterFixture, ACountWaitsItsDelayAndRaisesTheFinishBeforeTheFinalDraw) {
    engine::Text* label = nullptr;
    ShowChangingNumberText* counter = MakeCounter(label);
    counter->SetValue(100);
    EXPECT_EQ(label->text, "100") << "the first value after activation is shown at once";
    EXPECT_EQ(heard, (std::vector<std::string>{"100"}));

    counter->SetValue(200);
    // 0.25 is exact in binary, so the summed steps meet the delay and the interval without
    // rounding drift.
    const double dt = 0.25;
    h.Step(dt);
    h.Step(dt);  // the delay ends; counting starts from here
    EXPECT_EQ(label->text, "100");
    h.Step(dt);
    h.Step(dt);
    EXPECT_EQ(label->text, "150") << "half a second after the delay";
    h.Step(dt);
    EXPECT_EQ(heard.size(), 1u);
    // The handler overwrites the display; the final value is drawn after it.
    ShowChangingUiBase::ProgressChangeFinishAction.Add([label](ShowChangingUiBase*) { label->text = "seen"; });
    h.Step(dt);
    // The second finish is recorded before the text is checked, so "200" here proves that the
    // final draw came after the handler had written "seen".
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(label->text, "200");
    EXPECT_FLOAT_EQ(counter->Value(), 200);
}

// Follows one counter through the ways a value can skip the count. The size of heard is checked
// along the way, because a value shown at once also raises the finish event.
TEST_F(CounterFixture, ValuesAreShownAtOnceWhenInactiveRepeatedOrAfterReactivation) {
    engine::Text* label = nullptr;
    ShowChangingNumberText* counter = MakeCounter(label);
    engine::Node* node = counter->GetNode();
    h.Step();  // enabled
    counter->SetValue(10);

    // The first value after reactivation is shown at once.
    node->SetActive(false);
    node->SetActive(true);
    counter->SetValue(50);
    EXPECT_EQ(label->text, "50");
    EXPECT_EQ(heard.size(), 2u);

    // Inactive: at once, with the finish event.
    node->SetActive(false);
    counter->SetValue(80);
    EXPECT_EQ(label->text, "80");
    EXPECT_EQ(heard.size(), 3u);
    // The 80 set while inactive was already shown, so the next value counts down from it instead
    // of being applied at once as the 50 was.
    node->SetActive(true);

    // A fall waits the shorter delay; the value it already has is applied at once without stopping it.
    counter->SetValue(40);
    // One step uses up the 0.25 s delay for falling and two steps run half of the 1 s count, so
    // the display is halfway between 80 and 40.
    h.StepFrames(3, 0.25);
    EXPECT_EQ(label->text, "60");
    counter->SetValue(40);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(label->text, "40");
    // These two steps complete the second half of the count that began before the repeated 40,
    // which raises its own finish event.
    h.Step(0.25);
    h.Step(0.25);
    EXPECT_EQ(heard.size(), 5u) << "the running count still ends";

    // Zero again is no shortcut: it counts from the display to zero.
    counter->SetValue(0);
    // Two seconds are more than the 0.25 s delay plus the 1 s count, so the fall to zero has
    // finished before the events are counted.
    h.StepSeconds(2);
    const size_t before = heard.size();
    // Unlike the repeated 40 above, this raises no event at the call; the finish comes only after
    // the delay and the count have run.
    counter->SetValue(0);
    EXPECT_EQ(heard.size(), before);
    h.StepSeconds(2);
    EXPECT_EQ(heard.size(), before + 1);

    // Without an interval, at once.
    counter->ChangingInterval = 0;
    counter->SetValue(1234.6f);
    EXPECT_EQ(label->text, "1235");
    counter->IsSimplifiedNum = true;
    // The short form needs a language with a style: under 10 the value is written in thousands and
    // cut to "1.23K", while the plain form above rounds 1234.6 to 1235.
    UseLanguage(10);
    counter->SetValue(1234.6f);
    EXPECT_EQ(label->text, "1.23K");
}

// The members build on each other in declaration order: scene needs h, and frame needs scene. The
// frame measures 100 by 60 around its centre, which gives the edges used in the expected
// positions.
struct HoleFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::Node* frame = scene->CreateRoot("Frame");
    UiHole* hole = nullptr;
    std::vector<engine::Image*> strips;
    engine::Image* center = nullptr;

    HoleFixture() {
        // Kept inactive until the hole has its frame, strips and centre, then activated at the end
        // of the constructor.
        frame->SetActive(false);
        frame->Rect().sizeDelta = {100, 60};
        hole = frame->AddComponent<UiHole>();
        hole->Frame = frame;
        // The order of the names fixes the indexes used below and in the tests: 0 left, 1 right, 2
        // top, 3 bottom.
        for (const char* name : {"Left", "Right", "Top", "Bottom"}) {
            auto* image = frame->CreateChild(name)->AddComponent<engine::Image>();
            image->color = {0.1f, 0.2f, 0.3f, 0.6f};
            strips.push_back(image);
        }
        hole->Left = strips[0]->GetNode();
        hole->Right = strips[1]->GetNode();
        hole->Top = strips[2]->GetNode();
        hole->Bottom = strips[3]->GetNode();
        engine::Node* centerNode = frame->CreateChild("Center");
        center = centerNode->AddComponent<engine::Image>();
        // The centre's alpha of 0.3 differs from the strips' 0.6, so a test can tell whether each
        // image gets its own value back.
        center->color = {1, 1, 1, 0.3f};
        centerNode->AddComponent<engine::BoxCollider2D>();
        hole->Center = centerNode;
        frame->SetActive(true);
    }
    // x, y, width, height of a node's rectangle as placed.
    static std::vector<float> Placement(engine::Node* node) {
        const engine::Vector3 at = node->Rect().LocalPosition();
        const engine::Rect rect = node->Rect().GetRect();
        return {at.x, at.y, rect.width, rect.height};
    }
};

// Sizes go up to the next even number: 3.2 becomes 4 and 5 becomes 6, while 4 and 0 are kept.
TEST_F(HoleFixture, SizesAreEven) {
    const std::pair<float, float> cases[] = {{3.2f, 4}, {4, 4}, {5, 6}, {0, 0}, {0.5f, 2}, {7.0001f, 8}};
    for (const auto& [value, even] : cases) EXPECT_FLOAT_EQ(UiHole::EvenSize(value), even) << value;
}

// The hole of 21 by 11 grows to 22 by 12 around the point (10, 5). The left strip has to fill -50
// to -1, which is 49 wide and becomes 50; its right edge stays on the hole, so its centre is -1 -
// 25 = -26 and the spare unit falls outside the frame. The left and right strips take the full
// height, the top and bottom ones just the hole's width.
TEST_F(HoleFixture, TheStripsMeetTheHoleAndTheColliderFitsIt) {
    hole->SetFrameAndHole(engine::Rect{10, 5, 21, 11});
    EXPECT_EQ(Placement(center->GetNode()), (std::vector<float>{10, 5, 22, 12}));
    // Hole edges: left -1, right 21, bottom -1, top 11; the frame spans -50..50 and -30..30.
    EXPECT_EQ(Placement(strips[0]->GetNode()), (std::vector<float>{-26, 0, 50, 60}));
    EXPECT_EQ(Placement(strips[1]->GetNode()), (std::vector<float>{36, 0, 30, 60}));
    EXPECT_EQ(Placement(strips[2]->GetNode()), (std::vector<float>{10, 21, 22, 20}));
    EXPECT_EQ(Placement(strips[3]->GetNode()), (std::vector<float>{10, -16, 22, 30}));
    auto* collider = center->GetNode()->GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(collider->offset, (engine::Vector2{0, 0}));
    EXPECT_EQ(collider->size, (engine::Vector2{22, 12}));

    // The frame's scale widens the area the strips cover.
    frame->Rect().localScale = {2, 1, 1};
    // Refresh lays the strips out again for the last hole. At a scale of 2 the frame spans -100 to
    // 100, so the left strip needs 99, becomes 100 and is centred at -1 - 50 = -51.
    hole->Refresh();
    EXPECT_EQ(Placement(strips[0]->GetNode()), (std::vector<float>{-51, 0, 100, 60}));
    EXPECT_EQ(Placement(strips[1]->GetNode()), (std::vector<float>{61, 0, 80, 60}));
}

// Hiding sets just the alpha to 0 and leaves the other channels alone. Showing again must bring
// back the alpha each image had at first, so it has to be remembered and not read from the hidden
// image.
TEST_F(HoleFixture, TheShadingHidesAndReturnsWithItsOwnAlpha) {
    hole->SetFrameAndHole(engine::Rect{0, 0, 10, 10}, true);
    for (engine::Image* strip : strips) EXPECT_EQ(strip->color, (engine::Color{0.1f, 0.2f, 0.3f, 0}));
    EXPECT_EQ(center->color, (engine::Color{1, 1, 1, 0}));
    hole->SetFrameAndHole(engine::Rect{0, 0, 10, 10}, false);
    for (engine::Image* strip : strips) EXPECT_EQ(strip->color, (engine::Color{0.1f, 0.2f, 0.3f, 0.6f}));
    EXPECT_EQ(center->color, (engine::Color{1, 1, 1, 0.3f}));
}

TEST_F(HoleFixture, AWorldPointIsExpressedInTheHolesParent) {
    frame->Rect().SetLocalPosition({100, 50, 0});
    frame->Rect().localScale = {2, 2, 1};
    // The frame's offset is removed first and its scale divided out: (120 - 100) / 2 = 10 and (60
    // - 50) / 2 = 5.
    const engine::Vector3 local = hole->TransPointToCenterLocal({120, 60, 0});
    EXPECT_FLOAT_EQ(local.x, 10);
    EXPECT_FLOAT_EQ(local.y, 5);
}

}  // namespace
