#pragma once
// The game server's answers to the equipment commands and the lucky loot opening, for the development server
// and the whole-client tests, on the players it stores. A new player holds the sample's pieces in the bag (a
// three-star sword, helmet and boots, a second sword to sacrifice or trade, a rare four-star armour with one
// enchant line, a second rare armour), the first hero's worn helmet and rare boots, the enhance material
// and a few lucky chests (content/sample/Equipment.json, Item.json).
//
// Each answer checks the request against the stored player with the client's own rules and codes, changes the
// player once and replies what the client's command reads: a wear moves pieces between heroes and pays the
// take-off costs; an enhance pays its materials (and the sure-success gems) and succeeds when the level's
// success rate, with the failures' countervail, reaches 100 % or the success was bought, else it fails, gives
// half its materials back and the countervail grows by the level's rate; an evolve pays its step and counts it; a decompose and an enchanting
// remove their pieces, the decompose paying the settings' material yield and the enchanting giving the piece
// its next line (the enchant kinds in table order); a refine pays the cost of its kept lines and moves each
// listed line to the next kind. The exchange event's record is made on request with the event's trades; a
// trade takes a trade and the entry's gems and gives the first piece of the next star on the same part. A
// lucky loot opening takes the item's pieces per opening and pays LuckyLootGems gems and LuckyLootStones
// stones per opening.

#include <cstdint>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

class Cost;

namespace testsupport {

class GameServer;

namespace equipment_answers {
// The code of the first item of the costs the stored player cannot pay, as the client's cost check gives it (120
// an item, 103 gems, 100 any other kind); 0 when all can be paid.
int32_t CostCode(const nlohmann::ordered_json& player, const std::vector<const ::Cost*>& costs);
// Pays costs that CostCode passed: gems as the client's mirror takes them, items by their count.
void Pay(nlohmann::ordered_json& player, const std::vector<const ::Cost*>& costs);
}  // namespace equipment_answers

struct EquipmentAnswers {
    // The sample's pieces (instance id, design id) a new player holds, all in the bag.
    static constexpr const char* Sword = "eq1";
    static constexpr const char* Helmet = "eq2";
    static constexpr const char* Armour = "eq3";
    static constexpr const char* Boots = "eq4";
    static constexpr const char* SpareSword = "eq5";
    static constexpr const char* Cap = "eq6";
    static constexpr const char* SwordDesign = "eq_sword";
    static constexpr const char* HelmetDesign = "eq_helmet";
    static constexpr const char* ArmourDesign = "eq_armour";
    static constexpr const char* BootsDesign = "eq_boots";
    static constexpr const char* CapDesign = "eq_cap";
    // The pieces the first sample hero wears from the start: a helmet evolved a step at level 2, whose first
    // enchant line waits to be unlocked for one three-star piece, and rare four-star boots, which ask before
    // they come off or are swapped. The second hero wears a rare four-star helmet, which asks before it moves
    // to another hero. A second rare armour waits in the bag: a decomposition of the first still leaves one
    // for the armour slot's wear warning.
    static constexpr const char* WornHero = "h1";
    static constexpr const char* EnchantHelmet = "eq7";
    static constexpr const char* RareBoots = "eq8";
    static constexpr const char* SpareArmour = "eq9";
    static constexpr const char* OtherHero = "h2";
    static constexpr const char* RareHelmet = "eq10";
    // The third hero's rare four-star sword, the first piece the equipment tab lists.
    static constexpr const char* ThirdHero = "h3";
    static constexpr const char* RareSword = "eq11";
    static constexpr const char* RareSwordDesign = "eq_sword_4";
    static constexpr const char* RareBootsDesign = "eq_boots_4";
    static constexpr const char* RareHelmetDesign = "eq_helmet_4";
    // The enhance material (the settings' level-up item) and the lucky loot item, and how many a player holds.
    static constexpr const char* Stone = "item_equip_stone";
    static constexpr int32_t FirstStones = 20;
    static constexpr const char* LuckyChest = "item_lucky_chest";
    static constexpr int32_t FirstLuckyChests = 5;
    static constexpr int32_t LuckyLootGems = 10;
    static constexpr int32_t LuckyLootStones = 1;

    // A player the server does not hold, or a request that names nothing it can act on.
    static constexpr int32_t RefusedStatus = 1;
    // The equipment result codes the client's rule checks share.
    static constexpr int32_t CostCheckFailedStatus = 100;
    static constexpr int32_t HeroNotAvailableStatus = 200;
    static constexpr int32_t EquipmentNonExistentStatus = 1900;
    static constexpr int32_t EquipmentIsLockStatus = 1901;
    static constexpr int32_t EquipmentCanNotEnhanceStatus = 1903;
    static constexpr int32_t EquipmentCanNotEvolveStatus = 1904;
    static constexpr int32_t EquipmentCanNotRefiningStatus = 1905;
    static constexpr int32_t EquipmentNoRefiningCountStatus = 1906;
    static constexpr int32_t EquipmentWearRepeatStatus = 1907;
    static constexpr int32_t EquipmentExchangeLockedStatus = 12001;

    // Gives a player who never held equipment the sample's pieces, stones and lucky chests.
    static void AddSampleEquipment(nlohmann::ordered_json& player);

    using Change = PlayerChange;
    using Clock = std::function<int64_t()>;
    static void Serve(GameServer& server, PlayerAccess access, Clock now);
};

}  // namespace testsupport
