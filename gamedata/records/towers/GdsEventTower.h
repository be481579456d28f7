#pragma once
// An event tower (table "EventTower"): a timed tower whose floors are the normal stages of a challenge
// battle, with progress chests that open as floors are cleared, and a ranking.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleConditionLayouts.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/events/ChallengeTimeSchedule.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// A progress chest: it stands after StagesCleared floors and opens once that many are cleared. The free
// chest gives FreeChest; PayChest names the achievement package sold as the paid chest.
class EventFloorChest {
public:
    EventFloorChest() = default;
    // Every key may be missing, leaving its member empty.
    explicit EventFloorChest(const nlohmann::ordered_json& object);

    int32_t StagesCleared = 0;         // 0
    std::string ChestImage;            // 1
    std::string ChestImageOpen;        // 2
    std::string BubbleKey;             // 3: text key
    std::string PayChest;              // 4
    std::shared_ptr<Yield> FreeChest;  // 5
};

class EventFloorChestList {
public:
    EventFloorChestList() = default;
    // One chest per element of the array, in order.
    explicit EventFloorChestList(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<EventFloorChest>> EventFloorChests;  // 0: the position is the chest index
};

class GdsEventTower : public GdsAbstractBase {
public:
    GdsEventTower() = default;
    explicit GdsEventTower(const nlohmann::ordered_json& row);

    std::string DisplayName;
    std::shared_ptr<Cost> PlayerRequirements;  // to create the tower for the player and for each fight
    std::shared_ptr<::ChallengeTimeSchedule> ChallengeTimeSchedule;
    std::shared_ptr<Constraint> HeroConstraint;
    std::string InitBattle;  // challenge battle whose normal stages are the floors
    std::shared_ptr<EventFloorChestList> ProgressChest;
    std::string PopupStyle;
    std::shared_ptr<Cost> LoseCost;  // consumed when a fight begins
    int32_t ProcessingTime = 0;
    std::shared_ptr<Yield> TalentTokens;
    int32_t PopupDuration = 0;  // seconds before the pop-up is forced again
    std::vector<std::shared_ptr<ChallengeRankingReward>> RankRewards;
    std::string PopupTitle;
};

template <>
struct RecordLayout<EventFloorChest> {
    using R = EventFloorChest;
    using Fields = FieldList<Field<0, &R::StagesCleared>, Field<1, &R::ChestImage>, Field<2, &R::ChestImageOpen>,
                             Field<3, &R::BubbleKey>, Field<4, &R::PayChest>, Field<5, &R::FreeChest>>;
};

template <>
struct RecordLayout<EventFloorChestList> {
    using Fields = FieldList<Field<0, &EventFloorChestList::EventFloorChests>>;
};

template <>
struct RecordLayout<GdsEventTower> {
    using R = GdsEventTower;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::DisplayName>, Field<4, &R::PlayerRequirements>,
                             Field<5, &R::ChallengeTimeSchedule>, Field<6, &R::HeroConstraint>,
                             Field<7, &R::InitBattle>, Field<8, &R::ProgressChest>, Field<9, &R::PopupStyle>,
                             Field<10, &R::LoseCost>, Field<11, &R::ProcessingTime>, Field<12, &R::TalentTokens>,
                             Field<13, &R::PopupDuration>, Field<14, &R::RankRewards>, Field<15, &R::PopupTitle>>;
};
