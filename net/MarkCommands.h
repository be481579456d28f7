#pragma once
// The small marking and switching commands: the seen-mark of heroes, troops, items, equipment, arena records
// and battle logs ("change_flag", stashed), the toad package hint ("change_hint"), the broadcast banner
// ("set_broadcast_switch") and the game language report ("change_game_language", stashed).

#include <cstdint>
#include <string>
#include <vector>

#include "net/AbstractUserCommand.h"

enum class BagRedPointTypeEnum : int32_t { Item = 0, Troop = 1, Hero = 2, ArenaRecord = 3, Equipment = 4, BattleReplayLog = 5 };
enum class SingleHintType : int32_t { Toad = 0 };

class ChangeFlagCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "change_flag";

    ChangeFlagCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> ids,
                      BagRedPointTypeEnum type, int32_t flag, bool all);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    // Sets the flag of each listed record the player holds (ids not held are skipped); battle logs with all
    // mark every cached log and clear the unread count. A type outside the enumeration is an
    // ArgumentOutOfRangeException.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    std::vector<std::string> _ids;
    BagRedPointTypeEnum _type;
    int32_t _flag = 0;
    bool _all = false;
};

class ChangeHintCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "change_hint";
    // Anything but switching a held toad package's hint off.
    static constexpr int32_t NotAllowed = 3;

    ChangeHintCommand(int64_t time, std::shared_ptr<::Data> data, SingleHintType type, bool hint)
        : AbstractUserCommand(time, std::move(data)), _type(type), _hint(hint) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    SingleHintType _type;
    bool _hint = false;
};

class BroadcastIsCloseCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "set_broadcast_switch";

    BroadcastIsCloseCommand(int64_t time, std::shared_ptr<::Data> data, bool close)
        : AbstractUserCommand(time, std::move(data)), _close(close) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    // The change information is the new value.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // The reply raises no event at all.
    void ResponseProcess(const nlohmann::ordered_json*) override {}
    using AbstractCommand::ResponseProcess;

private:
    bool _close = false;
};

class ChangeLanguageCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "change_game_language";

    ChangeLanguageCommand(int64_t time, std::shared_ptr<::Data> data, int32_t newLanguage, int32_t oldLanguage)
        : AbstractUserCommand(time, std::move(data)), _newLanguage(newLanguage), _oldLanguage(oldLanguage) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

    int32_t NewLanguage() const { return _newLanguage; }
    int32_t OldLanguage() const { return _oldLanguage; }

private:
    int32_t _newLanguage = 0;
    int32_t _oldLanguage = 0;
};
