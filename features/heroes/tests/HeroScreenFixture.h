#pragma once
// The hero screens on templates built in code over a UI on the engine harness, with the commands sent to the
// loopback game server and their replies routed as in the game (the response routes of the hero screens and
// the respond listener), the common mask, and recorders of the commands, the notice tips and the requests.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "platform/engine/Node.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/UiLayer.h"

class UserData;

namespace heroscreentest {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;

class HeroScreenFixture : public ::testing::Test {
protected:
    HeroScreenFixture();

    void SetUp() override;
    void TearDown() override;

    // Loads the design rows added to `data`.
    void LoadData();
    // Signs in the player of these members (added to an id "p1" at level 10) at server time 1000.
    void SignIn(const Json& members = Json::object());
    // Puts a screen's template at its registered address.
    void PutScreen(const std::string& name, const std::string& templateText);
    // Opens a screen by name and steps until it is open.
    void Open(const std::string& name, const std::any& param = {});
    bool IsOpen(const std::string& name) const;
    template <class T>
    T* Screen(const std::string& name) {
        engine::Node* node = UiLayer::GetUiNode(name);
        return node && IsOpen(name) ? node->GetComponent<T>() : nullptr;
    }
    engine::Node* Part(const std::string& screen, const std::string& path);
    bool Shown(const std::string& screen, const std::string& path);
    std::string Text(const std::string& screen, const std::string& path);
    // Taps a part of an open Popup-layer screen; the server clock moves on first, as a command needs a time
    // after the last change.
    void Tap(const std::string& screen, const std::string& path);
    // Taps a node where it stands on the screen (items made from one template share their path).
    void TapNode(engine::Node* node);
    // Runs frames until the server has received n requests and every reply has been handled.
    void UntilAnswered(size_t n);
    // The wire names the server received, in order.
    Texts Received() const;
    Json LastRequest() const;
    bool MaskShown();

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    testsupport::CommandEventRecorder commands;
    Texts tips;

private:
    Event<const std::string&, bool>::Subscription tipSubscription_;
};

}  // namespace heroscreentest
