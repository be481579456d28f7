/*
 * Turns a killed unit's drops into icon flights from the monster to the HUD. Fly finds the scene's
 * animation, the monster view and the UI root, converts two points of the monster to UI positions
 * and calls FlyTo once per drop.
 */
#include "battle/board/FoodIronChestFlyAnimation.h"

#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/MonsterView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/CollectFlyAnimationManager.h"

namespace {

void FlyTo(const engine::Node* target, engine::Vector3 center, engine::Vector3 bottom, bool hasOther, bool plusOffset) {
    if (!target) return;
    const auto* image = target->GetComponent<engine::Image>();
    const engine::Rect rect = target->Rect().GetRect();
    // A target without an image still gets its flight, with an empty sprite reference and the size
    // of its rectangle.
    CollectFlyAnimationManager::BattleSpoilsDropFlyAnimation(image ? image->sprite : engine::AssetRef{},
                                                             engine::Vector2{rect.width, rect.height}, target, center,
                                                             bottom, hasOther, plusOffset);
}

}  // namespace

void FoodIronChestFlyAnimation::Fly(const BattleUnitModelViewObject& battleUnit) {
    FoodIronChestFlyAnimation* animation = Instance();
    const MonsterView* monster = MonsterView::GetMonsterView(battleUnit.Guid);
    engine::Node* root = ViewHelper::BottomWorldNodeUiRoot();
    if (!animation || !monster || !root) return;
    const engine::Node& transform = *monster->GetNode();
    // The centre is the node's position raised by half its vertical scale: a scale of 3 gives an
    // offset of 1.5. The bottom below uses no offset.
    const engine::Vector3 center = ViewHelper::GetUiLocalPositionForWorldPosition(
        transform, *root, engine::Vector3{0, transform.Rect().localScale.y / 2, 0});
    const engine::Vector3 bottom = ViewHelper::GetUiLocalPositionForWorldPosition(transform, *root);
    const bool resource = battleUnit.Resource != 0;
    const bool chest = battleUnit.OtherTreasureChest != 0;
    if (resource) FlyTo(animation->FoodIronTransform.Get(), center, bottom, chest, false);
    if (chest) FlyTo(animation->ChestTransform.Get(), center, bottom, resource, true);
}
