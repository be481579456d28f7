#include "testsupport/HeroAnswers.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/hero_growth/commands/ActivateTalentCommand.h"
#include "features/hero_growth/commands/GrowStarRules.h"
#include "features/hero_growth/commands/HeroAscendCommand.h"
#include "features/hero_growth/commands/HeroBreakThroughCommand.h"
#include "features/hero_growth/commands/HeroDecomposeCommand.h"
#include "features/hero_growth/commands/HeroGrowStarCommand.h"
#include "features/heroes/commands/ActivateHeroCommand.h"
#include "features/hero_growth/commands/HeroLevelUpCommand.h"
#include "features/hero_growth/commands/ResetHeroTalentCommand.h"
#include "features/hero_growth/commands/TroopLevelUpCommand.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTalent.h"
#include "gamedata/units/GdsTroop.h"
#include "gamedata/units/TalentText.h"
#include "net/records/RecordJson.h"
#include "player/HeroData.h"
#include "player/HeroHelper.h"
#include "player/TroopData.h"
#include "testsupport/GameServer.h"
#include "testsupport/PlayerJson.h"
#include "testsupport/SessionAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace hero_answers {

using Json = nlohmann::ordered_json;

// The food short: 100 plus the food's resource number; an item short.
constexpr int32_t kFoodShort = CostCheckCode::Unmet + static_cast<int32_t>(PlayerResourceEnum::Food);
constexpr int32_t kItemShort = CostCheckCode::ItemCount;

std::string TextAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t NumberAt(const Json& object, const char* key, int64_t fallback = 0) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// The ids of a request's array member; none when it is not an array of texts.
std::optional<std::vector<std::string>> IdsAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> ids;
    for (const Json& id : *it) {
        if (!id.is_string()) return std::nullopt;
        ids.push_back(id.get<std::string>());
    }
    return ids;
}

bool Listed(const std::vector<std::string>& ids) {
    for (auto it = ids.begin(); it != ids.end(); ++it)
        if (std::find(ids.begin(), it, *it) != it) return true;
    return false;
}

// The stored hero or troop under the id unless it is a preview; none otherwise.
Json* Held(Json& player, const char* kind, const std::string& id) {
    auto group = player.find(kind);
    if (group == player.end() || !group->is_object()) return nullptr;
    auto it = group->find(id);
    if (it == group->end() || !it->is_object() || it->value("is_pre", false)) return nullptr;
    return &*it;
}

// Whether any team of the player (the normal, the arena and the special teams) lists the id under `kind`.
bool InAnyTeam(const Json& value, const char* kind, const std::string& id) {
    if (!value.is_object()) return false;
    if (auto it = value.find(kind); it != value.end() && it->is_object())
        for (const Json& member : *it)
            if (member.is_string() && member.get<std::string>() == id) return true;
    for (const Json& inner : value)
        if (inner.is_object() && InAnyTeam(inner, kind, id)) return true;
    return false;
}

bool InTeam(const Json& player, const char* kind, const std::string& id) {
    for (const char* teams : {"teams", "arena_teams", "special_teams"})
        if (auto it = player.find(teams); it != player.end() && InAnyTeam(*it, kind, id)) return true;
    return false;
}

template <class T>
std::shared_ptr<T> Record(const Json& stored) {
    auto record = std::make_shared<T>();
    record_json::ReadChecked(stored, *record);
    return record;
}

int64_t ItemCount(const Json& player, const std::string& item) {
    const auto items = player.find("items");
    if (items == player.end() || !items->is_object()) return 0;
    const auto it = items->find(item);
    return it != items->end() && it->is_object() ? NumberAt(*it, "num") : 0;
}

void AddItems(Json& player, const std::string& item, int64_t count) {
    Json& held = player["items"][item];
    const int64_t before = held.is_object() ? NumberAt(held, "num") : 0;
    held["id"] = item;
    held["num"] = before + count;
}

// A cost of food and design items checked against the stored player: 0, or the cost check's code. Any other
// resource is more than this server keeps, so it is refused.
int32_t CheckCost(const Json& player, const Cost& cost) {
    if (cost.CostResourceList)
        for (const ResourceNumberGroup& resource : *cost.CostResourceList) {
            if (resource.ResourceType != PlayerResourceEnum::Food) return CostCheckCode::Unmet;
            if (NumberAt(player, "food") < resource.ResourceNumber) return kFoodShort;
        }
    if (cost.CostItemList)
        for (const ItemNumberGroup& item : *cost.CostItemList)
            if (ItemCount(player, item.ItemId) < item.ItemNumber) return kItemShort;
    return 0;
}

