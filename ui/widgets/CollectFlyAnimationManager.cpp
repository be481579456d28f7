/*
 * Sends icons along curved paths from a source to a target. Flights start between two UI nodes,
 * from a city node to a registered end point, or from a battle drop that first falls and rests.
 * Each start goes through Instance, needs a ResFly settings entry and launches nothing when either
 * is absent. The waiting is done in routines on the manager, which hand each icon to
 * LaunchAlongArc; that tweens the icon and destroys it on arrival.
 */
#include "ui/widgets/CollectFlyAnimationManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

namespace {

// pi / 2 as a float: the angle of every flight whose end does not lie to the right of its start.
constexpr float kUpright = 1.5707964f;

float FlyAngle(engine::Vector3 start, engine::Vector3 end) {
    const float d = end.x - start.x;
    // The limit is the smallest positive float, so zero and negative differences both end here and
    // the division below never sees a zero. The sine of kUpright is 1 and its cosine about 0, so
    // LaunchAlongArc then bends the path almost purely along x.
    if (d < std::numeric_limits<float>::denorm_min()) return kUpright;
    // The arc tangent is taken of the vertical difference alone, then divided by d.
    return std::atan(start.y - end.y) / d;
}

engine::Vector3 Middle(engine::Vector3 start, engine::Vector3 end) { return start + (end - start) * 0.5f; }

engine::Vector3 UniformScale(float scale) { return {scale, scale, scale}; }

}  // namespace

void CollectFlyAnimationManager::OnCreate() {
    Instance = this;
    // The first entry for a FlyType wins; try_emplace ignores later duplicates.
    for (const ::ResFly& entry : ResFly) ResFlyDict.try_emplace(entry.FlyType, entry);
    // Both canvas positions are read once here, and CanvasAdjusted works from these stored values,
    // not from where the canvases are at the time of a flight.
    if (engine::Node* canvas = Canvas1.Get()) _canvas1Vector3 = canvas->Rect().Position();
    if (engine::Node* canvas = Canvas2.Get()) _canvas2Vector3 = canvas->Rect().Position();
}

void CollectFlyAnimationManager::ResetStaticFields() {
    Instance = nullptr;
    PlayerResourceEvent.Clear();
    _playerResourceEnum = PlayerResourceEnum::None;
}

// Returns a pointer into the dictionary, or null for a type without an entry. Callers copy the
// entry before handing it to a routine or callback that outlives the call.
const ::ResFly* CollectFlyAnimationManager::Settings(::FlyType type) const {
    auto it = ResFlyDict.find(type);
    return it == ResFlyDict.end() ? nullptr : &it->second;
}

// ---- End points -----------------------------------------------------------------------------------------------

void CollectFlyAnimationManager::AddEndPosByCityScene(EndPosType type, engine::Node* endTrans) {
    if (!endTrans) return;
    std::vector<engine::NodeRef>& list = _endPosByCitySceneDict[type];
    // Registering a node again moves it to the back of the list instead of adding a second entry,
    // which makes it the preferred end point.
    std::erase_if(list, [endTrans](const engine::NodeRef& entry) { return entry.Get() == endTrans; });
    list.emplace_back(endTrans);
}

void CollectFlyAnimationManager::DeleteEndPosByCityScene(EndPosType type, engine::Node* endTrans) {
    auto it = _endPosByCitySceneDict.find(type);
    if (it == _endPosByCitySceneDict.end()) return;
    // Entries whose node is gone go too: the lookup would skip them anyway.
    std::erase_if(it->second,
                  [endTrans](const engine::NodeRef& entry) { return !entry.Get() || entry.Get() == endTrans; });
}

// The newest registration whose node still exists wins. With A and then B registered, B is
// returned; once B is removed or destroyed, A takes over again. Null means that no live node is
// registered for the type.
engine::Node* CollectFlyAnimationManager::GeTransformByEndType(EndPosType posType) {
    auto it = _endPosByCitySceneDict.find(posType);
    if (it == _endPosByCitySceneDict.end()) return nullptr;
    for (auto entry = it->second.rbegin(); entry != it->second.rend(); ++entry)
        if (engine::Node* node = entry->Get()) return node;
    return nullptr;
}

// Enabling and disabling are paired, so a node serves as an end point only while this component is
// enabled, and the one enabled last is preferred.
void CityCollectEndPos::OnEnable() { CollectFlyAnimationManager::AddEndPosByCityScene(Type, GetNode()); }

void CityCollectEndPos::OnDisable() { CollectFlyAnimationManager::DeleteEndPosByCityScene(Type, GetNode()); }

