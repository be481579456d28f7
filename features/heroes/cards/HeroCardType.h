#pragma once
// Which screen placed a hero card; its marks, masks and clicks follow from it.

#include <cstdint>

enum class HeroCardType : int32_t {
    NoType = 1,                 // the hero being levelled; the hero/troop swap view
    InHeroCardListPage = 2,     // the hero list; the first page of the co-op resurrection screen
    InLevelUpPage = 3,          // heroes to consume on the level-up page
    InTeamItemView = 4,         // a hero position of a team display
    InTeamEditPageList = 5,     // the team editor's hero list
    InPlayerInfo = 6,           // a hero position of a team in a player's information
    InEditTeamTopHeroSlot = 7,  // a top slot of the team editor, the only draggable card
    InBreakDownPage = 8,        // the break-down list
    InResurrection = 9,         // the second page of the co-op resurrection screen
    InSpHero = 10,              // the hero choice of the SP-hero pop-up
};
