/*
 * Decides which alliance war period is in force at a given time and answers questions that depend
 * on it, such as recovered energy, stages, skills and reward scores. SelectForKingdom puts the
 * setting of a kingdom's area into a global slot of GdsManager, and the static lookups read that
 * slot, so it should be filled first; until then they return defaults. The energy methods obtain
 * their period through the same slot and not from the setting that owns them. The period found is
 * kept inside the setting and reused by later calls.
 */
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/records/alliance/AllianceUnlockCost.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRowKinds.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "gamedata/units/GdsStageSkill.h"
#include "gamedata/units/ModeBattleRule.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;
using json_rows::Int64;
using json_rows::Text;

namespace {

// Walks the recharge moments of a period: m starts at the fight start and each step adds its DownTime.
// The visitor returns false to stop.
template <class Visit>
void ForEachMoment(const std::vector<std::shared_ptr<EnergyRecharge>>& steps, int64_t fightStart, Visit&& visit) {
    // Waits add up: with a start of 1000 and DownTimes of 60 and 120, the moments are 1060 and
    // 1180.
    int64_t moment = fightStart;
    for (const auto& step : steps) {
        // A null step adds no waiting time, so the later moments are not shifted.
        if (!step) continue;
        moment = base::WrapAdd(moment, static_cast<int64_t>(step->DownTime));
        if (!visit(*step, moment)) return;
    }
}

// The period in force at the time when it is inside its fight window; null otherwise.
std::shared_ptr<WarScheduleTime> FightingPeriod(int64_t time) {
    auto period = GdsAllianceWarSetting::GetAllianceWarTime(time);
    // The end is exclusive. The lookup returns an empty period rather than null when it finds
    // none, which is why IsEmpty is tested instead of the pointer.
    if (time < period->FightStartTime || time >= period->FightEndTime || period->IsEmpty()) return nullptr;
    return period;
}

std::optional<std::string> StageOfRule(const std::string& ruleId) {
    // An empty id, a table not yet created, an unknown id and a null row all give the same answer:
    // no stage.
    if (ruleId.empty() || !GdsManager::IdSpecialRuleDictionary) return std::nullopt;
    const GdsSpecialRule* rule = nullptr;
    if (!GdsManager::IdSpecialRuleDictionary->TryGetValue(ruleId, rule) || rule == nullptr) return std::nullopt;
    return rule->Stage;
}

// The stage skills of a stage that must exist; null when the stage table has not been created.
const GdsStage::StageSkillList* StageSkillsOf(const std::string& stageId) {
    // Stricter than the rule lookup above: without the Stage table this throws. Null is returned
    // for a null stage or one without StageSkills, and otherwise the pointer refers to the list
    // inside the stage record, not to a copy.
    if (!GdsManager::IdStageDictionary) throw InvalidOperationException("the Stage table has not been created");
    const GdsStage* stage = GdsManager::IdStageDictionary->Item(stageId);
    return stage && stage->StageSkills ? &*stage->StageSkills : nullptr;
}

}  // namespace

// The pair holds the wait first and the amount second: [60, 5] gives 5 energy after a wait of 60.
EnergyRecharge::EnergyRecharge(const Json& pair)
    : Number(json_rows::Int32(json_rows::At(pair, 1))), DownTime(json_rows::Int32(json_rows::At(pair, 0))) {}

// The order of the steps matters, because each wait starts at the moment of the step before it.
EnergyRechargeTime::EnergyRechargeTime(const Json& array) {
    for (const auto& step : json_rows::ArrayOf(array, "energy_recharge_time"))
        RechargeTimeList.push_back(std::make_shared<EnergyRecharge>(step));
}

// Sums the steps whose moment lies after recoverTime and not after time. With moments 1060, 1120
// and 1180, recoverTime 1060 and time 1150, only the step at 1120 counts. Excluding the lower
// bound keeps a step from being counted twice when the last recovery moment is passed back in.
int32_t EnergyRechargeTime::GetRecoverEnergyNumber(int64_t time, int64_t recoverTime) const {
    auto period = FightingPeriod(time);
    if (!period) return 0;
    int32_t sum = 0;
    ForEachMoment(RechargeTimeList, period->FightStartTime, [&](const EnergyRecharge& step, int64_t moment) {
        if (recoverTime < moment && moment <= time) sum = base::WrapAdd(sum, step.Number);
        return true;
    });
    return sum;
}

