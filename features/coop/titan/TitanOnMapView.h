#pragma once
// The titan placed on the campaign map: its skeleton, stars, HP bar and escape countdown while it stands,
// the waiting icon with the next titan's countdown while it is awaited, and the tap that opens the titan page
// (the first tap ever on this device plays the titan drama first).

#include <cstdint>
#include <string>

#include "features/coop/titan/Titan.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"
#include "ui/framework/ViewBase.h"

class Clickable;
class CommonLoadSkeletonComponent;
class ShowTimeText;
class TitanHpSlider;
class TitanStarsPanel;

class TitanOnMapModelView : public ModelViewBase {
public:
    static constexpr const char* FirstShowKey = "titan_first_show";

    bool ShowTitanInfo = false;
    float TitanHpSliderValue = 0;
    std::string TitanMonsterId;
    int64_t TitanLeftTime = 0;
    int64_t WaitNextTitanTime = 0;
    int32_t TitanStarLevel = 0;
    bool ClickAvailable = false;
    ::TitanState TitanState = ::TitanState::None;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

class TitanOnMapView : public ViewBase<TitanOnMapModelView> {
public:
    engine::NodeRef WaitingIcon;
    engine::NodeRef TitanNode;
    engine::Ref<CommonLoadSkeletonComponent> SkeletonLoader;
    engine::Ref<ShowTimeText> EscapeCountDown;
    engine::Ref<TitanStarsPanel> StarsPanel;
    engine::Ref<engine::TextMesh> StarCountText;
    engine::Ref<TitanHpSlider> HpSlider;
    engine::Ref<::Clickable> Clickable;
    engine::Ref<ShowTimeText> NextTitanCountDown;
    engine::NodeRef ProcessingText;

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick(::Clickable* clicked);

    Event<::Clickable*>::Subscription _click;
};
