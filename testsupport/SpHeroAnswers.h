#pragma once
// The game server's answers to the SP hero training ("evolve_sp_hero"), shared by the tests and the development
// server. A stored player's unpaired copy of an ordinary hero whose design names a training record is trained:
// the record's item materials are taken, a new hero of the SP form (the next free "h<n>" id, the copy's level,
// shown and locked) joins the player and the two name each other ("switch_id"), the copy hidden and locked; the
// reply names the hidden copy and the new hero. Refused: a hero the player does not hold, one without a training
// record or already paired (HeroNotAvailableStatus), too few materials (MaterialsShortStatus). "switch_sp_hero"
// hides the shown form of a pair and shows the other, which takes its worn equipment and its places in every
// team; refused (HeroNotAvailableStatus) for a hero not held, unpaired, or already hidden.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct SpHeroAnswers {
    static constexpr int32_t HeroNotAvailableStatus = 200;
    static constexpr int32_t MaterialsShortStatus = 120;  // an item count short

    // A new player holds one of the two cores the sample's SP training takes: its unlock (one core) shows the
    // announcement, and the training then shows the core missing. He also keeps a copy of its ordinary hero for
    // it: hero_ember at level 1 and grow star 0, which the hero roads leave alone (they take the team's h1).
    static constexpr const char* TrainingCore = "item_sp_core";
    static constexpr int32_t NewPlayerCores = 1;
    static constexpr const char* TrainingCopy = "hs1";

    using Change = PlayerChange;
    static void AddTraining(nlohmann::ordered_json& player);
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
