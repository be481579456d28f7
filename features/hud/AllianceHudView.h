#pragma once
// The HUD's alliance entry: grey while the alliance is locked for the player, the titan energy node while it
// is open, and the button that opens the alliance hall on its members page or the alliance creation.

#include <cstdint>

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

    // The lock look, then for a player with an alliance mirror the red point (co-op, war, war chest) and the
    // special mark (co-op fight with energy, war not yet entered, open missions).
    void RefreshView();
    // Open alliance missions: the activity mark, the accepted tasks (+1 for an unseen day of the activity) and
    // the chests; 0 without an alliance or a mission record of the player.
    static int32_t GetAllianceMissionNum();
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
