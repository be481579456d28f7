// Any text read as a battle log gives parsed commands or one of the parser's documented errors.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"

namespace {

// Parses one text; the documented errors are expected outcomes, anything else escapes and is a finding.
std::unique_ptr<AbstractBattleCommand> TryParse(const CommandsRecorder& recorder, int index) {
    try {
        return recorder.GetCommand(index);
    } catch (const FormatException&) {
    } catch (const OverflowException&) {
    } catch (const IndexOutOfRangeException&) {
    } catch (const ArgumentOutOfRangeException&) {
    } catch (const KeyNotFoundException&) {
        // A set-up naming a stage, troop or item the design tables lack (none are loaded here).
    } catch (const InvalidOperationException&) {
        // A set-up needing a design table that is not created.
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    const std::string text(reinterpret_cast<const char*>(data), size);
    CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
    recorder.FromString(text);
    if (recorder.ToString() != text) __builtin_trap();

    CommandsRecorder rewritten(BattleState::GetCommandFromStringFunc);
    for (int i = 0; i < recorder.CommandCount(); ++i) {
        if (auto command = TryParse(recorder, i)) rewritten.AddUserCommands(*command);
    }
    // What the parser accepted, written back, is again a readable log.
    for (int i = 0; i < rewritten.CommandCount(); ++i) TryParse(rewritten, i);
    return 0;
}
