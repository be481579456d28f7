#pragma once
// The reward list that nearly every screen shows rewards through: it works on a copy of the reward, drops
// the kinds that are never shown, can merge like rewards, and makes one reward cell per remaining reward from
// the template of the reward's kind. Cells arrive asynchronously in the order their templates load; each Init
// or InitJustFirst starts a new generation, and a cell of an earlier generation that arrives late is
// destroyed on arrival. A list can hide its cells and reveal them one at a time with a sound each, scrolling
// its paged list along, and can send every cell's icon flying to the HUD.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Layout.h"

class SpecialScrollRect;
class UiYieldItem;
class Yield;
class YieldItem;

class UiYield : public engine::Component {
public:
    using FinishAction = std::function<void()>;
    // Kind tag -> cell template address.
    using TemplateMap = std::map<std::string, std::string, std::less<>>;
    using CellAction = std::function<void(UiYieldItem*)>;

    // Parent of the cells; carries a grid layout.
    engine::NodeRef Content;
    std::string AttrTemplatePath;
    std::string HeroTemplatePath;
    std::string TroopTemplatePath;
    std::string AvatarTemplatePath;
    std::string PassTemplatePath;
    std::string EquipmentTemplatePath;
    std::string BattlePassPointTemplatePath;
    std::string SeasonEventSpecialLootTemplatePath;
    std::string AllianceMissionPointTemplatePath;
    // Destroy the cells when the widget is disabled.
    bool ClearWhenDisable = true;
    // The paged list holding Content; needed by reveals and StopDisplayAnim (without it they only show cells).
    engine::Ref<SpecialScrollRect> RewardScrollRect;
    // Seconds of game time: before the first revealed cell, per scroll step, after each revealed cell.
    float StartDelayedTime = 0.25f;
    float MoveDuration = 0.2f;
    float ShowInterval = 0.25f;

    // Raised with false when a reveal has shown its last cell.
    static inline Event<bool> SkipAnimationEvent;
    static void ResetStaticFields() { SkipAnimationEvent.Clear(); }

    // Shows the reward (null shows nothing). hasAnim hides the new cells and reveals them one by one once all
    // are made; finish runs once the cell of the working list's last reward is in place; merge sums like
    // rewards first. The caller's reward and items are never changed.
    void Init(const std::shared_ptr<Yield>& yield, bool hasAnim = false, FinishAction finish = nullptr,
              bool merge = false);
    // Shows only the first reward that gets shown (a slot with room for one icon).
    void InitJustFirst(const std::shared_ptr<Yield>& yield);
    // Destroys every cell. A cell still loading joins the list when it arrives unless a new generation began.
    void ClearList();
    // Ends a running reveal at once: every cell shows, and a list of more than 4 cells scrolls to its right
    // end one frame later. SkipAnimationEvent is not raised. Called while the cells of a reveal still load,
    // the reveal never starts: later cells show as they arrive, and the scroll waits for the last of them.
    void StopDisplayAnim();
    // Flies every cell's icon to the HUD end point of its kind.
    void FlyAnimation();

    // Instantiates the template that `templates` maps the item's kind to and hands its UiYieldItem, neither
    // placed nor filled, to the callback; null at once for an unmapped kind or an item without a kind, and
    // null when the instance carries no UiYieldItem. A template that never arrives never calls back.
    static void GetYieldItemAsync(const std::shared_ptr<YieldItem>& yieldItem, const TemplateMap& templates,
                                  CellAction callback);

    // The template address of a kind tag on this list; null for the kinds that never get a cell.
    const std::string* TemplatePathOf(std::string_view tag) const;
    // The cells made so far, in the order they arrived.
    const std::vector<engine::Ref<UiYieldItem>>& YieldItems() const { return _yieldItems; }
    bool IsRevealing() const { return _showItemRoutine.IsRunning(); }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    // A new cell generation. A counter rather than a time stamp: two lists built in one frame share the
    // frame's time.
    void SetTimeGuid();
    // Stops the reveal of an earlier list, so its waiting routine cannot take the new list's cells.
    void StopReveal();
    // The copy the list works on: every item copied, gem and jade points dropped.
    static std::shared_ptr<Yield> WorkingCopy(const Yield& yield);
    bool AllCellsSettled() const;
    // After a cell of the current generation joined the list or was lost.
    void CellSettled();
    void CreateYieldItem(const std::shared_ptr<YieldItem>& item, bool visible, bool last, FinishAction finish);
    // Waits until every awaited cell of the generation has arrived or been lost, then starts the reveal.
    engine::Routine ShowAfterLoaded();
    engine::Routine ShowAwardOneByOne();
    engine::Routine ResetScrollRectType();
    static void PlaySound(int32_t itemStar);
    // Instantiates a cell template active; the callback gets the instance, or null.
    static void InstantiateCell(const std::string& path, std::function<void(engine::Node*)> callback);

    std::vector<engine::Ref<UiYieldItem>> _yieldItems;
    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
    engine::RoutineHandle _showItemRoutine;
    engine::RoutineHandle _waitRoutine;
    uint64_t _createTimeGuid = 0;
    // Requests of the current generation whose instance arrived but never became a cell (a template without
    // the cell, or a reward the cell could not show): the reveal does not wait for them.
    int32_t _lostCells = 0;
    // Cell requests of the current generation that have a template.
    size_t _awaitedCells = 0;
    // StopDisplayAnim came while cells of a reveal were still loading.
    bool _skippedWhileLoading = false;
};
