/*
 * Turns a yield of rewards into a row of cells, one per item that has a template, and can reveal
 * them one after another. Init works on a filtered copy, requests the cells asynchronously and,
 * when animated, waits until every requested cell has arrived or failed before the timed reveal
 * starts. A generation counter ties each load callback to the Init that asked for it, so late
 * arrivals from an earlier list are destroyed. StopDisplayAnim cuts the reveal short, whether
 * cells are still loading or already appearing. FlyAnimation and GetYieldItemAsync work beside
 * that flow, on finished cells and on single cells without a list.
 */
#include "ui/widgets/UiYield.h"

#include <exception>
#include <optional>
#include <utility>

#include "foundation/PlinthUtils.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/rules/Yield.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "startup/boot/StartupHooks.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/UiYieldItem.h"

namespace {

// Fewer cells than this are centred and never scroll.
constexpr size_t kCentredCells = 5;
// The first cells fit the view; from the fourth on each reveal scrolls one step.
constexpr size_t kCellsBeforeScroll = 3;

// The tag is checked before the cast, and an item lacking its attribute record or name counts as
// visible, so incomplete data is kept rather than dropped.
bool IsHiddenPoint(const YieldItem& item) {
    if (item.Type != YieldItemType::UnifiedAttr) return false;
    const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(&item);
    if (!attr || !attr->UnifiedAttr || !attr->UnifiedAttr->AttrName) return false;
    const std::string& name = *attr->UnifiedAttr->AttrName;
    return name == "gem_point" || name == "jade_point";
}

// Groups end positions into the keys used for the fly settings lookup: Gem gives BaseResource, and
// an end not listed here falls to NormalItem.
FlyType FlyTypeOf(EndPosType end) {
    switch (end) {
        case EndPosType::Null:
            return FlyType::Null;
        case EndPosType::Food:
        case EndPosType::Iron:
        case EndPosType::Gem:
        case EndPosType::WorldEnergy:
            return FlyType::BaseResource;
        default:
            return FlyType::NormalItem;
    }
}

// Accepts null, so load callbacks can pass on a failed instance without checking it first.
void DestroyNode(engine::Node* node) {
    if (node && node->GetEngine()) node->GetEngine()->Destroy(node);
}

}  // namespace

void UiYield::OnCreate() {
    if (engine::Node* content = Content.Get()) _gridLayoutGroup = content->GetComponent<engine::GridLayoutGroup>();
}

void UiYield::OnDisable() {
    if (ClearWhenDisable) ClearList();
}

// The returned pointer refers to a member of this list, so it must not outlive the list. Null
// means the kind gets no cell.
const std::string* UiYield::TemplatePathOf(std::string_view tag) const {
    const std::string* path = nullptr;
    if (tag == YieldItemType::UnifiedAttr)
        path = &AttrTemplatePath;
    else if (tag == YieldItemType::Hero)
        path = &HeroTemplatePath;
    else if (tag == YieldItemType::Troop)
        path = &TroopTemplatePath;
    else if (tag == YieldItemType::PlayerAvatar)
        path = &AvatarTemplatePath;
    else if (tag == YieldItemType::Pass)
        path = &PassTemplatePath;
    else if (tag == YieldItemType::Equipment)
        path = &EquipmentTemplatePath;
    else if (tag == YieldItemType::BattlePassPoint)
        path = &BattlePassPointTemplatePath;
    else if (tag == YieldItemType::SeasonEventSpecialLoot)
        path = &SeasonEventSpecialLootTemplatePath;
    else if (tag == YieldItemType::AllianceMissionPoint)
        path = &AllianceMissionPointTemplatePath;
    // A template the screen leaves empty is no template: that kind gets no cell, as an unmapped one.
    return path && !path->empty() ? path : nullptr;
}

// Raising the counter makes callbacks still in flight stale: if generation 7 has three loads
// pending, they see 8 on arrival and destroy their instances. The tallies are reset with it
// because they describe one generation only.
void UiYield::SetTimeGuid() {
    ++_createTimeGuid;
    _lostCells = 0;
    _awaitedCells = 0;
    _skippedWhileLoading = false;
}

