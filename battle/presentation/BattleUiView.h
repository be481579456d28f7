#pragma once
// The battle HUD page "BattleUiPage". So far only its full-screen input mask: the page registers its mask
// node, and the board shows or hides it.

#include <memory>

#include "base/Event.h"
#include "platform/engine/Object.h"

class BattleUnitModelViewObject;

class BattleUiView {
public:
    // Sets the registered mask node active or inactive; nothing while no page has registered one.
    static void ShowMask(bool show);
    // The page's input mask node (held weakly).
    static void SetMaskNode(engine::Node* maskNode) { _maskNode = maskNode; }
    // A long press on a unit asks for its information float (the unit's mirror).
    static inline Event<const std::shared_ptr<BattleUnitModelViewObject>&> ShowBattleUnitInfoAction;
    // Hides the unit information float (the end of a battle).
    static inline Event<> HideBattleUnitInfoAction;

    // The move hint on one pawn (board column and row), and its withdrawal.
    static inline Event<int32_t, int32_t> StartHintEvent;
    static inline Event<> StopHintEvent;
    // Raised when the player chooses to fight on (the revive of the give-up page); the page turns auto-fight
    // off on it while it is shown.
    static inline Event<> ContinueFight;
    // The battle has been decided and its result is being processed.
    static inline Event<> BattleFinishEvent;

    // The phase (normalised time) from which every burning enemy bar plays its fire animation, so that all
    // of them run in step.
    static inline float ManaHpNormalizedTime = 0;
    // Mirror of the auto-fight toggle; the skill and item events hold the queue for the effects while it is on.
    static inline bool IsAutoFighting = false;

    static void ResetStaticFields() {
        _maskNode = nullptr;
        ShowBattleUnitInfoAction.Clear();
        StartHintEvent.Clear();
        StopHintEvent.Clear();
        ContinueFight.Clear();
        BattleFinishEvent.Clear();
        ManaHpNormalizedTime = 0;
        IsAutoFighting = false;
        HideBattleUnitInfoAction.Clear();
    }

private:
    static inline engine::NodeRef _maskNode;
};
