#pragma once
// What the mail screens' tests share: template documents built in code (nodes with components and children,
// field references, texts and buttons) and a fixture with the loopback game server, the engine harness, the UI,
// the mail commands and screens, the common mask and the toasts.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/mail/MailCommands.h"
#include "features/mail/MailScreens.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace mail_test {

using Json = nlohmann::json;

inline Json Ref(const std::string& path) { return Json{{"ref", path}}; }

inline Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
                 std::pair<float, float> at = {0, 0}, std::pair<float, float> size = {100, 60}) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {size.first, size.second}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

inline Json Text() { return Json{{"type", "engine::Text"}}; }

inline Json Button(const std::string& name, std::pair<float, float> at, std::pair<float, float> size = {200, 80}) {
    return Node(name, Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}), Json::array(), at,
                size);
}

// A screen root stretched over its layer.
inline Json ScreenRoot(Json root) {
    root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return root;
}

inline std::string TemplateText(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

// Connected to a loopback game server, with a player "p1" installed after the connect, the mail commands, screens
// and response routes, the common mask, the back key working, and every toast recorded. Texts used by a test
// map to their keys.
class MailScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        ASSERT_TRUE(network->Connect(*server));
        // After the connect, which installs a player state of its own.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        UserDataUpdateManager::UserDataInstance = user;
        RegisterNetCommands();
        RegisterMailCommands();
        RegisterMailScreens();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ASSERT_TRUE(mask);
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        RegisterMailTaskRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        AnyDataChangeListener::EnterGameBefore = true;  // the back key acts only in the game
        // No HUD here: a refused command's error handling must not reach a HUD left by another test.
        hudChangeScene_ = std::exchange(RespondFeatureHooks::HudChangeSceneEvent, nullptr);
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
    }
    void TearDown() override {
        RespondFeatureHooks::HudChangeSceneEvent = std::move(hudChangeScene_);
        tips_.Reset();
        ui.reset();
        network.reset();
        server.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        UserData::ResetStaticFields();
        I18N::ResetStaticFields();
    }

    static void MapTexts(std::initializer_list<const char*> keys) {
        for (const char* key : keys) I18N::Dictionary()[key] = key;
    }
    // "<name> <parameters>" of each request but the heart beat, without "time" and "player_id".
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        for (auto request : server->Requests()) {
            if (request.name == "heart_beat") continue;
            request.parameters.erase("time");
            request.parameters.erase("player_id");
            lines.push_back(request.name + " " + request.parameters.dump());
        }
        return lines;
    }
    // Runs frames until the server has that many requests and every reply is handled.
    void AwaitReplies(size_t requests) {
        using namespace std::chrono_literals;
        ASSERT_TRUE(h.RunUntilExternal([&] { return Requests().size() >= requests; }, 10s));
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }

    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    std::unique_ptr<testsupport::UiFixture> ui = std::make_unique<testsupport::UiFixture>(h);
    std::shared_ptr<UserData> user;
    engine::Node* mask = nullptr;
    std::vector<std::string> tips;

private:
    Event<const std::string&, bool>::Subscription tips_;
    std::function<void(SceneEnum)> hudChangeScene_;
};

}  // namespace mail_test
