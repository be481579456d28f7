#pragma once
// An enemy standing above the pawn board. Monster views are pooled: one is prepared for every enemy of every
// wave before the first wave comes in, bound to its enemy by guid, and switched on with its wave. The static
// registries find a view by unit guid and list the views on the field; the presentation events read them to
// switch on a revived monster and for the height a pawn trail climbs to. The view's body, health bar, alpha
// and fade-in are not built yet.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"

class BattleUnitModelViewObject;
class ColorSpriteImageSkeleton;
class GdsColorChange;
enum class GdsEnumMonsterType : int32_t;
enum class GdsEnumSkillTemplateAlignment : int32_t;
namespace engine {
class Node;
}

class MonsterView : public engine::Component {
public:
    using ViewRef = engine::Ref<MonsterView>;

    // The views on the field now: the active wave and revived monsters.
    static std::vector<ViewRef> MonsterViews;
    // Every view bound to an enemy, by the enemy's guid; binding again replaces the entry.
    static StringMap<ViewRef> MonsterViewDictionary;
    // The prepared views by wave and enemy index; null where a wave's slot is empty.
    static std::vector<std::vector<ViewRef>> PreSpawnMonsterViews;
    // A dying monster's death effect should play: its type, the world position and the local scale of its
    // death anchor. The gate view plays it.
    static inline Event<GdsEnumMonsterType, engine::Vector3, engine::Vector3> PlayDeathEffectEvent;
    // An enemy of the field has died: its index in the wave. The battle scene shows its dead-enemy circle.
    static inline Event<int32_t> EnemyDeadEvent;

    // The live view bound to the guid, or null (none bound, or the view was destroyed).
    static MonsterView* GetMonsterView(std::string_view guid);
    // World position of the centre anchor of the guid's view (of the view itself while that anchor is unset);
    // none without a live view.
    static std::optional<engine::Vector3> GetPosition(std::string_view guid);
    static int32_t GetMonsterViewCount();
    // Brings in the wave AbstractBattleViewEvent::CurrentWave: the views on the field go back to the pool, then
    // the prepared view of each enemy of the wave whose shown health is above 0 is switched on and listed, in
    // index order.
    static void RefreshMonsters();
    static void ResetStaticFields();

    // ---- Colour flashes, shared by the hero and monster views.
    // Kills the sequence in the slot and plays the record on the tint component in a new one: its steps one
    // after another in game time, each blending colour A to colour B (records of table "Color") and the fill
    // phase between their intensities over Duration frames of 1/60 s.
    static void ChangeColor(engine::TweenPtr& sequence, const GdsColorChange& gdsColorChange,
                            ColorSpriteImageSkeleton& component);
    // One step of a flash: untinted exactly when the fill phase is 0.
    static void SetFillColor(const engine::Color& color, float fillPhase, ColorSpriteImageSkeleton& component);

    // Effect anchors of an image body, set in the view's template.
    engine::NodeRef NormalMonsterTop;
    engine::NodeRef NormalMonsterCenter;
    engine::NodeRef NormalMonsterBottom;
    // A titan's weak-point marker, above the board column of its weak point; the soldiers aim at it.
    engine::NodeRef WeakPoint;

    // The enemy's unit mirror, shared with its model view; null until the view is bound to an enemy.
    std::shared_ptr<BattleUnitModelViewObject> BattleUnitMVO;
    BattleUnitModelViewObject* GetBattleUnitMVO() const { return BattleUnitMVO.get(); }

    // The anchor a skill effect starts from: the centre for CasterCenter and TargetCenter, the top for
    // CasterTop and TargetTop, the bottom for CasterBottom and TargetBottom; an argument-out-of-range error
    // naming "alignment" for any other value. Null while the anchor is not set.
    engine::Node* GetSkillEffectStartPoint(GdsEnumSkillTemplateAlignment alignment) const;

protected:
    // Anchors found in a skeleton body ("Top", "Center", "Bottom"); they take the place of the image body's
    // anchors while set, so they must be cleared when the view is given an image body.
    engine::NodeRef _specialMonsterTop;
    engine::NodeRef _specialMonsterCenter;
    engine::NodeRef _specialMonsterBottom;
};
