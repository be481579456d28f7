#include "features/alliance/commands/AllianceCommands.h"

#include <memory>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/AutoRefreshAllianceMissionTaskCommand.h"
#include "features/alliance/ChatCommands.h"
#include "features/alliancewar/AllianceWarCommands.h"
#include "net/CommandCatalogue.h"
#include "ui/respond/RespondFeatureHooks.h"

void RegisterAllianceCommands() {
    // Built by the player state's automatic-command producer with the change type; never sent.
    CommandCatalogue::AddIssued<AutoRefreshAllianceMissionTaskCommand, int32_t>(
        AutoRefreshAllianceMissionTaskCommand::WireName, true);
    // The alliance war's requests.
    RegisterAllianceWarCommands();
    // The chat's commands and its pushes.
    RegisterChatCommands();

    // The alliance mirror's services for the response reactions.
    RespondFeatureHooks::NewAllianceData = [](const std::string& allianceId, int64_t updateTime,
                                              const std::string& playerId) {
        return std::make_shared<AllianceData>(allianceId, updateTime, playerId);
    };
    RespondFeatureHooks::LeaveAlliance = [](const std::shared_ptr<AllianceData>& alliance) {
        if (alliance) alliance->LeaveAlliance();
    };
    RespondFeatureHooks::TakeChangeStatement = [](AllianceData& alliance) {
        const bool changed = alliance.ChangeStatement;
        alliance.ChangeStatement = false;
        return changed;
    };
}
