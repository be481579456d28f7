/*
 * Connects start-up code to the UI through the function slots of StartupHooks, so that the callers
 * need only that table and not the UI headers. InstallUiStartupHooks fills the slots and has to
 * run before start-up code uses them. The lambdas look up the UI manager or view helper at each
 * call and not at installation, so installing does not need either to exist yet.
 */
#include "ui/UiStartupHooks.h"

#include <memory>

#include "platform/engine/Log.h"
#include "startup/boot/StartupHooks.h"
#include "startup/reload/ReloadManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

// Layers cross the hook table as plain integers and are cast back to UiLayerEnum below. If the two
// numbers drifted apart, a pop-up would be looked for on the wrong layer, so the build stops
// instead.
static_assert(StartupHooks::PopupLayer == static_cast<int32_t>(UiLayerEnum::Popup));

void InstallUiStartupHooks() {
    StartupHooks::ViewHelperShowPreloadCommonDialogue =
        [](const std::string& title, const std::string& contents, const std::string& button0Contents,
           const std::optional<std::string>& button1Contents, bool showCloseBtn, std::function<void()> button0CallBack,
           std::function<void()> button1CallBack) {
            UiManager* manager = UiManager::Instance();
            // Returning false tells the caller that no dialogue is open and that neither button
            // callback will come.
            if (!manager) {
                engine::Log::Error("PreloadCommonDialogue: no UI manager to open it");
                return false;
            }
            ViewHelper::ShowPreloadCommonDialogue(title, contents, button0Contents, button1Contents, showCloseBtn,
                                                  std::move(button0CallBack), std::move(button1CallBack));
            // A built-in template opens within the call; a missing one (logged) leaves nothing to wait for.
            return manager->CheckUiExistInStack("PreloadCommonDialogue");
        };
    StartupHooks::ViewHelperShowPreloadErrorDialogue =
        [](const std::string& title, const std::string& contents, const std::string& button0Contents,
           const std::optional<std::string>& button1Contents, bool showCloseBtn, std::function<void()> button0CallBack,
           std::function<void()> button1CallBack, bool showFAQBtn) {
            ViewHelper::ShowPreloadErrorDialogue(title, contents, button0Contents, button1Contents, showCloseBtn,
                                                 std::move(button0CallBack), std::move(button1CallBack), showFAQBtn);
        };
    StartupHooks::ViewHelperShowConfirmDialogT2 =
        [](const std::string& title, const std::string& info, std::function<void()> confirmCall,
           std::function<void()> cancelCall, bool showCloseBtn, const std::string& confirmBtnText,
           const std::optional<std::string>& cancelBtnText) {
            ViewHelper::ShowConfirmDialogT2(title, info, std::move(confirmCall), std::move(cancelCall), showCloseBtn,
                                            confirmBtnText, cancelBtnText);
        };
    StartupHooks::ReloadManagerReload = &ReloadManager::Reload;
    StartupHooks::UiManagerPopUi = [](const std::string& viewName, int32_t layer) {
        // Without a manager there is nothing to close, so this stays silent, whereas ShowUi below
        // logs an error because a view the caller wanted is not shown.
        if (UiManager* manager = UiManager::Instance()) manager->PopUi(viewName, static_cast<UiLayerEnum>(layer));
    };
    StartupHooks::UiManagerShowUi = [](const std::string& viewName, std::any param) {
        UiManager* manager = UiManager::Instance();
        if (!manager) {
            engine::Log::Error("ShowUi: no UI manager to open \"" + viewName + "\"");
            return;
        }
        manager->ShowUi(viewName, param);
    };
    // The return type is spelled out so that the ViewHelper pointer becomes an engine::Component
    // pointer here, where the full class is known.
    StartupHooks::ViewHelperInstance = []() -> engine::Component* { return ViewHelper::Instance(); };
    StartupHooks::ViewHelperLoadNoneDestroyedRoutine = &ViewHelper::LoadNoneDestroyedRoutine;
    StartupHooks::ViewHelperCallHelpShift = &ViewHelper::CallHelpShift;
    StartupHooks::UiManagerNormalLayerViewCount = [] {
        UiManager* manager = UiManager::Instance();
        // No manager reads the same as no open views, so callers cannot tell the two apart by the
        // count.
        return manager ? manager->NormalLayerViewCount() : 0;
    };
}
