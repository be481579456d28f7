#pragma once
// The alliance mirror: the player's alliance as the client last heard it. The holder keeps the current one in
// UserDataUpdateManager::AllianceInstance; the alliance commands merge the server's state into it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "features/alliance/missions/AllianceMissionData.h"
#include "features/alliance/model/MemberData.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/coop/coop/GveData.h"
#include "features/coop/titan/Titan.h"
#include "gamedata/settings/GdsSetting.h"
#include "net/Data.h"
#include "player/PlayerEnums.h"

class AllianceWarSceneData;
class GdsBattleBuff;
class GdsMonster;
class UnlockStageId;

class AllianceData : public Data, public std::enable_shared_from_this<AllianceData> {
public:
    using MemberMap = OrderedMap<std::string, std::shared_ptr<MemberData>>;
    using PositionMap = std::map<std::string, std::string, std::less<>>;
    using GveMap = OrderedMap<std::string, ::GveData>;

    // Empty maps and an empty mission record; the form a snapshot is read into.
    AllianceData() = default;
    // The live mirror of the player's alliance (an empty id without one), not yet fetched.
    AllianceData(std::string allianceId, int64_t updateTime, std::string userDataId);

    std::string AllianceDesc;              // "description"
    std::string AllianceName;              // "alliance_name"
    std::string AllianceJoinType;          // "join_type"
    std::string AllianceLanguage;          // "language"
    std::string AllianceFlag;              // "flag"
    std::string AllianceStatement;         // "statement"
    bool AllianceWarType = false;          // "war_type"
    int32_t AllianceRequiredTrophies = 0;  // "required_trophies"
    std::string AllianceIcon;              // "icon"
    std::string LeaderId;                  // "leader_id"
    int32_t CurrentMemberNum = 0;          // "cur_members_num"
    int32_t TrophyScore = 0;               // "trophy_score"
    int32_t WarScore = 0;                  // "war_score"
    int32_t TitanScore = 0;                // "titan_score"
    std::string NumberId;                  // "show_id": the number players see
    std::string Kingdom;                   // "kingdom_id"
    bool IsProtectKingdom = false;         // "is_protect_kingdom"
    int32_t ProtectCountDown = 0;          // "count_down": seconds of kingdom protection left
    int64_t ReleaseTime = 0;               // "release_time": the last invitation card
    std::string MessageContent;            // "message_content": the last invitation card's text
    // Highest titan star reached and the historic member power: the unlock conditions of co-op and war.
    int32_t MaxTitanStar = 0;         // "max_titan_star"
    int32_t HistoricMemberPower = 0;  // "historic_member_power"
    // The own player's id.
    std::string UserDataId;
    // A full snapshot has been merged since the mirror was made or last left.
    bool GetData = false;
    // A push changed the statement and the player has not seen it yet.
    bool ChangeStatement = false;
    // Game time of the last full snapshot.
    int64_t GetAllianceDataTime = 0;
    // Player id to position id (a number as text, "0" the leader).
    PositionMap AllianceMemberPos;
    MemberMap AllianceMemberData;
    // Player id to the time of that player's application.
    OrderedMap<std::string, int64_t> Applications;
    // The alliance's missions; a fresh mirror holds an empty record, a mission reply without one leaves none.
    std::shared_ptr<::AllianceMissionData> AllianceMissionData = std::make_shared<::AllianceMissionData>();
    int32_t PlayerAllianceMissionPoint = 0;
    std::string PlayerAllianceMissionIsClaim;
    int32_t AllianceMissionWorldRank = 0;
    // Co-op maps by co-op settings id ("gve_alliance_datas").
    GveMap GveData;
    bool AllianceWarApply = false;   // "alliance_war_type": the war participation switch
    bool AllianceWarSignUp = false;  // "alliance_war_sign_up": signed up for the current war
    int32_t WarPower = 0;            // "alliance_war_power"
    // The current war; null until the first war information arrives.
    std::shared_ptr<::AllianceWarInfo> AllianceWarInfo;
    // The war map; null until it is fetched.
    std::shared_ptr<::AllianceWarSceneData> AllianceWarSceneData;
    // Registered for the war map's pushes.
    bool ReceiveAllianceWarPush = false;
    // The alliance titan; null while the alliance has none.
    std::shared_ptr<::Titan> Titan;  // "titan"

