#pragma once
// The view of one board cell's pawn: a pooled scene component bound to a cell and to the pawn the battle
// model holds there. So far its binding and board index (what the gate view's registry needs), the soldier
// lists the gate view's reset stops, and its static events; the looks and touch input come later.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Tween.h"

class PawnElement;

class PawnView : public engine::Component {
public:
    // ---- Binding and registry.
    // The centre cell's offsets in the board frame.
    static constexpr int32_t HalfWidth = 3;
    static constexpr int32_t HalfHeight = 2;
    // Rows below its cell where a view bound without refreshPosition waits to enter.
    static constexpr int32_t EnterRowsBelow = 5;

    // Binds the view to the cell and the pawn, places it on the cell (refreshPosition) or EnterRowsBelow rows
    // below it, and registers it with the gate view under its index.
    void SetData(int32_t x, int32_t y, const std::shared_ptr<::PawnElement>& pawnElement, bool refreshPosition);
    // Places the view deltaY rows below its cell: (D (x - 3), D (2 - y - deltaY), 0) with D the pawn distance.
    void SetLocalPosition(int32_t deltaY);
    // x + 7y of its cell.
    int32_t Index() const { return _x + 7 * _y; }
    int32_t X() const { return _x; }
    int32_t Y() const { return _y; }
    const std::shared_ptr<::PawnElement>& PawnElement() const { return _pawnElement; }
    bool RefreshPosition() const { return _refreshPosition; }

    // ---- Soldiers in flight, stopped and returned by the gate view's reset.
    // The running soldier animations (appear sequences and flights).
    static inline std::vector<engine::TweenPtr> SoldierTweenList;
    // The soldier figures in flight, returned to the pool when they arrive.
    static inline std::vector<engine::NodeRef> SoldierTransformList;

    // ---- Static events.
    // guid, mana change.
    static inline Event<const std::string&, int32_t> WarriorManaChangeEvent;
    // A soldier that hits nothing arrived at this world position.
    static inline Event<engine::Vector3> PlayPawnHitEmptyEffectEvent;

    static void ResetStaticFields();

private:
    int32_t _x = 0;
    int32_t _y = 0;
    bool _refreshPosition = false;
    std::shared_ptr<::PawnElement> _pawnElement;
};