// Returns the first moment strictly after time: with moments 1060 and 1120, a time of 1060 gives
// 1120. Zero means either that no fight is running or that no step is left.
int64_t EnergyRechargeTime::GetNextRecoverTime(int64_t time) const {
    auto period = FightingPeriod(time);
    if (!period) return 0;
    int64_t next = 0;
    ForEachMoment(RechargeTimeList, period->FightStartTime, [&](const EnergyRecharge&, int64_t moment) {
        if (time < moment) next = moment;
        // Stops the walk at the first hit; otherwise a later moment would overwrite it.
        return next == 0;
    });
    return next;
}

// The fight has no end column of its own: it ends at the moment the result phase starts.
WarScheduleTime::WarScheduleTime(const Json& object)
    : ApplyStartTime(Int64(object, "apply_time_start")),
      PrepareStartTime(Int64(object, "prepare_time_start")),
      FightStartTime(Int64(object, "fight_time_start")),
      FightEndTime(Int64(object, "result_time_start")),
      ResultEndTime(Int64(object, "result_time_end")),
      SpecialRuleId(Text(object, "special_rule")),
      SuperMatchRuleId(Text(object, "supermatch_rule")) {}

std::optional<std::string> WarScheduleTime::GetStageId() const { return StageOfRule(SpecialRuleId); }

std::optional<std::string> WarScheduleTime::GetSuperStageId() const { return StageOfRule(SuperMatchRuleId); }

// Uses only the first skill of the stage. No stage, no skills and a null first entry all give no
// value.
std::optional<std::string> WarScheduleTime::GetStageSkillId() const {
    auto stageId = GetStageId();
    if (!stageId || stageId->empty()) return std::nullopt;
    const auto* skills = StageSkillsOf(*stageId);
    if (!skills || skills->empty() || !skills->front()) return std::nullopt;
    return skills->front()->_skillId;
}

// No value means there is no super stage, while an empty list means the stage exists but has no
// usable skills.
std::optional<std::vector<std::string>> WarScheduleTime::GetSuperStageSkillId() const {
    auto stageId = GetSuperStageId();
    if (!stageId || stageId->empty()) return std::nullopt;
    std::vector<std::string> ids;
    if (const auto* skills = StageSkillsOf(*stageId)) {
        // The design gives a super stage two skills; a stage with one gives just that one.
        for (size_t i = 0; i < std::min<size_t>(2, skills->size()); ++i)
            if ((*skills)[i]) ids.push_back((*skills)[i]->_skillId);
    }
    return ids;
}

// Entries must keep their row order, since the period lookup takes the end of one period from the
// start of the next.
AllianceWarSchedule::AllianceWarSchedule(const Json& array) {
    for (const auto& period : json_rows::ArrayOf(array, "schedule")) {
        WarScheduleList.push_back(std::make_shared<WarScheduleTime>(json_rows::ObjectOf(period, "schedule")));
    }
}

GdsAllianceWarSetting::GdsAllianceWarSetting(const Json& row) : GdsAbstractBase(row) {
    ChestMaxScore = Int32(row, "chest_score");
    // Writes straight into the two members, so an attribute missing from the cost leaves that
    // member at its initial value.
    alliance_json::ReadUnlockThresholds(Require(row, "unlock_cost"), AlliancePower, AllianceTitanStar);
    MaxBattleTime = Int32(row, "max_battle_time");
    ShowCountDownTime = Int32(row, "show_count_down_time");
    MatchTime = Int32(row, "match_time");
    FinalSetTeamDuration = Int32(row, "final_set_team_duration");
    // Read through ValueOrNull rather than Require, unlike the alliance cost above.
    PlayerUnlockAllianceWarSystem = std::make_shared<Cost>(json_rows::ValueOrNull(row, "unlock_cost_player"));
    // The member has the same name as the class and hides it here, so the global qualifier is
    // needed to name the type.
    EnergyRechargeTime = std::make_shared<::EnergyRechargeTime>(Require(row, "energy_recharge_time"));
    AllianceWarSchedule = std::make_shared<::AllianceWarSchedule>(Require(row, "schedule"));
    OpArea = GetDataFromArray<std::string>(row, "op_area");
    RewardScore = json_rows::Int32List(Require(row, "reward_score"));
}

