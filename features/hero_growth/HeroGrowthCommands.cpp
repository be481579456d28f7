/*
 * Registers with the CommandCatalogue how the growth, team and talent commands are rebuilt from
 * their stashed JSON requests, then registers the team editor and the screens. Each JSON builder
 * hands its parameters to Rebuild, which checks the required members and then runs a lambda that
 * reads them into locals through ReadMember and constructs the command. A request that doesn't fit
 * yields null instead of an exception. The special-team save has a second, typed builder under the
 * same wire name for callers that already hold the values.
 */
#include "features/hero_growth/HeroGrowthCommands.h"

#include "features/hero_growth/commands/ActivateTalentCommand.h"
#include "features/hero_growth/commands/EditTeamCommand.h"
#include "features/hero_growth/commands/HeroAscendCommand.h"
#include "features/hero_growth/commands/HeroBreakThroughCommand.h"
#include "features/hero_growth/commands/HeroDecomposeCommand.h"
#include "features/hero_growth/commands/HeroGrowStarCommand.h"
#include "features/hero_growth/commands/HeroLevelUpCommand.h"
#include "features/hero_growth/commands/ResetHeroTalentCommand.h"
#include "features/hero_growth/commands/SetDefaultTeamCommand.h"
#include "features/hero_growth/commands/SetModeTeamsCommand.h"
#include "features/hero_growth/commands/TroopLevelUpCommand.h"
#include "features/hero_growth/growth/HeroGrowthScreensRegistration.h"
#include "features/hero_growth/talents/TalentRegistration.h"
#include "features/hero_growth/team_editor/TeamEditorRegistration.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads a member of a stashed request into out; an absent member keeps out's value, a member of another shape
// throws record_json::JsonReadError.
template <class T>
void ReadMember(const Json& parameters, const char* key, T& out) {
    // The value out holds beforehand is therefore the default: with manual_edit absent, a bool set
    // to false stays false. For a required member Rebuild has already made sure that the key
    // exists.
    if (auto it = parameters.find(key); it != parameters.end()) record_json::ReadChecked(*it, out);
}

// The command a stashed request rebuilds; null for a request that lacks a required member or has one of
// another shape.
template <class Build>
std::shared_ptr<AbstractCommand> Rebuild(const Json& parameters, std::initializer_list<const char*> required,
                                         Build&& build) {
    // An array or a plain value has no named members, so it is turned away before any key is
    // looked up.
    if (!parameters.is_object()) return nullptr;
    // Checks presence only. A required member that is there but null passes this loop, and its
    // shape is judged when build reads it.
    for (const char* key : required)
        if (!parameters.contains(key)) return nullptr;
    // Only a read error becomes null. Any other exception, such as one from a command's
    // constructor, passes through to the caller.
    try {
        // Runs before Rebuild returns and at most once, which is why the builders may capture
        // their arguments by reference and move data out of them.
        return build();
    } catch (const record_json::JsonReadError&) {
        return nullptr;
    }
}

// The builder of a command that takes a target id and a list of consumed ids under listKey.
template <class Command>
CommandRow::Builder TargetAndConsumed(const char* listKey) {
    // The builder keeps the pointer, not a copy of the text, and is called long after this
    // function has returned. The key must therefore outlive it, as the string literals passed
    // below do.
    return [listKey](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
        // Both members are required. A request with a target but no list gives null rather than a
        // command that consumes nothing.
        return Rebuild(parameters, {"target_id", listKey}, [&]() -> std::shared_ptr<AbstractCommand> {
            std::string target;
            std::vector<std::string> consumed;
            ReadMember(parameters, "target_id", target);
            ReadMember(parameters, listKey, consumed);
            // The command type has to accept its arguments in this order: time, data, target,
            // consumed ids.
            return std::make_shared<Command>(time, std::move(data), std::move(target), std::move(consumed));
        });
    };
}

}  // namespace

