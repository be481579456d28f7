// The player state's side of the rule vocabulary: wallets, items, material heroes, avatar parts, passes and
// the plain views that costs and conditions read.

#include <algorithm>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsItem.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"

namespace {

// A wallet of two channels: spends take the paid channel first; a refused operation changes nothing.
void AddToChannels(ChannelGem& wallet, int32_t number, ChannelType channel) {
    // A number of 0 passes, but the channel is still checked, so an unknown channel throws even
    // then.
    if (number < 0) throw ArgumentException("The number to add must not be negative.", "number");
    if (channel == ChannelType::Android)
        wallet.Android = base::WrapAdd(wallet.Android, number);
    else if (channel == ChannelType::Free)
        wallet.Free = base::WrapAdd(wallet.Free, number);
    else
        throw ArgumentException("Unknown channel.", "channel");
}

// A missing wallet reads as 0, which makes SpendFromChannels refuse any positive spend from it.
int64_t Total(const ChannelGem* wallet) { return wallet ? wallet->Gem() : 0; }

void SpendFromChannels(ChannelGem* wallet, int32_t number, PlatformType platform) {
    // The split below relies on this test: since the total covers the number, whatever Android
    // lacks can come from Free. That holds only while Gem() is the sum of the two channels.
    if (number < 0 || number > Total(wallet))
        throw ArgumentException("The number to spend is negative or more than is held.", "number");
    // Checked before either balance is touched, so a spend for another platform throws with the
    // wallet unchanged.
    if (platform != PlatformType::Android) throw ArgumentException("Unknown platform.", "platform");
    if (!wallet) return;  // spending 0 from an empty wallet
    if (wallet->Android >= number) {
        wallet->Android -= number;
    } else {
        // Free has to be reduced before Android is cleared, because the remainder is worked out
        // from Android. With Android 30 and Free 50, spending 40 takes 10 from Free, leaving 0 and
        // 40.
        wallet->Free -= number - wallet->Android;
        wallet->Android = 0;
    }
}

template <class W>
W& Wallet(std::shared_ptr<W>& wallet) {
    // Allocates on first use and changes the shared object in place afterwards, so other holders
    // of the pointer see later adds.
    if (!wallet) wallet = std::make_shared<W>();
    return *wallet;
}

// Returns a pointer into the map, or null when the map or the key is absent. The pointer must not
// be kept past a change that removes the entry.
template <class V>
const V* Find(const OptDict<V>& map, std::string_view key) {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
}

}  // namespace

int64_t UserData::GetGem() const { return Total(ChannelGem.get()); }

void UserData::AddGem(int32_t number, ChannelType channel) { AddToChannels(Wallet(ChannelGem), number, channel); }

void UserData::ConsumeGem(int32_t number, PlatformType platform) {
    // Passes the raw pointer instead of going through Wallet(), so a spend never creates a wallet.
    SpendFromChannels(ChannelGem.get(), number, platform);
}

int64_t UserData::GetJade() const { return Total(ChannelJade.get()); }

void UserData::AddJade(int32_t number, ChannelType channel) { AddToChannels(Wallet(ChannelJade), number, channel); }

void UserData::ConsumeJade(int32_t number, PlatformType platform) {
    SpendFromChannels(ChannelJade.get(), number, platform);
}

ItemData* UserData::GetItemByItemId(std::string_view itemId) {
    const auto* item = Find(ItemDictionary, itemId);
    // The dictionary can hold a null record under a key; callers get null for that just as for an
    // unknown id.
    return item ? item->get() : nullptr;
}

int32_t UserData::GetItemCountByItemId(std::string_view itemId) const {
    const auto* item = Find(ItemDictionary, itemId);
    return item && *item ? (*item)->itemNum : 0;
}

void UserData::AddItem(std::string_view itemId, int32_t count) {
    // The design is looked up before any change is made, since both the popup flag and the lucky
    // mark come from it.
    const GdsItem& design = RequiredRecord(GdsManager::IdItemDictionary, itemId);
    // Set whether the item is new or already held, because this runs before the two cases part.
    if (design.IsAutoPopup == 1) NeedSearchItemDic = true;
    const bool lucky = design.Type == GdsEnumItemType::LuckyLoot;
    if (ItemData* held = GetItemByItemId(itemId)) {
        held->itemNum = base::WrapAdd(held->itemNum, count);
        // The lucky mark is written again on every add, while flag is set only when the record is
        // first created.
        held->gainLuckyItem = lucky;
        return;
    }
    auto item = std::make_shared<ItemData>();
    item->itemId = std::string(itemId);
    item->itemNum = count;
    item->flag = -1;
    item->gainLuckyItem = lucky;
    if (!ItemDictionary) ItemDictionary.emplace();
    ItemDictionary->emplace(std::string(itemId), std::move(item));
}

void UserData::CostItem(std::string_view itemId, int32_t count) {
    // An item that is not held is ignored. The count has no lower limit here, and an entry that
    // reaches 0 stays in the dictionary.
    if (ItemData* held = GetItemByItemId(itemId)) held->itemNum = base::WrapSub(held->itemNum, count);
}

bool UserData::IsHeroInTeam(std::string_view heroId) const { return HeroHelper::IsHeroInTeam(*this, heroId); }

