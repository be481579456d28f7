/*
 * Turns the text fields of a developer panel into one JSON command and sends it repeatedly from a
 * routine. A click parses and clamps the entries into members and then starts the routine, which
 * builds the command from those members and hands it to the send hook between waits. The same
 * button ends a running series: _isSending decides what a click does, so it has to change together
 * with the caption and the routine.
 */
#include "foundation/devtools/ProtocolSimulatorManager.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "base/NumberParse.h"
#include "platform/engine/Log.h"

namespace {

// A first match guarantees a last one, so the length cannot underflow: for "  1 " both positions
// are 2 and the length is 1.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// An invariant decimal number ("0.5", "-2", "1e-1"); none for anything else, infinities and NaN included.
std::optional<float> ParseInterval(std::string_view text) {
    std::string_view body = Trimmed(text);
    // std::from_chars does not accept a leading plus sign, so it is taken off beforehand.
    if (!body.empty() && body.front() == '+') body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    // The first character after an optional minus must be a digit or a point. This turns away
    // "inf" and "nan", which std::from_chars would otherwise parse.
    const char lead = body.front() == '-' && body.size() > 1 ? body[1] : body.front();
    if (!(lead == '.' || (lead >= '0' && lead <= '9'))) return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    // Parsing must consume the whole text, so "3x" gives no value even though its 3 was read.
    if (error != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.Get();
    return input ? input->GetText() : std::string();
}

void Show(const engine::Ref<engine::InputField>& field, const std::string& text) {
    if (engine::InputField* input = field.Get()) input->SetText(text);
}

}  // namespace

void ProtocolSimulatorManager::OnEnable() {
    if (engine::Button* button = Button.Get()) button->onClick.AddListener([this] { OnClick(); });
    // OnDisable ends the routine without touching caption or flag, so both return to idle here
    // when the panel is shown again.
    SetCaption(GoCaption);
    _isSending = false;
}

void ProtocolSimulatorManager::OnDisable() {
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
    StopAllRoutines();
}

void ProtocolSimulatorManager::OnClick() {
    if (_isSending) return Stop();

    const std::string intervalText = TextOf(IntervalInputField);
    const std::string timesText = TextOf(TimesInputField);
    // Both entries are parsed before any state changes, so a bad one leaves the panel idle and the
    // previous settings untouched.
    const std::optional<float> interval = ParseInterval(intervalText);
    const std::optional<int32_t> times = base::TryParseInt32(timesText);
    if (!interval || !times) {
        engine::Log::Error(std::string("ProtocolSimulatorManager: ") +
                           (!interval ? "the interval \"" : "the number of sends \"") +
                           (!interval ? intervalText : timesText) + "\" is not a number; nothing is sent");
        return;
    }

    SetCaption(SendingCaption);
    _isSending = true;
    _protocolName = TextOf(ProtocolNameInputField);
    _interval = *interval;
    if (_interval <= MinInterval) {
        _interval = MinInterval;
        Show(IntervalInputField, "0.1");
    }
    _times = *times;
    if (_times < MinTimes) {
        _times = MinTimes;
        Show(TimesInputField, "1");
    }
    // Clears the pairs of the previous click. A field skipped below keeps its empty key, which
    // BuildCommand passes over.
    _dataKeys.assign(ProtocolDataInputField.size(), std::string());
    _dataValues.assign(ProtocolDataInputField.size(), std::string());
    for (size_t i = 0; i < ProtocolDataInputField.size(); ++i) {
        const std::string text = TextOf(ProtocolDataInputField[i]);
        const auto colon = text.find(':');
        // Exactly two parts: one colon.
        if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) continue;
        // Nothing is trimmed: "a: b" gives the key "a" and the value " b".
        _dataKeys[i] = text.substr(0, colon);
        _dataValues[i] = text.substr(colon + 1);
    }
    StartRoutine(SendRoutine());
}

nlohmann::ordered_json ProtocolSimulatorManager::BuildCommand() const {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    parameters["player_id"] = Hooks::PlayerId ? Hooks::PlayerId() : std::string();
    bool hasTime = false;
    for (size_t i = 0; i < _dataKeys.size(); ++i) {
        if (_dataKeys[i].empty()) continue;
        // Values stay text, and a repeated key overwrites the earlier value in its place, so a
        // "player_id" pair replaces the hook's id.
        parameters[_dataKeys[i]] = _dataValues[i];
        hasTime = hasTime || _dataKeys[i] == "time";
    }
    if (!hasTime) parameters["time"] = Hooks::ServerTime ? Hooks::ServerTime() : int64_t{0};
    return nlohmann::ordered_json::array({_protocolName, std::move(parameters)});
}

engine::Routine ProtocolSimulatorManager::SendRoutine() {
    // Built once before the loop, so every send of a series carries the same time, however long
    // the series runs.
    const nlohmann::ordered_json command = BuildCommand();
    for (int32_t sent = 0; sent < _times; ++sent) {
        if (Hooks::Send) Hooks::Send(command);
        // The wait also follows the last send: with one send and an interval of 1, the panel
        // returns to idle a second after sending.
        co_await engine::WaitForSeconds(_interval);
    }
    SetCaption(GoCaption);
    _isSending = false;
}

// A stopped routine never reaches its own closing lines, so caption and flag are reset here.
void ProtocolSimulatorManager::Stop() {
    SetCaption(GoCaption);
    _isSending = false;
    StopAllRoutines();
}

void ProtocolSimulatorManager::SetCaption(const std::string& caption) {
    if (engine::Text* text = ButtonText.Get()) text->text = caption;
}
