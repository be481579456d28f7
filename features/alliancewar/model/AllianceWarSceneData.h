#pragma once
// The war map: every signed-up player's war team of both alliances with its status, hero HP, war energy and
// score, and the fight records. The server decides every status change; the client only lets a lock, a fight
// or a revival lapse when its timer has run out.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "net/records/AllianceWarPlayerData.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/TeamData.h"
#include "net/records/TroopInfo.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"

class AllianceData;

enum class GvgTeamSideEnum : int32_t { Myself = 0, Own = 1, Enemy = 2 };
enum class GvgTeamStatusEnum : int32_t { Normal = 0, Targeted = 1, Fighting = 2, Reviving = 4 };
// A team's status or the transition a change made.
enum class TeamStatusEnum : int32_t {
    Normal = 0,
    Targeted = 1,
    Fighting = 2,
    Reviving = 4,
    Normal2Targeted = 5,
    Targeted2Normal = 6,
    Targeted2Fighting = 7,
    Fighting2Normal = 8,
    Fighting2Reviving = 9,
    Reviving2NormalByTime = 10,
    Reviving2NormalByAllKilled = 11,
    Fighting2Reviving2Normal = 12
};

// One fight record.
struct GvgBattleMessage {
    int64_t Time = 0;             // "time"
    std::string AttackPlayerId;   // "attacker_id"
    std::string DefensePlayerId;  // "defense_id"
    int32_t Score = 0;            // "score"
};
void to_json(nlohmann::ordered_json& json, const GvgBattleMessage& message);
void from_json(const nlohmann::ordered_json& json, GvgBattleMessage& message);

// A war team's state at one moment: an independent copy of its HP map, its attacker and its status.
struct LastGvgTeamData {
    std::map<std::string, int32_t, std::less<>> HeroHpDict;
    std::string TargetId;
    ::GvgTeamStatusEnum GvgTeamStatusEnum = ::GvgTeamStatusEnum::Normal;
};

// What happened to one war team; lists of these are handed to the war-map screens.
class TeamStatusChange {
public:
    std::string PlayerId;
    bool IsMyself = false;  // the local player was the attacker of this team
    TeamStatusEnum TeamStatus = TeamStatusEnum::Normal;
    bool AllKilled = false;
    std::vector<std::string> KillHeroIds;  // in slot order 0 to 4
    std::shared_ptr<::LastGvgTeamData> LastGvgTeamData;
};

// The first inner list of an HP text (a JSON list of lists of integers), by slot. Null for a null or empty
// text; a text of another form is null with one logged error naming the context.
std::optional<std::vector<int32_t>> ReadHeroHpList(std::string_view text, std::string_view context);
// The HP list's entry at a slot key ("0" to "4"); none for a key that is no number or lies past the end.
std::optional<int32_t> HeroHpAt(const std::optional<std::vector<int32_t>>& list, std::string_view slot);

class GvgTeamData : public std::enable_shared_from_this<GvgTeamData> {
public:
    using HpMap = std::map<std::string, int32_t, std::less<>>;

