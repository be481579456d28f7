#pragma once
// The battle HUD page "BattleUiPage". So far only its full-screen input mask: the page registers its mask
// node, and the board shows or hides it.

#include "base/Event.h"
#include "platform/engine/Object.h"

class BattleUiView {
public:
    // Sets the registered mask node active or inactive; nothing while no page has registered one.
    static void ShowMask(bool show);
    // The page's input mask node (held weakly).
    static void SetMaskNode(engine::Node* maskNode) { _maskNode = maskNode; }

    // The battle has been decided and its result is being processed.
    static inline Event<> BattleFinishEvent;

    static void ResetStaticFields() {
        _maskNode = nullptr;
        BattleFinishEvent.Clear();
    }

private:
    static inline engine::NodeRef _maskNode;
};
