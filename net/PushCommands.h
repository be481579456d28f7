#pragma once
// The server pushes that belong to no feature: broadcast, data difference, feedback, kick, alliance leave, new
// battle log and wanted counters. Each is automatic: built by the command factory at the player's clock from
// the push object, applied locally at once, announced through the success event and never sent.

#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

// The base of the pushes that keep their push object.
class PushObjectCommand : public AbstractUserCommand {
public:
    PushObjectCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject);

    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }

    const nlohmann::ordered_json& PushObject() const { return *_pushObject; }

protected:
    std::shared_ptr<nlohmann::ordered_json> _pushObject;
};

// No change; the change information is the push's "broadcast" read as a PushBroadcastData (none when the push
// has no object there).
class PushBroadcastCommand : public PushObjectCommand {
public:
    static constexpr std::string_view WireName = "push_broadcast";
    std::optional<std::string> Name() const override { return std::string(WireName); }
    using PushObjectCommand::PushObjectCommand;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

// Changed quest sets ("quest_sets"), and with "reason" 2 the pushed equipment pieces ("equipments") and the
// reward ("yield_result", granted to the free channel). The change information is the player's quest sets.
class PushDiffCommand : public PushObjectCommand {
public:
    static constexpr std::string_view WireName = "push_diff";
    std::optional<std::string> Name() const override { return std::string(WireName); }
    // The "reason" under which the push carries pieces and a reward to grant.
    static constexpr int32_t GrantReason = 2;
    using PushObjectCommand::PushObjectCommand;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

// No change; the change information is the push object.
class PushFeedBackCommand : public PushObjectCommand {
public:
    static constexpr std::string_view WireName = "push_feedback";
    std::optional<std::string> Name() const override { return std::string(WireName); }
    using PushObjectCommand::PushObjectCommand;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

// The account has logged in elsewhere: no change; the response routing reacts to the success event.
class PushKickCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_kick";
    std::optional<std::string> Name() const override { return std::string(WireName); }
    using AbstractUserCommand::AbstractUserCommand;
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
};

// WantedTitanBlockTimes becomes "wanted_titan_block_time" (0 when absent); the change information is it.
class PushLeaveAllianceCommand : public PushObjectCommand {
public:
    static constexpr std::string_view WireName = "push_leave_alliance";
    std::optional<std::string> Name() const override { return std::string(WireName); }
    using PushObjectCommand::PushObjectCommand;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

// One more unread battle log; the cached list, when there is one, is emptied so the log screen asks again.
class PushNewBattleLogCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_new_battle_log";
    std::optional<std::string> Name() const override { return std::string(WireName); }
    using AbstractUserCommand::AbstractUserCommand;
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

// "wanteds" (wanted id -> count) sets Num of each held wanted record; ids not held are skipped. The change
// information is the player's wanted map.
class PushWantedCommand : public PushObjectCommand {
public:
    static constexpr std::string_view WireName = "push_wanted";
    std::optional<std::string> Name() const override { return std::string(WireName); }
    using PushObjectCommand::PushObjectCommand;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
