#pragma once
// The alliance titan as the server last sent it: the whole record arrives with the alliance snapshot and the
// titan push and replaces the old one. The client never changes it itself.

#include <cstdint>
#include <string>

#include "base/OrderedMap.h"

// One attack on the titan.
class TitanHitRecord {
public:
    std::string PlayerId;  // the attacker
    int32_t Damage = 0;    // damage of that attack
    int64_t Time = 0;      // server seconds of the attack

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("player_id", r.PlayerId);
        field("damage", r.Damage);
        field("time", r.Time);
    }
};

enum class TitanState : int32_t { None = -1, Available = 0, Processing = 1, WaitingNext = 2 };

class Titan {
public:
    std::string ModesDataId;
    std::string StageId;
    std::string OldStageId;
    float Hp = 0;
    float OldHp = 0;
    int32_t Level = 0;
    int32_t OldLevel = 0;
    TitanState State = TitanState::None;
    int64_t EndTime = 0;
    int32_t Pos = 0;
    OrderedMap<std::string, int32_t> Damages;  // by player id
    // The attack log; only the values are read.
    OrderedMap<std::string, TitanHitRecord> HitRecords;
    int64_t CycleBeginTime = 0;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("modes_data_id", r.ModesDataId);
        field("stage_id", r.StageId);
        field("old_stage_id", r.OldStageId);
        field("hp", r.Hp);
        field("old_hp", r.OldHp);
        field("level", r.Level);
        field("old_level", r.OldLevel);
        field("state", r.State);
        field("end_time", r.EndTime);
        field("pos", r.Pos);
        field("damages", r.Damages);
        field("hit_records", r.HitRecords);
        field("cycle_begin_time", r.CycleBeginTime);
    }
};
