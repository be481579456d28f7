#pragma once
// The result of a command whose reply arrived while the client was reconnecting: only a hero level-up has a
// screen to show (the level-up result); every other reply shows nothing and names no template.

#include <string>

#include "net/CommandChangeInfo.h"
#include "ui/forcepopup/AbstractPopInfo.h"

class AbstractCommand;

class ReconnectResultPopInfo : public AbstractPopInfo {
public:
    static constexpr const char* LevelUpName = "hero_level_up";
    static constexpr const char* ViewName = "LevelUpOrAscendResultView";

    ReconnectResultPopInfo(const AbstractCommand& command, CommandChangeInfo replyData);
    // The command by its wire name.
    ReconnectResultPopInfo(std::string commandName, CommandChangeInfo replyData);

    int32_t Order() const override { return 0; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return GdsEnumForcedPopupType::ReconnectResult; }
    SceneEnum PopScene() const override { return SceneEnum::City; }
    void DoPop(PopCallback callback) override;
    std::optional<std::string> GetPopupTemplatePath() const override;

private:
    std::string _commandName;
    CommandChangeInfo _replyData;
};
