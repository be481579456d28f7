// The loot flight of a killed monster, through the collect-fly manager on the engine harness.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/board/FoodIronChestFlyAnimation.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/MonsterView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/CollectFlyAnimationManager.h"

namespace {

// Checks that the loot of a killed monster flies as separate drops with the right icon, size and
// spacing. SetUp builds a scene with a battle camera, a UI root, a configured fly manager, the
// loot animation with its two target icons, and a monster view registered for the unit. The tests
// set the unit's loot counts, call the static Fly and read the drops back as children of the UI
// root through Drops. Manager, view helper and monster views keep static state, so it is reset
// before and after a test.
class FoodIronChestFlyAnimationTest : public battletest::BattleSetupFixture {
protected:
    void SetUp() override {
        Load();
        Install(Param(4242, battletest::OneWave()));
        // The unit mirrors the first enemy of the first wave, and the tests change this mirror to
        // choose the loot.
        unit = std::make_unique<BattleUnitModelViewObject>(*Fight().Enemies.at(0).at(0));
        CollectFlyAnimationManager::ResetStaticFields();
        ViewHelper::ResetStaticFields();
        MonsterView::ResetStaticFields();
        scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
        scene->CreateRoot("BattleCamera")->AddComponent<engine::Camera>();
        uiRoot = scene->CreateRoot("BottomWorldUiRoot");

        engine::Node* fly = scene->CreateRoot("Fly");
        // The node stays inactive until the manager has its template and its fly entry, so it
        // becomes active fully configured.
        fly->SetActive(false);
        engine::Node* icon = fly->CreateChild("Icon");
        icon->AddComponent<engine::Image>();
        icon->SetActive(false);
        manager = fly->AddComponent<CollectFlyAnimationManager>();
        manager->TemplateItem = icon;
        manager->ResFly = {ResFly{FlyType::BattleSpoils, 1, 0.0f, 1.0f, 0, 0, 0.5f}};
        fly->SetActive(true);

        engine::Node* animationNode = scene->CreateRoot("Loot");
        animation = animationNode->AddComponent<FoodIronChestFlyAnimation>();
        // The two targets differ in sprite and in size, so a drop that took the other target's
        // look would show up in the checks.
        animation->FoodIronTransform = Target(animationNode, "Food", {40, 40});
        animation->ChestTransform = Target(animationNode, "Chest", {60, 50});

        engine::Node* monster = scene->CreateRoot("Monster");
        monster->Rect().localScale = engine::Vector3{1, 4, 1};
        // Registered under the unit's guid; the last test breaks this link by giving the unit
        // another guid.
        MonsterView::MonsterViewDictionary[unit->Guid] = monster->AddComponent<MonsterView>();
    }
    void TearDown() override {
        CollectFlyAnimationManager::ResetStaticFields();
        ViewHelper::ResetStaticFields();
        MonsterView::ResetStaticFields();
    }

    // Builds a target icon whose sprite address comes from its name: "Food" becomes "Icons/Food",
    // which the cases compare with.
    static engine::Node* Target(engine::Node* parent, const std::string& name, engine::Vector2 size) {
        engine::Node* node = parent->CreateChild(name);
        node->AddComponent<engine::Image>()->sprite = engine::AssetRef{"Icons/" + name};
        node->Rect().sizeDelta = size;
        return node;
    }
    struct Drop {
        std::string sprite;
        float x;
        engine::Vector2 size;
    };
    // Reads the drops in child order, so the food drop is expected before the chest. It needs an
    // Image on each child, since the component is used without a check.
    std::vector<Drop> Drops() const {
        std::vector<Drop> out;
        for (engine::Node* child : uiRoot->Children())
            out.push_back({child->GetComponent<engine::Image>()->sprite.address, child->Rect().LocalPosition().x,
                           child->Rect().sizeDelta});
        return out;
    }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    engine::Node* uiRoot = nullptr;
    CollectFlyAnimationManager* manager = nullptr;
    FoodIronChestFlyAnimation* animation = nullptr;
    std::unique_ptr<BattleUnitModelViewObject> unit;
};

TEST_F(FoodIronChestFlyAnimationTest, EachDropFliesToItsIconAndTwoDropsStandApart) {
    struct Case {
        int32_t resource;
        int32_t chest;
        std::vector<std::string> sprites;
    };
    // The four cases cover food alone, chest alone, both and neither; the last expects no drop at
    // all.
    for (const Case& c : {Case{1, 0, {"Icons/Food"}}, Case{0, 1, {"Icons/Chest"}},
                          Case{1, 1, {"Icons/Food", "Icons/Chest"}}, Case{0, 0, {}}}) {
        unit->Resource = c.resource;
        unit->OtherTreasureChest = c.chest;
        FoodIronChestFlyAnimation::Fly(*unit);
        const std::vector<Drop> drops = Drops();
        ASSERT_EQ(drops.size(), c.sprites.size());
        for (size_t i = 0; i < drops.size(); ++i) EXPECT_EQ(drops[i].sprite, c.sprites[i]);
        if (drops.size() == 1) {
            const float alone = drops[0].x;
            // The first drop must have landed before the second flight, otherwise the count of one
            // below would fail.
            h.StepSeconds(3);
            // One drop alone is not shifted: it starts where a drop of the other kind alone starts.
            unit->Resource = c.chest;
            unit->OtherTreasureChest = c.resource;
            FoodIronChestFlyAnimation::Fly(*unit);
            ASSERT_EQ(Drops().size(), 1u);
            EXPECT_FLOAT_EQ(Drops()[0].x, alone);
        }
        // The chest stands two offsets to the right of the food; with an XOffset of 30 the gap
        // would be 60.
        if (drops.size() == 2) {
            // Each is told the other flies; the chest takes the extra offset to the other side.
            EXPECT_FLOAT_EQ(drops[1].x - drops[0].x, 2 * manager->XOffset);
            EXPECT_EQ(drops[0].size, (engine::Vector2{40, 40}));
            EXPECT_EQ(drops[1].size, (engine::Vector2{60, 50}));
        }
        // The landed drops must have left the root, or they would be counted in the next case.
        h.StepSeconds(3);
        ASSERT_EQ(uiRoot->ChildCount(), 0u);
    }
}

TEST_F(FoodIronChestFlyAnimationTest, AUnitWithoutAMonsterViewFliesNothing) {
    // The view remains registered under the old guid, so the lookup by the new one finds none
    // although the unit carries loot of both kinds.
    unit->Guid = "gone";
    unit->Resource = 1;
    unit->OtherTreasureChest = 1;
    FoodIronChestFlyAnimation::Fly(*unit);
    EXPECT_EQ(uiRoot->ChildCount(), 0u);
}

}  // namespace