void PayCost(Json& player, const Cost& cost) {
    if (cost.CostResourceList)
        for (const ResourceNumberGroup& resource : *cost.CostResourceList)
            player["food"] = NumberAt(player, "food") - resource.ResourceNumber;
    if (cost.CostItemList)
        for (const ItemNumberGroup& item : *cost.CostItemList) AddItems(player, item.ItemId, -item.ItemNumber);
}

// Raises a level by the experience while it fills the level's bar, up to the top, where the rest is lost;
// stores the level and the experience left on the record.
template <class MaxXp>
void Raise(Json& record, int64_t exp, int32_t level, int32_t top, MaxXp maxXp) {
    while (level < top && exp >= maxXp(level)) {
        exp -= maxXp(level);
        ++level;
    }
    record["level"] = level;
    record["exp"] = level >= top ? 0 : exp;
}

// Removes the consumed heroes or troops once the target's record is replied; returns the reply.
Json Consumed(Json& player, const char* kind, const char* member, const Json& target,
              const std::vector<std::string>& consumed, int64_t food) {
    player["food"] = NumberAt(player, "food") - food;
    Json reply{{member, target}};
    for (const std::string& id : consumed) player[kind].erase(id);
    return reply;
}

struct Answer {
    Json reply;
    bool save = false;
};

Answer Refused(int32_t status) { return Answer{Json{{"status", status}}, false}; }

// "hero_level_up": the consumed heroes' experience raises the target's level up to its ascension's top; the
// experience past the top is lost.
Answer LevelUpHero(Json& player, const Json& p) {
    const Gds::Hero& section = GdsHero::Hero();
    const std::string targetId = TextAt(p, "target_id");
    const std::optional<std::vector<std::string>> consumed = IdsAt(p, "consume_hero_ids");
    if (!consumed) return Refused(HeroLevelUpCommand::HeroNotAvailable);
    if (consumed->size() > static_cast<size_t>(std::max(section.LevelupCostMaxHero, 0)))
        return Refused(HeroLevelUpCommand::TooManyConsumed);
    Json* target = Held(player, "heroes", targetId);
    if (!target || Listed(*consumed)) return Refused(HeroLevelUpCommand::HeroNotAvailable);
    for (const std::string& id : *consumed)
        if (!Held(player, "heroes", id)) return Refused(HeroLevelUpCommand::HeroNotAvailable);
    std::shared_ptr<HeroData> hero = Record<HeroData>(*target);
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    if (!design) return Refused(HeroLevelUpCommand::HeroNotAvailable);
    const int32_t top = section.GetMaxLevel(design->Star, hero->AscensionLevel);
    if (hero->Level == top && hero->SkillLevel == HeroLevelUpCommand::FeedableSkillLevelLimit)
        return Refused(HeroLevelUpCommand::MaxLevelAndSkill);
    const int64_t food = consumed->empty() ? 0
                                           : int64_t{section.GetFoodCost(design->Star, hero->AscensionLevel, hero->Level)} *
                                                 static_cast<int64_t>(consumed->size());
    if (NumberAt(player, "food") < food) return Refused(HeroLevelUpCommand::NotEnoughFood);
    std::vector<std::shared_ptr<HeroData>> eaten;
    for (const std::string& id : *consumed) {
        if (id == targetId) return Refused(HeroLevelUpCommand::TargetConsumed);
        if (InTeam(player, "heroes", id)) return Refused(HeroLevelUpCommand::ConsumedHeroInTeam);
        eaten.push_back(Record<HeroData>(*Held(player, "heroes", id)));
    }

    Raise(*target, NumberAt(*target, "exp") + HeroHelper::GetTotalExp(*hero, eaten), hero->Level, top,
          [&](int32_t level) { return section.GetMaxXp(design->Star, hero->AscensionLevel, level); });
    return Answer{Consumed(player, "heroes", "hero", *target, *consumed, food), true};
}