std::optional<std::vector<RuleHero>> UserData::GetConsumableHeroDataListByBaseId(std::string_view baseId,
                                                                                 std::string_view keyId) {
    // An empty base id gives no list at all, while a player without heroes gives an empty list.
    // Callers can tell the two apart.
    if (baseId.empty()) return std::nullopt;
    std::vector<RuleHero> list;
    if (!HeroDictionary) return list;
    for (const auto& [id, hero] : *HeroDictionary) {
        // Leaves out everything that must not be used up: locked heroes, the hero named by keyId,
        // and heroes placed in a team.
        if (!hero || hero->BaseId != baseId || hero->IsLock || id == keyId || IsHeroInTeam(id)) continue;
        list.push_back({id, hero->AscensionLevel, hero->Level});
    }
    return list;
}

void UserData::RemoveHero(std::string_view heroId) {
    if (HeroDictionary) HeroDictionary->erase(heroId);
}

void UserData::AddPlayerAvatar(std::string_view avatarId) {
    const GdsPlayerAvatar* part = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, avatarId);
    if (!part) return;
    // A repeated grant of a timed part restarts its period.
    if (part->Duration > 0) {
        // The stored value is a moment, not a length. Duration 600 granted at UpdateTime 1000
        // stores 1600; granted again at 1300 it stores 1900, not 2200.
        if (!LimitedTimeAvatars) LimitedTimeAvatars.emplace();
        (*LimitedTimeAvatars)[std::string(avatarId)] = base::WrapAdd(UpdateTime, part->Duration);
    }
    if (!Avatars) Avatars.emplace();
    // A part already listed keeps its present value; only a new one is entered with 1.
    if (Avatars->find(avatarId) == Avatars->end()) Avatars->emplace(std::string(avatarId), 1);
}

void UserData::AddPassTime(std::string_view passId, int32_t duration) {
    if (!Passes) Passes.emplace();
    auto it = Passes->find(passId);
    // A key with a null record is treated like a missing key, and the assignment below replaces
    // it.
    std::shared_ptr<PassData> pass = it == Passes->end() ? nullptr : it->second;
    if (!pass) {
        // A pass the load has not listed yet: its record is made as the load makes it.
        pass = std::make_shared<PassData>();
        pass->Id = std::string(passId);
        pass->Init(this);
        (*Passes)[std::string(passId)] = pass;
    } else if (!pass->GdsData) {
        // A record that is present but has no design attached is initialised first, so that
        // AddTime runs after Init in this case as well.
        pass->Init(this);
    }
    pass->AddTime(duration);
}

int32_t UserData::GetTaskState(std::string_view taskId) {
    auto it = _task.find(taskId);
    // A task with no entry reads as Unlocked, so this result does not show whether the task is
    // known.
    return static_cast<int32_t>(it == _task.end() ? TaskState::Unlocked : it->second);
}

const RuleStage* UserData::GetHistoryStage(std::string_view stageId) { return Find(HistoryStages, stageId); }

const RuleStage* UserData::GetCurrentStage(std::string_view stageId) { return Find(Stages, stageId); }

// Gives one element per quest set, even for sets that do not contain the stage; its pointers are
// then null. They point into QuestSets and last only as long as those entries.
std::vector<RuleQuestSetStages> UserData::GetQuestSetStages(std::string_view stageId) {
    std::vector<RuleQuestSetStages> list;
    if (!QuestSets) return list;
    for (const auto& [id, set] : *QuestSets)
        list.push_back({Find(set.EasyStages, stageId), Find(set.NormalStages, stageId), Find(set.HardStages, stageId)});
    return list;
}

int32_t UserData::GetOneTimePackageBuyCount(std::string_view packageId) {
    const int32_t* count = Find(OneTimePackageBuyCount, packageId);
    return count ? *count : 0;
}

std::vector<RuleEquipment> UserData::GetEquipments() {
    std::vector<RuleEquipment> list;
    if (!Equipments) return list;
    for (const auto& [id, piece] : *Equipments)
        if (piece) list.push_back({piece->BaseId, !piece->HeroId.empty()});
    return list;
}

// The cast to const selects the const overload. Without it this method would call itself without
// end.
int32_t UserData::GetSkuBuyTimes(std::string_view sku) { return std::as_const(*this).GetSkuBuyTimes(sku); }

std::string UserData::GetPackageName() { return PackageName; }

bool UserData::HasFriendInvite() { return FriendInvite != nullptr; }

bool UserData::HasFriendReward(int32_t rewardId) {
    // Each level may be absent, so the tests must stay in this order. An entry counts by its
    // presence alone, whatever its value.
    return FriendInvite && FriendInvite->FriendRewardDict && FriendInvite->FriendRewardDict->contains(rewardId);
}

bool UserData::HasInviterReward(int32_t rewardId) {
    return FriendInvite && FriendInvite->InviterRewardDict && FriendInvite->InviterRewardDict->contains(rewardId);
}

// Tells a player with no label data from one whose label is missing or 0, which GetPlayerLabel
// reports alike as 0.
bool UserData::HasPlayerLabels() { return PlayerLabels.has_value(); }

int32_t UserData::GetPlayerLabel(std::string_view label) {
    const int32_t* value = Find(PlayerLabels, label);
    return value ? *value : 0;
}

int32_t UserData::GetSummonTimes(std::string_view summonId) {
    const int32_t* times = Find(SummonTimes, summonId);
    return times ? *times : 0;
}
