/*
 * Turns a card's team flags into one line of text. The first flag that is true decides, so a hero
 * in both a normal and an arena team shows only its normal team numbers.
 */
#include "features/heroes/cards/CardTeamTip.h"

#include "base/Wrapping.h"
#include "foundation/I18N.h"

std::string CardTeamTip(bool inNormalTeam, const std::vector<int32_t>& teams, bool inArenaTeam, bool inSpecialTeam) {
    if (inNormalTeam) {
        // Four numbers fit on a card.
        constexpr size_t shown = 4;
        std::string text = I18N::GetString("ui_team") + " ";
        // Keys 0, 2, 3, 5 and 8 read "1 3 4 6 ..." after the label.
        for (size_t i = 0; i < teams.size() && i < shown; ++i)
            text += std::to_string(base::WrapAdd(teams[i], int32_t{1})) + " ";
        if (teams.size() > shown) text += "...";
        return text;
    }
    if (inArenaTeam) return I18N::GetString("ui_defense_team");
    if (inSpecialTeam) return I18N::GetString("ce_event_team_name");
    return {};
}