// "hero_ascension_level_up": a hero at its ascension's top level rises one step to level 1, its skill one
// level up to the star's limit, and pays the design's cost of the step.
Answer AscendHero(Json& player, const Json& p) {
    Json* target = Held(player, "heroes", TextAt(p, "target_id"));
    if (!target) return Refused(HeroAscendCommand::HeroNotAvailable);
    std::shared_ptr<HeroData> hero = Record<HeroData>(*target);
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    if (!design) return Refused(HeroAscendCommand::HeroNotAvailable);
    if (hero->AscensionLevel == design->GetMaxAscend()) return Refused(HeroAscendCommand::MaxAscension);
    if (hero->Level < GdsHero::Hero().GetMaxLevel(design->Star, hero->AscensionLevel))
        return Refused(HeroAscendCommand::NotMaxLevel);
    std::shared_ptr<Cost> cost;
    if (hero->AscensionLevel >= 0 && static_cast<size_t>(hero->AscensionLevel) < design->_ascensionLevelUpCost.size())
        cost = design->GetAscensionLevelUpCostData(hero->AscensionLevel);
    if (cost)
        if (const int32_t code = CheckCost(player, *cost)) return Refused(code);
    const GdsSkill* skill = OptionalRecord(GdsManager::IdSkillDictionary, design->ActiveSkill);
    if (cost) PayCost(player, *cost);
    (*target)["ascension_level"] = hero->AscensionLevel + 1;
    (*target)["level"] = 1;
    (*target)["skill_level"] =
        HeroAscendCommand::SkillLevelAfterAscension(design->Star, hero->SkillLevel, skill ? skill->MaxLevel : 0);
    return Answer{Json{{"hero", *target}}, true};
}

// The talent tree of a hero at its highest ascension; none when it has none or stands below.
const GdsTalentTree* TalentTreeOf(const HeroData& hero) {
    return ActivateTalentCommand::TalentAvailable(hero) ? ActivateTalentCommand::TreeOf(hero) : nullptr;
}

bool TwoPointSelect(const TalentTreeLevel* layer) {
    return layer && layer->LevelType == GdsTalentTreeLevelType::Select && layer->TalentPoints.size() >= 2;
}

// "activate_talent": the next layer learned on the chosen side, its unlock cost paid.
Answer ActivateTalent(Json& player, const Json& p) {
    const int64_t side = NumberAt(p, "point_index", -1);
    if (side != 0 && side != 1) return Refused(ActivateTalentCommand::InvalidSide);
    auto heroes = player.find("heroes");
    Json* target = heroes != player.end() && heroes->is_object() && heroes->contains(TextAt(p, "hero_id"))
                       ? &(*heroes)[TextAt(p, "hero_id")]
                       : nullptr;
    if (!target) return Refused(ActivateTalentCommand::HeroNotHeld);
    std::shared_ptr<HeroData> hero = Record<HeroData>(*target);
    const GdsTalentTree* tree = TalentTreeOf(*hero);
    if (!tree) return Refused(ActivateTalentCommand::TalentNotAvailable);
    std::string talent = hero->Talent();
    const int32_t pending = ActivateTalentCommand::GetPendingLayer(talent, tree->Tree.size());
    if (pending < 0) return Refused(ActivateTalentCommand::AllLearned);
    const auto layer = static_cast<size_t>(pending);
    if (!tree->Tree[layer] || static_cast<size_t>(side) >= tree->Tree[layer]->TalentPoints.size())
        return Refused(ActivateTalentCommand::InvalidSide);
    if (layer > 0 && TwoPointSelect(tree->Tree[layer - 1].get()) && TwoPointSelect(tree->Tree[layer].get()) &&
        side != ActivateTalentCommand::Digit(talent, layer - 1))
        return Refused(ActivateTalentCommand::InvalidSide);
    const std::shared_ptr<Cost>& cost = tree->Tree[layer]->UnlockCost;
    if (cost)
        if (const int32_t code = CheckCost(player, *cost)) return Refused(code);
    if (cost) PayCost(player, *cost);
    const char unset = static_cast<char>('0' + static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet));
    if (talent.size() < tree->Tree.size()) talent.resize(tree->Tree.size(), unset);
    talent[layer] = static_cast<char>('0' + side);
    (*target)["talent"] = talent;
    return Answer{Json{{"hero", *target}}, true};
}

// The material of a tree's first layer and the summed materials of the learned layers.
std::pair<std::string, int64_t> LearnedMaterials(const GdsTalentTree& tree, const std::string& talent) {
    std::pair<std::string, int64_t> materials;
    for (size_t layer = 0; layer < tree.Tree.size(); ++layer) {
        const TalentTreeLevel* level = tree.Tree[layer].get();
        const ItemNumberGroup* item = level && level->UnlockCost && level->UnlockCost->CostItemList &&
                                              !level->UnlockCost->CostItemList->empty()
                                          ? &level->UnlockCost->CostItemList->front()
                                          : nullptr;
        if (layer == 0 && item) materials.first = item->ItemId;
        if (ActivateTalentCommand::Digit(talent, layer) == static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet))
            break;
        if (item) materials.second += item->ItemNumber;
    }
    return materials;
}

