#pragma once
// The parameters of the screens that the forced pop-up kinds open, and the small records the kinds are built
// with. Plain data.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "gamedata/store/GdsSharedEnums.h"
#include "ui/params/ParamRecord.h"

class YieldResult;

struct BattlePassViewIps : ParamRecord {
    std::string Id;
    // The view log names the season.
    std::string ToViewDataLog() override { return Id; }
};

// The one-time package offer.
struct OtpIpsViewParam : ParamRecord {
    std::string PackageId;
    bool ForcePopup = false;
    // "<package id>-<1 or 0>".
    std::string ToViewDataLog() override { return PackageId + (ForcePopup ? "-1" : "-0"); }
};

struct ChoicePackageViewIps : ParamRecord {
    std::string PackageId;
    bool ForcePopup = false;
    // "<package id>-<1 or 0>".
    std::string ToViewDataLog() override { return PackageId + (ForcePopup ? "-1" : "-0"); }
};

struct FundPopupViewIps : ParamRecord {
    std::string FundId;
    std::string ToViewDataLog() override { return FundId; }
};

// A pass that is about to expire (IsRenew), or one that has expired.
struct PassExpirePopupViewIps : ParamRecord {
    std::string PassId;
    bool IsRenew = false;
    // "<pass id>-<1 or 0>".
    std::string ToViewDataLog() override { return PassId + (IsRenew ? "-1" : "-0"); }
};

struct EventTowerPopupViewIps : ParamRecord {
    std::string EventTowerId;
};

// Which face of the season event the announcement shows.
enum class EventEntryEnum : int32_t { Notice = 0, Event = 1 };

// The season event announcement's parameter (the screen's ViewParam).
struct SeasonEventPopupViewParam : ParamRecord {
    EventEntryEnum EventEnum = EventEntryEnum::Notice;
    std::string Id;
    // The view log names the event and the kind of its entry.
    std::string ToViewDataLog() override { return Id + (EventEnum == EventEntryEnum::Event ? "-Event" : "-Notice"); }
};

// What the lucky loot opening opens: a lucky loot item of the bag, or a summon accumulation box.
enum class LuckyLootUseType : int32_t { LuckyLoot = 1, AmBox = 2 };

// The lucky loot opening's parameter: the item id (the box id for a box), its kind and the held count.
struct LuckyLootPara : ParamRecord {
    std::string Id;
    ::LuckyLootUseType LuckyLootUseType = ::LuckyLootUseType::LuckyLoot;
    int32_t OwnNum = 0;

    LuckyLootPara(std::string id, ::LuckyLootUseType useType, int32_t ownNum)
        : Id(std::move(id)), LuckyLootUseType(useType), OwnNum(ownNum) {}
};

// A feedback request pushed by the server: its id and the place that asks.
struct FeedbackParam {
    std::string FeedbackId;
    std::string Where;
    bool operator==(const FeedbackParam&) const = default;
};

// The pass offer, opened from battle or by a feedback request.
struct PassAdPopupViewIps : ParamRecord {
    // The pass offered; none when every pass is active.
    std::optional<std::string> PassId;
    bool ForcePopup = false;
    std::shared_ptr<FeedbackParam> FeedBackInfo;
    // "<pass id>-<1 or 0>", 1 for a pop-up the queue forced.
    std::string ToViewDataLog() override { return PassId.value_or("") + (ForcePopup ? "-1" : "-0"); }
};

// The lucky draw and the dice board share the draw pop-up.
enum class EventActivityType : int32_t { EventDraw = 0, Hopscotch = 1 };

// A stage mode whose unlock reward was claimed: the season, the mode and the reward.
struct StageModeUnlockInfo {
    std::string SeasonId;
    GdsEnumStageMode StageMode = GdsEnumStageMode::Easy;
    std::shared_ptr<::YieldResult> YieldResult;
};
