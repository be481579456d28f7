#pragma once
// A development server's answers on the sample content and one new sample player in a store: requests go
// straight to the server's answer (no socket), and the stored player is read back after them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ContentTables.h"
#include "testsupport/GameServer.h"
#include "testsupport/SampleContent.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/TempDir.h"

namespace apptest {

class StoredPlayerAnswersFixture : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;
    static constexpr int64_t kNow = 1'900'000'000;
    static inline const std::string kPlayer = "1000001";

    // The answers under test, registered on server once the content is loaded and the player stored.
    virtual void Serve() = 0;

    void SetUp() override {
        const app::ContentLoad load = app::LoadContent(testsupport::CompiledSampleContent(), data.Path() / "compiled");
        ASSERT_EQ(load.error, "");
        store->Save(kPlayer, testsupport::SessionAnswers::NewPlayer(kPlayer, kNow));
        Serve();
    }
    void TearDown() override { app::UnloadContent(); }

    Json Send(const std::string& name, Json parameters) {
        parameters["player_id"] = kPlayer;
        parameters["time"] = kNow;
        // The reply frame is the wire name and the reply object.
        return server.Answer(testsupport::GameServer::Request{1, name, std::move(parameters), ++sequence}).at(1);
    }
    Json Stored() const { return store->Load(kPlayer).value_or(Json()); }

    testsupport::TempDir data;
    testsupport::GameServer server;
    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>();
    int64_t sequence = 0;
};

}  // namespace apptest
