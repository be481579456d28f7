#pragma once
// "generate_stage_resource": asks the server to open a fight on a campaign, romance, quest (normal and tavern of
// legend), challenge-event, special-quest or daily-quest stage. The rule check decides whether the stage is open
// and the (season-event reduced) fight cost affordable; the reply carries the battle's seed, its enemy waves and
// the rewards of a win, which stay in the statics until the next begin command, a raid or the soft reload. The
// cost is paid only with the reply. Not stashed: a lost begin is simply asked again.
//
// The plot-state functions tell whether a campaign, romance or quest stage or province is locked, in progress
// or complete; the stage maps, the history book, the quest lists and this command's check use them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "net/AbstractUserCommand.h"
#include "net/records/ChallengeBattleStage.h"
#include "player/records/QuestRecords.h"

class CostItem;
class GdsStage;
class GdsStageModesData;
class StageEnemyInfo;
class YieldResult;
enum class GdsEnumStageMode : int32_t;

class PveFightCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "generate_stage_resource";
    using Instances = OrderedMap<std::string, std::string>;

    // Each constructor clears the statics first, so a begin refused by its check still ends the previous
    // fight; a stage the table lacks is the store's not-found error, a mode index outside the stage's
    // ModesData an ArgumentOutOfRangeException.
    // A campaign stage.
    PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                    int32_t modeIndex);
    // A history romance stage; the province index is 0-based within the romance's chapter.
    PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                    int32_t modeIndex, std::string romanceId, int32_t provinceIndex);
    // A quest stage: the province at questIndex of the quest set's list of the mode.
    PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                    std::string questSetId, int32_t questIndex, QuestProvinceEnum provinceMode);
    // A challenge-event stage.
    PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                    std::string challengeEventId);
    // A special-quest stage; the fought mode is still the stage's first.
    PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                    std::string fightType, std::string spQuestSetId, int32_t spModeIndex);
    // A daily-quest stage (the team editor passes the fight type "17").
    PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                    std::string fightType, std::string dailyQuestSetId);

    // The state of the current stage fight.
    static std::string StageId;
    static std::string QuestSetId;
    static int32_t QuestIndex;
    static QuestProvinceEnum QuestMode;
    static std::string RomanceId;
    static int32_t RomanceProvinceIndex;  // -1 when no romance
    static int32_t SelectModeIndex;
    static std::string StageEnemyInfo;  // the reply's "monsters" as JSON text
    static int32_t BattleRandomSeed;
    static std::shared_ptr<::StageEnemyInfo> StageEnemies;
    // The rewards of a win; none until the reply arrives (the team editor waits for it to be set again).
    static std::shared_ptr<YieldResult> RealYieldResult;
    static std::shared_ptr<YieldResult> ProvinceYield;
    static Instances Heroes;
    static Instances Troops;
    static Instances Equipments;
    static int32_t Resource;
    static int32_t Treasure;
    static std::string YieldStr;
    static std::string ChallengeEventId;
    static std::string ProvinceYieldStr;
    static std::string FightType;  // decimal text, set by the special and daily kinds
    static std::string SpQuestSetId;
    static int32_t SpModeIndex;
    static std::string DailyQuestSetId;

    // Texts and records to none, numbers to 0, RomanceProvinceIndex to -1.
    static void ResetStaticFields();

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    // 0, or the first failing code: 100 cost, 214 team, 300 locked, 301 stage, 303 no cost, 304 to 307 quest
    // and daily checks, 308 the preceding mode unfinished, 1500 to 1504 romance, 1600 and 1603 event.
    int32_t GetResultCode() override;
    // The stage and mode of the last challenge; a fight is running. No change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // A "monsters" value that is not an array of waves, a "seed" that is not a 32-bit integer or a
    // "yield_result" or "province_yield" that does not read as rewards fails the reply with the code 1
    // (Response) and a logged error: nothing is paid and the statics stay cleared.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string& TeamId() const { return _teamId; }

    // Plot states; season, province and stage numbers of the campaign are 1-based, the romance's 0-based.
    static PvePlotOpenEnum GetPvePlotOpenEnum(::UserData* userData, int32_t season, int32_t province,
                                              GdsEnumStageMode stageMode);
    static PvePlotOpenEnum GetPvePlotOpenEnum(::UserData* userData, int32_t season, int32_t province, int32_t stage,
                                              GdsEnumStageMode stageMode);
    static PvePlotOpenEnum GetHistoryPvePlotOpenEnum(::UserData* userData, std::string_view romanceId, int32_t province,
                                                     GdsEnumStageMode stageMode);
    static PvePlotOpenEnum GetHistoryPvePlotOpenEnum(::UserData* userData, std::string_view romanceId, int32_t province,
                                                     int32_t stage, GdsEnumStageMode stageMode);
    static PvePlotOpenEnum GetQuestPvePlotOpenEnum(::UserData* userData, std::string_view questSetId,
                                                   std::string_view stageId, int32_t stageIndex,
                                                   QuestProvinceEnum provinceEnum);

private:
    PveFightCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId, std::string stageId,
                    int32_t modeIndex, bool);
    int32_t KindResultCode(::UserData& user, std::string_view requiredMode) const;
    // The fight cost of the mode with world energy reduced by the season event in force, as copies.
    std::vector<std::shared_ptr<CostItem>> ReducedFightCost(const ::UserData& user) const;
    void KeepFightingTeam(::UserData& user) const;

    const GdsStage* _gdsStage = nullptr;
    std::string _teamId;
    const GdsStageModesData* _gdsStageModesData = nullptr;
    // The cost the check accepted; the reply pays exactly this.
    std::vector<std::shared_ptr<CostItem>> _fightCost;
};
