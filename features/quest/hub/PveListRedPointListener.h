#pragma once
// Where the PVE hub has something for the player to do: one rule per hub entry, and the hub's combined red
// point that the HUD's quest button shows. The combined point is computed in full once (after start and after
// each soft reload); afterwards only the update operations raise it, and opening the hub from the HUD clears it.

#include <string_view>

class PveListRedPointListener {
public:
    // Stored per player through PlayerPrefsUtil; nothing raises it yet, so the event-tower rule stays false.
    static constexpr std::string_view EventTowerRedPointKey = "event_tower_red_point";
    // The history book's stored list of new romances.
    static constexpr std::string_view NewRomanceKey = "has_new_romance";

    static inline bool IsShowRedPoint = false;

    static bool GetHistoryRedPointState();
    static bool GetChallengeBattleRedPointState();
    static bool GetQuestRedPointStatus();
    static bool GetDailyQuestRedPointStatus();
    static bool GetWorldBossRedPointStatus();
    static bool GetTrainTowerRedPointStatus();
    static bool GetEventTowerRedPointStatus();

    // Computes IsShowRedPoint from every rule on the first call only.
    static void UpdateRedPointState();
    // Each raises IsShowRedPoint when its rules hold; none clears it.
    static void UpdateHistoryRedPointStatus();
    static void UpdateQuestRedPointStatus();
    static void UpdateChallengeBattleRedPointStatus();
    static void UpdateWorldBossRedPointStatus();

    static void ResetStaticFields();

private:
    static inline bool _isFirstUpdate = true;
};
