#pragma once
// The automatic alliance commands that apply what the server sent: a join or create reply merged into the
// mirror, and the alliance push that patches it. Neither is sent; their wire names identify them to the
// response routing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "features/alliance/commands/AllianceServerCommands.h"

class MemberData;

// An alliance snapshot read from a show or join reply.
namespace AllianceSnapshot {
// The reply's "alliance" object with the reply's members, positions, titan and co-op maps in place of its own
// (and its applications for a show); every member carries its position. None when the reply has no
// "alliance" object. missingPositions receives the ids of members without a position. A value of the wrong
// kind is a JsonReadError.
std::shared_ptr<AllianceData> Read(const nlohmann::ordered_json& reply, bool withApplications,
                                   std::vector<std::string>* missingPositions = nullptr);
// CommonData::AllianceTeamScore = the text of "member_team_score", when the reply holds it.
void TakeTeamScore(const nlohmann::ordered_json& reply);
}  // namespace AllianceSnapshot

// One alliance push, decoded; an absent or null value reads as absent.
struct PushAllianceData {
    std::string ChangeType;                                // "change_type"
    OrderedMap<std::string, std::string> MemberPosChange;  // "member_change": player id to position id
    std::shared_ptr<MemberData> MemberInfoChange;          // "member"
    std::shared_ptr<AllianceData> AllianceInfoChange;      // "base"

    // A value of the wrong kind is a JsonReadError.
    static PushAllianceData FromJson(const nlohmann::ordered_json& object);
};

// "join_alliance_auto": merges the reply of "create_alliance" or of "join_alliance" into an open alliance.
class JoinAllianceAutoCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "join_alliance_auto";

    JoinAllianceAutoCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, nlohmann::ordered_json jObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    // A reply without an alliance object, or one that does not read, merges nothing and is logged.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    nlohmann::ordered_json _jObject;
};

// "push_alliance": the alliance server's change to the mirror, applied only once a snapshot has been merged.
// The change information is the mirror, or nothing when the push removed the own player.
class PushAllianceCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "push_alliance";

    // data need not be a mirror (the catalogue's check builds it on any root); then nothing changes.
    PushAllianceCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    void SetBase(const PushAllianceData& push);
    void AddMember(const PushAllianceData& push);
    void DeleteMember(const PushAllianceData& push);
    void ChangeMemberPosition(const PushAllianceData& push);
    void ChangeMemberBase(const PushAllianceData& push);

    nlohmann::ordered_json _pushObject;
    bool _leaveAlliance = false;
};
