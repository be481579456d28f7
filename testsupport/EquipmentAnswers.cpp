/*
 * Answers the equipment requests of a stand-alone game server by reading and changing the stored
 * player as JSON. Serve registers one handler per request name, and each handler gets the player
 * through a shared wrapper, turns the requested piece into a typed copy to apply the game's design
 * rules, checks the costs, pays them, and then writes the changes back into the JSON. The typed
 * copy is for reading only, so a change that is to last must go through the stored record. The
 * outcome of enhancing, enchanting and re-rolling is worked out from stored numbers and table
 * order, not drawn at random, so the same state and request lead to the same result.
 * AddSampleEquipment gives a player the starting pieces that these requests work on.
 */
#include "testsupport/EquipmentAnswers.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentExchange.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/records/RecordJson.h"
#include "player/EquipmentData.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace equipment_answers {

// A certain success rate (ten-thousandths).
constexpr int32_t kCertain = 10000;
// The percentage every new or re-rolled enchant line gets.
constexpr int32_t kEnchantRoll = 50;
// Added to a line's percentage on each re-roll, before the result is wrapped into 1 to 100.
constexpr int32_t kRerollStep = 25;
// The cost check's codes: an item short, gems short, any other kind.
constexpr int32_t kItemShortage = 120;
constexpr int32_t kGemShortage = 103;
constexpr int32_t kOtherShortage = 100;

Json Refused(int32_t status) { return Json{{"status", status}}; }

