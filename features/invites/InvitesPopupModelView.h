#pragma once
// The friend-invitation screen's model. What the main HUD needs of it so far: which invitation row applies to
// the current player.

#include <string_view>

class GdsFriendInvite;

class InvitesPopupModelView {
public:
    // The friend-invite row of the id when its A/B group is empty or one of the current player's groups; null
    // otherwise, for an unknown id, and before there is a player.
    static const GdsFriendInvite* GetPlayerGroupData(std::string_view id);
};
