/*
 * Draws the current tutorial step over the game and turns the player's touches into finished
 * steps. SetData puts the step into the model, whose announcement leads to Refresh: a waiting step
 * leaves a blank blocking shade, an executing one gets its bar, hole and pointers. Drawing also
 * resolves the step's target node into _target, which the touch handlers read later. Touches in
 * the hole arrive through GestureUtil, touches on the shade through OnBackgroundClick. A finished
 * step goes through CompleteStep and then NextInstruction, in that order, which hands control back
 * to the manager's UpdateState.
 */
#include "features/tutorial/TutorialView.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/PawnCommands.h"
#include "features/tutorial/Tutorial.h"
#include "features/tutorial/TutorialInstruction.h"
#include "features/tutorial/TutorialManager.h"
#include "features/tutorial/UiMaskHole.h"
#include "foundation/I18N.h"
#include "foundation/ui/Clickable.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Raycaster.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/framework/IGuideHandlerTableView.h"
#include "ui/framework/UiManager.h"
#include "ui/params/StoryParams.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/TableView.h"

namespace {

// Turns a collider's world size into overlay units: a box of 1.2 by 0.8 gives a hole of 120 by 80.
constexpr float PixelsPurUnit = 100.0f;
constexpr float CircleHoleScale = 2.5f;
constexpr const char* WholeLayer = "WholeLayer";
constexpr const char* WholeFadeIn = "WholeFadeIn";
constexpr const char* GuideTaskShownKey = "FinishNewbieShowGuideTask";

// Reads the node's own switch, not that of its ancestors, so the result can be handed back to Show
// unchanged. An empty reference counts as hidden.
bool Shown(const engine::NodeRef& ref) {
    engine::Node* node = ref.Get();
    return node && node->ActiveSelf();
}

void Show(const engine::NodeRef& ref, bool show) {
    if (engine::Node* node = ref.Get()) node->SetActive(show);
}

// Unlike the manager's ForcedGuiding, this does not ask for IsGuiding; a current tutorial that is
// forced is enough.
bool ViewForcedTutorial() { return TutorialManager::CurTutorial && TutorialManager::CurTutorial->IsForced(); }

engine::Node* FindNode(std::string_view path) {
    engine::Engine* engine = engine::Engine::Current();
    return engine && !path.empty() ? engine->Find(path) : nullptr;
}

engine::Camera* FindCamera(std::string_view name) {
    engine::Node* node = FindNode(name);
    return node ? node->GetComponent<engine::Camera>() : nullptr;
}

// Depth-first, the node itself first, active or not.
template <class Match>
engine::Node* Search(engine::Node* node, const Match& match) {
    if (!node) return nullptr;
    if (match(*node)) return node;
    for (engine::Node* child : node->Children())
        if (engine::Node* found = Search(child, match)) return found;
    return nullptr;
}

// The walk begins with the node itself, so a component on the node wins over one on an ancestor.
template <class T>
T* InParents(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->Parent())
        if (T* found = n->GetComponent<T>()) return found;
    return nullptr;
}

