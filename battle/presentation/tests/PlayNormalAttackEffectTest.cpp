// The attack slash: made per attacker from the pool, turned from the attacker toward the last unit it hit, and
// refused with a logged error once its node is gone.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/Minion.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/PlayNormalAttackEffect.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "gamedata/skills/GdsMinion.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LogCapture.h"

namespace {

// Drives one attack effect component through Init, Play and Dispose in a live scene and measures
// the slash's angle, visibility and return to the pool. The fixture puts a small parsed template
// into the gate view's static red slot, so Init has something to make a node from. Positions come
// from monster views registered by unit guid, which is how an attacker and its targets turn into
// points. The component keeps one node at a time, so a test reads AttackEffect again after each
// Init.
class PlayNormalAttackEffectTest : public presentationtest::PresentationFixture {
protected:
    // The base set-up comes first because it clears the gate view's statics and creates the scene
    // that the layer and the attacker are added to.
    void SetUp() override {
        PresentationFixture::SetUp();
        RegisterBattleHudWidgetTypes();
        source = engine::Template::Parse(
            R"({"format": "template/1", "root": {"name": "PawnRedAttack", "children": [{"name": "Slash"}]}})",
            "BattleCommon/Prefabs/NormalAttackEffect/PawnRedAttack");
        GateView::NormalAttackRed = std::make_shared<GateView::TemplateUnit>(
            "BattleCommon/Prefabs/NormalAttackEffect/PawnRedAttack", nullptr,
            AssetBundleManager::UnloadEnum::WithDelegator);
        // Only the raw pointer is handed over; the fixture's source member stays the owner.
        // Filling in the resource and the flag by hand spares the test an asset bundle.
        GateView::NormalAttackRed->Resource = source.get();
        GateView::NormalAttackRed->Loaded = true;
        layer = scene->CreateRoot("AttackEffectLayer");
        effect = scene->CreateRoot("Attacker")->AddComponent<PlayNormalAttackEffect>();
    }
    void TearDown() override {
        // The static slot is emptied while source is still alive, since the member is destroyed
        // only after TearDown, together with the fixture.
        GateView::NormalAttackRed = nullptr;
        PresentationFixture::TearDown();
    }
    // A monster view of the enemy slot standing at the point, its centre anchor with it.
    void StandAt(int32_t slot, engine::Vector3 point) {
        engine::Node* node = scene->CreateRoot("Monster" + std::to_string(slot));
        node->Rect().SetPosition(point);
        auto* view = node->AddComponent<MonsterView>();
        engine::Node* center = node->CreateChild("Center");
        view->NormalMonsterCenter = center;
        // A second call for the same slot redirects the guid to the new view, while the earlier
        // node stays in the scene.
        MonsterView::MonsterViewDictionary.insert_or_assign(EnemyAt(slot)->Guid, MonsterView::ViewRef(view));
    }
    static std::shared_ptr<ActionResult> HealthOf(int32_t slot) {
        return std::make_shared<ActionResult>(EnemyAt(slot), int64_t{-10}, ActionResultType::Health, true);
    }
    static float Turn(const engine::Node& node) {
        // The angle is folded into the range above -180 up to 180, so equal directions compare
        // equal: 270 becomes -90, -270 becomes 90 and -180 becomes 180.
        float z = std::fmod(node.Rect().localEulerAngles.z, 360.0f);
        if (z > 180) z -= 360;
        if (z <= -180) z += 360;
        return z;
    }

    std::unique_ptr<engine::Template> source;
    engine::Node* layer = nullptr;
    PlayNormalAttackEffect* effect = nullptr;
};

// Zero degrees points straight down and positive angles turn toward the right. From (0, 2) a
// target at (2, 2) gives 90, one at (-2, 2) gives -90, and the origin gives 0.
TEST_F(PlayNormalAttackEffectTest, TheSlashTurnsFromTheAttackerTowardTheLastHealthEntry) {
    StandAt(0, {0, 2, 0});
    StandAt(1, {2, 2, 0});
    StandAt(2, {-2, 2, 0});
    GdsMinion record;
    record.Id = "imp";
    // No view is registered for the minion itself, so its case can reach 90 only through the view
    // of enemy 0.
    auto minion = std::make_shared<Minion>(*EnemyAt(0), record, nullptr);
    struct Case {
        const char* what;
        std::shared_ptr<Attacker> attacker;
        std::vector<std::shared_ptr<ActionResult>> results;
        float turn;
    };
    const std::vector<Case> cases = {
        {"to the right", EnemyAt(0), {HealthOf(1)}, 90},
        {"the last entry decides", EnemyAt(0), {HealthOf(1), HealthOf(2)}, -90},
        {"a mana entry is no target", EnemyAt(0),
         {HealthOf(2), std::make_shared<ActionResult>(EnemyAt(1), int64_t{5}, ActionResultType::Mana, true)}, -90},
        {"without a health entry: toward the origin, straight down", EnemyAt(0), {}, 0},
        {"a minion strikes from its owner", minion, {HealthOf(1)}, 90},
    };
    for (const Case& c : cases) {
        effect->Init(ElementEnum::Red, layer, {0.5f, 0, 0});
        engine::Node* node = effect->AttackEffect();
        ASSERT_NE(node, nullptr) << c.what;
        EXPECT_EQ(node->Parent(), layer);
        EXPECT_FALSE(node->ActiveSelf()) << "an inactive slash until it plays";
        EXPECT_EQ(node->Rect().localScale.x, 0.5f);
        EXPECT_EQ(node->Rect().LocalPosition().x, 0.5f);
        auto attack = std::make_shared<NewAttackResult>();
        attack->Attacker = c.attacker;
        // The list is optional and must exist before entries are pushed; the case without entries
        // thus plays with a present but empty list.
        attack->NormalAttackResults.emplace();
        for (const auto& r : c.results) attack->NormalAttackResults->push_back(r);
        effect->Play(attack);
        EXPECT_TRUE(node->ActiveSelf()) << c.what;
        EXPECT_NEAR(Turn(*node), c.turn, 1e-3) << c.what;
        // Without an animation to wait for, the slash hides on the next frame and gets its rotation back.
        h.StepFrames(2);
        EXPECT_FALSE(node->ActiveSelf()) << c.what;
        EXPECT_NEAR(Turn(*node), 0, 1e-3) << c.what;
    }
    effect->Dispose();
    EXPECT_EQ(effect->AttackEffect(), nullptr);
    // One pooled node after five Inits and a Dispose also shows the order inside Init: taking a
    // new node before returning the old one would leave two.
    EXPECT_EQ(h.Engine().Pool().PooledCount(*source), 1u) << "every Init gave the previous node back";
}

TEST_F(PlayNormalAttackEffectTest, ANoneColourLeavesNoNodeAndAPlayLogsTheError) {
    testsupport::LogCapture log;
    // The red Init comes first so that the None Init has a node to give back; otherwise the pool
    // count of 1 below could not be reached.
    effect->Init(ElementEnum::Red, layer, {});
    effect->Init(ElementEnum::None, layer, {});
    EXPECT_EQ(effect->AttackEffect(), nullptr);
    EXPECT_EQ(h.Engine().Pool().PooledCount(*source), 1u) << "the red node went back";
    auto attack = std::make_shared<NewAttackResult>();
    attack->Attacker = EnemyAt(0);
    effect->Play(attack);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "effect node is gone"));
}

}  // namespace
