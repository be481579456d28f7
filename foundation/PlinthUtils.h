#pragma once
// Engine conveniences that game code shares: null-guarded setters for interface elements, show and hide
// helpers, small geometric and index queries, the package identifier, the active scene by name, quitting,
// filling a list of items from a template, and instantiating a template loaded by address. A setter does
// nothing for a missing element (null, or its engine object destroyed), so screens can fill optional
// template elements without checking them.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "startup/assets/AssetBundleManager.h"

namespace PlinthUtils {

class Utility {
public:
    static void SetTextContent(const engine::Ref<engine::Text>& text, std::string_view contents);
    static void SetTextContent(const engine::Ref<engine::AdvancedText>& text, std::string_view contents);
    // A number's text form (a float in its shortest round-trip form, a bool as "True" or "False").
    template <class TNumber>
    requires std::is_arithmetic_v<TNumber>
    static void SetTextContent(const engine::Ref<engine::Text>& text, TNumber contents) {
        if constexpr (std::is_same_v<TNumber, bool>) {
            SetTextContent(text, std::string_view(contents ? "True" : "False"));
        } else if constexpr (std::is_floating_point_v<TNumber>) {
            SetTextContent(text, std::string_view(FloatText(static_cast<double>(contents))));
        } else {
            SetTextContent(text, std::string_view(std::to_string(contents)));
        }
    }
    static void SetImageSprite(const engine::Ref<engine::Image>& image, const engine::AssetRef& sprite);
    static void SetSlider(const engine::Ref<engine::Slider>& slider, float number);
    static void SetInteractable(const engine::Ref<engine::Button>& button, bool clickable);
    static void SetActive(const engine::NodeRef& node, bool active);
    static void SetNodeShow(const engine::NodeRef& node, bool show) { SetActive(node, show); }
    // The token removes the listener again.
    static EventToken AddButtonClickListener(const engine::Ref<engine::Button>& button,
                                             std::function<void()> clickAction);
    static void RemoveButtonClickListener(const engine::Ref<engine::Button>& button, EventToken clickAction);
    // A red-point count: the number below 100, else "99+".
    static void SetRedPointTextContext(const engine::Ref<engine::Text>& text, int32_t num);

    // Node i is active exactly when i < showNumber.
    static void ShowNodeCount(const std::vector<engine::NodeRef>* nodes, int32_t showNumber);
    // Node i is active exactly when i == index.
    static void ShowOneNode(const std::vector<engine::NodeRef>* nodes, int32_t index);
    // Deactivates every panel, then activates the one at `index` (IndexOutOfRangeException outside).
    static void PanelGroupShow(const std::vector<engine::NodeRef>& panels, int32_t index);
    // Shown: alpha 1, interactable and blocking input; hidden: alpha 0, neither.
    static void SetCanvasGroupShow(engine::CanvasGroup& canvasGroup, bool show);
    // Every button clickable (its first label painted normalColor with isNeedColor), then the one at `index`
    // not clickable (painted selectColor).
    static void ButtonApplyToggle(const std::vector<engine::Ref<engine::Button>>& buttons, int32_t index,
                                  engine::Color normalColor, engine::Color selectColor, bool isNeedColor);

    // Alpha `a` on the renderers under `parent` that are active in the hierarchy (colours keep red, green and
    // blue): sprite renderers, 3D texts, and each mesh renderer's own material instance ("_Color").
    static void SetSpriteRendererChildrenAlpha(engine::Node& parent, float a);
    static void SetTextMeshChildrenAlpha(engine::Node& parent, float a);
    static void SetMeshRendererChildrenAlpha(engine::Node& parent, float a);

