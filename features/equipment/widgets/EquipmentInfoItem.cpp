/*
 * Fills one equipment item in a single SetData call: level and enchant tint come straight from the
 * arguments, the rest from the design record found under the base id. The icon loads
 * asynchronously, so its callback compares the id it was started for with the stored one.
 */
#include "features/equipment/widgets/EquipmentInfoItem.h"

#include "features/equipment/widgets/EnchantMarks.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Node.h"

void EquipmentInfoItem::SetData(const std::string& baseId, int32_t level, bool enchant) {
    _baseId = baseId;
    if (engine::Text* text = LevelText.Get()) text->text = std::to_string(level);
    enchant_marks::Tint(EnchantTipImage, enchant);
    const GdsEquipment* design = OptionalRecord(GdsManager::IdEquipmentDictionary, baseId);
    // The stored id has already changed here, so an icon still loading for the previous design is
    // dropped even when the new one is unknown.
    if (!design) return;
    // With Star 3 and five marks, marks 0 to 2 show and 3 and 4 hide; hiding matters when the item
    // is reused for a lower star.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (engine::Node* star = Stars[i].Get()) star->SetActive(static_cast<int64_t>(i) < design->Star);
    if (engine::Image* icon = IconImage.Get()) {
        const engine::Ref<engine::Image> target = IconImage;
        // A later SetData of another design must not be overwritten by this load arriving late.
        GetSpriteUtil::GetSpriteAsync(
            design->IconPath,
            [this, target, baseId](const engine::AssetRef& sprite, engine::Object*) {
                if (_baseId == baseId) PlinthUtils::Utility::SetImageSprite(target, sprite);
            },
            icon);
    }
    if (engine::Node* panel = SuitPanel.Get()) {
        // A missing suit id and an id without a record end alike: the panel is hidden.
        const GdsEquipmentSuit* suit = design->GetSuitId().empty()
                                           ? nullptr
                                           : OptionalRecord(GdsManager::IdEquipmentSuitDictionary, design->GetSuitId());
        panel->SetActive(suit != nullptr);
        if (engine::Text* name = SuitNameText.Get(); name && suit) name->text = I18N::GetString(suit->DisplayName);
    }
}
