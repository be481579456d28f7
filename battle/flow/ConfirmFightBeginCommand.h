#pragma once
// "confirm_fight_begin": confirms a fight begin that the server pushed or that the stash kept. Stashed until
// answered. For a titan fight it checks and pays the titan stage's fight cost and keeps the begin reply as the
// titan begin's response; every other fight type passes and changes nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/model/fight/FightType.h"
#include "net/AbstractUserCommand.h"

class CostItem;
class TitanFightBeginResponseData;

class ConfirmFightBeginCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "confirm_fight_begin";
    // The titan begin data is not a titan begin reply of a known stage and mode.
    static constexpr int32_t UnreadableResponseCode = 1100;

    ConfirmFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, ::FightType fightType,
                             nlohmann::ordered_json responseData);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // "fight_type" (number) and "response_data" (the object as given) after the common parameters.
    nlohmann::ordered_json RequestData() const override;
    // Titan: 1100 when the data does not read as the titan begin reply by its keys (it comes from a push or the
    // stash, so it is refused rather than thrown), or names no stage or mode of the design data; then 100 for
    // the first cost item of that mode the player cannot pay; else 0.
    int32_t GetResultCode() override;
    // Titan: pays the checked cost (no context, time 0) and keeps the record as TitanFightBeginCommand's
    // response. No change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    ::FightType _fightType;
    nlohmann::ordered_json _responseData;
    std::vector<std::shared_ptr<CostItem>> _fightCost;
    std::shared_ptr<TitanFightBeginResponseData> _titanFightBeginResponseData;
};
