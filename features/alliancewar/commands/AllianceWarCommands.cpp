#include "features/alliancewar/commands/AllianceWarCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/commands/AllianceWarAutoCommands.h"
#include "features/alliancewar/commands/AllianceWarPlayerApplyCommand.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "ui/forcepopup/ForcePopUpManager.h"

namespace {

using AlliancePtr = std::shared_ptr<AllianceData>;

// A row built by the screens (sent) or by the war's own producers (automatic); neither stashed nor pushed.
void AddRow(std::string_view name, bool automatic) {
    CommandCatalogue::Add({std::string(name), CommandFamily::Alliance, false, automatic, false, nullptr});
}

// The typed builder from (time, alliance, Args...); none without a mirror.
template <class Command, class... Args>
void AddBuilder(std::string_view name) {
    CommandCatalogue::AddTyped<int64_t, AlliancePtr, Args...>(
        std::string(name), [](int64_t time, AlliancePtr alliance, Args... args) -> std::shared_ptr<AbstractCommand> {
            if (!alliance) return nullptr;
            return std::make_shared<Command>(time, std::move(alliance), std::move(args)...);
        });
}

}  // namespace

void RegisterAllianceWarCommands() {
    AddRow(GetAllianceWarInfoCommand::WireName, false);
    AddBuilder<GetAllianceWarInfoCommand>(GetAllianceWarInfoCommand::WireName);
    AddRow(GetAllianceWarBattleSceneInfoCommand::WireName, false);
    AddRow(RegisterAllianceWarPushCommand::WireName, false);
    AddRow(AllianceWarLeaderApplyCommand::WireName, false);
    AddRow(AllianceWarPlayerApplyCommand::WireName, false);
    AddRow(AllianceWarLockPlayerCommand::WireName, false);
    AddRow(AllianceWarUnlockPlayerCommand::WireName, false);

    AddRow(AllianceWarAutoRefreshCommand::WireName, true);
    AddRow(AllianceWarPlayerAutoRefreshCommand::WireName, true);
    AddRow(AllianceWarSettlementUpdateAutoCommand::WireName, true);
    AddBuilder<AllianceWarSettlementUpdateAutoCommand, int32_t, int32_t>(
        AllianceWarSettlementUpdateAutoCommand::WireName);
    AddRow(ClaimAllianceWarRewardAutoCommand::WireName, true);
    AddBuilder<ClaimAllianceWarRewardAutoCommand>(ClaimAllianceWarRewardAutoCommand::WireName);
    AddRow(ClaimAllianceWarSuperTreasureRewardAutoCommand::WireName, true);
    AddBuilder<ClaimAllianceWarSuperTreasureRewardAutoCommand>(
        ClaimAllianceWarSuperTreasureRewardAutoCommand::WireName);

    UserDataUpdateManager::Hooks::CheckAllianceWar = [](AllianceData& alliance, int64_t time) {
        alliance.CheckAllianceWar(time);
    };
    ForcePopUpManager::AllianceQueries::SuperChest =
        []() -> std::optional<ForcePopUpManager::AllianceQueries::WarChest> {
        const AlliancePtr alliance = UserDataUpdateManager::AllianceInstance;
        if (!alliance || !alliance->AllianceWarInfo) return std::nullopt;
        const AllianceWarInfo& war = *alliance->AllianceWarInfo;
        return ForcePopUpManager::AllianceQueries::WarChest{alliance->Id, war.SuperTreasureCanClaim,
                                                            war.SuperTreasureScore, war.SpChestPoints,
                                                            war.SuperTreasureIsClaim};
    };
}
