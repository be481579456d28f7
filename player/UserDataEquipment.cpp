// The equipment holdings of the player state: the wear index, wearing, enhancing, evolving, decomposing,
// the take-off cost of a wear and the choice of a one-key wear.

#include <algorithm>
#include <array>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "foundation/Utility.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

// Strict lookup for code that can't go on without the piece: an unknown id and a null entry both
// throw. The returned reference points into Equipments, so it must not be used after that entry is
// erased. GetEquipment is the lenient variant.
const std::shared_ptr<EquipmentData>& Held(const UserData& user, std::string_view id) {
    if (user.Equipments) {
        auto it = user.Equipments->find(id);
        if (it != user.Equipments->end() && it->second) return it->second;
    }
    throw KeyNotFoundException("The equipment \"" + std::string(id) + "\" is not held.");
}

// An absent hero id and an empty one mean the same: the pieces are to be taken off.
bool HasHero(const std::optional<std::string>& heroId) { return heroId && !heroId->empty(); }

}  // namespace

// Rebuilds the index from hero and part to piece id out of the HeroId of each piece, which is the
// actual source. Whatever changes a HeroId or removes a piece has to run this before reading the
// index again.
void UserData::InitEquipments() {
    HeroEquipmentInfoDict.clear();
    if (!Equipments) return;
    // Copies the pointers once, so that each piece's Init can look at the full holdings.
    const std::vector<std::shared_ptr<EquipmentData>> all = [&] {
        std::vector<std::shared_ptr<EquipmentData>> list;
        for (const auto& [id, piece] : *Equipments) list.push_back(piece);
        return list;
    }();
    for (const auto& [id, piece] : *Equipments) {
        if (!piece) continue;
        if (piece->IsWear()) {
            auto& worn = HeroEquipmentInfoDict[piece->HeroId];
            const EquipmentPartType part = piece->Gds().EquipmentPartType;
            // One bad server record must not fail the login: the first piece on a part stays in the index.
            if (worn.find(part) != worn.end())
                Foundation::Utility::LogWarning("The hero \"" + piece->HeroId + "\" wears \"" +
                                                worn.find(part)->second + "\" and \"" + id +
                                                "\" on one part; the second is left out of the wear index.");
            else
                worn.insert_or_assign(part, id);
        }
        // Unworn pieces are refreshed too; only the index entry depends on being worn.
        piece->RefreshAttrs();
        piece->Init(all);
    }
}

// Recomputes a hero's power from what the index says is worn, so the index must be up to date. An
// empty or unknown hero id is ignored, and a hero without equipment passes nullptr.
void UserData::RefreshHeroPowerWithEquipment(std::string_view heroId) {
    if (heroId.empty()) return;
    HeroData* hero = GetHeroDataByGuid(heroId);
    if (!hero) return;
    const std::optional<WornEquipments> worn = GetHeroEquippedEquipments(heroId);
    hero->RefreshPower(worn ? &*worn : nullptr);
}

// Puts the pieces on the hero, or takes them off if there is none. Only HeroId is edited in the
// loop; the index is rebuilt once afterwards, and the power is computed last because it reads the
// index.
void UserData::WearEquipments(const std::vector<std::string>& ids, const std::optional<std::string>& heroId) {
    std::string refreshed;
    for (const std::string& id : ids) {
        const std::shared_ptr<EquipmentData>& piece = Held(*this, id);
        if (HasHero(heroId)) {
            // Frees the piece that occupies the part first, so that the part doesn't end up with
            // two wearable claims. If that piece is the one being put on, its HeroId is set again
            // just below.
            if (std::optional<std::string> current = GetHeroEquipmentInfo(*heroId, piece->Gds().EquipmentPartType))
                Held(*this, *current)->HeroId.clear();
            refreshed = *heroId;
        } else {
            // Remembers the wearer before HeroId is emptied, since the power of that hero needs
            // refreshing afterwards.
            refreshed = piece->HeroId;
        }
        piece->HeroId = heroId.value_or("");
    }
    InitEquipments();
    RefreshHeroPowerWithEquipment(refreshed);
}

// A success raises the level by one, or by two when it is surprised (level 4 becomes 6), and
// resets the failure count. A failure only adds to that count.
void UserData::EquipmentEnhance(const EnhanceCommandReturn& result) {
    const std::shared_ptr<EquipmentData>& piece = Held(*this, result.EquipmentId);
    if (result.IsSuccess) {
        piece->Level = base::WrapAdd(piece->Level, result.IsSurprised ? int32_t{2} : int32_t{1});
        piece->LevelUpFailTimes = 0;
    } else {
        piece->LevelUpFailTimes = base::WrapAdd(piece->LevelUpFailTimes, int32_t{1});
    }
    // The attributes have to be renewed before the hero's power is computed from the worn pieces.
    // The index needs no rebuild, as no piece changes its wearer or part.
    piece->RefreshAttrs();
    RefreshHeroPowerWithEquipment(piece->HeroId);
}

