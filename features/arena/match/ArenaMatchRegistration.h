#pragma once

// The arena's opponent screens: the junior opponent pop-up with its player rows, the records pop-up with its
// record rows, and the ranked and tournament matchmaking; the rows' static state joins the soft reload.
void RegisterArenaMatch();
