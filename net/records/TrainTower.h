#pragma once
// The player's trial tower: the current floor, idle collection times and per-stage progress.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "net/records/ChallengeBattleStage.h"
#include "net/records/RecordJson.h"

struct TrainTower {
    std::string Id;                                              // "id"
    std::shared_ptr<ChallengeBattleStage> Stage;                 // "stage"
    int64_t CollectTime = 0;                                     // "collect_time"
    int64_t RealCollectTime = 0;                                 // "real_collect_time"
    int32_t MaxTotalTimes = 0;                                   // "max_total_times"
    int32_t QuickCollectTimes = 0;                               // "quick_collect_times"
    int64_t LastQuickCollectTime = 0;                            // "last_quick_collect_time"
    std::string ChallengeBattleId;                               // "base_id"
    std::optional<OrderedMap<std::string, bool>> StageProgress;  // "stage_progress"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("stage", r.Stage);
        field("collect_time", r.CollectTime);
        field("real_collect_time", r.RealCollectTime);
        field("max_total_times", r.MaxTotalTimes);
        field("quick_collect_times", r.QuickCollectTimes);
        field("last_quick_collect_time", r.LastQuickCollectTime);
        field("base_id", r.ChallengeBattleId);
        field("stage_progress", r.StageProgress);
    }
};
