#pragma once
// One co-op map of the player's alliance as the alliance snapshot holds it: the window times on the server clock,
// the members' scores, the cleared seasons, the season choice, the fight notes and the live stage states.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "net/records/GveStageData.h"

// One fight note of the battle broadcast.
class SimpleRecord {
public:
    std::string GveStageId;  // "stage_id"
    std::string PlayerId;    // "player_id"
    int64_t Time = 0;        // "time"
    int32_t Damage = 0;      // "damage"
    int32_t Score = 0;       // "score"
    std::string RecordId;    // "id"
    std::string PlayerName;  // "nickname"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("stage_id", r.GveStageId);
        field("player_id", r.PlayerId);
        field("time", r.Time);
        field("damage", r.Damage);
        field("score", r.Score);
        field("id", r.RecordId);
        field("nickname", r.PlayerName);
    }
};

class GveData {
public:
    using StageMap = OrderedMap<std::string, GveStageData>;

    int64_t ViewStartTime = 0;                             // "view_start_time": the map becomes visible
    int64_t FightStartTime = 0;                            // "start_time"
    int64_t FightEndTime = 0;                              // "end_time": settlement follows
    int64_t ViewEndTime = 0;                               // "view_end_time"
    int64_t NextTime = 0;                                  // "next_time": the next window opens
    OrderedMap<std::string, int32_t> MemberScore;          // "member_score": player id to score, former members kept
    OrderedMap<std::string, bool> MapStatus;               // "success_season_ids": only the keys count
    std::string ChoiceGveSeasonId;                         // "choice_map_id"
    bool ManualChoice = false;                             // "manual_choice": chosen by a member, not by default
    OrderedMap<std::string, ::SimpleRecord> SimpleRecord;  // "simple_records": record id to note
    // "stage": stage id to live state; null until "get_gve_stages" has answered, and again after a window end.
    std::shared_ptr<StageMap> StageData;

    // A newer snapshot of the same map: its window, scores, choice and fight notes replace these; the map's own
    // stage records stay.
    void UpdateFrom(const GveData& other) {
        ViewStartTime = other.ViewStartTime;
        FightStartTime = other.FightStartTime;
        FightEndTime = other.FightEndTime;
        ViewEndTime = other.ViewEndTime;
        NextTime = other.NextTime;
        MemberScore = other.MemberScore;
        MapStatus = other.MapStatus;
        ChoiceGveSeasonId = other.ChoiceGveSeasonId;
        ManualChoice = other.ManualChoice;
        SimpleRecord = other.SimpleRecord;
    }

    // Closes the window: the four window times move to NextTime, the scores and notes are emptied, the choice
    // is no longer manual and the stage list is dropped. The cleared seasons and the booked season stay.
    void GveEnd();
    // The player has a score entry: fought at least once in this window.
    bool CheckPlayerHaveFight(std::string_view playerId) const { return MemberScore.contains(playerId); }
    // FightStartTime <= time <= ViewEndTime.
    bool GetGveOpen(int64_t time) const { return FightStartTime <= time && time <= ViewEndTime; }
    // The season's prerequisite is empty or cleared (its id is a key of MapStatus); false for a season the
    // design lacks.
    bool GetGveSeasonUnlock(std::string_view gveSeasonId) const;
    // The held state of a stage; null without a stage list or when the list lacks the stage.
    GveStageData* FindStage(std::string_view stageId) const;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("view_start_time", r.ViewStartTime);
        field("start_time", r.FightStartTime);
        field("end_time", r.FightEndTime);
        field("view_end_time", r.ViewEndTime);
        field("next_time", r.NextTime);
        field("member_score", r.MemberScore);
        field("success_season_ids", r.MapStatus);
        field("choice_map_id", r.ChoiceGveSeasonId);
        field("manual_choice", r.ManualChoice);
        field("simple_records", r.SimpleRecord);
        field("stage", r.StageData);
    }
};
