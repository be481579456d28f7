/*
 * Loads the two row templates one after the other and matches the rows under each parent to the
 * cost's lists. The item step is nested in the resource step's callback, which is what fixes the
 * order and lets done come last.
 */
#include "features/buildings/widgets/CostRows.h"

#include "features/buildings/widgets/CostItemBox.h"
#include "features/buildings/widgets/CostResourceBox.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/Cost.h"
#include "platform/engine/Node.h"
#include "ui/facade/ViewHelper.h"

void CostRows::Refresh(const engine::Ref<engine::Component>& owner, CostRows& rows, std::shared_ptr<const Cost> cost,
                       const engine::NodeRef& resourceParent, const engine::NodeRef& itemParent,
                       std::function<void()> done) {
    // Capturing the reference by value would copy the lists, so the callbacks take a pointer. It
    // is valid only as long as the owner, hence the owner check before each use.
    CostRows* target = &rows;
    CostResourceBox::CostResourceBoxTemplateAsync([=](CostResourceBox* prototype) {
        if (!owner.Get()) return;
        PlinthUtils::Utility::RefreshItemList<CostResourceBox, ResourceNumberGroup>(
            target->Resources, cost && cost->CostResourceList ? &*cost->CostResourceList : nullptr, prototype,
            [](CostResourceBox* box, const ResourceNumberGroup& data) { box->SetData(data); }, resourceParent.Get(),
            [prototype] { return ViewHelper::InstantiateTemplate(*prototype); });
        CostItemBox::CostItemBoxTemplateAsync([=](CostItemBox* itemPrototype) {
            // The owner may have gone during the second load; done is then not called.
            if (!owner.Get()) return;
            PlinthUtils::Utility::RefreshItemList<CostItemBox, ItemNumberGroup>(
                target->Items, cost && cost->CostItemList ? &*cost->CostItemList : nullptr, itemPrototype,
                [](CostItemBox* box, const ItemNumberGroup& data) { box->SetData(data); }, itemParent.Get(),
                [itemPrototype] { return ViewHelper::InstantiateTemplate(*itemPrototype); });
            if (done) done();
        });
    });
}
