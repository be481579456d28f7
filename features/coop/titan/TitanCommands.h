#pragma once
// The titan's commands besides its fights: the damage list asked of the alliance server, the local record of
// the player's best single-fight damage, and the titan push that replaces the mirror's titan record whole.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/alliance/commands/AllianceServerCommands.h"
#include "net/AbstractUserCommand.h"

class MemberData;
class Titan;

// "get_titan_damage_list": [name, {"time", "player_id", "is_old"}], isOld true for the titan just finished.
// The reply's lists stay on the command for the success event's listeners, which is raised without data.
class GetTitanDamageListCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "get_titan_damage_list";

    GetTitanDamageListCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                              bool isOld);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // A list that does not read is logged and left empty; the event is raised all the same.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const bool IsOld;
    // In ranking order: entry i is the player ranked i + 1 and that player's damage.
    std::vector<std::shared_ptr<MemberData>> PlayerSummaries;  // "player_summaries"
    std::vector<int32_t> PlayerDamages;                        // "damages"
    std::vector<std::string> ExtraPrizePlayers;                // "extra_prize_players"
};

// "update_max_titan_damage": never sent. Making it raises the player's MaxTitanDamage to the fight's damage
// when that is larger; executing it changes nothing further.
class UpdateMaxTitanDamageCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "update_max_titan_damage";

    UpdateMaxTitanDamageCommand(int64_t time, std::shared_ptr<::Data> data, int64_t damage);
    // The command for a fight that beats the player's best; null for one that does not (or without a player).
    static std::shared_ptr<UpdateMaxTitanDamageCommand> ForFight(int64_t time, const std::shared_ptr<::Data>& data,
                                                                 int64_t damage);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

    const int64_t Damage;
};

// "push_titan": the push's "titan" replaces the mirror's record as a whole; null leaves the alliance without a
// titan. A "titan" that does not read is logged and changes nothing.
class PushTitanCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "push_titan";

    // data need not be a mirror (the catalogue's check builds it on any root); then nothing changes.
    PushTitanCommand(int64_t time, std::shared_ptr<::Data> data, std::string userId,
                     const nlohmann::ordered_json& pushObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    std::shared_ptr<::Titan> _titan;
    bool _readable = true;
};