// Stops both stages, the wait for loading and the reveal itself, since either may be the one
// running.
void UiYield::StopReveal() {
    _waitRoutine.Stop();
    _showItemRoutine.Stop();
    _showItemRoutine = {};
}

void UiYield::ClearList() {
    for (const engine::Ref<UiYieldItem>& cell : _yieldItems)
        if (UiYieldItem* item = cell.Get()) DestroyNode(item->GetNode());
    _yieldItems.clear();
}

// Multiply(1) supplies the copy, so filtering and merging leave the caller's item list alone. Null
// entries go too, which lets the creation code dereference items.
std::shared_ptr<Yield> UiYield::WorkingCopy(const Yield& yield) {
    std::shared_ptr<Yield> copy = yield.Multiply(1);
    Yield::ItemList& items = copy->Items;
    // Walks backwards so that an erase shifts only entries already visited. The test happens
    // before the decrement, so the unsigned index ends at 0 without wrapping inside the loop.
    for (size_t i = items.size(); i-- > 0;)
        if (!items[i] || IsHiddenPoint(*items[i])) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    return copy;
}

// Clearing, stopping and the new generation come before the empty check, so a null or empty yield
// still removes the previous list. In that case finish is not called.
void UiYield::Init(const std::shared_ptr<Yield>& yield, bool hasAnim, FinishAction finish, bool merge) {
    ClearList();
    StopReveal();
    SetTimeGuid();
    if (!yield || yield->Items.empty()) return;
    std::shared_ptr<Yield> copy = WorkingCopy(*yield);
    if (merge) copy->Items = Yield::GetYieldMerge(copy->Items);
    const size_t count = copy->Items.size();
    for (size_t i = 0; i < count; ++i) {
        // Uses the same test as CreateYieldItem, so an item without a template is never waited
        // for. Counting first means a callback that runs at once already finds its cell in the
        // total.
        if (TemplatePathOf(copy->Items[i]->Type.value_or(""))) ++_awaitedCells;
        CreateYieldItem(copy->Items[i], !hasAnim, i + 1 == count, finish);
    }
    if (hasAnim) _waitRoutine = StartRoutine(ShowAfterLoaded());
}

// Built and lost cells together must reach the awaited total. With six items, one of them
// unmapped, five are awaited; four built and one failed give 4 + 1, and the wait ends.
bool UiYield::AllCellsSettled() const { return _yieldItems.size() + static_cast<size_t>(_lostCells) >= _awaitedCells; }

void UiYield::CellSettled() {
    // A reveal skipped while cells loaded ends like a skip of the whole list once the last one is in.
    if (_skippedWhileLoading && AllCellsSettled()) {
        _skippedWhileLoading = false;
        if (_yieldItems.size() >= kCentredCells) StartRoutine(ResetScrollRectType());
    }
}

// Shows the first item that survives filtering, at once and without a reveal. Nothing is added to
// the awaited count, as no routine waits here.
void UiYield::InitJustFirst(const std::shared_ptr<Yield>& yield) {
    ClearList();
    StopReveal();
    SetTimeGuid();
    if (!yield || yield->Items.empty()) return;
    std::shared_ptr<Yield> copy = WorkingCopy(*yield);
    if (!copy->Items.empty()) CreateYieldItem(copy->Items.front(), true, false, nullptr);
}

void UiYield::InstantiateCell(const std::string& path, std::function<void(engine::Node*)> callback) {
    PlinthUtils::Utility::InstantiateTemplateAsyncTest(path, std::move(callback), true, "");
}

