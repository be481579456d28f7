/*
 * Sets up a player with avatar parts and a rename price, connected to the loopback server, and
 * records what the commands do. SetUp loads the part rows, creates the player, subscribes to
 * command failures and registers the profile commands. A test may swap the player with UsePlayer,
 * runs a command, and then compares the requests returned by Sent and the texts in failures.
 * Replies arrive over frames, so Settle, which Sent calls itself, has to come before any check
 * that depends on one.
 */
#pragma once
// A player connected to the loopback game server with the avatar parts and the rename cost built here: the
// portraits "h1" to "h7", the frames "f1", "f2" and the pins "n1", "n2" (permanent), the limited portrait "h8",
// frame "fL" and pin "nL" (600 s), the unowned frame "f3"; a paid rename costs 100 gems.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/profile/ProfileCommands.h"
#include "gamedata/rules/Cost.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/PlayerAvatarUi.h"

namespace profile_test {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

class ProfileServerFixture : public respond_test::RespondServerFixture {
protected:
    // Limited parts last 600 s, so the default player's ones end at Now + 600 = 1600.
    static constexpr int64_t Now = 1000;

    void SetUp() override {
        RespondServerFixture::SetUp();
        struct Row {
            const char* id;
            int32_t type;
            int64_t duration;
        };
        // Type 0 is a portrait, 1 a frame and 2 a pin, the same order as the slots of "h1-f1-n1".
        // A duration of 0 marks a permanent part.
        for (const Row& r : {Row{"h1", 0, 0}, Row{"h2", 0, 0}, Row{"h3", 0, 0}, Row{"h4", 0, 0}, Row{"h5", 0, 0},
                             Row{"h6", 0, 0}, Row{"h7", 0, 0}, Row{"h8", 0, 600}, Row{"f1", 1, 0}, Row{"f2", 1, 0},
                             Row{"fL", 1, 600}, Row{"f3", 1, 0}, Row{"n1", 2, 0}, Row{"n2", 2, 0}, Row{"nL", 2, 600}}) {
            Json row = testsupport::PlayerDesignData::AvatarRow(r.id, r.type, r.duration);
            row["path"] = std::string("Avatars/") + r.id;
            row["display_name"] = std::string("name_") + r.id;
            data.Add("PlayerAvatar", row);
            h.Content().Put(row["path"].get<std::string>(), "sprite");
        }
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* sprite : {PlayerAvatarUi::UnknownPlayerSprite, PlayerAvatarUi::TransparentSprite})
            h.Content().Put(sprite, "sprite");
        // The price is an entry of kind and amount; the rename tests rely on the 100, for example
        // 500 gems becoming 400.
        data.PlayerSection().ChangeNameCost = std::make_shared<Cost>(Json::parse(R"([["c", ["p-gem", 100]]])"));
        data.Load();
        UsePlayer(Json::object());
        failed = AbstractCommand::ExecuteFailEvent.Subscribe(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t code) {
                // Gives texts such as "set_avatar 700"; a command without a name appears as "?".
                failures.push_back(command.Name().value_or("?") + " " + std::to_string(code));
            });
        RegisterProfileCommands();
    }
    void TearDown() override {
        // Ends the subscription, whose handler holds a pointer to this fixture and must not be
        // called after it is gone.
        failed = {};
        CommandCatalogue::Clear();
        AssetBundleManager::ResetStaticFields();
        RespondServerFixture::TearDown();
    }

    // The player: every part but "f3" owned, the limited ones until 1600, avatar "h1-f1-n1"; members override.
    void UsePlayer(const Json& members) {
        Json player = {{"id", "p1"},
                       {"level", 5},
                       {"update_time", Now},
                       {"nickname", "Alice"},
                       {"avatar", "h1-f1-n1"},
                       {"last_used_normal_avatar", "h1-f1-n1"},
                       {"avatars",
                        {{"h1", 1},
                         {"h2", 1},
                         {"h3", 1},
                         {"h4", 1},
                         {"h5", 1},
                         {"h6", 1},
                         {"h7", 1},
                         {"h8", 1},
                         {"f1", 1},
                         {"f2", 1},
                         {"fL", 1},
                         {"n1", 1},
                         {"n2", 1},
                         {"nL", 1}}},
                       {"limited_time_avatars", {{"h8", 1600}, {"fL", 1600}, {"nL", 1600}}},
                       {"channel_gem", {{"free", 500}, {"google", 0}}}};
        // Replaces whole top-level members and doesn't merge them: passing limited_time_avatars
        // with only "fL" drops the ends of "h8" and "nL". Keys the default lacks, such as
        // rename_times, are added.
        for (const auto& [key, value] : members.items()) player[key] = value;
        user = UserData::GetUserDataFromJson(player.dump());
        // Commands and screens that use the shared instance must see the same player as the test,
        // so both are replaced together. A pointer taken from user earlier still refers to the old
        // player.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
    }
    // Runs frames until every sent request is answered.
    void Settle() {
        using namespace std::chrono_literals;
        // Waits at most 10 s; a request the server is holding stays pending, so release it first.
        // The two frames afterwards let the effects of the last reply run.
        EXPECT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
    }
    // The parameters the server received for a wire name, in order, without "time" and "player_id".
    std::vector<Json> Sent(const std::string& name) {
        // The log is not cleared between calls or by UsePlayer, so the result covers the whole
        // test so far.
        Settle();
        std::vector<Json> sent;
        // Loops over copies, so erasing parameters leaves the server's own log intact.
        for (auto request : server.Requests())
            if (request.name == name) {
                // A missing player id reads as empty text and fails here too.
                EXPECT_EQ(request.parameters.value("player_id", ""), "p1");
                request.parameters.erase("time");
                request.parameters.erase("player_id");
                sent.push_back(request.parameters);
            }
        return sent;
    }

    testsupport::PlayerDesignData data;
    Names failures;
    // Declared last and so destroyed first, before the failures list its handler writes to.
    Event<AbstractCommand&, AbstractCommand::CommandExecuteEnum, int32_t>::Subscription failed;
};

}  // namespace profile_test
