#include "ui/UiStartupHooks.h"

#include <memory>

#include "platform/engine/Log.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/UiManager.h"

void InstallUiStartupHooks() {
    StartupHooks::ViewHelperShowPreloadCommonDialogue =
        [](const std::string& title, const std::string& contents, const std::string& button0Contents,
           const std::optional<std::string>& button1Contents, bool showCloseBtn, std::function<void()> button0CallBack,
           std::function<void()> button1CallBack) {
            UiManager* manager = UiManager::Instance();
            if (!manager) {
                engine::Log::Error("PreloadCommonDialogue: no UI manager to open it");
                return false;
            }
            std::shared_ptr<UiViewParam> param = std::make_shared<CommonDialogueViewParam>(
                title, contents, button0Contents, button1Contents, std::move(button0CallBack),
                std::move(button1CallBack), showCloseBtn, false);
            manager->ShowUi("PreloadCommonDialogue", param, true, false, nullptr, nullptr, true);
            return true;
        };
    StartupHooks::UiManagerPopUi = [](const std::string& viewName, int32_t layer) {
        if (UiManager* manager = UiManager::Instance()) manager->PopUi(viewName, static_cast<UiLayerEnum>(layer));
    };
}
