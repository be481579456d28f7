#pragma once
// A fresh analytics store on an engine harness: a temporary data folder, the manual clock as the server
// clock, the scripted HTTP backend, the transport's test key, and the component on a "Game" node. Posts are
// read back as the server would: unscrambled, inflated and parsed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/analytics/DataLogManager.h"
#include "features/analytics/DataLogUtility.h"
#include "features/analytics/tests/DataLogTestAccess.h"
#include "foundation/Utility.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Engine.h"
#include "platform/native/AndroidHelper.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"

struct DataLogUtilityTestAccess {
    // The flags of a new process.
    static void Fresh() {
        DataLogUtility::ResetStaticFields();
        DataLogUtility::_isReloaded = false;
    }
};

class DataLogFixture : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;
    static constexpr const char* Address = "http://log.test/upload";

    testsupport::EngineHarness h;
    testsupport::LogCapture log;
    engine::Scene* scene = nullptr;
    DataLogUtility* utility = nullptr;

    void SetUp() override {
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        platform::AndroidHelper::Reset();
        platform::AndroidHelper::SetNetType("wifi");
        UserDataUpdateManager::UserDataInstance = nullptr;
        DataLogManagerTestAccess::Reset();
        DataLogUtilityTestAccess::Fresh();
        scene = h.Engine().CreateScene("Main");
        utility = scene->CreateRoot("Game")->AddComponent<DataLogUtility>();
        h.Http().ReplyText(Address, 200, "ok");
    }
    void TearDown() override {
        if (utility) utility->GetNode()->SetActive(false);
        DataLogUtilityTestAccess::Fresh();
        DataLogManagerTestAccess::Reset();
        ConnectionSettings::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
    }

    // Every hook the analytics registration installs, emptied again: a hook left behind records the next
    // tests' refusals as analytics entries, which ask the native side for the device's details.
    static void ClearAnalyticsHooks() {
        StartupHooks::Clear();
        LoginManager::Hooks::RecordLogin = nullptr;
        LoginManager::Hooks::ClientErrorCodeLog = nullptr;
        LoginManager::Hooks::RecordTimeCorrect = nullptr;
        LoginManager::Hooks::UploadLaunchNotificationId = nullptr;
        LoginManager::Hooks::LoadingId = nullptr;
        NetworkManager::Hooks::UploadNetworkDataLog = nullptr;
        PlatformAsync::Hooks::AnalyticsTrackEvent = nullptr;
    }

    std::filesystem::path File(const std::string& name) const { return h.DataFolder() / name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
    Json Read(const std::string& name) const { return DataLogManagerTestAccess::Read(File(name)).value(); }
    // Names of the block files in the data folder, sorted.
    std::vector<std::string> BlockFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(h.DataFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 9 && name[8] == '_' && name.ends_with(".txt")) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<engine::HttpRequest> Posts() { return h.Http().Requests(); }
    // A posted body as the server reads it.
    static Json Unpack(const engine::HttpRequest& request) {
        auto plain = ConnectWebSocket::Encryption(request.body.value(), testsupport::GameServer::TestKey);
        auto inflated = ConnectWebSocket::Decompress(plain.value());
        return Json::parse(std::string(inflated.begin(), inflated.end()));
    }
    // The records ("c") of every item of a pack, block by block.
    static std::vector<std::vector<Json>> Records(const Json& pack) {
        std::vector<std::vector<Json>> blocks;
        for (const auto& block : pack.at("p")) {
            blocks.emplace_back();
            for (const auto& item : block.at("l")) blocks.back().push_back(item.at("c"));
        }
        return blocks;
    }
    // A record that names itself: a button key.
    static void Mark(const std::string& key) { DataLogUtility::CustomEventDataLog(key, std::nullopt); }
    static Json Marked(const std::string& key) { return Json{{"k", key}, {"v", nullptr}}; }
    size_t Errors() const { return log.Count(engine::LogLevel::Error); }
};
