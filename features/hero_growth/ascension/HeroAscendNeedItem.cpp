/*
 * Fills a pooled cost row for one item or one resource, and builds whole lists of such rows for a
 * screen. FillRows takes rows from the object pool and calls SetData on them; SetData records
 * which kind of thing the row stands for, starts loading its icon and looks up the held amount.
 * ShowCount then stores the numbers, writes the coloured text and binds the press tip. The stored
 * IsEnough flags are what AllEnough later reads, so its answer reflects the counts at the time the
 * rows were filled.
 */
#include "features/hero_growth/ascension/HeroAscendNeedItem.h"

#include <algorithm>
#include <memory>

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/Cost.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

using PlinthUtils::Utility;

namespace {

// The image reference is captured by value, so the callback keeps its own copy until the sprite
// arrives.
GetSpriteUtil::SpriteAction PutOn(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); };
}

}  // namespace

// Holding exactly the needed amount counts as enough: 10 of 10 shows the first number in
// EnoughColor, 9 of 10 in ShortColor. The needed number keeps one fixed colour.
std::string HeroAscendNeedItem::CountText(int64_t held, int64_t needed) {
    return std::string("<color=") + (held < needed ? ShortColor : EnoughColor) + ">" + std::to_string(held) +
           "</color>/<color= #FFFAF0>" + std::to_string(needed) + "</color>";
}

// The comparison here mirrors the one in CountText; change both together, or the colour and
// AllEnough will disagree.
void HeroAscendNeedItem::ShowCount(int64_t held, int64_t needed) {
    Held = held;
    Needed = needed;
    IsEnough = held >= needed;
    Utility::SetTextContent(NeedNumber, CountText(held, needed));
    BindTip();
}

void HeroAscendNeedItem::BindTip() {
    ::FloatTarget* target = FloatTarget.Get();
    if (!target) return;
    // The handler reads the row's fields when the press happens, not when it is bound, so a row
    // refilled with another cost shows the tip of its current content.
    target->ClickDownEvent = [self = engine::Ref<HeroAscendNeedItem>(this)](FloatViewAlignmentType alignment,
                                                                           float disX, float disY) {
        const HeroAscendNeedItem* row = self.Get();
        if (!row) return;
        const engine::NodeRef place(row->GetNode());
        if (row->IsResource) {
            // The values are copied out of the row because the window callback captures them by
            // value and does not touch the row again.
            const PlayerResourceEnum resource = row->ResourceType;
            ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [=](FloatView* view) {
                if (view) view->ResourceSetData(place.Get(), resource, alignment, disX, disY);
            });
        } else {
            const std::string item = row->ItemId;
            ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [=](FloatView* view) {
                if (view) view->ItemSetData(place.Get(), item, true, alignment, disX, disY);
            });
        }
    };
}

// The kind flag and the id are set before ShowCount. A reused row may have shown a resource
// before, and the tip picks its branch by IsResource alone.
void HeroAscendNeedItem::SetData(const ItemNumberGroup& needItem) {
    IsResource = false;
    ItemId = needItem.ItemId;
    GetSpriteUtil::GetItemSpriteAsync(ItemId, PutOn(ItemIcon), ItemIcon.Get());
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without user data the player counts as holding 0, so the row reads as short for any positive
    // need.
    ShowCount(user ? user->GetItemCountByItemId(ItemId) : 0, needItem.ItemNumber);
}

void HeroAscendNeedItem::SetData(const ResourceNumberGroup& needResource) {
    IsResource = true;
    ResourceType = needResource.ResourceType;
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(ResourceType, PutOn(ItemIcon), ItemIcon.Get());
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    ShowCount(user ? user->GetResourceCountByResourceType(ResourceType) : 0, needResource.ResourceNumber);
}

void HeroAscendNeedItem::FillRows(TemplateAsync templateAsync, std::function<std::optional<RowsTarget>()> resolve,
                                  std::function<void()> done) {
    // Gives the row factory for the list refresh; it yields null when there is no object pool.
    auto take = [](HeroAscendNeedItem* prototype, engine::Node* parent) {
        return [prototype, parent]() -> HeroAscendNeedItem* {
            engine::ObjectPool* pool = ViewHelper::Pool();
            return pool ? pool->Take(*prototype, parent) : nullptr;
        };
    };
    // Resolve is called inside the callback, not before it, since the screen may be gone by the
    // time the template is ready. In that case nothing is filled and `done` does not run.
    templateAsync([templateAsync, resolve, done, take](HeroAscendNeedItem* prototype) {
        const std::optional<RowsTarget> target = resolve();
        if (!target) return;
        // A missing cost or resource list is passed on as null, not skipped, so the refresh still
        // runs for the row list.
        const std::vector<ResourceNumberGroup>* resources =
            target->Cost && target->Cost->CostResourceList ? &*target->Cost->CostResourceList : nullptr;
        Utility::RefreshItemList<HeroAscendNeedItem, ResourceNumberGroup>(
            *target->Resources, resources, prototype,
            [](HeroAscendNeedItem* row, const ResourceNumberGroup& need) { row->SetData(need); }, target->Parent,
            take(prototype, target->Parent));
        // The item rows start only after the resource rows are in place, which keeps resources
        // ahead of items under the shared parent. The target is resolved afresh because this
        // second wait may also outlast the screen.
        templateAsync([resolve, done, take](HeroAscendNeedItem* again) {
            const std::optional<RowsTarget> next = resolve();
            if (!next) return;
            const std::vector<ItemNumberGroup>* items =
                next->Cost && next->Cost->CostItemList ? &*next->Cost->CostItemList : nullptr;
            Utility::RefreshItemList<HeroAscendNeedItem, ItemNumberGroup>(
                *next->Items, items, again,
                [](HeroAscendNeedItem* row, const ItemNumberGroup& need) { row->SetData(need); }, next->Parent,
                take(again, next->Parent));
            if (done) done();
        });
    });
}

// A row reference that no longer points to a row counts as not enough.
bool HeroAscendNeedItem::AllEnough(const Rows& rows) {
    return std::ranges::all_of(rows, [](const engine::Ref<HeroAscendNeedItem>& row) {
        const HeroAscendNeedItem* shown = row.Get();
        return shown && shown->IsEnough;
    });
}

void HeroAscendNeedItem::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call leaves the existing registration as it is.
    if (registry.Find("HeroAscendNeedItem")) return;
    auto& type = registry.Register<HeroAscendNeedItem>("HeroAscendNeedItem", engine::PhaseNone);
    engine::AddField(type, "ItemIcon", &HeroAscendNeedItem::ItemIcon);
    engine::AddField(type, "NeedNumber", &HeroAscendNeedItem::NeedNumber);
    engine::AddField(type, "FloatTarget", &HeroAscendNeedItem::FloatTarget);
}