// Spends gems from the paid channels first, then the free ones.
void SpendGems(Json& player, int64_t gems) {
    Json& channels = player["channel_gem"];
    if (!channels.is_object()) return;
    std::vector<std::string> order;
    for (const auto& [channel, count] : channels.items())
        if (channel != "free") order.push_back(channel);
    order.push_back("free");
    for (const std::string& channel : order) {
        if (gems <= 0 || !channels.contains(channel)) continue;
        const int64_t held = NumberAt(channels, channel.c_str());
        const int64_t spent = std::min(held, gems);
        channels[channel] = held - spent;
        gems -= spent;
    }
}

int64_t Gems(const Json& player) {
    const auto channels = player.find("channel_gem");
    int64_t gems = 0;
    if (channels != player.end() && channels->is_object())
        for (const Json& count : *channels)
            if (count.is_number_integer()) gems += count.get<int64_t>();
    return gems;
}

// "reset_hero_talent": every learned layer unset, their materials given back as the first layer's material,
// paid with one reset item or with gems for a share of the return.
Answer ResetTalent(Json& player, const Json& p) {
    auto heroes = player.find("heroes");
    const std::string id = TextAt(p, "hero_id");
    Json* target = heroes != player.end() && heroes->is_object() && heroes->contains(id) ? &(*heroes)[id] : nullptr;
    if (!target) return Refused(ResetHeroTalentCommand::HeroNotHeld);
    std::shared_ptr<HeroData> hero = Record<HeroData>(*target);
    const GdsTalentTree* tree = TalentTreeOf(*hero);
    if (!tree) return Refused(ResetHeroTalentCommand::TalentNotAvailable);
    const std::string talent = hero->Talent();
    if (ActivateTalentCommand::Digit(talent, 0) == static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet))
        return Refused(ResetHeroTalentCommand::NothingLearned);
    const GdsTalentSetting* setting = GdsManager::GdsTalentSetting();
    if (!setting) return Refused(ResetHeroTalentCommand::CostNotMet);
    const bool useGem = NumberAt(p, "cost_type") == 1;
    const auto [material, base] = LearnedMaterials(*tree, talent);
    const int64_t price = ResetHeroTalentCommand::GetGemCostNumber(static_cast<int32_t>(base));
    if (useGem ? Gems(player) < price : ItemCount(player, setting->ResetItem) <= 0)
        return Refused(ResetHeroTalentCommand::CostNotMet);
    if (useGem)
        SpendGems(player, price);
    else
        AddItems(player, setting->ResetItem, -1);
    if (!material.empty())
        AddItems(player, material, ResetHeroTalentCommand::GetReturnItemNumber(static_cast<int32_t>(base), useGem));
    (*target)["talent"] =
        std::string(talent.size(), static_cast<char>('0' + static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet)));
    return Answer{Json{{"hero", *target}}, true};
}

