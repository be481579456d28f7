#pragma once
// Adds the challenge event's commands to the command catalogue: the finish, the special-team clear and the two
// score queries.

void RegisterChallengeEventCommands();
