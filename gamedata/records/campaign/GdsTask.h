#pragma once
// Missions (table "Mission"): a prerequisite mission for collecting the reward, a completion condition, the
// reward and where the goal is done. The completion condition (EndCost) also ends a fund step.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsSharedEnums.h"

// The goal kinds; the player state measures progress towards Min by kind.
enum class TaskTypeEnum : int32_t {
    None = -1,  // no task: the cost checks of actions that belong to no task kind
    MonsterKillNumber = 0,
    Stage = 1,
    BuildingLevel = 2,
    BuildingNumber = 3,
    CollectResource = 4,
    Craft = 5,
    UseBattleItems = 6,
    TrainHeroes = 7,
    HeroMaxLevel = 8,
    HeroMaxAscension = 9,
    WantedTimes = 10,
    ChangeNickTimes = 11,
    ChatTimes = 12,
    JoinAllianceTimes = 13,
    TitanFightTimes = 14,
    QuestTimes = 15,
    HeroRecipes = 16,
    SummonIdTimes = 17,
    ItemRecipes = 18,
    SummonGetHeroCount = 19,
    FirstStage = 20,
    PlayerLevel = 21,
};

// The stage kind of stage goals: campaign, quest, history book, challenge event.
enum class GdsEnumStageType : int32_t { Stage = 0, Quest = 1, Romance = 2, ChallengeEvent = 3 };

// The mission whose presence among the player's missions the reward collection needs; "0": none.
class BeginCost {
public:
    BeginCost() = default;
    // [[tag, [arguments]], ...]: the first argument of the first entry, whatever its tag.
    explicit BeginCost(const nlohmann::ordered_json& array);

    std::string MissionId;
};

// A completion condition; only the fields of its kind are set.
class EndCost {
public:
    EndCost() = default;
    // Only the first entry counts; an empty array keeps every default. An unknown tag fails with
    // "miss EndConditionAttr name:" and an unknown "b" attribute with "miss attr name:", each followed by it.
    explicit EndCost(const nlohmann::ordered_json& array);

    TaskTypeEnum TaskType = TaskTypeEnum::MonsterKillNumber;
    int64_t Min = 0;
    std::string TargetId;
    ::BuildingEnum BuildingEnum = static_cast<::BuildingEnum>(0);
    ::PlayerResourceEnum PlayerResourceEnum = ::PlayerResourceEnum::None;
    std::optional<std::vector<std::string>> SummonIdList;
    ::GdsEnumStageMode GdsEnumStageMode = ::GdsEnumStageMode::Easy;
    ::GdsEnumStageType GdsEnumStageType = ::GdsEnumStageType::Stage;

private:
    void ReadAttribute(std::string attribute);
};

class GdsTask : public GdsAbstractBase {
public:
    GdsTask() = default;
    explicit GdsTask(const nlohmann::ordered_json& row);

    std::shared_ptr<::BeginCost> BeginCost;
    std::string Desc;
    std::string DisplayName;
    std::shared_ptr<::EndCost> EndCost;
    std::string Icon;
    int32_t Order = 0;  // 0 places the mission on top
    std::shared_ptr<::YieldResult> YieldResult;
    std::string TypeName;
    bool IsRecommended = false;
    std::shared_ptr<::ViewJump> ViewJump;
};

template <>
struct RecordLayout<BeginCost> {
    using Fields = FieldList<Field<0, &BeginCost::MissionId>>;
};
template <>
struct RecordLayout<EndCost> {
    using R = EndCost;
    using Fields = FieldList<Field<0, &R::TaskType>, Field<1, &R::Min>, Field<2, &R::TargetId>,
                             Field<3, &R::BuildingEnum>, Field<4, &R::PlayerResourceEnum>, Field<5, &R::SummonIdList>,
                             Field<6, &R::GdsEnumStageMode>, Field<7, &R::GdsEnumStageType>>;
};
template <>
struct RecordLayout<GdsTask> {
    using R = GdsTask;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::BeginCost>, Field<4, &R::Desc>, Field<5, &R::DisplayName>,
                             Field<6, &R::EndCost>, Field<7, &R::Icon>, Field<8, &R::Order>, Field<9, &R::YieldResult>,
                             Field<10, &R::TypeName>, Field<11, &R::IsRecommended>, Field<12, &R::ViewJump>>;
};
