#pragma once
// The set-up the tests of the screens that buy through the native store share: the loopback server, the engine
// harness with the UI layers and the common mask, the respond listener with the purchase routes, the server and
// held clocks at a fixed second, and the store's package name. A test registers its own commands and screens in
// RegisterTypes, adds its design data and templates after StoreScreenFixture::SetUp, and resets its own statics
// in ResetTypes, which runs once the screens are gone.

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "features/shop/billing/ChargeManager.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChargeManagerEvents.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/native/AndroidHelper.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace shop_test {

class StoreScreenFixture : public respond_test::RespondServerFixture {
protected:
    explicit StoreScreenFixture(int64_t now, std::string package = "pawnline.test")
        : Now(now), Package(std::move(package)) {}

    void SetUp() override {
        RespondServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        CommandCatalogue::Clear();
        RegisterTypes();
        RespondRoutes::Clear();
        RegisterPurchaseRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        ui = std::make_unique<testsupport::UiFixture>(h);
        ui->Manager().CommonMaskTemplate =
            ui->Layer(UiLayerEnum::Normal)->Parent()->Find("CommonMask")->AddComponent<CommonMask>();
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        Foundation::Utility::SetLocalServerDeltaTime(0);
        SetNow(Now);
        platform::AndroidHelper::Reset();
        PlatformAsync::packageName = Package;
    }

    void TearDown() override {
        ui.reset();
        h.StepFrames(1);
        ResetTypes();
        ChargeManager::Instance.reset();
        ChargeManagerEvents::ResetStaticFields();
        PlatformAsync::NativeCallbacks.clear();
        PlatformAsync::packageName.clear();
        GdsManager::IdSkuDictionary.clear();
        StartupHooks::Clear();
        platform::AndroidHelper::Reset();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        CommandCatalogue::Clear();
        MainThreadDelegateAction::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        Foundation::Utility::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        RespondServerFixture::TearDown();
    }

    // The test's commands and screens, registered into the emptied catalogue before the UI is built.
    virtual void RegisterTypes() = 0;
    // The test's own statics, reset after the screens are destroyed.
    virtual void ResetTypes() {}

    // The server clock and the held clock at second time.
    void SetNow(int64_t time) {
        UserDataUpdateManager::Time = time;
        h.Clock().SetUnixMillis(time * 1000);
    }

    const int64_t Now;
    const std::string Package;
    std::unique_ptr<testsupport::UiFixture> ui;
};

}  // namespace shop_test
