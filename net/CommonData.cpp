/*
 * Defines the shared feature state and turns a common server push into a command. The factory
 * looks the name up in the command catalogue, takes the build time from the push and hands the
 * whole push to the row's builder, so the rows must be registered before the first push is
 * handled. The state is plain static data without a lock, and the reset returns all but three
 * fields to idle values.
 */
#include "net/CommonData.h"

#include "base/Exceptions.h"
#include "net/CommandCatalogue.h"

std::shared_ptr<PushSetting> CommonData::PushSetting;
std::string CommonData::LastChallengeStageId;
std::string CommonData::LastChallengeModesDataId;
int32_t CommonData::ArenaRank = 0;
std::shared_ptr<ArenaPlayerDetailInfo> CommonData::TempChallengePlayerInfo;
int64_t CommonData::ArenaSeasonResultTime = 0;
// The reset skips this field, so Junior holds only until the first assignment and does not come
// back with a soft reload.
GdsEnumArenaType CommonData::CurrentArenaType = GdsEnumArenaType::Junior;
std::string CommonData::CurrentArenaId;
int64_t CommonData::LastArenaSeasonEndTime = 0;
// An empty optional means that no search result is held, which differs from a held list without
// candidates.
std::optional<std::vector<ArenaPlayerBriefInfo>> CommonData::TempArenaSearchInfo;
std::optional<OrderedMap<std::string, int32_t>> CommonData::TempArenaWinLaurelChangeDic;
std::optional<OrderedMap<std::string, int32_t>> CommonData::TempArenaLoseLaurelChangeDic;
std::string CommonData::CurrentChallengeEventId;
int32_t CommonData::CurrentChallengeEventModes = 0;
std::shared_ptr<TeamData> CommonData::InBattleTeam;
std::shared_ptr<TeamData> CommonData::GvgBackUpTeam;
bool CommonData::InBattle = false;
std::string CommonData::RevengeRecordId;
OrderedMap<std::string, std::shared_ptr<EventDraw>> CommonData::EventDrawData;
int64_t CommonData::EventDrawNextRefreshTime = 0;
int32_t CommonData::EventDrawRemainChargeTimes = 0;
int32_t CommonData::RankArenaScore = 0;
int32_t CommonData::RankArenaEloScore = 0;
std::string CommonData::RankingArenaRank;
std::string CommonData::GveStageId;
int32_t CommonData::TournamentScore = 0;
int32_t CommonData::TournamentRank = 0;
int32_t CommonData::TournamentRankNumber = 0;
int32_t CommonData::TournamentDefenseScore = 0;
std::string CommonData::TournamentDefenseGrade;
std::string CommonData::AllianceTeamScore;
std::vector<std::string> CommonData::HaveCreatePopupMailId;
std::shared_ptr<BattleLog> CommonData::InReplayBattleLog;
std::vector<std::string> CommonData::HaveOpenFundIdList;
// Starts as an empty object rather than null, so it can be dereferenced before anything is
// assigned. The leading :: picks the type, since inside this initialiser the bare name means the
// member.
std::shared_ptr<LuckyDataDicUserData> CommonData::LuckyDataDicUserData = std::make_shared<::LuckyDataDicUserData>();

namespace {

int64_t ServerTime(const nlohmann::ordered_json& pushObject) {
    auto it = pushObject.is_object() ? pushObject.find("server_time") : pushObject.end();
    // A float such as 12.0 or a text such as "12" is refused too, so the builder never runs with a
    // made-up time.
    if (!pushObject.is_object() || it == pushObject.end() || !it->is_number_integer())
        throw ArgumentException("The push has no integer \"server_time\".", "server_time");
    int64_t time = 0;
    record_json::ReadChecked(*it, time);
    return time;
}

}  // namespace

std::shared_ptr<AbstractCommand> CommonData::GetCommandFromStringFunc(std::shared_ptr<CommonData> commonData,
                                                                      std::string_view name,
                                                                      const nlohmann::ordered_json& pushObject) {
    const CommandRow* row = CommandCatalogue::Find(name);
    // A row of another family is refused like an unknown name, because the data root handed on
    // here is a CommonData.
    if (!row || row->Family != CommandFamily::Common || !row->Build)
        throw ArgumentException(std::string(UnknownCommandMessage) + std::string(name), "name");
    std::shared_ptr<AbstractCommand> command = row->Build(ServerTime(pushObject), std::move(commonData), pushObject);
    // A builder that returns null ends in the same exception as an unknown name, so the caller
    // never receives a null command.
    if (!command) throw ArgumentException(std::string(UnknownCommandMessage) + std::string(name), "name");
    return command;
}

void CommonData::ResetStaticFields() {
    PushSetting.reset();
    LastChallengeStageId.clear();
    LastChallengeModesDataId.clear();
    ArenaRank = 0;
    // Drops only this reference; a holder elsewhere keeps the object alive.
    TempChallengePlayerInfo.reset();
    ArenaSeasonResultTime = 0;
    CurrentArenaId.clear();
    LastArenaSeasonEndTime = 0;
    TempArenaSearchInfo.reset();
    TempArenaWinLaurelChangeDic.reset();
    TempArenaLoseLaurelChangeDic.reset();
    CurrentChallengeEventId.clear();
    CurrentChallengeEventModes = 0;
    InBattleTeam.reset();
    GvgBackUpTeam.reset();
    InBattle = false;
    RevengeRecordId.clear();
    EventDrawData.clear();
    EventDrawRemainChargeTimes = 0;
    RankArenaScore = 0;
    RankArenaEloScore = 0;
    RankingArenaRank.clear();
    GveStageId.clear();
    TournamentScore = 0;
    TournamentRank = 0;
    TournamentRankNumber = 0;
    TournamentDefenseScore = 0;
    TournamentDefenseGrade.clear();
    AllianceTeamScore = "0";
    HaveCreatePopupMailId.clear();
    InReplayBattleLog.reset();
    // With this list and HaveCreatePopupMailId empty, funds and mails from before the soft reload
    // no longer count as already shown.
    HaveOpenFundIdList.clear();
}
