#pragma once
// "event_tower_fight_begin": opens a fight on the player's current floor of an event tower. The check wants
// the tower's design and the player's record, the fight span of the record's window (both ends inclusive), the
// tower's requirements and its lose cost; the local change marks the tower's team as fighting. The lose cost is
// paid with the reply, whose seed is raised with the tower id for the team editor's fight start.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class EventTowerFightBeginCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "event_tower_fight_begin";
    static constexpr int32_t EventTowerIdNotFound = 3501;
    static constexpr int32_t EventTowerFightNotBegin = 3502;
    static constexpr int32_t EventTowerFightEnded = 3503;

    EventTowerFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string eventTowerId,
                                int32_t stageIndex);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // A reply without an integer "seed" is unreadable and pays nothing.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string EventTowerId;
    const int32_t StageIndex;
};
