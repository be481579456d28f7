/*
 * Builds what the client's fuzz targets start from. The loaded content, the login reply and the
 * command list live in function-local statics, made on first use and shared by later inputs, while
 * each LogIn builds another player from the shared reply. LoadClientOnce has to run first, because
 * logging in and listing the commands rest on the tables and the catalogue. LogIn also sets the
 * clock and current player in UserDataUpdateManager, so the latest login replaces the one before.
 * The command list holds builders, not commands, and each works on the player handed to it.
 */
#include "fuzz/client/FuzzClient.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/ContentTables.h"
#include "features/arena/ArenaMatchCommands.h"
#include "features/arena/JuniorArenaCommands.h"
#include "features/arena/RankArenaCommands.h"
#include "features/arena/TournamentCommands.h"
#include "features/shop/fund/FundCommands.h"
#include "foundation/PlinthUtils.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/Startup.h"
#include "testsupport/FactoryRequests.h"
#include "testsupport/LoginAnswers.h"
#include "testsupport/SampleContent.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TempDir.h"

namespace fuzz {

void LoadClientOnce() {
    static const bool loaded = [] {
        // Static, so the folder lasts until the process ends and not just until this lambda
        // returns.
        static testsupport::TempDir compileDir;
        const app::ContentLoad load = app::LoadContent(testsupport::CompiledSampleContent(), compileDir.Path());
        if (!load.error.empty()) Fail("the sample tables do not load: " + load.error);
        for (const Startup::Registration& r : ModuleRegistrations()) r.run();
        // Silenced last, so that messages from the load and the registrations can still come out.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)loaded;
}

const nlohmann::ordered_json& NewPlayerLoginReply() {
    static const nlohmann::ordered_json reply = [] {
        nlohmann::ordered_json player = testsupport::SessionAnswers::NewPlayer("1000001", kServerTime);
        player["update_time"] = kServerTime;
        return testsupport::LoginReplyMembers(player, kServerTime, testsupport::StartupAnswers::LoginToken);
    }();
    return reply;
}

// The clock is set before the login and the holder's player after it, so a login that throws
// leaves the previous player in place.
std::shared_ptr<UserData> LogIn() {
    UserDataUpdateManager::Time = kServerTime;
    std::shared_ptr<UserData> user =
        UserDataLoading::Login(NewPlayerLoginReply(), PlinthUtils::Utility::GetPackageNameSuffix());
    UserDataUpdateManager::UserDataInstance = user;
    return user;
}

namespace {

// A factory request's parameters at the player's time, with the sample's ids.
nlohmann::ordered_json SampleParameters(std::string_view name, const char* parameters, const UserData& user) {
    // Parameters that are not valid JSON throw here. The updates below replace keys of the same
    // name and keep the others; time and player_id are written last and so win over whatever the
    // request carried.
    nlohmann::ordered_json out = nlohmann::ordered_json::parse(parameters);
    if (name == "summon") out.update({{"summon_id", "summon_hero"}, {"times_index", 0}, {"cost_index", 0}});
    if (name == "generate_stage_resource")
        out.update({{"stage_id", "stage_meadow"}, {"stage_mode", "easy"}, {"team_id", "0"}});
    out["time"] = user.UpdateTime;
    out["player_id"] = user.Id;
    return out;
}

// The closure copies the arguments, so the builder can run later and repeatedly.
// QueryOf<GetArenaRankListCommand>(false), for example, constructs its command from the player's
// UpdateTime, the player and false.
template <class Query, class... Args>
SentCommand QueryOf(Args... args) {
    return {std::string(Query::WireName),
            [=](const std::shared_ptr<UserData>& user) -> std::shared_ptr<AbstractCommand> {
                return std::make_shared<Query>(user->UpdateTime, user, args...);
            }};
}

}  // namespace

const std::vector<SentCommand>& SentCommands() {
    static const std::vector<SentCommand> commands = [] {
        std::vector<SentCommand> out;
        for (const testsupport::FactoryRequest& r : testsupport::FactoryRequests()) {
            // Only a row that is found and pushable is left out; a name without a row stays in the
            // list.
            const CommandRow* row = CommandCatalogue::Find(r.name);
            // A pushed name builds an automatic command, which is never sent: the push target has it.
            if (row && row->Pushable) continue;
            out.push_back({r.name, [r](const std::shared_ptr<UserData>& user) {
                               return AbstractUserCommand::GetCommandFromStringFunc(
                                   user, r.name, SampleParameters(r.name, r.parameters, *user), r.callerData);
                           }});
        }
        // The queries follow the factory's commands. SeedWriter numbers its reply files by
        // position in this list, so a command inserted earlier shifts the numbers of those after
        // it.
        for (SentCommand query :
             {QueryOf<ArenaSearchCommand>(false), QueryOf<GetArenaFullDataCommand>(GdsEnumArenaType::Junior),
              QueryOf<GetArenaHistoryCommand>(GdsEnumArenaType::Junior), QueryOf<GetArenaListCommand>(),
              QueryOf<GetArenaRankListCommand>(false), QueryOf<GetArenaTargetInfoCommand>(std::string("bot_1")),
              QueryOf<GetRankArenaDataCommand>(), QueryOf<BuyRankArenaFightTimesCommand>(),
              QueryOf<RankArenaSearchCommand>(int32_t{0}, false), QueryOf<TournamentSearchCommand>(int32_t{0}),
              QueryOf<GetTournamentDataCommand>(), QueryOf<GetTournamentRankListCommand>(false),
              QueryOf<CheckChargeFundCommand>(std::string("1")),
              QueryOf<GetFundPurchaseCountCommand>(std::string("1"))})
            out.push_back(std::move(query));
        return out;
    }();
    return commands;
}

// "summon\n{}" gives the name "summon" and the text "{}"; without a line break the whole input is
// the name and the text is empty. Both views point into data and last no longer than that buffer.
NamedInput SplitFirstLine(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return {input, {}};
    return {input.substr(0, newline), input.substr(newline + 1)};
}

// Writes straight to stderr because the log is silenced, and aborts instead of throwing so that no
// catch block can swallow the failure.
void Fail(const std::string& message) {
    std::fprintf(stderr, "fuzz: %s\n", message.c_str());
    std::abort();
}

}  // namespace fuzz
