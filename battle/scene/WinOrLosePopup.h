#pragma once
// The win/lose pop-up "WinOrLose": for a moment over the board, one root per outcome and the victory or defeat
// sound, before the mode's result page opens. It has no buttons and does not close itself: the gate view opens
// it with the end type, keeps it for its minimum time and closes it by name on the Popup layer.

#include <any>
#include <optional>
#include <string>

#include "battle/scene/BattleEndType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class WinOrLosePopup : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "WinOrLose";

    engine::NodeRef WinRoot;
    engine::NodeRef LoseRoot;
    engine::NodeRef TimeOutRoot;

    std::string ViewName() const override { return Name; }
    // Both from the screen registry under ViewName.
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;

    // Takes the BattleEndType of the open parameter and marks the data ready; another parameter is logged and
    // leaves the pop-up as it is.
    void SetData(const std::any& param) override;
    // The end type of the last SetData; none before one.
    std::optional<BattleEndType> EndType() const { return _battleEndType; }

    // Registers the pop-up's component type with its three roots.
    static void RegisterType();

protected:
    // Starts the showing routine with the stored end type.
    void Refresh() override;
    // Forgets the end type, so that a reopened pop-up waits for its new one instead of showing the last.
    void AfterBaseOnDisable() override;

private:
    // Scale 0, the outcome's root alone, its sound, and after one frame scale 1. A type other than the three is
    // an argument-out-of-range error for "battleEndType".
    engine::Routine ShowRoutine(BattleEndType battleEndType);

    std::optional<BattleEndType> _battleEndType;
};
