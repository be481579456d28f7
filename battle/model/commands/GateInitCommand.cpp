/*
 * Turns a battle set-up into a log line and back, and then into a running fight. The constructor
 * writes the text through CommandParams, refuses it if a field would break the log, and only then
 * installs the new battle data. FromLogParameters reads the same fields back and ends in that
 * constructor, so a replayed battle takes the same path as a live one. DirectUpdate comes
 * afterwards: it builds the fight from the stored parameters, lays out the board, and collects
 * skill and buff results in one PostData, which it posts at the end.
 */
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "battle/model/BattleNumberText.h"
#include "battle/model/commands/LogParameters.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleMath.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/NewAttackResult.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsStageSkill.h"
#include "net/records/StageEnemyInfo.h"

using BattleNumberText::FormatInt;
using LogParameters::At;
using LogParameters::IntAt;
using Json = nlohmann::ordered_json;

namespace {

// Field positions count the command name as piece 0, so the seed is piece 1. With 5 heroes of 7
// fields, 5 troops and 4 items of 2 fields each, the heroes start at 8, the troops at 43, the
// items at 53 and the special rule at 61. CommandParams must write exactly this layout.
constexpr size_t kFirstHeroField = 8;
constexpr size_t kHeroFields = 7;
constexpr size_t kFirstTroopField = kFirstHeroField + GateInitCommand::HeroSlotCount * kHeroFields;
constexpr size_t kFirstItemField = kFirstTroopField + GateInitCommand::TroopSlotCount * 2;
constexpr size_t kSpecialRuleField = kFirstItemField + GateInitCommand::ItemSlotCount * 2;

// Compact form on one line. The replace handler writes a replacement character for invalid UTF-8,
// where the library's default handler would throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Parsing runs with exceptions off, so bad text comes back as a discarded value and is raised as a
// FormatException, like the other format errors of the set-up text.
Json ParseJson(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw FormatException("Invalid JSON in the set-up text.");
    return json;
}

// Anything but an array of strings is refused; an empty array gives an empty list, which stays
// distinct from no groups at all.
std::vector<std::string> ParseAbGroups(std::string_view text) {
    const Json json = ParseJson(text);
    if (!json.is_array()) throw FormatException("The A/B groups of the set-up text are not a JSON array.");
    std::vector<std::string> groups;
    for (const auto& group : json) {
        if (!group.is_string()) throw FormatException("An A/B group of the set-up text is not a string.");
        groups.push_back(group.get<std::string>());
    }
    return groups;
}

// Two spellings mean no equipment list: "Null", written for an empty hero slot, and JSON null,
// written for a hero without one. An empty array is a list with no entries.
std::optional<std::vector<EquipmentInfo>> ParseEquipment(std::string_view text) {
    if (text == GateInitCommand::NullHeroTroopOrItem) return std::nullopt;
    const Json json = ParseJson(text);
    if (json.is_null()) return std::nullopt;
    if (!json.is_array()) throw FormatException("The equipment of a hero in the set-up text is not a JSON list.");
    // The element conversion throws the library's own exceptions on a missing or mistyped member;
    // they are turned into FormatException so that callers handle one kind of error.
    try {
        return json.get<std::vector<EquipmentInfo>>();
    } catch (const nlohmann::json::exception& error) {
        throw FormatException(std::string("The equipment of a hero in the set-up text is malformed: ") + error.what());
    }
}

bool IsNull(std::string_view field) { return field == GateInitCommand::NullHeroTroopOrItem; }

// An index past the end counts as an empty slot, so a list shorter than the log's slot count can
// still be written in full.
template <typename T>
const T* SlotAt(const std::vector<std::shared_ptr<T>>& slots, size_t index) {
    return index < slots.size() ? slots[index].get() : nullptr;
}

// Troop and item slots are two fields each: an id ("Null" for an empty slot, whose number is not read) and a
// number, read through the slot type's (id, number) constructor.
template <typename Slot>
void ReadPairSlots(const std::vector<std::string_view>& pieces, size_t firstField, size_t count,
                   std::vector<std::shared_ptr<Slot>>& slots) {
    for (size_t slot = 0; slot < count; ++slot) {
        // Slot 2 of the troops, for example, reads its id from field 43 + 2 * 2 = 47 and its
        // number from field 48. An empty slot still pushes a null pointer, so list index and slot
        // number stay equal.
        const size_t field = firstField + slot * 2;
        slots.push_back(IsNull(At(pieces, field))
                            ? nullptr
                            : std::make_shared<Slot>(std::string(At(pieces, field)), IntAt(pieces, field + 1)));
    }
}

}  // namespace

