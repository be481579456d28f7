#pragma once
// "stage_consume_item": uses one battle item of the team in battle. The check finds the team's slot that holds
// the item; the local change spends the item and counts the use, and when the player holds none any more, the
// item leaves every team. Stashed until answered; the stash replay puts the team back in battle first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "net/records/TeamData.h"

class PveConsumeItemCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "stage_consume_item";
    static constexpr int32_t NoItemCode = 120;  // the player holds none of the item
    static constexpr int32_t NoSlotCode = 402;  // no item slot of the team in battle holds it
    static constexpr int32_t NoUsesCode = 403;  // that slot has no uses left

    PveConsumeItemCommand(int64_t time, std::shared_ptr<::Data> data, std::string itemId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // "item_id", then "in_battle_team": the team in battle as a JSON object (null without one).
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    std::string _id;
    // The team in battle as the check found it.
    TeamData _team;
};
