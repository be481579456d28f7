#include "battle/flow/BattleFlowCommands.h"

#include "battle/flow/EnergyGenerateCommand.h"
#include "net/CommandCatalogue.h"

void RegisterBattleFlowCommands() {
    // Built by the player state's automatic-command producer with its kind; never sent, stashed or pushed.
    CommandCatalogue::Add(
        {std::string(EnergyGenerateCommand::WireName), CommandFamily::Player, false, true, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, EnergyEnum>(
        std::string(EnergyGenerateCommand::WireName), [](int64_t time, std::shared_ptr<Data> data, EnergyEnum kind) {
            return std::make_shared<EnergyGenerateCommand>(time, std::move(data), kind);
        });
}