// The members take over the contents of param first, and the text is then built from the members,
// because the moved strings in param can no longer be relied on. Every check that can refuse a
// field runs before SetBattleData.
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
    // The log joins fields with '@' and commands with '#' and escapes nothing: a field holding either would
    // split differently when the log is read back. Refused before the running battle is replaced.
    const ParamList params = CommandParams();
    _text = JoinText(Command, params);
    // The joined text holds one '@' before each field and no '#' unless a field holds a separator; only then
    // are the fields searched for the one to name.
    const auto separators = std::count(_text.begin(), _text.end(), ParamSeparateChar);
    // Without a special rule there are 61 fields and so 61 '@' in the text. A stage id such as
    // "a@b" makes it 62, and the loop then looks for the field to name.
    if (static_cast<size_t>(separators) != params.size() || _text.find('#') != std::string::npos) {
        for (size_t i = 0; i < params.size(); ++i) {
            if (params[i].find_first_of("@#") != std::string::npos) {
                // The reported number, i + 1, equals the field's piece index in the log text,
                // where piece 0 is the command name.
                throw ArgumentException("The set-up field " + std::to_string(i + 1) + " \"" + params[i] +
                                            "\" holds a log separator ('@' or '#').",
                                        "param");
            }
        }
    }

    auto battleData = std::make_shared<::BattleData>(_seed, _enemyInfo);
    battleData->UserUseGemsNumberInLatestBattle = param.UserUseGem;
    // A null dictionary leaves the one that the new battle data already has.
    if (param.UserUseItemDic) battleData->IdConsumeItemDic = std::move(param.UserUseItemDic);
    // The pawn settings below follow the install so that they go to the new battle and not to the
    // one it replaces.
    SetBattleData(std::move(battleData));
    if (!param.SpecialPawnId.empty()) PawnsData().SetGenerator(param.SpecialPawnId);
    // A challenge fight is described by a challenge record found through _modesDataId, so its
    // StageId is not looked up in the stage table.
    if (!IsChallengeTypeFight(_fightType)) {
        PawnsData().PawnChangeRules = RequiredRecord(GdsManager::IdStageDictionary, StageId).PawnChangeRules;
    }
}

