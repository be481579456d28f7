#pragma once
// features/teamshare's registration: the command catalogue's row of "share_team_info", the component types of
// the pop-up and its channel panel, and the pop-up's static reset.

void RegisterTeamShare();
