/*
 * Keeps a list of entry nodes and rebuilds the visible column from it after each change. Insert,
 * change and remove edit the stored entries, then run Sort, which picks and orders the nodes to
 * show, and RefreshView, which applies the level gate and sets up the fold button; Sort has to
 * come first because RefreshView works on its result. FoldStatus::Fold is the open column with
 * visible entries, and Unfold is the closed one. A click on the fold button switches between the
 * two with a chain of height animations. The two Hide states stand for an empty list and remember
 * which state to return to.
 */
#include "features/hud/HudDropList.h"

#include <algorithm>

#include "foundation/ui/RedPointButton.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"

namespace {

engine::LayoutElement* LayoutOf(engine::Node* node) { return node ? node->GetComponent<engine::LayoutElement>() : nullptr; }

}  // namespace

void HudDropList::OnCreate() { _userData = UserDataUpdateManager::UserDataInstance; }

void HudDropList::OnEnable() {
    if (::RedPointButton* button = FoldButton.Get(); button && button->Btn)
        clickToken_ = button->Btn->onClick.AddListener([this] { FoldButtonClick(); });
}

// Clears every listener on the button's click event, not just the one OnEnable added, so a
// listener that other code puts there is lost when the column is disabled.
void HudDropList::OnDisable() {
    if (::RedPointButton* button = FoldButton.Get(); button && button->Btn) button->Btn->onClick.RemoveAllListeners();
    clickToken_ = 0;
}

// Nodes listed in the template get their list index as order, so a node inserted later with order
// 0 lands after the first template entry. Empty references are ignored by InsertObject.
void HudDropList::OnStart() {
    for (size_t i = 0; i < ItemList.size(); ++i) InsertObject(ItemList[i].Get(), static_cast<int32_t>(i));
}

// The pointer leads into _items and is valid only until that vector next grows or loses an
// element, so use it before calling Sort.
HudDropList::Entry* HudDropList::Find(const engine::Node* node) {
    if (!node) return nullptr;
    for (Entry& entry : _items)
        if (entry.node.Get() == node) return &entry;
    return nullptr;
}

// Entries other than the rankings one always pass. The rankings entry is hidden at level 5, shown
// from level 6, and hidden while there is no player data.
bool HudDropList::Shows(const engine::Node& node) const {
    return node.Name() != RankingsEntryName || (_userData && _userData->Level > 5);
}

void HudDropList::InsertObject(engine::Node* node, int32_t order) {
    if (!node) return;
    // For a node already kept, the given order is ignored; ChangeObject is the way to move it.
    if (!Find(node)) {
        if (engine::Node* content = Content.Get()) node->SetParent(content, false);
        // Scale and position are reset after the node gets its new parent, so they are relative to
        // Content.
        node->Rect().localScale = {1, 1, 1};
        node->Rect().SetLocalPosition({0, 0, 0});
        // The height is stored now because the fold animation later overwrites preferredHeight,
        // down to 0. The stored value is the target when the column opens again.
        const engine::LayoutElement* layout = LayoutOf(node);
        _items.push_back({engine::NodeRef(node), order, layout ? layout->preferredHeight : 0});
    }
    Sort();
    RefreshView();
}

void HudDropList::ChangeObject(engine::Node* node, int32_t order) {
    Entry* entry = Find(node);
    if (!entry) return;
    entry->order = order;
    Sort();
    RefreshView();
}

void HudDropList::RemoveObject(engine::Node* node) {
    if (!Find(node)) return;
    // Only kept nodes reach this point, so a foreign node is never destroyed here. Without an
    // engine the entry is still forgotten, but its node is not destroyed.
    std::erase_if(_items, [node](const Entry& entry) { return entry.node.Get() == node; });
    if (engine::Engine* engine = GetEngine()) engine->Destroy(node);
    Sort();
    RefreshView();
}