// Writes the given enchants slot by slot: a slot already filled is overwritten and slots not named
// keep their enchant. With addEvolution false the evolution count stays, so only the enchants
// change.
void UserData::EquipmentEvolve(std::string_view id, const OrderedMap<int32_t, EquipmentBuffData>& enchants,
                               bool addEvolution) {
    const std::shared_ptr<EquipmentData>& piece = Held(*this, id);
    if (addEvolution) piece->EvolveNum = base::WrapAdd(piece->EvolveNum, int32_t{1});
    if (!piece->Enchants) piece->Enchants.emplace();
    for (const auto& [slot, enchant] : enchants) piece->Enchants->insert_or_assign(slot, enchant);
    piece->RefreshAttrs();
    RefreshHeroPowerWithEquipment(piece->HeroId);
}

// Removes the pieces and refreshes each hero who wore one. Every id must be held and listed once,
// because Held throws for a piece that is already gone.
void UserData::EquipmentDecompose(const std::vector<std::string>& ids) {
    std::vector<std::string> wearers;
    for (const std::string& id : ids) {
        // A copy and not a reference, since the piece may be destroyed by the erase below.
        const std::string wearer = Held(*this, id)->HeroId;
        // A hero who loses several pieces is entered once and so refreshed once.
        if (!wearer.empty() && std::ranges::find(wearers, wearer) == wearers.end()) wearers.push_back(wearer);
        Equipments->erase(id);
    }
    InitEquipments();
    for (const std::string& wearer : wearers) RefreshHeroPowerWithEquipment(wearer);
}

// Finds the hero's pieces through the index and sets them free; they stay in the holdings. The
// index isn't rebuilt inside the loop, because that would clear the very map being walked.
void UserData::WhenHeroDecompose(std::string_view heroId) {
    auto it = HeroEquipmentInfoDict.find(heroId);
    if (it == HeroEquipmentInfoDict.end()) return;
    for (const auto& [part, id] : it->second) Held(*this, id)->HeroId.clear();
}

std::shared_ptr<EquipmentData> UserData::GetEquipment(std::string_view id) const {
    if (!Equipments) return nullptr;
    auto it = Equipments->find(id);
    return it == Equipments->end() ? nullptr : it->second;
}

std::vector<std::string> UserData::GetAllEquipmentIds() const {
    std::vector<std::string> ids;
    if (Equipments)
        for (const auto& [id, piece] : *Equipments) ids.push_back(id);
    return ids;
}

// Creates the holdings on first use. The piece must not be null, as its Id is the key, and a piece
// already stored under that id is replaced.
void UserData::AddEquipment(const std::shared_ptr<EquipmentData>& piece) {
    if (!Equipments) Equipments.emplace();
    OwnManyEquipment = static_cast<int64_t>(Equipments->size()) >= MaxEquipmentHolding();
    Equipments->insert_or_assign(piece->Id, piece);
}

std::vector<std::string> UserData::GetEquipmentsByPart(EquipmentPartType part, bool unwornOnly) const {
    std::vector<std::string> ids;
    if (!Equipments) return ids;
    for (const auto& [id, piece] : *Equipments)
        if (piece && piece->Gds().EquipmentPartType == part && (!unwornOnly || !piece->IsWear())) ids.push_back(id);
    return ids;
}

// Reads the index and not the pieces, so a HeroId changed since the last InitEquipments isn't seen
// yet.
std::optional<std::string> UserData::GetHeroEquipmentInfo(std::string_view heroId, EquipmentPartType part) const {
    auto hero = HeroEquipmentInfoDict.find(heroId);
    if (hero == HeroEquipmentInfoDict.end()) return std::nullopt;
    auto worn = hero->second.find(part);
    if (worn == hero->second.end()) return std::nullopt;
    return worn->second;
}

int32_t UserData::GetNewEquipmentNumber() const { return static_cast<int32_t>(GetNewEquipmentListToCommand().size()); }

// A Flag of -1 marks a piece as new.
std::vector<std::string> UserData::GetNewEquipmentListToCommand() const {
    std::vector<std::string> ids;
    if (Equipments)
        for (const auto& [id, piece] : *Equipments)
            if (piece && piece->Flag == -1) ids.push_back(id);
    return ids;
}

