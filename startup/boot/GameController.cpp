/*
 * Opens the loading view for the first scene. Creation and ReloadFinish share one path: FindRoot
 * settles the parent, then StartLoading instantiates the template under it, so that order has to
 * stay.
 */
#include "startup/boot/GameController.h"

#include <exception>

#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

void GameController::OnCreate() {
    instance_ = this;
    FindRoot();
    StartLoading();
}

void GameController::FindRoot() {
    // A parent that is already set wins over GameTransform.
    if (!_content) _content = GameTransform;
}

void GameController::StartLoading() {
    engine::Engine* engine = GetNode()->GetEngine();
    if (!engine) return;
    std::unique_ptr<engine::Template> view;
    try {
        view = engine->Assets().LoadResourceTemplate(LoadingViewPath);
    } catch (const std::exception& e) {
        engine::Log::Error("GameController: the loading template \"" + LoadingViewPath +
                           "\" cannot be opened: " + e.what());
        // Leaving here keeps the null view from being dereferenced below.
        return;
    }
    engine::Node* node = engine->Instantiate(*view, _content.Get());
    node->Rect().localScale = {1.0f, 1.0f, 1.0f};
    node->SetActive(true);
    node->SetSiblingIndex(0);
}

void GameController::ReloadFinish() {
    FindRoot();
    StartLoading();
}

void GameController::ResetStaticFields() {
    // Statics outlive the component, so a reset has to restore them by hand.
    PerformanceMode = true;
    instance_ = nullptr;
    EnterGameAction.Clear();
}
