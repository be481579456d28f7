/*
 * Connects the city's classes to the engine and to code that must not depend on them directly.
 * RegisterCityTypes tells the component registry how to create each component and which named
 * fields it has, then adds the static resets. InstallCityHooks fills function slots in the
 * start-up and jump facades with lambdas that turn a general view pointer back into a
 * BuildingView.
 */
#include "features/buildings/city/CityTypes.h"

#include <typeindex>

#include "features/buildings/city/AdsTowerBubbleView.h"
#include "features/buildings/city/BackgroundClick.h"
#include "features/buildings/city/BuildingActionListener.h"
#include "features/buildings/city/BuildingCollectButtonView.h"
#include "features/buildings/city/BuildingPopupUiView.h"
#include "features/buildings/city/BuildingUpgradeLevelView.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/city/BuildingWorkProgressView.h"
#include "features/buildings/city/CityCamera.h"
#include "features/buildings/city/LockAreaView.h"
#include "features/buildings/city/MovingBuildingView.h"
#include "features/buildings/city/TileView.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/ui/Clickable.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/JumpTargets.h"
#include "ui/widgets/ShowTimeText.h"

// A component's field is bound by a text name and a member pointer. The compiler checks the
// pointer but not the text, so renaming a member leaves the name as it was and a typing error in
// the text goes unnoticed by the compiler.
void RegisterCityTypes() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // Once per process, by the type itself: a stand-in registered under the name (a test's) is replaced.
    if (!registry.Find(std::type_index(typeid(BuildingView)))) {
        // BuildingView also asks for the update phase, unlike the other components registered in
        // this block. Its registration doubles as the marker for the whole block: once it is
        // found, none of the types below are registered again.
        auto& building = registry.Register<BuildingView>("BuildingView", engine::PhaseUpdate | engine::PhaseEndOfFrame);
        AddField(building, "UpgradeFinishEffectTransform", &BuildingView::UpgradeFinishEffectTransform);
        AddField(building, "Clickable", &BuildingView::Clickable);
        AddField(building, "PopupTransform", &BuildingView::PopupTransform);
        AddField(building, "UpgradeProgressTransform", &BuildingView::UpgradeProgressTransform);
        AddField(building, "CollectButtonTransform", &BuildingView::CollectButtonTransform);
        AddField(building, "BuildingUpgradeLevelView", &BuildingView::BuildingUpgradeLevelView);
        AddField(building, "RendererArray", &BuildingView::RendererArray);
        AddField(building, "UserDataCommandTypeEnums", &BuildingView::UserDataCommandTypeEnums);

        auto& tile = registry.Register<TileView>("TileView", engine::PhaseEndOfFrame);
        // TileView::OnCreate turns this number into the text it compares with a building's Pos, so
        // it has to be set before then. A tile with 12 looks for the record whose Pos is "12".
        AddField(tile, "Position", &TileView::Position);

        auto& lock = registry.Register<LockAreaView>("LockAreaView", engine::PhaseEndOfFrame);
        // The order of this list matters, because LockAreaView compares each index with the
        // highest unlocked area index.
        AddField(lock, "LockAreaNodes", &LockAreaView::LockAreaNodes);

        auto& progress =
            registry.Register<BuildingWorkProgressView>("BuildingWorkProgressView", engine::PhaseEndOfFrame);
        AddField(progress, "WorkProgress", &BuildingWorkProgressView::WorkProgress);
        AddField(progress, "ShowTimeText", &BuildingWorkProgressView::ShowTimeText);
        // BuildingWorkProgressView::OnCreate passes this list to its model as the kinds of user
        // data change to listen to.
        AddField(progress, "UserDataCommandTypeEnums", &BuildingWorkProgressView::UserDataCommandTypeEnums);
        AddField(progress, "Builder", &BuildingWorkProgressView::Builder);
        AddField(progress, "BuilderNum", &BuildingWorkProgressView::BuilderNum);

        auto& level = registry.Register<BuildingUpgradeLevelView>("BuildingUpgradeLevelView", engine::PhaseEndOfFrame);
        AddField(level, "DescriptionNode", &BuildingUpgradeLevelView::DescriptionNode);
        AddField(level, "LevelText", &BuildingUpgradeLevelView::LevelText);
        AddField(level, "DescText", &BuildingUpgradeLevelView::DescText);
        AddField(level, "DescOutlineTexts", &BuildingUpgradeLevelView::DescOutlineTexts);
        AddField(level, "UserDataCommandTypeEnums", &BuildingUpgradeLevelView::UserDataCommandTypeEnums);
        AddField(level, "CanUpgradeMarker", &BuildingUpgradeLevelView::CanUpgradeMarker);
        AddField(level, "Background", &BuildingUpgradeLevelView::Background);
        AddField(level, "CanLevelUpSprite", &BuildingUpgradeLevelView::CanLevelUpSprite);
        AddField(level, "CommonSprite", &BuildingUpgradeLevelView::CommonSprite);

        auto& popup = registry.Register<BuildingPopupUiView>("BuildingPopupUiView", engine::PhaseEndOfFrame);
        // Registers the interface beside the concrete type, so that the popup can be known to the
        // registry as an IGuideHandler too.
        engine::AddInterface<IGuideHandler>(popup, "IGuideHandler");
        AddField(popup, "NameText", &BuildingPopupUiView::NameText);
        AddField(popup, "LevelText", &BuildingPopupUiView::LevelText);
        AddField(popup, "ButtonTemplate", &BuildingPopupUiView::ButtonTemplate);
        AddField(popup, "ButtonParent", &BuildingPopupUiView::ButtonParent);
        AddField(popup, "Shadow", &BuildingPopupUiView::Shadow);
        AddField(popup, "UserDataCommandTypeEnums", &BuildingPopupUiView::UserDataCommandTypeEnums);

        auto& button = registry.Register<BuildingPopupButton>("BuildingPopupButton", engine::PhaseNone);
        AddField(button, "Label", &BuildingPopupButton::Label);
        AddField(button, "Icon", &BuildingPopupButton::Icon);
        AddField(button, "Button", &BuildingPopupButton::Button);
        AddField(button, "NumberBadge", &BuildingPopupButton::NumberBadge);
        AddField(button, "NumberText", &BuildingPopupButton::NumberText);

        auto& collect = registry.Register<BuildingCollectButtonView>("BuildingCollectButtonView", engine::PhaseNone);
        AddField(collect, "Button", &BuildingCollectButtonView::Button);
        AddField(collect, "Icon", &BuildingCollectButtonView::Icon);
        AddField(collect, "NotFullMarker", &BuildingCollectButtonView::NotFullMarker);
        AddField(collect, "FullMarker", &BuildingCollectButtonView::FullMarker);
        AddField(collect, "HeroSprite", &BuildingCollectButtonView::HeroSprite);
        AddField(collect, "ResNumberText", &BuildingCollectButtonView::ResNumberText);
        AddField(collect, "ResNumberMoveY", &BuildingCollectButtonView::ResNumberMoveY);

        // The camera needs no frame phase: its moves are driven by a tween and the rest of its
        // work by events.
        auto& camera = registry.Register<CityCamera>("CityCamera", engine::PhaseNone);
        AddField(camera, "Camera", &CityCamera::Camera);
        // Given in seconds and used as the tween's duration; the class default is zero.
        AddField(camera, "MoveInterval", &CityCamera::MoveInterval);

        registry.Register<BuildingActionListener>("BuildingActionListener", engine::PhaseNone);
        registry.Register<BackgroundClick>("BackgroundClick", engine::PhaseNone);
        // The overlay returns the same constant from ViewName and looks up its path by it, so the
        // registered name and the looked-up name cannot drift apart.
        RegisterScreenType<MovingBuildingView>(MovingBuildingView::Name);
    }
    // From here on the code is outside the guard and runs on every call, even when the component
    // types are already registered.
    AdsTowerBubbleView::RegisterType();

    // These classes keep static state that survives their objects. A new class with static events
    // or selections needs its own entry here, or its old listeners would remain after a reset.
    StaticResetRegistry::Add("BuildingView", &BuildingView::ResetStaticFields);
    StaticResetRegistry::Add("BuildingActionListener", &BuildingActionListener::ResetStaticFields);
    StaticResetRegistry::Add("BuildingPopupButton", &BuildingPopupButton::ResetStaticFields);
    StaticResetRegistry::Add("CityCamera", &CityCamera::ResetStaticFields);
    StaticResetRegistry::Add("MovingBuildingView", &MovingBuildingView::ResetStaticFields);
}

