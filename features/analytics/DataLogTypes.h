/*
 * Declares one struct for each record kind. A producer makes the struct, fills its public fields
 * and hands it to DataLogManager::RecordData as a shared pointer to const; the store calls ToJson
 * for the file and keeps the typed record beside the result in memory. The constructors fix the
 * kind, and the plain fields have defaults, so a partly filled record can still be written. A new
 * kind needs an enumerator, a struct here and a ToJson in the source file.
 */
#pragma once
// The analytics record kinds. Every record derives from DataLogType, whose Type (the kind) travels as the
// item's "tp" and is never written with the record; ToJson writes the kind's own keys in their fixed order,
// texts left unset as null, floats by their shortest decimal form.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// First, so its optional serialiser is seen before any optional JSON value is used.
#include "net/records/RecordJson.h"
#include "startup/boot/StartupHooks.h"

// The numbers leave the process as text, 26 as "26", and lie in files that a later run may still
// upload, so an existing number must keep its meaning.
enum class DataLogEnumType : int32_t {
    Loading = 0,
    ClientError = 1,
    ErrorCode = 2,
    Login = 3,
    TimeCorrect = 4,
    View = 5,
    Tutorial = 6,
    NotificationSetting = 7,
    Tos = 8,
    ChargeRequest = 9,
    ChargeOperation = 10,
    HeroTale = 11,  // reserved: nothing records it
    Network = 12,
    BattleSpeed = 13,
    NotificationOperation = 14,
    ReloadInCommonMask = 15,
    TrackEvent = 16,
    RateUsStep = 17,
    CdnAddressSelect = 18,
    CustomButtonClick = 19,
    JoinActivity = 20,
    GvgTeamEmpty = 21,
    Ad = 22,
    WatchBattleReplay = 23,
    EquipExchange = 24,
    CypDiscountPop = 25,
    BattleLogBlock = 26,
};

using OptText = std::optional<std::string>;

// RecordData sees only this base: it reads Type for the item and calls ToJson for the content.
// ToJson is const because the store holds the record as const.
class DataLogType {
public:
    explicit DataLogType(DataLogEnumType type) : Type(type) {}
    virtual ~DataLogType() = default;
    virtual nlohmann::ordered_json ToJson() const = 0;

    // Set by the derived struct's constructor; a record whose Type is changed afterwards would be
    // filed under the wrong kind.
    DataLogEnumType Type;
};

