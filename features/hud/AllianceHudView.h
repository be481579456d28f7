#pragma once
// The HUD's alliance entry: grey while the alliance is locked for the player, the titan energy node while it
// is open, and the button that opens the alliance hall on its members page or the alliance creation.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class RedPointButton;

class AllianceHudView : public engine::Component {
public:
    engine::Ref<engine::Button> AllianceButton;
    engine::Ref<engine::Image> AllianceImage;
    engine::NodeRef TitanEnergyView;
    engine::Ref<::RedPointButton> AllianceRedPoint;

    // The lock look; without an alliance mirror no marks. The marks of a player in an alliance are not
    // computed here yet.
    void RefreshView();
    // The locked tip, the hall on its members page, or the alliance creation. The deep links use it too.
    static void AllianceButtonClick();
    // Whether the alliance unlock cost passes for the player.
    static bool AllianceUnlocked();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _clickToken = 0;
};
