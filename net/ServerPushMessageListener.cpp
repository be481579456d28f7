/*
 * Registers a handler with the connection for each listed push name when enabled, and removes
 * those registrations when disabled. An arriving message goes to the handler of its list, which
 * has Accept parse and check it and then lets Run build and execute the command. OnEnable and
 * OnDisable share _tokens and _registeredOn, so removal goes to the connection that was registered
 * on, even if Connection() would by now answer another.
 */
#include "net/ServerPushMessageListener.h"

#include <algorithm>
#include <exception>

#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

std::shared_ptr<::UserData> ServerPushMessageListener::UserData() { return UserDataUpdateManager::UserDataInstance; }
std::shared_ptr<::ChatData> ServerPushMessageListener::ChatData() { return UserDataUpdateManager::ChatDataInstance; }
std::shared_ptr<::AllianceData> ServerPushMessageListener::AllianceData() {
    return UserDataUpdateManager::AllianceInstance;
}

::ConnectWebSocket* ServerPushMessageListener::Connection() const {
    return NetworkConnectWebSocketSingleton::ConnectWebSocketOr(ConnectWebSocketField);
}

std::vector<std::string> ServerPushMessageListener::PushableNames(CommandFamily family) {
    std::vector<std::string> names;
    for (const CommandRow& row : CommandCatalogue::Rows())
        if (row.Family == family && row.Pushable) names.push_back(row.Name);
    return names;
}

// Fills the result in stages so that the name is there for the log: ["push_x", {"status": 2}]
// returns the name push_x with Valid false, while the same message with status 0 also gets its
// object.
ServerPushMessageListener::PushMessage ServerPushMessageListener::PushMessageSuccess(const std::string& message) {
    PushMessage push;
    // With exceptions turned off, a text that is not JSON gives a discarded value, which is no
    // array and leaves at the next test.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(message, nullptr, false);
    if (!parsed.is_array() || parsed.empty()) return push;
    if (parsed[0].is_string()) push.Name = parsed[0].get<std::string>();
    if (parsed.size() < 2 || !parsed[1].is_object()) return push;
    // The status is read as a number; a decimal text counts as its number.
    auto status = parsed[1].find("status");
    if (status == parsed[1].end()) return push;
    if (AbstractCommand::ReadReplyStatus(*status) != 0) return push;
    // Valid and PushObject are set together, which is what lets the handlers dereference
    // PushObject after Accept without a test of their own.
    push.Valid = true;
    push.PushObject = parsed[1];
    return push;
}

std::optional<ServerPushMessageListener::PushMessage> ServerPushMessageListener::Accept(const std::string& message) {
    PushMessage push = PushMessageSuccess(message);
    if (!push.Valid) {
        // A push without a valid object would only reach commands that read it; it is dropped.
        engine::Log::Error(push.Name + " status is wrong");
        return std::nullopt;
    }
    return push;
}

// Building and executing have separate try blocks, so the log tells which of the two failed. The
// command is held in a local pointer and therefore lives at least until Execute returns.
template <class Build>
void ServerPushMessageListener::Run(const PushMessage& push, Build&& build) {
    std::shared_ptr<AbstractCommand> command;
    try {
        command = build();
    } catch (const std::exception& e) {
        engine::Log::Error("ServerPushMessageListener: the push " + push.Name + " is dropped: " + e.what());
        return;
    }
    if (!command) {
        engine::Log::Error("ServerPushMessageListener: the push " + push.Name + " builds no command; dropped");
        return;
    }
    // A push whose members do not read throws from its change; it is dropped here rather than thrown into the
    // main-thread queue, where it would skip the other handlers of the frame.
    try {
        command->Execute();
    } catch (const std::exception& e) {
        engine::Log::Error("ServerPushMessageListener: the push " + push.Name + " failed and is dropped: " + e.what());
    }
}

void ServerPushMessageListener::OnUserPush(const std::string& message) {
    // The pointer is held for the whole handler, so this player stays alive even if the command
    // replaces UserDataInstance while it runs. With no player the message is dropped before
    // parsing, without a log line.
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const std::optional<PushMessage> push = Accept(message);
    if (!push) return;
    Run(*push, [&] { return AbstractUserCommand::GetCommandFromStringFunc(user, push->Name, *push->PushObject); });
}

