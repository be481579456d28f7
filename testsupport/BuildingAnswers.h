#pragma once
// The game server's answers to the city buildings' commands, for the development server and the whole-client
// tests, on the players it stores (under "buildings", by building id, the id also the tile's number). The server
// repeats the client's rules on the stored player: a begin-task builds, upgrades, crafts or researches and pays
// its cost; a skip finishes the running work for its gem price; a collection takes the watch tower's food and
// iron or a forge's research or crafted items; a cancel drops the last queued unit; an exchange swaps two
// buildings' places. Work whose end time has come is finished before each request, as the client's timed scan
// finishes it. A refused request answers the rule's result code as its status and changes nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct BuildingAnswers {
    // A request for a player the server does not keep.
    static constexpr int32_t NoPlayerStatus = 600;

    // The ids (and tiles) of the sample player's city.
    static constexpr const char* StrongholdId = "0";
    static constexpr const char* WatchTowerId = "2";
    static constexpr const char* ForgeId = "3";
    static constexpr const char* FoodStorageId = "4";
    static constexpr const char* PlainId = "5";
    static constexpr const char* IronStorageId = "6";
    static constexpr const char* HouseId = "7";
    static constexpr const char* CampId = "8";
    // The camp's plan, researched: one hero of the design, trained for 5 food and 60 s; one finished as the player
    // was made.
    static constexpr const char* TrainPlan = "train_pip";
    static constexpr const char* TrainedDesign = "hero_pip";
    // The forge's plan the player has researched: a splint, crafted for 5 food and two bandages, of which the
    // player holds enough for one.
    static constexpr const char* CraftPlan = "item_splint";
    static constexpr const char* CraftMaterial = "item_bandage";
    static constexpr int32_t CraftMaterials = 2;
    // The linen a bandage's craft takes besides its food, and how much the player holds: enough for one bandage,
    // so that the plus of a crafting bandage row opens the cost list.
    static constexpr const char* BandageMaterial = "item_linen";
    static constexpr int32_t BandageMaterials = 1;
    // The watch tower was last emptied two hours before the player was made, so it may be collected at once.
    static constexpr int64_t WatchTowerIdleSeconds = 7200;

    // The sample city: the stronghold, the watch tower, the forge, the two storages, a house, the training camp and
    // an empty plain, whose levels give the storage and housing room and the building counts (the ad tower is the quiz's).
    static void AddCity(nlohmann::ordered_json& player, int64_t serverTime);

    // What the player's buildings add to a player attribute ("max_food", "max_food_storage", ...) at their
    // levels; the client adds the same when it loads the player, so the stored player keeps it out.
    static int64_t BuildingBuff(const nlohmann::ordered_json& player, const std::string& attribute);
    // A player attribute as the client reckons it: the stored value, the buildings' buff and the per-level value
    // of the design ("max_iron" is the iron storage's room).
    static int64_t Attribute(const nlohmann::ordered_json& player, const std::string& attribute);

    // Finishes every upgrade whose end time has come at time (level up, buffs of the new level) and every
    // crafting or research (collectable from then on), as the client's timed scan does.
    static void FinishDueWork(nlohmann::ordered_json& player, int64_t time);

    // What an advertisement's collection took from the player's watch tower.
    struct TowerHoldings {
        std::string id;
        int64_t food = 0;
        int64_t iron = 0;
    };
    // Empties the player's watch tower at time, once its collection interval has passed, and starts its
    // production again (nothing kept): what it held, up to its capacities. None without a tower or before the
    // interval has passed.
    static std::optional<TowerHoldings> EmptyWatchTower(nlohmann::ordered_json& player, int64_t time);

    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
