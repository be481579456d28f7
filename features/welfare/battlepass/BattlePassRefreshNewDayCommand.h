#pragma once
// "refresh_bp_task_new_day": tells the server that a new natural day (UTC+8) of the battle pass has begun for
// the player. The player state's producer issues it once per day; the local change records the day and the
// start of the next one, so it is not issued again before then. Sent with the common parameters only; not
// stashed, and its rule check always passes.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class BattlePassRefreshNewDayCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_bp_task_new_day";

    BattlePassRefreshNewDayCommand(int64_t time, std::shared_ptr<::Data> data, int32_t day);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    // RefreshBattlePassDay becomes the day, RefreshBattlePassTime the start of the next natural day. No change
    // information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    // Natural days since the player registered.
    const int32_t Day;
};
