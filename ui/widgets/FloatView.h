#pragma once
// A float tip: the small panel shown beside a tapped element (the target). One panel per kind of tip is made
// by the view helper and reused; a fill operation sets its texts and places it beside the target with one of
// nine alignments, kept inside the canvas scaler's reference rectangle.
//
// Placement settles over one frame: the tip is parked out of sight while its layout takes the new texts, and
// LimitInScreen places it once its size is final. Refilling for the same unmoved target keeps the tip where
// it is. At the end of every frame after the one it was placed in, a press of the primary pointer outside the
// target (and, with CanClickThisView, outside the tip) hides it; the back key hides it at once, and so does
// DeleteSelf. Hiding only deactivates the node.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"

class FloatView : public engine::Component {
public:
    // Template fields; any text may be missing (setting it then does nothing).
    engine::NodeRef StarPanel;
    std::vector<engine::NodeRef> Stars;
    engine::Ref<engine::Text> OwnCount;
    engine::Ref<engine::Text> MaxCount;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Desc;
    engine::Ref<engine::Text> UseOfArticlesText;
    engine::Ref<engine::Text> LootInfoText;
    // A press inside the tip itself does not close it.
    bool CanClickThisView = false;

    // Hides every active tip.
    static inline Event<> DeleteSelf;
    // Drops DeleteSelf's subscribers (the soft reload).
    static void ResetStaticFields();

    // The daily skip allowance of bounty orders.
    static constexpr int32_t DailyWantedSkips = 5;

    // Fill operations: each fills the panel and places it beside target.
    // Name and description, each line shown only when its text is not empty.
    void NormalSetData(engine::Node* target, const std::string& name, const std::string& desc,
                       FloatViewAlignmentType alignment, float disX, float disY);
    // Placement only: the template's own components show the content.
    void NotSetData(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY);
    // Name, description, amount held and, for the resources with a cap line, the capacity. Alliance war energy
    // without its two recharge steps in the settings is logged and keeps its description unfilled.
    void ResourceSetData(engine::Node* target, PlayerResourceEnum resource, FloatViewAlignmentType alignment,
                         float disX, float disY);
    void ItemSetData(engine::Node* target, const std::string& itemId, bool showStars, FloatViewAlignmentType alignment,
                     float disX, float disY);
    // The monster's name and its active skill (name, then its description).
    void MonsterSetData(engine::Node* target, const std::string& monsterId, int32_t skillLevel, int32_t casterBaseAtk,
                        FloatViewAlignmentType alignment, float disX, float disY);
    // A missing target or an empty skill id is logged and neither fills nor places.
    void SkillSetData(engine::Node* target, const std::string& skillId, int32_t skillLevel, int32_t casterBaseAtk,
                      int32_t maxHealth, FloatViewAlignmentType alignment, float disX, float disY);
    // The player's bounty order of that type; without one (logged) the tip hides itself.
    void WantedDescSetData(engine::Node* target, int32_t wantedType, FloatViewAlignmentType alignment, float disX,
                           float disY);
    void WantedSkipSetData(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY);
    void ArenaIfoSetData(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY);
    // Title, description, owned and count texts as given.
    void AmBoxSetData(engine::Node* target, const std::string& title, const std::string& desc,
                      const std::string& ownText, const std::string& countText, FloatViewAlignmentType alignment,
                      float disX, float disY);

    // Places the tip beside target (see the file comment); a missing target is logged and leaves the tip as it is.
    void SetViewPos(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY);
    // Waits one frame, then sets the tip's local position from (x0, y0), the point of the target in the tip's
    // parent frame: offset by alignment and distances, clamped into the canvas scaler's reference rectangle
    // (lower bound first; without a scaler, the canvas's own rectangle). An alignment outside the enumeration is an
    // ArgumentOutOfRangeException naming "alignmentType".
    engine::Routine LimitInScreen(engine::Vector3 origin, engine::NodeRef target, FloatViewAlignmentType alignment,
                                  float disX, float disY);
    // Whether the screen point lies in the rectangle, seen through the camera of the tip's canvas; no
    // rectangle is outside.
    bool IsTouchInCollider(engine::Vector2 screenPoint, const engine::Node* rect) const;

    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnEndOfFrame() override;

private:
    engine::Camera* TipCamera() const;

    bool _isNewView = false;  // set at the first end of frame after a placement: from then on a press closes
    engine::NodeRef _target;
    engine::Vector3 _targetWorldPosition;
    engine::RoutineHandle _placement;
    bool _placed = true;  // false from a placement's start until LimitInScreen has set the position
    Event<>::Subscription _deleteSelf;
};
