#pragma once
// The common shape of a forced pop-up kind that opens one registered screen: its class, scene and order are
// fixed by the kind, its template is the screen's registered template, and DoPop opens the screen with the
// kind's parameter and forwards the opened screen's node. A kind that may show nothing overrides DoPop.

#include <any>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "net/CommandCatalogue.h"
#include "platform/engine/Log.h"
#include "ui/forcepopup/AbstractPopInfo.h"

class ScreenPopInfo : public AbstractPopInfo {
public:
    int32_t Order() const override { return _order; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return _type; }
    SceneEnum PopScene() const override { return _scene; }
    void DoPop(PopCallback callback) override { OpenScreen(_viewName, ScreenParam(), std::move(callback)); }
    std::optional<std::string> GetPopupTemplatePath() const override { return ScreenTemplatePath(_viewName); }

    // The screen that DoPop opens.
    const std::string& ViewName() const { return _viewName; }

protected:
    ScreenPopInfo(GdsEnumForcedPopupType type, SceneEnum scene, int32_t order, std::string viewName)
        : _type(type), _scene(scene), _order(order), _viewName(std::move(viewName)) {}

    // The parameter the screen is opened with; none by default.
    virtual std::any ScreenParam() const { return {}; }

    // Executes a feature's command built by wire name from (time, player data, args). A name without a builder,
    // or a builder of other arguments, is logged and executes nothing.
    template <class... Args>
    static void ExecuteCommand(std::string_view name, int64_t time, std::shared_ptr<Data> data, Args... args) {
        std::shared_ptr<AbstractCommand> command;
        try {
            command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, Args...>(name, time, std::move(data),
                                                                                        std::move(args)...);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ScreenPopInfo: ") + e.what());
            return;
        }
        if (!command) {
            engine::Log::Error("ScreenPopInfo: the command \"" + std::string(name) + "\" has no builder");
            return;
        }
        command->Execute();
    }

private:
    GdsEnumForcedPopupType _type;
    SceneEnum _scene;
    int32_t _order;
    std::string _viewName;
};
