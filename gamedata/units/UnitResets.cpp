/*
 * Hands the registry each record class's ResetStaticFields under the class name. New static state
 * in one of these four classes belongs in its own reset function, with no change here.
 */
#include "gamedata/units/UnitResets.h"

#include "foundation/StaticResetRegistry.h"
#include "gamedata/board/GdsPawnParameter.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/store/GdsAbstractFighter.h"

void RegisterUnitRecordResets() {
    StaticResetRegistry::Add("GdsAbstractFighter", &GdsAbstractFighter::ResetStaticFields);
    StaticResetRegistry::Add("GdsEquipmentSetting", &GdsEquipmentSetting::ResetStaticFields);
    StaticResetRegistry::Add("GdsEquipmentBuff", &GdsEquipmentBuff::ResetStaticFields);
    StaticResetRegistry::Add("GdsPawnParameter", &GdsPawnParameter::ResetStaticFields);
}
