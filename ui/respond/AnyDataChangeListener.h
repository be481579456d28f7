#pragma once
// Turns successful commands into data-change notices for model views, and keeps the game-entered flag. This
// holds the flag, the notice event and the listener's activation; the routing of wire names to kinds is added
// by the response-routing code.

#include "base/Event.h"
#include "net/CommandChangeInfo.h"
#include "platform/engine/Component.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class AnyDataChangeListener : public engine::Component {
public:
    // True from the game-entered notice until the listener is activated again or the soft reload.
    static inline bool EnterGameBefore = false;
    // (kind, change information), raised on the main thread when a successful command changed the player.
    static inline Event<UserDataChangeTypeEnum, const CommandChangeInfo&> AnyDataChangeEvent;

    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken enterGameToken_ = 0;
};