    static void SetRectTransformSize(engine::Node& rectTransform, engine::Vector2 size);
    // Width and height with the current anchors, then the local x and y; z stays.
    static void SetRectTransform(engine::Node& rectTransform, float x, float y, float w, float h);
    // Letter i of `axis` ("x", "y" or "z") takes positions[i], on the local or the world position;
    // ArgumentOutOfRangeException for another letter or an axis text shorter than the positions.
    static void SetPosition(engine::Node& targetTransform, std::string_view axis, bool isLocal,
                            const std::vector<float>& positions);
    static engine::Vector2 GetAnchoredPosition(const engine::Component& component);
    // The world point as the scene camera shows it on the screen, as a local point of `uiParent` seen through
    // the interface camera (null: an overlay canvas).
    static engine::Vector2 World2Ui(const engine::Camera& sceneCamera, const engine::Camera* uiCamera,
                                    engine::Vector3 worldPos, const engine::Node& uiParent);
    // The direction's angle from +x in degrees, in (0, 360]: (1, 0) and the zero vector give 360.
    static float Angle360(engine::Vector2 vector2);
    static int32_t GetLeftIndex(int32_t index, int32_t count) { return index - 1 < 0 ? count - 1 : index - 1; }
    static int32_t GetRightIndex(int32_t index, int32_t count) { return index + 1 > count - 1 ? 0 : index + 1; }

    // The material of every image under the node that is active in the hierarchy.
    static void SetMaterial(engine::Node& root, const engine::MaterialPtr& material);
    // Whether the animator's current state on the layer is `stateName` (by name hash) with a normalized time of
    // at least `normalizedTime`; false for a missing animator or an empty name.
    static bool CheckAnimationStateProgress(const engine::Ref<engine::Animator>& animator, std::string_view stateName,
                                            float normalizedTime, int32_t layerIndex);

    // The recycling views: the first call initialises the view with the count and the factory (a list also
    // with its init parameters, a staggered grid with its layout); later calls set the count (back to the
    // start with resetPos) and refresh the shown items. The factory of the first call stays.
    static void LoopListRefresh(engine::LoopListView& listView, engine::LoopListView::ItemFactory onGetItemByIndex,
                                int32_t count, bool resetPos = false,
                                const engine::LoopListViewInitParam* loopListViewInitParam = nullptr);
    // The same without init parameters; nothing for a missing view or a negative count.
    static void ListViewRefresh(const engine::Ref<engine::LoopListView>& listView2,
                                engine::LoopListView::ItemFactory onGetItemByIndex, int32_t count,
                                bool resetPos = false);
    static void LoopGridRefresh(engine::LoopGridView& gridView, engine::LoopGridView::ItemFactory onGetItemByRowColumn,
                                int32_t count, bool resetPos = false);
    static void LoopStaggeredGridRefresh(engine::LoopStaggeredGridView& staggeredGridView,
                                         engine::LoopStaggeredGridView::ItemFactory onGetStaggeredItemByIndex,
                                         int32_t count, const engine::StaggeredGridLayoutParam& param,
                                         bool resetPos = false);

