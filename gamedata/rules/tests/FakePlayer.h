/*
 * Stands in for the player state behind the rule interfaces, with public fields that a test fills
 * directly and reads back afterwards. Queries look into maps and vectors, and a missing key mostly
 * reads as 0 or a null pointer, so a test sets up just what it needs. Changes to gems, jade, items
 * and energy alter that data, while calls such as AddExp or AddPlayerAvatar leave nothing but a
 * line in Log. Stage and item lookups hand out raw pointers into the player's own containers,
 * which stay its property.
 */
#pragma once
// A player for rule tests: named attributes in a map, two wallets with the player state's refusals, held
// items, material heroes and a call log of the operations that the tests cannot observe otherwise.

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/rules/RulePlayer.h"

namespace rules_test {

// A model object with free attributes (a battle unit, a hero, an item record).
class Attributes : public BaseModelObject {
public:
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string first.
    std::map<std::string, int64_t, std::less<>> Values;
    // Uses find instead of operator[], so reading an unknown name gives 0 and adds no entry.
    int64_t Item(std::string_view name) const override {
        auto it = Values.find(name);
        return it == Values.end() ? 0 : it->second;
    }
    void SetItem(std::string_view name, int64_t value) override { Values[std::string(name)] = value; }
};

// Keeps free and paid units apart because they are filled by different channels and spent in a
// fixed order.
struct Wallet {
    int64_t Free = 0;
    int64_t Paid = 0;
    int64_t Total() const { return Free + Paid; }
    // The channel picks the side to fill: Free or Android, and another one throws even for a
    // number of 0. Zero is a valid amount, a negative one is not.
    void Add(int32_t number, ChannelType channel) {
        if (number < 0) throw ArgumentException("number", "number");
        if (channel == ChannelType::Free)
            Free += number;
        else if (channel == ChannelType::Android)
            Paid += number;
        else
            throw ArgumentException("channel", "channel");
    }
    // All conditions are tested before the balances change, so a refused call leaves the wallet as
    // it was.
    void Consume(int32_t number, PlatformType platform) {
        if (number < 0 || number > Total() || platform != PlatformType::Android)
            throw ArgumentException("consume", "number");
        // Paid units are used up first and the free ones cover the rest: with 20 paid and 30 free,
        // consuming 25 takes 20 and 5. The explicit int64_t is needed because the two arguments
        // differ in type.
        int64_t fromPaid = std::min<int64_t>(Paid, number);
        Paid -= fromPaid;
        Free -= number - fromPaid;
    }
};

// A stage record: modes with stars, the defeated state and fight counts.
struct FakeStage : RuleStage {
    using Counts = std::map<std::string, int32_t, std::less<>>;
    explicit FakeStage(Counts stars = {}, Counts fightTimes = {}, int32_t state = 1)
        : Stars(std::move(stars)), FightTimes(std::move(fightTimes)), State(state) {}
    Counts Stars;
    Counts FightTimes;
    int32_t State = 1;
    // Presence of the mode decides, not its number: a mode stored with 0 stars still counts.
    bool HasStars(std::string_view mode) const override { return Stars.count(mode) > 0; }
    int32_t GetDefaulted() const override { return State; }
    int32_t GetFightTimes(std::string_view mode) const override {
        // Fight counts are visible just for modes that have an entry in Stars; a count stored for
        // another mode reads as 0.
        auto it = FightTimes.find(mode);
        return Stars.count(mode) && it != FightTimes.end() ? it->second : 0;
    }
};
using FakeStageMap = std::map<std::string, FakeStage, std::less<>>;

// A difficulty left at nullopt yields a null stage pointer for each id, the same as a map that
// lacks the id.
struct FakeQuestSet {
    std::optional<FakeStageMap> Easy = std::nullopt;
    std::optional<FakeStageMap> Normal = std::nullopt;
    std::optional<FakeStageMap> Hard = std::nullopt;
};

class FakePlayer : public RulePlayer {
public:
    std::map<std::string, int32_t, std::less<>> TaskStates;
    std::optional<FakeStageMap> HistoryStages;
    std::optional<FakeStageMap> Stages;
    std::vector<FakeQuestSet> QuestSets;
    std::optional<std::map<std::string, int32_t, std::less<>>> OneTimePackageBuyCount;
    std::vector<RuleEquipment> Equipments;
    std::map<std::string, int32_t, std::less<>> SkuBuyTimes;
    std::string PackageName;
    bool FriendInvite = false;
    std::vector<int32_t> FriendRewards, InviterRewards;
    std::optional<std::map<std::string, int32_t, std::less<>>> Labels;
    std::map<std::string, int32_t, std::less<>> SummonTimes;

