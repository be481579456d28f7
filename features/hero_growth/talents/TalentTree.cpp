/*
 * Draws the talent tree from copies of a point template and a line template, then scrolls to the
 * layer that matters. Rebuild gets the model from TalentModelView, installs the sprite getters,
 * destroys the old nodes, and places the new points layer by layer, joining each to the layer
 * above. The getters are static and shared by all points and lines, so the tree rebuilt last
 * supplies the sprites. Scrolling comes last, in a routine, because it needs the finished height.
 */
#include "features/hero_growth/talents/TalentTree.h"

#include <algorithm>
#include <cmath>

#include "features/hero_growth/talents/TalentItem.h"
#include "features/hero_growth/talents/TalentModelView.h"
#include "features/hero_growth/talents/TalentPath.h"
#include "foundation/MainThreadDelegateAction.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "player/HeroData.h"

namespace {

// The name of a sprite: its address after the last "/".
std::string SpriteName(const engine::AssetRef& sprite) {
    const size_t slash = sprite.address.rfind('/');
    return slash == std::string::npos ? sprite.address : sprite.address.substr(slash + 1);
}

// A copy of a template under parent, active and at unit scale.
template <class T>
T* MakeFrom(const engine::Ref<T>& templ, engine::Node* parent, std::string name) {
    const T* source = templ.Get();
    engine::Engine* engine = engine::Engine::Current();
    // Null when the template, engine or parent is missing; Rebuild then leaves out that point or
    // line.
    if (!source || !engine || !parent) return nullptr;
    engine::Node* node = engine->Instantiate(*source->GetNode(), parent, std::move(name));
    if (!node) return nullptr;
    node->SetActive(true);
    node->Rect().localScale = {1, 1, 1};
    return node->GetComponent<T>();
}

}  // namespace

engine::AssetRef TalentTree::SpriteByName(const std::string& name) {
    if (!_spritesIndexed) {
        // The index is built once, on the first lookup, so later changes to Sprites are not seen.
        // Of two sprites with the same name the first is kept.
        for (const engine::AssetRef& sprite : Sprites) _spritesByName.try_emplace(SpriteName(sprite), sprite);
        _spritesIndexed = true;
    }
    auto it = _spritesByName.find(name);
    if (it != _spritesByName.end()) return it->second;
    engine::Log::Error("TalentTree: no sprite named " + name);
    return {};
}

// A null tree or hero is allowed: the model is then empty and Rebuild just clears what was drawn.
void TalentTree::SetData(const GdsTalentTree* tree, HeroData* hero, TalentStayEnum stay) {
    _tree = tree;
    _hero = hero;
    _stay = stay;
    Rebuild();
}

void TalentTree::Rebuild() {
    TalentModelView::TreeModel model;
    if (_tree && _hero) model = TalentModelView::BuildTree(*_tree, *_hero);

    // The getters hold the tree weakly: a getter outliving its tree gives no sprite.
    const engine::Ref<TalentTree> self(this);
    // Has to be set before the loop below, because TalentPath::SetData asks for its sprite at
    // once.
    TalentPath::SpriteGetter = [self](TalentStatusEnum status) {
        TalentTree* tree = self.Get();
        return tree ? tree->SpriteByName(std::string("Line") + TalentStatusName(status)) : engine::AssetRef{};
    };
    TalentItem::IconSpriteGetter = [self](const TalentItemData& data) {
        TalentTree* tree = self.Get();
        if (!tree || !data.GdsTalentPoint) return engine::AssetRef{};
        const bool inactive = data.TalentStatusEnum == TalentStatusEnum::Inactive;
        // Only the Inactive state has an icon of its own: "Fire" becomes "FireInactive", while the
        // other states share "Fire".
        return tree->SpriteByName(data.GdsTalentPoint->Icon + (inactive ? "Inactive" : ""));
    };
    TalentItem::BackgroundSpriteGetter = [self](const TalentItemData& data) {
        TalentTree* tree = self.Get();
        return tree ? tree->SpriteByName(std::string("ItemBack") + TalentStatusName(data.TalentStatusEnum))
                    : engine::AssetRef{};
    };

    engine::Engine* engine = engine::Engine::Current();
    // A point that is already gone gives null here and is skipped.
    for (auto& point : _points)
        if (TalentItem* item = point.Get(); item && engine) engine->Destroy(item->GetNode());
    for (auto& path : _paths)
        if (TalentPath* line = path.Get(); line && engine) engine->Destroy(line->GetNode());
    _points.clear();
    _paths.clear();

    float x = StartPosition.x;
    float y = StartPosition.y;
    float yToScroll = 0;
    std::vector<TalentItem*> above;
    for (size_t k = 0; k < model.size(); ++k) {
        const std::vector<TalentItemData>& layer = model[k];
        if (layer.empty() || layer.size() > 2)
            engine::Log::Error("TalentTree: layer " + std::to_string(k) + " has " + std::to_string(layer.size()) +
                               " points");
        std::vector<TalentItem*> placed;
        for (size_t i = 0; i < layer.size() && i < 2; ++i) {
            TalentItemSelectEnum join = TalentItemSelectEnum::All;
            float px = x;
            if (layer.size() == 2) {
                join = i == 0 ? TalentItemSelectEnum::Left : TalentItemSelectEnum::Right;
                // Two points stand either side of the centre line: with x = 0 and DeltaX = 100
                // they are at -100 and 100.
                px = i == 0 ? x - DeltaX : x + DeltaX;
            }
            TalentItem* item =
                MakeFrom(PointTemplate, PointRoot.Get(), "Point" + std::to_string(k) + "_" + std::to_string(i));
            if (!item) continue;
            item->GetNode()->Rect().anchoredPosition = {px, y};
            item->SetData(layer[i]);
            _points.emplace_back(item);
            placed.push_back(item);
            const TalentStatusEnum status = layer[i].TalentStatusEnum;
            // Later layers overwrite earlier ones, so the lowest Pending layer wins. In a fully
            // learned tree it is the last layer, and with neither the value stays 0.
            if (status == TalentStatusEnum::Pending || (status == TalentStatusEnum::Selected && k + 1 == model.size()))
                yToScroll = y;
            if (above.empty()) continue;
            std::vector<TalentItem*> joined;
            // A single point joins every point above it; of a pair, the left joins the first above
            // and the right the last. Two over two therefore gives two parallel lines, and one
            // over two a fork from the same point.
            if (join == TalentItemSelectEnum::All) joined = above;
            if (join == TalentItemSelectEnum::Left) joined = {above.front()};
            if (join == TalentItemSelectEnum::Right) joined = {above.back()};
            for (TalentItem* upper : joined) {
                TalentPath* path = MakeFrom(
                    PathTemplate, PathRoot.Get(),
                    "Path" + std::to_string(k) + "_" + std::to_string(i) + "_" + std::to_string(_paths.size()));
                if (!path) continue;
                path->SetData(*upper, *item);
                _paths.emplace_back(path);
            }
        }
        // Layers with equally many points are MaxDeltaY apart, others MinDeltaY: sizes 1, 2, 2, 1
        // use Min, Max, Min.
        if (k + 1 < model.size()) y += model[k + 1].size() == layer.size() ? MaxDeltaY : MinDeltaY;
        // An empty layer leaves this empty too, so the layer after it gets no lines.
        above = std::move(placed);
    }

    const engine::Node* viewport = Viewport.Get();
    const engine::Rect view = viewport ? viewport->Rect().GetRect() : engine::Rect{};
    // Adding the start once more leaves the same margin below the last layer as above the first: a
    // start of -100 and a last layer at -700 give 800.
    _treeHeight = std::fabs(y + StartPosition.y);
    engine::RectTransform& rect = GetNode()->Rect();
    rect.sizeDelta = {view.width, _treeHeight};
    if (auto* layout = GetNode()->GetComponent<engine::LayoutElement>()) layout->preferredHeight = _treeHeight;

    // The shared runner is preferred to this component, so that the routine can finish, and
    // restore the alpha, even if the tree is hidden meanwhile.
    engine::Component* runner = MainThreadDelegateAction::Instance();
    if (!runner) runner = this;
    runner->StartRoutine(ScrollRoutine(self, _stay, _treeHeight, yToScroll));
}

