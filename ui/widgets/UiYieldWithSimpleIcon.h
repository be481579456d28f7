#pragma once
// A compact reward list of bare icons on pooled cells: one cell per reward, in list order, nothing filtered
// or merged. Only attribute rewards show an icon (a player resource or an item); a tap on a cell opens the
// float tip of what it shows.

#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/widgets/FloatViewType.h"

class Yield;
class YieldItem;
class YieldItemUnifiedAttr;

class UiYieldItemWithSimpleIcon : public engine::Component {
public:
    engine::Ref<engine::Image> Icon;
    // The tap source; its tap event is this cell's while the cell is enabled.
    engine::Ref<::FloatTarget> FloatTarget;
    // The rectangle the tip is placed beside.
    engine::NodeRef FloatRectTransform;

    // Stores the item; an attribute reward of a player resource or of a known item sets the icon and the tip.
    // Any other item leaves what the cell showed before.
    void SetData(const std::shared_ptr<YieldItem>& yieldItem);
    // Opens the float tip of the cell's tip kind beside FloatRectTransform.
    void ShowFloatTip(FloatViewAlignmentType alignmentType, float disX, float disY);

    ::FloatViewType FloatViewType() const { return _floatViewType; }
    const std::shared_ptr<YieldItem>& Item() const { return _yieldItem; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<YieldItem> _yieldItem;
    std::shared_ptr<YieldItemUnifiedAttr> _yieldItemUnifiedAttr;
    std::string _itemId;
    PlayerResourceEnum _resourceEnum = PlayerResourceEnum::None;
    ::FloatViewType _floatViewType = ::FloatViewType::Normal;
};

class UiYieldWithSimpleIcon : public engine::Component {
public:
    // Parent of the cells.
    engine::NodeRef Content;
    // The template cell.
    engine::Ref<UiYieldItemWithSimpleIcon> UiYieldItem;

    // Keeps the reward; for a reward, returns the cells in use to the pool and fills one pooled cell per item.
    // A null reward changes nothing else.
    void SetData(const std::shared_ptr<Yield>& yield);

    const std::vector<engine::Ref<UiYieldItemWithSimpleIcon>>& Cells() const { return _uiYieldItemTemplateList; }

private:
    std::shared_ptr<Yield> _yield;
    std::vector<engine::Ref<UiYieldItemWithSimpleIcon>> _uiYieldItemTemplateList;
};
