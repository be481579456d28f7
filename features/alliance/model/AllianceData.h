#pragma once
// The alliance mirror: the player's alliance as the client last heard it. The holder keeps the current one in
// UserDataUpdateManager::AllianceInstance; the alliance commands merge the server's state into it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "features/alliance/AllianceMissionData.h"
#include "features/alliance/Titan.h"
#include "features/alliancewar/AllianceWarInfo.h"
#include "features/coop/GveData.h"
#include "net/Data.h"
#include "player/PlayerEnums.h"

class GdsMonster;

class AllianceData : public Data {
public:
    AllianceData() = default;
    AllianceData(std::string allianceId, int64_t updateTime, std::string playerId);

    // The player whose alliance this is.
    std::string PlayerId;
    // The alliance's state has been loaded from the server.
    bool GetData = false;
    // The alliance's statement changed since the player last read it.
    bool ChangeStatement = false;

    // The alliance titan; null while the alliance has none.
    std::shared_ptr<::Titan> Titan;
    // The current war; null until the first war information arrives.
    std::shared_ptr<::AllianceWarInfo> AllianceWarInfo;

    // The player left: an empty alliance in place of the old one, not loaded.
    void LeaveAlliance();
    // A titan exists with Hp of 0 or more and can be attacked.
    bool CheckTitanAvailable() const;
    // The titan's monster record: the first boss of its stage's battle layout (the old stage while the old
    // titan data is in use); null without a titan or when the stage, the layout or the monster is missing.
    const GdsMonster* GetTitanMonster() const;
    // The titan on show is the one just finished: its State is WaitingNext. False without a titan.
    bool NeedUseOldTitanData() const;

    // Highest titan star reached and the historic member power: the unlock conditions of co-op and war.
    int32_t MaxTitanStar = 0;         // "max_titan_star"
    int32_t HistoricMemberPower = 0;  // "historic_member_power"
    // Player id to position id (a number as text).
    std::map<std::string, std::string, std::less<>> AllianceMemberPos;  // "alliance_member_pos"
    // The alliance's missions; a fresh mirror holds an empty record, a mission reply without one leaves none.
    std::shared_ptr<::AllianceMissionData> AllianceMissionData = std::make_shared<::AllianceMissionData>();
    // Co-op maps by co-op settings id.
    std::map<std::string, ::GveData, std::less<>> GveData;  // "gve_alliance_datas"
    // Signed up for the current war.
    bool AllianceWarSignUp = false;  // "alliance_war_sign_up"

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
    // Signed up and not on the war map since the current war's preparation started.
    bool HaveNotIntoGvgBattleField(int64_t lastJoinTime, int64_t currentTime, std::string_view playerId) const;

    // Either unlock threshold of the co-op map reached; false for an empty or unknown id.
    bool CheckGveUnlock(std::string_view gveId) const;
    // The co-op map's phase; Preparing is never answered.
    GveDataStatus GetGveStatus(int64_t time, std::string_view gveId) const;
};
