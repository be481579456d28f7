/*
 * Maps attribute names to player resources and keeps tables telling which attributes can be
 * consumed or yielded. Each table type fills its dictionary from a fixed name list with both flags
 * off, and the user data table then switches flags on for selected names. The tables are single
 * instances built on first use, while the name map can be dropped and is rebuilt on demand.
 */
#include "gamedata/rules/AttrTypes.h"

#include <algorithm>
#include <cctype>

std::unique_ptr<StringMap<PlayerResourceEnum>> ObjectAttrType::_resourceEnumToAttrDic;

PlayerResourceEnum ObjectAttrType::AttrNameToEnum(std::string_view attrName) {
    // Built on the first lookup and again after ResetStaticFields. Keys are the enum member names
    // in lower case.
    if (!_resourceEnumToAttrDic) {
        auto map = std::make_unique<StringMap<PlayerResourceEnum>>();
        for (const auto& [member, name] : EnumNames<PlayerResourceEnum>::Items) {
            std::string key(name);
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            map->emplace(std::move(key), member);
        }
        _resourceEnumToAttrDic = std::move(map);
    }
    // Underscores are dropped but case is left alone: "world_energy" is looked up as
    // "worldenergy", while a name with a capital letter finds nothing and gives None.
    std::string key;
    key.reserve(attrName.size());
    for (char c : attrName)
        if (c != '_') key += c;
    auto it = _resourceEnumToAttrDic->find(key);
    return it == _resourceEnumToAttrDic->end() ? PlayerResourceEnum::None : it->second;
}

void ObjectAttrType::ResetStaticFields() { _resourceEnumToAttrDic.reset(); }

const ObjectAttrType* BaseAttrTypes::operator[](std::string_view attrName) const {
    // Uses find, so asking for an unknown name adds no entry.
    auto it = Dict.find(attrName);
    return it == Dict.end() ? nullptr : &it->second;
}

namespace {
template <size_t N>
void Fill(StringMap<ObjectAttrType>& dict, const std::array<std::string_view, N>& names) {
    for (std::string_view name : names) dict.emplace(std::string(name), ObjectAttrType(false, false));
}
void SetFlags(StringMap<ObjectAttrType>& dict, std::initializer_list<std::string_view> names, bool consumable,
              bool yieldable) {
    for (std::string_view name : names) {
        // Each name must already be in the dictionary, because the iterator is dereferenced
        // directly; Fill therefore has to run first.
        auto it = dict.find(name);
        it->second.Consumable = consumable;
        it->second.Yieldable = yieldable;
    }
}
}  // namespace

UserDataAttrTypes::UserDataAttrTypes() {
    Fill(Dict, attr_names::UserDataAttrTypesNames);
    SetFlags(Dict,
             {"free_summon_times", "alliance_war_energy", "titan_energy", "troops", "heroes", "recruits", "iron",
              "food", "gem"},
             true, false);
    SetFlags(Dict, {"arena_energy", "world_energy", "train_tower_ticket", "challenge_battle_energy"}, true, true);
    SetFlags(Dict, {"extra_normal_team", "battle_speed_up"}, false, true);
}

const UserDataAttrTypes& UserDataAttrTypes::Instance() {
    // ResetStaticFields does not touch this instance, which lives until the program ends.
    static const UserDataAttrTypes instance;
    return instance;
}

// Without a SetFlags call, these attributes stay neither consumable nor yieldable, as do those of
// heroes and equipment below.
BattleUnitAttrTypes::BattleUnitAttrTypes() { Fill(Dict, attr_names::BattleUnitAttrTypesNames); }

const BattleUnitAttrTypes& BattleUnitAttrTypes::Instance() {
    static const BattleUnitAttrTypes instance;
    return instance;
}

HeroAttrTypes::HeroAttrTypes() { Fill(Dict, attr_names::HeroAttrTypesNames); }

const HeroAttrTypes& HeroAttrTypes::Instance() {
    static const HeroAttrTypes instance;
    return instance;
}

EquipmentAttrTypes::EquipmentAttrTypes() { Fill(Dict, attr_names::EquipmentAttrTypesNames); }

const EquipmentAttrTypes& EquipmentAttrTypes::Instance() {
    static const EquipmentAttrTypes instance;
    return instance;
}