// "troop_level_up": the consumed troops of the target's element raise its level up to its star's top.
Answer LevelUpTroop(Json& player, const Json& p) {
    const Gds::Troop* section = GdsManager::GdsSetting() ? GdsManager::GdsSetting()->Troop.get() : nullptr;
    const std::string targetId = TextAt(p, "target_id");
    const std::optional<std::vector<std::string>> consumed = IdsAt(p, "consume_ids");
    if (!section || !consumed) return Refused(TroopLevelUpCommand::TroopNotAvailable);
    if (consumed->size() > static_cast<size_t>(std::max(section->LevelupCostMaxTroop, 0)))
        return Refused(TroopLevelUpCommand::TooManyConsumed);
    Json* target = Held(player, "troops", targetId);
    if (!target || Listed(*consumed)) return Refused(TroopLevelUpCommand::TroopNotAvailable);
    for (const std::string& id : *consumed)
        if (!Held(player, "troops", id)) return Refused(TroopLevelUpCommand::TroopNotAvailable);
    std::shared_ptr<TroopData> troop = Record<TroopData>(*target);
    const GdsTroop* design = OptionalRecord(GdsManager::IdTroopDictionary, troop->BaseId);
    if (!design) return Refused(TroopLevelUpCommand::TroopNotAvailable);
    const int32_t top = section->GetMaxLevel(design->Star);
    if (troop->Level == top) return Refused(TroopLevelUpCommand::MaxLevel);
    const int64_t food = consumed->empty() ? 0
                                           : int64_t{section->GetFoodCost(design->Star, troop->Level)} *
                                                 static_cast<int64_t>(consumed->size());
    if (NumberAt(player, "food") < food) return Refused(TroopLevelUpCommand::NotEnoughFood);
    std::vector<std::shared_ptr<TroopData>> eaten;
    for (const std::string& id : *consumed) {
        if (id == targetId) return Refused(TroopLevelUpCommand::TargetConsumed);
        if (InTeam(player, "troops", id)) return Refused(TroopLevelUpCommand::ConsumedTroopInTeam);
        std::shared_ptr<TroopData> other = Record<TroopData>(*Held(player, "troops", id));
        const GdsTroop* otherDesign = OptionalRecord(GdsManager::IdTroopDictionary, other->BaseId);
        if (!otherDesign || otherDesign->Element != design->Element)
            return Refused(TroopLevelUpCommand::OtherElement);
        eaten.push_back(std::move(other));
    }

    Raise(*target, NumberAt(*target, "exp") + TroopHelper::GetTotalExp(troop.get(), eaten), troop->Level, top,
          [&](int32_t level) { return section->GetMaxXp(design->Star, level); });
    return Answer{Consumed(player, "troops", "troop", *target, *consumed, food), true};
}

// Star growth and decomposition open at the grow-star record's player level.
bool GrowthUnlocked(const Json& player) {
    const GdsGrowStar* rules = OptionalRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
    return rules && !rules->UnlockCost.empty() && rules->UnlockCost.front() &&
           NumberAt(player, "level") >= rules->UnlockCost.front()->MinPlayerLevel;
}

// "hero_grow_star": an ordinary hero of three stars or more moves to the next grow-star value, paying the
// design's cost of reaching it; from five stars on it is locked.
Answer GrowStar(Json& player, const Json& p) {
    if (!GrowthUnlocked(player)) return Refused(HeroGrowStarCommand::GrowStarLocked);
    Json* target = Held(player, "heroes", TextAt(p, "hero_id"));
    if (!target) return Refused(HeroGrowStarCommand::HeroNotAvailable);
    std::shared_ptr<HeroData> hero = Record<HeroData>(*target);
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    if (!design || design->Star < 3 || design->HeroType != "0") return Refused(HeroGrowStarCommand::NotGrowable);
    const int32_t growStar = hero->GrowStar != 0 ? hero->GrowStar : design->Star * 10;
    const GdsGrowStar* rules = OptionalRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
    auto ceiling = rules->AscentCeilingDictionary.find(static_cast<RealStarEnum>(design->Star));
    if (ceiling != rules->AscentCeilingDictionary.end() && growStar == static_cast<int32_t>(ceiling->second))
        return Refused(HeroGrowStarCommand::AtCeiling);
    const int64_t next = NumberAt(p, "next_star");
    std::shared_ptr<Cost> cost;
    if (auto element = rules->AscentRulesDictionary.find(design->Element); element != rules->AscentRulesDictionary.end())
        if (auto step = element->second.find(static_cast<StarEnum>(next)); step != element->second.end())
            cost = step->second;
    if (next != GrowStarRules::Successor(growStar) || !cost || CheckCost(player, *cost) != 0)
        return Refused(HeroGrowStarCommand::CostNotMet);
    PayCost(player, *cost);
    (*target)["grow_star"] = next;
    if (next >= HeroGrowStarCommand::LockingGrowStar) (*target)["is_lock"] = true;
    return Answer{Json{{"hero", *target}}, true};
}