// The whole text must be a number that fits: "12" gives 12, while "12a", "+3" and an empty text
// give none. A leading minus is accepted, so callers still have to check the range.
std::optional<int32_t> ParsedIndex(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The fallback is static because the function returns a reference, which must stay valid after the
// return.
const std::string& ListKeyOf(const TutorialInstruction& step) {
    static const std::string Default = "default";
    return step.ListKey().empty() ? Default : step.ListKey();
}

// The target node of a step path: "parent/part" searches the parent for the first node whose name contains
// the part; any other path names the node itself.
engine::Node* FindTarget(const std::string& path) {
    // Splits at the last slash: "A/B/Item" looks for "Item" below the node "A/B". A slash at
    // position 0 does not split, so "/Root" is looked up whole. The search tests the parent first,
    // before its children.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return FindNode(path);
    engine::Node* parent = FindNode(std::string_view(path).substr(0, slash));
    if (!parent) return nullptr;
    const std::string part = path.substr(slash + 1);
    return Search(parent, [&](const engine::Node& node) { return node.Name().find(part) != std::string::npos; });
}

// The top and bottom of a node's rectangle, in another node's space.
std::pair<float, float> TopAndBottom(engine::Node& node, engine::Node& space) {
    // The pivot divides the height around the node's position: y 10, height 100 and pivot 0.25
    // give top 85 and bottom -15. The height is added unscaled, so node and space are expected to
    // share one scale.
    const engine::RectTransform& rect = node.Rect();
    const float y = space.Rect().InverseTransformPoint(rect.Position()).y;
    const float height = rect.GetRect().height;
    return {y + (1.0f - rect.pivot.y) * height, y - rect.pivot.y * height};
}

// Scrolls the item's list so that the item is inside the list's viewport.
void ScrollIntoView(engine::Node& item) {
    // Expects the item directly under the content and the content directly under the viewport;
    // with a shorter chain of parents nothing moves. Both rectangles are measured in the space of
    // the viewport's parent, which does not move with the content.
    engine::Node* content = item.Parent();
    engine::Node* viewport = content ? content->Parent() : nullptr;
    engine::Node* space = viewport ? viewport->Parent() : nullptr;
    if (!space) return;
    const auto [viewTop, viewBottom] = TopAndBottom(*viewport, *space);
    const auto [itemTop, itemBottom] = TopAndBottom(item, *space);
    const float topGap = viewTop - itemTop;
    const float bottomGap = viewBottom - itemBottom;
    // With y pointing up, a view top of 300 and an item top of 340 give -40, and the content moves
    // down by 40. A view bottom of -300 and an item bottom of -350 give 50, and it moves up by 50.
    // Both gaps were measured before either move.
    if (topGap < 0) content->Rect().anchoredPosition.y += topGap;
    if (bottomGap > 0) content->Rect().anchoredPosition.y += bottomGap;
}

// The collider's world size, and whether it is a circle.
std::optional<std::pair<engine::Vector2, bool>> ColliderSize(const engine::Node& node) {
    // A mirrored node has a negative scale, hence the absolute values. A circle takes the larger
    // axis: radius 0.4 at scale 2 by 1 gives a diameter of 1.6. A box wins when the node carries
    // both colliders.
    const engine::Vector3 scale = node.Rect().LossyScale();
    if (const auto* box = node.GetComponent<engine::BoxCollider2D>())
        return std::pair{engine::Vector2{box->size.x * std::fabs(scale.x), box->size.y * std::fabs(scale.y)}, false};
    if (const auto* circle = node.GetComponent<engine::CircleCollider2D>()) {
        const float diameter = circle->radius * 2.0f * std::max(std::fabs(scale.x), std::fabs(scale.y));
        return std::pair{engine::Vector2{diameter, diameter}, true};
    }
    return std::nullopt;
}

// Whether a screen point, through the camera at the box's depth, lies inside the pawn's box collider.
bool InsideBox(const engine::Node& pawn, engine::Vector2 screen, const engine::Camera* camera) {
    const auto* box = pawn.GetComponent<engine::BoxCollider2D>();
    if (!box) return false;
    const engine::RectTransform& rect = pawn.Rect();
    // The offset goes through the node's transform, so the box need not be centred on the pawn.
    // The comparison below runs along the world axes and takes no account of rotation.
    const engine::Vector3 centre = rect.TransformPoint({box->offset.x, box->offset.y, 0});
    const engine::Vector3 scale = rect.LossyScale();
    const float halfWidth = box->size.x * std::fabs(scale.x) * 0.5f;
    const float halfHeight = box->size.y * std::fabs(scale.y) * 0.5f;
    engine::Vector3 world;
    if (camera) {
        // A screen point has no depth of its own; using the box centre's depth puts the touch on
        // the box's plane, where it can be compared with the box's edges.
        const float depth = camera->WorldToScreenPoint(centre).z;
        world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    }
    return world.x >= centre.x - halfWidth && world.x <= centre.x + halfWidth && world.y >= centre.y - halfHeight &&
           world.y <= centre.y + halfHeight;
}

int32_t LayerIndex(const engine::Animator& animator, std::string_view name) {
    for (size_t i = 0; i < animator.controller.layers.size(); ++i)
        if (animator.controller.layers[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

// Whether the animator's layer is in the state with normalised time below 1.
bool Playing(const engine::Animator* animator, std::string_view layer, std::string_view state) {
    // A missing animator or layer counts as not playing, so the caller starts the fade-in instead
    // of waiting for it.
    if (!animator) return false;
    const int32_t index = LayerIndex(*animator, layer);
    if (index < 0) return false;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(index);
    return info.IsName(state) && info.normalizedTime < 1.0f;
}

}  // namespace

std::string TutorialView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum TutorialView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// The flags and the time are set before the model, because the model announces the step and
// Refresh reads _isExecute. _setTime starts the step's touch delay. A parameter of another type
// leaves the view as it was.
void TutorialView::SetData(const std::any& param) {
    const std::shared_ptr<TutorialViewParam> record = UiViewParam::ParamAs<TutorialViewParam>(param);
    if (!record) return;
    _isTouchable = false;
    _isExecute = record->IsExecute;
    _setTime = GetEngine() ? GetEngine()->Time() : 0.0;
    ModelView().SetTutorialInstruction(record->Instruction);
}

void TutorialView::Refresh() {
    if (!_isExecute) {
        SwitchViewShowState();
        return;
    }
    const std::shared_ptr<TutorialInstruction> step = ModelView().TutorialInstruction;
    if (!step) return;
    // A step of an optional tutorial with neither bar nor target path has nothing to show, so it
    // completes at once. In a forced tutorial the same step is drawn and waits for a tap on the
    // shade.
    if (!ViewForcedTutorial() && step->BarState() == BarStateEnum::None && step->PosNodePath().empty()) {
        CompleteStep();
        NextInstruction();
        return;
    }
    if (engine::Button* skip = SkipButton.Get()) skip->GetNode()->SetActive(TutorialManager::CanTutorialSkip);
    // The last sibling is drawn on top, so the overlay covers the views opened before it under the
    // same parent.
    if (engine::Node* parent = GetNode()->Parent())
        GetNode()->SetSiblingIndex(static_cast<int>(parent->ChildCount()) - 1);
    RefreshTutorialView(*step);
}

// Blanks the overlay without closing it. Used for a waiting step and between the steps of a forced
// tutorial, so that the player cannot touch the game in the gap.
void TutorialView::SwitchViewShowState() {
    if (engine::Animator* animator = RootAnimator.Get()) {
        animator->SetBool("FadeInBool", false);
        animator->SetInteger("State", -1);
    }
    Show(FingerObject, false);
    Show(ArrowObject, false);
    if (engine::Button* skip = SkipButton.Get()) skip->GetNode()->SetActive(false);
    const std::shared_ptr<TutorialInstruction>& step = ModelView().TutorialInstruction;
    // A step with a drama id gets an opaque background; with any other step, or none, it is fully
    // transparent. RefreshTutorialView sets it transparent again when the step is drawn.
    if (engine::Image* background = BackgroundImage.Get())
        background->color.a = step && !step->DramaId().empty() ? 1.0f : 0.0f;
    // Emptied: no bar and no hole, so the shade blocks every touch until the step is drawn.
    HideContent();
    _target = {};
    _isTouchable = false;
    // Inside the class the member UiMaskHole hides the type of the same name, hence the leading
    // colons.
    if (::UiMaskHole* mask = UiMaskHole.Get()) {
        mask->SetFrameAndHole({}, {0.5f, 0.5f});
        mask->FeatureTouchSwitch(false);
    }
}

// Leaves the bar's button and the hole untouched: RefreshTutorialView resets the button before
// choosing a bar, and callers that need an empty hole set it themselves.
void TutorialView::HideContent() {
    Show(WorldBarUp, false);
    Show(WorldBarDown, false);
    Show(AutoArrangeObject, false);
    Show(FingerObject, false);
    Show(ArrowObject, false);
}

// Hides everything from the previous step first and then builds up the new one. An early return
// for a missing target therefore leaves the bar and an empty hole, never the old target.
void TutorialView::RefreshTutorialView(const TutorialInstruction& step) {
    // 1. Fade-in, pointers, texts, bars.
    if (engine::Image* background = BackgroundImage.Get()) background->color.a = 0.0f;
    engine::Animator* animator = RootAnimator.Get();
    // A fade-in still under way is left to finish; otherwise it is requested and _isFadeIn stays
    // set until OnUpdate sees the animation end.
    if (animator && !Playing(animator, WholeLayer, WholeFadeIn)) {
        animator->SetBool("FadeInBool", true);
        _isFadeIn = true;
    }
    Show(FingerObject, false);
    Show(ArrowObject, false);
    // All three labels get the same translated text, so the choice of bar below decides only which
    // of them is visible.
    const std::string word = I18N::GetString(step.Word());
    for (const engine::Ref<engine::Text>& text : {TextUp, TextDown, AutoArrangeText})
        if (engine::Text* label = text.Get()) label->text = word;
    Show(WorldBarUp, false);
    Show(WorldBarDown, false);
    Show(WorldBarButtonObject, false);
    Show(AutoArrangeObject, false);
    for (const engine::Ref<AsynchronousLoadSpriteComponent>& picture : {NpcUpBar, NpcDownBar, NpcAutoBar})
        if (AsynchronousLoadSpriteComponent* loader = picture.Get()) loader->GetNode()->SetActive(false);

    // 2. The bar of the step and its picture.
    const auto picture = [&](const engine::Ref<AsynchronousLoadSpriteComponent>& ref) {
        // The pictures were all hidden above, so a step without an image path shows its bar
        // without a picture.
        AsynchronousLoadSpriteComponent* loader = ref.Get();
        if (!loader || !step.NpcImagePath() || step.NpcImagePath()->empty()) return;
        loader->GetNode()->SetActive(true);
        loader->LoadSpriteByPath(*step.NpcImagePath());
    };
    switch (step.BarState()) {
        case BarStateEnum::Up:
            Show(WorldBarUp, true);
            picture(NpcUpBar);
            break;
        case BarStateEnum::DownWithoutButton:
            Show(WorldBarDown, true);
            picture(NpcDownBar);
            break;
        case BarStateEnum::Down:
            Show(WorldBarDown, true);
            Show(WorldBarButtonObject, true);
            picture(NpcDownBar);
            break;
        case BarStateEnum::AutoArrange:
            Show(AutoArrangeObject, true);
            picture(NpcAutoBar);
            break;
        case BarStateEnum::None:
            break;
    }
    if (GetNode()->ActiveInHierarchy()) {
        // The bars' sizes depend on the text just set, so the rebuild runs in a delayed call, and
        // only for an active view. The lambda captures this and not step, a reference that need
        // not outlive the method.
        DelayCall(0, [this] {
            for (const engine::NodeRef& ref : {WorldBarUp, WorldBarDown, WorldBarButtonObject})
                if (engine::Node* node = ref.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
        });
    }

    // 3.-4. An empty hole; the touch area takes touches only for a touchable target.
    ::UiMaskHole* mask = UiMaskHole.Get();
    if (mask) {
        mask->SetFrameAndHole({}, {0.5f, 0.5f});
        mask->FeatureTouchSwitch(false);
    }
    // Dropped before any return below, so a touch can never reach the previous step's node.
    // Without a path the step also stays untouchable, which lets a tap on the shade finish it.
    _target = {};
    if (step.PosNodePath().empty()) return;
    // Set before the target is looked up: when a touchable step's target is missing,
    // OnBackgroundClick still refuses to skip the step.
    _isTouchable = step.TargetObjectType() != TargetObjectEnum::None;
    if (mask) mask->FeatureTouchSwitch(_isTouchable);

    // 5.-6. The target and its replacements.
    engine::Node* target = FindTarget(step.PosNodePath());
    // Only a path with an inner slash gives up here. A plain path goes on without a node, because
    // for a pawn it is a board index such as "12", resolved further down.
    if (!target && step.PosNodePath().rfind('/') != std::string::npos && step.PosNodePath().rfind('/') != 0) return;
    // -1 means that the step names no list item. The node found so far must then carry the list's
    // handler; without one the target is lost and the step waits.
    if (target && step.ScrollItemIndex() != -1) {
        auto* handler = target->GetComponent<IGuideHandler>();
        target = handler ? handler->GetNodeByIndex(step.ScrollItemIndex(), ListKeyOf(step)) : nullptr;
    }
    // Row and column must both be given; with just one of them the table node itself remains the
    // target.
    if (target && step.TableGridViewItemRow() != -1 && step.TableGridViewItemCol() != -1) {
        auto* handler = target->GetComponent<IGuideHandlerTableView>();
        target = handler ? handler->GetNodeByRowAndCol(step.TableGridViewItemRow(), step.TableGridViewItemCol(),
                                                       ListKeyOf(step))
                         : nullptr;
    }
    // Here the name must match exactly, whereas FindTarget accepts a part of it. The target itself
    // is tested too, before its descendants.
    if (target && !step.SubNodeName().empty())
        target = Search(target, [&](const engine::Node& node) { return node.Name() == step.SubNodeName(); });

    // 7. By kind.
    switch (step.TargetObjectType()) {
        case TargetObjectEnum::Pawn: {
            // Replaces whatever the earlier lookups found: the path "12" means the pawn at board
            // index 12. No board, no number or no pawn there leaves no target.
            GateView* gate = GateView::Instance();
            const std::optional<int32_t> index = ParsedIndex(step.PosNodePath());
            PawnView* pawn = gate && index ? gate->GetPawnViewFromIndex(*index) : nullptr;
            target = pawn ? pawn->GetNode() : nullptr;
            break;
        }
        case TargetObjectEnum::ScrollItem:
            // Must happen before the target's position is read below, or the hole would be cut
            // where the item was before scrolling.
            if (target) ScrollIntoView(*target);
            break;
        case TargetObjectEnum::TableGridViewItem:
            if (target && step.MoveToIndex())
                if (TableView* table = InParents<TableView>(target)) {
                    // Unrestricted movement keeps the list's edges from pulling the content back
                    // after it is moved to the row. This view does not restore the earlier
                    // movement type.
                    table->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
                    table->CalCellIndex(false, step.TableGridViewItemRow(), false);
                }
            break;
        default:
            break;
    }
    // 8. No target: the hole stays empty and the step keeps waiting.
    if (!target) return;
    _target = engine::NodeRef(target);

    // 9. The target's point on the overlay, through its scene's camera and back through the UI camera.
    engine::Vector3 world = target->Rect().Position();
    const engine::Scene* scene = target->GetScene();
    const std::string sceneName = scene ? scene->Name() : std::string();
    // The order matters: the scene's name decides first, and only outside the three named scenes
    // does a path containing "Canvas2" mean that the position is used without conversion.
    const char* cameraName = sceneName == "Battle"                                 ? "BattleCamera"
                             : sceneName == "City"                                 ? "CityCamera"
                             : sceneName == "Map"                                  ? "MapCamera"
                             : target->Path().find("Canvas2") != std::string::npos ? nullptr
                                                                                   : "UICamera";
    if (cameraName) {
        const engine::Camera* camera = FindCamera(cameraName);
        const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : engine::Vector3{};
        const engine::Camera* uiCamera = FindCamera("UICamera2");
        world = uiCamera ? uiCamera->ScreenToWorldPoint(screen) : engine::Vector3{};
    }
    // Only the hole uses the mask's local point; the pointers below start again from world, since
    // they have a different parent.
    const engine::Vector3 point = mask ? mask->TransPointToCenterLocal(world) : world;

    // 10. The hole's rectangle: a collider's bounds for scene objects, the target's rectangle otherwise; doubled
    // towards the swap partner.
    engine::Vector2 size;
    engine::Vector2 pivot{0.5f, 0.5f};
    // Scene objects are measured by their collider and keep the centred pivot. A box of 1 by 1
    // gives 100 by 100; a circle of diameter 0.8 gives 80, enlarged by 2.5 to 200.
    if (step.TargetObjectType() == TargetObjectEnum::Pawn || step.TargetObjectType() == TargetObjectEnum::Clickable) {
        if (const auto collider = ColliderSize(*target)) {
            size = collider->first * PixelsPurUnit;
            if (collider->second) size = size * CircleHoleScale;
        }
    } else {
        size = target->Rect().GetRect().Size();
        pivot = target->Rect().pivot;
    }
    // x and y hold the position of the pivot, not of a corner, which is why the pivot is passed to
    // the mask along with the rectangle.
    engine::Rect hole{point.x, point.y, size.x, size.y};
    // Shifting by half the old size keeps the pawn's own cell covered: with a centred pivot, x 40
    // and width 100 span -10 to 90; x 90 and width 200 span -10 to 190. Down does the same towards
    // larger y, the side of the partner that PawnAction picks.
    if (step.PawnDir() == PawnDirEnum::Right) {
        hole.x += hole.width * 0.5f;
        hole.width *= 2.0f;
    } else if (step.PawnDir() == PawnDirEnum::Down) {
        hole.y += hole.height * 0.5f;
        hole.height *= 2.0f;
    }

    // 11. The hole, and the auto-arranged bar beside it once laid out.
    if (mask) mask->SetFrameAndHole(hole, step.IsTransparent(), pivot);
    // The bar's height enters its position, so placing it waits for the delayed call, queued after
    // the layout rebuild above.
    if (step.BarState() == BarStateEnum::AutoArrange) DelayCall(0, [this] { PlaceAutoArrangeBar(); });

    // 12. Pointers on the target, the animator's state, no forwarded tap yet.
    Show(FingerObject, step.AnimType() == AnimStateEnum::Finger);
    Show(ArrowObject, step.AnimType() == AnimStateEnum::Arrow);
    // The arrow reuses the position computed in the finger's parent, so both are expected under
    // the same parent; without a finger neither is moved. z is set to 0 to keep them in the
    // parent's plane.
    if (engine::Node* finger = FingerObject.Get()) {
        engine::Node* parent = finger->Parent();
        engine::Vector3 local = parent ? parent->Rect().InverseTransformPoint(world) : world;
        local.z = 0;
        finger->Rect().SetLocalPosition(local);
        if (engine::Node* arrow = ArrowObject.Get()) {
            arrow->Rect().SetLocalPosition(local);
            arrow->Rect().pivot = pivot;
        }
    }
    if (animator) animator->SetInteger("State", step.AnimState());
    // Forced tutorials count only a tap on CurClickable, so a tap forwarded for the previous step
    // must not carry over to this one.
    TutorialManager::CurClickable = {};
}

// Puts the bar on the side of the hole that has more room: below a hole at or above the parent's
// middle, above a lower one.
void TutorialView::PlaceAutoArrangeBar() {
    engine::Node* bar = AutoArrangeObject.Get();
    ::UiMaskHole* mask = UiMaskHole.Get();
    engine::Node* hole = mask ? mask->MaskHoleRectTransform.Get() : nullptr;
    engine::Node* parent = bar ? bar->Parent() : nullptr;
    if (!hole || !parent) return;
    const engine::Rect holeRect = hole->Rect().GetRect();
    // The hole's pivot changes with the target, so the rectangle's centre is used instead of the
    // node's position.
    const engine::Vector2 centre = holeRect.Center();
    const float holeY = parent->Rect().InverseTransformPoint(hole->Rect().TransformPoint({centre.x, centre.y, 0})).y;
    const float barHeight = bar->Rect().GetRect().height;
    engine::Vector3 position = bar->Rect().LocalPosition();
    // The result is the y of the bar's top edge. With offset 20, hole height 100 and bar height
    // 200, a hole at 300 gives 230. A hole at -300 gives -30, so the bar ends at -230, 20 above
    // the hole's top at -250.
    position.y = holeY >= 0 ? holeY - holeRect.height / 2 - WorldBarOffset
                            : holeY + holeRect.height / 2 + WorldBarOffset + barHeight;
    bar->Rect().SetLocalPosition(position);
}

// Must come before NextInstruction: the log entry's guide id is built from the manager's step
// index, and the manager waits for IsCurStepComplete before it ends a tutorial. While a drama is
// showing, no entry is sent from here.
void TutorialView::CompleteStep() {
    if (!TutorialManager::IsDramaShowing) TutorialManager::UploadTutorialLog("", false, std::nullopt, std::nullopt);
    TutorialManager::IsCurStepComplete = true;
}

// The overlay is blanked or closed before UpdateState, which may dispatch the next step at once;
// doing it afterwards could wipe the new step. A forced tutorial keeps the blocking shade between
// steps, an optional one frees the screen.
void TutorialView::NextInstruction() {
    if (ViewForcedTutorial())
        SwitchViewShowState();
    else
        CloseMethod();
    if (TutorialManager* manager = TutorialManager::Instance()) manager->UpdateState(TutorialStepEventEnum::None);
}

// A tap has no direction or start point, so placeholders are passed along with tap set to true.
// Without a step the view closes itself, but only when no guide is running.
void TutorialView::OnTouchInHole() {
    if (const std::shared_ptr<TutorialInstruction> step = ModelView().TutorialInstruction) {
        DispatchTouchEvent(step->TargetObjectType(), DragDirection::Up, {}, true);
        return;
    }
    if (!TutorialManager::IsGuiding) CloseMethod();
}

void TutorialView::OnDragInHole(DragDirection direction, engine::Vector2 startPosition) {
    if (const std::shared_ptr<TutorialInstruction> step = ModelView().TutorialInstruction)
        DispatchTouchEvent(step->TargetObjectType(), direction, startPosition, false);
}

// A target that is gone, lacks the expected component or cannot be pressed returns before
// CompleteStep, so the step keeps waiting. Only pawns tell a tap from a drag; for the other kinds
// a drag in the hole acts like a tap.
void TutorialView::DispatchTouchEvent(TargetObjectEnum kind, DragDirection direction, engine::Vector2 start, bool tap) {
    engine::Node* target = _target.Get();
    if (!target) return;
    switch (kind) {
        case TargetObjectEnum::Clickable: {
            auto* clickable = target->GetComponent<Clickable>();
            if (!clickable) return;
            CompleteStep();
            // Set before the event, because during a forced tutorial scene objects compare the tap
            // with CurClickable.
            TutorialManager::CurClickable = engine::Ref<Clickable>(clickable);
            Clickable::ClickEvent.Invoke(clickable);
            break;
        }
        case TargetObjectEnum::Button:
        case TargetObjectEnum::ScrollItem:
        case TargetObjectEnum::TableGridViewItem: {
            auto* button = target->GetComponent<engine::Button>();
            if (!button || !button->IsInteractable()) return;
            // Completed before the press, so that anything the button's listeners start already
            // finds the step complete.
            CompleteStep();
            button->onClick.Invoke();
            break;
        }
        case TargetObjectEnum::Toggle: {
            auto* toggle = target->GetComponent<FixedNativeBugToggle>();
            if (!toggle) return;
            CompleteStep();
            // Switches on and never back: a toggle that is already on stays on, and the step still
            // advances.
            toggle->set_isOn(true);
            break;
        }
        case TargetObjectEnum::Pawn:
            // Returns without the shared ending below, since PawnAction may reject the gesture and
            // otherwise finishes the step itself.
            PawnAction(direction, start, tap);
            return;
        default:
            return;
    }
    // Forgotten at once, so a second touch cannot press the same target again before another step
    // is drawn.
    _target = {};
    NextInstruction();
}

// Plays the step's move on the board: a trigger by tap when the step has no direction, otherwise a
// swap by drag. A gesture that does not fit returns without effect, and the player can try again.
void TutorialView::PawnAction(DragDirection direction, engine::Vector2 start, bool tap) {
    const std::shared_ptr<TutorialInstruction> step = ModelView().TutorialInstruction;
    engine::Node* target = _target.Get();
    PawnView* pawn = target ? target->GetComponent<PawnView>() : nullptr;
    GateView* gate = GateView::Instance();
    if (!step || !pawn) return;
    const int32_t index = pawn->Index();
    if (step->PawnDir() == PawnDirEnum::None) {
        // Only a tap triggers: a drag, whatever its direction, does nothing.
        if (!tap) return;
        CompleteStep();
        PawnTriggerCommand command(index);
        GateView::UpdateState(&command);
        NextInstruction();
        return;
    }
    if (tap) return;
    int32_t partner = 0;
    PawnView* judged = pawn;
    if (step->PawnDir() == PawnDirEnum::Right) {
        // A drag across the pair's axis is ignored; along the axis both directions count, because
        // either pawn may be dragged onto the other.
        if (direction == DragDirection::Up || direction == DragDirection::Down) return;
        partner = index + 1;
        // The drag must begin on the pawn that moves in its direction. For pawn 12 the partner is
        // 13: a drag to the right has to start on 12, one to the left on 13.
        if (direction == DragDirection::Left) judged = gate ? gate->GetPawnViewFromIndex(partner) : nullptr;
    } else {
        if (direction == DragDirection::Left || direction == DragDirection::Right) return;
        // The vertical partner lies one row width lower in index. An upward drag starts on the
        // step's pawn, a downward one on the partner.
        partner = index - PawnsData::Width;
        if (direction == DragDirection::Down) judged = gate ? gate->GetPawnViewFromIndex(partner) : nullptr;
    }
    // Every board cell is a partner, 0 included.
    if (partner < 0 || partner >= PawnsData::ElementCount || !judged) return;
    // The hole spans both cells, so being inside it is not enough; the start point must lie in the
    // box of the pawn judged above.
    if (!InsideBox(*judged->GetNode(), start, FindCamera("BattleCamera"))) return;
    // Whichever pawn was dragged, the command names the step's pawn first and its partner second.
    PawnsExchangeCommand command(index, partner);
    GateView::UpdateState(&command);
    CompleteStep();
    NextInstruction();
}

void TutorialView::OnBackgroundClick() {
    const std::shared_ptr<TutorialInstruction> step = ModelView().TutorialInstruction;
    // A waiting step is not drawn yet: the shade only blocks.
    if (!step || !_isExecute || _isTouchable) return;
    const double now = GetEngine() ? GetEngine()->Time() : 0.0;
    // The delay counts from SetData. With a delay of 2 and a step set at 10.0, a tap at 11.5 is
    // ignored and one at 12.0 is accepted; a delay of 0 accepts the first tap.
    if (step->TouchDelayTime() > 0 && now - _setTime < step->TouchDelayTime()) return;
    CompleteStep();
    NextInstruction();
}

// Hides the pointers while the dialogue is open and remembers which were visible, so that
// declining restores exactly the earlier picture.
void TutorialView::OnSkipButtonClick() {
    _fingerShown = Shown(FingerObject);
    _arrowShown = Shown(ArrowObject);
    Show(FingerObject, false);
    Show(ArrowObject, false);
    // The view may be gone by the time the player answers, so both callbacks hold a reference that
    // they check before use, not a bare this.
    const engine::Ref<TutorialView> self(this);
    ViewHelper::ShowCommonDialogue(
        I18N::GetString("common_dialogue_title"), I18N::GetString("confirm_skip_tutorial"),
        I18N::GetString("confirm_btn_skip_all"), I18N::GetString("cancle_btn_continu_tutorial"), false,
        [self] {
            if (TutorialView* view = self.Get()) view->ModelView().SkipAllForcedTutorial();
        },
        [self] {
            TutorialView* view = self.Get();
            if (!view) return;
            Show(view->FingerObject, view->_fingerShown);
            Show(view->ArrowObject, view->_arrowShown);
        });
}

// Runs after the forced tutorials were skipped and opens the player's guide task, if there is one.
// Without a loaded player or a task id nothing is stored or shown.
void TutorialView::TutorialSkip() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->GuideTaskDic || user->GuideTaskDic->GuideTaskId.empty()) return;
    if (engine::Settings* settings = engine::Engine::CurrentSettings()) {
        // The player's id ends the key, so players sharing a device have separate marks. If saving
        // fails, it is logged and the task view opens all the same.
        settings->SetString(std::string(GuideTaskShownKey) + user->Id, "1");
        if (!settings->Save()) engine::Log::Error("TutorialView: the stored settings could not be written.");
    }
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("NewGuideTaskMainView", std::any(user->GuideTaskDic->GuideTaskId));
}

void TutorialView::OnUpdate() {
    if (!_isFadeIn) return;
    engine::Animator* animator = RootAnimator.Get();
    const int32_t layer = animator ? LayerIndex(*animator, WholeLayer) : -1;
    // Without an animator or the layer the end could never be observed, so the flag is cleared
    // here.
    if (layer < 0) {
        _isFadeIn = false;
        return;
    }
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
    // While the layer is still in another state the flag stays set; only the fade-in state played
    // to its end clears it.
    if (info.IsName(WholeFadeIn) && info.normalizedTime >= 1.0f) _isFadeIn = false;
}

// The handlers capture this and live only while the view is enabled, so a hidden overlay does not
// react to gestures or tutorial events.
void TutorialView::BeforeBaseOnEnable() {
    _clickSubscription = GestureUtil::OnClick.Subscribe([this] { OnTouchInHole(); });
    _dragSubscription = GestureUtil::OnDragged.Subscribe(
        [this](DragDirection direction, engine::Vector2 start) { OnDragInHole(direction, start); });
    _skipSubscription = TutorialManager::OnTutorialSkip.Subscribe([this] { TutorialSkip(); });
    _completeSubscription = TutorialManager::OnTutorialComplete.Subscribe([this] { CloseMethod(); });
    // The token check prevents a second listener, which would open the skip dialogue twice for one
    // press.
    if (engine::Button* skip = SkipButton.Get(); skip && !_skipButtonToken)
        _skipButtonToken = skip->onClick.AddListener([this] { OnSkipButtonClick(); });
}

void TutorialView::BeforeBaseOnDisable() {
    _clickSubscription.Reset();
    _dragSubscription.Reset();
    _skipSubscription.Reset();
    _completeSubscription.Reset();
    if (engine::Button* skip = SkipButton.Get(); skip && _skipButtonToken)
        skip->onClick.RemoveListener(_skipButtonToken);
    // 0 means that no listener is attached, which lets the next enabling add it again.
    _skipButtonToken = 0;
    HideContent();
}

void TutorialView::RegisterType() {
    auto& type = RegisterScreenType<TutorialView>("TutorialView");
    // Added to the phases the screen registration already set; without it OnUpdate would not run
    // and _isFadeIn would stay set.
    type.phases |= engine::PhaseUpdate;
    engine::AddField(type, "UiMaskHole", &TutorialView::UiMaskHole);
    engine::AddField(type, "TextUp", &TutorialView::TextUp);
    engine::AddField(type, "TextDown", &TutorialView::TextDown);
    engine::AddField(type, "AutoArrangeText", &TutorialView::AutoArrangeText);
    engine::AddField(type, "WorldBarUp", &TutorialView::WorldBarUp);
    engine::AddField(type, "WorldBarDown", &TutorialView::WorldBarDown);
    engine::AddField(type, "WorldBarButtonObject", &TutorialView::WorldBarButtonObject);
    engine::AddField(type, "AutoArrangeObject", &TutorialView::AutoArrangeObject);
    engine::AddField(type, "ArrowObject", &TutorialView::ArrowObject);
    engine::AddField(type, "FingerObject", &TutorialView::FingerObject);
    engine::AddField(type, "RootAnimator", &TutorialView::RootAnimator);
    engine::AddField(type, "BackgroundImage", &TutorialView::BackgroundImage);
    engine::AddField(type, "WorldBarOffset", &TutorialView::WorldBarOffset);
    engine::AddField(type, "SkipButton", &TutorialView::SkipButton);
    engine::AddField(type, "NpcAutoBar", &TutorialView::NpcAutoBar);
    engine::AddField(type, "NpcUpBar", &TutorialView::NpcUpBar);
    engine::AddField(type, "NpcDownBar", &TutorialView::NpcDownBar);
    // Registered by name for the engine to call; the shade's tap has no subscription in
    // BeforeBaseOnEnable, unlike the skip button.
    engine::AddMethod(type, "OnBackgroundClick", &TutorialView::OnBackgroundClick);
    engine::AddMethod(type, "OnSkipButtonClick", &TutorialView::OnSkipButtonClick);
}
