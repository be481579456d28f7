#pragma once
// What the rule values need of the player state. Rules receive the player as a BaseModelObject (or none in
// battle) and reach these operations by asking whether it is a RulePlayer; the player state implements them.
// Attribute numbers themselves go through the BaseModelObject indexer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/StringHash.h"
#include "foundation/BaseModelObject.h"

// The map from a text key ("UserData", "BattleUnit", "HeroAttr", "Hero", "Equipment") to the model object a
// rule is about. Rule operations take it as a pointer that may be null.
using RuleContext = StringMap<std::shared_ptr<BaseModelObject>>;

// The channel of a gem or jade grant.
enum class ChannelType : int32_t { Free = -1, Android = 0, Ios = 1 };
// The platform of a gem or jade spend.
enum class PlatformType : int32_t { Android = 0, Ios = 1 };

// A hero of the player as material for a cost: its instance id and the two numbers the spend order uses.
struct RuleHero {
    std::string Id;
    int32_t AscensionLevel = 0;
    int32_t Level = 0;
};

// A stage record of the player as the stage conditions see it: stars by lower-case mode name, the defeated
// state (None 0 .. AllDefeated 3) and the fight count per mode.
class RuleStage {
public:
    virtual ~RuleStage() = default;
    virtual bool HasStars(std::string_view mode) const = 0;
    virtual int32_t GetDefaulted() const = 0;
    // The fight count in mode; 0 unless the stage has both stars and a count in that mode.
    virtual int32_t GetFightTimes(std::string_view mode) const = 0;
};

// The stage of one id in the three stage maps of one quest set; null where the map is absent or lacks it.
struct RuleQuestSetStages {
    const RuleStage* Easy = nullptr;
    const RuleStage* Normal = nullptr;
    const RuleStage* Hard = nullptr;
};

// A held equipment piece: its design id and whether a hero wears it.
struct RuleEquipment {
    std::string BaseId;
    bool IsWear = false;
};

class RulePlayer : public BaseModelObject {
public:
    // Wallets: the total (free plus paid), a grant on a channel and a spend on a platform. The player state
    // refuses a negative number, an unknown channel or platform, and a spend beyond the total.
    virtual int64_t GetGem() const = 0;
    virtual void AddGem(int32_t number, ChannelType channel) = 0;
    virtual void ConsumeGem(int32_t number, PlatformType platform) = 0;
    virtual int64_t GetJade() const = 0;
    virtual void AddJade(int32_t number, ChannelType channel) = 0;
    virtual void ConsumeJade(int32_t number, PlatformType platform) = 0;

    // Experience, with the level gains and level rewards it brings.
    virtual void AddExp(int32_t amount) = 0;

    // Energy setters: the energy becomes max(0, n), its change event is raised and its recovery timer updated;
    // time 0 stands for the player's last update time.
    virtual void SetWorldEnergy(int64_t time, int32_t n) = 0;
    virtual void SetTitanEnergy(int64_t time, int32_t n) = 0;
    virtual void SetArenaEnergy(int64_t time, int32_t n) = 0;
    virtual void SetChallengeBattleEnergy(int64_t time, int32_t n) = 0;

    // Held items: the record (its "num" attribute is the count) or null when not held; adding creates the
    // record; spending requires it.
    virtual BaseModelObject* GetItemByItemId(std::string_view itemId) = 0;
    virtual void AddItem(std::string_view itemId, int32_t count) = 0;
    virtual void CostItem(std::string_view itemId, int32_t count) = 0;

    // The heroes of a base id that may be spent: not locked, in no team and not the hero keyId; none for an
    // empty base id.
    virtual std::optional<std::vector<RuleHero>> GetConsumableHeroDataListByBaseId(std::string_view baseId,
                                                                                   std::string_view keyId) = 0;
    virtual void RemoveHero(std::string_view heroId) = 0;

    virtual void AddPlayerAvatar(std::string_view avatarId) = 0;
    // Extends the pass record passId by duration seconds.
    virtual void AddPassTime(std::string_view passId, int32_t duration) = 0;

    // Task state of the task map; Unlocked (0) for a task that is not there.
    virtual int32_t GetTaskState(std::string_view taskId) = 0;
    // The stage of the history map and of the current map; null when the map is none or lacks the id.
    virtual const RuleStage* GetHistoryStage(std::string_view stageId) = 0;
    virtual const RuleStage* GetCurrentStage(std::string_view stageId) = 0;
    // One entry per quest set, in the map's order.
    virtual std::vector<RuleQuestSetStages> GetQuestSetStages(std::string_view stageId) = 0;
    // How often a one-time package was bought; 0 when the map is none or lacks it.
    virtual int32_t GetOneTimePackageBuyCount(std::string_view packageId) = 0;
    virtual std::vector<RuleEquipment> GetEquipments() = 0;
    virtual int32_t GetSkuBuyTimes(std::string_view sku) = 0;
    virtual std::string GetPackageName() = 0;
    // The invitation record: whether there is one, and the reward ids already received on each side.
    virtual bool HasFriendInvite() = 0;
    virtual bool HasFriendReward(int32_t rewardId) = 0;
    virtual bool HasInviterReward(int32_t rewardId) = 0;
    // The label map may be none; an absent label reads 0.
    virtual bool HasPlayerLabels() = 0;
    virtual int32_t GetPlayerLabel(std::string_view label) = 0;
    // Summons done in a pool; 0 for a pool never summoned.
    virtual int32_t GetSummonTimes(std::string_view summonId) = 0;

    // The four energies that have setters, and the setter of one by its attribute name.
    static bool IsEnergyName(std::string_view name) {
        return name == "world_energy" || name == "titan_energy" || name == "arena_energy" ||
               name == "challenge_battle_energy";
    }
    void SetEnergyByName(std::string_view name, int64_t time, int32_t n) {
        if (name == "world_energy")
            SetWorldEnergy(time, n);
        else if (name == "titan_energy")
            SetTitanEnergy(time, n);
        else if (name == "arena_energy")
            SetArenaEnergy(time, n);
        else if (name == "challenge_battle_energy")
            SetChallengeBattleEnergy(time, n);
    }

    // The spend order of material heroes: ascension level ascending, ties by level ascending.
    static int32_t BreakCostHeroSort(const RuleHero& a, const RuleHero& b) {
        if (a.AscensionLevel != b.AscensionLevel) return a.AscensionLevel < b.AscensionLevel ? -1 : 1;
        if (a.Level != b.Level) return a.Level < b.Level ? -1 : 1;
        return 0;
    }
};

// The player behind a rule's user argument, or null when the user is none or not the player.
inline RulePlayer* AsRulePlayer(BaseModelObject* user) { return dynamic_cast<RulePlayer*>(user); }
