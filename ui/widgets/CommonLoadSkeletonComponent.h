#pragma once
// Shows the UI skeleton of a hero or a titan: loads the skeleton's template by address, shows a blurred still
// picture in its place until the template has loaded, then places an instance under SkeletonContent. Every
// handle it makes is kept until the component is destroyed, so showing a skeleton again needs no load and no
// placeholder. A new load and DisplayAll return it to idle first, so only the last request places a skeleton.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/ResourceUnit.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"

class CommonLoadSkeletonComponent : public engine::Component {
public:
    // Where the placeholder shows: the image when set, else the sprite renderer.
    engine::Ref<engine::Image> VagueSkeletonImage;
    engine::Ref<engine::SpriteRenderer> VagueSkeletonSpriteRenderer;
    engine::NodeRef SkeletonContent;
    engine::NodeRef SkeletonObj;
    // Called after a skeleton has been placed.
    std::function<void()> FinishLoad;

    // Either address may be missing (or empty): without a skeleton nothing is placed.
    void LoadSkeletonByPath(const std::optional<std::string>& skeletonPath,
                            const std::optional<std::string>& vaguePath);
    // Missing ids raise the table's not-found error before anything changes.
    void LoadHeroUiSkeleton(std::string_view heroBaseId, bool showVague);
    void LoadTitanUiSkeleton(std::string_view monsterBaseId, bool showVague, bool isBattle);
    // Stops the running load, hides the placeholder and destroys the placed instance.
    void DisplayAll();

    bool IsLoading() const { return _loadRoutine.IsRunning(); }
    // Addresses of the handles kept (skeletons, placeholders).
    size_t SkeletonHandleCount() const { return _skeletonDic.size(); }
    size_t VagueHandleCount() const { return _vagueDic.size(); }

protected:
    void OnDestroy() override;

private:
    using TemplateUnit = ResourceUnit<engine::Template>;
    using SpriteUnit = ResourceUnit<engine::Sprite>;

    engine::Routine LoadRoutine(TemplateUnit* skeleton, SpriteUnit* vague);
    // Each handle is asked to load once, so its one reference is what Unload releases.
    template <typename Unit>
    void StartLoad(Unit& unit);
    void HideVague();

    std::map<std::string, std::unique_ptr<TemplateUnit>> _skeletonDic;
    std::map<std::string, std::unique_ptr<SpriteUnit>> _vagueDic;
    engine::RoutineHandle _loadRoutine;
};
