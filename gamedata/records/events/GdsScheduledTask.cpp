/*
 * Loads a scheduled event with its tabs, columns and final rewards, and derives its length and
 * point total. Tabs own columns, and columns hold only sub-task ids, which GetAllPoint resolves
 * through GdsManager, so the sub-task table must be loaded before the first total is asked for.
 * Which final reward was filled, fixed or multiple, decides how that total and the fixed
 * proportion are found.
 */
#include "gamedata/records/events/GdsScheduledTask.h"

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/store/RequiredRecord.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;
using json_rows::Text;

namespace {
// Null and [] count as no content. Any other value counts, even an empty object or 0.
bool HasContent(const Json& value) { return value.is_array() ? !value.empty() : !value.is_null(); }
}  // namespace

ScheduledTaskColumn::ScheduledTaskColumn(const Json& token)
    : DisplayName(Text(token, "display_name")),
      DisplayDesc(Text(token, "display_desc")),
      Tasks(GdsAbstractBase::GetDataFromArray<std::string>(token, "tasks")) {}

ScheduledTaskTab::ScheduledTaskTab(const Json& token)
    : DisplayName(Text(token, "display_name")),
      ScheduledTaskColumns(json_rows::ObjectEntries<ScheduledTaskColumn>(token, "tabs")) {}

GdsScheduledTask::GdsScheduledTask(const Json& row) : GdsAbstractBase(row) {
    // Only 1 means true; 0, 2 or any other number reads as false.
    Protected = Int32(row, "protected") == 1;
    AbGroupKey = Text(row, "ab_group");
    FloatInfo = Text(row, "float_info");
    FinalPeriod = Int32(row, "final_period");
    ScheduledTaskTemplate = Text(row, "style_prefab");
    StartTimeFixed = Int32(row, "start_time_fixed") == 1;
    DisplayName = Text(row, "display_name");
    StartTime = json_rows::Int64(row, "start_time");
    Requirements = std::make_shared<Cost>(json_rows::ValueOrNull(row, "requirements"));
    UnlockInterval = Int32(row, "unlock_interval");
    EntryTemplate = Text(row, "entry_prefab");
    PopupTemplate = Text(row, "popup_prefab");
    TabIconPath = Text(row, "tab_icon");
    ExpirePeriod = Int32(row, "expire_period");
    ViewNextAmount = Int32(row, "view_next_amount");
    NotInGroupKeys = json_rows::StringList(Require(row, "not_in_group"));
    Order = Int32(row, "order");
    const Json& fixed = Require(row, "fixed_final_rewards");
    // Fixed rewards win: when they have content, "multiple_final_rewards" is not even looked up.
    // When neither column has content, both reward members stay unset and GetAllPoint throws.
    if (HasContent(fixed)) {
        ScheduledTaskType = ::ScheduledTaskType::Fixed;
        FixedFinalRewards = std::make_shared<Yield>(fixed);
    } else if (const Json& multiple = Require(row, "multiple_final_rewards"); HasContent(multiple)) {
        ScheduledTaskType = ::ScheduledTaskType::Multiple;
        // The list is an optional, so it has to be created before steps are appended.
        MultipleFinalRewards.emplace();
        for (const auto& step : multiple)
            MultipleFinalRewards->push_back(std::make_shared<ScheduledTaskPrizeData>(step));
    }
    ScheduledTaskTabs = json_rows::ObjectEntries<ScheduledTaskTab>(row, "schedules");
    OpAreaList = json_rows::TextEntries(row, "op_area");
    ExchangeShopId = Text(row, "exchange_shop");
}

int32_t GdsScheduledTask::GetDuration() const {
    // One unlock interval per tab plus the final period: 3 tabs, an interval of 100 and a final
    // period of 50 give 3 * 100 + 50 = 350.
    return base::WrapAdd(FinalPeriod, base::WrapMul(static_cast<int32_t>(ScheduledTaskTabs.size()), UnlockInterval));
}

int32_t GdsScheduledTask::GetRemainTime() const { return base::WrapAdd(GetDuration(), ExpirePeriod); }

int32_t GdsScheduledTask::GetAllPoint() const {
    // The total is cached after the first call, so later changes to the rewards or sub-tasks do
    // not show. 0 stands for not yet computed, which means a total that really is 0 is worked out
    // again on each call.
    if (_allPoint != 0) return _allPoint;
    if (FixedFinalRewards) {
        int32_t sum = 0;
        for (const auto& tab : ScheduledTaskTabs) {
            if (!tab) continue;
            for (const auto& column : tab->ScheduledTaskColumns) {
                if (!column) continue;
                // Each listing adds its points, so an id that appears in two columns counts twice.
                for (const auto& id : column->Tasks)
                    sum = base::WrapAdd(sum, RequiredRecord(GdsManager::IdScheduledSubTaskDict, id).Point);
            }
        }
        _allPoint = sum;
        return sum;
    }
    if (!MultipleFinalRewards || MultipleFinalRewards->empty() || !MultipleFinalRewards->back())
        throw InvalidOperationException("scheduled task " + Id + " has no final rewards to total");
    // The last step's threshold is taken as the total without comparing the others, so the steps
    // must be listed in rising order: 10, 30, 60 gives 60.
    _allPoint = MultipleFinalRewards->back()->NeedNumber;
    return _allPoint;
}

int32_t GdsScheduledTask::GetFixedProportion() const {
    // Events with multiple or no final rewards have no fixed proportion and give 0; a fixed reward
    // without a first item is an error instead.
    if (!FixedFinalRewards) return 0;
    if (FixedFinalRewards->Items.empty() || !FixedFinalRewards->Items.front())
        throw InvalidOperationException("scheduled task " + Id + " has a fixed final reward without items");
    return FixedFinalRewards->Items.front()->Value;
}
