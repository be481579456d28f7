#pragma once
// One entry of the forced pop-up queue: what the queue needs to decide when the entry may open (its class, its
// order within the class, its scene, its screen's template) and how it opens its screen. The queue preloads the
// template with LoadResource and opens the entry once ResourceReady holds.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "foundation/ResourceUnit.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "ui/forcepopup/GdsEnumForcedPopupType.h"

namespace engine {
class Node;
class Template;
}  // namespace engine

class AbstractPopInfo {
public:
    // Hears the opened screen's node, or null when the entry shows nothing; called exactly once per DoPop.
    using PopCallback = std::function<void(engine::Node*)>;
    using TemplateHandle = std::shared_ptr<ResourceUnit<engine::Template>>;

    // The preloaded screen template: no owner, released by UnLoadResource. Empty until LoadResource runs, and
    // for good when the kind names no template.
    TemplateHandle PopupTemplate;

    AbstractPopInfo() = default;
    AbstractPopInfo(const AbstractPopInfo&) = delete;
    AbstractPopInfo& operator=(const AbstractPopInfo&) = delete;
    virtual ~AbstractPopInfo();

    // Position within the list of its class; lower opens first.
    virtual int32_t Order() const = 0;
    virtual GdsEnumForcedPopupType ForcedPopupType() const = 0;
    // The only scene in which the entry may open.
    virtual SceneEnum PopScene() const = 0;
    virtual void DoPop(PopCallback callback) = 0;
    // The address of the screen's template; none when the entry names no template.
    virtual std::optional<std::string> GetPopupTemplatePath() const = 0;

    // Starts loading the template when the kind names one (a second call keeps the first handle).
    void LoadResource();
    // Releases the template handle, if there is one.
    void UnLoadResource();
    // True when there is no handle or its template has loaded.
    bool ResourceReady() const;
    // True when the template's load has failed: the entry never becomes ready.
    bool ResourceFailed() const { return _loadFailed && *_loadFailed; }

protected:
    // The registered template address of a screen; none for a screen the registry does not know.
    static std::optional<std::string> ScreenTemplatePath(std::string_view viewName);
    // Opens a screen through the UI manager (active, without popping the previous one) and hands its node to
    // the callback; null at once when there is no UI manager, null later when the screen's template fails.
    static void OpenScreen(const std::string& viewName, const std::any& param, PopCallback callback);

private:
    std::shared_ptr<bool> _loadFailed;
    EventToken _failToken = 0;
};
