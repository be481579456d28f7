#pragma once
// The state that the screens and commands of several features share between one command and the next (the
// current opponent, the running fight's team, arena and tournament standing, lucky draws and bags, what was
// already shown), and the factory of the common server pushes. An instance is the data root of one common
// push: update time 0 and an empty id.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "net/Data.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "net/records/EventDraw.h"
#include "net/records/LuckyData.h"
#include "net/records/PushSetting.h"
#include "net/records/TeamData.h"
#include "player/PlayerEnums.h"

class AbstractCommand;

class CommonData : public Data {
public:
    // The flag of a record the player has not seen yet (arena records, stored battle logs).
    static constexpr int32_t NewFlag = -1;
    // The start of the error text of a push name without a common command.
    static constexpr std::string_view UnknownCommandMessage = "CommonData。GetCommandFromStringFunc,command名称:";

    CommonData() = default;

    // The command of a common push: the catalogue's common row of that name, built at the push's "server_time"
    // on commonData with the push object as its parameters. Any other name is an ArgumentException with
    // UnknownCommandMessage followed by the name; a push without an integer "server_time" is one naming it.
    static std::shared_ptr<AbstractCommand> GetCommandFromStringFunc(std::shared_ptr<CommonData> commonData,
                                                                     std::string_view name,
                                                                     const nlohmann::ordered_json& pushObject);

    static std::shared_ptr<::PushSetting> PushSetting;  // titan timing of the login reply
    static std::string LastChallengeStageId;            // stage of the last sweep, for the stage-win page
    static std::string LastChallengeModesDataId;        // its stage mode
    static int32_t ArenaRank;
    // The current opponent of the arena, ranked arena, tournament and alliance war searches.
    static std::shared_ptr<ArenaPlayerDetailInfo> TempChallengePlayerInfo;
    static int64_t ArenaSeasonResultTime;
    static GdsEnumArenaType CurrentArenaType;  // the arena of the current arena screen; kept by the reset
    static std::string CurrentArenaId;
    static int64_t LastArenaSeasonEndTime;
    static std::optional<std::vector<ArenaPlayerBriefInfo>> TempArenaSearchInfo;  // the last candidates
    // Arena points to win and to lose against each candidate.
    static std::optional<OrderedMap<std::string, int32_t>> TempArenaWinLaurelChangeDic;
    static std::optional<OrderedMap<std::string, int32_t>> TempArenaLoseLaurelChangeDic;
    static std::string CurrentChallengeEventId;
    static int32_t CurrentChallengeEventModes;
    static std::shared_ptr<TeamData> InBattleTeam;   // the player's team in the running fight
    static std::shared_ptr<TeamData> GvgBackUpTeam;  // the alliance war backup team
    // A fight is running: set by the fight-begin local changes, cleared by the fight-end and fight-failed ones.
    static bool InBattle;
    static std::string RevengeRecordId;  // arena record of the running revenge fight
    static OrderedMap<std::string, std::shared_ptr<EventDraw>> EventDrawData;  // draw id -> the player's draw
    static int64_t EventDrawNextRefreshTime;                                   // kept by the reset
    static int32_t EventDrawRemainChargeTimes;
    static int32_t RankArenaScore;
    static int32_t RankArenaEloScore;
    static std::string RankingArenaRank;  // ranked arena grade id
    static std::string GveStageId;        // co-op stage of the running fight
    static int32_t TournamentScore;
    static int32_t TournamentRank;
    static int32_t TournamentRankNumber;
    static int32_t TournamentDefenseScore;
    static std::string TournamentDefenseGrade;
    static std::string AllianceTeamScore;                   // the alliance's team score text; "0" after a reset
    static std::vector<std::string> HaveCreatePopupMailId;  // pop-up mails created since start-up
    static std::shared_ptr<BattleLog> InReplayBattleLog;    // the report of the replay being shown
    static std::vector<std::string> HaveOpenFundIdList;     // funds whose page was opened since start-up
    // Kept by the reset; a login as another player empties it (LoginManager::LoginFinish).
    static std::shared_ptr<::LuckyDataDicUserData> LuckyDataDicUserData;

    // Clears what the soft reload clears: containers are emptied in place; CurrentArenaType,
    // EventDrawNextRefreshTime and LuckyDataDicUserData stay.
    static void ResetStaticFields();
};
