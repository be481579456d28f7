// pawnline_fuzz_seeds SOURCE_DIR: writes the seeds of the client's server-input fuzz targets from the
// development server's own answers, so that the fuzzers start from real shapes: for every command the
// client sends (the factory's and the queries), the reply the development server gives the command's request
// (fuzz/corpus/CommandReplyFuzz); for every push the player's family hears, the push with an empty object
// (fuzz/corpus/PushFuzz); and the login reply of a new player (fuzz/corpus/PlayerStateFuzz). Built only when asked for;
// run it again when the answers or the factory's names change.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/client/FuzzClient.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/ServerPushMessageListener.h"
#include "player/UserData.h"
#include "testsupport/GameServer.h"
#include "testsupport/ServerClock.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pawnline_fuzz_seeds SOURCE_DIR\n";
        return 2;
    }
    const fs::path corpus = fs::path(argv[1]) / "fuzz" / "corpus";
    fuzz::LoadClientOnce();
    testsupport::GameServer server;
    testsupport::StartupAnswers::ServeDevelopmentServer(server, "127.0.0.1:" + std::to_string(server.Port()),
                                                        fuzz::kServerTime * 1000);
    testsupport::SessionAnswers::Serve(server, std::make_shared<testsupport::PlayerStore>(),
                                       testsupport::ServerClock::Fixed(fuzz::kServerTime));
    int64_t sequence = 0;
    const auto answer = [&](const Json& request) {
        return server.Answer({1, request[0].get<std::string>(), request[1], ++sequence});
    };

    Json login = answer(Json::array({"register", {{"loading_id", "seed"}}}));
    login[1].erase("sequence_id");
    Write(corpus / "PlayerStateFuzz" / "new_player_login.json", login[1].dump());

    const std::shared_ptr<UserData> user = fuzz::LogIn();
    int replies = 0;
    for (const fuzz::SentCommand& sent : fuzz::SentCommands()) {
        std::shared_ptr<AbstractCommand> command = sent.build(user);
        Json reply = answer(command ? command->RequestData() : Json::array({sent.name, Json::object()}));
        reply[1].erase("sequence_id");
        // Named by position: the input's first line names the command.
        Write(corpus / "CommandReplyFuzz" / ("reply-" + std::to_string(replies + 1) + ".txt"),
              sent.name + "\n" + reply.dump());
        ++replies;
    }
    int pushes = 0;
    for (const std::string& name : ServerPushMessageListener::PushableNames(CommandFamily::Player)) {
        Write(corpus / "PushFuzz" / (name + ".txt"), name + "\n{\"status\":0}");
        ++pushes;
    }
    std::cout << "wrote " << replies << " replies, " << pushes << " pushes and 1 login reply under " << corpus << "\n";
    return 0;
}
