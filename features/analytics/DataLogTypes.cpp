/*
 * Turns each record into the JSON that DataLogManager stores as an item's "c". The short keys are
 * reused with different meanings, such as "s" for a start flag in one kind and a skip flag in
 * another, so a key can be read only together with its kind. Unset texts and missing teams go
 * through small helpers that keep the key in place with null as its value.
 */
#include "features/analytics/DataLogTypes.h"

#include <charconv>
#include <cstdlib>

#include "net/records/TeamData.h"

using Json = nlohmann::ordered_json;

// The two structs come from StartupHooks.h with their own kind numbers; the build stops if one of
// those and the enum drift apart.
static_assert(GvgTeamEmptyDataLog::Kind == static_cast<int32_t>(DataLogEnumType::GvgTeamEmpty));
static_assert(BattleLogBlock::Kind == static_cast<int32_t>(DataLogEnumType::BattleLogBlock));

namespace {
Json OptionalTextJson(const OptText& text) { return text ? Json(*text) : Json(); }
// A missing team becomes null; otherwise the pointed-to team itself is serialised, not the
// pointer.
Json Team(const std::shared_ptr<const TeamData>& team) { return team ? Json(*team) : Json(); }
}  // namespace

// Widening 0.1f directly to double would print 0.10000000149011612. Printing the float first gives
// "0.1", and parsing that gives the double that prints as 0.1.
Json FloatJson(float value) {
    char buffer[32];
    // to_chars writes no terminator, which strtod needs, so one is added below. Should the text
    // not fit, the widened value is used.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return Json(static_cast<double>(value));
    *end = '\0';
    return Json(std::strtod(buffer, nullptr));
}

Json LoadingDataLog::ToJson() const {
    // A braced list of pairs that each start with a text becomes a JSON object.
    return {{"n", OptionalTextJson(StepName)}, {"s", IsStart}, {"t", FloatJson(Duration)}};
}
Json ClientErrorDataLog::ToJson() const { return {{"st", OptionalTextJson(StackTrace)}}; }
Json ErrorCodeDataLog::ToJson() const {
    return {{"n", OptionalTextJson(CommandName)},
            {"ce", OptionalTextJson(CommandExecute)},
            {"st", OptionalTextJson(StackTrace)},
            {"c", OptionalTextJson(ErrorCode)},
            {"m", OptionalTextJson(ErrorMessage)}};
}
Json LoginDataLog::ToJson() const { return {{"lt", LoginType}, {"r", IsRegister}}; }
Json TimeCorrectDataLog::ToJson() const { return {{"dt", DeltaTime}}; }
Json ViewDataLog::ToJson() const {
    return {{"n", OptionalTextJson(ViewName)},
            {"o", OptionalTextJson(Operation)},
            {"d", OptionalTextJson(ViewData)},
            {"a", PlayerAge},
            {"st", FloatJson(ShowTime)}};
}
// SkipTalks and SkipSteps are plain lists, so with nothing skipped they are written as [], not
// null.
Json TutorialDataLog::ToJson() const {
    return {{"i", OptionalTextJson(GuideId)},
            {"tk", OptionalTextJson(TalkId)},
            {"s", IsSkip},
            {"st", SkipTalks},
            {"ss", SkipSteps},
            {"t", FloatJson(Duration)},
            {"a", PlayerAge},
            {"rt", RegisterTime}};
}
Json NotificationSettingDataLog::ToJson() const { return {{"o", OpenState}}; }
Json TosDataLog::ToJson() const { return {{"n", OptionalTextJson(StepName)}, {"a", IsAgree}}; }
Json ChargeRequestDataLog::ToJson() const {
    return {{"sk", OptionalTextJson(SkuId)}, {"ct", OptionalTextJson(ChargeType)}, {"it", OptionalTextJson(ItemId)}};
}
Json ChargeOperationDataLog::ToJson() const {
    return {{"sk", OptionalTextJson(SkuId)},
            {"ch", OptionalTextJson(Channel)},
            {"s", OptionalTextJson(Status)},
            {"cs", OptionalTextJson(ChargeStatus)},
            {"ci", OptionalTextJson(ChargeInfo)}};
}
Json HeroTaleDataLog::ToJson() const { return {{"i", OptionalTextJson(BaseId)}, {"a", PlayerAge}}; }
Json NetworkDataLog::ToJson() const { return {{"s", Status}}; }
Json BattleSpeedDataLog::ToJson() const { return {{"i", OptionalTextJson(StageId)}}; }
Json NotificationOperationDataLog::ToJson() const {
    return {{"i", OptionalTextJson(NotificationId)}, {"op", Operation}};
}
Json ReloadInCommonMaskDataLog::ToJson() const { return {{"i", OptionalTextJson(Info)}, {"l", ViewList}}; }
Json TrackEventDataLog::ToJson() const { return {{"n", OptionalTextJson(EventName)}, {"d", OptionalTextJson(Data)}}; }
Json RateUsStepDataLog::ToJson() const { return {{"s", Step}}; }
Json CdnSelectDataLog::ToJson() const { return {{"ad", OptionalTextJson(Address)}, {"ct", FloatJson(CostTime)}}; }
Json CustomButtonClickDataLog::ToJson() const {
    return {{"k", OptionalTextJson(Key)}, {"v", OptionalTextJson(EventValue)}};
}
Json JoinActivityDataLog::ToJson() const {
    return {{"an", OptionalTextJson(ActivityName)}, {"acn", OptionalTextJson(ActionName)}};
}
Json AdDataLog::ToJson() const {
    return {{"ad_slot_id", OptionalTextJson(SlotId)},
            {"ad_price", OptionalTextJson(AdPrice)},
            {"ad_channel", OptionalTextJson(AdChannel)},
            {"ad_type", AdType},
            {"ad_remind_times", OptionalTextJson(AdRemindTimes)},
            {"ad_log_type", OptionalTextJson(AdLogType)}};
}
Json WatchBattleReplayLog::ToJson() const { return {{"fight_type", FightType}}; }
// An explicit object: a default-made Json would be written as null, not {}.
Json EquipExchangeLog::ToJson() const { return Json::object(); }
Json CyclePackageDiscountLog::ToJson() const {
    return {{"dc", OptionalTextJson(Discount)},
            {"ac", OptionalTextJson(Action)},
            {"acc", OptionalTextJson(ActionClick)},
            {"si", OptionalTextJson(SkuId)}};
}
Json GvgTeamEmptyRecord::ToJson() const {
    return {{"ut", Team(Log.UserTeam)}, {"ibt", Team(Log.InBattleTeam)}, {"bt", Team(Log.BackUpTeam)}};
}
// The wrapped block's Kind is not written here; RecordData takes the number from Type.
Json BattleLogBlockRecord::ToJson() const { return {{"st", Log.StageType}, {"log", Log.BattleLog}}; }
