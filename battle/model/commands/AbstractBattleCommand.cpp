#include "battle/model/commands/AbstractBattleCommand.h"

#include <cstring>
#include <typeinfo>

#include "base/Exceptions.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"

namespace {

// The owner of the running battle; AbstractBattleCommand::running_ mirrors it.
std::shared_ptr<BattleData>& InstalledBattleData() {
    static std::shared_ptr<BattleData> current;
    return current;
}

}  // namespace

std::string AbstractBattleCommand::ToString() const { return JoinText(CommandName(), CommandParams()); }

std::string AbstractBattleCommand::JoinText(std::string_view name, const ParamList& params) {
    size_t length = name.size();
    for (const std::string& param : params) length += 1 + param.size();
    // Made once at its full length, every character a separator, then the name and each parameter written over
    // it in place: the set-up's text runs to hundreds of characters, and most commands' parameters are a few
    // digits, copied byte by byte rather than through a call each.
    std::string text(length, ParamSeparateChar);
    char* out = text.data();
    const auto put = [&out](std::string_view part) {
        if (part.size() <= 8) {
            for (const char c : part) *out++ = c;
        } else {
            std::memcpy(out, part.data(), part.size());
            out += part.size();
        }
    };
    put(name);
    for (const std::string& param : params) {
        ++out;  // the separator
        put(param);
    }
    return text;
}

BattleEventResponseEnum AbstractBattleCommand::GetNotAutoEventResponseEnum() const {
    throw InvalidOperationException("The command \"" + CommandName() + "\" has no rule check.");
}

void AbstractBattleCommand::ResetLogForSetUp(const AbstractBattleCommand& command) {
    if (typeid(command) == typeid(GateInitCommand)) BattleData().EnsureCommandsRecorder().Reset();
}

void AbstractBattleCommand::RecordLog(const AbstractBattleCommand& command) {
    if (!BattleState::TrialRunning()) BattleData().EnsureCommandsRecorder().AddUserCommands(command);
}

BattleData& AbstractBattleCommand::InstallFirstBattleData() {
    std::shared_ptr<::BattleData>& installed = InstalledBattleData();
    if (!installed) installed = std::make_shared<::BattleData>();
    running_ = installed.get();
    return *running_;
}

std::shared_ptr<BattleData> AbstractBattleCommand::SharedBattleData() {
    InstallFirstBattleData();
    return InstalledBattleData();
}

void AbstractBattleCommand::SetBattleData(std::shared_ptr<::BattleData> battleData) {
    // An absent battle would be walked by the next command; an empty one stands in for it.
    std::shared_ptr<::BattleData>& installed = InstalledBattleData();
    installed = battleData ? std::move(battleData) : std::make_shared<::BattleData>();
    running_ = installed.get();
}

AbstractBattleCommand::BattleEventHook& AbstractBattleCommand::FirstBattleEvent() {
    static BattleEventHook hook;
    event_ = &hook;
    return hook;
}

void AbstractBattleCommand::PostEvent(const std::string& eventName, const std::any& eventParams) {
    BattleEvent().Invoke(eventName, eventParams);
}

void AbstractBattleCommand::ResetStaticFields() {
    BattleEvent().Clear();
    soleObserverReads_ = nullptr;
}