    // Hands `field` to `action` at once when it is set; otherwise loads `path` as a T with no holder and never
    // releases it, and hands the loaded asset to `action` when it arrives. `field` is not written: callers keep
    // the loaded template (usually in a static field) in their callback.
    template <class T>
    static void GetTemplateFieldAsync(AssetBundleManager::AssetPtr<T> field, const std::string& path,
                                      std::function<void(AssetBundleManager::AssetPtr<T>)> action) {
        if (field) {
            if (action) action(field);
            return;
        }
        AssetBundleManager::LoadAsync<T>(
            path,
            AssetBundleManager::LoadComplete<T>(
                [action = std::move(action)](const std::string&, AssetBundleManager::AssetPtr<T> asset) {
                    if (action) action(asset);
                }),
            nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    }

    // Attaches the node under `parent` at `localPosition` with scale 1 and no rotation.
    static void SetParentAndInitialize(engine::Component& component, engine::Node* parent,
                                       engine::Vector3 localPosition);
    static void SetParentAndInitialize(engine::Node& node, engine::Node* parent, engine::Vector3 localPosition);
    // Detaches every child of `root` and destroys it at the end of the frame.
    static void DestroyAllChildren(engine::Node& root);
    // `go` when alive, else the active node called `name` in the loaded scenes (stored in `go`).
    static engine::Node* GetNode(engine::NodeRef& go, std::string_view name);
    // `cache` when alive, else the T of the active node called `name` in the loaded scenes (stored in `cache`;
    // none when there is no such node or it has no T).
    template <class T>
    static T* GetComponent(engine::Ref<T>& cache, std::string_view name) {
        if (T* cached = cache.Get()) return cached;
        engine::NodeRef node;
        T* found = GetNode(node, name) ? node->GetComponent<T>() : nullptr;
        cache = found;
        return found;
    }

    static bool IsNative() { return true; }
    // The whole hours of the device's offset from UTC (+5:30 gives 5, -3:30 gives -3).
    static int32_t GetTimeZone();
    static std::string GetPackageName();
    // The part after the last "."; the whole identifier without one.
    static std::string GetPackageNameSuffix();
    // True for no list or an empty one, else when the package identifier contains one of the texts.
    static bool IsIncludePackageName(const std::vector<std::string>* requirePackageNames);

    // Makes the loaded engine scene of that name the active scene; a scene that is not loaded changes
    // nothing (false).
    static bool SetActiveSceneByName(std::string_view sceneName);
    // Asks the application to quit (the app loop ends after the frame).
    static void QuitGame();

    // Grows `itemList` to the length of the data (none: 0) from the template (through `instantiateMethod`
    // when given), then shows, processes and moves to the end of their parent the items that have data (and
    // pass `isShow` when given), in list order, and deactivates the rest. Items are never removed.
    template <class TItem, class TData>
    static void RefreshItemList(std::vector<engine::Ref<TItem>>& itemList, const std::vector<TData>* itemDataList,
                                TItem* itemTemplate, const std::function<void(TItem*, const TData&)>& process,
                                engine::Node* parent, const std::function<TItem*()>& instantiateMethod = nullptr,
                                const std::function<bool(TItem*, const TData&)>& isShow = nullptr) {
        const size_t count = itemDataList ? itemDataList->size() : 0;
        while (itemList.size() < count) {
            TItem* item = nullptr;
            if (instantiateMethod) {
                item = instantiateMethod();
                if (item) item->GetNode()->SetParent(parent, true);
            } else {
                engine::Node* copy = engine::Engine::Current()->Instantiate(*itemTemplate->GetNode(), parent);
                item = copy->template GetComponent<TItem>();
            }
            if (!item) throw std::invalid_argument("RefreshItemList: the template made no item");
            engine::RectTransform& rect = item->GetNode()->Rect();
            rect.localScale = {1.0f, 1.0f, 1.0f};
            rect.anchoredZ = 0.0f;
            itemList.push_back(item);
        }
        for (size_t i = 0; i < itemList.size(); ++i) {
            TItem* item = itemList[i].Get();
            if (!item) continue;
            engine::Node* node = item->GetNode();
            const bool shown = i < count && (!isShow || isShow(item, (*itemDataList)[i]));
            if (shown) {
                process(item, (*itemDataList)[i]);
                node->SetSiblingIndex(static_cast<int>(node->Parent() ? node->Parent()->ChildCount() : 0) - 1);
                node->SetActive(true);
            } else {
                node->SetActive(false);
            }
        }
    }

    // Takes the template `instantiateFunc` returns for `path`, copies it inactive or active as asked, names
    // the copy `name` (when not empty) and adds it to the roots of the active scene.
    static engine::Node* InstantiateTemplate(
        const std::string& path, bool active, const std::string& name,
        const std::function<const engine::Template*(const std::string&)>& instantiateFunc);
    // Loads `path` as a node template through the asset manager; when it arrives, instantiates it (as
    // InstantiateTemplate), binds the load to the instance's lifetime and calls `action` with it. A template
    // that does not load gives `action` null.
    static void InstantiateTemplateAsyncTest(const std::string& path, std::function<void(engine::Node*)> action,
                                             bool active, const std::string& name);

private:
    static std::string FloatText(double value);
};

}  // namespace PlinthUtils
