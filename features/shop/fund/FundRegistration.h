#pragma once
// The funds: their commands in the command catalogue (RegisterFundCommands, FundCommands.h), and the fund page,
// the kingdom rewards screen, the fund pop-up, the welfare HUD entries and their static resets.

void RegisterFundScreens();