// Mirrors CommandParams field by field: adding, removing or moving a field in one needs the same
// change in the other and in the position constants.
std::unique_ptr<GateInitCommand> GateInitCommand::FromLogParameters(const std::vector<std::string_view>& pieces) {
    GateInitCommandParam param;
    // A seed that does not parse is refused rather than replaced by a drawn one: the log cannot then be the
    // fought battle, yet with a drawn seed the replay check would accept it whenever its commands happen to
    // pass on the new board (a log that only runs out of time always does), and the replay would show a
    // battle that never took place.
    const std::optional<int32_t> seed = base::TryParseInt32(At(pieces, 1));
    if (!seed) throw FormatException("The seed of the set-up text is not a whole number.");
    param.Seed = *seed;
    param.StageId = At(pieces, 2);
    param.ModesDataId = At(pieces, 3);
    param.FightType = static_cast<::FightType>(IntAt(pieces, 4));
    param.StartFightTime = LogParameters::SingleAt(pieces, 5);
    if (std::string_view groups = At(pieces, 6); !IsNull(groups)) param.AbGroup = ParseAbGroups(groups);
    param.BattleViewId = At(pieces, 7);

    // Slot 1, for example, covers fields 15 to 21. An empty slot adds a null hero, which keeps the
    // later heroes at their slot numbers, and its other six fields are not read.
    for (size_t slot = 0; slot < HeroSlotCount; ++slot) {
        const size_t field = kFirstHeroField + slot * kHeroFields;
        if (IsNull(At(pieces, field))) {
            param.HeroInfoList.emplace_back();
            continue;
        }
        // Reading the numbers into locals fixes their order; inside the constructor call the order
        // of evaluation would be unspecified, and so would the field that fails first.
        const int32_t ascend = IntAt(pieces, field + 1);
        const int32_t level = IntAt(pieces, field + 2);
        const int32_t skillLevel = IntAt(pieces, field + 3);
        const int32_t growStar = IntAt(pieces, field + 4);
        // The argument order differs from the field order: the equipment is field + 6 and the
        // talent, passed last, is field + 5.
        param.HeroInfoList.push_back(std::make_shared<::HeroInfo>(
            std::string(At(pieces, field)), ascend, level, skillLevel, growStar, ParseEquipment(At(pieces, field + 6)),
            -1, std::string(At(pieces, field + 5))));
    }
    ReadPairSlots(pieces, kFirstTroopField, TroopSlotCount, param.TroopInfoList);
    ReadPairSlots(pieces, kFirstItemField, ItemSlotCount, param.ItemInfoList);
    // Field 61 is present in every text, with "Null" for no rule. The four fields after it exist,
    // and are read, only when a rule is named.
    if (std::string_view rule = At(pieces, kSpecialRuleField); !IsNull(rule)) {
        param.SpecialRuleConfig = ::SpecialRuleConfig{
            std::string(rule), static_cast<ElementEnum>(IntAt(pieces, kSpecialRuleField + 1)),
            IntAt(pieces, kSpecialRuleField + 2), static_cast<RealmEnum>(IntAt(pieces, kSpecialRuleField + 3)),
            IntAt(pieces, kSpecialRuleField + 4)};
    }

    // What the text does not carry comes from the battle data that the log reader prepared.
    const ::BattleData& current = BattleData();
    // These values are taken into param before the constructor call below replaces the battle data
    // that current refers to. The enemy info and the item dictionary are handed on as shared
    // pointers, not as deep copies.
    param.EnemyInfo = current.FightData.StageEnemyInfo;
    param.UserUseGem = current.UserUseGemsNumberInLatestBattle;
    param.UserUseItemDic = current.IdConsumeItemDic;
    param.GveId = current.FightData.GveId;
    return std::make_unique<GateInitCommand>(std::move(param));
}

