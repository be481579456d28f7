#pragma once
// The game server's answers to hero and troop growth, for the played session and the development server:
// a hero's level-up (the consumed heroes' experience, the food they cost), its ascension (the design's cost of
// the step), its talents learned layer by layer and reset, and a troop's level-up. Each request is checked
// against the stored player as the client checks it and refused with the same code; an accepted one changes
// the stored player once and replies what the client's command reads. Star growth, decomposition (for gems) and
// the handbook's activations (for gems) are answered the same way, and so is a breakthrough (its form's design,
// the copies and items its cost takes). The sample player also holds a hero one
// level short of its ascension's top, two heroes and a troop to feed, and the talent materials.

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;
class PlayerStore;

struct HeroAnswers {
    // The hero the sample player grows: hero_cinder (four stars: three levels an ascension, 100 experience and
    // 10 food a level) at level 2 of ascension 1, 50 experience short of level 3, its ascension's top; outside
    // every team but a newcomer's tournament defence (TournamentAnswers::AddDefenceTeam). hero_cinder's stats are
    // low, so no team's automatic choice takes it before the sample's five.
    static constexpr const char* GrowHero = "hg1";
    static constexpr int32_t GrowHeroExp = 50;
    // The hero that learns talents: hero_cinder at its highest ascension (2), level (3) and skill level (5), locked
    // by its player so that no level-up or decomposition takes it.
    static constexpr const char* TalentHero = "ht1";
    // The heroes the sample player may feed to it; the second, at grow star 30, asks before it is decomposed.
    static constexpr const char* FoodHeroes[] = {"hf1", "hf2"};
    // A two-star hero at level 1 of ascension 1 (hero_pip), outside every team: the level-up page's quick
    // selection offers it.
    static constexpr const char* LowHero = "hl1";
    static constexpr const char* LowHeroDesign = "hero_pip";
    // Two more of that design, likewise outside every team but at a higher skill level (which puts them above
    // hl1 by power): the quick selection of another hero's level-up page still offers them once hl1 has been
    // levelled or locked.
    static constexpr const char* SpareLowHeroes[] = {"hl2", "hl3"};
    static constexpr int32_t SpareLowSkillLevel = 3;
    // The troop the sample player grows (troop_blade at level 1, 6 experience short of level 2) and the one it
    // may feed to it (troop_blade at level 1, worth 6), both below the sample's team troops.
    static constexpr const char* GrowTroop = "tg1";
    static constexpr int32_t GrowTroopExp = 14;
    static constexpr const char* FoodTroop = "tf1";
    // A player without a barrack, where troops are levelled, gets one in the city's first free slot.
    // The talent material and the reset item the sample player holds, and how many.
    static constexpr const char* TalentStone = "item_talent_stone";
    static constexpr int32_t TalentStones = 30;
    static constexpr const char* TalentReset = "item_talent_reset";
    static constexpr int32_t TalentResets = 1;
    // The ascension stone the step from ascension 1 costs, and how many the player holds.
    static constexpr const char* AscensionStone = "item_ascension_stone";
    static constexpr int32_t AscensionStones = 2;

    // The hero that breaks through: hero_spark (three stars, at level 1 of ascension 1), which becomes
    // hero_cinder for a copy of itself (the other hero_spark held, unlocked) and 10 food. The player keeps it
    // locked, so no level-up or decomposition takes it before its breakthrough.
    static constexpr const char* BreakHero = "hb1";
    static constexpr const char* BreakCopy = "hb2";
    static constexpr int32_t BreakFood = 10;

    // The star shards a grow-star step costs in the sample (3), and how many the player holds.
    static constexpr const char* StarShard = "item_star_shard";
    static constexpr int32_t StarShards = 5;
    // The gems a decomposed hero and a handbook activation give in the sample.
    static constexpr int32_t DecomposeGems = 2;
    static constexpr int32_t ActivateGems = 5;
    // The status of an activation of a design the player has not collected, or has activated already, and of
    // a handbook step not reached or paid already.
    static constexpr int32_t NotCollectedStatus = 200;
    // The gems of the sample handbook's step (its first: one design activated).
    static constexpr int32_t HandbookMissionGems = 10;
    // The status of a lock change of a hero or troop the player does not hold.
    static constexpr int32_t NotHeldStatus = 200;

    static void AddGrowth(nlohmann::ordered_json& player);

    // Answers "hero_level_up", "hero_ascension_level_up", "activate_talent", "reset_hero_talent",
    // "troop_level_up", "hero_grow_star", "hero_break_through", "hero_decompose", "activate_hero", "claim_handbook_mission",
    // "change_hero_lock" and "change_troop_lock" from the store.
    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store);
};

}  // namespace testsupport
