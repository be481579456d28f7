#pragma once
// Adds the challenge battle's commands to the command catalogue: the refresh after the season's view end and
// the season push.

void RegisterChallengeBattleCommands();