GateInitCommand::ParamList GateInitCommand::CommandParams() const {
    // Sized once: the pieces after the name, with a special rule's five fields at most.
    ParamList params;
    // 61 - 1 + 5 = 65 is the count with a special rule; without one the list holds 61.
    params.reserve(kSpecialRuleField - 1 + 5);
    // The fold over the comma operator runs left to right, so the fields are appended in the order
    // of the arguments.
    const auto add = [&params](auto&&... fields) {
        (params.emplace_back(std::forward<decltype(fields)>(fields)), ...);
    };
    add(FormatInt(_seed), StageId, _modesDataId, FormatInt(static_cast<int32_t>(_fightType)),
        BattleNumberText::FormatSingle(_startFightTime), _abGroups ? Dump(Json(*_abGroups)) : NullHeroTroopOrItem,
        _battleViewId);
    // The log form always has every slot; a missing one is written empty.
    for (size_t i = 0; i < HeroSlotCount; ++i) {
        // A filled slot and an empty one both write seven fields; otherwise every later field
        // would shift. A hero without equipment writes "null" in lower case, which ParseEquipment
        // reads as JSON null.
        if (const ::HeroInfo* hero = SlotAt(_heroInfoList, i)) {
            add(hero->BaseId, FormatInt(hero->Ascend), FormatInt(hero->Level), FormatInt(hero->SkillLevel),
                FormatInt(hero->GrowStar), hero->Talent,
                hero->EquipmentInfos ? Dump(Json(*hero->EquipmentInfos)) : std::string("null"));
        } else {
            // Only the first "Null" matters when the text is read back; the other six fill the
            // slot's width.
            add(NullHeroTroopOrItem, "0", "0", "0", "0", "2", NullHeroTroopOrItem);
        }
    }
    for (size_t i = 0; i < TroopSlotCount; ++i) {
        if (const ::TroopInfo* troop = SlotAt(_troopInfoList, i))
            add(troop->BaseId, FormatInt(troop->Level));
        else
            add(NullHeroTroopOrItem, "0");
    }
    for (size_t i = 0; i < ItemSlotCount; ++i) {
        if (const ::ItemInfo* item = SlotAt(_itemInfoList, i))
            add(item->Id, FormatInt(item->Count));
        else
            add(NullHeroTroopOrItem, "0");
    }
    // The rule comes last because its width varies, one field or five, and nothing after it has to
    // keep a fixed position.
    if (_specialRuleConfig) {
        add(_specialRuleConfig->SpecialRule, FormatInt(static_cast<int32_t>(_specialRuleConfig->SpecialElement)),
            FormatInt(_specialRuleConfig->SpecialElementValue),
            FormatInt(static_cast<int32_t>(_specialRuleConfig->SpecialRealm)),
            FormatInt(_specialRuleConfig->SpecialRealmValue));
    } else {
        add(NullHeroTroopOrItem);
    }
    return params;
}

// Off unless the settings hold a true entry for this fight type; a missing table and a missing
// entry both count as off.
bool GateInitCommand::StrategyOn(::FightType fightType) {
    const auto& config = Attacker::BattleSetting().BoardStrategyConfig;
    const bool* on = config ? config->get(static_cast<int32_t>(fightType)) : nullptr;
    return on && *on;
}

// Powers of 12000 against 8000 give 120000000 / 8000 = 15000. The product fits up to a hero power
// of 214748; 214749 already wraps to -2147477296, which makes the ratio negative for a positive
// enemy power.
int32_t GateInitCommand::TeamPowerRatio(int32_t heroTeamPower, int32_t enemyTeamPower) {
    return BattleMath::Div(base::WrapMul(heroTeamPower, int32_t{10000}), enemyTeamPower);
}

// The first bound is the lower one and the second the upper one, both inclusive, and the upper one
// is tested first. With bounds 8000 and 12000, for example, a ratio of 12000 gives SuppressByHero,
// 8000 gives SuppressByEnemy and 8001 gives DefaultStrategy. A fight type that is on but has no
// bounds gets DefaultStrategy without any ratio being computed.
PawnStrategyType GateInitCommand::StrategyType(::FightType fightType, int32_t heroTeamPower, int32_t enemyTeamPower) {
    if (!StrategyOn(fightType)) return PawnStrategyType::None;
    const auto& config = Attacker::BattleSetting().PowerRatioConfig;
    const std::vector<int32_t>* bounds = config ? config->get(static_cast<int32_t>(fightType)) : nullptr;
    if (!bounds) return PawnStrategyType::DefaultStrategy;
    if (bounds->size() < 2) throw IndexOutOfRangeException();
    const int32_t ratio = TeamPowerRatio(heroTeamPower, enemyTeamPower);
    if (ratio >= (*bounds)[1]) return PawnStrategyType::SuppressByHero;
    if (ratio <= (*bounds)[0]) return PawnStrategyType::SuppressByEnemy;
    return PawnStrategyType::DefaultStrategy;
}

