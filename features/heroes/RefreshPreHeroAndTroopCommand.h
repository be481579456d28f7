#pragma once
// "refresh_is_pre": sent once per login after the stash replay; the server answers with the heroes and troops
// that are no longer the player's ("delete_hero_ids", "delete_troop_ids"), which the reply removes. No local
// check or change, and never stashed.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class RefreshPreHeroAndTroopCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_is_pre";

    using AbstractCommand::ResponseProcess;
    using AbstractUserCommand::AbstractUserCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // Removes every hero of "delete_hero_ids", then every troop of "delete_troop_ids"; entries that are no
    // text are skipped and a missing list is logged.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};
