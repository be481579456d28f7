#pragma once
// A widget of one of the player's energies or attempt counters: its icon, the amount (against the cap where
// there is one) and the countdown to the next refill point. The HUD's widgets bind the kind set in their
// template when enabled; screens that choose the kind themselves (the team editor) call SetData.

#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/UserDataModelView.h"
#include "ui/framework/ViewBase.h"

class ShowTimeText;
enum class FloatViewAlignmentType : int32_t;
enum class PlayerResourceEnum : int32_t;

class EnergyModelView : public UserDataModelView {
public:
    ::EnergyEnum EnergyEnum = ::EnergyEnum::World;
    int32_t Number = 0;
    int32_t MaxNumber = -1;  // -1: no cap to show
    bool ShowNextTime = false;
    int32_t NextSeconds = 0;
    int64_t CurrentTimeStamp = 0;
    bool ReadyToRefresh = false;

    // Binds the kind at the current server time.
    void SetData(::EnergyEnum kind);
    // Changes announce themselves only with a new second.
    void SetCurrentTimeStamp(int64_t time) { SetValue(CurrentTimeStamp, time); }

    bool DataReady() const override { return ReadyToRefresh; }
    void Deactivate() override;
    void UpdateInternalDataIfUserDataReady() override;
};

class EnergyView : public ViewBase<EnergyModelView> {
public:
    ::EnergyEnum EnergyEnum = ::EnergyEnum::World;
    bool UseConfigOnEnable = true;
    engine::Ref<engine::Text> NumberText;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Image> EnergyIcon;

    void SetData(::EnergyEnum kind) { ModelView().SetData(kind); }
    // The icon address of a kind.
    static std::string IconPath(::EnergyEnum kind);
    // The resource whose tip a tap on the widget opens; a kind outside 0 to 11 is an ArgumentOutOfRangeException.
    static PlayerResourceEnum TipResource(::EnergyEnum kind);
    // The tap on the node's tip target: the resource tip of the bound kind beside the widget.
    void ShowResourceTip(FloatViewAlignmentType alignment, float disX, float disY);

    static void RegisterType();

protected:
    void Refresh() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};
