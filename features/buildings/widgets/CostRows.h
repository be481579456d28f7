#pragma once
// The rows of one cost: a resource row per resource line, then an item row per item line, kept in step under
// their parents from the two cached row templates.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Cost;
class CostItemBox;
class CostResourceBox;

struct CostRows {
    std::vector<engine::Ref<CostResourceBox>> Resources;
    std::vector<engine::Ref<CostItemBox>> Items;

    // Once the templates are loaded and while owner lives (rows must be a member of owner); done runs after both
    // lists. A null cost hides every row.
    static void Refresh(const engine::Ref<engine::Component>& owner, CostRows& rows, std::shared_ptr<const Cost> cost,
                        const engine::NodeRef& resourceParent, const engine::NodeRef& itemParent,
                        std::function<void()> done = nullptr);
};
