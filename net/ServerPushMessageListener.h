#pragma once
// The scene component that routes the server's pushes by name to the command factory of their data root (the
// player state, the chat mirror, the alliance mirror, or none) and executes the automatic command it builds.
// The four name lists are scene data; left empty, each takes the push names its factory knows.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "net/CommandCatalogue.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class AllianceData;
class ChatData;
class UserData;

class ServerPushMessageListener : public engine::Component {
public:
    // The chat and alliance factories (the holder's mirror, the push name, the push object; the alliance one
    // adds the player's id) belong to the alliance layer, which fills them; while unset such a push is dropped.
    struct Hooks {
        using Factory = std::function<std::shared_ptr<AbstractCommand>(
            const std::string& name, const std::optional<nlohmann::ordered_json>& pushObject)>;
        static inline Factory ChatFactory;
        static inline Factory AllianceFactory;
    };

    // The push every enabling adds to the user list.
    static constexpr std::string_view FeedbackName = "push_feedback";

    // Set in the scene.
    std::vector<std::string> ListenUserCommandNames;
    std::vector<std::string> ListenChatCommandNames;
    std::vector<std::string> ListenAllianceCommandNames;
    std::vector<std::string> ListenCommonCommandNames;
    // The connection whose pushes are heard; the scene's network singleton's while unset.
    engine::Ref<::ConnectWebSocket> ConnectWebSocketField;

    // The holder's current data roots.
    static std::shared_ptr<::UserData> UserData();
    static std::shared_ptr<::ChatData> ChatData();
    static std::shared_ptr<::AllianceData> AllianceData();

    struct PushMessage {
        bool Valid = false;
        std::string Name;
        // Element 1 when the push is valid and it is an object.
        std::optional<nlohmann::ordered_json> PushObject;
    };
    // A push is valid when it is [name, {"status": 0, ...}]; a text that is no such array is invalid with
    // whatever name it holds.
    static PushMessage PushMessageSuccess(const std::string& message);

    // The four handlers, each with the whole message text.
    void OnUserPush(const std::string& message);
    void OnChatPush(const std::string& message);
    void OnAlliancePush(const std::string& message);
    void OnCommonPush(const std::string& message);

    // The push names of the catalogue's rows of a family that the server may push.
    static std::vector<std::string> PushableNames(CommandFamily family);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ::ConnectWebSocket* Connection() const;
    // The valid push, or none after logging an invalid one.
    static std::optional<PushMessage> Accept(const std::string& message);
    // Builds with the factory and executes; a factory error is logged and the push dropped.
    template <class Build>
    static void Run(const PushMessage& push, Build&& build);

    engine::Ref<::ConnectWebSocket> _registeredOn;
    std::vector<std::pair<std::string, EventToken>> _tokens;
};