// "hero_break_through": a hero whose design has a breakthrough form becomes that design, one ascension lower
// (never below 1), paying its self cost and its consume cost: the food and items, and the copies the request
// names, which must be exactly the cost's heroes, held, unlocked, outside every team and not the hero itself.
Answer BreakThrough(Json& player, const Json& p) {
    const std::string heroId = TextAt(p, "hero_id");
    Json* target = Held(player, "heroes", heroId);
    if (!target) return Refused(HeroBreakThroughCommand::HeroNotAvailable);
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, TextAt(*target, "base_id"));
    if (!design || !design->BreakThrough || !OptionalRecord(GdsManager::IdHeroDictionary, design->BreakAfter))
        return Refused(HeroBreakThroughCommand::CannotBreakThrough);
    const Cost* costs[] = {design->BreakSelfCost.get(), design->BreakConsumeCost.get()};
    for (const Cost* cost : costs)
        if (cost && CheckCost(player, *cost) != 0) return Refused(HeroBreakThroughCommand::CannotBreakThrough);
    // The designs of the named copies must be the cost's hero list, one for one.
    const std::optional<std::vector<std::string>> consumed = IdsAt(p, "consume_hero_ids");
    if (!consumed || Listed(*consumed)) return Refused(HeroBreakThroughCommand::CannotBreakThrough);
    std::vector<std::string> asked;
    for (const Cost* cost : costs)
        if (cost && cost->CostHeroList) asked.insert(asked.end(), cost->CostHeroList->begin(), cost->CostHeroList->end());
    std::vector<std::string> named;
    for (const std::string& id : *consumed) {
        const Json* copy = id == heroId ? nullptr : Held(player, "heroes", id);
        if (!copy || copy->value("is_lock", false) || InTeam(player, "heroes", id))
            return Refused(HeroBreakThroughCommand::CannotBreakThrough);
        named.push_back(TextAt(*copy, "base_id"));
    }
    std::sort(asked.begin(), asked.end());
    std::sort(named.begin(), named.end());
    if (asked != named) return Refused(HeroBreakThroughCommand::CannotBreakThrough);
    for (const Cost* cost : costs)
        if (cost) PayCost(player, *cost);
    for (const std::string& id : *consumed) player["heroes"].erase(id);
    target = Held(player, "heroes", heroId);
    (*target)["ascension_level"] =
        HeroBreakThroughCommand::AscensionAfterBreakThrough(static_cast<int32_t>(NumberAt(*target, "ascension_level", 1)));
    (*target)["base_id"] = design->BreakAfter;
    // An unset grow star is read from the new design, as the client's record does.
    if (NumberAt(*target, "grow_star") == 0) {
        const int32_t star = OptionalRecord(GdsManager::IdHeroDictionary, design->BreakAfter)->Star;
        (*target)["grow_star"] = star >= 1 && star <= 5 ? star * 10 : 0;
    }
    // The client reads nothing of the reply; the hero in its new form is what the server changed, as for star growth.
    return Answer{Json{{"hero", *target}}, true};
}

// "hero_decompose": ordinary heroes of three stars or more, unlocked and outside every team, given up for
// the sample's reward of gems a hero.
Answer Decompose(Json& player, const Json& p) {
    const std::optional<std::vector<std::string>> ids = IdsAt(p, "consume_hero_ids");
    if (!ids || Listed(*ids)) return Refused(HeroDecomposeCommand::HeroNotAvailable);
    for (const std::string& id : *ids) {
        if (!GrowthUnlocked(player)) return Refused(HeroDecomposeCommand::GrowStarLocked);
        Json* stored = Held(player, "heroes", id);
        if (!stored) return Refused(HeroDecomposeCommand::HeroNotAvailable);
        const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, TextAt(*stored, "base_id"));
        if (!design || design->Star < 3 || design->HeroType != "0") return Refused(HeroDecomposeCommand::NotDecomposable);
        if (stored->value("is_lock", false)) return Refused(HeroDecomposeCommand::HeroLocked);
        if (InTeam(player, "heroes", id)) return Refused(HeroDecomposeCommand::HeroInTeam);
    }
    const int64_t gems = HeroAnswers::DecomposeGems * static_cast<int64_t>(ids->size());
    for (const std::string& id : *ids) player["heroes"].erase(id);
    player["channel_gem"]["free"] = NumberAt(player["channel_gem"], "free") + gems;
    return Answer{Json{{"yield_result", Json::array({Json::array({"u", Json::array({"p-gem", gems})})})}}, true};
}

// "activate_hero": a hero design the player has collected is activated in the handbook for its entry's
// reward; the sample's entries give gems.
Answer ActivateHandbookHero(Json& player, const Json& p) {
    const std::string baseId = TextAt(p, "base_id");
    const Json& marks = player["activate_heroes"];
    if (!marks.is_object() || NumberAt(marks, baseId.c_str()) != ActivateHeroCommand::Collected)
        return Refused(HeroAnswers::NotCollectedStatus);
    player["activate_heroes"][baseId] = ActivateHeroCommand::Activated;
    player["channel_gem"]["free"] = NumberAt(player["channel_gem"], "free") + HeroAnswers::ActivateGems;
    return Answer{Json{{"yield_result", Json::array({Json::array({"u", Json::array({"p-gem", HeroAnswers::ActivateGems})})})}},
                  true};
}

