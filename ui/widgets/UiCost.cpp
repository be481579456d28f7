/*
 * Turns a cost into a row of icon cells, each filled once its template has loaded. Init empties
 * the row, sorts the consumed entries into player resources and items, and has the held amount
 * read for each straight away. Both kinds then pass through CreateCell, whose callback checks that
 * the row still wants the cell before filling it through UiCostItem::SetData. A generation counter
 * ties each pending load to the call that requested it, so Init may be called again while loads
 * are running.
 */
#include "ui/widgets/UiCost.h"

#include <utility>

#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "ui/widgets/UiEffectHelper.h"

void UiCostItem::SetData(const std::string& spritePath, int64_t requireValue, int64_t haveValue, bool gray) {
    engine::Ref<engine::Image> icon = Image;
    GetSpriteUtil::GetSpriteAsync(
        spritePath,
        [icon, gray](const engine::AssetRef& sprite, engine::Object*) {
            // The sprite can arrive after the image is gone, so the Ref is resolved again here.
            // Amounts and colours do not wait for this callback.
            engine::Image* image = icon.Get();
            if (!image) return;
            image->sprite = sprite;
            UiEffectHelper::SetImageGray(gray, image);
        },
        icon.Get());
    // Grey wins over the comparison, and an exact match is enough: with 500 required, 500 held is
    // adequate and 499 is insufficient.
    const engine::Color colour = gray ? GrayColor : (haveValue < requireValue ? InsufficientColor : AdequateColor);
    PlinthUtils::Utility::SetTextContent(RequireValueText, std::to_string(requireValue));
    if (engine::Text* text = RequireValueText.Get()) text->color = colour;
    if (engine::Text* text = HaveValueText.Get()) {
        text->text = std::to_string(haveValue);
        text->color = colour;
    }
    if (engine::Text* text = CharText.Get()) text->color = colour;
}

std::shared_ptr<::UserData> UiCost::UserData() { return UserDataUpdateManager::UserDataInstance; }

void UiCost::ClearAll() {
    // Destroying the children reaches only cells already in the row; the counter disowns those
    // still loading. A load requested under generation 1 fails the check in CreateCell once this
    // step makes it 2.
    ++_generation;
    if (engine::Node* content = Content.Get()) PlinthUtils::Utility::DestroyAllChildren(*content);
}

void UiCost::Init(const std::shared_ptr<Cost>& cost, bool gray) {
    ClearAll();
    // The clear has already run, so a null cost leaves an empty row instead of the old cells.
    if (!cost) return;
    for (const std::shared_ptr<CostItem>& item : cost->Items) {
        // A null entry casts to null and is skipped like the entries that consume nothing.
        const auto* consume = dynamic_cast<const CostItemConsume*>(item.get());
        if (!consume || consume->Type != CostItemType::Consume || !consume->Attr) continue;
        const int64_t required = consume->RequireValue;
        const UnifiedAttr& attr = *consume->Attr;
        if (attr.Type == UnifiedAttrKey::Player) {
            const std::string name = attr.AttrName.value_or("");
            PlayerResourceEnum resource;
            try {
                resource = GdsAbstractBase::GetEnum<PlayerResourceEnum>(name);
            } catch (const ArgumentOutOfRangeException&) {
                engine::Log::Warning("UiCost: the player attribute \"" + name + "\" is no resource; no cell");
                continue;
            }
            CreateResourceTemplate(resource, required, gray);
        } else if (const auto* address = dynamic_cast<const UnifiedAttrItem*>(&attr)) {
            // Attributes that are neither a player resource nor an item get no cell and no
            // warning.
            CreateItemTemplate(address->Id, required, gray);
        }
    }
}

void UiCost::CreateResourceTemplate(PlayerResourceEnum resourceEnum, int64_t required, bool gray) {
    // The leading :: is needed because the member function UserData hides the class of that name.
    // Without a player state the held amount is 0, so a positive requirement shows as insufficient
    // unless grey.
    const std::shared_ptr<::UserData> user = UserData();
    const int64_t held = user ? user->GetResourceCountByResourceType(resourceEnum) : 0;
    const std::string spritePath = GetSpriteUtil::GetResourcePathByResourceType(resourceEnum);
    CreateCell(ResourceTemplatePath, [spritePath] { return spritePath; }, required, held, gray);
}

void UiCost::CreateItemTemplate(const std::string& itemId, int64_t required, bool gray) {
    const std::shared_ptr<::UserData> user = UserData();
    const int64_t held = user ? user->GetItemCountByItemId(itemId) : 0;
    // The record is looked up when the cell arrives; an unknown id fails that cell alone.
    CreateCell(
        ItemTemplatePath, [itemId] { return RequiredRecord(GdsManager::IdItemDictionary, itemId).IconPath; },
        required, held, gray);
}

void UiCost::CreateCell(const std::string& templatePath, std::function<std::string()> spritePath, int64_t required,
                        int64_t held, bool gray) {
    engine::Ref<UiCost> self(this);
    // Copied by value, so the callback can compare the generation at request time with the owner's
    // current one.
    const uint64_t generation = _generation;
    PlinthUtils::Utility::InstantiateTemplateAsyncTest(
        templatePath,
        [self, generation, spritePath = std::move(spritePath), required, held, gray](engine::Node* instance) {
            if (!instance) return;
            UiCost* owner = self.Get();
            engine::Node* content = owner ? owner->Content.Get() : nullptr;
            UiCostItem* cell = instance->GetComponent<UiCostItem>();
            // The generation is read last: a non-null content implies a living owner. The instance
            // is destroyed through its own engine because the owner may no longer exist.
            if (!content || !cell || owner->_generation != generation) {
                instance->GetEngine()->Destroy(instance);
                return;
            }
            std::string sprite;
            try {
                // Resolved before the cell joins the row, so a failed lookup discards an instance
                // that was never placed.
                sprite = spritePath();
            } catch (const KeyNotFoundException& e) {
                engine::Log::Error(std::string("UiCost: no cell: ") + e.what());
                instance->GetEngine()->Destroy(instance);
                return;
            }
            instance->SetParent(content);
            // Scale and position are relative to the parent, so they are set after parenting.
            instance->Rect().localScale = {1.0f, 1.0f, 1.0f};
            instance->Rect().SetLocalPosition({});
            cell->SetData(sprite, required, held, gray);
            instance->SetActive(true);
        },
        true, "");
}
