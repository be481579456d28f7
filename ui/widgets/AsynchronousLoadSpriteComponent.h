#pragma once
// Shows one sprite loaded by address on its image, or else on its sprite renderer. The load is bound to this
// component, so the sprite is released with it. With UsedInspectorPath the template's Path loads on the first
// frame.

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"

class AsynchronousLoadSpriteComponent : public engine::Component {
public:
    // Template data.
    bool UsedInspectorPath = false;
    std::string Path;
    // The targets; normally only one is set.
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;

    // Clears what is shown, then loads `path`; each sprite is shown as it arrives, so after several calls the
    // one that arrived last stays.
    void LoadSpriteByPath(const std::string& path);
    // Takes the sprite off both targets and hides their nodes.
    void UnloadResource();
    // The address of the sprite shown; none while nothing is.
    const std::optional<std::string>& ShownPath() const { return _path; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::optional<std::string> _path;
};
