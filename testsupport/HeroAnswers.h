#pragma once
// The game server's answers to hero and troop growth, for the played session and the development server:
// a hero's level-up (the consumed heroes' experience, the food they cost), its ascension (the design's cost of
// the step), its talents learned layer by layer and reset, and a troop's level-up. Each request is checked
// against the stored player as the client checks it and refused with the same code; an accepted one changes
// the stored player once and replies what the client's command reads. The sample player also holds a hero one
// level short of its ascension's top, two heroes and a troop to feed, and the talent materials.

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;
class PlayerStore;

struct HeroAnswers {
    // The hero the sample player grows: hero_ember at level 39 of ascension 1, 100 experience short of the
    // level's 4200, outside every team.
    static constexpr const char* GrowHero = "hg1";
    static constexpr int32_t GrowHeroExp = 4100;
    // The food the sample player holds besides its start, enough to feed a hero at level 39 (420 a hero).
    static constexpr int32_t GrowthFood = 1000;
    // The hero that learns talents: hero_ember at its highest ascension (2), level (60) and skill level (5).
    static constexpr const char* TalentHero = "hg2";
    // The heroes the sample player may feed to it.
    static constexpr const char* FoodHeroes[] = {"hf1", "hf2"};
    // The troop the sample player grows (troop_blade at level 1, 20 experience to level 2) and the one it may
    // feed to it (troop_blade at level 20, worth 25).
    static constexpr const char* GrowTroop = "tg1";
    static constexpr const char* FoodTroop = "tf1";
    // The barrack troops are levelled in, given to a player without one.
    static constexpr const char* BarrackId = "10";
    // The talent material and the reset item the sample player holds, and how many.
    static constexpr const char* TalentStone = "item_talent_stone";
    static constexpr int32_t TalentStones = 30;
    static constexpr const char* TalentReset = "item_talent_reset";
    static constexpr int32_t TalentResets = 1;
    // The ascension stone the step from ascension 1 costs, and how many the player holds.
    static constexpr const char* AscensionStone = "item_ascension_stone";
    static constexpr int32_t AscensionStones = 2;

    static void AddGrowth(nlohmann::ordered_json& player);

    // Answers "hero_level_up", "hero_ascension_level_up", "activate_talent", "reset_hero_talent" and
    // "troop_level_up" from the store.
    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store);
};

}  // namespace testsupport
