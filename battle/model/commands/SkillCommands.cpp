/*
 * Carries out three player commands in a battle: a hero's skill, a lord skill and the use of an
 * item. For each, GetNotAutoEventResponseEnum returns the first reason to refuse, while
 * DirectUpdate changes the fight, posts the result and ends in the base class's update. The
 * updates dereference the hero, lord slot or item counts that the checks look at, so they need a
 * Success on the same state beforehand. A hero casts through its own unit; the other two share a
 * helper that fires without a caster.
 */
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/BattlePool.h"

#include "base/Wrapping.h"
#include "battle/model/BattleNumberText.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/fight/LordStageSkill.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsStageSkill.h"

using BattleNumberText::FormatInt;

namespace {

bool EmptyOrDead(const std::shared_ptr<BattleUnit>& unit) { return !unit || unit->Health() == 0; }

// Every slot of the current wave is empty or dead.
bool MonstersAllDead() {
    // A wave with no slots also counts as all dead, because the loop finds no living unit.
    for (const auto& enemy : AbstractBattleCommand::FightData().WaveEnemies())
        if (!EmptyOrDead(enemy)) return false;
    return true;
}

// The target and wave checks shared by the hero and lord skills. A target below -1 is out of range like one
// at or past the slot count.
BattleEventResponseEnum CheckTargetAndWave(int32_t targetIndex) {
    if (targetIndex != -1) {
        const auto& wave = AbstractBattleCommand::FightData().WaveEnemies();
        // With 3 slots, 0 to 2 go on to the next test, while 3 and -2 are invalid.
        if (targetIndex < -1 || static_cast<size_t>(targetIndex) >= wave.size())
            return BattleEventResponseEnum::TargetMonsterInvalid;
        if (EmptyOrDead(wave[static_cast<size_t>(targetIndex)])) return BattleEventResponseEnum::TargetMonsterDead;
    }
    // Only a target of -1 can end here, since a chosen target that passed the test above is itself
    // alive. In a wave that is wholly dead, choosing slot 0 therefore gives TargetMonsterDead
    // instead.
    if (MonstersAllDead()) return BattleEventResponseEnum::MonstersAllDead;
    return BattleEventResponseEnum::Success;
}

// A cast that belongs to no unit (lord skills, items). Without a skill record nothing is fired.
std::shared_ptr<NewAttackResult> FireWithoutCaster(const GdsSkill* skill, int32_t targetIndex) {
    // Both callers post this null as it is, so listeners must accept an event without an attack
    // result.
    if (!skill) return nullptr;
    auto battleSkill = MakePooled<BattleSkill>(BattleSkillType::Normal, nullptr, skill, targetIndex);
    return battleSkill->Fire();
}

}  // namespace

HeroSkillCommand::HeroSkillCommand(int32_t index, int32_t targetIndex) : _index(index), _targetIndex(targetIndex) {
    const auto& heroes = FightData().Heroes;
    // An index out of range leaves _hero null, which the check later reports as HeroNotExisted.
    if (index >= 0 && static_cast<size_t>(index) < heroes.size())
        _hero = heroes[static_cast<size_t>(index)];
}

HeroSkillCommand::ParamList HeroSkillCommand::CommandParams() const {
    return {FormatInt(_index), FormatInt(_targetIndex)};
}

bool HeroSkillCommand::NeedTurnSettlement() const {
    // Unlike the other two commands, a hero's skill also asks for the settlement when GetUserWin
    // equals false, even if the wave is not clean.
    return FightData().WaveClean() || FightData().GetUserWin() == false;
}

BattleEventResponseEnum HeroSkillCommand::GetNotAutoEventResponseEnum() const {
    // Must stay first, as the tests below dereference _hero.
    if (!_hero) return BattleEventResponseEnum::HeroNotExisted;
    if (_hero->Health() == 0) return BattleEventResponseEnum::HeroDead;
    if (!_hero->IsManaFull()) return BattleEventResponseEnum::HeroManaNotFull;
    return CheckTargetAndWave(_targetIndex);
}

void HeroSkillCommand::DirectUpdate() {
    BattleData().ComboCount = 0;
    // SkillAttackWhenReady takes no target, so the choice, -1 included, is stored in the fight
    // before the call.
    FightData().SelectedEnemyIndex = _targetIndex;
    // The hero's own action (Fight::Hero::DoAttack): its skill when its mana is full and it is not silenced.
    const std::shared_ptr<NewAttackResult> result = _hero->SkillAttackWhenReady();
    PostEvent(Command, result);
    AbstractBattleCommand::DirectUpdate();
}

