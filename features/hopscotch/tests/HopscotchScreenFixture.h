/*
 * Brings up the UI, its registered component types and the dice board screens on a test engine,
 * and gives tests short calls to drive them. A test puts a template into the content, opens the
 * screen by name and then finds, reads or taps parts by their path below the screen's node. The
 * lookups share one rule: a missing screen or part gives null or false and does not crash. Notices
 * raised meanwhile are gathered in a list.
 */
#pragma once
// The dice board dialogs on templates built in code over a UI on the engine harness, with the player connected
// to the loopback game server: open by name, tap by path, read texts and shown state.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/hopscotch/HopscotchCommands.h"
#include "features/hopscotch/HopscotchScreens.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace hopscotch_test {

class HopscotchScreenFixture : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // Static state outlives a fixture, so it is reset here and again in TearDown.
        AssetBundleManager::ResetStaticFields();
        // Component types and screens must be known before a template that names them is built or
        // a screen's path is looked up.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterHopscotchScreens();
        ui = std::make_unique<testsupport::UiFixture>(h);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        InstallViewHelperHooks();
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        // The mask is looked up beside the Base layer, under their common parent. Without one the
        // template stays unset and MaskShown returns false.
        if (engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask"))
            ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        // The handler captures this fixture, so the subscription is kept in a member and ended in
        // TearDown before the object goes away.
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
    }
    bool MaskShown() {
        engine::Component* mask = ui->Manager().CommonMaskTemplate.Get();
        return mask && mask->GetNode()->ActiveSelf();
    }
    // Undoes SetUp in reverse: the UI was built on the engine harness, so it must be destroyed
    // before the base takes that down.
    void TearDown() override {
        tips_.Reset();
        CommonNoticeTip::ResetStaticFields();
        ui.reset();
        AssetBundleManager::ResetStaticFields();
        RespondServerFixture::TearDown();
    }
    // The screen must already be registered, as the result of Find is used unchecked.
    void PutScreen(const std::string& name, const std::string& templateText) {
        h.Content().Put(std::string(ScreenRegistry::Find(name)->path), templateText);
    }
    // A failed assert leaves only this function, not the calling test, so callers check the result
    // of Screen before using it.
    void Open(const std::string& name, const std::any& param) {
        ui->Manager().ShowUi(name, param);
        ASSERT_TRUE(h.RunUntil([&] { return IsOpen(name); }, 20)) << name;
        h.StepFrames(3);
    }
    // Being in the stack is not enough: a screen still loading or hidden has no active node and
    // counts as closed.
    bool IsOpen(const std::string& name) const {
        if (!ui->Manager().CheckUiExistInStack(name)) return false;
        engine::Node* node = UiLayer::GetUiNode(name);
        return node && node->ActiveInHierarchy();
    }
    // Gives null for a closed screen even if its node still exists, and also when the node lacks a
    // T.
    template <class T>
    T* Screen(const std::string& name) {
        engine::Node* node = UiLayer::GetUiNode(name);
        return node && IsOpen(name) ? node->GetComponent<T>() : nullptr;
    }
    engine::Node* Part(const std::string& screen, const std::string& path) {
        engine::Node* node = UiLayer::GetUiNode(screen);
        return node ? node->Find(path) : nullptr;
    }
    bool Shown(const std::string& screen, const std::string& path) {
        engine::Node* node = Part(screen, path);
        return node && node->ActiveInHierarchy();
    }
    // False covers a missing part, a part without a Button and a disabled button alike.
    bool Interactable(const std::string& screen, const std::string& path) {
        engine::Node* node = Part(screen, path);
        auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }
    // Moves the game time on by one before each tap, so no two taps share a time. The path is
    // fixed to the Popup layer.
    void Tap(const std::string& screen, const std::string& path) {
        ++UserDataUpdateManager::Time;
        h.Tap("UiCanvas/Popup/" + screen + "/" + path);
        h.StepFrames(2);
    }

    std::unique_ptr<testsupport::UiFixture> ui;
    std::vector<std::string> tips;

private:
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace hopscotch_test
