// The gem lightning over templates served by the engine's asset catalogue, on the manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/board/GemTriggerEffect.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"

namespace {

// Places a GemTriggerEffect in the active scene with two small templates, one for the centre and
// one for the bolts. SetData is static and loads finish on later frames, so tests wait with
// RunUntil, then step the clock past the stay and look at the effect's root and the pool
// container.
class GemTriggerEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put("BattleCommon/Prefabs/Pawn/PawnRedGemLightning",
                        R"({"format": "template/1", "root": {"name": "Centre"}})");
        // Both nodes carry a particle system but only the child has the renderer, so tinting has
        // to reach the whole tree while the length goes to Trail.
        h.Content().Put("BattleCommon/Prefabs/Pawn/PawnPublicGemLightning02", R"({"format": "template/1",
            "root": {"name": "Bolt", "components": [{"type": "engine::ParticleSystem"}],
                     "children": [{"name": "Trail", "components": [{"type": "engine::ParticleSystem"},
                                                                   {"type": "engine::ParticleSystemRenderer"}]}]}})");
        scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
        engine::Node* node = scene->CreateRoot("GemTriggerEffect");
        effect = node->AddComponent<GemTriggerEffect>();
        root = node->CreateChild("Root");
        effect->Root = root;
        // Red picks the third entry, index 2, which is the pure red the bolts are checked against.
        effect->Colors = {{1, 1, 0, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
        effect->UnitScale = 2;
        // Stays last 0.5 s, so the tests step 0.55 s to be just past the end.
        effect->DespawnInterval = 0.5f;
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // Counts active direct children of the root, in child order. Nodes handed back to the pool sit
    // under its container and drop out.
    std::vector<engine::Node*> Shown(const std::string& name) const {
        std::vector<engine::Node*> out;
        for (engine::Node* child : root->Children())
            if (child->Name() == name && child->ActiveSelf()) out.push_back(child);
        return out;
    }

    size_t Pooled(const std::string& name) {
        size_t count = 0;
        for (engine::Node* child : h.Engine().Pool().Container()->Children())
            if (child->Name() == name) ++count;
        return count;
    }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    GemTriggerEffect* effect = nullptr;
    engine::Node* root = nullptr;
};

TEST_F(GemTriggerEffectTest, TheBoltTurnsTowardItsEndPoint) {
    struct Case {
        engine::Vector2 end;
        float degrees;
    };
    const engine::Vector2 start{1, 1};
    // The expected angles match atan2 of start minus end, so a bolt pointing left has angle 0. For
    // the end (2, 0) the difference is (-1, 1), which gives 135 degrees. Identical points give 0.
    for (const Case& c : {Case{{0, 1}, 0}, Case{{2, 1}, 180}, Case{{1, 2}, -90}, Case{{1, 0}, 90}, Case{{2, 0}, 135},
                          Case{{0, 2}, -45}, Case{{1, 1}, 0}})
        EXPECT_NEAR(GemTriggerEffect::BoltRotation(start, c.end), c.degrees, 1e-3) << c.end.x << "," << c.end.y;
}

TEST_F(GemTriggerEffectTest, AGemLightsEveryEndPointAndEverythingGoesBackOnce) {
    const engine::Vector2 start{1, 0};
    GemTriggerEffect::SetData(start, ElementEnum::Red, {{0, 0}, {1, 3}, {4, 4}});
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Bolt").size() == 3; }));
    ASSERT_EQ(Shown("Centre").size(), 1u);
    EXPECT_EQ(Shown("Centre")[0]->Rect().LocalPosition(), (engine::Vector3{1, 0, 0}));

    const std::vector<engine::Node*> bolts = Shown("Bolt");
    // Distances from (1, 0): the last end point is 3 across and 4 up, so its length is 5. These
    // arrays are matched to the bolts by index, which relies on the bolts standing under the root
    // in end-point order.
    const float lengths[] = {1, 3, 5};
    const float turns[] = {0, -90, GemTriggerEffect::BoltRotation(start, {4, 4})};
    for (size_t i = 0; i < bolts.size(); ++i) {
        EXPECT_EQ(bolts[i]->Rect().LocalPosition(), (engine::Vector3{1, 0, 0}));
        EXPECT_NEAR(bolts[i]->Rect().localEulerAngles.z, turns[i], 1e-3);
        std::vector<engine::ParticleSystem*> systems;
        bolts[i]->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
        ASSERT_EQ(systems.size(), 2u);
        for (auto* system : systems) EXPECT_EQ(system->startColor, (engine::Color{1, 0, 0, 1})) << "red";
        // The length scale is UnitScale times the distance, so the third bolt gets 2 x 5 = 10.
        EXPECT_FLOAT_EQ(bolts[i]->Child(0)->GetComponent<engine::ParticleSystemRenderer>()->lengthScale,
                        2 * lengths[i]);
    }

    h.StepSeconds(0.55);
    EXPECT_TRUE(Shown("Bolt").empty());
    EXPECT_TRUE(Shown("Centre").empty());
    engine::Node* pool = h.Engine().Pool().Container();
    EXPECT_EQ(pool->ChildCount(), 4u) << "each returned once";

    // The next gem takes them again and keeps them for its own stay.
    GemTriggerEffect::SetData(start, ElementEnum::Red, {{0, 0}, {2, 0}});
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Bolt").size() == 2 && Shown("Centre").size() == 1; }));
    // One centre and two bolts came out of the four pooled nodes, leaving one bolt. A count of 4
    // here would mean that new nodes had been made instead.
    EXPECT_EQ(pool->ChildCount(), 1u);
    // At 0.4 s the reused bolts must still show, so no timer left from the first gem may take
    // them. The next 0.2 s passes their own 0.5 s.
    h.StepSeconds(0.4);
    EXPECT_EQ(Shown("Bolt").size(), 2u);
    h.StepSeconds(0.2);
    EXPECT_TRUE(Shown("Bolt").empty());
    EXPECT_EQ(pool->ChildCount(), 4u);
}

TEST_F(GemTriggerEffectTest, OverlappingGemsEachKeepTheirLightningForTheirOwnStay) {
    GemTriggerEffect::SetData({0, 0}, ElementEnum::Red, {{1, 0}, {2, 0}});
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Bolt").size() == 2; }));
    // Staggers the stays: the first gem has used 0.3 s when the second starts, so the 0.22 s step
    // below ends the first at about 0.52 s and leaves the second running.
    h.StepSeconds(0.3);
    GemTriggerEffect::SetData({3, 3}, ElementEnum::Red, {{4, 3}});
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Bolt").size() == 3; }));
    ASSERT_EQ(Shown("Centre").size(), 2u);

    // The first gem's stay ends: only its own centre and bolts go back.
    h.StepSeconds(0.22);
    ASSERT_EQ(Shown("Bolt").size(), 1u);
    ASSERT_EQ(Shown("Centre").size(), 1u);
    EXPECT_EQ(Shown("Centre")[0]->Rect().LocalPosition(), (engine::Vector3{3, 3, 0}));

    // A third gem takes what the first returned; the second's end hands back only its own.
    GemTriggerEffect::SetData({5, 0}, ElementEnum::Red, {{6, 0}, {5, 1}});
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Bolt").size() == 3; }));
    // The second gem is now about 0.52 s old and ends, while the third is only 0.3 s old. The
    // third's two bolts and centre must survive even though it may be using nodes the first gem
    // returned.
    h.StepSeconds(0.3);
    EXPECT_EQ(Shown("Bolt").size(), 2u);
    ASSERT_EQ(Shown("Centre").size(), 1u);
    EXPECT_EQ(Shown("Centre")[0]->Rect().LocalPosition(), (engine::Vector3{5, 0, 0}));
    h.StepSeconds(0.3);
    EXPECT_TRUE(Shown("Bolt").empty());
    EXPECT_TRUE(Shown("Centre").empty());
}

TEST_F(GemTriggerEffectTest, TheCentreGoesBackWhenNoBoltTimerReturnsIt) {
    struct Case {
        const char* name;
        std::vector<engine::Vector2> ends;
        bool centreLate;
        bool boltsFail;
    };
    const std::string centre = "BattleCommon/Prefabs/Pawn/PawnRedGemLightning";
    const std::string bolt = "BattleCommon/Prefabs/Pawn/PawnPublicGemLightning02";
    // In this order: a held load must not be served from the cache, and the bolts' failure stays set.
    for (const Case& c : {Case{"centre after the last bolt's timer", {{1, 0}}, true, false},
                          Case{"no end point", {}, false, false},
                          Case{"every bolt fails", {{1, 0}, {2, 0}}, false, true}}) {
        SCOPED_TRACE(c.name);
        AssetBundleManager::ResetStaticFields();
        if (c.boltsFail) h.Fail(bolt, "gone");
        // With the centre's load held back, the bolts appear and finish their whole stay first.
        // The centre then arrives when no bolt is left to end its stay, and must still leave after
        // its own.
        if (c.centreLate) h.Hold(centre);
        GemTriggerEffect::SetData({0, 0}, ElementEnum::Red, c.ends);
        if (c.centreLate) {
            ASSERT_TRUE(h.RunUntil([&] { return Shown("Bolt").size() == 1; }));
            h.StepSeconds(0.55);
            ASSERT_TRUE(Shown("Bolt").empty());
            ASSERT_TRUE(Shown("Centre").empty());
            h.Unhold(centre);
        }
        ASSERT_TRUE(h.RunUntil([&] { return Shown("Centre").size() == 1; }));
        // Read while the centre is on show, so the baseline leaves it out and its return must add
        // exactly one, whatever earlier cases left in the pool.
        const size_t pooled = Pooled("Centre");
        h.StepSeconds(0.55);
        EXPECT_TRUE(Shown("Centre").empty());
        EXPECT_EQ(Pooled("Centre"), pooled + 1) << "back in the pool";
        // The extra second gives any remaining timer time to fire and disturb the count.
        h.StepSeconds(1);
        EXPECT_EQ(Pooled("Centre"), pooled + 1) << "returned once";
    }
}

TEST_F(GemTriggerEffectTest, AColourWithoutLightningOrAMissingEffectShowsNothing) {
    GemTriggerEffect::SetData({0, 0}, ElementEnum::None, {{1, 1}});
    h.StepFrames(5);
    // Counts all children, not just active ones, so even a hidden node under the root would fail.
    EXPECT_EQ(root->ChildCount(), 0u);

    // A gem played and gone leaves a centre and a bolt in the pool that a missing effect must not take.
    GemTriggerEffect::SetData({0, 0}, ElementEnum::Red, {{1, 1}});
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Bolt").size() == 1 && Shown("Centre").size() == 1; }));
    h.StepSeconds(0.55);
    engine::Node* pool = h.Engine().Pool().Container();
    ASSERT_EQ(pool->ChildCount(), 2u);

    h.Engine().Destroy(effect->GetNode());
    h.Step();
    // Taken a frame after the destroy, so the effect's own node does not blur the comparison. The
    // root was its child and goes with it, so from here the test looks only at the pool and the
    // scene's root count.
    const size_t roots = scene->RootCount();
    EXPECT_NO_THROW(GemTriggerEffect::SetData({0, 0}, ElementEnum::Red, {{1, 1}}));
    h.StepFrames(5);
    EXPECT_EQ(pool->ChildCount(), 2u) << "nothing taken from the pool";
    for (engine::Node* pooled : pool->Children()) EXPECT_FALSE(pooled->ActiveSelf()) << pooled->Name();
    EXPECT_EQ(scene->RootCount(), roots) << "no node made";
}

}  // namespace