// Adds up the price of taking off every piece that must leave its present wearer: pieces moved
// from another hero and pieces displaced on the target hero. Without a target hero it is the price
// of taking off the listed pieces that are worn.
std::shared_ptr<Cost> UserData::GetWearEquipmentCost(const std::vector<std::string>& ids,
                                                     const std::optional<std::string>& heroId) const {
    auto cost = std::make_shared<Cost>();
    std::vector<std::string> copy = ids;
    // The wear command prices its list when it is built and refuses a missing piece only in its rule check,
    // so a piece not held costs nothing here instead of failing the construction.
    std::erase_if(copy, [&](const std::string& id) { return !GetEquipment(id); });
    if (copy.empty()) return cost;
    auto dropUnworn = [&] { std::erase_if(copy, [&](const std::string& id) { return !Held(*this, id)->IsWear(); }); };
    if (HasHero(heroId)) {
        // A piece already on the target hero doesn't move and costs nothing.
        std::erase_if(copy, [&](const std::string& id) { return Held(*this, id)->HeroId == *heroId; });
        std::vector<std::string> replaced;
        for (const std::string& id : copy)
            if (std::optional<std::string> current =
                    GetHeroEquipmentInfo(*heroId, Held(*this, id)->Gds().EquipmentPartType))
                replaced.push_back(*current);
        // Runs after the displaced pieces are collected, because an unworn piece is free itself
        // but can still push out one that is worn. If A is worn by another hero and the target
        // wears B on that part, A and B are both charged; if A is unworn, only B is.
        dropUnworn();
        copy.insert(copy.end(), replaced.begin(), replaced.end());
    } else {
        dropUnworn();
    }
    for (const std::string& id : copy) {
        const std::shared_ptr<EquipmentData>& piece = Held(*this, id);
        if (!piece->IsWear()) continue;
        const std::shared_ptr<Cost> takeOff = piece->GetEquipmentUnWearCost();
        if (!takeOff) continue;
        for (const auto& item : takeOff->Items) {
            if (!item) continue;
            // Costs with the same Id merge into one item: 100 and 50 become 150. The first item of
            // each Id is added as a copy, so that summing doesn't alter the piece's own cost.
            auto same = std::ranges::find_if(cost->Items, [&](const auto& held) { return held->Id == item->Id; });
            if (same != cost->Items.end())
                (*same)->RequireValue = base::WrapAdd((*same)->RequireValue, item->RequireValue);
            else
                cost->Items.push_back(item->Copy());
        }
    }
    return cost;
}

// Picks the best piece by star, then by power, then by the smaller BaseId. A five-star piece of
// power 300 beats a four-star one of 900. If all three are equal the earlier id stays, and an
// empty list gives an empty string.
std::string UserData::GetEquipmentMax(const std::vector<std::string>& ids) const {
    if (ids.empty()) return {};
    std::shared_ptr<EquipmentData> best = Held(*this, ids.front());
    for (const std::string& id : ids) {
        const std::shared_ptr<EquipmentData>& c = Held(*this, id);
        const int32_t bestStar = best->Gds().Star, star = c->Gds().Star;
        if (star != bestStar) {
            if (star > bestStar) best = c;
            continue;
        }
        const int32_t bestPower = best->GetEquipmentPower(), power = c->GetEquipmentPower();
        if (power != bestPower) {
            if (power > bestPower) best = c;
            continue;
        }
        if (c->BaseId < best->BaseId) best = c;  // std::string compares by unsigned code unit: ordinal order
    }
    return best->Id;
}

// Fills the hero's empty parts with the best unworn pieces and sends them in one command. Parts
// already in use are skipped even if a better piece is lying unworn. The result is false when
// there is nothing to put on.
bool UserData::OneKeyWearHeroEquipment(int64_t time, std::string_view heroId) {
    using P = EquipmentPartType;
    std::vector<std::string> chosen;
    for (P part : std::array<P, 5>{P::Weapon, P::Helmet, P::Armor, P::Shoes, P::Null}) {
        if (GetHeroEquipmentInfo(heroId, part)) continue;
        const std::vector<std::string> unworn = GetEquipmentsByPart(part, true);
        if (!unworn.empty()) chosen.push_back(GetEquipmentMax(unworn));
    }
    if (chosen.empty()) return false;
    // The command needs shared ownership of this object, which exists only if a shared_ptr already
    // manages it; otherwise no command is sent.
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return false;
    return ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::vector<std::string>, std::string>(
        "hero_equip", time, self, std::move(chosen), std::string(heroId));
}
