#pragma once
// The co-op map's commands on the alliance mirror: the stage list, locking and releasing a stage and booking the
// season (sent), and the local ones: the booked season taken over, a stage's revive, the window status and the
// server's stage push. Requests are [wire name, {"time", "player_id", then their own keys}]; none is stashed or
// checked locally. "active_type" is the map's settings type, read when the command is built.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "features/alliance/commands/AllianceServerCommands.h"
#include "player/PlayerEnums.h"

class GveData;
class GveStageData;

// A command on one co-op map of the mirror.
class GveMapCommand : public AllianceMirrorCommand {
public:
    GveMapCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId, std::string gveId);

    const std::string GveId;
    // The map's settings type; empty for a map the design lacks.
    const std::string ActiveType;

protected:
    // The held map; null (with a log line naming what) when the mirror has none of that id.
    ::GveData* Map(std::string_view what) const;
    // {"time", "player_id", "alliance_id", "active_type"}.
    nlohmann::ordered_json MapRequestParam() const;
};

// "get_gve_stages": the reply's "stages" replace the map's stage list whole.
class GetGveStagesCommand : public GveMapCommand {
public:
    static constexpr std::string_view WireName = "get_gve_stages";
    using GveMapCommand::GveMapCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "gve_stage_lock": the reply's "stage" is copied into the held stage, whose id, health and monster stay. The
// success data is the stage id, also when the map or stage is not held.
class GveStageLockCommand : public GveMapCommand {
public:
    static constexpr std::string_view WireName = "gve_stage_lock";
    GveStageLockCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                        std::string gveId, std::string stageId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string StageId;
};

// "unlock_gve_stage": frees the player's stage on the server; the map learns it from a later push.
class GveStageUnlockCommand : public GveMapCommand {
public:
    static constexpr std::string_view WireName = "unlock_gve_stage";
    GveStageUnlockCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                          std::string gveId, std::string stageId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;

    const std::string StageId;
};

// "set_gve_map": books a season for the map; the success data is the pair (map id, season id).
class SetGveMapCommand : public GveMapCommand {
public:
    static constexpr std::string_view WireName = "set_gve_map";
    SetGveMapCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId, std::string gveId,
                     std::string seasonId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string SeasonId;
};

// "set_stage_map_auto": the booked season becomes the map's choice, made by a member.
class GveSetMapAutoCommand : public GveMapCommand {
public:
    static constexpr std::string_view WireName = "set_stage_map_auto";
    GveSetMapAutoCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                         std::string gveId, std::string seasonId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string SeasonId;
};

// "gve_stage_revive_auto": a Revive stage whose time has come is free again at full health. The change
// information is the stage id, whether or not it changed.
class GveStageReviveAutoCommand : public GveMapCommand {
public:
    static constexpr std::string_view WireName = "gve_stage_revive_auto";
    GveStageReviveAutoCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                              std::string gveId, std::string stageId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string StageId;
};

// "gve_time_alliance_auto": a window boundary of the map. NotOpened closes the window; Preparing, Fighting and
// Settlement change nothing; another status is an ArgumentOutOfRangeException before any change. The change
// information is a GveTimeAutoAllianceCommandBack.
class GveTimeAutoAllianceCommand : public GveMapCommand {
public:
    static constexpr std::string_view WireName = "gve_time_alliance_auto";
    GveTimeAutoAllianceCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                               std::string gveId, GveDataStatus status);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const GveDataStatus Status;
};

// "push_gve_stage": the results of the members' fights on the map named under "active_type". Scores are
// replaced, the stages copied only while the stage list is held, and the fight note added. The change
// information is a PushGveData. A push for a map not held changes nothing.
class PushGveCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "push_gve_stage";

    // data need not be a mirror (the catalogue's check builds it on any root); then nothing changes.
    PushGveCommand(int64_t time, std::shared_ptr<::Data> data, std::string userId, nlohmann::ordered_json pushObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    nlohmann::ordered_json _pushObject;
};
