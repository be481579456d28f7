#pragma once
// The ad tower pop-up's values, recomputed from the player's ad tower record and the first ad tower settings
// row: views per cycle, whether a view is allowed now, the countdown to the next view or refill, the chest's
// size, count and reward, and the remind-me choice. It sends the watch request, the chest claim and the
// remind-me change, and refreshes on the prize, the chest reply and the refill.

#include <cstdint>
#include <memory>

#include "base/Event.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractCommand.h"
#include "ui/framework/UserDataModelView.h"

class AdsTowerPopupModelView : public UserDataModelView {
public:
    int64_t AdResetTime = 0;
    bool AdShowFlag = false;
    int32_t WatchAdTimePurDay = 0;
    bool CanWatchAd = false;
    int64_t CountdownTime = 0;
    int32_t MaxBoxCount = 0;
    int32_t CurrentBoxCount = 0;
    std::shared_ptr<Yield> AdRewardYield;

    // The chest's reward, from the claim's reply.
    Event<std::shared_ptr<Yield>> BoxRewardEvent;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalDataIfUserDataReady() override;

    void RequestWatchToken();
    void ClaimRewardBox();
    void RemindMeStateChange(bool isShow);
    // The countdown reached zero: raises the data change, once for one end time the player's clock has reached,
    // so a countdown to a time already past does not recompute and restart every frame.
    void CountdownEnded();

private:
    void OnCommandSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                          const CommandChangeInfo& info);

    // The server time the current countdown runs to, and the last one that ended.
    int64_t _countdownEnd = 0;
    int64_t _endedAt = -1;
    EventToken _commandToken = 0;
};
