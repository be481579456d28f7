#include "battle/model/commands/GateInitCommand.h"

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "battle/model/BattleNumberText.h"
#include "battle/model/commands/LogParameters.h"

using BattleNumberText::FormatInt;
using LogParameters::At;
using LogParameters::IntAt;

namespace {

constexpr size_t kFirstHeroField = 8;
constexpr size_t kHeroFields = 7;
constexpr size_t kFirstTroopField = kFirstHeroField + GateInitCommand::HeroSlotCount * kHeroFields;
constexpr size_t kFirstItemField = kFirstTroopField + GateInitCommand::TroopSlotCount * 2;
constexpr size_t kSpecialRuleField = kFirstItemField + GateInitCommand::ItemSlotCount * 2;

std::string Dump(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json ParseJson(std::string_view text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) throw FormatException("Invalid JSON in the set-up text.");
    return json;
}

std::vector<std::string> ParseAbGroups(std::string_view text) {
    const nlohmann::json json = ParseJson(text);
    if (!json.is_array()) throw FormatException("The A/B groups of the set-up text are not a JSON array.");
    std::vector<std::string> groups;
    for (const auto& group : json) {
        if (!group.is_string()) throw FormatException("An A/B group of the set-up text is not a string.");
        groups.push_back(group.get<std::string>());
    }
    return groups;
}

std::optional<std::string> ParseEquipment(std::string_view text) {
    if (text == GateInitCommand::NullHeroTroopOrItem) return std::nullopt;
    const nlohmann::json json = ParseJson(text);
    if (json.is_null()) return std::nullopt;
    if (!json.is_array()) throw FormatException("The equipment of a hero in the set-up text is not a JSON list.");
    return std::string(text);
}

bool IsNull(std::string_view field) { return field == GateInitCommand::NullHeroTroopOrItem; }

template <typename T>
const std::optional<T>* SlotAt(const std::vector<std::optional<T>>& slots, size_t index) {
    return index < slots.size() && slots[index] ? &slots[index] : nullptr;
}

// Troop and item slots are two fields each: an id ("Null" for an empty slot, whose number is not read) and a
// number.
template <typename Slot>
void ReadPairSlots(const std::vector<std::string_view>& pieces, size_t firstField, size_t count,
                   std::vector<std::optional<Slot>>& slots) {
    for (size_t slot = 0; slot < count; ++slot) {
        const size_t field = firstField + slot * 2;
        if (IsNull(At(pieces, field))) {
            slots.emplace_back();
        } else {
            slots.emplace_back(Slot{std::string(At(pieces, field)), IntAt(pieces, field + 1)});
        }
    }
}

template <typename Slot>
void WritePairSlots(std::vector<std::string>& params, const std::vector<std::optional<Slot>>& slots, size_t count,
                    std::string Slot::*id, int32_t Slot::*number) {
    for (size_t i = 0; i < count; ++i) {
        if (const auto* slot = SlotAt(slots, i)) {
            params.insert(params.end(), {(**slot).*id, FormatInt((**slot).*number)});
        } else {
            params.insert(params.end(), {GateInitCommand::NullHeroTroopOrItem, "0"});
        }
    }
}

}  // namespace

GateInitCommand::GateInitCommand(GateInitCommandParam param)
    : StageId(std::move(param.StageId)),
      _seed(param.Seed),
      _modesDataId(std::move(param.ModesDataId)),
      _heroInfoList(std::move(param.HeroInfoList)),
      _troopInfoList(std::move(param.TroopInfoList)),
      _itemInfoList(std::move(param.ItemInfoList)),
      _enemyInfo(param.EnemyInfo),
      _fightType(param.FightType),
      _startFightTime(param.StartFightTime),
      _specialRuleConfig(std::move(param.SpecialRuleConfig)),
      _abGroups(std::move(param.AbGroup)),
      _gveId(std::move(param.GveId)),
      _battleViewId(std::move(param.BattleViewId)),
      _eventTowerId(std::move(param.EventTowerId)) {
    auto battleData = std::make_shared<::BattleData>(_seed, _enemyInfo);
    battleData->UserUseGemsNumberInLatestBattle = param.UserUseGem;
    if (param.UserUseItemDic) battleData->IdConsumeItemDic = std::move(param.UserUseItemDic);
    SetBattleData(std::move(battleData));
}

