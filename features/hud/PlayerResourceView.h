#pragma once
// One counter of the HUD's resource bar: the resource's icon, its amount as an animated number in the short form
// of the player's language, an optional fill bar of amount against storage capacity, the resource tip on a tap,
// a pulse when collected resources of its kind reach the HUD, and a button to the store's top-up page.

#include <cstdint>

#include "base/Event.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UserDataModelView.h"
#include "ui/framework/ViewBase.h"

class ShowChangingNumberText;
class ShowChangingProgress;
enum class FloatViewAlignmentType : int32_t;

class PlayerResourceModelView : public UserDataModelView {
public:
    PlayerResourceEnum ResourceEnum() const { return resourceEnum_; }
    void SetResourceEnum(PlayerResourceEnum resource) { SetValue(resourceEnum_, resource); }
    int64_t Number = 0;
    float Progress = 0;

    void Activate() override;
    // The amount and the fill; a resource the bar does not show is an ArgumentOutOfRangeException.
    void UpdateInternalDataIfUserDataReady() override;

private:
    PlayerResourceEnum resourceEnum_ = PlayerResourceEnum::Food;
};

class PlayerResourceView : public ViewBase<PlayerResourceModelView> {
public:
    PlayerResourceEnum ResourceEnum = PlayerResourceEnum::Food;
    engine::Ref<::ShowChangingNumberText> NumberText;
    engine::Ref<::ShowChangingProgress> ProgressSlider;
    engine::Ref<engine::Image> ResourceIcon;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Button> TopButton;

    // The arrival notice of flying reward icons: pulses when the resource is this widget's.
    void CollectAnimation(PlayerResourceEnum resource);
    // The store on its top-up page, whatever the widget shows.
    void TopButtonClick();
    // The tap on the node's tip target: the resource tip beside the widget.
    void DetailsButtonClick(FloatViewAlignmentType alignment, float disX, float disY);

    // The arrival notice is static: a widget torn down with its scene leaves it too.
    ~PlayerResourceView() override;

    static void RegisterType();

protected:
    void Refresh() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // A widget destroyed while enabled drops its bindings too.
    void OnDestroy() override;

private:
    void Unbind();
    engine::Routine PlayAnimation();

    EventToken arrivalToken_ = 0;
    EventToken topToken_ = 0;
};