// ---- The three sources ----------------------------------------------------------------------------------------

engine::Vector3 CollectFlyAnimationManager::CanvasAdjusted(const engine::Node& node) const {
    engine::Vector3 position = node.Rect().Position();
    engine::Canvas* canvas = engine::Canvas::Nearest(&node);
    // A node whose nearest canvas is not Canvas2 is moved by the offset between the two canvases.
    // With Canvas1 at (0, 0, 0) and Canvas2 at (100, 0, 0), a node at (10, 5, 0) yields (110, 5,
    // 0). A node under no canvas keeps its position.
    if (canvas && canvas->GetNode() != Canvas2.Get()) position = position + (_canvas2Vector3 - _canvas1Vector3);
    return position;
}

void CollectFlyAnimationManager::FlyBetweenUi(const engine::Node* rectData, const engine::AssetRef& sprite,
                                              const engine::Node* startTrans, const engine::Node* endTrans,
                                              ::FlyType flyType, const std::optional<::ResFly>& resFly) {
    CollectFlyAnimationManager* manager = Instance.Get();
    std::optional<::ResFly> settings = resFly;
    // Settings passed by the caller take precedence; the table is consulted only when there are
    // none and the type is not Null.
    if (!settings && flyType != ::FlyType::Null && manager) {
        if (const ::ResFly* found = manager->Settings(flyType)) settings = *found;
    }
    if (!manager || !startTrans || !endTrans || !settings) {
        engine::Log::Warning("Miss fly pos or data .");
        return;
    }
    engine::Vector2 size;
    if (rectData) {
        const engine::Rect rect = rectData->Rect().GetRect();
        // The node's own scale is included, but not that of its parents: a rect of 80 by 40 at
        // scale 0.5 gives icons of 40 by 20.
        size = {rect.width * rectData->Rect().localScale.x, rect.height * rectData->Rect().localScale.y};
    }
    const engine::RectTransform& own = manager->GetNode()->Rect();
    // Both ends are converted to the manager's local space because the icons become its children
    // and LaunchAlongArc writes local positions.
    const engine::Vector3 start = own.InverseTransformPoint(manager->CanvasAdjusted(*startTrans));
    const engine::Vector3 end = own.InverseTransformPoint(manager->CanvasAdjusted(*endTrans));
    manager->StartRoutine(manager->FlyRoutine(start, end, sprite, size, *settings));
}

void CollectFlyAnimationManager::CollectResourceInCity(engine::Node* startTrans, PlayerResourceEnum type,
                                                       engine::Object* delegator) {
    // Reset before the switch, so that a gem or an unlisted type leaves None here. FlyRoutine
    // reads this field at each launch and raises PlayerResourceEvent only for a value other than
    // None, here Iron or Food.
    _playerResourceEnum = PlayerResourceEnum::None;
    EndPosType endType = EndPosType::Null;
    switch (type) {
        case PlayerResourceEnum::Gem:
            endType = EndPosType::Gem;
            break;
        case PlayerResourceEnum::Iron:
            _playerResourceEnum = PlayerResourceEnum::Iron;
            endType = EndPosType::Iron;
            break;
        case PlayerResourceEnum::Food:
            _playerResourceEnum = PlayerResourceEnum::Food;
            endType = EndPosType::Food;
            break;
        // An unlisted type keeps EndPosType::Null and therefore flies only if a node is registered
        // under that value.
        default:
            break;
    }
    CollectFlyAnimationManager* manager = Instance.Get();
    engine::Node* endTrans = GeTransformByEndType(endType);
    if (!manager || !endTrans || !startTrans) return;
    const ::ResFly* settings = manager->Settings(::FlyType::BaseResource);
    if (!settings) return;
    engine::Ref<CollectFlyAnimationManager> self(manager);
    engine::NodeRef from(startTrans);
    engine::NodeRef to(endTrans);
    // The icon arrives later, when the manager or either node may be gone, so the callback checks
    // them all again. Start and end are computed there too, and so reflect where the nodes are
    // when the flight begins, not when it was requested.
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(
        type,
        [self, from, to, copy = *settings](const engine::AssetRef& sprite, engine::Object*) {
            CollectFlyAnimationManager* live = self.Get();
            engine::Node* root = ViewHelper::BottomWorldNodeUiRoot();
            if (!live || !from.Get() || !to.Get() || !root) return;
            const engine::Vector3 start = ViewHelper::GetUiLocalPositionForWorldPosition(
                *from.Get(), *root, engine::Vector3{live->XFoodIronOffset, live->YFoodIronOffset, 0.0f});
            const engine::Vector3 end = root->Rect().InverseTransformPoint(to->Rect().Position());
            live->StartRoutine(live->FlyRoutine(start, end, sprite, live->Size, copy));
        },
        delegator);
}