LordSkillCommand::ParamList LordSkillCommand::CommandParams() const {
    return {FormatInt(_index), FormatInt(_targetIndex)};
}

bool LordSkillCommand::NeedTurnSettlement() const { return FightData().WaveClean(); }

BattleEventResponseEnum LordSkillCommand::GetNotAutoEventResponseEnum() const {
    const auto& lords = FightData().LordStageSkills;
    // The list, the range and the slot are tested in this order so that each access is valid; a
    // failure of any gives the same answer.
    if (!lords || _index < 0 || static_cast<size_t>(_index) >= lords->size() || !(*lords)[static_cast<size_t>(_index)])
        return BattleEventResponseEnum::NoLordSkillCanCast;
    if ((*lords)[static_cast<size_t>(_index)]->Turns > 0) return BattleEventResponseEnum::LordSkillNotReady;
    return CheckTargetAndWave(_targetIndex);
}

void LordSkillCommand::DirectUpdate() {
    ::FightData& fight = FightData();
    BattleData().ComboCount = 0;
    fight.SelectedEnemyIndex = _targetIndex;
    // A copy of the pointer, so the lord skill outlives the cast even if its slot changes
    // meanwhile.
    const std::shared_ptr<LordStageSkill> lord = (*fight.LordStageSkills)[static_cast<size_t>(_index)];
    // Restarts the wait before the cast: with 5 here, the check answers LordSkillNotReady until
    // Turns is down to 0.
    lord->Turns = lord->GdsData->Turns;
    LordSkillCommandPostData data;
    data.SkillAttackResult = FireWithoutCaster(lord->GdsData->SkillEffect(), _targetIndex);
    // Built after the cast, so it reports Turns as the effect left it.
    data.LordSkillChangeResult =
        MakePooled<ActionResult>(nullptr, std::vector<int32_t>{lord->Turns}, ActionResultType::LordSkillRefresh, false);
    PostEvent(Command, data);
    AbstractBattleCommand::DirectUpdate();
}

UseItemCommand::UseItemCommand(std::string itemId, int32_t targetIndex)
    : ItemId(std::move(itemId)), TargetIndex(targetIndex) {
    // The last item with the id wins.
    for (const auto& [key, item] : FightData().ItemInfoDic)
        if (item.Id == ItemId) _itemKey = key;
}

UseItemCommand::ParamList UseItemCommand::CommandParams() const { return {ItemId, FormatInt(TargetIndex)}; }

bool UseItemCommand::NeedTurnSettlement() const { return FightData().WaveClean(); }

// Looks the entry up anew on each call from the stored key; null when the constructor matched no
// id.
ItemInfo* UseItemCommand::Item() const { return _itemKey ? FightData().ItemInfoDic.get(*_itemKey) : nullptr; }

BattleEventResponseEnum UseItemCommand::GetNotAutoEventResponseEnum() const {
    // Two separate counts must allow the use: the battle's remaining number for the id and the
    // item's own Count.
    const auto& remaining = BattleData().IdConsumeItemDic;
    const int32_t* left = remaining ? remaining->get(ItemId) : nullptr;
    if (!left || *left <= 0) return BattleEventResponseEnum::ItemNotExisted;
    const ItemInfo* item = Item();
    if (!item || item->Count == 0) return BattleEventResponseEnum::ItemNotExisted;
    if (MonstersAllDead()) return BattleEventResponseEnum::MonstersAllDead;
    return BattleEventResponseEnum::Success;
}

void UseItemCommand::DirectUpdate() {
    ::BattleData& battle = BattleData();
    battle.ComboCount = 0;
    ItemInfo& item = *Item();
    // Both counts drop before the item fires, from 3 and 3 to 2 and 2, and stay lowered even if no
    // skill is found.
    item.Count = base::WrapSub(item.Count, 1);
    int32_t& left = battle.IdConsumeItemDic->at(ItemId);
    left = base::WrapSub(left, 1);
    const std::shared_ptr<NewAttackResult> result = UseItem();
    PostEvent(Command, result);
    AbstractBattleCommand::DirectUpdate();
}

std::shared_ptr<NewAttackResult> UseItemCommand::UseItem() {
    const ItemInfo* item = Item();
    const GdsSkill* skill = nullptr;
    // A missing item, item record or skill dictionary leaves skill null, and the result is then
    // null too.
    if (item && item->GdsItem && GdsManager::IdSkillDictionary)
        skill = GdsManager::IdSkillDictionary->Item(item->GdsItem->Skill);
    return FireWithoutCaster(skill, TargetIndex);
}
