#pragma once
// A player on the loopback game server with screens on the engine harness: the foundation and widget component
// types, a 1080x1920 screen with the UI layers, an empty sprite atlas and the server time on a manual clock; the
// tear-down undoes it with the response routes and texts a screen test may have set. A test's SetUp calls
// SetUpScreens first, then adds its types and rows and calls Connect.

#include <cstdint>
#include <memory>

#include "battle/flow/tests/FightServerFixture.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace fight_test {

class ScreenServerFixture : public FightServerFixture {
protected:
    void SetUpScreens(int64_t now) {
        FightServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui = std::make_unique<testsupport::UiFixture>(h);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        Foundation::Utility::SetClock(clock);
        SetNow(now);
    }
    // The pop-up layer's common mask, which `ViewHelper::ShowCommonMask` shows while a reply is awaited.
    void UseCommonMask() {
        mask = ui->Layer(UiLayerEnum::Popup)->Parent()->Find("CommonMask");
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    }
    // Replies routed by the given routes to a response listener on the scene, as the running client hears them.
    void ListenForResponses(void (*registerRoutes)()) {
        RespondRoutes::Clear();
        registerRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    }
    void TearDown() override {
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        ui.reset();
        Foundation::Utility::SetClock(nullptr);
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        FightServerFixture::TearDown();
        CommandCatalogue::Clear();
    }
    // The server time and the device clock at `now` seconds.
    void SetNow(int64_t now) {
        clock->SetUnixMillis(now * 1000);
        UserDataUpdateManager::Time = now;
    }
    // Server time and the clock move on by whole seconds, a frame each.
    void PassSecondsByFrames(int64_t seconds) {
        for (int64_t i = 0; i < seconds; ++i) {
            SetNow(UserDataUpdateManager::Time + 1);
            h.StepFrames(1);
        }
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<testsupport::UiFixture> ui;
    engine::Node* mask = nullptr;
};

}  // namespace fight_test
