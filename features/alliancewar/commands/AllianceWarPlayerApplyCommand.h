#pragma once
// "alliance_war_player_apply": the player signs up for the alliance's war (join) or withdraws. Sent to the
// alliance server with "join"; never stashed. Refused with 3004 when joining while already signed up and
// with 3005 when leaving while not signed up. Nothing changes before the reply; the reply adds the player to
// the war's signed-up list (or removes it) and raises the success event with the join flag. A mirror without
// war information counts as not signed up; a reply to a join then starts the war information with the player.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractAllianceCommand.h"

class AllianceData;

class AllianceWarPlayerApplyCommand : public AbstractAllianceCommand {
public:
    static constexpr std::string_view WireName = "alliance_war_player_apply";
    static constexpr int32_t AlreadySignedUp = 3004;
    static constexpr int32_t NotSignedUp = 3005;

    // The acting player is the mirror's player.
    AllianceWarPlayerApplyCommand(int64_t time, std::shared_ptr<::AllianceData> alliance, bool join);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::shared_ptr<::AllianceData> Alliance;
    const bool Join;
};
