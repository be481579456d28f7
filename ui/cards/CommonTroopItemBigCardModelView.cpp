/*
 * Pairs one troop record with its design row and turns them into the values the big card draws.
 * SetData stores the record, resolves the design and then announces the change; UpdateInternalData
 * reads both to fill the shown fields. The design is a plain pointer to the table's row, while the
 * record is held by shared ownership.
 */
#include "ui/cards/CommonTroopItemBigCardModelView.h"

#include <utility>

#include "foundation/I18N.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/Log.h"
#include "player/TroopData.h"

void CommonTroopItemBigCardModelView::SetData(std::shared_ptr<::TroopData> troopData) {
    TroopData = std::move(troopData);
    // Cleared first, so a record whose design is missing never shows beside the previous troop's design.
    GdsTroop = nullptr;
    if (!TroopData) return;
    GdsTroop = &RequiredRecord(GdsManager::IdTroopDictionary, TroopData->BaseId);
    InvokeDataChangeEvent();
}

void CommonTroopItemBigCardModelView::UpdateInternalData() {
    // DataReady looks at the record alone, so a record whose design lookup failed can still get
    // here.
    if (!TroopData || !GdsTroop) return;
    TroopName = I18N::GetString(GdsTroop->DisplayName);
    Stars = GdsTroop->Star;
    // Emptied first, so a troop without attributes does not keep the previous troop's rows. An
    // empty attributes key is accepted silently; a named but absent one is logged.
    Abilities.clear();
    if (const GdsTroopAttributes* attributes =
            OptionalRecord(GdsManager::IdTroopAttributesDictionary, GdsTroop->Attributes))
        Abilities = attributes->Attr;
    else if (!GdsTroop->Attributes.empty())
        engine::Log::Error("CommonTroopItemBigCardModelView: the troop " + GdsTroop->Id + " names the attributes " +
                           GdsTroop->Attributes + ", which the table lacks");
    CurrentLevel = TroopData->Level;
    Power = TroopData->Power;
}
