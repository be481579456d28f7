// Part C of the design tables (see GdsTableList.h).
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManagerTables.h"
#include "gamedata/store/GdsPendingRecords.h"

GDS_TABLE_PART(GDS_DESIGN_TABLES_C, C)
