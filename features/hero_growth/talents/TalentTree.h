#pragma once
// The scrolling talent tree of a hero: a column of layers of one or two points joined by paths, rebuilt from
// scratch at every SetData, then scrolled (by a routine on the main-thread runner, so it ends even when the
// screen hides) to the learnable layer or kept where it was.

#include <cstdint>
#include <string>
#include <vector>

#include "base/StringHash.h"
#include "features/hero_growth/talents/TalentItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/ui/Canvas.h"

class GdsTalentTree;
class HeroData;
class TalentItem;
class TalentPath;

class TalentTree : public engine::Component {
public:
    // The sprites looked up by name (the last part of the address): "Line<state>", "ItemBack<state>", the
    // points' icons and their "<icon>Inactive" forms.
    std::vector<engine::AssetRef> Sprites;
    engine::Ref<TalentItem> PointTemplate;
    engine::Ref<TalentPath> PathTemplate;
    engine::NodeRef PointRoot;
    engine::NodeRef PathRoot;
    // The scroll view's areas; the tree's own node is sized and its group made transparent.
    engine::NodeRef Viewport;
    engine::NodeRef Content;
    engine::Ref<engine::CanvasGroup> TreeGroup;
    // The first layer's position; later layers move by the (usually negative) deltas.
    engine::Vector2 StartPosition{0, -100};
    float MinDeltaY = -150;
    float MaxDeltaY = -200;
    float DeltaX = 120;
    float PendingYOffset = 0;

    // Keeps the tree, the hero and the stay mode and rebuilds.
    void SetData(const GdsTalentTree* tree, HeroData* hero, TalentStayEnum stay);

    const std::vector<engine::Ref<TalentItem>>& Points() const { return _points; }
    const std::vector<engine::Ref<TalentPath>>& Paths() const { return _paths; }
    // The sprite of that name; an empty address (logged) when the list has none.
    engine::AssetRef SpriteByName(const std::string& name);
    float TreeHeight() const { return _treeHeight; }

    static void RegisterType();

private:
    void Rebuild();
    // Waits a frame with the tree transparent for DelayStayAtPendingLayer, then scrolls unless stay is None.
    static engine::Routine ScrollRoutine(engine::Ref<TalentTree> tree, TalentStayEnum stay, float height,
                                         float yToScroll);

    const GdsTalentTree* _tree = nullptr;
    HeroData* _hero = nullptr;
    TalentStayEnum _stay = TalentStayEnum::None;
    std::vector<engine::Ref<TalentItem>> _points;
    std::vector<engine::Ref<TalentPath>> _paths;
    float _treeHeight = 0;
    // Built once from Sprites on first use.
    StringMap<engine::AssetRef> _spritesByName;
    bool _spritesIndexed = false;
};