void ServerPushMessageListener::OnChatPush(const std::string& message) {
    if (!ChatData()) return;
    const std::optional<PushMessage> push = Accept(message);
    // An empty factory slot is tested here so that the push is dropped quietly; calling an empty
    // std::function would throw inside Run and be logged as a failed build.
    if (!push || !Hooks::ChatFactory) return;
    Run(*push, [&] { return Hooks::ChatFactory(push->Name, push->PushObject); });
}

void ServerPushMessageListener::OnAlliancePush(const std::string& message) {
    if (!AllianceData()) return;
    const std::optional<PushMessage> push = Accept(message);
    if (!push || !Hooks::AllianceFactory) return;
    Run(*push, [&] { return Hooks::AllianceFactory(push->Name, push->PushObject); });
}

// No data root is required, so these pushes are handled even while there is no player. Each one
// gets a new CommonData as its root.
void ServerPushMessageListener::OnCommonPush(const std::string& message) {
    const std::optional<PushMessage> push = Accept(message);
    if (!push) return;
    Run(*push, [&] {
        return CommonData::GetCommandFromStringFunc(std::make_shared<CommonData>(), push->Name, *push->PushObject);
    });
}

void ServerPushMessageListener::OnEnable() {
    // The listener adds the feedback push itself, so a default list leaves it out.
    auto defaults = [](std::vector<std::string>& names, CommandFamily family) {
        // A list with even one name is taken as it stands. Names filled in here stay in the list,
        // so later enablings find it already set.
        if (!names.empty()) return;
        for (std::string& name : PushableNames(family))
            if (name != FeedbackName) names.push_back(std::move(name));
    };
    defaults(ListenUserCommandNames, CommandFamily::Player);
    defaults(ListenChatCommandNames, CommandFamily::Chat);
    defaults(ListenAllianceCommandNames, CommandFamily::Alliance);
    defaults(ListenCommonCommandNames, CommandFamily::Common);
    // This must come after the defaults: added earlier, the feedback name would make an empty user
    // list look set and keep its default names out.
    ListenUserCommandNames.emplace_back(FeedbackName);
    ::ConnectWebSocket* connection = Connection();
    if (!connection) {
        engine::Log::Error("ServerPushMessageListener: no connection to listen to");
        return;
    }
    _registeredOn = connection;
    auto listen = [&](const std::vector<std::string>& names,
                      void (ServerPushMessageListener::*handler)(const std::string&)) {
        // A name listed twice (the feedback push after several enablings) is heard once: every handler
        // registration executes the push's command once more.
        std::vector<std::string> heard;
        // The heard list is new for each call, so the check covers one list only. A name in both
        // the user and the chat list is registered twice, once for each handler.
        for (const std::string& name : names) {
            if (std::find(heard.begin(), heard.end(), name) != heard.end()) continue;
            heard.push_back(name);
            // The callback keeps a plain this, so the registration has to end before the listener
            // is destroyed. The token is stored with its name because Off needs both.
            _tokens.emplace_back(name,
                                 connection->On(name, [this, handler](const std::string& m) { (this->*handler)(m); }));
        }
    };
    listen(ListenUserCommandNames, &ServerPushMessageListener::OnUserPush);
    listen(ListenChatCommandNames, &ServerPushMessageListener::OnChatPush);
    listen(ListenAllianceCommandNames, &ServerPushMessageListener::OnAlliancePush);
    listen(ListenCommonCommandNames, &ServerPushMessageListener::OnCommonPush);
}

void ServerPushMessageListener::OnDisable() {
    // The tokens belong to the connection that issued them, so Connection() is not asked again.
    // When OnEnable found no connection there are no tokens to hand back.
    if (::ConnectWebSocket* connection = _registeredOn.Get())
        for (const auto& [name, token] : _tokens) connection->Off(name, token);
    // Cleared even when the connection is gone, so the next enabling does not carry old tokens
    // along.
    _tokens.clear();
    _registeredOn = nullptr;
}
