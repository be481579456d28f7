/*
 * Stands for one command reply in the pop-up queue and opens a screen only when that reply is a
 * hero level-up. The wire name stored at construction decides both whether a template is named and
 * whether DoPop reads the reply data, so the two methods must keep testing the same name.
 */
#include "ui/forcepopup/ReconnectResultPopInfo.h"

#include "net/AbstractCommand.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroGrowthParams.h"

// A command without a name is stored as an empty text, which never matches LevelUpName, so the
// entry shows nothing.
ReconnectResultPopInfo::ReconnectResultPopInfo(const AbstractCommand& command, CommandChangeInfo replyData)
    : ReconnectResultPopInfo(command.Name().value_or(std::string()), std::move(replyData)) {}

ReconnectResultPopInfo::ReconnectResultPopInfo(std::string commandName, CommandChangeInfo replyData)
    : _commandName(std::move(commandName)), _replyData(std::move(replyData)) {}

std::optional<std::string> ReconnectResultPopInfo::GetPopupTemplatePath() const {
    if (_commandName != LevelUpName) return std::nullopt;
    return ScreenTemplatePath(ViewName);
}

// Calls back with null at once for another command or for reply data that yields no level-up
// parameter.
void ReconnectResultPopInfo::DoPop(PopCallback callback) {
    std::shared_ptr<HeroLevelUpOrAscendParam> param =
        _commandName == LevelUpName ? _replyData.As<HeroLevelUpOrAscendParam>() : nullptr;
    // The facade opens nothing without a UI manager and would then never call back.
    if (!param || !UiManager::Instance()) {
        if (callback) callback(nullptr);
        return;
    }
    ViewHelper::ShowHeroLevelUpViewAsync(ViewType::HeroLevelUp, param->HeroId, std::nullopt, nullptr, std::nullopt,
                                         param, false, [callback = std::move(callback)](engine::Node* node) {
                                             if (callback) callback(node);
                                         });
}