    OrderedMap<std::string, std::shared_ptr<EquipmentData>> EquipmentDic;  // team "0" -> "equipments"
    HpMap HeroHpDict;                                                      // hero id -> current HP
    HpMap MaxHeroHpDict;                                                   // hero id -> full HP
    std::string PlayerId;
    std::string PlayerName;
    std::string PlayerAvatar;
    int32_t PlayerLevel = 0;
    std::string KingdomId;
    int32_t PlayerGvgEnergy = 0;
    std::string TargetId;  // the attacker of a Targeted or Fighting team
    ::GvgTeamSideEnum GvgTeamSideEnum = ::GvgTeamSideEnum::Own;
    ::GvgTeamStatusEnum GvgTeamStatusEnum = ::GvgTeamStatusEnum::Normal;
    std::string ClientVersion;
    int64_t ActionTimeOut = 0;  // when a lock or a fight on this team lapses
    int64_t RevivingTime = 0;   // when a Reviving team revives
    int64_t LastLoginTime = 0;
    int64_t LastLogoutTime = 0;
    int32_t Score = 0;
    int32_t TeamPower = 0;
    std::string AlliancePos;
    int64_t JoinAllianceTime = 0;
    int32_t RemainBloodScore = 0;
    int32_t RemainKilledScore = 0;
    int32_t RemainBloodMaxScore = 0;
    int32_t RemainKilledMaxScore = 0;
    bool SignUp = false;
    std::map<std::string, std::shared_ptr<HeroData>, std::less<>> HeroDataDic;
    std::map<std::string, std::shared_ptr<TroopData>, std::less<>> TroopDataDic;
    std::shared_ptr<::TeamData> TeamData = std::make_shared<::TeamData>();
    OrderedMap<std::string, std::shared_ptr<HeroInfo>> Heroes;   // raw heroes as fetched, by slot
    OrderedMap<std::string, std::shared_ptr<TroopInfo>> Troops;  // raw troops as fetched, by slot

    bool Online() const { return LastLogoutTime < LastLoginTime; }
    // Full HP for every hero and both remaining scores at their maxima; Normal. The attacker and the action
    // time-out stay.
    void Revive();
    // The lock or fight lapsed: no attacker, no time-out, Normal. HP and the revive time stay.
    void ActionTimeOutRecover();
    std::shared_ptr<::LastGvgTeamData> GetLastGvgTeamData() const;
    // Rebuilds heroes, troops, slots and HP from a team record. Equipment comes from this team's EquipmentDic;
    // a hero without an HP entry gets its full HP (0 when that is missing too), with one logged error.
    void UpdateTeam(const ArenaPlayerTeam& team, std::string_view heroHp, std::string_view maxHeroHp);
    // Applies a reported war state: timers, attacker, status, remaining scores and the HP of each slot. A
    // slot without an HP entry keeps its hero's HP, with one logged error.
    void SetGvgTeamData(const AllianceWarPlayerData& data);
    // The timer check: one war-team refresh when a revival or a lock or fight has run out.
    void CheckGvgTeamData(int64_t time, const std::shared_ptr<AllianceData>& alliance);
};

class GvgGroupData {
public:
    std::vector<std::shared_ptr<GvgTeamData>> GvgTeamDataList;  // by position as a number, then join time

    // Player id to team, built from the list on first use and then kept.
    const std::map<std::string, std::shared_ptr<GvgTeamData>, std::less<>>& GvgTeamDataDic();

private:
    std::optional<std::map<std::string, std::shared_ptr<GvgTeamData>, std::less<>>> _dic;
};

class AllianceWarSceneData {
public:
    std::shared_ptr<GvgGroupData> GvgGroupDataSelf = std::make_shared<GvgGroupData>();
    std::shared_ptr<GvgGroupData> GvgGroupDataTarget = std::make_shared<GvgGroupData>();
    std::vector<GvgBattleMessage> GvgBattleInfos;

    // The player's team, own group first; null when neither group has it.
    std::shared_ptr<GvgTeamData> GetTargetInfo(std::string_view playerId) const;
    // Set each listed player's war energy or score; an id without a team on the map is skipped.
    void SetChangeEnergy(const std::map<std::string, int32_t, std::less<>>& energies) const;
    void SetChangeScore(const std::map<std::string, int32_t, std::less<>>& scores) const;
    // Applies a reported war state to the team with the record's id; nothing without one.
    void SetGvgTeamData(const AllianceWarPlayerData& data) const;
    void ChangeGvgTeam(std::string_view playerId, const ArenaPlayerTeam& team, std::string_view heroHp,
                       std::string_view maxHeroHp) const;
    // Keeps a record only when both its attacker and defender are named.
    void AddGvgBattleMessage(const GvgBattleMessage& message);
};