// Blue is also the value returned when no element qualifies, so a caller must look at
// hasMainElement before using the result.
ElementEnum GateInitCommand::MainElement(const std::vector<std::shared_ptr<::HeroInfo>>& heroes, bool& hasMainElement) {
    std::map<ElementEnum, int32_t> counts;
    for (const auto& hero : heroes) {
        if (!hero) continue;
        const ElementEnum element = RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId).Element;
        // A new element starts at zero in the map, and the search stops at the third match. Heroes
        // of elements A, B, A, an empty slot and A reach three in the last slot. A team of five
        // cannot hold two such elements.
        if (++counts[element] >= 3) {
            hasMainElement = true;
            return element;
        }
    }
    hasMainElement = false;
    return ElementEnum::Blue;
}

// The order matters: the enemy lists come from the built fight, the board strategy needs both team
// powers, and the skills and buffs act on the fight's units.
void GateInitCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    ActionResult::Reset();
    ::BattleData& battle = BattleData();
    battle.ComboCount = 0;
    battle.ConsumeItemList.clear();
    battle.HasTurnNotSettlement = false;
    ::FightData& fight = battle.FightData;
    fight.GveId = _gveId;

    // The fight takes items by value, so an empty slot becomes a default ItemInfo and the slot
    // positions are kept.
    std::vector<::ItemInfo> items;
    for (const auto& item : _itemInfoList) items.push_back(item ? *item : ::ItemInfo());
    fight.Init(_heroInfoList, _troopInfoList, items, _enemyInfo, StageId, _modesDataId, _battleViewId, _startFightTime,
               _eventTowerId, _fightType,
               _specialRuleConfig ? std::make_shared<const ::SpecialRuleConfig>(*_specialRuleConfig) : nullptr,
               _abGroups);

    // Rebuilt from the units that Init created, one list per wave. A unit that is not an Enemy
    // leaves a null entry, so each index still matches its unit's place in the wave. Clearing
    // first keeps a second run from appending to the old waves.
    _enemyInfos.clear();
    for (const auto& wave : fight.Enemies) {
        auto& infos = _enemyInfos.emplace_back();
        for (const auto& unit : wave) {
            const auto* enemy = dynamic_cast<const Enemy*>(unit.get());
            infos.push_back(enemy ? enemy->EnemyInfo : nullptr);
        }
    }

    const bool strategyOn = StrategyOn(_fightType);
    HeroTeamPower = CommonUtils::GetTeamPowerByHeroInfoList(_heroInfoList, _troopInfoList);
    // Only the first wave counts towards the enemy power. With the strategy off the power is not
    // computed, and StrategyType returns None before it would use it.
    if (strategyOn && !_enemyInfos.empty()) {
        EnemyTeamPower = CommonUtils::GetTeamPowerByEnemyInfoList(_enemyInfos[0]);
    }
    bool hasMainElement = false;
    const ElementEnum mainElement = MainElement(_heroInfoList, hasMainElement);
    battle.PawnsData.InitBattleElements(StrategyType(_fightType, HeroTeamPower, EnemyTeamPower), hasMainElement,
                                        mainElement);

    // One payload passes through all three steps and is posted once, so listeners get the complete
    // results together.
    PostData postData;
    FireStageSkills(postData);
    FireEquipmentSkills(postData);
    GivePremierBuffs(postData);
    PostEvent(Command, postData);
}

// A challenge fight takes its stage skills from the challenge record, other fights from the stage
// record. A record without a skill list fires nothing.
void GateInitCommand::FireStageSkills(PostData& postData) const {
    const auto& stageSkills = IsChallengeTypeFight(_fightType)
                                  ? RequiredRecord(GdsManager::IdChallengeBattleDictionary, _modesDataId).StageSkills
                                  : RequiredRecord(GdsManager::IdStageDictionary, StageId).StageSkills;
    if (!stageSkills) return;
    for (const auto& entry : *stageSkills) {
        // Only entries with Turns equal to 0 fire during set-up; null entries and those with
        // another turn value are passed over.
        if (!entry || entry->Turns != 0) continue;
        const GdsSkill& record = RequiredRecord(GdsManager::IdSkillDictionary, entry->_skillId);
        // The null argument stands where an equipment skill passes its unit: a stage skill is
        // fired without one.
        auto skill = MakePooled<BattleSkill>(BattleSkillType::Stage, nullptr, &record, -1);
        postData.StageSkillResults.push_back(skill->Fire());
    }
}

