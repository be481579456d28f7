#pragma once
// "change_nickname": the player's new nickname. The first rename is free, every later one costs the global
// settings' rename cost. Nothing changes before the reply; the reply writes the name, pays the cost unless the
// rename was free and counts the rename. Not stashed: a rename waits for its answer.
//
// Name lengths are counted in UTF-16 units, as the server limits them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class Cost;

class UserChangeNameCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "change_nickname";
    static constexpr int32_t NameExistingCode = 10047;  // the name is taken
    static constexpr int32_t NameLengthCode = 10048;    // shorter than the least or longer than the most units
    static constexpr int32_t NameMaxLimit = 24;
    static constexpr int32_t NameMinLimit = 3;

    // The cost is the rename cost of the global settings (none without them).
    UserChangeNameCommand(int64_t time, std::shared_ptr<::Data> data, std::string name, bool nickNameExisting);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    // The UTF-16 length of a UTF-8 text: 2 for a code point above U+FFFF, 1 for any other, and 1 for each byte
    // of a malformed sequence.
    static int32_t NameUnits(std::string_view text);
    // The longest prefix of whole code points that is at most `limit` units long.
    static std::string CutToUnits(std::string_view text, int32_t limit);

    const std::shared_ptr<const Cost> _inputData;
    const int32_t _nameMaxLimit = NameMaxLimit;
    const int32_t _nameMinLimit = NameMinLimit;
    const bool _nickNameExisting;
    const std::string _name;
};

// The rename cost of the global settings, or null.
std::shared_ptr<const Cost> ChangeNameCostSetting();

// The catalogue row (rebuilt from "time", "nickname" and "name_existing") and the typed builder from the time,
// the player state, the name and the taken flag.
void RegisterUserChangeNameCommand();