// Gives a period object in either case, so callers can use the result without a null check.
std::shared_ptr<WarScheduleTime> GdsAllianceWarSetting::GetAllianceWarTime(int64_t time) {
    const GdsAllianceWarSetting* setting = GdsManager::GdsAllianceWarSetting;
    return setting ? setting->GetWarScheduleTime(time) : GetDefaultWarScheduleTime();
}

std::shared_ptr<WarScheduleTime> GdsAllianceWarSetting::GetDefaultWarScheduleTime() {
    return std::make_shared<WarScheduleTime>();
}

// RewardScore is ordered win, draw, fail. Without a selected setting, or for another result value,
// the score is 0.
int32_t GdsAllianceWarSetting::GetAllianceWarRewardScore(AllianceWarResult allianceWarResult) {
    const GdsAllianceWarSetting* setting = GdsManager::GdsAllianceWarSetting;
    if (!setting) return 0;
    size_t index = 0;
    switch (allianceWarResult) {
        case AllianceWarResult::Win:
            index = 0;
            break;
        case AllianceWarResult::Draw:
            index = 1;
            break;
        case AllianceWarResult::Fail:
            index = 2;
            break;
        default:
            return 0;
    }
    // Checks only the index in use, so a list of two scores still answers for a win and a draw and
    // throws for a fail.
    if (index >= setting->RewardScore.size())
        throw IndexOutOfRangeException("the alliance war setting " + setting->Id + " has " +
                                       std::to_string(setting->RewardScore.size()) + " reward scores; 3 are needed");
    return setting->RewardScore[index];
}

// Changes shared state: the setting chosen here is the one later static calls use. If no row lists
// the kingdom's area, the previous selection stays and is returned.
const GdsAllianceWarSetting* GdsAllianceWarSetting::SelectForKingdom(std::string_view kingdomId) {
    const std::string& opArea = RequiredRecord(GdsManager::IdKingdomSettingDictionary, kingdomId).OpArea;
    // Without the table no row matches, and the slot keeps its value.
    if (!GdsManager::IdGdsAllianceWarSettingDictionary) return GdsManager::GdsAllianceWarSetting;
    for (auto [id, setting] : *GdsManager::IdGdsAllianceWarSettingDictionary) {
        if (setting && std::find(setting->OpArea.begin(), setting->OpArea.end(), opArea) != setting->OpArea.end()) {
            GdsManager::GdsAllianceWarSetting = setting;
            // The first matching row in table order wins when several list the same area.
            break;
        }
    }
    return GdsManager::GdsAllianceWarSetting;
}

// Although const, this updates the kept period. A GvgNextTime of 0 marks the last period, which
// has no successor to replace it and therefore keeps answering once it has been found.
std::shared_ptr<WarScheduleTime> GdsAllianceWarSetting::GetWarScheduleTime(int64_t time) const {
    // A kept period answers until the next one starts. The empty period is looked past, so a session that
    // began before the first period still sees it start.
    if (_warScheduleTime && !_warScheduleTime->IsEmpty() &&
        (_warScheduleTime->GvgNextTime == 0 || time < _warScheduleTime->GvgNextTime))
        return _warScheduleTime;
    const auto* periods = AllianceWarSchedule ? &AllianceWarSchedule->WarScheduleList : nullptr;
    for (size_t i = 0; periods && i < periods->size(); ++i) {
        const auto& period = (*periods)[i];
        if (!period) continue;
        // A period other than the last runs until the next one starts, including the time after
        // its results; the last includes its ResultEndTime. With starts at 100 and 200 and a final
        // end at 290, time 150 picks the first, 200 and 290 pick the second, and 291 matches none.
        // A null successor leaves its predecessor without an end, so that one cannot match.
        bool last = i + 1 == periods->size();
        const auto* next = last ? nullptr : (*periods)[i + 1].get();
        bool matches = last ? period->ApplyStartTime <= time && time <= period->ResultEndTime
                            : next && period->ApplyStartTime <= time && time < next->ApplyStartTime;
        if (!matches) continue;
        // Works on a copy, so setting GvgNextTime does not alter the entry in the schedule.
        auto found = std::make_shared<WarScheduleTime>(*period);
        found->GvgNextTime = last ? 0 : next->ApplyStartTime;
        _warScheduleTime = found;
        return found;
    }
    // Without a match the kept period is returned as it is, and a default one is created only if
    // none exists, so the result is not null.
    if (!_warScheduleTime) _warScheduleTime = GetDefaultWarScheduleTime();
    return _warScheduleTime;
}