// "change_hero_lock" and "change_troop_lock": the lock of a held hero or troop turned over.
Answer TurnLock(Json& player, const char* kind, const char* member, const std::string& id) {
    Json* target = Held(player, kind, id);
    if (!target) return Refused(HeroAnswers::NotHeldStatus);
    (*target)["is_lock"] = !target->value("is_lock", false);
    return Answer{Json{{member, *target}}, true};
}

Answer LockHero(Json& player, const Json& p) { return TurnLock(player, "heroes", "hero", TextAt(p, "hero_id")); }

Answer LockTroop(Json& player, const Json& p) { return TurnLock(player, "troops", "troop", TextAt(p, "troop_id")); }

// "claim_handbook_mission": a step of the player's handbook paid once, when as many designs are activated as
// it asks.
Answer ClaimHandbookMission(Json& player, const Json& p) {
    const int64_t index = NumberAt(p, "index", -1);
    const GdsHandBook* book = OptionalRecord(GdsManager::IdHandBookDictionary, std::string("1"));
    if (!book || index < 0 || static_cast<size_t>(index) >= book->HandBookMissions.size() ||
        !book->HandBookMissions[static_cast<size_t>(index)])
        return Refused(HeroAnswers::NotCollectedStatus);
    int64_t activated = 0;
    if (player["activate_heroes"].is_object())
        for (const Json& mark : player["activate_heroes"])
            activated += mark.is_number_integer() && mark.get<int64_t>() == ActivateHeroCommand::Activated;
    const std::string key = std::to_string(index);
    if (activated < book->HandBookMissions[static_cast<size_t>(index)]->Target ||
        (player["handbook_rewards"].is_object() && player["handbook_rewards"].contains(key)))
        return Refused(HeroAnswers::NotCollectedStatus);
    player["handbook_rewards"][key] = ActivateHeroCommand::Activated;
    player["channel_gem"]["free"] = NumberAt(player["channel_gem"], "free") + HeroAnswers::HandbookMissionGems;
    return Answer{Json{{"yield_result", Json::array({Json::array({"u", Json::array({"p-gem", HeroAnswers::HandbookMissionGems})})})}},
                  true};
}

using Handler = Answer (*)(Json& player, const Json& parameters);

// One request against the stored player: refused when the player is unknown or the design tables cannot
// answer it; stored once when accepted.
Json Answered(PlayerStore& store, const GameServer::Request& r, Handler handler, int32_t refusal) {
    std::lock_guard lock(store.Mutex());
    const std::string id = TextAt(r.parameters, "player_id");
    std::optional<Json> player = store.Load(id);
    if (!player) return Json{{"status", refusal}};
    try {
        Answer answer = handler(*player, r.parameters);
        if (answer.save) store.Save(id, *player);
        return std::move(answer.reply);
    } catch (const std::exception&) {
        // A level or a layer the design tables lack: refused, and nothing stored.
        return Json{{"status", refusal}};
    }
}

}  // namespace hero_answers