// The builders capture nothing from this function, apart from the list key in TargetAndConsumed,
// and the names are copied into strings, so the rows stay valid after it returns.
void RegisterHeroGrowthCommands() {
    CommandCatalogue::Add({std::string(EditTeamCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               // The teams are the whole payload. They are read as a dictionary
                               // from team id to team, and one entry of the wrong shape rejects
                               // the request as a whole.
                               return Rebuild(parameters, {"teams"}, [&]() -> std::shared_ptr<AbstractCommand> {
                                   Dict<TeamData> teams;
                                   ReadMember(parameters, "teams", teams);
                                   return std::make_shared<EditTeamCommand>(time, std::move(data), teams);
                               });
                           }});
    // Rebuilt without a co-op id and without an event-tower id, which the request does not carry.
    CommandCatalogue::Add({std::string(SetSpecialTeamCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               // Only the teams and their type are required; the other three
                               // members are optional. A request with just these two is rebuilt
                               // without a challenge event, with mode index 0 and manual edit
                               // false.
                               return Rebuild(parameters, {"teams", "special_team_type"},
                                              [&]() -> std::shared_ptr<AbstractCommand> {
                                                  Dict<TeamData> teams;
                                                  // A placeholder until the read below; Rebuild has
                                                  // already refused a request without a type, so None
                                                  // can't slip in through an absent member.
                                                  auto type = GdsEnumSpecialTeamType::None;
                                                  // Stays empty when the request names no event, which
                                                  // keeps "no event" apart from an event with an empty
                                                  // id.
                                                  std::optional<std::string> challengeEventId;
                                                  int32_t modeIndex = 0;
                                                  bool manualEdit = false;
                                                  ReadMember(parameters, "teams", teams);
                                                  ReadMember(parameters, "special_team_type", type);
                                                  ReadMember(parameters, "challenge_event_id", challengeEventId);
                                                  ReadMember(parameters, "challenge_mode_index", modeIndex);
                                                  ReadMember(parameters, "manual_edit", manualEdit);
                                                  return std::make_shared<SetSpecialTeamCommand>(
                                                      time, std::move(data), type, teams, std::move(challengeEventId),
                                                      modeIndex, manualEdit, std::nullopt, std::nullopt);
                                              });
                           }});
    // The player state builds the special-team save for the alliance war's automatic team and the co-op teams.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, GdsEnumSpecialTeamType, Dict<TeamData>,
                               std::optional<std::string>, int32_t, bool, std::optional<std::string>,
                               std::optional<std::string>>(
        std::string(SetSpecialTeamCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, GdsEnumSpecialTeamType type, Dict<TeamData> teams,
           std::optional<std::string> challengeEventId, int32_t modeIndex, bool manualEdit,
           std::optional<std::string> gveId,
           std::optional<std::string> eventTowerId) -> std::shared_ptr<AbstractCommand> {
            // Receives finished values, so nothing is parsed and null is never returned. Unlike
            // the JSON builder it can pass on a co-op id and an event-tower id. The types listed
            // for AddTyped repeat the lambda's parameters in the same order, so a change to one
            // has to be made in the other.
            return std::make_shared<SetSpecialTeamCommand>(time, std::move(data), type, teams,
                                                           std::move(challengeEventId), modeIndex, manualEdit, gveId,
                                                           std::move(eventTowerId));
        });
    // The growth commands and the default team.
    CommandCatalogue::Add({std::string(HeroLevelUpCommand::WireName), CommandFamily::Player, true, false, false,
                           TargetAndConsumed<HeroLevelUpCommand>("consume_hero_ids")});
    CommandCatalogue::Add({std::string(HeroAscendCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               // Written out because an ascension names only its target.
                               // TargetAndConsumed would demand a list as well and return null for
                               // every such request.
                               return Rebuild(parameters, {"target_id"}, [&]() -> std::shared_ptr<AbstractCommand> {
                                   std::string target;
                                   ReadMember(parameters, "target_id", target);
                                   return std::make_shared<HeroAscendCommand>(time, std::move(data), std::move(target));
                               });
                           }});
    CommandCatalogue::Add({std::string(SetDefaultTeamCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               // The team id is required, so a request without it gives null and
                               // never a command with an empty id.
                               return Rebuild(parameters, {"team_id"}, [&]() -> std::shared_ptr<AbstractCommand> {
                                   std::string team;
                                   ReadMember(parameters, "team_id", team);
                                   return std::make_shared<SetDefaultTeamCommand>(time, std::move(data),
                                                                                  std::move(team));
                               });
                           }});
    // Stashed like every growth command, so it is rebuilt from its stashed ids; the replay would lose it otherwise.
    CommandCatalogue::Add(
        {std::string(HeroDecomposeCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
             // The ids are the entire request and there is no target. The key is the same as the
             // hero level-up's list, but the wire name keeps the two requests apart.
             return Rebuild(parameters, {"consume_hero_ids"}, [&]() -> std::shared_ptr<AbstractCommand> {
                 std::vector<std::string> ids;
                 ReadMember(parameters, "consume_hero_ids", ids);
                 return std::make_shared<HeroDecomposeCommand>(time, std::move(data), std::move(ids));
             });
         }});
    // Stashed until answered like the hero level-up, so an unanswered one is rebuilt from its stashed ids.
    CommandCatalogue::Add({std::string(TroopLevelUpCommand::WireName), CommandFamily::Player, true, false, false,
                           TargetAndConsumed<TroopLevelUpCommand>("consume_ids")});
    // Rebuilt from the hero alone at the mirror's last update time; the consumed copies are chosen again.
    CommandRow breakThrough{std::string(HeroBreakThroughCommand::WireName), CommandFamily::Player, true, false, false,
                            [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                                // Only the hero is required, and a list of consumed copies in the
                                // request would not be read.
                                return Rebuild(parameters, {"hero_id"}, [&]() -> std::shared_ptr<AbstractCommand> {
                                    std::string hero;
                                    ReadMember(parameters, "hero_id", hero);
                                    return std::make_shared<HeroBreakThroughCommand>(time, std::move(data),
                                                                                     std::move(hero));
                                });
                            }};
    // The row is built as a named variable so that this member can be set on it before it is
    // handed over; the other rows leave it at its default.
    breakThrough.Clock = true;
    // Moves the row into the catalogue, so breakThrough must not be used below this line.
    CommandCatalogue::Add(std::move(breakThrough));
    CommandCatalogue::Add({std::string(HeroGrowStarCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               // The star is required along with the hero. If it were optional, a
                               // request without it would be rebuilt with the initial 0 as its
                               // next star.
                               return Rebuild(parameters, {"hero_id", "next_star"},
                                              [&]() -> std::shared_ptr<AbstractCommand> {
                                                  std::string hero;
                                                  int32_t nextStar = 0;
                                                  ReadMember(parameters, "hero_id", hero);
                                                  ReadMember(parameters, "next_star", nextStar);
                                                  return std::make_shared<HeroGrowStarCommand>(
                                                      time, std::move(data), std::move(hero), nextStar);
                                              });
                           }});
    // The talent commands, rebuilt from the hero and the side or the way of payment.
    CommandCatalogue::Add({std::string(ActivateTalentCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               // Side 0 is a readable value and also the initial value of the
                               // local, so the key is required: an absent side must not turn into
                               // side 0.
                               return Rebuild(parameters, {"hero_id", "point_index"},
                                              [&]() -> std::shared_ptr<AbstractCommand> {
                                                  std::string hero;
                                                  int32_t side = 0;
                                                  ReadMember(parameters, "hero_id", hero);
                                                  ReadMember(parameters, "point_index", side);
                                                  // The request carries the side as a number. It is
                                                  // read as an int32_t and becomes the enum only here,
                                                  // so a change to the enumerators' numbers would
                                                  // alter the meaning of requests already stashed.
                                                  return std::make_shared<ActivateTalentCommand>(
                                                      time, std::move(data), std::move(hero),
                                                      static_cast<HeroTalentItemSettingEnum>(side));
                                              });
                           }});
    CommandCatalogue::Add({std::string(ResetHeroTalentCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               // Both keys are required, since a missing cost type would otherwise
                               // read as 0 and quietly select the way of payment that false stands
                               // for.
                               return Rebuild(parameters, {"hero_id", "cost_type"},
                                              [&]() -> std::shared_ptr<AbstractCommand> {
                                                  std::string hero;
                                                  int32_t costType = 0;
                                                  ReadMember(parameters, "hero_id", hero);
                                                  ReadMember(parameters, "cost_type", costType);
                                                  // The command takes a bool where the request has a
                                                  // number: cost type 1 gives true, and any other
                                                  // number, such as 0 or 2, gives false.
                                                  return std::make_shared<ResetHeroTalentCommand>(
                                                      time, std::move(data), std::move(hero), costType == 1);
                                              });
                           }});
    // The team editor.
    RegisterTeamEditor();
    // The growth screens.
    RegisterHeroGrowthScreens();
    // The talent screen.
    RegisterTalentScreens();
}