    int32_t GetTaskState(std::string_view taskId) override { return Find(TaskStates, taskId); }
    // The pointer leads into HistoryStages and is valid until that stage is erased or the map is
    // replaced; null means that the map or the id is missing.
    const RuleStage* GetHistoryStage(std::string_view id) override { return FindStage(HistoryStages, id); }
    const RuleStage* GetCurrentStage(std::string_view id) override { return FindStage(Stages, id); }
    std::vector<RuleQuestSetStages> GetQuestSetStages(std::string_view id) override {
        std::vector<RuleQuestSetStages> list;
        // Each set gives one element even when none of its maps knows the id, so the positions
        // match QuestSets.
        for (const auto& set : QuestSets)
            list.push_back({FindStage(set.Easy, id), FindStage(set.Normal, id), FindStage(set.Hard, id)});
        return list;
    }
    int32_t GetOneTimePackageBuyCount(std::string_view id) override {
        return OneTimePackageBuyCount ? Find(*OneTimePackageBuyCount, id) : 0;
    }
    std::vector<RuleEquipment> GetEquipments() override { return Equipments; }
    int32_t GetSkuBuyTimes(std::string_view sku) override { return Find(SkuBuyTimes, sku); }
    std::string GetPackageName() override { return PackageName; }
    bool HasFriendInvite() override { return FriendInvite; }
    bool HasFriendReward(int32_t id) override { return std::count(FriendRewards.begin(), FriendRewards.end(), id); }
    bool HasInviterReward(int32_t id) override {
        return std::count(InviterRewards.begin(), InviterRewards.end(), id);
    }
    // Tells a player without label data from one whose label map is empty; GetPlayerLabel answers
    // 0 for both.
    bool HasPlayerLabels() override { return Labels.has_value(); }
    int32_t GetPlayerLabel(std::string_view label) override { return Labels ? Find(*Labels, label) : 0; }
    int32_t GetSummonTimes(std::string_view id) override { return Find(SummonTimes, id); }

    // Gems and jade are not kept in this map: Item("gem") does not see the wallet, which is read
    // through GetGem.
    std::map<std::string, int64_t, std::less<>> Values;
    Wallet Gems;
    Wallet Jade;
    std::map<std::string, std::shared_ptr<Attributes>, std::less<>> Items;
    std::vector<RuleHero> Heroes;
    std::vector<std::string> Log;

    int64_t Item(std::string_view name) const override {
        auto it = Values.find(name);
        return it == Values.end() ? 0 : it->second;
    }
    void SetItem(std::string_view name, int64_t value) override { Values[std::string(name)] = value; }

    int64_t GetGem() const override { return Gems.Total(); }
    void AddGem(int32_t number, ChannelType channel) override { Gems.Add(number, channel); }
    void ConsumeGem(int32_t number, PlatformType platform) override { Gems.Consume(number, platform); }
    int64_t GetJade() const override { return Jade.Total(); }
    void AddJade(int32_t number, ChannelType channel) override { Jade.Add(number, channel); }
    void ConsumeJade(int32_t number, PlatformType platform) override { Jade.Consume(number, platform); }

    void AddExp(int32_t amount) override { Log.push_back("exp " + std::to_string(amount)); }
    void SetWorldEnergy(int64_t time, int32_t n) override { SetEnergy("world_energy", time, n); }
    void SetTitanEnergy(int64_t time, int32_t n) override { SetEnergy("titan_energy", time, n); }
    void SetArenaEnergy(int64_t time, int32_t n) override { SetEnergy("arena_energy", time, n); }
    void SetChallengeBattleEnergy(int64_t time, int32_t n) override { SetEnergy("challenge_battle_energy", time, n); }

    // A held item keeps its record when the count drops to 0, so null means that it was not added
    // at all.
    BaseModelObject* GetItemByItemId(std::string_view itemId) override {
        auto it = Items.find(itemId);
        return it == Items.end() ? nullptr : it->second.get();
    }
    void AddItem(std::string_view itemId, int32_t count) override {
        // operator[] inserts an empty pointer for a new id, which has to be filled before the
        // count is touched; "num" then starts at 0.
        auto& record = Items[std::string(itemId)];
        if (!record) record = std::make_shared<Attributes>();
        record->Values["num"] += count;
    }
    void CostItem(std::string_view itemId, int32_t count) override {
        auto it = Items.find(itemId);
        // Refuses an id without a record; a missing amount is not compared with the count.
        if (it == Items.end()) throw KeyNotFoundException("item not held");
        it->second->Values["num"] -= count;
    }

    std::optional<std::vector<RuleHero>> GetConsumableHeroDataListByBaseId(std::string_view baseId,
                                                                           std::string_view keyId) override {
        // An empty base id gives no list at all, whereas a base id without matching heroes gives
        // an empty one.
        if (baseId.empty()) return std::nullopt;
        std::vector<RuleHero> list;
        for (const auto& hero : Heroes)
            if (hero.Id.rfind(std::string(baseId) + "#", 0) == 0 && hero.Id != keyId) list.push_back(hero);
        return list;
    }
    void RemoveHero(std::string_view heroId) override {
        // Logged before the search, so the call shows up even if no such hero is held.
        Log.push_back("remove " + std::string(heroId));
        std::erase_if(Heroes, [&](const RuleHero& hero) { return hero.Id == heroId; });
    }
    void AddPlayerAvatar(std::string_view avatarId) override { Log.push_back("avatar " + std::string(avatarId)); }
    void AddPassTime(std::string_view passId, int32_t duration) override {
        Log.push_back("pass " + std::string(passId) + " " + std::to_string(duration));
    }

private:
    template <class Map>
    static int32_t Find(const Map& map, std::string_view key) {
        auto it = map.find(key);
        return it == map.end() ? 0 : it->second;
    }
    static const RuleStage* FindStage(const std::optional<FakeStageMap>& map, std::string_view id) {
        if (!map) return nullptr;
        auto it = map->find(id);
        return it == map->end() ? nullptr : &it->second;
    }
    // Negative amounts are stored as 0. The log line carries the time but not the amount:
    // SetWorldEnergy(12345, -3) stores 0 and logs "world_energy at 12345".
    void SetEnergy(const std::string& name, int64_t time, int32_t n) {
        Values[name] = std::max(0, n);
        Log.push_back(name + " at " + std::to_string(time));
    }
};

}  // namespace rules_test
