#include "features/alliance/commands/AllianceCommands.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "features/alliance/commands/AlliancePushCommands.h"
#include "features/alliance/commands/AlliancePushFactory.h"
#include "features/alliance/commands/AllianceServerCommands.h"
#include "features/alliance/commands/UserAllianceCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/commands/AllianceWarCommands.h"
#include "net/CallerDataBuilders.h"
#include "net/CommandCatalogue.h"
#include "net/LoginManager.h"
#include "net/ServerPushMessageListener.h"
#include "net/StashParameters.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/respond/RespondFeatureHooks.h"

namespace {

using Json = nlohmann::ordered_json;

// The alliance war's information request, registered by the war's commands.
constexpr std::string_view WarInfoName = "get_alliance_war_info";

// A row of a command that screens build and send: never stashed, rebuilt or pushed.
void AddSent(std::string_view name, CommandFamily family) {
    CommandCatalogue::Add({std::string(name), family, false, false, false, nullptr});
}

// The mirror's start at login: made once per session, then refreshed with the alliance and its war.
void AllianceInit(int64_t time, UserData& user) {
    if (!UserDataUpdateManager::AllianceInstance)
        UserDataUpdateManager::AllianceInstance = std::make_shared<AllianceData>(user.AllianceId, time, user.Id);
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (alliance->Id.empty()) return;
    std::make_shared<AllianceShowCommand>(time, alliance, std::string())->Execute();
    if (auto war = CommandCatalogue::Create<int64_t, std::shared_ptr<AllianceData>>(WarInfoName, time, alliance))
        war->Execute();
    else
        engine::Log::Error("AllianceInit: \"" + std::string(WarInfoName) + "\" has no command builder; it is not sent");
}

// A membership row rebuilt only for a caller that hands a (text, integer) pair, whose values are not used; the
// stash replay and the pushes hand none, so they never rebuild these commands.
using MembershipBuilder = std::function<std::shared_ptr<AbstractCommand>(int64_t, std::shared_ptr<Data>, const Json&)>;

// The row's own build: nothing, as the replay and the pushes hand no caller data.
std::shared_ptr<AbstractCommand> NoCommand(int64_t, std::shared_ptr<Data>, const Json&) { return nullptr; }

void AddCallerDataRow(std::string_view name, MembershipBuilder build) {
    CommandRow row{std::string(name), CommandFamily::Player, false, false, false, &NoCommand};
    row.NeedsCallerData = true;
    CommandCatalogue::Add(std::move(row));
    CallerDataBuilders::Add(std::string(name),
                            [build = std::move(build)](int64_t time, std::shared_ptr<Data> data, const Json& parameters,
                                                       const std::any& datum) -> std::shared_ptr<AbstractCommand> {
                                if (!std::any_cast<std::pair<std::string, int32_t>>(&datum)) return nullptr;
                                return build(time, std::move(data), parameters);
                            });
}

std::string Text(const Json& parameters, std::string_view key) {
    return stash_parameters::Text(parameters, key).value_or(std::string());
}

void AddMembershipRows() {
    AddCallerDataRow(UserAllianceCreateCommand::WireName, [](int64_t time, std::shared_ptr<Data> data, const Json& p) {
        return std::make_shared<UserAllianceCreateCommand>(
            time, std::move(data), Text(p, "alliance_name"), Text(p, "description"), Text(p, "flag"), Text(p, "icon"),
            Text(p, "join_type"), stash_parameters::Int(p, "required_trophies").value_or(0), Text(p, "language"),
            Text(p, "statement"));
    });
    AddCallerDataRow(UserAllianceJoinCommand::WireName, [](int64_t time, std::shared_ptr<Data> data, const Json& p) {
        return std::make_shared<UserAllianceJoinCommand>(time, std::move(data), Text(p, "alliance_id"),
                                                         Text(p, "apply_content"), false);
    });
    AddCallerDataRow(UserAllianceLeaveCommand::WireName, [](int64_t time, std::shared_ptr<Data> data, const Json&) {
        return std::make_shared<UserAllianceLeaveCommand>(time, std::move(data));
    });
    // The "alliance_id" member is what the row passes on as the arena id.
    AddCallerDataRow(UserShowPlayerCommand::WireName, [](int64_t time, std::shared_ptr<Data> data, const Json& p) {
        return std::make_shared<UserShowPlayerCommand>(time, std::move(data), Text(p, "show_player_id"),
                                                       Text(p, "alliance_id"), GdsEnumSpecialTeamType::None,
                                                       std::string());
    });
}

}  // namespace