std::unique_ptr<GateInitCommand> GateInitCommand::FromLogParameters(const std::vector<std::string_view>& pieces) {
    GateInitCommandParam param;
    // A seed that does not parse would make a battle no replay can reproduce: refuse it.
    const std::optional<int32_t> seed = base::TryParseInt32(At(pieces, 1));
    if (!seed) throw FormatException("The seed of the set-up text is not a whole number.");
    param.Seed = *seed;
    param.StageId = At(pieces, 2);
    param.ModesDataId = At(pieces, 3);
    param.FightType = IntAt(pieces, 4);
    param.StartFightTime = LogParameters::SingleAt(pieces, 5);
    if (std::string_view groups = At(pieces, 6); !IsNull(groups)) param.AbGroup = ParseAbGroups(groups);
    param.BattleViewId = At(pieces, 7);

    for (size_t slot = 0; slot < HeroSlotCount; ++slot) {
        const size_t field = kFirstHeroField + slot * kHeroFields;
        if (IsNull(At(pieces, field))) {
            param.HeroInfoList.emplace_back();
            continue;
        }
        HeroSlot hero;
        hero.BaseId = At(pieces, field);
        hero.Ascend = IntAt(pieces, field + 1);
        hero.Level = IntAt(pieces, field + 2);
        hero.SkillLevel = IntAt(pieces, field + 3);
        hero.GrowStar = IntAt(pieces, field + 4);
        hero.Talent = At(pieces, field + 5);
        hero.Equipment = ParseEquipment(At(pieces, field + 6));
        param.HeroInfoList.emplace_back(std::move(hero));
    }
    ReadPairSlots(pieces, kFirstTroopField, TroopSlotCount, param.TroopInfoList);
    ReadPairSlots(pieces, kFirstItemField, ItemSlotCount, param.ItemInfoList);
    if (std::string_view rule = At(pieces, kSpecialRuleField); !IsNull(rule)) {
        param.SpecialRuleConfig = ::SpecialRuleConfig{
            std::string(rule), IntAt(pieces, kSpecialRuleField + 1), IntAt(pieces, kSpecialRuleField + 2),
            IntAt(pieces, kSpecialRuleField + 3), IntAt(pieces, kSpecialRuleField + 4)};
    }

    // What the text does not carry comes from the battle data that the log reader prepared.
    const ::BattleData& current = BattleData();
    param.EnemyInfo = current.FightData.StageEnemyInfo;
    param.UserUseGem = current.UserUseGemsNumberInLatestBattle;
    param.UserUseItemDic = current.IdConsumeItemDic;
    param.GveId = current.FightData.GveId;
    return std::make_unique<GateInitCommand>(std::move(param));
}

std::vector<std::string> GateInitCommand::CommandParams() const {
    std::vector<std::string> params{FormatInt(_seed),
                                    StageId,
                                    _modesDataId,
                                    FormatInt(_fightType),
                                    BattleNumberText::FormatSingle(_startFightTime),
                                    _abGroups ? Dump(nlohmann::json(*_abGroups)) : NullHeroTroopOrItem,
                                    _battleViewId};
    // The log form always has every slot; a missing one is written empty.
    for (size_t i = 0; i < HeroSlotCount; ++i) {
        if (const auto* slot = SlotAt(_heroInfoList, i)) {
            const HeroSlot& hero = **slot;
            params.insert(params.end(),
                          {hero.BaseId, FormatInt(hero.Ascend), FormatInt(hero.Level), FormatInt(hero.SkillLevel),
                           FormatInt(hero.GrowStar), hero.Talent, hero.Equipment.value_or("null")});
        } else {
            params.insert(params.end(), {NullHeroTroopOrItem, "0", "0", "0", "0", "2", NullHeroTroopOrItem});
        }
    }
    WritePairSlots(params, _troopInfoList, TroopSlotCount, &TroopSlot::BaseId, &TroopSlot::Level);
    WritePairSlots(params, _itemInfoList, ItemSlotCount, &ItemSlot::Id, &ItemSlot::Count);
    if (_specialRuleConfig) {
        params.insert(params.end(),
                      {_specialRuleConfig->SpecialRule, FormatInt(_specialRuleConfig->SpecialElement),
                       FormatInt(_specialRuleConfig->SpecialElementValue), FormatInt(_specialRuleConfig->SpecialRealm),
                       FormatInt(_specialRuleConfig->SpecialRealmValue)});
    } else {
        params.emplace_back(NullHeroTroopOrItem);
    }
    return params;
}

void GateInitCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    ::BattleData& battle = BattleData();
    battle.ComboCount = 0;
    battle.ConsumeItemList.clear();
    battle.HasTurnNotSettlement = false;
    battle.FightData.GveId = _gveId;
    PostEvent(Command, PostData{});
}
