#pragma once
// The player's summon pools and the records of the casual events: summon boxes, online treasures, the
// question tower, daily sign-in and the dice board; and the results that summon, draw and dice commands build
// from their replies.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

class YieldResult;

struct SummonClass {
    OptDict<int32_t> PoolGuaranteeDictionary = Dict<int32_t>{};  // "pool_guarantee"
    OptDict<bool> PoolFirstDictionary = Dict<bool>{};            // "pool_first"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("pool_guarantee", r.PoolGuaranteeDictionary);
        field("pool_first", r.PoolFirstDictionary);
    }
};

struct SummonExtraLoot {
    int32_t SummonNum = 0;        // "num"
    int64_t NextRefreshTime = 0;  // "next_refresh_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("num", r.SummonNum);
        field("next_refresh_time", r.NextRefreshTime);
    }
};

struct SummonAmBoxData {
    std::string SummonAmBoxId;            // "id"
    int64_t SummonAmBoxEndTime = 0;       // "end_time"
    int32_t SummonAmBoxOpenBoxTimes = 0;  // "open_box_times"
    int32_t SummonAmBoxSummonTimes = 0;   // "summon_times"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.SummonAmBoxId);
        field("end_time", r.SummonAmBoxEndTime);
        field("open_box_times", r.SummonAmBoxOpenBoxTimes);
        field("summon_times", r.SummonAmBoxSummonTimes);
    }
};

struct OnlineTreasureData {
    std::string Id;                                 // "id"
    int64_t CreatTime = 0;                          // "create_time"
    int64_t Duration = 0;                           // "duration": seconds counted online
    OptDict<bool> RewardDictionary = Dict<bool>{};  // "rewards": reward index -> taken
    bool IsStart = false;                           // "is_start"
    int64_t ClaimTime = 0;                          // "claim_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("create_time", r.CreatTime);
        field("duration", r.Duration);
        field("rewards", r.RewardDictionary);
        field("is_start", r.IsStart);
        field("claim_time", r.ClaimTime);
    }
};

struct QuestionTowerData {
    std::string QuestionId;       // "id"
    int64_t NextAnswerTime = 0;   // "next_answer_time"
    int32_t AnswerTimes = 0;      // "answer_times"
    int32_t DayTotalTimes = 0;    // "day_total_times"
    int32_t MaxBoxTimes = 0;      // "max_box_times"
    int32_t CurrentBoxTimes = 0;  // "current_box_times"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.QuestionId);
        field("next_answer_time", r.NextAnswerTime);
        field("answer_times", r.AnswerTimes);
        field("day_total_times", r.DayTotalTimes);
        field("max_box_times", r.MaxBoxTimes);
        field("current_box_times", r.CurrentBoxTimes);
    }
};

struct SignData {
    std::string DailyBonusId;                                                     // "daily_bonus_id"
    int32_t SignInTimes = 0;                                                      // "SignInTimes"
    int64_t LastPopUpTime = 0;                                                    // "last_pop_up_time"
    OptDict<SignRewardStatus> DailyBonusRewardStatus = Dict<SignRewardStatus>{};  // "daily_bonus_reward_status"
    int64_t CreateTime = 0;                                                       // "create_time"
    OptDict<int64_t> lastRewardClaimTime = Dict<int64_t>{};                       // "last_reward_claim_time"
    SignStatus DailyBonusStatus = SignStatus::UnOpen;                             // "daily_bonus_status"
    int64_t NextCollectTime = 0;                                                  // "next_reward_available_time"
    int64_t EndTime = 0;                                                          // "daily_bonus_end_time"
    int64_t StartTime = 0;                                                        // "daily_bonus_start_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("daily_bonus_id", r.DailyBonusId);
        field("SignInTimes", r.SignInTimes);
        field("last_pop_up_time", r.LastPopUpTime);
        field("daily_bonus_reward_status", r.DailyBonusRewardStatus);
        field("create_time", r.CreateTime);
        field("last_reward_claim_time", r.lastRewardClaimTime);
        field("daily_bonus_status", r.DailyBonusStatus);
        field("next_reward_available_time", r.NextCollectTime);
        field("daily_bonus_end_time", r.EndTime);
        field("daily_bonus_start_time", r.StartTime);
    }
};

struct HopscotchData {
    std::string HopscotchId;                                   // "id"
    OptDict<int32_t> MultiRewardDictionary = Dict<int32_t>{};  // "multi_rewards"
    OptDict<int32_t> CardLevelDictionary = Dict<int32_t>{};    // "card_levels"
    int32_t CurrentIndex = 0;                                  // "current_index": board position
    int32_t CurrentStarYieldLevel = 0;                         // "current_star_yield_level"
    int32_t StarPoint = 0;                                     // "star_point"
    int32_t ItemBuyTimes = 0;                                  // "item_buy_times"
    int64_t NextRefreshTime = 0;                               // "next_refresh_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.HopscotchId);
        field("multi_rewards", r.MultiRewardDictionary);
        field("card_levels", r.CardLevelDictionary);
        field("current_index", r.CurrentIndex);
        field("current_star_yield_level", r.CurrentStarYieldLevel);
        field("star_point", r.StarPoint);
        field("item_buy_times", r.ItemBuyTimes);
        field("next_refresh_time", r.NextRefreshTime);
    }
};

// The result of a summon.
struct SummonDataReturn {
    // Each map is none when the reply has no such member.
    OptDict<std::string> HeroDic;                       // new hero instance id -> hero id
    OptDict<std::string> TroopDic;                      // troop instance id -> troop id
    OptDict<int32_t> ItemDic;                           // item id -> count
    std::vector<std::string> MonthHeroId;               // month-hero ids
    std::vector<std::shared_ptr<YieldResult>> YieldResultList;
    std::vector<Dict<std::string>> ExtraLootHeroesList;  // the extra loot's heroes: instance id -> hero id
    int32_t ExtraLootNum = 0;                           // extra-loot count after the summon
    int32_t OldExtraLootNum = 0;                        // and before it
};

// The result of an event draw.
struct DrawResult {
    std::shared_ptr<::YieldResult> YieldResult;
    std::vector<int32_t> Index;  // drawn positions
};

// The result of one dice throw on the hopscotch board.
struct ThrowDiceData {
    int32_t Step = 0;
    std::shared_ptr<::YieldResult> YieldResult;
    std::vector<std::shared_ptr<::YieldResult>> ExpiredYieldResult;  // rewards of expired steps
    int32_t GainStarPoint = 0;
};