    // The serialised members, in the table's order ("gve_alliance_datas" is read and written beside them).
    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("description", r.AllianceDesc);
        field("alliance_name", r.AllianceName);
        field("join_type", r.AllianceJoinType);
        field("language", r.AllianceLanguage);
        field("flag", r.AllianceFlag);
        field("statement", r.AllianceStatement);
        field("war_type", r.AllianceWarType);
        field("required_trophies", r.AllianceRequiredTrophies);
        field("icon", r.AllianceIcon);
        field("leader_id", r.LeaderId);
        field("cur_members_num", r.CurrentMemberNum);
        field("trophy_score", r.TrophyScore);
        field("war_score", r.WarScore);
        field("titan_score", r.TitanScore);
        field("show_id", r.NumberId);
        field("kingdom_id", r.Kingdom);
        field("is_protect_kingdom", r.IsProtectKingdom);
        field("count_down", r.ProtectCountDown);
        field("release_time", r.ReleaseTime);
        field("message_content", r.MessageContent);
        field("max_titan_star", r.MaxTitanStar);
        field("historic_member_power", r.HistoricMemberPower);
        field("alliance_mission", r.AllianceMissionData);
        field("alliance_war_type", r.AllianceWarApply);
        field("alliance_war_sign_up", r.AllianceWarSignUp);
        field("alliance_war_power", r.WarPower);
        field("titan", r.Titan);
    }

    // A snapshot read from an alliance object: the keys above; a value of the wrong kind is a JsonReadError.
    static std::shared_ptr<AllianceData> FromJson(const nlohmann::ordered_json& object);
    // Co-op maps from an object of co-op id to map; none or null gives an empty map.
    static GveMap ReadGveMap(const nlohmann::ordered_json& value);
    // Sets every member's position from the positions map; a member without an entry gets an empty position.
    // Returns the ids of those members.
    static std::vector<std::string> CopyMemberPositions(MemberMap& members, const PositionMap& positions);

    // 60 s or more since the last full snapshot.
    bool CanUpdateAllianceData(int64_t time) const { return time - GetAllianceDataTime > 59; }
    // Merges a full snapshot: the profile, the maps and the titan replace the mirror's, the mission and war
    // state stay, the co-op maps are taken whole on the first snapshot and merged by id after it, and the
    // members are ranked while the avatar table is loaded.
    void UpdateAlliance(AllianceData& snapshot);
    // The record as JSON with the table's keys.
    std::string ToString() const;
    int32_t GetScore() const;
    // Whether a position has a permission in the alliance settings; false without settings or entry.
    static bool GetAlliancePermission(int32_t position, GdsSetting::AlliancePermission permission);

    // The player left: an empty alliance merged in, the co-op maps kept, the war data dropped, not fetched.
    void LeaveAlliance();
    // The titan rules (features/coop/titan/TitanRules.cpp). While the titan waits for the next one
    // (WaitingNext) every rule describes the titan just finished: its old stage, level and HP.
    // A titan exists with Hp of 0 or more and can be attacked.
    bool CheckTitanAvailable() const;
    // The titan's monster record: the first boss of its stage's battle layout; null without a titan or when
    // the stage, the layout or the monster is missing.
    const GdsMonster* GetTitanMonster() const;
    // The titan on show is the one just finished: its State is WaitingNext. False without a titan.
    bool NeedUseOldTitanData() const;
    // The translated name of the titan's monster; empty without one.
    std::string GetTitanName() const;
    // The level of the titan on show; 0 without a titan.
    int32_t GetTitanLevel() const;
    // The star count of the first star entry, in table order, that lists the titan's level; 0 without a titan,
    // a titan setting or a matching entry.
    int32_t GetTitanStars() const;
    // The titan's HP on show truncated toward zero; 0 without a titan.
    int32_t GetTitanHp() const;
    // When the next titan begins: while Processing the cycle's start plus the login's titan life and pause
    // (0 each without the push setting), else EndTime. 0 without a titan.
    int64_t GetNextTitanBeginTime() const;

    // The player's position text; empty without an entry.
    std::string GetMemberPos(std::string_view playerId) const;

    // The mission activity's red-point count: 1 only without a mission record, with an empty stored mark and a
    // non-empty alliance id.
    int32_t GetAllianceMissionActivityNum(int64_t currentTime, bool canCollect, std::string_view allianceNew,
                                          std::string_view allianceId) const;
    // No chest red point is counted here.
    int32_t GetAllianceMissionBoxNum() const { return 0; }

    // War phase at the time and the seconds left in it (never negative).
    std::pair<AllianceWarStatus, int32_t> GetAllianceWarStatus(int64_t time) const;
    // The alliance has unlocked the war; false without a war setting in force.
    bool CheckGvgUnlock() const;
    // The war info exists, the alliance signed up and a member is in the signed-up list.
    bool GetAllianceWarSignUp() const;
    // The alliance has no opponent in the current war.
    bool IsBye(int64_t time) const;
    // The war red point of the alliance entries.
    bool GetGvgNormalRed(int64_t currentTime, int32_t currentGvgEnergy, std::string_view playerId) const;
    bool CanCollectGvgTreasureChest() const;
    // War teams may still be changed: before the fight start less the final team-setting time (0 without a
    // war setting).
    bool CanChangeGvgTeam(int64_t time) const;
    // The once-a-second war check of the player-state tick: one war refresh a second after each phase
    // boundary, and the war map's team timers during the fights. Nothing before the snapshot or while locked.
    void CheckAllianceWar(int64_t time);
    // The team timers of both groups, own first, while the war map is loaded and its pushes are received.
    void CheckAllianceWarScene(int64_t time);
    // Signed up and not on the war map since the current war's preparation started.
    bool HaveNotIntoGvgBattleField(int64_t lastJoinTime, int64_t currentTime, std::string_view playerId) const;

    // The co-op rules (features/coop/coop/GveRules.cpp).
    // Either unlock threshold of the co-op map reached; false for an empty or unknown id.
    bool CheckGveUnlock(std::string_view gveId) const;
    // The co-op map's phase; Preparing is never answered.
    GveDataStatus GetGveStatus(int64_t time, std::string_view gveId) const;
    // Once fetched, runs the window command of every map whose boundary is this second, in map order.
    void CheckGveEnd(int64_t time, const std::string& userDataId);
    // The furthest unlocked season of the map, walking from the last chapter and season; with none unlocked
    // the first season of the first chapter that has seasons; empty for an empty id or unknown map.
    std::string GetDefaultSeasonId(std::string_view gveId) const;
    // The province's lists of stages of which any one, all killed, opens it; empty for an unknown province.
    static std::vector<std::shared_ptr<UnlockStageId>> GetProvinceUnlockStageIds(std::string_view provinceId);
    // Some unlock list of the province has every stage Killed in the map's stage list; a stage the list does
    // not hold counts as not killed.
    bool GetProvinceUnlockStatus(std::string_view gveId, std::string_view provinceId) const;
    // Some unlock list of the province has every stage in a province of the season that is open.
    bool GetProvinceLastMaskStatus(std::string_view gveId, std::string_view gveSeasonId,
                                   std::string_view provinceId) const;
    // The scores of the map summed, former members included (wrapping); 0 for an unknown map.
    int32_t GetGveTotalScore(std::string_view gveId) const;
    // The player's score on the map; 0 without an entry.
    int32_t GetMemberScore(std::string_view gveId, std::string_view playerId) const;
    // The scored players who are still members, highest score first.
    std::vector<std::string> GetGveRankList(std::string_view gveId) const;
    // A new member card of the stage's holder; null when the map or its stage list lacks the stage.
    std::shared_ptr<MemberData> GetPlayerInfo(std::string_view gveId, std::string_view stageId) const;
    // The monster the server names for the stage; null for a stage not held or a monster the table lacks.
    const GdsMonster* GetStageBossInfo(std::string_view gveId, std::string_view stageId) const;
    // The premier buff of the stage's battle; null for an unknown stage, battle or buff.
    static const GdsBattleBuff* GetGdsStageSkill(std::string_view stageId);
    // The map of an id; null when the alliance holds none.
    ::GveData* FindGve(std::string_view gveId);
    const ::GveData* FindGve(std::string_view gveId) const;
};
