#pragma once
// The player's progress records of stages, provinces, season limits and history letters.

#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/rules/RulePlayer.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

// One stage the player has fought: stars and fight counts by lower-case mode name. The stage conditions of
// the rule values read it as a RuleStage.
struct Stage : RuleStage {
    std::string Id;                                   // "id"
    OptDict<int32_t> Stars;                           // "stars"
    StageStateEnum Defaulted = StageStateEnum::None;  // "defaulted"
    OptDict<int32_t> FightTimes;                      // "fight_times"

    bool HasStars(std::string_view mode) const override { return Stars && Stars->find(mode) != Stars->end(); }
    int32_t GetDefaulted() const override { return static_cast<int32_t>(Defaulted); }
    // The key of a stage mode in Stars and FightTimes: its name in lower case; empty for a value outside the
    // enumeration.
    static constexpr std::string_view ModeKey(GdsEnumStageMode mode) {
        switch (mode) {
            case GdsEnumStageMode::Easy:
                return "easy";
            case GdsEnumStageMode::Normal:
                return "normal";
            case GdsEnumStageMode::Hard:
                return "hard";
            case GdsEnumStageMode::Titan:
                return "titan";
        }
        return "";
    }
    // A copy with its own maps, for the fight results to change before they store it.
    Stage Clone() const { return *this; }
    // The fight count of the mode when the stage has both stars and a count in it; else 0.
    int32_t GetFightTimes(std::string_view mode) const override {
        if (!HasStars(mode) || !FightTimes) return 0;
        auto it = FightTimes->find(mode);
        return it == FightTimes->end() ? 0 : it->second;
    }

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("stars", r.Stars);
        field("defaulted", r.Defaulted);
        field("fight_times", r.FightTimes);
    }
};

// The record of a stage in a map that may be none.
inline const Stage* FindStageRecord(const OptDict<Stage>& stages, std::string_view id) {
    if (!stages) return nullptr;
    auto it = stages->find(id);
    return it == stages->end() ? nullptr : &it->second;
}

// One campaign province: per mode, the bit set of the star-reward boxes collected.
struct StageProvince {
    OptMap<GdsEnumStageMode, int32_t> GainedStars = OrderedMap<GdsEnumStageMode, int32_t>{};  // "gained_stars"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("gained_stars", r.GainedStars);
    }
};

// The furthest open province of a season in one mode: CurrentProvince before StartTime, FarthestProvince from
// then on.
struct DifficultyConfig {
    std::string CurrentProvince;   // "current_province"
    std::string FarthestProvince;  // "farthest_province"
    int64_t StartTime = 0;         // "start_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("current_province", r.CurrentProvince);
        field("farthest_province", r.FarthestProvince);
        field("start_time", r.StartTime);
    }
};

// One unlocked letter of the history book.
struct HistoryLetter {
    std::string Id;        // "id"
    int64_t Time = 0;      // "time"
    bool IsReply = false;  // "is_reply"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("time", r.Time);
        field("is_reply", r.IsReply);
    }
};
