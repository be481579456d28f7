#pragma once
// The commands that carry forced pop-up records between server and client: the server's push of a record
// ("push_force_pop"), the client's word that a record's screen has been shown ("delete_force_pop") and the
// local clearing of the lucky-loot flags ("popop_lucky_loot").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"
#include "player/records/ForcePopRecords.h"

// Automatic. Grants a titan or alliance-war result's rewards (a cycle-package discount item sets the player's
// discount instead), adds the record's new heroes and troops and keeps the record under its type, replacing an
// older one; the change information is the record. A push whose "force_pop" does not read as a record throws
// from its change, before anything changes, so the push is dropped with the error logged.
class PushForcePopCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_force_pop";

    PushForcePopCommand(int64_t time, std::shared_ptr<::Data> data, const nlohmann::ordered_json& jObject);
    // The command factory's builder for the push: the command at the player's update time.
    static std::shared_ptr<AbstractCommand> GetPushForcePopCommand(const std::shared_ptr<::Data>& data,
                                                                   const nlohmann::ordered_json& jObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    // The pushed record; none when "force_pop" did not read.
    const std::optional<::ForcePop>& ForcePop() const { return _forcePop; }

private:
    std::optional<::ForcePop> _forcePop;
    std::string _readError;
};

// Sent, not stashed: {"time", "player_id", "id"}. Locally removes the record of the type that id names; an id
// that is not a type number held changes nothing.
class DeleteForcePopCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "delete_force_pop";

    DeleteForcePopCommand(int64_t time, std::shared_ptr<::Data> data, std::string id);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    std::string _id;
};

// Automatic: clears the item's gainLuckyItem flag and the player's NeedSearchItemDic flag. An item the player no
// longer holds leaves the item map alone.
class LuckyLootForceCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "popop_lucky_loot";

    LuckyLootForceCommand(int64_t time, std::shared_ptr<::Data> data, std::string itemId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    std::string _itemId;
};

// Adds the three commands to the command catalogue: the push row and the typed builders of the other two.
void RegisterForcePopCommands();
