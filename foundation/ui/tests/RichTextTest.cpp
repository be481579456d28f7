#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ui/GradientText.h"
#include "foundation/ui/HyperText.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Mesh.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

struct LinkCase {
    std::string text;
    std::string output;
    std::vector<std::tuple<int32_t, int32_t, std::string>> links;  // start, end, name
};

TEST(HyperTextTest, OutputTextsAndLinkIndices) {
    testsupport::EngineHarness h;
    auto* label = h.Engine().CreateScene("Main")->CreateRoot("Mail")->AddComponent<HyperText>();
    const LinkCase cases[] = {
        {"Go to <a href=shop>the shop</a> now", "Go to the shop now", {{24, 56, "shop"}}},
        // A line feed before the link draws no vertices; line feeds inside the shown text are not subtracted.
        {"Line\n<a href=x>ab</a>", "Line\nab", {{16, 24, "x"}}},
        {"<a href=x>a\nb</a>", "a\nb", {{0, 12, "x"}}},
        {"<a href=a b>x</a>", "<a href=a b>x</a>", {}},
        {"<a href=\"https://a.b/c\">site</a> or <a href=mall>mall</a>",
         "site or mall",
         {{0, 16, "\"https://a.b/c\""}, {32, 48, "mall"}}},
        {"<color=red><a href=Cap>Ab</a></color>", "<color=red>Ab</color>", {{44, 52, "Cap"}}},
        {"<a href=é>ü</a>ö<a href=z>x", "üö<a href=z>x", {{0, 4, "é"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(label->GetOutputText(c.text), c.output) << c.text;
        std::vector<std::tuple<int32_t, int32_t, std::string>> links;
        for (const HrefInfo& info : label->HrefInfos()) links.emplace_back(info.StartIndex, info.EndIndex, info.Name);
        EXPECT_EQ(links, c.links) << c.text;
    }
}

struct HyperTextClickFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* canvas = nullptr;
    HyperText* label = nullptr;
    std::vector<std::string> clicked;

    void SetUp() override {
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        canvas = h.Engine().CreateScene("Main")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* node = canvas->CreateChild("Mail");
        node->Rect().sizeDelta = {200, 200};  // 20 characters of size 20 a line, lines 24 high
        label = node->AddComponent<HyperText>();
        label->fontSize = 20;
        HyperText::OnHrefClick = [this](HyperText* sender, const std::string& name) {
            EXPECT_EQ(sender, label);
            clicked.push_back(name);
        };
        h.Step();
    }
    void TearDown() override { HyperText::ResetStaticFields(); }

    // The screen point of a label-local point (the label's pivot is at the screen's centre).
    static engine::Vector2 Screen(float x, float y) { return {540 + x, 960 + y}; }
    void TapLocal(float x, float y) {
        h.TapAt(Screen(x, y));
        h.Step();
    }
};

TEST_F(HyperTextClickFixture, AClickInsideALinkBoxCallsTheHandlerWithItsName) {
    label->text = "Go to <a href=shop>the shop</a> now";
    engine::VertexHelper vh;
    label->BuildMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 18 * 4);
    ASSERT_EQ(label->HrefInfos().size(), 1u);
    // Characters 6 to 13 of the first line: x from -100 + 60 to -100 + 140, y from 100 down to 76.
    ASSERT_EQ(label->HrefInfos()[0].Boxes.size(), 1u);
    EXPECT_EQ(label->HrefInfos()[0].Boxes[0], (engine::Rect{-40, 76, 80, 24}));

    testsupport::LogCapture log;
    TapLocal(-20, 90);
    EXPECT_EQ(clicked, (std::vector<std::string>{"shop"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "点击了:shop"));
    TapLocal(-60, 90);  // "Go to"
    TapLocal(-20, 60);  // below the line
    EXPECT_EQ(clicked.size(), 1u);

    // Without a handler a click only writes the debug line.
    HyperText::OnHrefClick = nullptr;
    log.Clear();
    TapLocal(-20, 90);
    EXPECT_TRUE(log.Contains("点击了:shop"));
}

TEST_F(HyperTextClickFixture, ALinkThatWrapsGetsOneBoxALineAndTwoLinksKeepTheirOrder) {
    // "the shop" starts at character 16 and wraps before "shop"; "mall" stands on the second line.
    label->text = "Read more about <a href=shop>the shop</a> or <a href=mall>mall</a>";
    engine::VertexHelper vh;
    label->BuildMesh(vh);
    const auto& links = label->HrefInfos();
    ASSERT_EQ(links.size(), 2u);
    ASSERT_EQ(links[0].Boxes.size(), 2u);
    EXPECT_EQ(links[0].Boxes[0], (engine::Rect{60, 76, 40, 24}));    // "the " at 16 to 19
    EXPECT_EQ(links[0].Boxes[1], (engine::Rect{-100, 52, 40, 24}));  // "shop" at the start of line 2
    EXPECT_EQ(links[1].Boxes.size(), 1u);

    TapLocal(-90, 60);
    TapLocal(70, 90);
    EXPECT_EQ(links[1].Boxes[0], (engine::Rect{-20, 52, 40, 24}));
    TapLocal(0, 60);
    EXPECT_EQ(clicked, (std::vector<std::string>{"shop", "shop", "mall"}));
}

TEST(GradientTextTest, VerticesTakeTheGradientAlongTheAxis) {
    testsupport::EngineHarness h;
    auto* node = h.Engine().CreateScene("Main")->CreateRoot("Title");
    node->Rect().sizeDelta = {100, 100};
    auto* label = node->AddComponent<engine::Text>();
    label->text = "A";
    label->fontSize = 20;
    auto* gradient = node->AddComponent<GradientText>();
    gradient->EffectGradient.colorKeys = {{engine::Color{1, 0, 0, 1}, 0}, {engine::Color{0, 0, 1, 1}, 1}};

    struct Case {
        GradientText::Type type;
        GradientText::Blend blend;
        float offset;
        engine::Color textColor;
        engine::Color first, third;  // vertex 0 (top left) and vertex 2 (bottom right)
    };
    const Case cases[] = {
        // Vertical: the bottom takes the gradient at -Offset, the top at 1 - Offset.
        {GradientText::Type::Vertical, GradientText::Blend::Multiply, 0, {1, 1, 1, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {GradientText::Type::Vertical,
         GradientText::Blend::Multiply,
         0.5f,
         {1, 1, 1, 1},
         {0.5f, 0, 0.5f, 1},
         {1, 0, 0, 1}},
        {GradientText::Type::Horizontal,
         GradientText::Blend::Multiply,
         0,
         {0.5f, 0.5f, 0.5f, 1},
         {0.5f, 0, 0, 1},
         {0, 0, 0.5f, 1}},
        // Add and Override, written back in 8-bit channels.
        {GradientText::Type::Horizontal,
         GradientText::Blend::Add,
         0,
         {0, 0.2f, 0, 0.5f},
         {1, 0.2f, 0, 1},
         {0, 0.2f, 1, 1}},
        {GradientText::Type::Horizontal, GradientText::Blend::Override, 0, {0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        gradient->GradientType = c.type;
        gradient->BlendMode = c.blend;
        gradient->Offset = c.offset;
        label->color = c.textColor;
        engine::VertexHelper vh;
        label->BuildMesh(vh);
        ASSERT_EQ(vh.currentVertCount(), 4);
        EXPECT_EQ(vh.Vertices()[0].color, engine::Color32::From(c.first)) << static_cast<int>(c.blend);
        EXPECT_EQ(vh.Vertices()[2].color, engine::Color32::From(c.third)) << static_cast<int>(c.blend);
    }

    // An inactive effect, or one on an empty mesh, leaves the colours.
    label->color = {1, 1, 1, 1};
    gradient->SetEnabled(false);
    engine::VertexHelper vh;
    label->BuildMesh(vh);
    EXPECT_EQ(vh.Vertices()[0].color, (engine::Color32{255, 255, 255, 255}));
    gradient->SetEnabled(true);
    label->text = "";
    label->BuildMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);

    EXPECT_EQ(engine::Color32::From({0.5f, 1.5f, -1, 0.502f}), (engine::Color32{128, 255, 0, 128}));
}

}  // namespace
