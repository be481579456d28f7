#pragma once
// A scrolling list of equal cells on a scroll view's node: only the cells of the visible range exist as
// active nodes; cells that scroll out go to a reuse list and come back for newly visible indices. Its owner
// fills a cell when `CreateCellEvent` names it (shared by every table: compare the table argument).
//
// - The table reads its configuration (content, direction from the scroll view's horizontal flag, visible
//   size from its own rectangle, cell size from the cell template's rectangle) one frame after its first
//   activation; `CreateTable` calls made before then wait for it, later ones lay out at once.
// - The visible range is [offset / step, (offset + visible size) / step + 1) clamped to the cells, with step =
//   cell size + interval; the cells are refilled only when the range changes or a hard refresh is asked for.
// - Cell d = size * index + interval * (index + 1) from the start of the content: (0, -d) for a vertical
//   table, (d, 0) for a horizontal one. Cells are named `CellName` followed by the index in decimal.
// - A rebuilt table keeps its scroll offset (clamped to the new total size): a vertical content goes back to
//   (0, y offset); a horizontal one to (-x offset, 0), the x offset counting from the list's left end, so a
//   rebuilt horizontal table keeps its position.
// - Cell nodes are never destroyed by the table.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollRect.h"

class TableView : public engine::Component {
public:
    enum class ViewDirection { Horizontal = 0, Vertical = 1 };

    engine::Ref<engine::Node> MCell;
    engine::Ref<engine::Node> FocusPoint;
    float MCellInterval = 0;
    static Event<TableView*, int, engine::Node*> CreateCellEvent;
    std::string CellName;
    Event<int> FocusIndexChangeEvent;
    ViewDirection _mDirection = ViewDirection::Vertical;
    int TotalCellCount = 0;
    float _mTotalSize = 0;
    float _mVisibleSize = 0;
    float MCellSize = 0;
    float _mTotalScrollDistance = 0;
    bool _mIsSizeEnough = false;
    int _mStartIndex = 0;
    int _mEndIndex = 0;
    int _lastStartIndex = -1;
    int _lastEndIndex = -1;
    int _focusIndex = 0;
    engine::Vector2 _mContentOffSet;
    std::map<int, engine::NodeRef> _mCells;
    std::vector<engine::NodeRef> _mReUseCellList;
    engine::Ref<engine::ScrollRect> _mScrollRect;
    engine::NodeRef _mRectTransform;
    engine::NodeRef _mContentRectTransform;
    static constexpr engine::Vector2 _topAnchor{0.5f, 1.0f};
    static constexpr engine::Vector2 _leftAnchor{0.0f, 0.5f};
    bool _init = false;
    std::set<int> _delList;
    bool _hardRefresh = false;

    void CreateTable(int count, bool hardRefresh = false, int moveToIndex = -1, bool isBottomStat = false);
    void CalCellIndex(bool hardRefresh, int moveToIndex, bool isBottomStart);
    void UpdateCells();
    engine::ScrollRect::MovementType MovementType() const;
    void SetMovementType(engine::ScrollRect::MovementType type);
    void SetFocusCellIndex(int value);

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine InitRoutine();
    engine::Routine CreateWhenReady(int count, bool hardRefresh, int moveToIndex, bool isBottomStart);
    void ReadConfiguration();
    void InitView(bool hardRefresh, int moveToIndex, bool isBottomStart);
    void OnScroll(engine::Vector2 position);
    void OnCellCreateAtIndex(int index);
    void UpdateFocus();
    engine::Vector2 Anchor() const { return _mDirection == ViewDirection::Vertical ? _topAnchor : _leftAnchor; }

    EventToken scrollToken_ = 0;
};
