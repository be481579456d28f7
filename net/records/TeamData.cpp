/*
 * Clears a team's slots together, so no counts outlive their items.
 */
#include "net/records/TeamData.h"

void TeamData::ClearTeam() {
    Heroes.clear();
    Troops.clear();
    Items.clear();
    ItemNum.clear();
}
