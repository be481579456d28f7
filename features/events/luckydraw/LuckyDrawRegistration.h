#pragma once
// The lucky draw's page, its parts, its forced pop-up with the lucky draw body and the prize record screen; the
// hub's page row and the pop-up's body row of the lucky draw.

void RegisterLuckyDrawScreens();