void HeroAnswers::AddGrowth(nlohmann::ordered_json& player) {
    using hero_answers::Json;
    const auto hero = [](const char* id, const char* base, int32_t level, int32_t ascension) {
        return Json{{"id", id},       {"base_id", base},        {"level", level},  {"exp", 0},
                    {"skill_level", 1}, {"ascension_level", ascension}, {"grow_star", 0}, {"flag", 1},
                    {"is_lock", false}, {"is_pre", false}};
    };
    player["heroes"][GrowHero] = hero(GrowHero, "hero_cinder", 2, 1);
    player["heroes"][GrowHero]["exp"] = GrowHeroExp;
    player["heroes"][TalentHero] = hero(TalentHero, "hero_cinder", 3, 2);
    player["heroes"][TalentHero]["skill_level"] = 5;
    player["heroes"][TalentHero]["is_lock"] = true;
    for (const char* id : FoodHeroes) player["heroes"][id] = hero(id, "hero_gale", 1, 1);
    // The second food hero's grow star is stored as the 30 its three stars read as: its decomposition asks first.
    player["heroes"][FoodHeroes[1]]["grow_star"] = 30;
    for (const char* id : {BreakHero, BreakCopy}) player["heroes"][id] = hero(id, "hero_spark", 1, 1);
    player["heroes"][BreakHero]["is_lock"] = true;
    player["heroes"][LowHero] = hero(LowHero, LowHeroDesign, 1, 1);
    for (const char* id : SpareLowHeroes) {
        player["heroes"][id] = hero(id, LowHeroDesign, 1, 1);
        player["heroes"][id]["skill_level"] = SpareLowSkillLevel;
    }
    const auto troop = [](const char* id, int32_t level) {
        return Json{{"id", id}, {"base_id", "troop_blade"}, {"level", level}, {"exp", 0},
                    {"flag", 1}, {"is_lock", false},         {"is_pre", false}};
    };
    player["troops"][GrowTroop] = troop(GrowTroop, 1);
    player["troops"][GrowTroop]["exp"] = GrowTroopExp;
    // Troops are levelled in a city with a barrack.
    Json& buildings = player["buildings"];
    if (!buildings.is_object()) buildings = Json::object();
    bool barrack = false;
    for (const Json& building : buildings)
        barrack = barrack || (building.is_object() && building.value("base_id", std::string()) ==
                                                          std::to_string(static_cast<int32_t>(BuildingEnum::Barrack)));
    if (!barrack) {
        // The city's building slots run from "0" without gaps: the barrack takes the first free one.
        int32_t slot = 0;
        while (buildings.contains(std::to_string(slot))) ++slot;
        const std::string id = std::to_string(slot);
        buildings[id] = BuildingJson(id, BuildingEnum::Barrack, 1);
    }
    player["troops"][FoodTroop] = troop(FoodTroop, 1);
    player["items"][TalentStone] = Json{{"id", TalentStone}, {"num", TalentStones}};
    player["items"][TalentReset] = Json{{"id", TalentReset}, {"num", TalentResets}};
    player["items"][AscensionStone] = Json{{"id", AscensionStone}, {"num", AscensionStones}};
    player["items"][StarShard] = Json{{"id", StarShard}, {"num", StarShards}};
    // Every design held is collected in the handbook, waiting to be activated. The handbook's member is made
    // before the walk: adding a member to the player moves the heroes the walk is reading.
    Json& handbook = player["activate_heroes"];
    if (!handbook.is_object()) handbook = Json::object();
    for (const auto& [id, held] : player["heroes"].items())
        if (held.is_object() && !handbook.contains(hero_answers::TextAt(held, "base_id")))
            handbook[hero_answers::TextAt(held, "base_id")] = ActivateHeroCommand::Collected;
}

void HeroAnswers::Serve(GameServer& server, std::shared_ptr<PlayerStore> store) {
    using namespace hero_answers;
    const std::pair<const char*, std::pair<Handler, int32_t>> answers[] = {
        {"hero_level_up", {LevelUpHero, HeroLevelUpCommand::HeroNotAvailable}},
        {"hero_ascension_level_up", {AscendHero, HeroAscendCommand::HeroNotAvailable}},
        {"activate_talent", {ActivateTalent, ActivateTalentCommand::HeroNotHeld}},
        {"reset_hero_talent", {ResetTalent, ResetHeroTalentCommand::HeroNotHeld}},
        {"troop_level_up", {LevelUpTroop, TroopLevelUpCommand::TroopNotAvailable}},
        {"hero_grow_star", {GrowStar, HeroGrowStarCommand::HeroNotAvailable}},
        {"hero_break_through", {BreakThrough, HeroBreakThroughCommand::HeroNotAvailable}},
        {"hero_decompose", {Decompose, HeroDecomposeCommand::HeroNotAvailable}},
        {"activate_hero", {ActivateHandbookHero, HeroAnswers::NotCollectedStatus}},
        {"claim_handbook_mission", {ClaimHandbookMission, HeroAnswers::NotCollectedStatus}},
        {"change_hero_lock", {LockHero, HeroAnswers::NotHeldStatus}},
        {"change_troop_lock", {LockTroop, HeroAnswers::NotHeldStatus}},
    };
    for (const auto& [name, answer] : answers) {
        // A request that comes again after a lost reply is answered as the first time, not applied twice.
        server.ApplyOnce(name);
        server.Reply(name, [store, handler = answer.first, refusal = answer.second](const GameServer::Request& r) {
            return Answered(*store, r, handler, refusal);
        });
    }
}

}  // namespace testsupport