void GateInitCommand::FireEquipmentSkills(PostData& postData) {
    // Heroes first, then the enemies of every wave, each unit's skills in list order; ids the skill table
    // lacks are skipped.
    auto fire = [&postData](const std::shared_ptr<BattleUnit>& unit) {
        // Empty slots are null in the fight's lists and have nothing to fire.
        if (!unit) return;
        for (const std::string& id : unit->EquipmentSkillList) {
            const GdsSkill* record = nullptr;
            if (!GdsManager::IdSkillDictionary || !GdsManager::IdSkillDictionary->TryGetValue(id, record) || !record)
                continue;
            auto skill = MakePooled<BattleSkill>(BattleSkillType::Normal, unit, record, -1);
            postData.EquipmentSkillResults.push_back(skill->Fire());
        }
    };
    ::FightData& fight = FightData();
    for (const auto& hero : fight.Heroes) fire(hero);
    for (const auto& wave : fight.Enemies) {
        for (const auto& enemy : wave) fire(enemy);
    }
}

// Every premier buff of the set-up goes into the one shared PremierBuffResult, which the first
// call creates. The unit must not be null, since it is used unchecked; the callers test it
// beforehand.
void GateInitCommand::GivePremierBuff(PostData& postData, const std::shared_ptr<BattleUnit>& unit,
                                      const GdsBattleBuff& record) {
    if (!postData.PremierBuffResult) postData.PremierBuffResult = MakePooled<NewAttackResult>();
    ActionResultList& results = NewAttackResult::Ensure(postData.PremierBuffResult->BuffResults);
    auto buff = std::make_shared<BattleBuff>(BattleSkillType::Premier, record.Id, record.Turns, unit);
    unit->AddBuff(postData.PremierBuffResult, buff);
    // The change data is built after AddBuff has run, so it is made from the unit as the buff left
    // it.
    results.push_back(MakePooled<ActionResult>(unit, MakePooled<BuffChangeData>(unit), ActionResultType::Buff, false));
}

