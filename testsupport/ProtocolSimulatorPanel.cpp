/*
 * Builds the panel's nodes and inputs in code and wires them into the manager component, so that a
 * test can type a command with Fill and read the button's text with Caption. The constructor makes
 * the widgets first and the manager last, and keeps plain pointers to them for the other methods.
 */
#include "testsupport/ProtocolSimulatorPanel.h"

#include "foundation/devtools/ProtocolSimulatorManager.h"
#include "platform/engine/Scene.h"

namespace testsupport {

ProtocolSimulatorPanel::ProtocolSimulatorPanel(engine::Engine& engine, size_t dataFields) {
    engine::Scene* scene = engine.GetScene("Main");
    if (!scene) scene = engine.CreateScene("Main");
    Root = scene->CreateRoot("Panel");
    // The root stays inactive until the end, so the manager is only enabled once its fields are
    // assigned.
    Root->SetActive(false);
    auto input = [&](const std::string& name) { return Root->CreateChild(name)->AddComponent<engine::InputField>(); };
    engine::Node* go = Root->CreateChild("Go");
    auto* button = go->AddComponent<engine::Button>();
    Label = go->CreateChild("Label")->AddComponent<engine::Text>();
    Name = input("Name");
    for (size_t i = 0; i < dataFields; ++i) Data.push_back(input("Data" + std::to_string(i)));
    Interval = input("Interval");
    Times = input("Times");

    Manager = Root->AddComponent<ProtocolSimulatorManager>();
    Manager->Button = button;
    Manager->ButtonText = Label;
    Manager->ProtocolNameInputField = Name;
    for (engine::InputField* field : Data) Manager->ProtocolDataInputField.emplace_back(field);
    Manager->IntervalInputField = Interval;
    Manager->TimesInputField = Times;
    Root->SetActive(true);
}

void ProtocolSimulatorPanel::Fill(const std::string& name, const std::vector<std::string>& data,
                                  const std::string& interval, const std::string& times) {
    Name->SetText(name);
    // Runs over the inputs, not the data: with three inputs and one text, the other two are
    // cleared of an earlier Fill, and texts beyond the last input are dropped.
    for (size_t i = 0; i < Data.size(); ++i) Data[i]->SetText(i < data.size() ? data[i] : std::string());
    Interval->SetText(interval);
    Times->SetText(times);
}

std::string ProtocolSimulatorPanel::Caption() const { return Label->text; }

}  // namespace testsupport
