/*
 * Stateless helpers over engine objects; their effects land on the objects and references passed
 * in or on the current engine. Functions that take a Ref or NodeRef resolve it anew on each call,
 * while those that take a plain node or view reference rely on the caller for a live object.
 * Helpers that need the application or a scene go through Engine::Current() and fall back to a
 * neutral result (null, false, 0, empty text) without an engine. Loading a template by address
 * ends in the same InstantiateTemplate that direct callers use.
 */
#include "foundation/PlinthUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Exceptions.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace PlinthUtils {

// Narrows back to float before formatting, because the digits are the shortest that identify a
// value of the given type. A float 0.1 arrives widened to about 0.100000001490116 and would print
// that tail as a double; as a float it prints "0.1". The shortest form of a float fits well within
// the buffer, and to_chars adds no terminator, so the string is built from the end pointer.
std::string Utility::FloatText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<float>(value));
    return std::string(buffer, result.ptr);
}

void Utility::SetTextContent(const engine::Ref<engine::Text>& text, std::string_view contents) {
    if (engine::Text* t = text.Get()) t->text = std::string(contents);
}

void Utility::SetTextContent(const engine::Ref<engine::AdvancedText>& text, std::string_view contents) {
    if (engine::AdvancedText* t = text.Get()) t->text = std::string(contents);
}

void Utility::SetImageSprite(const engine::Ref<engine::Image>& image, const engine::AssetRef& sprite) {
    if (engine::Image* i = image.Get()) i->sprite = sprite;
}

void Utility::SetSlider(const engine::Ref<engine::Slider>& slider, float number) {
    if (engine::Slider* s = slider.Get()) s->SetValue(number);
}

void Utility::SetInteractable(const engine::Ref<engine::Button>& button, bool clickable) {
    if (engine::Button* b = button.Get()) b->interactable = clickable;
}

