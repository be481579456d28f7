#pragma once
// The battle scene's component. Its replay state is static: which replay is on screen and where its log came
// from, read by the presentation queue, the battle page and the result screens. The scene's own behaviour
// (fight set-up, the start routines, replays) is added on this class.

#include <string>

#include "platform/engine/Component.h"

class BattleSceneView : public engine::Component {
public:
    // Address of a developer battle-simulator document; empty in normal play.
    static inline std::string BattleLogUrl;
    // JSON text of the battle log being replayed; empty when none is.
    static inline std::string ReplayBattleLog;
    // A logged battle is being replayed.
    static inline bool InBattleReplay = false;

    // The battle on the board is played live: neither a replay log address nor a replay log text is set.
    static bool IsBattleLogUrlNullOrEmpty() { return BattleLogUrl.empty() && ReplayBattleLog.empty(); }

    static void ResetStaticFields();
};
