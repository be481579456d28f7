#include "foundation/PlinthUtils.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/engine/Application.h"
#include "testsupport/EngineHarness.h"

namespace {

TEST(PlinthUtilsTest, TheActiveSceneChangesOnlyToALoadedSceneAndQuitIsRequested) {
    testsupport::EngineHarness h;
    h.Engine().CreateScene("City");
    h.Engine().CreateScene("Map");
    ASSERT_TRUE(h.Engine().SetActiveScene("City"));

    EXPECT_TRUE(PlinthUtils::Utility::SetActiveSceneByName("Map"));
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Map");
    EXPECT_FALSE(PlinthUtils::Utility::SetActiveSceneByName("Battle"));
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Map");

    EXPECT_FALSE(h.Engine().GetApplication().QuitRequested());
    PlinthUtils::Utility::QuitGame();
    EXPECT_TRUE(h.Engine().GetApplication().QuitRequested());
}

}  // namespace

namespace {

TEST(PlinthUtilsHelpersTest, IndicesAnglesAndRedPointTexts) {
    EXPECT_EQ(PlinthUtils::Utility::GetRightIndex(4, 5), 0);
    EXPECT_EQ(PlinthUtils::Utility::GetRightIndex(2, 5), 3);
    EXPECT_EQ(PlinthUtils::Utility::GetLeftIndex(0, 5), 4);
    EXPECT_EQ(PlinthUtils::Utility::GetLeftIndex(3, 5), 2);

    const std::pair<engine::Vector2, float> angles[] = {{{1, 0}, 360}, {{0, 0}, 360},  {{1, 1}, 45},  {{1, -1}, 315},
                                                        {{0, 1}, 90},  {{-1, 0}, 180}, {{0, -1}, 270}};
    for (const auto& [v, degrees] : angles) {
        EXPECT_NEAR(PlinthUtils::Utility::Angle360(v), degrees, 1e-3) << v.x << "," << v.y;
    }

    testsupport::EngineHarness h;
    auto* label = h.Engine().CreateScene("Main")->CreateRoot("Red")->AddComponent<engine::Text>();
    const std::pair<int, const char*> counts[] = {{99, "99"}, {100, "99+"}, {150, "99+"}, {-3, "-3"}, {0, "0"}};
    for (const auto& [num, text] : counts) {
        PlinthUtils::Utility::SetRedPointTextContext(label, num);
        EXPECT_EQ(label->text, text) << num;
    }
    PlinthUtils::Utility::SetTextContent(label, 0.5f);
    EXPECT_EQ(label->text, "0.5");
    engine::Ref<engine::Text> destroyed = label;
    h.Engine().DestroyImmediate(label->GetNode());
    PlinthUtils::Utility::SetRedPointTextContext(destroyed, 7);  // a missing element is left alone
    PlinthUtils::Utility::SetTextContent(engine::Ref<engine::Text>(), "x");
}

TEST(PlinthUtilsHelpersTest, ShowHelpersAndPositionsByAxisLetters) {
    testsupport::EngineHarness h;
    auto* root = h.Engine().CreateScene("Main")->CreateRoot("Panels");
    std::vector<engine::NodeRef> nodes;
    for (int i = 0; i < 4; ++i) nodes.push_back(root->CreateChild("P" + std::to_string(i)));
    auto actives = [&] {
        std::vector<bool> out;
        for (auto& n : nodes) out.push_back(n->ActiveSelf());
        return out;
    };
    PlinthUtils::Utility::ShowNodeCount(&nodes, 2);
    EXPECT_EQ(actives(), (std::vector<bool>{true, true, false, false}));
    PlinthUtils::Utility::ShowOneNode(&nodes, 3);
    EXPECT_EQ(actives(), (std::vector<bool>{false, false, false, true}));
    PlinthUtils::Utility::PanelGroupShow(nodes, 1);
    EXPECT_EQ(actives(), (std::vector<bool>{false, true, false, false}));
    EXPECT_THROW(PlinthUtils::Utility::PanelGroupShow(nodes, 4), IndexOutOfRangeException);
    PlinthUtils::Utility::ShowNodeCount(nullptr, 2);

    engine::Node& node = *nodes[0].Get();
    node.Rect().SetLocalPosition({1, 2, 3});
    PlinthUtils::Utility::SetPosition(node, "zx", true, {7, 8});
    EXPECT_EQ(node.Rect().LocalPosition().x, 8);
    EXPECT_EQ(node.Rect().LocalPosition().y, 2);
    EXPECT_EQ(node.Rect().LocalPosition().z, 7);
    EXPECT_THROW(PlinthUtils::Utility::SetPosition(node, "xw", true, {1, 2}), ArgumentOutOfRangeException);
    EXPECT_THROW(PlinthUtils::Utility::SetPosition(node, "x", true, {1, 2}), ArgumentOutOfRangeException);
    PlinthUtils::Utility::SetRectTransform(node, 5, 6, 40, 30);
    EXPECT_EQ(node.Rect().GetRect().width, 40);
    EXPECT_EQ(node.Rect().GetRect().height, 30);
    EXPECT_EQ(node.Rect().LocalPosition().x, 5);
    EXPECT_EQ(node.Rect().LocalPosition().y, 6);
    EXPECT_EQ(node.Rect().LocalPosition().z, 7);
}

TEST(PlinthUtilsHelpersTest, PackageNameQueries) {
    testsupport::EngineHarness h;
    h.Engine().GetApplication().SetPackageId("com.pawnline.global");
    EXPECT_EQ(PlinthUtils::Utility::GetPackageNameSuffix(), "global");
    const std::vector<std::string> empty;
    const std::vector<std::string> matching{"cn", "pawnline.glo"};
    const std::vector<std::string> other{"cn", "jp"};
    EXPECT_TRUE(PlinthUtils::Utility::IsIncludePackageName(nullptr));
    EXPECT_TRUE(PlinthUtils::Utility::IsIncludePackageName(&empty));
    EXPECT_TRUE(PlinthUtils::Utility::IsIncludePackageName(&matching));
    EXPECT_FALSE(PlinthUtils::Utility::IsIncludePackageName(&other));
    h.Engine().GetApplication().SetPackageId("pawnline");
    EXPECT_EQ(PlinthUtils::Utility::GetPackageNameSuffix(), "pawnline");
}

}  // namespace
