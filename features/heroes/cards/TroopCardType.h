#pragma once
// Where a troop card stands; its marks, masks and click follow from it.

#include <cstdint>

enum class TroopCardType : int32_t {
    NoType = 1,                  // the received-troop card; the troop being levelled
    InTeamItemView = 2,          // a troop position of a team display
    InTeamEditPageList = 3,      // the team editor's troop list
    InPlayerInfo = 4,            // a troop position of a team in a player's information
    TroopListPage = 5,           // the troop list page
    TroopLevel = 6,              // the troops to consume on the troop level-up page
    InEditTeamTopTroopSlot = 7,  // the troop slot at the top of the team editor
    InMilitaryCamp = 8,          // a card whose click opens the troop level-up page
};
