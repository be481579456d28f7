/*
 * Holds the tower's values in private members behind const getters, and lists them once more in
 * Fields, which passes each JSON key with its member to a callable. A new value therefore needs a
 * member, an entry in Fields and, if it is private, a getter.
 */
#pragma once
// The player's trial tower: the current floor, idle collection times and per-stage progress. The server's
// values are read-only here; only QuickCollectTimes is written by the client.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "net/records/ChallengeBattleStage.h"
#include "net/records/RecordJson.h"

class TrainTower {
public:
    const std::string& Id() const { return id_; }                                  // "id"
    // The pointer is null until a stage is set. Only the pointer is const here: a change made
    // through it reaches the stage shared by all holders.
    const std::shared_ptr<ChallengeBattleStage>& Stage() const { return stage_; }  // "stage"
    int64_t CollectTime() const { return collectTime_; }                           // "collect_time"
    int64_t RealCollectTime() const { return realCollectTime_; }                   // "real_collect_time"
    int32_t MaxTotalTimes() const { return maxTotalTimes_; }                       // "max_total_times"
    int64_t LastQuickCollectTime() const { return lastQuickCollectTime_; }         // "last_quick_collect_time"
    const std::string& ChallengeBattleId() const { return challengeBattleId_; }    // "base_id"

    int32_t QuickCollectTimes = 0;                               // "quick_collect_times"
    // The optional keeps a missing progress map apart from an empty one.
    std::optional<OrderedMap<std::string, bool>> StageProgress;  // "stage_progress"

    // Self is deduced, so a const record hands out const members and a mutable one writable
    // members. As a member, Fields can reach the private values.
    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.id_);
        field("stage", r.stage_);
        field("collect_time", r.collectTime_);
        field("real_collect_time", r.realCollectTime_);
        field("max_total_times", r.maxTotalTimes_);
        field("quick_collect_times", r.QuickCollectTimes);
        field("last_quick_collect_time", r.lastQuickCollectTime_);
        field("base_id", r.challengeBattleId_);
        field("stage_progress", r.StageProgress);
    }

private:
    std::string id_;
    std::shared_ptr<ChallengeBattleStage> stage_;
    int64_t collectTime_ = 0;
    int64_t realCollectTime_ = 0;
    int32_t maxTotalTimes_ = 0;
    int64_t lastQuickCollectTime_ = 0;
    std::string challengeBattleId_;
};
