/*
 * Runs a view's refresh on two flags worked off by RefreshPass: one asks for the model view to be
 * rebuilt, the other for the view to be drawn. OnEnable subscribes to DataChangeEvent before it
 * activates the model view, so a change announced during activation is already heard. Preloads
 * hold back the drawing but not the rebuild, and later passes look again until they have loaded.
 */
#include "ui/framework/ViewBase.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace {

// The node's path goes with the error, so a failing view among many can be found.
template <class F>
bool RunGuarded(const char* what, const engine::Node* node, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + " failed: " + e.what() + (node ? " (at " + node->Path() + ")" : ""));
    }
    // Reached only for exceptions derived from std::exception; others pass on to the caller.
    return false;
}

template <class List>
bool AllLoaded(const List& list) {
    // An empty list counts as loaded, so a view without preloads is drawn in the same pass.
    for (const auto& unit : list)
        if (!unit->Loaded) return false;
    return true;
}

}  // namespace

void ViewBaseComponent::RefreshOnFrameEnd() {
    _needRefresh = true;
    _modelViewNeedRefresh = true;
    if (_firstRefresh) {
        // Cleared before the pass, so a change announced from within it does not start a nested
        // one.
        _firstRefresh = false;
        RefreshPass();
    }
}

void ViewBaseComponent::ClearPreloadResources() {
    PreloadResourceUnits.clear();
    PreloadSpriteUnits.clear();
}

void ViewBaseComponent::AddPreloadTemplate(const std::string& address) {
    PreloadResourceUnits.push_back(
        std::make_shared<TemplateUnit>(address, this, AssetBundleManager::UnloadEnum::WithDelegator));
}

void ViewBaseComponent::AddPreloadSprite(const std::string& address) {
    PreloadSpriteUnits.push_back(
        std::make_shared<SpriteUnit>(address, this, AssetBundleManager::UnloadEnum::WithDelegator));
}

void ViewBaseComponent::OnCreate() { BaseModelView().Prepare(); }

void ViewBaseComponent::OnEnable() {
    _defaultDataShowed = false;
    _firstRefresh = true;
    _needTransFromDefaultToFormal = false;
    ModelViewBase& modelView = BaseModelView();
    // The token check keeps a repeated enable from adding a second handler.
    if (dataChangeToken_ == 0) dataChangeToken_ = modelView.DataChangeEvent.Add([this] { RefreshOnFrameEnd(); });
    modelView.Activate();
}

void ViewBaseComponent::OnDisable() {
    ModelViewBase& modelView = BaseModelView();
    modelView.Deactivate();
    modelView.DataChangeEvent.Remove(dataChangeToken_);
    dataChangeToken_ = 0;
    // Empty lists make the next activation prepare its preloads again; the AllLoad lists still
    // hold the old handles for OnDestroy.
    ClearPreloadResources();
}

void ViewBaseComponent::OnEndOfFrame() { RefreshPass(); }

void ViewBaseComponent::OnDestroy() {
    for (auto& unit : AllLoadResourceUnit) unit->Unload();
    for (auto& unit : AllLoadSpriteUnit) unit->Unload();
    AllLoadResourceUnit.clear();
    AllLoadSpriteUnit.clear();
}

void ViewBaseComponent::RefreshPass() {
    if (_modelViewNeedRefresh) {
        // A failure keeps the flag, so the next pass rebuilds again.
        if (!RunGuarded("UpdateInternalData", GetNode(), [this] { BaseModelView().UpdateInternalData(); })) return;
        _modelViewNeedRefresh = false;
    }
    if (!_needRefresh) return;
    if (PreloadResourceUnits.empty() && PreloadSpriteUnits.empty()) {
        PreparePreLoadResources();
        // Recorded before Load, so handles still loading at destruction are unloaded too.
        AllLoadResourceUnit.insert(AllLoadResourceUnit.end(), PreloadResourceUnits.begin(), PreloadResourceUnits.end());
        AllLoadSpriteUnit.insert(AllLoadSpriteUnit.end(), PreloadSpriteUnits.begin(), PreloadSpriteUnits.end());
        if (!PreloadResourceUnits.empty() || !PreloadSpriteUnits.empty()) {
            for (auto& unit : PreloadResourceUnits) unit->Load();
            for (auto& unit : PreloadSpriteUnits) unit->Load();
        }
    }
    if (AllLoaded(PreloadResourceUnits) && AllLoaded(PreloadSpriteUnits)) {
        // Set only once default content was shown; a view whose preloads were ready at once skips
        // the transition.
        if (_needTransFromDefaultToFormal) {
            _needTransFromDefaultToFormal = false;
            TransFromDefaultDataToRealData();
        }
        // A failure keeps _needRefresh, so the next pass tries again.
        if (RunGuarded("Refresh", GetNode(), [this] { Refresh(); })) _needRefresh = false;
        return;
    }
    if (!_defaultDataShowed) {
        _needTransFromDefaultToFormal = true;
        _defaultDataShowed = true;
        ShowDefaultData();
    }
}
