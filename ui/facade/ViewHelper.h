#pragma once
// The screen facade's component: while it is active the paged list moves through its tween. The static move
// method is also what start-up installs, so paged lists move before any facade node exists.

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

class ViewHelper : public engine::Component {
public:
    // Tweens the node's local x to posX over `time` seconds.
    static void SpecialScrollRectHorizontalMoveMethod(engine::Node* transform, float posX, float time);

protected:
    // Installs the move method as the paged list's move hook (replacing any earlier one); deactivation leaves
    // it in place.
    void OnEnable() override;
};

// Start-up's hook: the paged list's move hook.
void InstallViewHelperHooks();
