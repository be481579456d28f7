#pragma once
// Engine conveniences that game code shares: the active scene by name, quitting, filling a list of items
// from a template, and instantiating a template loaded by address.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

namespace PlinthUtils {

class Utility {
public:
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
};

}  // namespace PlinthUtils
