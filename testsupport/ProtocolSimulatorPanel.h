#pragma once
// The developer panel that sends hand-written commands, built in code on a scene root "Panel": the button
// "Panel/Go" with its caption, the name input "Panel/Name", the data inputs "Panel/Data0" .. and the inputs
// "Panel/Interval" and "Panel/Times". The panel is enabled when built.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

class ProtocolSimulatorManager;

namespace testsupport {

struct ProtocolSimulatorPanel {
    ProtocolSimulatorPanel(engine::Engine& engine, size_t dataFields);

    // Fills the inputs, data in order (the rest left empty).
    void Fill(const std::string& name, const std::vector<std::string>& data, const std::string& interval,
              const std::string& times);
    std::string Caption() const;

    engine::Node* Root = nullptr;
    ProtocolSimulatorManager* Manager = nullptr;
    engine::Text* Label = nullptr;
    engine::InputField* Name = nullptr;
    std::vector<engine::InputField*> Data;
    engine::InputField* Interval = nullptr;
    engine::InputField* Times = nullptr;
};

}  // namespace testsupport
