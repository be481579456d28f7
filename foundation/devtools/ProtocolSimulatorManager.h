#pragma once
// A developer panel that sends a hand-written server command a given number of times at a given interval:
// the command name, up to one "key:value" pair per data field, the interval in seconds (at least 0.1) and the
// number of sends (at least 1). The replies are handled by the transport like any other; the panel shows
// none of them. Start-up installs the send function and the player's id and clock (Hooks), since this layer
// does not reach the transport.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"

class ProtocolSimulatorManager : public engine::Component {
public:
    struct Hooks {
        // Sends a command list [name, parameters] through the command pipeline, without a reply callback.
        static inline std::function<void(const nlohmann::ordered_json& command)> Send;
        // The player's id and the current server time; "" and 0 while unset.
        static inline std::function<std::string()> PlayerId;
        static inline std::function<int64_t()> ServerTime;
    };

    static constexpr const char* GoCaption = "Go";
    static constexpr const char* SendingCaption = "Sending";
    // The shortest interval and the fewest sends; a smaller entry is raised to them and shown.
    static constexpr float MinInterval = 0.1f;
    static constexpr int32_t MinTimes = 1;

    // Template data.
    engine::Ref<engine::Text> ButtonText;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::InputField> ProtocolNameInputField;
    std::vector<engine::Ref<engine::InputField>> ProtocolDataInputField;
    engine::Ref<engine::InputField> IntervalInputField;
    engine::Ref<engine::InputField> TimesInputField;

    // Starts sending when idle, stops when sending. An interval or a number of sends that is not a number is
    // logged as an error and nothing starts.
    void OnClick();
    bool IsSending() const { return _isSending; }

    // The command as the routine sends it: [name, {"player_id", the data pairs, "time" unless a pair sets it}].
    nlohmann::ordered_json BuildCommand() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine SendRoutine();
    void Stop();
    void SetCaption(const std::string& caption);

    bool _isSending = false;
    std::string _protocolName;
    std::vector<std::string> _dataKeys;
    std::vector<std::string> _dataValues;
    float _interval = MinInterval;
    int32_t _times = MinTimes;
};
