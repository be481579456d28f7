/*
 * Puts one shared season check in front of the two queries and the revival, then handles what
 * differs. The query handlers read the whole reply first, update CommonData next and raise the
 * success event last, so subscribers already see the new values. The revival adds its own
 * conditions on defeats and gems, and its local change pays and clears the defeats.
 */
#include "features/arena/TournamentCommands.h"

#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/rules/RulePlayer.h"
#include "net/CommonData.h"
#include "player/TournamentChecks.h"
#include "player/UserData.h"

using query_reply::Read;

// The leading :: selects the free function; without it this method would call itself without end.
int32_t GetTournamentDataCommand::GetTournamentCommonResultCode(const ::UserData& userData, int64_t time) {
    return ::GetTournamentCommonResultCode(userData, time);
}

int32_t GetTournamentDataCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    return user ? GetTournamentCommonResultCode(*user, Time) : TournamentCode::OutsideViewWindow;
}

void GetTournamentDataCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // The values go into locals first, so a reply that breaks off at "grade" does not leave
    // CommonData half updated.
    int32_t rank = 0, score = 0, rankNumber = 0, defenseScore = 0;
    std::string grade;
    if (!query_reply::ReadOrFail(*this, [&] {
            rank = Read<int32_t>(reply, "rank");
            score = Read<int32_t>(reply, "score");
            rankNumber = Read<int32_t>(reply, "rank_number");
            defenseScore = Read<int32_t>(reply, "defense_score");
            grade = Read<std::string>(reply, "grade");
        }))
        return;
    CommonData::TournamentRank = rank;
    CommonData::TournamentScore = score;
    CommonData::TournamentRankNumber = rankNumber;
    CommonData::TournamentDefenseScore = defenseScore;
    CommonData::TournamentDefenseGrade = grade;
    // ResponseData is filled by position, score before rank, so reordering its fields would swap
    // the two without a compile error.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(std::make_shared<ResponseData>(ResponseData{score, rank})));
}

int32_t GetTournamentRankListCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    return user ? GetTournamentDataCommand::GetTournamentCommonResultCode(*user, Time)
                : TournamentCode::OutsideViewWindow;
}

// The player's "my_rank" goes to TournamentRankNumber; TournamentRank is left as it is.
void GetTournamentRankListCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto data = std::make_shared<ResponseData>();
    if (!query_reply::ReadOrFail(*this, [&] {
            data->MyRank = Read<int32_t>(reply, "my_rank");
            data->MyScore = Read<int32_t>(reply, "my_score");
            data->RankList = Read<std::vector<ArenaPlayerBriefInfo>>(reply, "rank_list");
        }))
        return;
    CommonData::TournamentScore = data->MyScore;
    CommonData::TournamentRankNumber = data->MyRank;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(data));
}

nlohmann::ordered_json TournamentReviveCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

int32_t TournamentReviveCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return TournamentCode::OutsideViewWindow;
    if (const int32_t code = GetTournamentDataCommand::GetTournamentCommonResultCode(*user, Time)) return code;
    // The common check has passed, so settings serve the player.
    const GdsTournamentSetting& setting = *user->GdsTournamentSetting;
    // Only an exact match allows a revival: with FailTimes at 3, a count of 2 gives 1411.
    if (user->TournamentFailTimes != setting.FailTimes) return DefeatsLeft;
    // This shares the number 100 with the level check above, so the code alone does not tell the
    // two apart. Gems equal to the price are enough.
    if (user->GetGem() < setting.FailRefillPrice) return TooFewGems;
    return 0;
}

// Neither the defeats nor the gems are checked again here, so GetResultCode has to pass first. A
// price of 0 clears the defeats without a gem call.
void TournamentReviveCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->GdsTournamentSetting) return;
    // A negative price in the settings is no refund.
    if (const int32_t price = user->GdsTournamentSetting->FailRefillPrice; price > 0)
        user->ConsumeGem(price, PlatformType::Android);
    user->TournamentFailTimes = 0;
}