// Buffs are given in four rounds: each monster's own, the challenge's for bosses, the passives of
// hero records, then the stage mode's. A unit can collect from several rounds, and the results
// keep that order.
void GateInitCommand::GivePremierBuffs(PostData& postData) const {
    ::FightData& fight = FightData();
    // Every living enemy with a monster record, wave by wave and slot by slot.
    auto forEachMonster =
        [&fight](const std::function<void(const std::shared_ptr<BattleUnit>&, const GdsMonster&)>& f) {
            for (const auto& wave : fight.Enemies) {
                for (const auto& unit : wave) {
                    const auto* enemy = dynamic_cast<const Enemy*>(unit.get());
                    // Units that are not an Enemy and enemies without a monster record both end up
                    // with a null monster here and are skipped, before their health is read.
                    const ::GdsMonster* monster = enemy ? enemy->GdsMonster() : nullptr;
                    if (monster && unit->Health() > 0) f(unit, *monster);
                }
            }
        };

    forEachMonster([&](const std::shared_ptr<BattleUnit>& unit, const GdsMonster& monster) {
        if (const GdsBattleBuff* buff = monster.PremierBattleBuff()) GivePremierBuff(postData, unit, *buff);
    });

    // This is a separate pass over all waves, so a boss gets the challenge buff after its own one,
    // and after the own buffs of all other monsters.
    if (IsChallengeTypeFight(_fightType)) {
        const GdsChallengeBattle& challenge = RequiredRecord(GdsManager::IdChallengeBattleDictionary, _modesDataId);
        if (const GdsBattleBuff* buff = challenge.PremierBattleBuff()) {
            forEachMonster([&](const std::shared_ptr<BattleUnit>& unit, const GdsMonster& monster) {
                if (monster.Type == GdsEnumMonsterType::Boss || monster.Type == GdsEnumMonsterType::BigBoss)
                    GivePremierBuff(postData, unit, *buff);
            });
        }
    }

    // Guarantees a result with a buff list in the payload even when no buff was given. It has to
    // stand before the early return further down.
    if (!postData.PremierBuffResult) postData.PremierBuffResult = MakePooled<NewAttackResult>();
    NewAttackResult::Ensure(postData.PremierBuffResult->BuffResults);

    // The passive skills of hero records: the player's heroes, then the heroes of the current wave.
    auto givePassives = [&postData](const std::shared_ptr<BattleUnit>& unit) {
        // The cast also sorts out the record type: a fighter whose record is a monster's, or who
        // has no record, gives null and has no passives to add.
        const auto* hero = unit ? dynamic_cast<const ::GdsHero*>(unit->GdsAbstractFighter()) : nullptr;
        if (!hero) return;
        for (const std::string& id : hero->PassiveSkill) {
            const GdsBattleBuff* buff = nullptr;
            // A passive id that the buff table lacks is skipped, and so is every id when the table
            // is not loaded.
            if (GdsManager::IdBattleBuffDictionary && GdsManager::IdBattleBuffDictionary->TryGetValue(id, buff) &&
                buff) {
                GivePremierBuff(postData, unit, *buff);
            }
        }
    };
    for (const auto& hero : fight.Heroes) givePassives(hero);
    for (const auto& enemy : fight.WaveEnemies()) givePassives(enemy);

    // The stage mode's buffs by enemy type, for the fights that the stage mode tunes.
    const bool modeBuffs = _fightType == ::FightType::Pve || _fightType == ::FightType::Quest ||
                           _fightType == ::FightType::Romance || _fightType == ::FightType::DailyQuest;
    const GdsStageModesData* mode = nullptr;
    // The order of the tests matters: the table pointer is checked before the lookup, and the
    // lookup sets mode before the last test reads it. Returning here skips only the stage mode's
    // buffs; the earlier rounds are already in the payload.
    if (_modesDataId.empty() || !modeBuffs || !GdsManager::IdStageModesDataDictionary ||
        !GdsManager::IdStageModesDataDictionary->TryGetValue(_modesDataId, mode) || !mode) {
        return;
    }
    for (const auto& wave : fight.Enemies) {
        for (const auto& unit : wave) {
            // Dead units are passed over as in the monster rounds, but here any fighter record
            // will do, not only a monster's.
            if (!unit || unit->Health() <= 0 || !unit->GdsAbstractFighter()) continue;
            const std::vector<const GdsBattleBuff*>* buffs = nullptr;
            // Rare enemies take the elite list, and Boss and BigBoss share one list. Any other
            // type leaves buffs null and gets nothing.
            switch (unit->GdsAbstractFighter()->Type) {
                case GdsEnumMonsterType::Normal:
                    buffs = &mode->MonsterPremierBattleBuffs();
                    break;
                case GdsEnumMonsterType::Rare:
                    buffs = &mode->ElitePremierBattleBuffs();
                    break;
                case GdsEnumMonsterType::Boss:
                case GdsEnumMonsterType::BigBoss:
                    buffs = &mode->BossPremierBattleBuffs();
                    break;
                default:
                    break;
            }
            if (!buffs) continue;
            // These come on top of earlier buffs: a living Rare monster with one buff of its own
            // and two in the elite list ends with three entries in the results, its own first.
            for (const GdsBattleBuff* buff : *buffs) GivePremierBuff(postData, unit, *buff);
        }
    }
}
