#pragma once
// "event_tower_finish": drops the event towers whose window has closed (or that no window of their design
// holds any more), all in one command, and with them the achievement packages and the contents of every
// event-tower team. Automatic: applied locally, never sent.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class EventTowerFinishCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "event_tower_finish";

    EventTowerFinishCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> ids);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // Each listed tower still held leaves the towers and the pending creations; the achievement packages are
    // emptied and every event-tower team keeps only its id, name and formation. No change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::vector<std::string> Ids;
};