void CollectFlyAnimationManager::BattleSpoilsDropFlyAnimation(const engine::AssetRef& sprite, engine::Vector2 size,
                                                              const engine::Node* endTrans,
                                                              engine::Vector3 monsterCenter,
                                                              engine::Vector3 monsterBottom, bool hasOther,
                                                              bool plusOffset) {
    CollectFlyAnimationManager* manager = Instance.Get();
    engine::Node* root = ViewHelper::BottomWorldNodeUiRoot();
    if (!manager || !endTrans || !root) return;
    // When hasOther is set, the drop is moved sideways so that two calls with opposite plusOffset
    // land apart: with XOffset 30, a monster at x = 100 gives 130 and 70. Centre and bottom shift
    // by the same amount, which keeps the direction of the fall unchanged.
    const float shift = hasOther ? (plusOffset ? manager->XOffset : -manager->XOffset) : 0.0f;
    monsterCenter.x += shift;
    monsterBottom.x += shift;
    // Fixed now, before the fall and the rest; the flight does not follow the target node if it
    // moves in the meantime.
    const engine::Vector3 end = root->Rect().InverseTransformPoint(endTrans->Rect().Position());
    const ::ResFly* settings = manager->Settings(::FlyType::BattleSpoils);
    engine::Node* prototype = manager->TemplateItem.Get();
    // Checked before anything is instantiated, so giving up here leaves no stray node in the
    // scene.
    if (!settings || !prototype) return;

    engine::Node* drop = manager->GetEngine()->Instantiate(*prototype, manager->GetNode());
    drop->SetActive(true);
    if (auto* image = drop->GetComponent<engine::Image>()) image->sprite = sprite;
    PlinthUtils::Utility::SetRectTransformSize(*drop, size);
    ViewHelper::SetWorldUiPositionAndInitialize(*drop, monsterCenter, root);

    // The drop falls from the monster's centre to its feet while it grows from nothing, rests, then flies.
    auto t = std::make_shared<float>(0.0f);
    engine::NodeRef dropRef(drop);
    engine::Ref<CollectFlyAnimationManager> self(manager);
    // The progress value lives in shared storage because the getter and the setter both use it
    // after this function has returned.
    auto tween =
        engine::Tweens::To<float>([t] { return *t; },
                                  [t, dropRef, monsterCenter, monsterBottom](const float& value) {
                                      *t = value;
                                      engine::Node* node = dropRef.Get();
                                      engine::Node* parent = ViewHelper::BottomWorldNodeUiRoot();
                                      if (!node || !parent) return;
                                      // Only the position uses the clamped progress; the scale
                                      // takes the raw value. At a value of 1.1 the drop would sit
                                      // exactly at monsterBottom with a scale of 1.1, not below
                                      // it.
                                      const float step = std::clamp(value, 0.0f, 1.0f);
                                      ViewHelper::SetWorldUiPositionAndInitialize(
                                          *node, monsterCenter + (monsterBottom - monsterCenter) * step, parent);
                                      node->Rect().localScale = UniformScale(value);
                                  },
                                  1.0f, manager->ScaleInterval);
    tween->SetTarget(drop);
    // The rest and the flight follow only when the fall completes. The settings are captured by
    // copy, so this does not depend on the dictionary entry.
    tween->OnComplete([self, dropRef, monsterBottom, end, copy = *settings] {
        if (CollectFlyAnimationManager* live = self.Get())
            live->StartRoutine(live->DropRoutine(dropRef, monsterBottom, end, copy));
    });
}

// ---- Flights --------------------------------------------------------------------------------------------------

