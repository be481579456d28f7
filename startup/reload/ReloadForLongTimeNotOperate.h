#pragma once
// The idle watch: once the game has been entered it reloads the client softly after NotOperateInterval
// seconds of real time without a finger or pointer held down. A running auto-fight in a battle not yet won
// counts as activity. A focus change counts as activity too and is passed on to the prompt step, which after
// the reload asks the player to confirm.

#include "base/Event.h"
#include "platform/engine/Component.h"

class ReloadForLongTimeNotOperate : public engine::Component {
public:
    // Scene data: idle seconds before the reload.
    float NotOperateInterval = 0.0f;

    // The watch runs only while set; nothing in the client clears it.
    static inline bool NeedCheck = true;

    static void ResetStaticFields() { NeedCheck = true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFocusChanged(bool focused) override;

private:
    float Now() const;
    bool PlayerActive() const;

    float _lastOperateTime = 0.0f;
    bool _startTimer = false;
    EventToken _enterGameToken = 0;
};
