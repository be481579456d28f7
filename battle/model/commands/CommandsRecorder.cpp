/*
 * Keeps the log as one character buffer and a list of end offsets, so reading a command is a slice
 * and parsing waits until GetCommand calls the function given at construction. Appending writes
 * behind _length and then records the new end; FromString rebuilds both from a stored log. Views
 * from CommandString point into the buffer and hold only until the log is next changed.
 */
#include "battle/model/commands/CommandsRecorder.h"

#include <algorithm>
#include <cstddef>

#include "base/Exceptions.h"
#include "battle/model/commands/AbstractBattleCommand.h"

CommandsRecorder::CommandsRecorder(CommandParser getCommandFromStringFunc)
    : _getCommandFromStringFunc(std::move(getCommandFromStringFunc)) {}

void CommandsRecorder::AddUserCommands(const AbstractBattleCommand& abstractCommand) {
    // A battle logs a few dozen commands: room for them at once rather than growing the log step by step.
    if (_ends.capacity() == 0) _ends.reserve(ExpectedCommands);
    const size_t separator = _ends.empty() ? 0 : 1;
    if (_text.size() - _length < separator + AbstractBattleCommand::ShortTextChars)
        Reserve(separator + AbstractBattleCommand::ShortTextChars);
    // Taken after Reserve, which may move the buffer. For the first command the separator width is
    // 0, so its text overwrites the '#' written here.
    char* const at = _text.data() + _length;
    *at = SeparateChar;
    if (const char* end = abstractCommand.WriteShortText(at + separator)) {
        _length = static_cast<size_t>(end - _text.data());
    } else {
        // _length has not moved yet, so anything the short attempt wrote is simply overwritten.
        const std::string text = abstractCommand.ToString();
        Reserve(separator + text.size());
        _text[_length] = SeparateChar;
        std::copy(text.begin(), text.end(), _text.begin() + static_cast<std::ptrdiff_t>(_length + separator));
        _length += separator + text.size();
    }
    _ends.push_back(_length);
}

void CommandsRecorder::Reserve(size_t chars) {
    if (_text.size() - _length >= chars) return;
    // With 1024 characters of room, 1000 used and 100 wanted, this grows to 2048.
    _text.resize(std::max({ExpectedChars, _text.size() * 2, _length + chars}));
}

std::string_view CommandsRecorder::CommandString(size_t index) const {
    const size_t begin = index == 0 ? 0 : _ends[index - 1] + 1;
    return std::string_view(_text.data() + begin, _ends[index] - begin);
}

std::vector<std::string> CommandsRecorder::CommandStrings() const {
    std::vector<std::string> texts;
    texts.reserve(_ends.size());
    for (size_t i = 0; i < _ends.size(); ++i) texts.emplace_back(CommandString(i));
    return texts;
}

std::unique_ptr<AbstractBattleCommand> CommandsRecorder::GetCommand(int index) const {
    if (index < 0 || index >= CommandCount()) {
        throw ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of "
            "the collection.",
            "index");
    }
    return _getCommandFromStringFunc(CommandString(static_cast<size_t>(index)));
}

void CommandsRecorder::FromString(std::string_view commandString) {
    // Every piece is kept, so a text without '#' (the empty text too) is one entry.
    _text.assign(commandString);
    _length = _text.size();
    _ends.clear();
    // "a##b" gives the ends 1, 2 and 4: three commands, the middle one empty.
    for (size_t at = _text.find(SeparateChar); at != std::string::npos; at = _text.find(SeparateChar, at + 1))
        _ends.push_back(at);
    _ends.push_back(_length);
}
