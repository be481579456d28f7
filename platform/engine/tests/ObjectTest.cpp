#include <gtest/gtest.h>

#include <unordered_map>

#include "base/Exceptions.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"

namespace {

TEST(Object, IdsAreNeverReusedAndRefsGoNullWithTheObject) {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::Node* a = scene->CreateRoot("A");
    engine::NodeRef ra = a;
    const uint64_t idA = a->Id();
    std::unordered_map<uint64_t, std::string> byId{{idA, "A"}};
    h.Engine().DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(ra == nullptr);
    EXPECT_EQ(ra.Id(), idA) << "the id stays readable for map lookups";
    h.Step();
    // A new object may take the old registry slot, never the old id, and the old reference stays null.
    engine::Node* b = scene->CreateRoot("B");
    EXPECT_NE(b->Id(), idA);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(byId.contains(b->Id()));
    engine::Ref<engine::Text> rt = b->AddComponent<engine::Text>();
    EXPECT_TRUE(rt);
    h.Engine().Destroy(rt.Get());
    EXPECT_TRUE(rt) << "a deferred destroy answers until the end of the frame";
    EXPECT_EQ(b->GetComponent<engine::Text>(), rt.Get());
    h.Step();
    EXPECT_FALSE(rt);
    EXPECT_EQ(b->GetComponent<engine::Text>(), nullptr);
}

TEST(Object, TreeEditsKeepOrderAndActivation) {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::Node* root = scene->CreateRoot("Root");
    engine::Node* x = root->CreateChild("X");
    engine::Node* y = root->CreateChild("Y");
    engine::Node* off = scene->CreateRoot("Off");
    off->SetActive(false);
    auto* text = y->AddComponent<engine::Text>();
    EXPECT_TRUE(text->IsActiveAndEnabled());
    y->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), y);
    EXPECT_EQ(x->SiblingIndex(), 1);
    y->SetParent(off);  // under an inactive parent: disabled
    EXPECT_FALSE(text->IsActiveAndEnabled());
    EXPECT_EQ(y->Path(), "Off/Y");
    EXPECT_EQ(y->GetScene(), scene);
    y->SetParent(nullptr);  // a root again: active
    EXPECT_TRUE(text->IsActiveAndEnabled());
    EXPECT_EQ(scene->RootCount(), 3u);
    EXPECT_THROW(root->SetParent(x), InvalidOperationException);
}

}  // namespace
