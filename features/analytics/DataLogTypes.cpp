#include "features/analytics/DataLogTypes.h"

#include <charconv>
#include <cstdlib>

#include "net/records/TeamData.h"

using Json = nlohmann::ordered_json;

static_assert(GvgTeamEmptyDataLog::Kind == static_cast<int32_t>(DataLogEnumType::GvgTeamEmpty));
static_assert(BattleLogBlock::Kind == static_cast<int32_t>(DataLogEnumType::BattleLogBlock));

namespace {
Json Text(const OptText& text) { return text ? Json(*text) : Json(); }
Json Team(const std::shared_ptr<const TeamData>& team) { return team ? Json(*team) : Json(); }
}  // namespace

Json FloatJson(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return Json(static_cast<double>(value));
    *end = '\0';
    return Json(std::strtod(buffer, nullptr));
}

Json LoadingDataLog::ToJson() const { return {{"n", Text(StepName)}, {"s", IsStart}, {"t", FloatJson(Duration)}}; }
Json ClientErrorDataLog::ToJson() const { return {{"st", Text(StackTrace)}}; }
Json ErrorCodeDataLog::ToJson() const {
    return {{"n", Text(CommandName)},
            {"ce", Text(CommandExecute)},
            {"st", Text(StackTrace)},
            {"c", Text(ErrorCode)},
            {"m", Text(ErrorMessage)}};
}
Json LoginDataLog::ToJson() const { return {{"lt", LoginType}, {"r", IsRegister}}; }
Json TimeCorrectDataLog::ToJson() const { return {{"dt", DeltaTime}}; }
Json ViewDataLog::ToJson() const {
    return {{"n", Text(ViewName)},
            {"o", Text(Operation)},
            {"d", Text(ViewData)},
            {"a", PlayerAge},
            {"st", FloatJson(ShowTime)}};
}
Json TutorialDataLog::ToJson() const {
    return {{"i", Text(GuideId)}, {"tk", Text(TalkId)},       {"s", IsSkip},    {"st", SkipTalks},
            {"ss", SkipSteps},    {"t", FloatJson(Duration)}, {"a", PlayerAge}, {"rt", RegisterTime}};
}
Json NotificationSettingDataLog::ToJson() const { return {{"o", OpenState}}; }
Json TosDataLog::ToJson() const { return {{"n", Text(StepName)}, {"a", IsAgree}}; }
Json ChargeRequestDataLog::ToJson() const {
    return {{"sk", Text(SkuId)}, {"ct", Text(ChargeType)}, {"it", Text(ItemId)}};
}
Json ChargeOperationDataLog::ToJson() const {
    return {{"sk", Text(SkuId)},
            {"ch", Text(Channel)},
            {"s", Text(Status)},
            {"cs", Text(ChargeStatus)},
            {"ci", Text(ChargeInfo)}};
}
Json HeroTaleDataLog::ToJson() const { return {{"i", Text(BaseId)}, {"a", PlayerAge}}; }
Json NetworkDataLog::ToJson() const { return {{"s", Status}}; }
Json BattleSpeedDataLog::ToJson() const { return {{"i", Text(StageId)}}; }
Json NotificationOperationDataLog::ToJson() const { return {{"i", Text(NotificationId)}, {"op", Operation}}; }
Json ReloadInCommonMaskDataLog::ToJson() const { return {{"i", Text(Info)}, {"l", ViewList}}; }
Json TrackEventDataLog::ToJson() const { return {{"n", Text(EventName)}, {"d", Text(Data)}}; }
Json RateUsStepDataLog::ToJson() const { return {{"s", Step}}; }
Json CdnSelectDataLog::ToJson() const { return {{"ad", Text(Address)}, {"ct", FloatJson(CostTime)}}; }
Json CustomButtonClickDataLog::ToJson() const { return {{"k", Text(Key)}, {"v", Text(EventValue)}}; }
Json JoinActivityDataLog::ToJson() const { return {{"an", Text(ActivityName)}, {"acn", Text(ActionName)}}; }
Json AdDataLog::ToJson() const {
    return {{"ad_slot_id", Text(SlotId)},
            {"ad_price", Text(AdPrice)},
            {"ad_channel", Text(AdChannel)},
            {"ad_type", AdType},
            {"ad_remind_times", Text(AdRemindTimes)},
            {"ad_log_type", Text(AdLogType)}};
}
Json WatchBattleReplayLog::ToJson() const { return {{"fight_type", FightType}}; }
Json EquipExchangeLog::ToJson() const { return Json::object(); }
Json CyclePackageDiscountLog::ToJson() const {
    return {{"dc", Text(Discount)}, {"ac", Text(Action)}, {"acc", Text(ActionClick)}, {"si", Text(SkuId)}};
}
Json GvgTeamEmptyRecord::ToJson() const {
    return {{"ut", Team(Log.UserTeam)}, {"ibt", Team(Log.InBattleTeam)}, {"bt", Team(Log.BackUpTeam)}};
}
Json BattleLogBlockRecord::ToJson() const { return {{"st", Log.StageType}, {"log", Log.BattleLog}}; }