void Utility::SetActive(const engine::NodeRef& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

EventToken Utility::AddButtonClickListener(const engine::Ref<engine::Button>& button,
                                           std::function<void()> clickAction) {
    engine::Button* b = button.Get();
    // A missing button gives a default token, since nothing was registered.
    return b ? b->onClick.AddListener(std::move(clickAction)) : EventToken{};
}

void Utility::RemoveButtonClickListener(const engine::Ref<engine::Button>& button, EventToken clickAction) {
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(clickAction);
}

void Utility::SetRedPointTextContext(const engine::Ref<engine::Text>& text, int32_t num) {
    // 99 prints "99" and 100 prints "99+". Zero and negative counts are printed as they are;
    // hiding the badge is up to the caller.
    SetTextContent(text, num < 100 ? std::to_string(num) : std::string("99+"));
}

void Utility::ShowNodeCount(const std::vector<engine::NodeRef>* nodes, int32_t showNumber) {
    if (!nodes) return;
    // The index is compared as a signed number, so a negative showNumber hides every node instead
    // of turning into a huge unsigned limit. With five nodes and showNumber 2, nodes 0 and 1 are
    // shown; 9 shows all five.
    for (size_t i = 0; i < nodes->size(); ++i) SetActive((*nodes)[i], static_cast<int64_t>(i) < showNumber);
}

void Utility::ShowOneNode(const std::vector<engine::NodeRef>* nodes, int32_t index) {
    if (!nodes) return;
    // An index outside the list, such as -1, matches no node and so hides them all; unlike
    // PanelGroupShow it does not throw.
    for (size_t i = 0; i < nodes->size(); ++i) SetActive((*nodes)[i], static_cast<int64_t>(i) == index);
}

void Utility::PanelGroupShow(const std::vector<engine::NodeRef>& panels, int32_t index) {
    for (const auto& panel : panels) SetActive(panel, false);
    // The check comes after the loop, so a bad index leaves every panel hidden when the exception
    // reaches the caller. An empty list throws for any index.
    if (index < 0 || static_cast<size_t>(index) >= panels.size()) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    SetActive(panels[static_cast<size_t>(index)], true);
}

void Utility::SetCanvasGroupShow(engine::CanvasGroup& canvasGroup, bool show) {
    canvasGroup.alpha = show ? 1.0f : 0.0f;
    canvasGroup.interactable = show;
    canvasGroup.blocksRaycasts = show;
}

void Utility::ButtonApplyToggle(const std::vector<engine::Ref<engine::Button>>& buttons, int32_t index,
                                engine::Color normalColor, engine::Color selectColor, bool isNeedColor) {
    // Colours the first text found under the button; a button without one is left unpainted.
    auto paint = [isNeedColor](engine::Button* button, engine::Color color) {
        if (!isNeedColor) return;
        if (auto* label = button->GetNode()->GetComponentInChildren<engine::Text>()) label->color = color;
    };
    // Resets the whole group first, so the previously selected button needs no tracking. The
    // selected one is painted twice, normalColor here and selectColor below. Missing buttons are
    // skipped but still take up an index.
    for (const auto& ref : buttons) {
        engine::Button* button = ref.Get();
        if (!button) continue;
        button->interactable = true;
        paint(button, normalColor);
    }
    if (index < 0 || static_cast<size_t>(index) >= buttons.size()) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    if (engine::Button* selected = buttons[static_cast<size_t>(index)].Get()) {
        selected->interactable = false;
        paint(selected, selectColor);
    }
}

namespace {

// The components of type T under `parent` (itself included) whose nodes are active in the hierarchy.
template <class T>
std::vector<T*> ActiveUnder(engine::Node& parent) {
    std::vector<T*> found;
    // The false leaves out components on inactive nodes, so a node hidden during a fade keeps its
    // old alpha until a later call finds it active.
    parent.GetComponentsInChildren<T>(found, false);
    return found;
}

}  // namespace

void Utility::SetSpriteRendererChildrenAlpha(engine::Node& parent, float a) {
    for (auto* renderer : ActiveUnder<engine::SpriteRenderer>(parent)) renderer->color.a = a;
}

void Utility::SetTextMeshChildrenAlpha(engine::Node& parent, float a) {
    for (auto* text : ActiveUnder<engine::TextMesh>(parent)) text->color.a = a;
}

void Utility::SetMeshRendererChildrenAlpha(engine::Node& parent, float a) {
    for (auto* renderer : ActiveUnder<engine::MeshRenderer>(parent)) {
        const engine::MaterialPtr& material = renderer->GetMaterial();
        // Reads the whole colour and writes it back, because the material takes a full colour and
        // only the alpha may change.
        engine::Color color = material->GetColor("_Color");
        color.a = a;
        material->SetColor("_Color", color);
    }
}

void Utility::SetMaterial(engine::Node& root, const engine::MaterialPtr& material) {
    for (auto* image : ActiveUnder<engine::Image>(root)) image->material = material;
}

bool Utility::CheckAnimationStateProgress(const engine::Ref<engine::Animator>& animator, std::string_view stateName,
                                          float normalizedTime, int32_t layerIndex) {
    const engine::Animator* a = animator.Get();
    if (!a || stateName.empty()) return false;
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(layerIndex);
    // Both conditions look at the same snapshot of the state, so progress made in another state
    // never counts.
    return info.IsName(stateName) && info.normalizedTime >= normalizedTime;
}

namespace {

// The first refresh of a recycling view initialises it; later ones set the count and refill the shown items.
template <class View, class Init>
void RefreshView(View& view, int32_t count, bool resetPos, Init init) {
    // The init step is passed in because each kind of view has its own init call and arguments. It
    // already receives the count, so the first call returns without setting it again, and resetPos
    // has no effect on that call.
    if (!view.ListViewInited()) {
        init();
        return;
    }
    // The count is set before the refresh so that the shown items are refilled against the new
    // data length.
    view.SetListItemCount(count, resetPos);
    view.RefreshAllShownItem();
}

}  // namespace

void Utility::LoopListRefresh(engine::LoopListView& listView, engine::LoopListView::ItemFactory onGetItemByIndex,
                              int32_t count, bool resetPos,
                              const engine::LoopListViewInitParam* loopListViewInitParam) {
    // The lambda captures by reference and moves the factory out, which works because RefreshView
    // runs it at most once and before returning. On later calls it does not run, and the factory
    // passed in is dropped.
    RefreshView(listView, count, resetPos,
                [&] { listView.InitListView(count, std::move(onGetItemByIndex), loopListViewInitParam); });
}

void Utility::ListViewRefresh(const engine::Ref<engine::LoopListView>& listView2,
                              engine::LoopListView::ItemFactory onGetItemByIndex, int32_t count, bool resetPos) {
    engine::LoopListView* view = listView2.Get();
    // The negative count is stopped here; LoopListRefresh itself passes any count on to the view.
    if (!view || count < 0) return;
    LoopListRefresh(*view, std::move(onGetItemByIndex), count, resetPos);
}

void Utility::LoopGridRefresh(engine::LoopGridView& gridView, engine::LoopGridView::ItemFactory onGetItemByRowColumn,
                              int32_t count, bool resetPos) {
    RefreshView(gridView, count, resetPos, [&] { gridView.InitGridView(count, std::move(onGetItemByRowColumn)); });
}

void Utility::LoopStaggeredGridRefresh(engine::LoopStaggeredGridView& staggeredGridView,
                                       engine::LoopStaggeredGridView::ItemFactory onGetStaggeredItemByIndex,
                                       int32_t count, const engine::StaggeredGridLayoutParam& param, bool resetPos) {
    RefreshView(staggeredGridView, count, resetPos,
                [&] { staggeredGridView.InitListView(count, param, std::move(onGetStaggeredItemByIndex)); });
}

void Utility::SetRectTransformSize(engine::Node& rectTransform, engine::Vector2 size) {
    rectTransform.Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rectTransform.Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

void Utility::SetRectTransform(engine::Node& rectTransform, float x, float y, float w, float h) {
    SetRectTransformSize(rectTransform, {w, h});
    SetPosition(rectTransform, "xy", true, {x, y});
}

void Utility::SetPosition(engine::Node& targetTransform, std::string_view axis, bool isLocal,
                          const std::vector<float>& positions) {
    engine::RectTransform& rect = targetTransform.Rect();
    // Starts from the current position so that axes not named keep their value: "xz" with {3, 7}
    // on (1, 2, 5) gives (3, 2, 7).
    engine::Vector3 position = isLocal ? rect.LocalPosition() : rect.Position();
    for (size_t i = 0; i < positions.size(); ++i) {
        // Running past the end of the axis text yields a zero character, which falls into the
        // default case and throws. Letters beyond the positions are ignored, and a repeated letter
        // takes the last value.
        const char letter = i < axis.size() ? axis[i] : '\0';
        switch (letter) {
            case 'x':
                position.x = positions[i];
                break;
            case 'y':
                position.y = positions[i];
                break;
            case 'z':
                position.z = positions[i];
                break;
            default:
                throw ArgumentOutOfRangeException("axis");
        }
    }
    // Written once after the loop, so an exception above leaves the node where it was.
    if (isLocal) {
        rect.SetLocalPosition(position);
    } else {
        rect.SetPosition(position);
    }
}

engine::Vector2 Utility::GetAnchoredPosition(const engine::Component& component) {
    return component.GetNode()->Rect().anchoredPosition;
}

engine::Vector2 Utility::World2Ui(const engine::Camera& sceneCamera, const engine::Camera* uiCamera,
                                  engine::Vector3 worldPos, const engine::Node& uiParent) {
    const engine::Vector3 screen = sceneCamera.WorldToScreenPoint(worldPos);
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(uiParent.Rect(), {screen.x, screen.y}, uiCamera,
                                                                     local);
    return local;
}

float Utility::Angle360(engine::Vector2 vector2) {
    const float length = vector2.Magnitude();
    float degrees = 0;
    if (length >= 1e-15f) {
        // Rounding can push the ratio slightly past 1 or -1, where acos would return NaN, hence
        // the clamp.
        const float cosine = std::clamp(vector2.x / length, -1.0f, 1.0f);
        degrees = std::acos(cosine) * 57.29578f;
    }
    // acos covers only 0 to 180 degrees, so the sign of y chooses the half. (0, 1) gives 90; (0,
    // -1) also has cosine 0 but gives 360 - 90 = 270; (-1, 0) gives 180 by the second branch.
    return vector2.y > 0 ? degrees : 360.0f - degrees;
}

void Utility::SetParentAndInitialize(engine::Component& component, engine::Node* parent,
                                     engine::Vector3 localPosition) {
    SetParentAndInitialize(*component.GetNode(), parent, localPosition);
}

void Utility::SetParentAndInitialize(engine::Node& node, engine::Node* parent, engine::Vector3 localPosition) {
    // Attached first, because the local values set below are relative to the new parent.
    node.SetParent(parent, false);
    node.Rect().SetLocalPosition(localPosition);
    node.Rect().localScale = {1.0f, 1.0f, 1.0f};
    node.Rect().localEulerAngles = {};
}

void Utility::DestroyAllChildren(engine::Node& root) {
    // Prefers the engine the node belongs to and uses the current one when the node has none.
    engine::Engine* engine = root.GetEngine() ? root.GetEngine() : engine::Engine::Current();
    for (engine::Node* child : root.Children()) {
        child->SetParent(nullptr, true);
        if (engine) engine->Destroy(child);
    }
}

engine::Node* Utility::GetNode(engine::NodeRef& go, std::string_view name) {
    // A live cached node is returned as it is: neither its name nor its active state is checked
    // again.
    if (engine::Node* node = go.Get()) return node;
    engine::Engine* engine = engine::Engine::Current();
    engine::Node* found = engine ? engine->Find(name) : nullptr;
    // An inactive match counts as not found. The null is stored too, so the next call searches
    // again and can pick the node up once it is active.
    if (found && !found->ActiveInHierarchy()) found = nullptr;
    go = found;
    return found;
}

int32_t Utility::GetTimeZone() {
    engine::Engine* engine = engine::Engine::Current();
    // Integer division drops the part hour toward zero: 19800 seconds give 5 and -12600 give -3.
    return engine ? engine->UtcOffsetSeconds() / 3600 : 0;
}

std::string Utility::GetPackageName() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetApplication().PackageId() : std::string();
}

std::string Utility::GetPackageNameSuffix() {
    const std::string name = GetPackageName();
    const size_t dot = name.rfind('.');
    // "com.example.game" gives "game"; an identifier ending in a dot gives an empty text.
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

bool Utility::IsIncludePackageName(const std::vector<std::string>* requirePackageNames) {
    if (!requirePackageNames || requirePackageNames->empty()) return true;
    const std::string name = GetPackageName();
    for (const auto& required : *requirePackageNames) {
        // A case-sensitive match anywhere in the identifier, not just a whole name or prefix; an
        // empty entry matches every package.
        if (name.find(required) != std::string::npos) return true;
    }
    return false;
}

bool Utility::SetActiveSceneByName(std::string_view sceneName) {
    engine::Engine* engine = engine::Engine::Current();
    return engine && engine->SetActiveScene(sceneName);
}

void Utility::QuitGame() {
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetApplication().Quit();
}

engine::Node* Utility::InstantiateTemplate(
    const std::string& path, bool active, const std::string& name,
    const std::function<const engine::Template*(const std::string&)>& instantiateFunc) {
    const engine::Template* source = instantiateFunc ? instantiateFunc(path) : nullptr;
    engine::Engine* engine = engine::Engine::Current();
    // Everything needed is checked before copying, so a null result means nothing was created.
    if (!source || !source->Root() || !engine || !engine->ActiveScene()) return nullptr;
    // Copied as an inert tree first, so an inactive instance never runs its activation.
    std::unique_ptr<engine::Node> copy =
        engine::CloneTree(*source->Root(), name.empty() ? source->Root()->Name() + " (Copy)" : name);
    copy->SetActive(active);
    // The scene takes ownership of the copy; the returned pointer is for use, not for deletion.
    return engine->ActiveScene()->AddRoot(std::move(copy));
}

void Utility::InstantiateTemplateAsyncTest(const std::string& path, std::function<void(engine::Node*)> action,
                                           bool active, const std::string& name) {
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadCompleteOwnerLater<engine::Template>(
            [action = std::move(action), active, name](const std::string& address, const engine::Template* asset,
                                                       const AssetBundleManager::AddDelegatorAction& addDelegator) {
                engine::Node* node =
                    asset ? InstantiateTemplate(address, active, name, [asset](const std::string&) { return asset; })
                          : nullptr;
                // Bound before action runs, so the load is already tied to the instance whatever
                // action does with it.
                if (node && addDelegator) addDelegator(node);
                if (action) action(node);
            }));
}

}  // namespace PlinthUtils
