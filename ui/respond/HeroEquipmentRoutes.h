#pragma once
// The response rows of hero growth, the handbook, special heroes, troops, special teams, equipment, summoning,
// the bag and the city buildings: most hand the reply's record to the screen that sent the command through a
// static event of ViewRespondListener; the gained heroes, a finished upgrade and an enhancement are also
// broadcast on the trigger-event bus.

#include <string_view>

namespace HeroEquipmentRoutes {
// The screen that shows unlocked enchant lines.
inline constexpr std::string_view EnchantReceiveViewName = "EnchantReceive&ReturnPopupView";
}  // namespace HeroEquipmentRoutes

// Adds the rows; call once, before the first command event.
void RegisterHeroEquipmentRoutes();
