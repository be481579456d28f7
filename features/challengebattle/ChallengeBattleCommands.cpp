#include "features/challengebattle/ChallengeBattleCommands.h"

#include "features/challengebattle/PushChallengeBattleCommand.h"
#include "features/challengebattle/RefreshChallengeBattleCommand.h"
#include "net/CommandCatalogue.h"

void RegisterChallengeBattleCommands() {
    // The refresh after the view end, issued by the player state's timer.
    CommandCatalogue::AddIssued<RefreshChallengeBattleCommand>(RefreshChallengeBattleCommand::WireName, false);
    // The season push, built by the player-command factory from the pushed object at the player's update time.
    CommandRow push;
    push.Name = std::string(PushChallengeBattleCommand::WireName);
    push.Automatic = true;
    push.Pushable = true;
    push.Clock = true;
    push.Build = [](int64_t time, std::shared_ptr<Data> data,
                    const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
        return std::make_shared<PushChallengeBattleCommand>(time, std::move(data), parameters);
    };
    CommandCatalogue::Add(std::move(push));
}