void RegisterAllianceCommands() {
    // The alliance war's requests.
    RegisterAllianceWarCommands();

    // The alliance server's commands. "search_alliances" and "set_alliance" are in the push factory's table
    // but not pushable: they are sent commands, so a pushed one would send a request for the player.
    AddSent(AllianceShowCommand::WireName, CommandFamily::Alliance);
    AddSent(SetAllianceCommand::WireName, CommandFamily::Alliance);
    AddSent(SearchAllianceCommand::WireName, CommandFamily::Alliance);
    AddSent(ReleaseInvitationCardCommand::WireName, CommandFamily::Alliance);
    CommandCatalogue::Add(
        {std::string(JoinAllianceAutoCommand::WireName), CommandFamily::Alliance, false, true, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<AllianceData>, Json>(
        std::string(JoinAllianceAutoCommand::WireName),
        [](int64_t time, std::shared_ptr<AllianceData> alliance, Json reply) -> std::shared_ptr<AbstractCommand> {
            if (!alliance) return nullptr;
            return std::make_shared<JoinAllianceAutoCommand>(time, std::move(alliance), std::move(reply));
        });
    CommandCatalogue::Add({std::string(PushAllianceCommand::WireName), CommandFamily::Alliance, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               return std::make_shared<PushAllianceCommand>(time, std::move(data), parameters);
                           }});

    // The player's membership commands, and the push that an application was accepted.
    AddMembershipRows();
    AddSent(UserAppointMemberCommand::WireName, CommandFamily::Player);
    CommandRow pushJoin{std::string(PushJoinAllianceCommand::WireName),
                        CommandFamily::Player,
                        false,
                        true,
                        true,
                        [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                            std::string id, name;
                            Dict<GvePlayerData> records;
                            record_json::Read(parameters, "alliance_id", id);
                            record_json::Read(parameters, "alliance_name", name);
                            if (auto it = parameters.find("gve_player_datas"); it != parameters.end() && !it->is_null())
                                record_json::AtPath("gve_player_datas",
                                                    [&] { record_json::ReadChecked(*it, records); });
                            return std::make_shared<PushJoinAllianceCommand>(time, std::move(data), std::move(id),
                                                                             std::move(name), std::move(records));
                        }};
    pushJoin.Clock = true;
    CommandCatalogue::Add(std::move(pushJoin));

    // The push listener's alliance factory, with the holder's mirror and the player's id.
    ServerPushMessageListener::Hooks::AllianceFactory = [](const std::string& name,
                                                           const std::optional<Json>& pushObject) {
        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        return AlliancePushFactory::GetCommandFromStringFunc(UserDataUpdateManager::AllianceInstance, name,
                                                             pushObject.value_or(Json::object()),
                                                             user ? user->Id : std::string());
    };

    // Login, the tick and the forced pop-ups' questions.
    LoginManager::Hooks::AllianceInit = &AllianceInit;
    UserDataUpdateManager::Hooks::UpdateAlliance = [](AllianceData& alliance, int64_t time) { alliance.Update(time); };
    UserDataUpdateManager::Hooks::AllianceName = [](const AllianceData& alliance) { return alliance.AllianceName; };
    ForcePopUpManager::AllianceQueries::Loaded = [] {
        const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
        return alliance && alliance->GetData;
    };
    ForcePopUpManager::AllianceQueries::CheckGvgUnlock = [] {
        const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
        return alliance && alliance->CheckGvgUnlock();
    };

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