// Rebuilds _showItem and may change the fold status. With MaxItemNumber 2 and orders 30, 10 and
// 20, the entries of order 10 and 20 are shown in that sequence and the one of order 30 stays kept
// but inactive.
void HudDropList::Sort() {
    // Entries whose node has been destroyed elsewhere go first, since the code below uses the node
    // pointers without a test.
    std::erase_if(_items, [](const Entry& entry) { return !entry.node.Get(); });
    std::vector<const Entry*> sorted;
    // These pointers lead into _items, which must not change until the end of this method.
    for (const Entry& entry : _items) sorted.push_back(&entry);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    // A MaxItemNumber of 0 or below shows nothing.
    if (sorted.size() > static_cast<size_t>(std::max(0, MaxItemNumber))) sorted.resize(std::max(0, MaxItemNumber));
    _showItem.clear();
    // A node without a layout element leaves an empty reference here. It still takes up one of the
    // MaxItemNumber places, but ShownNodes and the animations skip it.
    for (const Entry* entry : sorted) _showItem.emplace_back(LayoutOf(entry->node.Get()));
    // All kept nodes are switched off first, so those cut by the limit do not stay visible from an
    // earlier sort.
    for (const Entry& entry : _items) entry.node->SetActive(false);
    if (sorted.empty()) {
        // An empty list moves to the Hide form of its current state and the first new entry moves
        // it back, so a closed column is still closed when it fills again.
        if (_foldStatus == FoldStatus::Fold) _foldStatus = FoldStatus::HideFold;
        if (_foldStatus == FoldStatus::Unfold) _foldStatus = FoldStatus::HideUnfold;
    } else {
        if (_foldStatus == FoldStatus::HideFold) _foldStatus = FoldStatus::Fold;
        if (_foldStatus == FoldStatus::HideUnfold) _foldStatus = FoldStatus::Unfold;
    }
    const bool open = _foldStatus == FoldStatus::Fold || _foldStatus == FoldStatus::HideFold;
    for (size_t i = 0; i < sorted.size(); ++i) {
        engine::Node* node = sorted[i]->node.Get();
        // This ignores the level gate; RefreshView, called after each Sort, corrects it for the
        // rankings entry.
        node->SetActive(open);
        node->SetSiblingIndex(static_cast<int>(i));
    }
}

std::vector<engine::Node*> HudDropList::ShownNodes() const {
    std::vector<engine::Node*> nodes;
    for (const auto& layout : _showItem)
        if (engine::LayoutElement* element = layout.Get()) nodes.push_back(element->GetNode());
    return nodes;
}

void HudDropList::SetFoldButton(int32_t count, float scaleY, const engine::Vector3& position) {
    ::RedPointButton* button = FoldButton.Get();
    if (!button) return;
    button->Refresh(count, false);
    // A scaleY of -1 turns the button upside down, which marks the closed column.
    button->GetNode()->Rect().localScale = {1, scaleY, 1};
    button->GetNode()->Rect().SetLocalPosition(position);
}

void HudDropList::RefreshView() {
    engine::Node* content = Content.Get();
    switch (_foldStatus) {
        case FoldStatus::HideFold:
        case FoldStatus::HideUnfold:
            if (content) content->SetActive(false);
            break;
        case FoldStatus::Fold:
            if (content) content->SetActive(true);
            // The gate is tested again at each refresh, so a changed player level takes effect
            // here without a new sort.
            for (engine::Node* node : ShownNodes()) node->SetActive(Shows(*node));
            SetFoldButton(0, 1, FoldStatusButtonLocalPos);
            break;
        case FoldStatus::Unfold:
            if (content) content->SetActive(true);
            for (engine::Node* node : ShownNodes()) node->SetActive(false);
            SetFoldButton(GetRedPoint(), -1, UnfoldStatusButtonLocalPos);
            break;
    }
}

// Counts only entries that made the limit and pass the level gate. Two open entries with 2 and 3
// points and a gated rankings entry with 4 give 5.
int32_t HudDropList::GetRedPoint() const {
    int32_t sum = 0;
    for (engine::Node* node : ShownNodes()) {
        if (!Shows(*node)) continue;
        std::vector<::RedPointButton*> points;
        node->GetComponentsInChildren<::RedPointButton>(points, true);
        for (const ::RedPointButton* point : points) sum += point->Number;
    }
    return sum;
}

void HudDropList::AddGuideEventListener(std::function<void()> action) { _guideEventAction = std::move(action); }

void HudDropList::RemoveGuideEventListener(const std::function<void()>&) { _guideEventAction = nullptr; }