// Plain assignments to static slots, so a second call simply puts equivalent functions in place
// again. Code that uses a slot needs this to have run first.
void InstallCityHooks() {
    StartupHooks::BuildingModelViewUnSelectAll = &BuildingModelView::UnSelectAll;
    // Gives null both for an unknown id and for an entry whose view is gone, so callers have one
    // case to check.
    JumpTargets::BuildingView = [](const std::string& id) -> JumpTargets::View {
        auto& registry = BuildingView::BuildingViewDictionary();
        auto found = registry.find(id);
        return found != registry.end() ? found->second.Get() : nullptr;
    };
    JumpTargets::BuildingClick = [](JumpTargets::View view, bool select) {
        // The cast gives null for a null pointer or for a view of another type, and the click is
        // then ignored.
        auto* building = dynamic_cast<BuildingView*>(view);
        if (building) building->Click(select);
    };
    JumpTargets::CityCameraClickEvent = [](JumpTargets::View view, bool select) {
        auto* building = dynamic_cast<BuildingView*>(view);
        // The camera exists only with its scene, so the instance is fetched at each call and not
        // captured when the hook is installed.
        if (CityCamera* camera = CityCamera::Instance(); camera && building) camera->ClickEvent(building, select);
    };
    // Returns true only if a button was really clicked. A view that is no building, a building
    // without an open popup and a popup lacking this function all give false, with nothing
    // changed.
    JumpTargets::PressPopupButton = [](JumpTargets::View view, GdsEnumBuildingFunction function) {
        auto* building = dynamic_cast<BuildingView*>(view);
        BuildingPopupUiView* popup = building ? building->PopupUiView.Get() : nullptr;
        if (!popup) return false;
        auto found = popup->PopupButtons.find(function);
        if (found == popup->PopupButtons.end() || !found->second) return false;
        found->second->ButtonClick();
        return true;
    };
}