engine::Routine TalentTree::ScrollRoutine(engine::Ref<TalentTree> tree, TalentStayEnum stay, float height,
                                          float yToScroll) {
    if (stay == TalentStayEnum::DelayStayAtPendingLayer) {
        // Invisible for the one frame of waiting, so the tree is not seen at its old scroll
        // position.
        if (engine::CanvasGroup* group = tree ? tree->TreeGroup.Get() : nullptr) group->alpha = 0;
        co_await engine::NextFrame{};
    }
    // Looked up again after the wait, as the tree may have been destroyed in that frame.
    TalentTree* self = tree.Get();
    if (!self) co_return;
    if (stay != TalentStayEnum::None) {
        if (engine::Node* content = self->Content.Get()) {
            const engine::Node* viewport = self->Viewport.Get();
            const float viewHeight = viewport ? viewport->Rect().GetRect().height : 0;
            // Centres the chosen layer in the viewport. With offset 0, a layer at -900, a view of
            // 600 and a height of 1500, b is 600; a layer at -1400 gives 1100, cut to the limit of
            // 900. A tree shorter than the view has limit 0 and stays at the top.
            const float b = self->PendingYOffset - yToScroll - viewHeight / 2;
            content->Rect().anchoredPosition.y = std::clamp(b, 0.0f, std::max(0.0f, height - viewHeight));
        }
    }
    // Reached for None as well, which leaves the scroll position alone but still makes the tree
    // visible.
    if (engine::CanvasGroup* group = self->TreeGroup.Get()) group->alpha = 1;
}

void TalentTree::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find("TalentTree")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<TalentTree>("TalentTree", engine::PhaseNone);
    engine::AddField(type, "Sprites", &TalentTree::Sprites);
    engine::AddField(type, "PointTemplate", &TalentTree::PointTemplate);
    engine::AddField(type, "PathTemplate", &TalentTree::PathTemplate);
    engine::AddField(type, "PointRoot", &TalentTree::PointRoot);
    engine::AddField(type, "PathRoot", &TalentTree::PathRoot);
    engine::AddField(type, "Viewport", &TalentTree::Viewport);
    engine::AddField(type, "Content", &TalentTree::Content);
    engine::AddField(type, "TreeGroup", &TalentTree::TreeGroup);
    engine::AddField(type, "StartPosition", &TalentTree::StartPosition);
    engine::AddField(type, "MinDeltaY", &TalentTree::MinDeltaY);
    engine::AddField(type, "MaxDeltaY", &TalentTree::MaxDeltaY);
    engine::AddField(type, "DeltaX", &TalentTree::DeltaX);
    engine::AddField(type, "PendingYOffset", &TalentTree::PendingYOffset);
}
