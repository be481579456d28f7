#pragma once
// The war's requests to the alliance server. Each sends "time" and "player_id" (the mirror's player) before its
// own keys, is never stashed and changes the mirror only on its reply.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/alliance/commands/AllianceServerCommands.h"

// "get_alliance_war_info": fills the war info and the alliance's war power and sign-up.
class GetAllianceWarInfoCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "get_alliance_war_info";
    GetAllianceWarInfoCommand(int64_t time, std::shared_ptr<::AllianceData> alliance);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "get_alliance_war_battle_field": builds the war map of both sides' teams and recounts both sides' energy and
// score. A team without a summary has empty summary fields, one without team "0" no heroes (each logged).
class GetAllianceWarBattleSceneInfoCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "get_alliance_war_battle_field";
    GetAllianceWarBattleSceneInfoCommand(int64_t time, std::shared_ptr<::AllianceData> alliance);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "register_alliance_war_push": registers for the war map's pushes, or leaves them.
class RegisterAllianceWarPushCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "register_alliance_war_push";
    RegisterAllianceWarPushCommand(int64_t time, std::shared_ptr<::AllianceData> alliance, bool isRegister);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const bool IsRegister;
};

// "alliance_war_leader_apply": the alliance's war participation switch. Refused with 3006 without the
// war-setting permission (also without a position), then with 3007 while the war is locked.
class AllianceWarLeaderApplyCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "alliance_war_leader_apply";
    static constexpr int32_t NoPermission = 3006;
    static constexpr int32_t WarLocked = 3007;
    AllianceWarLeaderApplyCommand(int64_t time, std::shared_ptr<::AllianceData> alliance, bool join);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const bool Join;
};

// "alliance_war_lock_player": locks an enemy team for an attack; refused with 3005 while not signed up. The
// reply's "lock_by_self" is the success information; when another player holds the lock, the reported
// "target_player" state is applied to that team.
class AllianceWarLockPlayerCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "alliance_war_lock_player";
    static constexpr int32_t NotSignedUp = 3005;
    AllianceWarLockPlayerCommand(int64_t time, std::shared_ptr<::AllianceData> alliance, std::string targetId);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string TargetId;
};

// "alliance_war_unlock_player": releases a lock the player backed out of.
class AllianceWarUnlockPlayerCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "alliance_war_unlock_player";
    AllianceWarUnlockPlayerCommand(int64_t time, std::shared_ptr<::AllianceData> alliance, std::string targetId);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;

    const std::string TargetId;
};
