/*
 * Checks the static side of MonsterView: finding a view by guid, its world position, the anchor an
 * effect starts from, and the reset. Spawn builds a view with three anchors and enters it in
 * MonsterViewDictionary itself, and the tests then query it through the static functions or the
 * returned pointer. Because the registries are static and outlive a test, the fixture resets them
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/presentation/MonsterView.h"
#include "gamedata/skills/SkillEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"

namespace {

using Alignment = GdsEnumSkillTemplateAlignment;

// A monster view whose body was built as a skeleton: its own anchors stand in for the image anchors.
class SkeletonMonsterView : public MonsterView {
public:
    // Opens the inherited anchor to the tests, which set it and later clear it with null.
    void SetSkeletonCenter(engine::Node* node) { _specialMonsterCenter = node; }
};

class MonsterViewRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        MonsterView::ResetStaticFields();
        scene = h.Engine().CreateScene("Battle");
        // The scene is activated by name, so it has to be created under that name first.
        h.Engine().SetActiveScene("Battle");
    }
    void TearDown() override { MonsterView::ResetStaticFields(); }

    // A view at (x, 0) with its three image anchors above, at and below its centre (the centre at height 2).
    template <class View = MonsterView>
    View* Spawn(const std::string& guid, float x) {
        engine::Node* node = scene->CreateRoot("Monster_" + guid);
        node->Rect().SetLocalPosition({x, 0, 0});
        auto* view = node->AddComponent<View>();
        // Each tuple carries the address of an anchor field, because the tuple is a copy and the
        // assignment below has to reach the view itself. Heights are local to the node, so a view
        // at x = 3 has its centre at (3, 2, 0) in the world.
        for (auto [name, y, anchor] :
             {std::tuple{"Top", 4.0f, &view->NormalMonsterTop}, std::tuple{"Center", 2.0f, &view->NormalMonsterCenter},
              std::tuple{"Bottom", 0.0f, &view->NormalMonsterBottom}}) {
            engine::Node* child = node->CreateChild(name);
            child->Rect().SetLocalPosition({0, y, 0});
            *anchor = child;
        }
        MonsterView::MonsterViewDictionary[guid] = view;
        return view;
    }

    // The harness owns the engine and its scenes; the scene pointer below is borrowed and valid
    // while the harness lives.
    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
};

TEST_F(MonsterViewRegistryTest, ViewsAreFoundByGuidWhileTheyLive) {
    MonsterView* first = Spawn("g1", 3);
    MonsterView* second = Spawn("g2", -1);
    EXPECT_EQ(MonsterView::GetMonsterView("g1"), first);
    EXPECT_EQ(MonsterView::GetMonsterView("g2"), second);
    EXPECT_EQ(MonsterView::GetMonsterView("g3"), nullptr);

    // Binding a view again replaces the entry.
    MonsterView::MonsterViewDictionary["g1"] = second;
    // Both guids now lead to the same view, and the first view still exists but has no entry.
    EXPECT_EQ(MonsterView::GetMonsterView("g1"), second);

    // A destroyed view is no longer found, though its entry stays.
    h.Engine().Destroy(second->GetNode());
    // Destruction takes effect once the engine steps, so the lookups follow the step.
    h.Step();
    EXPECT_EQ(MonsterView::GetMonsterView("g2"), nullptr);
    // An empty optional keeps "no such view" distinct from a view standing at the origin.
    EXPECT_EQ(MonsterView::GetPosition("g2"), std::nullopt);
}

TEST_F(MonsterViewRegistryTest, ThePositionIsTheCentreAnchorsWorldPosition) {
    Spawn("image", 3);
    auto* skeleton = Spawn<SkeletonMonsterView>("skeleton", -2);
    EXPECT_EQ(MonsterView::GetPosition("image"), engine::Vector3(3, 2, 0));
    EXPECT_EQ(MonsterView::GetPosition("nobody"), std::nullopt);

    engine::Node* body = skeleton->GetNode()->CreateChild("Body");
    body->Rect().SetLocalPosition({0, 5, 0});
    skeleton->SetSkeletonCenter(body);
    // The image centre at height 2 is still set, so a result of 5 shows that the skeleton's anchor
    // takes precedence.
    EXPECT_EQ(MonsterView::GetPosition("skeleton"), engine::Vector3(-2, 5, 0)) << "the skeleton's own anchor";

    skeleton->SetSkeletonCenter(nullptr);
    skeleton->NormalMonsterCenter = nullptr;
    // With both anchors null the position falls back to the view's own node at (-2, 0, 0).
    EXPECT_EQ(MonsterView::GetPosition("skeleton"), engine::Vector3(-2, 0, 0)) << "the view itself without an anchor";
}

TEST_F(MonsterViewRegistryTest, EffectsStartFromTheAnchorOfTheirAlignment) {
    MonsterView* view = Spawn("g1", 0);
    struct Case {
        Alignment alignment;
        const engine::NodeRef* anchor;
    };
    // The caster and target variants of an alignment share one anchor, as the view does not
    // distinguish the two roles.
    const std::vector<Case> cases = {
        {Alignment::CasterCenter, &view->NormalMonsterCenter}, {Alignment::TargetCenter, &view->NormalMonsterCenter},
        {Alignment::CasterTop, &view->NormalMonsterTop},       {Alignment::TargetTop, &view->NormalMonsterTop},
        {Alignment::CasterBottom, &view->NormalMonsterBottom}, {Alignment::TargetBottom, &view->NormalMonsterBottom},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->GetSkillEffectStartPoint(c.alignment), c.anchor->Get()) << static_cast<int>(c.alignment);
    // These alignments do not refer to one monster's anchor, so the call must throw. ADD_FAILURE
    // is reached if it returns normally, and the loop then goes on to the remaining values.
    for (Alignment bad : {Alignment::ScreenCenter, Alignment::EnemiesCenter, Alignment::HeroesCenter}) {
        try {
            view->GetSkillEffectStartPoint(bad);
            ADD_FAILURE() << "no error for " << static_cast<int>(bad);
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName, "alignment");
        }
    }
}

TEST_F(MonsterViewRegistryTest, TheResetEmptiesEveryRegistry) {
    MonsterView* view = Spawn("g1", 0);
    // Spawn fills just the dictionary, so the other two registries are given an entry by hand;
    // otherwise finding them empty after the reset would prove nothing.
    MonsterView::MonsterViews.push_back(view);
    MonsterView::PreSpawnMonsterViews = {{view, nullptr}};
    EXPECT_EQ(MonsterView::GetMonsterViewCount(), 1);
    MonsterView::ResetStaticFields();
    EXPECT_EQ(MonsterView::GetMonsterView("g1"), nullptr);
    EXPECT_EQ(MonsterView::GetMonsterViewCount(), 0);
    EXPECT_TRUE(MonsterView::PreSpawnMonsterViews.empty());
}

}  // namespace
