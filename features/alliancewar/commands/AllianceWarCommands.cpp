#include "features/alliancewar/commands/AllianceWarCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/commands/AllianceWarAutoCommands.h"
#include "features/alliancewar/commands/AllianceWarPlayerApplyCommand.h"
#include "features/alliancewar/commands/AllianceWarPushCommands.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/commands/AllianceWarUserCommands.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "net/CommandCatalogue.h"
#include "net/StashRows.h"
#include "net/UserDataUpdateManager.h"
#include "ui/forcepopup/ForcePopUpManager.h"

namespace {

using AlliancePtr = std::shared_ptr<AllianceData>;
using Json = nlohmann::ordered_json;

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

// A push's command from the pushed object; the end of matching reads nothing of it.
template <class Command>
std::shared_ptr<AbstractCommand> MakePush(int64_t time, AlliancePtr alliance, Json push) {
    if constexpr (std::is_constructible_v<Command, int64_t, AlliancePtr, Json>)
        return std::make_shared<Command>(time, std::move(alliance), std::move(push));
    else
        return std::make_shared<Command>(time, std::move(alliance));
}

// A push: its pushable automatic row, rebuilt from the pushed object, and the typed builder the alliance push
// factory calls with (time, mirror, player id, push object). The acting player is the mirror's.
template <class Command>
void AddPush(std::string_view name) {
    CommandCatalogue::Add({std::string(name), CommandFamily::Alliance, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& push) {
                               return MakePush<Command>(time, std::dynamic_pointer_cast<AllianceData>(data), push);
                           }});
    CommandCatalogue::AddTyped<int64_t, AlliancePtr, std::string, Json>(
        std::string(name), [](int64_t time, AlliancePtr alliance, std::string, Json push) {
            return MakePush<Command>(time, std::move(alliance), std::move(push));
        });
}

// A player command the screens and the forced pop-ups build by name from (time, player state); a stashed one
// is rebuilt from its stashed request, which carries only the common keys.
template <class Command>
void AddPlayerCommand(std::string_view name, bool stashed) {
    if (stashed)
        CommandCatalogue::Add(stash_rows::TimeOnlyRow<Command>(name));
    else
        CommandCatalogue::Add({std::string(name), CommandFamily::Player, false, false, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(name), [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data));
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

    // The war map's pushes.
    AddPush<PushAllianceWarTeamCommand>(PushAllianceWarTeamCommand::WireName);
    AddPush<PushAllianceWarPlayerCommand>(PushAllianceWarPlayerCommand::WireName);
    AddPush<PushAllianceWarMatchResultCommand>(PushAllianceWarMatchResultCommand::WireName);

    // The player's war commands; the reset is built by the routing after every boundary refresh.
    AddPlayerCommand<ClaimAllianceWarRewardCommand>(ClaimAllianceWarRewardCommand::WireName, true);
    AddPlayerCommand<ClaimAllianceWarSuperTreasureRewardCommand>(ClaimAllianceWarSuperTreasureRewardCommand::WireName,
                                                                 true);
    AddPlayerCommand<GetSuperAllianceInfoCommand>(GetSuperAllianceInfoCommand::WireName, false);
    AddPlayerCommand<SaveAllianceWarPopupCommand>(SaveAllianceWarPopupCommand::WireName, true);
    AddPlayerCommand<SaveAllianceWarUnlockCommand>(SaveAllianceWarUnlockCommand::WireName, true);
    CommandCatalogue::AddIssued<AllianceWarUserDataAutoRefreshCommand, std::shared_ptr<WarScheduleTime>>(
        AllianceWarUserDataAutoRefreshCommand::WireName, true);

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
