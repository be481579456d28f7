#pragma once
// The response rows of the alliance war, the co-op stages and the world boss. The war and co-op rows hand their
// change information to the operations of ModelViewRespondListener; the world boss rows refresh the boss's red
// point and, at the start of a new boss period, ask the server for the new boss.
//
// "kingdom_boss_challenge_info" is built through the command catalogue by wire name with
// (int64_t update time, shared_ptr<Data> player, bool new boss).

#include <string_view>

namespace WarCoopBossRoutes {
inline constexpr std::string_view WorldBossInfoName = "kingdom_boss_challenge_info";
}  // namespace WarCoopBossRoutes

// Adds the rows; call once, before the first command event.
void RegisterWarCoopBossRoutes();