void UiYield::CreateYieldItem(const std::shared_ptr<YieldItem>& item, bool visible, bool last, FinishAction finish) {
    const uint64_t generation = _createTimeGuid;
    const std::string tag = item->Type.value_or("");
    const std::string* path = TemplatePathOf(tag);
    if (!path) {
        engine::Log::Warning("还未配置该类型的预制体:" + tag);
        return;
    }
    // The load may finish after this list is destroyed, so the callback holds a Ref and tests it
    // before touching any member.
    engine::Ref<UiYield> self(this);
    InstantiateCell(*path, [self, generation, item, visible, last, finish = std::move(finish)](engine::Node* instance) {
        UiYield* list = self.Get();
        if (!list) {
            DestroyNode(instance);
            return;
        }
        if (list->_createTimeGuid != generation) {
            DestroyNode(instance);
            return;
        }
        UiYieldItem* cell = instance ? instance->GetComponent<UiYieldItem>() : nullptr;
        if (!cell) {
            engine::Log::Error("UiYield: the cell template of kind \"" + item->Type.value_or("") +
                               "\" gave no UiYieldItem");
            DestroyNode(instance);
            // A failed cell must still be counted, otherwise ShowAfterLoaded would wait for it
            // forever.
            ++list->_lostCells;
            list->CellSettled();
            return;
        }
        PlinthUtils::Utility::SetParentAndInitialize(*instance, list->Content.Get(), {});
        try {
            cell->Init(item);
        } catch (const std::exception& e) {
            // A reward whose design record is missing loses its cell, not the list.
            engine::Log::Error(std::string("UiYield: no cell: ") + e.what());
            DestroyNode(instance);
            ++list->_lostCells;
            list->CellSettled();
            return;
        }
        // Cells of an animated list arrive hidden, unless the reveal was skipped meanwhile; then
        // no routine is left to show them.
        instance->SetActive(visible || list->_skippedWhileLoading);
        // The cell has to be in the list before CellSettled runs, because that check counts the
        // list's size.
        list->_yieldItems.emplace_back(cell);
        list->CellSettled();
        if (last && finish) finish();
    });
}

engine::Routine UiYield::ShowAfterLoaded() {
    while (!AllCellsSettled()) co_await engine::NextFrame();
    // The reveal runs as its own routine, so StopDisplayAnim can tell loading from revealing by
    // whether _waitRoutine is still running.
    _showItemRoutine = StartRoutine(ShowAwardOneByOne());
}

// Refs and the list size are read again after each wait, since cells or the scroll view may be
// gone by then. The count taken at the start keeps deciding between centred and scrolling layout.
engine::Routine UiYield::ShowAwardOneByOne() {
    const size_t count = _yieldItems.size();
    // Four cells get a centred pivot; five or more are anchored at the left edge, from where the
    // list scrolls.
    if (engine::GridLayoutGroup* grid = _gridLayoutGroup.Get())
        grid->GetNode()->Rect().pivot = count < kCentredCells ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{0, 0.5f};
    SpecialScrollRect* scroll = RewardScrollRect.Get();
    if (scroll) {
        scroll->DontDrag = true;
        // Clamped for the length of the reveal; Elastic returns at its end, or through
        // ResetScrollRectType when a list of five or more is skipped.
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        scroll->ChildCount = static_cast<int32_t>(count);
    }
    co_await engine::WaitForSeconds(StartDelayedTime);
    for (size_t i = 0; i < _yieldItems.size(); ++i) {
        UiYieldItem* cell = _yieldItems[i].Get();
        if (!cell) continue;
        // A centred list fits the view and never scrolls.
        if (count >= kCentredCells && i >= kCellsBeforeScroll)
            if (SpecialScrollRect* list = RewardScrollRect.Get())
                list->DropItemMoveToIndex(static_cast<int32_t>(i - (kCellsBeforeScroll - 1)), MoveDuration);
        PlinthUtils::Utility::SetNodeShow(cell->GetNode(), true);
        PlaySound(cell->ItemStar);
        co_await engine::WaitForSeconds(ShowInterval);
    }
    // Reached when the loop has run to its end; a reveal stopped by StopDisplayAnim does not
    // invoke the event here.
    if (!SkipAnimationEvent.Empty()) SkipAnimationEvent.Invoke(false);
    if (SpecialScrollRect* list = RewardScrollRect.Get())
        list->movementType = engine::ScrollRect::MovementType::Elastic;
}

