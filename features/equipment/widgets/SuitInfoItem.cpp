/*
 * Fills a suit block: heading and worn count first, then either the tip for no effects or a list
 * of effect lines made from the template. The created lines are kept in _suitAttrItems, which is
 * passed back in on the next fill.
 */
#include "features/equipment/widgets/SuitInfoItem.h"

#include <algorithm>

#include "features/equipment/widgets/EquipmentBuffEntryItem.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"

using PlinthUtils::Utility;

void SuitInfoItem::SetData(const SuitInfo& info) {
    const GdsEquipmentSuit* suit = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, info.SuitId);
    // An unknown suit blanks the name, so a reused block does not keep the previous one.
    Utility::SetTextContent(SuitNameText, suit ? I18N::GetString(suit->DisplayName) : std::string());
    Utility::SetActive(Pieces, info.ShowWearNumber);
    Utility::SetTextContent(SuitEquipmentNumberText, I18N::GetString("ui_pieces", {info.ActivateNumber}));
    if (info.SuitEntryAttr.empty()) {
        Utility::SetActive(NoActivateTip, true);
        return;
    }
    Utility::SetActive(NoActivateTip, false);
    if (!EquipmentBuffEntryItem.Get()) return;
    // Sorting works on a copy because info is const. The stable sort keeps the given order among
    // equal piece counts: 4, 2a, 2b becomes 2a, 2b, 4.
    std::vector<SuitEntryAttrData> lines = info.SuitEntryAttr;
    std::stable_sort(lines.begin(), lines.end(), [](const SuitEntryAttrData& a, const SuitEntryAttrData& b) {
        return a.UnLockWearNumber < b.UnLockWearNumber;
    });
    using Fill = void (*)(::EquipmentBuffEntryItem*, const SuitEntryAttrData&);
    // Without a Content node the block's own node is passed in its place.
    Utility::RefreshItemList<::EquipmentBuffEntryItem, SuitEntryAttrData>(
        _suitAttrItems, &lines, EquipmentBuffEntryItem.Get(),
        static_cast<Fill>(&::EquipmentBuffEntryItem::ProgressItem), Content.Get() ? Content.Get() : GetNode());
}