struct LoadingDataLog : DataLogType {
    LoadingDataLog() : DataLogType(DataLogEnumType::Loading) {}
    OptText StepName;
    // Flags in these records are int32_t, so JSON gets 0 or 1 where a bool would give false or
    // true.
    int32_t IsStart = 0;
    float Duration = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct ClientErrorDataLog : DataLogType {
    ClientErrorDataLog() : DataLogType(DataLogEnumType::ClientError) {}
    OptText StackTrace;
    nlohmann::ordered_json ToJson() const override;
};

struct ErrorCodeDataLog : DataLogType {
    ErrorCodeDataLog() : DataLogType(DataLogEnumType::ErrorCode) {}
    // A text left unset appears as null under its key, while one set to "" appears as "".
    OptText CommandName, CommandExecute, StackTrace, ErrorCode, ErrorMessage;
    nlohmann::ordered_json ToJson() const override;
};

struct LoginDataLog : DataLogType {
    LoginDataLog() : DataLogType(DataLogEnumType::Login) {}
    // InstallAnalyticsHooks fills this with the numeric value of LoginManager::LoginType, so
    // renumbering that enum would change what is recorded.
    int32_t LoginType = 0;
    int32_t IsRegister = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct TimeCorrectDataLog : DataLogType {
    TimeCorrectDataLog() : DataLogType(DataLogEnumType::TimeCorrect) {}
    int32_t DeltaTime = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct ViewDataLog : DataLogType {
    ViewDataLog() : DataLogType(DataLogEnumType::View) {}
    OptText ViewName, Operation, ViewData;
    int32_t PlayerAge = 0;
    // Written through FloatJson, so 1.1f appears as 1.1 and not with the digits of the widened
    // value.
    float ShowTime = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct TutorialDataLog : DataLogType {
    TutorialDataLog() : DataLogType(DataLogEnumType::Tutorial) {}
    OptText GuideId, TalkId;
    int32_t IsSkip = 0;
    // Not optional, unlike the texts: the tutorial hook's optional lists must be resolved to a
    // list before they can be stored here.
    std::vector<std::string> SkipTalks, SkipSteps;
    float Duration = 0;
    int32_t PlayerAge = 0;
    int64_t RegisterTime = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct NotificationSettingDataLog : DataLogType {
    NotificationSettingDataLog() : DataLogType(DataLogEnumType::NotificationSetting) {}
    int32_t OpenState = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct TosDataLog : DataLogType {
    TosDataLog() : DataLogType(DataLogEnumType::Tos) {}
    OptText StepName;
    int32_t IsAgree = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct ChargeRequestDataLog : DataLogType {
    ChargeRequestDataLog() : DataLogType(DataLogEnumType::ChargeRequest) {}
    OptText SkuId, ChargeType, ItemId;
    nlohmann::ordered_json ToJson() const override;
};

struct ChargeOperationDataLog : DataLogType {
    ChargeOperationDataLog() : DataLogType(DataLogEnumType::ChargeOperation) {}
    OptText SkuId, Channel, Status, ChargeStatus, ChargeInfo;
    nlohmann::ordered_json ToJson() const override;
};

struct HeroTaleDataLog : DataLogType {
    HeroTaleDataLog() : DataLogType(DataLogEnumType::HeroTale) {}
    OptText BaseId;
    int32_t PlayerAge = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct NetworkDataLog : DataLogType {
    NetworkDataLog() : DataLogType(DataLogEnumType::Network) {}
    int32_t Status = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct BattleSpeedDataLog : DataLogType {
    BattleSpeedDataLog() : DataLogType(DataLogEnumType::BattleSpeed) {}
    OptText StageId;
    nlohmann::ordered_json ToJson() const override;
};

struct NotificationOperationDataLog : DataLogType {
    NotificationOperationDataLog() : DataLogType(DataLogEnumType::NotificationOperation) {}
    OptText NotificationId;
    int32_t Operation = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct ReloadInCommonMaskDataLog : DataLogType {
    ReloadInCommonMaskDataLog() : DataLogType(DataLogEnumType::ReloadInCommonMask) {}
    OptText Info;
    std::vector<std::string> ViewList;
    nlohmann::ordered_json ToJson() const override;
};

struct TrackEventDataLog : DataLogType {
    TrackEventDataLog() : DataLogType(DataLogEnumType::TrackEvent) {}
    OptText EventName, Data;
    nlohmann::ordered_json ToJson() const override;
};

struct RateUsStepDataLog : DataLogType {
    RateUsStepDataLog() : DataLogType(DataLogEnumType::RateUsStep) {}
    int32_t Step = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct CdnSelectDataLog : DataLogType {
    // The enumerator is named CdnAddressSelect, unlike the struct; the number 18 is what travels.
    CdnSelectDataLog() : DataLogType(DataLogEnumType::CdnAddressSelect) {}
    OptText Address;
    float CostTime = 0;
    nlohmann::ordered_json ToJson() const override;
};

struct CustomButtonClickDataLog : DataLogType {
    CustomButtonClickDataLog() : DataLogType(DataLogEnumType::CustomButtonClick) {}
    OptText Key, EventValue;
    nlohmann::ordered_json ToJson() const override;
};

// Which activity, and what the player did there.
struct JoinActivityDataLog : DataLogType {
    JoinActivityDataLog() : DataLogType(DataLogEnumType::JoinActivity) {}
    // Delegates to the default constructor so the kind is named once. Both texts are always set
    // this way, so an empty argument is written as "" and not as null.
    JoinActivityDataLog(std::string activityName, std::string actionName) : JoinActivityDataLog() {
        ActivityName = std::move(activityName);
        ActionName = std::move(actionName);
    }
    OptText ActivityName, ActionName;
    nlohmann::ordered_json ToJson() const override;
};

// The advertisement view types: None -1, Ad_Tower 0, World_Energy 1, Watch_Tower 2.
struct AdDataLog : DataLogType {
    // These texts are fixed values for the log, so changing one splits the recorded data. Each
    // converts directly to an OptText field.
    static constexpr const char* AdLoadBegin = "ad_load_begin";
    static constexpr const char* AdLoadCompleted = "ad_load_completed";
    static constexpr const char* ShowAdWindow = "show_ad_window";
    static constexpr const char* CloseAdWindow = "close_ad_window";
    static constexpr const char* ClickStartButton = "click_start_button";
    static constexpr const char* AdPlayStart = "ad_play_start";
    static constexpr const char* AdPlayClose = "ad_play_close";
    static constexpr const char* ClickAdLink = "click_ad_link";

    AdDataLog() : DataLogType(DataLogEnumType::Ad) {}
    OptText SlotId, AdPrice, AdChannel;
    // Starts at -1 because 0 already means Ad_Tower; a record whose type was not set can then be
    // told apart.
    int32_t AdType = -1;
    OptText AdRemindTimes, AdLogType;
    nlohmann::ordered_json ToJson() const override;
};

struct WatchBattleReplayLog : DataLogType {
    WatchBattleReplayLog() : DataLogType(DataLogEnumType::WatchBattleReplay) {}
    // Explicit, so a bare number is not turned into a record by accident.
    explicit WatchBattleReplayLog(int32_t fightType) : WatchBattleReplayLog() { FightType = fightType; }
    int32_t FightType = 0;
    nlohmann::ordered_json ToJson() const override;
};

// Has no fields: the event is told by its kind, 24, and the item's time, with {} as the content.
struct EquipExchangeLog : DataLogType {
    EquipExchangeLog() : DataLogType(DataLogEnumType::EquipExchange) {}
    nlohmann::ordered_json ToJson() const override;
};

struct CyclePackageDiscountLog : DataLogType {
    // Texts even where they look like numbers, because the record's fields are texts: "0" is
    // written in quotes.
    static constexpr const char* AccExit = "0";
    static constexpr const char* AccGoTo = "1";
    static constexpr const char* AcDiscountCoupon = "discount_coupon_pop_up";
    static constexpr const char* AcClickPopUp = "click_pop_up_button";

    CyclePackageDiscountLog() : DataLogType(DataLogEnumType::CypDiscountPop) {}
    OptText Discount, Action, ActionClick, SkuId;
    nlohmann::ordered_json ToJson() const override;
};

// Not a record: it only gathers constants, as texts so that they fit the OptText fields of the
// records.
struct ChargeEventStatus {
    static constexpr const char* Success = "0";
    static constexpr const char* Failed = "1";
    static constexpr const char* Cancel = "2";
};

struct ChargeDataLogEvent {
    static constexpr const char* Ordered = "ordered";
    static constexpr const char* Purchasing = "purchasing";
    static constexpr const char* Purchased = "purchased";
};

// Kinds 21 and 26 are built below the features (startup/boot/StartupHooks.h); these carry them as records.
struct GvgTeamEmptyRecord : DataLogType {
    explicit GvgTeamEmptyRecord(GvgTeamEmptyDataLog log)
        : DataLogType(DataLogEnumType::GvgTeamEmpty), Log(std::move(log)) {}
    // Holds the teams by shared pointer, so they live at least as long as the record that the
    // store keeps in its block.
    GvgTeamEmptyDataLog Log;
    nlohmann::ordered_json ToJson() const override;
};

struct BattleLogBlockRecord : DataLogType {
    explicit BattleLogBlockRecord(BattleLogBlock log)
        : DataLogType(DataLogEnumType::BattleLogBlock), Log(std::move(log)) {}
    // A copy owned by the record, since the hook receives the block only by reference and the
    // store keeps the record.
    BattleLogBlock Log;
    nlohmann::ordered_json ToJson() const override;
};

// A float written by its shortest decimal form (0.1f as 0.1), as the record's own float would print.
nlohmann::ordered_json FloatJson(float value);