void CollectFlyAnimationManager::LaunchAlongArc(engine::Node& icon, engine::Vector3 start, engine::Vector3 end,
                                                engine::Vector3 middle, float angle, const ::ResFly& settings) {
    // Each launch draws its own offset, so icons sharing the same ends and angle spread over
    // different arcs.
    const float r = GetEngine()->GetRandom().Range(settings.MidMinOffset, settings.MidMaxOffset);
    // The control point lies r away from the middle in the direction of the angle. For a flight
    // from (60, 20) to (40, 20) the middle is (50, 20) and the angle kUpright, so r = 30 puts the
    // control point at about (80, 20). A quadratic curve passes halfway between the two at half
    // progress, here near (65, 20).
    const engine::Vector3 control{middle.x + std::sin(angle) * r, middle.y + std::cos(angle) * r, middle.z};
    auto t = std::make_shared<float>(0.0f);
    engine::NodeRef iconRef(&icon);
    auto tween = engine::Tweens::To<float>(
        [t] { return *t; },
        [t, iconRef, start, control, end](const float& value) {
            *t = value;
            if (engine::Node* node = iconRef.Get())
                node->Rect().SetLocalPosition(
                    {Foundation::Utility::GetQuadraticBezierFloat(start.x, control.x, end.x, value),
                     Foundation::Utility::GetQuadraticBezierFloat(start.y, control.y, end.y, value), 0.0f});
        },
        1.0f, settings.FlyInterval);
    tween->SetTarget(&icon);
    // A launched node belongs to its flight: whether it was instantiated for it or handed in, it
    // is destroyed on arrival, so callers must not count on it afterwards.
    tween->OnComplete([iconRef] {
        if (engine::Node* node = iconRef.Get()) node->GetEngine()->Destroy(node);
    });
}

engine::Routine CollectFlyAnimationManager::FlyRoutine(engine::Vector3 start, engine::Vector3 end,
                                                       engine::AssetRef sprite, engine::Vector2 size,
                                                       ::ResFly settings) {
    // Middle and angle are the same for all icons of this flight, so they are worked out once
    // before the loop.
    const engine::Vector3 middle = Middle(start, end);
    const float angle = FlyAngle(start, end);
    for (int32_t i = 0; i < settings.ItemNumber; ++i) {
        // The wait precedes every icon, the first included: with an interval of 0.1 and five
        // items, launches come at roughly 0.1, 0.2 and so on up to 0.5 seconds. An ItemNumber of
        // zero or less launches nothing.
        co_await engine::WaitForSeconds(settings.GenerateItemInterval);
        engine::Node* prototype = TemplateItem.Get();
        // The template is looked up again after each wait; if it has gone, the remaining icons are
        // dropped while those already flying carry on.
        if (!prototype) co_return;
        engine::Node* icon = GetEngine()->Instantiate(*prototype, GetNode());
        icon->SetActive(true);
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = sprite;
        PlinthUtils::Utility::SetRectTransformSize(*icon, size);
        ViewHelper::SetWorldUiPositionAndInitialize(*icon, start, GetNode());
        icon->Rect().localScale = UniformScale(settings.FlyItemScale);
        LaunchAlongArc(*icon, start, end, middle, angle, settings);
        StartupHooks::PlayMultipleSound();
        // Raised once per icon at launch, not on arrival, so five items notify the listeners five
        // times.
        if (_playerResourceEnum != PlayerResourceEnum::None && PlayerResourceEvent.Count() > 0)
            PlayerResourceEvent.Invoke(_playerResourceEnum);
    }
}

// Flies a node that already exists instead of instantiating icons. Its sprite and size stay as
// they were set, and no PlayerResourceEvent is raised.
engine::Routine CollectFlyAnimationManager::FlyNodeRoutine(engine::Vector3 start, engine::Vector3 end,
                                                           engine::NodeRef node, ::ResFly settings) {
    const engine::Vector3 middle = Middle(start, end);
    const float angle = FlyAngle(start, end);
    // The node lands once and is destroyed then, so it flies at most once however many launches are set.
    if (settings.ItemNumber < 1) co_return;
    co_await engine::WaitForSeconds(settings.GenerateItemInterval);
    // The node may have been destroyed during the wait, in which case there is nothing left to
    // fly.
    engine::Node* flying = node.Get();
    if (!flying) co_return;
    ViewHelper::SetWorldUiPositionAndInitialize(*flying, start, GetNode());
    // Replaces the scale the node was left with at the end of its fall.
    flying->Rect().localScale = UniformScale(settings.FlyItemScale);
    LaunchAlongArc(*flying, start, end, middle, angle, settings);
    StartupHooks::PlayMultipleSound();
}

engine::Routine CollectFlyAnimationManager::DropRoutine(engine::NodeRef drop, engine::Vector3 start,
                                                        engine::Vector3 end, ::ResFly settings) {
    // This rest adds to the wait at the start of FlyNodeRoutine: with a StayInterval of 0.5 and a
    // GenerateItemInterval of 0.1, the drop leaves after about 0.6 seconds.
    co_await engine::WaitForSeconds(StayInterval);
    // The flight runs as a separate routine that is not awaited, so the sound below does not wait
    // for the drop to arrive.
    StartRoutine(FlyNodeRoutine(start, end, std::move(drop), settings));
    StartupHooks::PlayBaseSound("Spoils");
}
