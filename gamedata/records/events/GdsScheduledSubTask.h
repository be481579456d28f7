#pragma once
// One mission (table "ScheduledSubTask") of scheduled events, battle passes, ranked-arena and alliance
// missions and the newbie guide: do an action a number of times (a trigger task) or meet a requirement. The
// action kind and its parameter only serve the mission's text (GetDesc).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/events/TriggerActionTypeEnum.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// The battle-pass points a mission gives in one pass.
class TaskBpPoint {
public:
    TaskBpPoint() = default;
    // "ref_bp", "points".
    explicit TaskBpPoint(const nlohmann::ordered_json& object);

    std::string RefBpId;
    int32_t Points = 0;
};

class GdsScheduledSubTask : public GdsAbstractBase {
public:
    GdsScheduledSubTask() = default;
    explicit GdsScheduledSubTask(const nlohmann::ordered_json& row);

    std::shared_ptr<Yield> Rewards;
    int32_t Point = 0;        // added to the scheduled event's point total when claimed
    int32_t ActionTimes = 0;  // the mission's target count
    int32_t Order = 0;
    std::shared_ptr<::ViewJump> ViewJump;
    std::string _actionType;  // JSON name of a trigger task's action
    bool _isTrigger = false;
    CostActionTypeEnum _costActionType = CostActionTypeEnum::Null;
    TriggerActionTypeEnum _triggerActionTypeEnum = TriggerActionTypeEnum::Null;
    std::string actionTypeJsonStr;  // the action's parameter as JSON text
    std::string DisplayName;
    std::string TaskIcon;
    std::vector<std::shared_ptr<TaskBpPoint>> TaskBpPoints;
    nlohmann::ordered_json _actionTypeJson;  // not stored: parsed from actionTypeJsonStr; null when it is empty

    void OnBeforeSerialize() {}
    // Parses the stored parameter text; text that is not JSON fails the record.
    void OnAfterDeserialize();

    // The mission's text in the player's language.
    std::string GetDesc() const;

    static std::string GetStageMode(std::string_view mode);
    static std::string GetHeroOrTroopColor(int32_t element);
    static std::string GetRealm(int32_t realm);

private:
    // The parameter of a kind that reads one; a trigger task without a parameter fails.
    const nlohmann::ordered_json& Parameter() const;
};

template <>
struct RecordLayout<TaskBpPoint> {
    using Fields = FieldList<Field<0, &TaskBpPoint::RefBpId>, Field<1, &TaskBpPoint::Points>>;
};
template <>
struct RecordLayout<GdsScheduledSubTask> {
    using R = GdsScheduledSubTask;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::Rewards>, Field<4, &R::Point>, Field<5, &R::ActionTimes>, Field<6, &R::Order>,
                             Field<7, &R::ViewJump>, Field<8, &R::_actionType>, Field<9, &R::_isTrigger>,
                             Field<10, &R::_costActionType>, Field<11, &R::_triggerActionTypeEnum>,
                             Field<12, &R::actionTypeJsonStr>, Field<13, &R::DisplayName>, Field<14, &R::TaskIcon>,
                             Field<15, &R::TaskBpPoints>>;
};
