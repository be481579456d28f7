#pragma once
// The city screens' parameters: the gem confirmation, the busy-builders answer and the resource shortages.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/BuildingEnum.h"
#include "net/records/BuildingCollectData.h"
#include "ui/params/ParamRecord.h"

// The feature that asks the gem confirmation.
enum class UseView : int32_t {
    None = -1,
    OnFight = 0,
    Wanted = 1,
    Building = 2,
    Summon = 3,
    EventDraw = 4,
    BpLevel = 5,
    OneTimePackage = 6,
    TournamentRevive = 7,
    ExchangeShop = 8,
    RefreshAllianceTask = 9
};

struct ConfirmCostGemViewParam : ParamRecord {
    ::UseView UseView = ::UseView::None;
    // The tile id of the building whose work is skipped (Building).
    std::string BuildingId;
    ::WantedType WantedType = ::WantedType::None;
    int32_t CostGem = 0;
    std::function<void(const std::any&)> ConfirmAction;
    std::any ConfirmActionNeedData;
    // Summon: the pull kind (0 single, 1 ten, 2 thirty); EventDraw: the number of draws; else 0.
    int32_t SummonIsTen = 0;
};

struct BuildingBusyPopViewParam : ParamRecord {
    std::string UpgradingId;
    std::function<void(const std::any&)> AfterSkipAction;
    std::any NeedData;
    bool IsVip = false;
};

// The shortage of a resource other than food and iron.
struct NotEnoughResourceViewParam : ParamRecord {
    PlayerResourceEnum ResourceEnum = PlayerResourceEnum::None;
    int64_t NeedValue = 0;
    std::function<void(const std::any&)> AfterBuyAction;
    std::any Data;
    GdsEnumTaskType TaskType = GdsEnumTaskType::None;
};

// The shortage of food or iron.
struct NotEnoughResourcesForFoodOrIronViewParam : NotEnoughResourceViewParam {};

// The cost pop-up of one research, craft or training: the task type, the entry (a hero plan or an item) and
// the camp's or forge's tile.
struct ResearchOrCraftCostViewParam : ParamRecord {
    ResearchOrCraftCostViewParam() = default;
    ResearchOrCraftCostViewParam(GdsEnumTaskType produceType, std::string id, std::string buildingId)
        : ProduceType(produceType), Id(std::move(id)), BuildingId(std::move(buildingId)) {}
    GdsEnumTaskType ProduceType = GdsEnumTaskType::None;
    std::string Id;
    std::string BuildingId;
};

// The finish screen of a collected research or craft: the kind of the collect, the finished plan or item and
// how many.
struct ResearchOrCraftFinishViewParam : ParamRecord {
    ResearchOrCraftFinishViewParam() = default;
    ResearchOrCraftFinishViewParam(::CollectType collectType, std::string id, int32_t count)
        : CollectType(collectType), Id(std::move(id)), Count(count) {}
    ::CollectType CollectType = ::CollectType::CollectResearchItem;
    std::string Id;
    int32_t Count = 0;
};