// Stars outside 0 to 5 play nothing.
void UiYield::PlaySound(int32_t itemStar) {
    const char* key = nullptr;
    switch (itemStar) {
        case 0:
        case 1:
            key = "GetNormalItem";
            break;
        case 2:
            key = "GetValuableItem";
            break;
        case 3:
            key = "GetRareItem";
            break;
        case 4:
        case 5:
            key = "GetEpicItem";
            break;
        default:
            return;
    }
    StartupHooks::PlayBaseSound(key);
}

void UiYield::StopDisplayAnim() {
    // Stopped while its cells still load, the reveal never starts: the cells still to come show as they arrive.
    if (_waitRoutine.IsRunning()) {
        _waitRoutine.Stop();
        _skippedWhileLoading = true;
    }
    _showItemRoutine.Stop();
    _showItemRoutine = {};
    for (const engine::Ref<UiYieldItem>& ref : _yieldItems)
        if (UiYieldItem* cell = ref.Get(); cell && !cell->GetNode()->ActiveSelf())
            PlinthUtils::Utility::SetNodeShow(cell->GetNode(), true);
    // With cells still loading, the final scroll reset is left to CellSettled, which starts it
    // once the last cell is in.
    if (_skippedWhileLoading) return;
    if (_yieldItems.size() >= kCentredCells) StartRoutine(ResetScrollRectType());
}

engine::Routine UiYield::ResetScrollRectType() {
    co_await engine::NextFrame();
    if (SpecialScrollRect* list = RewardScrollRect.Get()) {
        list->MoveToRight();
        list->movementType = engine::ScrollRect::MovementType::Elastic;
    }
}

void UiYield::FlyAnimation() {
    for (const engine::Ref<UiYieldItem>& ref : _yieldItems) {
        UiYieldItem* cell = ref.Get();
        if (!cell) continue;
        // The callback captures the Ref instead of the cell pointer, as the cell may be destroyed
        // before its fly data arrives.
        cell->GetFlyDataAsync([ref](const auto& rect, EndPosType end, const auto& sprite) {
            UiYieldItem* from = ref.Get();
            if (!from) return;
            engine::Node* target = CollectFlyAnimationManager::GeTransformByEndType(end);
            if (!target) return;
            const FlyType flyType = FlyTypeOf(end);
            // Stays empty when there is no manager, the type is Null or the dictionary has no
            // entry; the flight is started all the same.
            std::optional<ResFly> settings;
            if (CollectFlyAnimationManager* manager = CollectFlyAnimationManager::Instance.Get();
                manager && flyType != FlyType::Null)
                if (auto found = manager->ResFlyDict.find(flyType); found != manager->ResFlyDict.end())
                    settings = found->second;
            CollectFlyAnimationManager::FlyBetweenUi(rect, sprite, from->GetNode(), target, FlyType::Null, settings);
        });
    }
}

// Reads no list state, so neither a new generation nor ClearList affects the request. The callback
// receives null when the item or its type is missing, no template matches, or the instance has no
// UiYieldItem. The cell is handed over without a parent being set or Init being called here.
void UiYield::GetYieldItemAsync(const std::shared_ptr<YieldItem>& yieldItem, const TemplateMap& templates,
                                CellAction callback) {
    auto path = yieldItem && yieldItem->Type ? templates.find(*yieldItem->Type) : templates.end();
    if (path == templates.end()) {
        if (callback) callback(nullptr);
        return;
    }
    InstantiateCell(path->second, [callback = std::move(callback)](engine::Node* instance) {
        UiYieldItem* cell = instance ? instance->GetComponent<UiYieldItem>() : nullptr;
        if (instance && !cell) DestroyNode(instance);
        if (callback) callback(cell);
    });
}