// Reads a count without failing on odd data: a value that is not an object, a missing key, and a
// number stored as text or as a fraction all count as 0. The balance helpers rest on this, since
// an item or gem channel the player has never held has no entry.
int64_t NumberIn(const Json& object, const char* key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Gives empty text for a missing or non-text value. For a piece's "hero_id" this reads the same as
// a piece nobody wears.
std::string TextIn(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The request's list of texts; none when the key is missing or holds anything else.
std::optional<std::vector<std::string>> TextsIn(const Json& parameters, const char* key) {
    // An empty list is returned as an empty list, not as none, so a handler can tell "nothing
    // chosen" from "malformed". equipment_destroy, for example, answers the two with different
    // statuses.
    const auto it = parameters.find(key);
    if (it == parameters.end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> texts;
    for (const Json& value : *it) {
        // One value that is not text rejects the whole list, so a handler does not act on part of
        // what was asked.
        if (!value.is_string()) return std::nullopt;
        texts.push_back(value.get<std::string>());
    }
    return texts;
}

// Gives the stored pieces, keyed by instance id, and creates the object when it is missing or of
// another type. Even a lookup therefore leaves an "equipments" key behind, and AddSampleEquipment
// takes that key as the sign that the samples were given. The samples have to be added before
// other code here looks up pieces on a new player.
Json& Pieces(Json& player) {
    Json& pieces = player["equipments"];
    if (!pieces.is_object()) pieces = Json::object();
    return pieces;
}

// The stored piece as the client's record, for its design rules; none when the player lacks it or it does not
// read.
std::optional<EquipmentData> PieceOf(Json& player, const std::string& id) {
    // The result is a copy. Handlers read rules and old values from it, but write through
    // Pieces(player)[id]; a change made to the copy is lost.
    Json& pieces = Pieces(player);
    const auto it = pieces.find(id);
    if (id.empty() || it == pieces.end() || !it->is_object()) return std::nullopt;
    try {
        EquipmentData piece;
        record_json::ReadCheckedFields(*it, piece);
        // A piece whose design is not in the table counts as absent. Callers use Gds() on the
        // result with no check of their own, so they depend on this test.
        if (!OptionalRecord(GdsManager::IdEquipmentDictionary, piece.BaseId)) return std::nullopt;
        return piece;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// An item without an entry counts as 0. The item is named by its bare id here, without the "i-"
// that cost and reward addresses carry.
int64_t HeldItems(const Json& player, const std::string& item) {
    const auto items = player.find("items");
    if (items == player.end() || !items->is_object()) return 0;
    const auto it = items->find(item);
    return it == items->end() ? 0 : NumberIn(*it, "num");
}

// Serves both for giving and for paying, where Pay passes a negative count. Nothing stops the
// count at zero, so the caller must have checked the balance first. An item the player has not
// held before gets its entry here, starting from 0.
void AddItems(Json& player, const std::string& item, int64_t count) {
    Json& held = player["items"][item];
    held["id"] = item;
    held["num"] = NumberIn(held, "num") + count;
}

// The balance is the sum over all channels, free and paid. A price is checked against this total,
// and TakeGems then spreads it over the channels.
int64_t Gems(const Json& player) {
    const auto gems = player.find("channel_gem");
    if (gems == player.end() || !gems->is_object()) return 0;
    int64_t total = 0;
    for (const auto& [channel, count] : gems->items())
        if (count.is_number_integer()) total += count.get<int64_t>();
    return total;
}

// Takes gems as the client's mirror does: the paid channels first, then the free gems.
void TakeGems(Json& player, int64_t amount) {
    // With 10 gems in one paid channel and 30 free, taking 25 empties the paid channel, leaves 15
    // still to take, and brings the free gems to 15. An amount above the total would go partly
    // untaken without any sign, so the balance must be checked before the call. An amount of 0
    // changes no channel.
    Json& gems = player["channel_gem"];
    // The channel names are gathered first and "free" is put at the end, because the stored order
    // need not have it last. It also keeps the loop over the object apart from the writes to it.
    std::vector<std::string> order;
    for (const auto& [channel, count] : gems.items())
        if (channel != "free") order.push_back(channel);
    order.push_back("free");
    for (const std::string& channel : order) {
        const int64_t held = NumberIn(gems, channel.c_str());
        const int64_t taken = std::min(held, amount);
        if (taken <= 0) continue;
        gems[channel] = held - taken;
        amount -= taken;
    }
}

// The address and amount of each item of a cost; none when an item is of a kind this server does not pay.
std::optional<std::vector<std::pair<std::string, int64_t>>> CostLines(const Cost* cost) {
    std::vector<std::pair<std::string, int64_t>> lines;
    // No cost means nothing to pay, which is different from none, the answer for a cost that
    // cannot be paid here. That is why handlers may pass a null cost straight to CostCode and Pay.
    if (!cost) return lines;
    for (const auto& item : cost->Items) {
        const auto* attr = dynamic_cast<const CostItemWithUnifiedAttr*>(item.get());
        if (!attr || !attr->Attr || !attr->Attr->UnifiedKey) return std::nullopt;
        // An item's address keys every item alike ("i-num"); its id says which.
        if (const auto* held = dynamic_cast<const UnifiedAttrItem*>(attr->Attr.get()))
            lines.emplace_back("i-" + held->Id, item->RequireValue);
        else
            lines.emplace_back(*attr->Attr->UnifiedKey, item->RequireValue);
    }
    return lines;
}

// The code of the first item of the costs the player cannot pay, as the client's cost check gives it (120 an
// item, 103 gems, 100 any other kind); 0 when all can be paid.
int32_t CostCode(const Json& player, const std::vector<const Cost*>& costs) {
    // The costs are joined and checked as one bill with running totals. With 50 gems held, two
    // costs of 30 each would pass one by one, but together the second brings the total to 60 and
    // gives 103. Pay takes the costs one after another, so checking them singly would let a
    // balance go below zero.
    std::vector<std::pair<std::string, int64_t>> all;
    for (const Cost* cost : costs) {
        const auto lines = CostLines(cost);
        // A single item of an unsupported kind turns down the whole bill at once, before any
        // balance is looked at.
        if (!lines) return kOtherShortage;
        all.insert(all.end(), lines->begin(), lines->end());
    }
    int64_t gems = 0;
    std::map<std::string, int64_t> items;
    for (const auto& [key, amount] : all) {
        if (key == "p-gem") {
            gems += amount;
            if (Gems(player) < gems) return kGemShortage;
        } else if (key.starts_with("i-")) {
            items[key] += amount;
            // The two characters of "i-" are cut off to get the id under which the player's items
            // are stored.
            if (HeldItems(player, key.substr(2)) < items[key]) return kItemShortage;
        } else {
            return kOtherShortage;
        }
    }
    return 0;
}

// Pays costs that CostCode passed.
void Pay(Json& player, const std::vector<const Cost*>& costs) {
    // Must follow a CostCode call that returned 0 for the same costs and the same player. There is
    // no balance check here, and a cost that CostLines cannot read is passed over as if it were
    // free.
    for (const Cost* cost : costs)
        for (const auto& [key, amount] : CostLines(cost).value_or(std::vector<std::pair<std::string, int64_t>>{})) {
            if (key == "p-gem")
                TakeGems(player, amount);
            else
                AddItems(player, key.substr(2), -amount);
        }
}

// Pays reward entries (["u", [address, amount]]) of gems and items to the stored player, as the client adds
// them: gems to the free channel.
void Grant(Json& player, const Json& entries) {
    for (const Json& entry : entries) {
        // An entry of another shape is skipped and the rest are still paid, and so is a
        // well-formed entry whose address is neither gems nor an item. The reply is built apart
        // from this, so an entry of such a kind would be shown to the client without being added
        // to the player.
        if (!entry.is_array() || entry.size() != 2 || !entry[1].is_array() || entry[1].size() < 2 ||
            !entry[1][0].is_string() || !entry[1][1].is_number_integer())
            continue;
        const std::string key = entry[1][0];
        const int64_t amount = entry[1][1];
        if (key == "p-gem")
            player["channel_gem"]["free"] = NumberIn(player["channel_gem"], "free") + amount;
        else if (key.starts_with("i-"))
            AddItems(player, key.substr(2), amount);
    }
}

// Builds one reward entry in the shape that Grant reads, for example ["u", ["p-gem", 5]]. Using
// the same entries for Grant and for the reply keeps what is stored and what is shown in step.
Json Entry(const std::string& key, int64_t amount) { return Json::array({"u", Json::array({key, amount})}); }

const GdsEquipmentSetting* Setting() { return GdsManager::GdsEquipmentSetting(); }

// The price of taking a piece off depends on its star alone. The result is null when the settings
// are not loaded, and hero_equip leaves null costs out of the bill.
std::shared_ptr<Cost> TakeOffCost(const EquipmentData& piece) {
    const GdsEquipmentSetting* setting = Setting();
    return setting ? setting->GetEquipmentUnWearCost(piece.Gds().Star) : nullptr;
}

// The enchant kinds in table order.
std::vector<std::string> EnchantKinds() {
    std::vector<std::string> kinds;
    // A missing table gives an empty list. Callers that pick a kind by remainder must test for
    // that first, since a remainder by zero is undefined.
    if (GdsManager::IdEquipmentBuffDictionary)
        for (auto [id, record] : *GdsManager::IdEquipmentBuffDictionary)
            if (record) kinds.emplace_back(id);
    return kinds;
}

// Steps through the kinds in a circle. With kinds a, b and c, b becomes c and c becomes a; a kind
// that is not in the table also becomes a. With no kinds at all the line keeps the one it has.
std::string NextKind(const std::string& kind) {
    const std::vector<std::string> kinds = EnchantKinds();
    if (kinds.empty()) return kind;
    const auto it = std::ranges::find(kinds, kind);
    return it == kinds.end() || it + 1 == kinds.end() ? kinds.front() : *(it + 1);
}

// A new piece's stored record: level 1, unseen, in the bag.
Json NewPiece(const std::string& id, const std::string& design) {
    // An empty "hero_id" is how a piece in the bag is told from a worn one. "enchants" is an
    // object whose keys are slot numbers written as text, such as "0", and not an array, so a slot
    // can be filled on its own.
    return Json{{"id", id},   {"base_id", design}, {"hero_id", ""},  {"level", 1},
                {"level_up_fail_times", 0}, {"evolve_num", 0}, {"enchants", Json::object()}, {"lock", false},
                {"is_pre", false}, {"flag", -1}, {"countervail_rate", 0}};
}

// The next free instance id of the "eq<n>" form.
std::string NextPieceId(Json& player) {
    // Looks for the highest number in use and adds one, so eq3 and eq7 lead to eq8 and the gap
    // between them is not filled. With no such piece the first id is eq1. Ids that start with "eq"
    // but have no readable number after it make stoll throw and are ignored.
    int64_t last = 0;
    for (const auto& [id, piece] : Pieces(player).items())
        if (id.size() > 2 && id.starts_with("eq")) try {
                last = std::max<int64_t>(last, std::stoll(id.substr(2)));
            } catch (const std::exception&) {
            }
    return "eq" + std::to_string(last + 1);
}

// Finds the first entry, in table order, that accepts the design as input. A design listed in
// several entries is thus exchanged at the first one's cost. Null means the design cannot be
// exchanged.
const GdsEquipmentExchangeItem* ExchangeEntry(const std::string& design) {
    if (!GdsManager::IdEquipmentExchangeItemDictionary) return nullptr;
    for (auto [id, entry] : *GdsManager::IdEquipmentExchangeItemDictionary)
        if (entry && entry->InputEquipments &&
            std::ranges::find(*entry->InputEquipments, design) != entry->InputEquipments->end())
            return entry;
    return nullptr;
}

// The first design of a star on a part, in table order.
std::string DesignOf(EquipmentPartType part, int32_t star) {
    // Empty text means there is no such design. exchange_equipment_up takes that as a piece with
    // no higher star to go to.
    if (!GdsManager::IdEquipmentDictionary) return {};
    for (auto [id, design] : *GdsManager::IdEquipmentDictionary)
        if (design && design->EquipmentPartType == part && design->Star == star) return std::string(id);
    return {};
}

}  // namespace equipment_answers

// Gives a player without equipment a fixed set of pieces and the items to use on them. Pieces worn
// by a hero are added just for heroes the player has, so no sample points to a hero that is not
// there.
void EquipmentAnswers::AddSampleEquipment(Json& player) {
    using namespace equipment_answers;
    // Given once: a player who has decomposed every piece keeps none.
    if (player.contains("equipments")) return;
    // Has to come after the test above, because Pieces itself creates the key that the test looks
    // for.
    Json& pieces = Pieces(player);
    for (const auto& [id, design] : {std::pair{Sword, SwordDesign}, std::pair{Helmet, HelmetDesign},
                                     std::pair{Armour, ArmourDesign}, std::pair{Boots, BootsDesign},
                                     std::pair{SpareSword, SwordDesign},
                                     std::pair{Cap, CapDesign}})
        pieces[id] = NewPiece(id, design);
    // The rare armour comes with a line to refine.
    pieces[Armour]["enchants"]["0"] = Json{{"base_id", "enchant_attack"}, {"percentage", kEnchantRoll}};
    // A second armour of the same design, but without an enchant line.
    pieces[SpareArmour] = NewPiece(SpareArmour, ArmourDesign);
    // The first hero's pieces, where the player holds that hero.
    if (player.contains("heroes") && player["heroes"].contains(WornHero)) {
        // Evolved once but with no enchant line, so its slot 0 is still to be filled. That meets
        // the evolve condition of equipment_unlock_enchants, which asks for step 1 when no line
        // exists.
        pieces[EnchantHelmet] = NewPiece(EnchantHelmet, HelmetDesign);
        pieces[EnchantHelmet]["level"] = 2;
        pieces[EnchantHelmet]["evolve_num"] = 1;
        pieces[RareBoots] = NewPiece(RareBoots, RareBootsDesign);
        for (const char* worn : {EnchantHelmet, RareBoots}) pieces[worn]["hero_id"] = WornHero;
    }
    for (const auto& [id, design, hero] :
         {std::tuple{RareHelmet, RareHelmetDesign, OtherHero}, std::tuple{RareSword, RareSwordDesign, ThirdHero}})
        if (player.contains("heroes") && player["heroes"].contains(hero)) {
            pieces[id] = NewPiece(id, design);
            pieces[id]["hero_id"] = hero;
        }
    // Replaces the -1 that NewPiece sets. Pieces made later by an exchange keep the -1.
    for (Json& piece : pieces) piece["flag"] = 1;
    AddItems(player, Stone, FirstStones);
    AddItems(player, LuckyChest, FirstLuckyChests);
}

void EquipmentAnswers::Serve(GameServer& server, PlayerAccess access, Clock now) {
    using namespace equipment_answers;
    // Wraps each handler: it finds the request's player and refuses one that is not an object or
    // has no "heroes". Handlers can therefore look into player["heroes"] without testing for it
    // again.
    const auto on = [access](const GameServer::Request& r, const std::function<Json(Json& player)>& answer) {
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            if (!player.is_object() || !player.contains("heroes")) return Refused(RefusedStatus);
            return answer(player);
        });
    };

    server.Reply("hero_equip", [on](const GameServer::Request& r) {
        return on(r, [&r](Json& player) {
            const std::optional<std::vector<std::string>> ids = TextsIn(r.parameters, "equipment_ids");
            const std::string hero = RequestText(r, "hero_id");
            if (!ids) return Refused(RefusedStatus);
            // An empty hero id is a valid request that takes the listed pieces off, so just a
            // named hero has to exist.
            if (!hero.empty() && !player["heroes"].contains(hero)) return Refused(HeroNotAvailableStatus);
            std::vector<EquipmentData> listed;
            for (const std::string& id : *ids) {
                std::optional<EquipmentData> piece = PieceOf(player, id);
                if (!piece) return Refused(EquipmentNonExistentStatus);
                // Putting a piece on the hero who already wears it is refused. When pieces are
                // taken off this test is left out, and a piece that is already in the bag adds no
                // cost.
                if (!hero.empty() && piece->HeroId == hero) return Refused(EquipmentWearRepeatStatus);
                listed.push_back(std::move(*piece));
            }
            // The take-off costs: of each piece taken off, or of each piece moved from another hero and each
            // piece of the hero that a listed piece frees.
            std::vector<std::shared_ptr<Cost>> costs;
            Json& pieces = Pieces(player);
            // Nothing is written in this pass; it just gathers the costs from the state before the
            // move. Moving a sword from hero A to hero B, who wears another sword, costs two
            // removals: the moved sword from A and the old sword from B.
            for (const EquipmentData& piece : listed) {
                if (hero.empty()) {
                    if (piece.IsWear()) costs.push_back(TakeOffCost(piece));
                    continue;
                }
                if (piece.IsWear()) costs.push_back(TakeOffCost(piece));
                for (const auto& [id, worn] : pieces.items())
                    if (TextIn(worn, "hero_id") == hero)
                        if (std::optional<EquipmentData> other = PieceOf(player, id);
                            other && other->Gds().EquipmentPartType == piece.Gds().EquipmentPartType)
                            costs.push_back(TakeOffCost(*other));
            }
            // These are plain pointers into the costs held by the list above, which must live
            // until Pay is done.
            std::vector<const Cost*> payable;
            for (const auto& cost : costs)
                if (cost) payable.push_back(cost.get());
            // The last point at which the request can be refused. The payment and the moves come
            // after it, so a refusal leaves the pieces and balances as they were.
            if (const int32_t code = CostCode(player, payable); code != 0) return Refused(code);
            Pay(player, payable);
            // For each listed piece, the hero's worn piece of the same part is freed first and the
            // new one is put on after. In the other order the loop would find the new piece as
            // worn by the hero and take it off again.
            for (const EquipmentData& piece : listed) {
                if (!hero.empty())
                    for (auto& [id, worn] : pieces.items())
                        if (TextIn(worn, "hero_id") == hero)
                            if (std::optional<EquipmentData> other = PieceOf(player, id);
                                other && other->Gds().EquipmentPartType == piece.Gds().EquipmentPartType)
                                worn["hero_id"] = "";
                pieces[piece.Id]["hero_id"] = hero;
            }
            // The client reads nothing of it; the reply names what was moved.
            return Json{{"equipment_ids", *ids}, {"hero_id", hero}};
        });
    });

    server.Reply("equipment_lock", [on](const GameServer::Request& r) {
        return on(r, [&r](Json& player) {
            const std::string id = RequestText(r, "equipment_id");
            if (!PieceOf(player, id)) return Refused(EquipmentNonExistentStatus);
            // A request without the key unlocks the piece. The wanted state is sent rather than a
            // switch, so the same request applied twice ends the same way and needs no entry in
            // the list of requests applied once.
            const bool lock = r.parameters.value("lock", false);
            Pieces(player)[id]["lock"] = lock;
            return Json{{"equipment_id", id}, {"lock", lock}};
        });
    });

    server.Reply("equipment_destroy", [on](const GameServer::Request& r) {
        return on(r, [&r](Json& player) {
            const std::optional<std::vector<std::string>> ids = TextsIn(r.parameters, "equipment_ids");
            if (!ids) return Refused(RefusedStatus);
            if (ids->empty()) return Refused(CostCheckFailedStatus);
            const GdsEquipmentSetting* setting = Setting();
            if (!setting) return Refused(RefusedStatus);
            int64_t stones = 0;
            // Every piece is checked before the first one is erased, so one locked or worn piece
            // refuses the request and the others stay.
            for (const std::string& id : *ids) {
                std::optional<EquipmentData> piece = PieceOf(player, id);
                if (!piece) return Refused(EquipmentNonExistentStatus);
                if (piece->LockStatus) return Refused(EquipmentIsLockStatus);
                if (piece->IsWear()) return Refused(RefusedStatus);
                const std::shared_ptr<Yield> yield = setting->GetDecomposeYield(piece->Gds().Star, piece->Level);
                // Adds up the values of the yield's items without looking at their kinds. The sum
                // is paid below as one item, the one that enhancing uses up.
                if (yield)
                    for (const auto& item : yield->Items) stones += item->Value;
            }
            for (const std::string& id : *ids) Pieces(player).erase(id);
            Json yield = Json::array();
            // A sum of 0 gives an empty yield rather than an entry with nothing in it.
            if (stones > 0) yield.push_back(Entry("i-" + setting->LvUpCostItemId, stones));
            Grant(player, yield);
            return Paid(std::move(yield));
        });
    });

    server.Reply("equipment_enhance", [on](const GameServer::Request& r) {
        return on(r, [&r](Json& player) {
            const std::string id = RequestText(r, "equipment_id");
            const bool ensure = r.parameters.value("ensure_success", false);
            std::optional<EquipmentData> piece = PieceOf(player, id);
            const GdsEquipmentSetting* setting = Setting();
            if (!piece || !setting) return Refused(EquipmentNonExistentStatus);
            if (!piece->CanEnhance()) return Refused(EquipmentCanNotEnhanceStatus);
            const int32_t star = piece->Gds().Star;
            const int32_t rate = setting->GetEnhanceSuccessNum(piece->Level);
            const std::shared_ptr<Cost> materials = piece->GetEnhanceCost();
            // Gems are asked for just when the player wants success ensured; otherwise the price
            // is 0, and both the check and TakeGems have no effect.
            const int64_t gems =
                ensure ? setting->GetSuccessGoldCost(rate, setting->GetCostNeedNumber(star, piece->Level)) : 0;
            const std::vector<const Cost*> costs{materials.get()};
            // Gems and materials are both checked before either is taken, so a lack of materials
            // does not cost the player gems.
            if (Gems(player) < gems) return Refused(kGemShortage);
            if (const int32_t code = CostCode(player, costs); code != 0) return Refused(code);
            TakeGems(player, gems);
            Pay(player, costs);
            Json& stored = Pieces(player)[id];
            // Success comes from a counter and not from chance: each failure adds the rate to the
            // piece's stored countervail rate. At a rate of 3000 the stored value grows to 3000,
            // 6000 and 9000 over three failures, and the fourth try reaches 12000, which is at
            // least 10000, and succeeds. A success sets the counter back to 0.
            const bool success = ensure || rate + piece->CountervailRate >= kCertain;
            Json returned = nullptr;
            if (success) {
                stored["level"] = piece->Level + 1;
                stored["level_up_fail_times"] = 0;
                stored["countervail_rate"] = 0;
            } else {
                stored["level_up_fail_times"] = piece->LevelUpFailTimes + 1;
                stored["countervail_rate"] = piece->CountervailRate + rate;
                // A failure gives half its materials back.
                if (const int32_t back = setting->GetEnhanceNeedNumber(star, piece->Level) / 2; back > 0) {
                    // The explicit array matters. The JSON library turns a plain braced list of
                    // pairs that begin with text into an object, which would make "u" a key
                    // instead of part of an entry.
                    returned = Json::array({Entry("i-" + setting->LvUpCostItemId, back)});
                    Grant(player, returned);
                }
            }
            return Json{{"success", success},
                        {"bonus", false},
                        {"countervail_rate", stored["countervail_rate"]},
                        {"return_yield", returned}};
        });
    });

    server.Reply("equipment_evolve", [on](const GameServer::Request& r) {
        return on(r, [&r](Json& player) {
            const std::string id = RequestText(r, "equipment_id");
            std::optional<EquipmentData> piece = PieceOf(player, id);
            if (!piece) return Refused(EquipmentNonExistentStatus);
            if (!piece->CanEvolve()) return Refused(EquipmentCanNotEvolveStatus);
            const std::shared_ptr<Cost> cost = piece->GetEvolveCost();
            if (const int32_t code = CostCode(player, {cost.get()}); code != 0) return Refused(code);
            Pay(player, {cost.get()});
            Json& stored = Pieces(player)[id];
            // The copy still holds the old step number, and the slot range below is counted from
            // it.
            stored["evolve_num"] = piece->EvolveNum + 1;
            // The step grants a line in each slot it adds (its slot count less the last step's) that holds none;
            // a slot a step opened without a line is filled by enchanting.
            const auto& steps = piece->Gds().BreakThroughs;
            const auto slotsAt = [&steps](int64_t step) {
                return step >= 0 && step < static_cast<int64_t>(steps.size()) && steps[static_cast<size_t>(step)]
                           ? steps[static_cast<size_t>(step)]->EquipmentEffectCount
                           : 0;
            };
            const std::vector<std::string> kinds = EnchantKinds();
            Json& lines = stored["enchants"];
            if (!lines.is_object()) lines = Json::object();
            // If the old step has 1 slot and the new one 3, slots 1 and 2 are looked at and those
            // without a line get one. The kind is chosen by slot number, so with 4 kinds slot 5
            // takes index 1. With no kinds the loop does not run, which also keeps the remainder
            // from dividing by zero.
            for (int32_t slot = slotsAt(piece->EvolveNum); slot < slotsAt(piece->EvolveNum + 1) && !kinds.empty(); ++slot)
                if (!lines.contains(std::to_string(slot)))
                    lines[std::to_string(slot)] = Json{{"base_id", kinds[static_cast<size_t>(slot) % kinds.size()]},
                                                       {"percentage", kEnchantRoll}};
            return Json{{"enchants", lines}};
        });
    });

    server.Reply("equipment_unlock_enchants", [on](const GameServer::Request& r) {
        return on(r, [&r](Json& player) {
            const std::string id = RequestText(r, "equipment_id");
            const std::optional<std::vector<std::string>> consumed = TextsIn(r.parameters, "consume_ids");
            std::optional<EquipmentData> piece = PieceOf(player, id);
            if (!piece || !consumed) return Refused(EquipmentNonExistentStatus);
            // The line of the next step: open once the piece has evolved to it and reached its level.
            const auto& steps = piece->Gds().BreakThroughs;
            // Lines are taken to fill slots from 0 up, so the count of lines is the next slot, and
            // slot n belongs to step n + 1. A piece with one line fills slot 1 and must have
            // evolved at least twice and reached the level that step 2 asks for.
            const size_t slot = piece->EnchantCount();
            const size_t step = slot + 1;
            if (step >= steps.size() || !steps[step] || piece->EvolveNum < static_cast<int32_t>(step) ||
                piece->Level < steps[step]->LevelCondition)
                return Refused(EquipmentCanNotEvolveStatus);
            const int32_t needed = steps[step]->EquipmentEffectCost ? steps[step]->EquipmentEffectCost->EquipmentNum : 0;
            // The number of pieces given up must match exactly; too many is refused just like too
            // few. A step without such a cost needs an empty list.
            if (static_cast<int32_t>(consumed->size()) != needed) return Refused(CostCheckFailedStatus);
            for (const std::string& other : *consumed) {
                std::optional<EquipmentData> sacrifice = PieceOf(player, other);
                // The piece being enchanted cannot be given up for itself, as it would be erased
                // before its line is written.
                if (!sacrifice || other == id) return Refused(EquipmentNonExistentStatus);
                if (sacrifice->LockStatus) return Refused(EquipmentIsLockStatus);
                if (sacrifice->IsWear()) return Refused(RefusedStatus);
            }
            for (const std::string& other : *consumed) Pieces(player).erase(other);
            const std::vector<std::string> kinds = EnchantKinds();
            if (kinds.empty()) return Refused(RefusedStatus);
            const Json line{{"base_id", kinds[slot % kinds.size()]}, {"percentage", kEnchantRoll}};
            Json& stored = Pieces(player)[id];
            stored["enchants"][std::to_string(slot)] = line;
            Json reply = Paid(Json::array());
            reply["equipment_id"] = id;
            // The reply holds just the new line under its slot, whereas evolving and re-rolling
            // send back all lines of the piece.
            reply["enchants"] = Json{{std::to_string(slot), line}};
            return reply;
        });
    });

    server.Reply("equipment_refresh_enchants", [on](const GameServer::Request& r) {
        return on(r, [&r](Json& player) {
            const std::string id = RequestText(r, "equipment_id");
            const std::optional<std::vector<std::string>> slots = TextsIn(r.parameters, "enchants_indexs");
            std::optional<EquipmentData> piece = PieceOf(player, id);
            if (!piece || !slots) return Refused(EquipmentNonExistentStatus);
            if (slots->empty()) return Refused(EquipmentNoRefiningCountStatus);
            if (!piece->CanRefining()) return Refused(EquipmentCanNotRefiningStatus);
            Json& lines = Pieces(player)[id]["enchants"];
            // All slots are checked before payment. Without this, writing to an unknown slot
            // further down would create a new line there.
            for (const std::string& slot : *slots)
                if (!lines.contains(slot)) return Refused(EquipmentCanNotRefiningStatus);
            // The cost stored under the star and the number of lines kept, as the client's command looks it up.
            const GdsEquipmentSetting* setting = Setting();
            // The fewer lines are kept, the lower the second number: a 4-star piece with 3 lines,
            // one of them re-rolled, looks up "4_2". A combination without an entry is refused and
            // not treated as free.
            const std::string key = std::to_string(piece->Gds().Star) + "_" +
                                    std::to_string(static_cast<int64_t>(piece->EnchantCount() - slots->size()));
            std::shared_ptr<Cost> cost;
            if (setting)
                if (auto it = setting->RefreshEnchantTypeCost.find(key); it != setting->RefreshEnchantTypeCost.end())
                    cost = it->second;
            if (!cost) return Refused(CostCheckFailedStatus);
            if (const int32_t code = CostCode(player, {cost.get()}); code != 0) return Refused(code);
            Pay(player, {cost.get()});
            for (const std::string& slot : *slots) {
                Json& line = lines[slot];
                line["base_id"] = NextKind(TextIn(line, "base_id"));
                // The remainder keeps the value below 100 and the added 1 moves it into 1 to 100.
                // From 50 the first re-roll gives 75 + 1 = 76, and the next gives 101 % 100 + 1 =
                // 2.
                line["percentage"] = (NumberIn(line, "percentage") + kRerollStep) % 100 + 1;
            }
            return Json{{"enchants", lines}};
        });
    });

    server.Reply("create_exchange_equipment_up", [on, now](const GameServer::Request& r) {
        return on(r, [&r, &now](Json& player) {
            const std::string eventId = RequestText(r, "base_id");
            const GdsEquipmentExchangeEvent* event =
                OptionalRecord(GdsManager::IdEquipmentExchangeEventDictionary, eventId);
            if (!event) return Refused(RefusedStatus);
            // The requirement is checked but not paid: the player has to hold it, and it is not
            // taken. Whatever is short, the client gets the one status for a locked exchange.
            if (const int32_t code = CostCode(player, {event->RequirementCost.get()}); code != 0)
                return Refused(EquipmentExchangeLockedStatus);
            Json& records = player["equipment_up_events"];
            if (!records.is_object()) records = Json::object();
            // An event that is already open keeps its record, so asking again neither refills the
            // remaining exchanges nor moves the refresh time.
            if (!records.contains(eventId) || !records[eventId].is_object())
                records[eventId] = Json{{"id", eventId},
                                        {"next_refresh_time", now() + event->RefreshDuration},
                                        {"remain_times", event->OnceTimes},
                                        {"guarantee_times", Json::object()}};
            return Json{{"equipment_up", records[eventId]}};
        });
    });

    server.Reply("exchange_equipment_up", [on](const GameServer::Request& r) {
        return on(r, [&r](Json& player) {
            const std::string id = RequestText(r, "equip_id"), eventId = RequestText(r, "base_id");
            std::optional<EquipmentData> piece = PieceOf(player, id);
            if (!piece) return Refused(EquipmentNonExistentStatus);
            Json& records = player["equipment_up_events"];
            // Covers an event that was not opened through create_exchange_equipment_up as well as
            // one whose exchanges are used up.
            if (!records.is_object() || !records.contains(eventId) || !records[eventId].is_object() ||
                NumberIn(records[eventId], "remain_times") < 1)
                return Refused(EquipmentExchangeLockedStatus);
            Json& record = records[eventId];
            const GdsEquipmentExchangeItem* entry = ExchangeEntry(piece->BaseId);
            // The result is of the same part and one star higher, so a 4-star helmet becomes a
            // 5-star helmet. It starts as a new piece at level 1; the old piece's level, steps and
            // lines do not carry over.
            const std::string next = DesignOf(piece->Gds().EquipmentPartType, piece->Gds().Star + 1);
            if (!entry || next.empty() || piece->LockStatus) return Refused(RefusedStatus);
            if (const int32_t code = CostCode(player, {entry->ExchangeCost.get()}); code != 0) return Refused(code);
            Pay(player, {entry->ExchangeCost.get()});
            Pieces(player).erase(id);
            const std::string newId = NextPieceId(player);
            Pieces(player)[newId] = NewPiece(newId, next);
            record["remain_times"] = NumberIn(record, "remain_times") - 1;
            Json reply = Paid(Json::array());
            // The new piece is sent as its id with its design id, not as the full stored record.
            reply["equipments"] = Json{{newId, next}};
            reply["equipment_up"] = record;
            return reply;
        });
    });

    server.Reply("open_conditional_loot", [on](const GameServer::Request& r) {
        return on(r, [&r](Json& player) {
            const std::string item = RequestText(r, "item_id");
            const int64_t openings = RequestNumber(r, "item_num");
            const GdsItem* record = OptionalRecord(GdsManager::IdItemDictionary, item);
            if (!record || record->Type != GdsEnumItemType::LuckyLoot || record->LuckyCostNum < 1 || openings < 1)
                return Refused(RefusedStatus);
            // One opening uses up LuckyCostNum of the item, so 3 openings at 10 each need 30. The
            // test above ensures both factors are at least 1, which keeps a request from adding
            // items through a negative product.
            const int64_t pieces = openings * record->LuckyCostNum;
            if (HeldItems(player, item) < pieces) return Refused(CostCheckFailedStatus);
            AddItems(player, item, -pieces);
            // The yield is fixed for each opening and multiplied by their number. The same entries
            // go to Grant and into the reply.
            const Json yield = Json::array(
                {Entry("p-gem", LuckyLootGems * openings), Entry(std::string("i-") + Stone, LuckyLootStones * openings)});
            Grant(player, yield);
            Json reply = Paid(yield);
            reply["heroes"] = Json::object();
            reply["troops"] = Json::object();
            reply["equipments"] = Json::object();
            return reply;
        });
    });

    // What changes the player each time it is applied: a request that comes again after a lost reply is
    // answered as the first time and not applied twice.
    for (const char* name : {"hero_equip", "equipment_destroy", "equipment_enhance", "equipment_evolve",
                             "equipment_unlock_enchants", "equipment_refresh_enchants", "exchange_equipment_up",
                             "open_conditional_loot"})
        server.ApplyOnce(name);
}

}  // namespace testsupport