void HudDropList::FoldButtonClick() {
    // In the Hide states there is nothing to open or close, so the click is ignored.
    if (_foldStatus != FoldStatus::Fold && _foldStatus != FoldStatus::Unfold) return;
    // Each entry's part of the animation; nothing is animated without entries to show.
    const double step = MaxItemNumber > 0 ? Interval / MaxItemNumber : 0;
    ::RedPointButton* button = FoldButton.Get();
    const engine::NodeRef buttonNode(button ? button->GetNode() : nullptr);
    auto sequence = engine::Tweens::NewSequence();
    // The tween callbacks run later, when the list or a node may be gone. They hold references and
    // test them at each use instead of keeping raw pointers.
    const engine::Ref<HudDropList> self(this);
    if (_foldStatus == FoldStatus::Unfold) {
        // The status changes before the animation runs, so a Sort or RefreshView during it already
        // works with the new state.
        _foldStatus = FoldStatus::Fold;
        for (const auto& layout : _showItem) {
            engine::LayoutElement* element = layout.Get();
            if (!element) continue;
            const Entry* entry = Find(element->GetNode());
            // After a closing animation preferredHeight is 0, so the target has to come from the
            // stored entry.
            const float height = entry ? entry->height : element->preferredHeight;
            element->preferredHeight = 0;
            const engine::Ref<engine::LayoutElement> ref(element);
            auto grow = engine::Tweens::To<float>(
                [ref] { return ref.Get() ? ref->preferredHeight : 0.0f; },
                [ref](const float& h) {
                    if (engine::LayoutElement* e = ref.Get()) e->preferredHeight = h;
                },
                height, step);
            // Each node is switched on only when its own turn in the sequence comes. A gated node
            // stays hidden but still uses up its step.
            grow->OnStart([ref, self] {
                engine::LayoutElement* e = ref.Get();
                HudDropList* list = self.Get();
                if (e && list) e->GetNode()->SetActive(list->Shows(*e->GetNode()));
            });
            // Appended tweens run one after another. With Interval 0.5 and MaxItemNumber 5 each
            // step takes 0.1 seconds, so three entries finish after 0.3, while the button's
            // scaling takes the full 0.5.
            sequence->Append(grow);
        }
        // The action is looked up when the opening ends, so one set or cleared during the
        // animation counts. Closing does not call it.
        sequence->OnComplete([self] {
            if (HudDropList* list = self.Get(); list && list->_guideEventAction) list->_guideEventAction();
        });
        if (button) {
            button->Refresh(0, false);
            button->GetNode()->Rect().SetLocalPosition(FoldStatusButtonLocalPos);
        }
        if (buttonNode.Get()) engine::TweenScale(*buttonNode.Get(), engine::Vector3{1, 1, 1}, Interval);
    } else {
        _foldStatus = FoldStatus::Unfold;
        // The sum is taken at the click and shown once the last entry has shrunk, so red points
        // that change in between are not in it.
        const int32_t sum = GetRedPoint();
        for (const auto& layout : _showItem) {
            engine::LayoutElement* element = layout.Get();
            if (!element) continue;
            const engine::Ref<engine::LayoutElement> ref(element);
            auto shrink = engine::Tweens::To<float>(
                [ref] { return ref.Get() ? ref->preferredHeight : 0.0f; },
                [ref](const float& h) {
                    if (engine::LayoutElement* e = ref.Get()) e->preferredHeight = h;
                },
                0.0f, step);
            // The node is switched off only after its height has reached 0; doing it earlier would
            // cut its animation short.
            shrink->OnComplete([ref] {
                if (engine::LayoutElement* e = ref.Get()) e->GetNode()->SetActive(false);
            });
            sequence->Append(shrink);
        }
        sequence->OnComplete([self, sum] {
            if (HudDropList* list = self.Get())
                if (::RedPointButton* b = list->FoldButton.Get()) b->Refresh(sum, false);
        });
        if (button) button->GetNode()->Rect().SetLocalPosition(UnfoldStatusButtonLocalPos);
        if (buttonNode.Get()) engine::TweenScale(*buttonNode.Get(), engine::Vector3{1, -1, 1}, Interval);
    }
    if (engine::Image* image = FoldHideImg.Get()) image->SetEnabled(_foldStatus == FoldStatus::Fold);
}

void HudDropList::RegisterType() {
    using engine::AddField;
    using T = HudDropList;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call finds the name and leaves the existing registration as it is.
    if (registry.Find("HudDropList")) return;
    auto& type = registry.Register<T>("HudDropList", engine::PhaseNone);
    AddField(type, "MaxItemNumber", &T::MaxItemNumber);
    AddField(type, "Interval", &T::Interval);
    AddField(type, "Content", &T::Content);
    AddField(type, "FoldButton", &T::FoldButton);
    AddField(type, "FoldStatusButtonLocalPos", &T::FoldStatusButtonLocalPos);
    AddField(type, "UnfoldStatusButtonLocalPos", &T::UnfoldStatusButtonLocalPos);
    AddField(type, "FoldHideImg", &T::FoldHideImg);
    AddField(type, "ItemList", &T::ItemList);
}
