// Part A of the compiled tables (see gamedata/store/GdsTableList.h).
#include "gamedata/content/ContentTables.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "gamedata/store/GdsTableList.h"

CONTENT_TABLE_PART(GDS_DESIGN_TABLES_A, A)
