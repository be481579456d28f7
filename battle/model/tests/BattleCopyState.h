/*
 * Turns a battle into one flat sequence of named numbers and compares two such sequences entry by
 * entry. The walk first gives the units in hero and enemy slots fixed places, then writes the
 * battle, the board, the fight and, nested inside it, every slot's unit with its buffs and
 * minions. References are written through the table of places, which grows as the walk meets new
 * objects, so the order of the walk is part of the result. Texts are kept as hashes and shared
 * records as addresses, so both battles have to be read in the same running program.
 */
#pragma once
// The whole state a copy of a battle carries, member by member, for comparing a trial battle with a fresh deep copy
// of the battle it was copied from: every unit's stats, flags, names, lists, hooks and records, its minions and
// buffs, the fight's counters, texts, records, skills, items and troops, the board, the generator and the log. An
// object that another names (a buff's caster, a minion's owner, a round target) is written as its place in the
// battle, and an object held in two places as the place it was first met, so two battles compare equal exactly
// where they have the same shape.

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/fight/LordStageSkill.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/Minion.h"
#include "net/records/TroopInfo.h"

namespace battletest {

// Entries are matched by position alone, so anything added to the walk must be written in an order
// that follows from the battle's contents. State that the walk does not write cannot show up as a
// difference: a new member of a unit, buff or fight needs its own entry here.
class BattleCopyState {
public:
    // The whole walk happens during construction. Afterwards the object holds only numbers,
    // addresses used as keys and views of literal names, so comparing two of them does not read
    // the battles again.
    explicit BattleCopyState(const BattleData& battle) {
        const FightData& fight = battle.FightData;
        // Places first, so that a reference to any slot's unit reads the same in both battles.
        for (size_t i = 0; i < fight.Heroes.size(); ++i) Place(fight.Heroes[i].get(), static_cast<int64_t>(i));
        // Hero slots take the numbers from 0 and wave w starts at 1000 * (w + 1), so slot 2 of the
        // second wave (w = 1) is 2002. The ranges stay apart while a wave has fewer than 1000
        // slots and the highest slot number stays below 1000000, where objects met later begin.
        for (size_t w = 0; w < fight.Enemies.size(); ++w)
            for (size_t i = 0; i < fight.Enemies[w].size(); ++i)
                Place(fight.Enemies[w][i].get(), static_cast<int64_t>(1000 * (w + 1) + i));
        // Has to follow the placing above: a buff's caster or a round target can be written before
        // the walk reaches that unit's own slot, and would otherwise get a number from the order
        // of meeting.
        Battle(battle);
    }

    // The first entry where the two differ, with the scopes it lies in; empty when they are equal.
    static std::string Difference(const BattleCopyState& a, const BattleCopyState& b) {
        // The scopes around the current entry, outermost first, each as its name and index, such
        // as "fight 0" and then "hero 1".
        std::vector<std::string> scopes;
        // Runs to the end of the longer sequence, so a battle that matches the other up to its end
        // but has extra entries is still reported as different.
        for (size_t i = 0; i < a._entries.size() || i < b._entries.size(); ++i) {
            if (i >= a._entries.size() || i >= b._entries.size()) return Where(scopes) + "one battle holds more";
            const Entry& x = a._entries[i];
            const Entry& y = b._entries[i];
            // The name is compared as well as the value: once the two walks take different
            // branches, two unrelated entries could hold the same number by chance.
            if (x.name != y.name || x.value != y.value) {
                std::ostringstream out;
                // A health of 90 in one battle and 100 in the other, in the first enemy of the
                // second wave, reads "fight 0: wave 1: enemy 0: health 90 against health 100". For
                // a text the numbers shown are hashes, and for a record they are addresses.
                out << Where(scopes) << x.name << " " << x.value << " against " << y.name << " " << y.value;
                return out.str();
            }
            // Closing a scope writes no entry, so the depth stored with the next opened scope
            // tells which older ones have ended. When "hero 1" opens at depth 1 after "hero 0",
            // the list is cut back to its first element, "fight 0", before "hero 1" is added.
            if (x.scope) {
                while (scopes.size() > static_cast<size_t>(x.depth)) scopes.pop_back();
                scopes.push_back(std::string(x.name) + " " + std::to_string(x.value));
            }
        }
        return {};
    }

private:
    // One step of the walk. The name is a view and not a copy, so it must outlive the object; the
    // names passed in here are string literals. For a scope, the value is its index and the depth
    // is the number of scopes open around it.
    struct Entry {
        std::string_view name;
        int64_t value;
        bool scope;
        int depth;
    };

    // Gives an empty text when no scope has been opened, so entries written before the board carry
    // no prefix.
    static std::string Where(const std::vector<std::string>& scopes) {
        std::string where;
        for (const auto& scope : scopes) where += scope + ": ";
        return where;
    }

    void Put(std::string_view name, int64_t value) { _entries.push_back({name, value, false, _depth}); }
    // Keeps only the hash, which makes every entry one number and leaves no reference to the
    // battle's strings. Equal texts give equal hashes within one run of the program.
    void Put(std::string_view name, std::string_view text) {
        Put(name, static_cast<int64_t>(std::hash<std::string_view>{}(text)));
    }
    // Writes the address itself, so two battles agree only if they point at the very same object.
    // It suits records that a copy shares with its source; an object that each battle owns
    // separately has to go through PlaceOf instead.
    void Put(std::string_view name, const void* record) {
        Put(name, static_cast<int64_t>(reinterpret_cast<intptr_t>(record)));
    }
    // The size goes first, so lists of different length already differ at the count, before their
    // texts are matched against whatever follows the shorter list.
    template <typename List>
    void PutTexts(std::string_view name, const List& texts) {
        Put(name, static_cast<int64_t>(texts.size()));
        for (const auto& text : texts) Put(name, std::string_view(text));
    }
    // Opens a scope for the entries up to the matching Close.
    void Open(std::string_view name, int64_t index) { _entries.push_back({name, index, true, _depth++}); }
    // Must be called once for each Open, since the depth is what Difference uses to rebuild the
    // nesting.
    void Close() { --_depth; }

    // Skips empty slots. An object already in the table keeps its earlier place, because emplace
    // does not overwrite.
    void Place(const void* object, int64_t place) {
        if (object) _places.emplace(object, place);
    }
    // The object's place: its slot, or the order in which it was first met; -1 for none.
    int64_t PlaceOf(const void* object) {
        // Null never enters the table, so an absent reference cannot use up a number.
        if (!object) return -1;
        // The new number is worked out from the table's size before the insertion and is dropped
        // if the object is already known. With two heroes and three enemies placed, the first
        // object met gets 1000005 and the next one 1000006. Two battles with different numbers of
        // filled slots therefore differ at the first newly met object, which can be a board cell.
        const auto [it, added] = _places.emplace(object, 1000000 + static_cast<int64_t>(_places.size()));
        return it->second;
    }

    void Battle(const BattleData& battle) {
        // Written apart from the draws, so a battle without a generator differs from one with a
        // generator right here.
        Put("generator set", battle.Random.has_value());
        if (battle.Random) {
            // Draws from a copy, because each draw advances the generator and the battle being
            // described must stay as it is.
            BattleRandom random = *battle.Random;
            // Past the generator's 55 entries, the draws depend on its whole state.
            for (int i = 0; i < 64; ++i) Put("generator draw", random.Next());
        }
        // A missing recorder gives the text "none", while an existing one gives the hash of its
        // whole log, so a single changed command shows up as a different log.
        Put("log", battle.CommandsRecorder ? battle.CommandsRecorder->ToString() : std::string("none"));
        for (const auto* map : {&battle.HeroAbsorbHpBuffCount, &battle.MonsterAbsorbHpBuffCount}) {
            Put("absorb counts", static_cast<int64_t>(map->size()));
            for (const auto& [element, count] : *map) {
                Put("absorb element", element);
                Put("absorb count", count);
            }
        }
        Put("settlement owed", battle.HasTurnNotSettlement);
        Put("gems used", battle.UserUseGemsNumberInLatestBattle);
        Put("revives", battle.ReviveNumber);
        Put("combo count", battle.ComboCount);
        // Folds three states into one number: 0 when nothing is held, 1 for a held false and 2 for
        // a held true.
        Put("reset reachable", battle.ResetBoardReachable ? 1 + *battle.ResetBoardReachable : 0);
        // Here and for the other optional containers, -1 stands for no container and 0 for an
        // empty one, so a copy that creates an empty container in place of none is told apart.
        Put("item uses", battle.IdConsumeItemDic ? static_cast<int64_t>(battle.IdConsumeItemDic->size()) : -1);
        if (battle.IdConsumeItemDic)
            for (const auto& [id, uses] : *battle.IdConsumeItemDic) {
                Put("item use id", std::string_view(id));
                Put("item use count", uses);
            }
        PutTexts("consumed items", battle.ConsumeItemList);
        Board(battle.PawnsData);
        Fight(battle.FightData);
        Put("turn targets",
            battle.ThisTurnTargetEnemies ? static_cast<int64_t>(battle.ThisTurnTargetEnemies->size()) : -1);
        // These come after the fight has been walked, so an enemy in a slot reads as its slot
        // number, and a target that is null reads as -1.
        if (battle.ThisTurnTargetEnemies)
            for (const auto& enemy : *battle.ThisTurnTargetEnemies) Put("turn target", PlaceOf(enemy.get()));
        Put("hit units", battle.BeAttackedBattleUnitDictionary
                             ? static_cast<int64_t>(battle.BeAttackedBattleUnitDictionary->size())
                             : -1);
        if (battle.BeAttackedBattleUnitDictionary)
            for (const auto& [unit, hits] : *battle.BeAttackedBattleUnitDictionary) {
                Put("hit unit", PlaceOf(unit));
                Put("hits", hits);
            }
    }

    void Board(const PawnsData& board) {
        Open("board", 0);
        for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
            const auto& pawn = board.GetBattleElement(i);
            // Pawns have no place before this point, so they are numbered in cell order. A pawn
            // held by two cells shows the same place twice, which two separate but equal pawns
            // would not.
            Put("cell", PlaceOf(pawn.get()));
            if (!pawn) continue;
            Put("type", static_cast<int64_t>(pawn->GdsEnumPawnType));
            Put("colour", static_cast<int64_t>(static_cast<ElementEnum>(pawn->ElementEnum)));
            Put("status", static_cast<int64_t>(pawn->GdsEnumPawnStatus));
        }
        Put("combo", board.Combo);
        Put("rearrange", board.ItemTriggerRearrange);
        Put("exchange 0", board.ExchangeIndex0);
        Put("exchange 1", board.ExchangeIndex1);
        Put("change rules", board.PawnChangeRules ? static_cast<int64_t>(board.PawnChangeRules->size()) : -1);
        if (board.PawnChangeRules) PutTexts("change rule", *board.PawnChangeRules);
        Put("strategy", static_cast<int64_t>(board.StrategyType));
        Put("main element set", board.HasMainElement);
        Put("main element", static_cast<int64_t>(board.MainElement));
        // Neither this array nor the next writes a length; each value is an entry of its own, and
        // values in the same position are compared.
        for (int32_t count : board.EliminatedElements) Put("eliminated", count);
        for (int32_t chance : board.ColorChanceArray()) Put("colour chance", chance);
        Put("empty cells", static_cast<int64_t>(board.EmptyCells()));
        Close();
    }

    void Fight(const FightData& fight) {
        Open("fight", 0);
        // Compared by address: the two battles must share one stage description, and an equal
        // duplicate counts as a difference.
        Put("enemy info", fight.StageEnemyInfo.get());
        Put("stage skill records", static_cast<int64_t>(fight.GdsStageSkills.size()));
        for (const auto* record : fight.GdsStageSkills) Put("stage skill record", record);
        Put("lord skill records", fight.GdsLordSkills ? static_cast<int64_t>(fight.GdsLordSkills->size()) : -1);
        if (fight.GdsLordSkills)
            for (const auto* record : *fight.GdsLordSkills) Put("lord skill record", record);
        // Scaled before the cast to a whole number so that three decimals survive: 12.3456 is
        // written as 12345.
        Put("start time", static_cast<int64_t>(fight.StartFightTime * 1000));
        Put("fight type", static_cast<int64_t>(fight.FightType));
        Put("stage", std::string_view(fight.StageId));
        Put("battle view", std::string_view(fight.BattleViewId));
        Put("mode", std::string_view(fight.ModesDataId));
        Put("co-op", std::string_view(fight.GveId));
        Put("event tower", std::string_view(fight.EventTowerId));
        PutTexts("groups", fight.AbGroups);
        Put("special rule", fight.SpecialRuleConfig.get());
        Put("stage record", fight.GdsStage);
        Put("waves", fight.WaveCount);
        // Six decimals of the ratio are kept, so 0.5 is written as 500000. Without the scaling,
        // the cast would turn every ratio below one into 0.
        Put("self ratio", static_cast<int64_t>(fight.SelfPowerRatio * 1e6f));
        Put("enemy ratio", static_cast<int64_t>(fight.EnemyPowerRatio * 1e6f));
        Put("items", static_cast<int64_t>(fight.ItemInfoDic.size()));
        for (const auto& [position, item] : fight.ItemInfoDic) {
            Put("item position", position);
            Put("item id", std::string_view(item.Id));
            Put("item count", item.Count);
            Put("item record", item.GdsItem);
            Put("item effects", static_cast<int64_t>(item.GdsSkillEffects.size()));
            for (const auto* effect : item.GdsSkillEffects) Put("item effect", effect);
        }
        Put("max combo", fight.MaxCombo);
        Put("steps", fight.ValidOperateStep);
        Put("fight time", fight.TotalFightTime);
        Put("eliminated pawns", fight.TotalEliminateChessNum);
        Put("minions summoned", fight.SummonMinionNums);
        Put("wave", fight.WaveIndex);
        Put("selected enemy", fight.SelectedEnemyIndex);
        Put("rounds", fight.TotalRoundNum);
        Put("ended", fight.BattleHasEnd);
        Put("damage", fight.TotalDamage);
        Put("stage skills", fight.StageSkills ? static_cast<int64_t>(fight.StageSkills->size()) : -1);
        if (fight.StageSkills)
            for (const auto& skill : *fight.StageSkills) StageSkillState(skill.get());
        Put("lord skills", fight.LordStageSkills ? static_cast<int64_t>(fight.LordStageSkills->size()) : -1);
        if (fight.LordStageSkills)
            for (const auto& skill : *fight.LordStageSkills) StageSkillState(skill.get());
        // These two single skills are written after the lists. If one of them is also an element
        // of a list, it reads as the place it got there, so a copy that splits the shared skill
        // into two objects is noticed.
        StageSkillState(fight.LordStageSkill.get());
        StageSkillState(fight.TierBreakStageSkill.get());
        Put("troops", static_cast<int64_t>(fight.TroopInfoList.size()));
        for (const auto& troop : fight.TroopInfoList) {
            // The place shows whether two entries of the list are one troop; the id, level and
            // record then describe it, and a null entry stops at -1.
            Put("troop", PlaceOf(troop.get()));
            if (!troop) continue;
            Put("troop id", std::string_view(troop->BaseId));
            Put("troop level", troop->Level);
            Put("troop record", troop->GdsTroop);
        }
        Put("heroes", static_cast<int64_t>(fight.Heroes.size()));
        for (size_t i = 0; i < fight.Heroes.size(); ++i) {
            Open("hero", static_cast<int64_t>(i));
            // An empty slot is still walked and writes a single "present 0", which keeps the slots
            // behind it at the same index.
            Unit(fight.Heroes[i].get());
            Close();
        }
        Put("wave lists", static_cast<int64_t>(fight.Enemies.size()));
        for (size_t w = 0; w < fight.Enemies.size(); ++w) {
            Put("slots", static_cast<int64_t>(fight.Enemies[w].size()));
            for (size_t i = 0; i < fight.Enemies[w].size(); ++i) {
                // Two scopes are opened for each enemy, so a difference names both the wave and
                // the slot; both must be closed before the next enemy.
                Open("wave", static_cast<int64_t>(w));
                Open("enemy", static_cast<int64_t>(i));
                Unit(fight.Enemies[w][i].get());
                Close();
                Close();
            }
        }
        Close();
    }

    void StageSkillState(const StageSkill* skill) {
        Put("stage skill", PlaceOf(skill));
        if (!skill) return;
        // Taken from the object and not from the pointer's declared type, so for classes with
        // virtual functions a copy made as the base class differs from the derived original.
        Put("stage skill kind", static_cast<int64_t>(typeid(*skill).hash_code()));
        Put("stage skill turns", skill->Turns);
        Put("stage skill cycle", skill->TotalTurns);
        Put("stage skill record", skill->GdsData);
    }

    // Compares a hook by how many delegates it holds and by its flags, not by what the delegates
    // do.
    template <typename Hook>
    void HookState(std::string_view name, const Hook& hook) {
        Put(name, static_cast<int64_t>(hook.Delegates().size()));
        // Packs three flags into one number with the weights 1, 2 and 4: a hook that is enabled
        // and needs sorting, but is not iterating, gives 5.
        Put(name, hook.IsEnable + 2 * hook.IsIterator + 4 * hook.isNeedSort);
    }

    void Buffs(std::string_view name, const BattleUnit::BuffList_t& buffs) {
        Put(name, static_cast<int64_t>(buffs.size()));
        for (const auto& buff : buffs) {
            // Has to be asked before PlaceOf, which adds the buff to the table and would make
            // every buff look already met.
            const bool first = !_places.contains(buff.get());
            Put("buff", PlaceOf(buff.get()));
            // A buff that sits in several lists is described in full the first time and afterwards
            // only by its place, so sharing between lists is part of the comparison.
            if (!buff || !first) continue;
            Put("buff id", std::string_view(buff->Id));
            Put("buff kind", static_cast<int64_t>(buff->Type));
            Put("buff record", buff->GdsBattleBuff);
            Put("buff skill", buff->SkillData);
            Put("buff multiply", buff->Multiply);
            Put("buff level", buff->Level);
            Put("buff turns", buff->Turns);
            Put("buff cycle", buff->TotalTurns);
            Put("buff caster attack", buff->CasterBaseAtk);
            Put("buff caster health", buff->CasterMaxHP);
            Put("buff order", buff->Order);
            Put("buff accumulated", buff->AccumulateValue);
            // The owner and target may be units the walk has not reached yet, such as minions.
            // They get their number here and keep it when their own entries are written.
            Put("buff owner", PlaceOf(buff->Owner().get()));
            Put("buff target", PlaceOf(buff->Target().get()));
            Put("buff items", buff->Items ? static_cast<int64_t>(buff->Items->size()) : -1);
            if (buff->Items)
                for (const auto& item : *buff->Items) {
                    // A null item is written as 0 and skipped, so the position of empty items in
                    // the list counts too.
                    Put("buff item", item != nullptr);
                    if (!item) continue;
                    const SkillItem& kind = *item;
                    Put("buff item kind", static_cast<int64_t>(typeid(kind).hash_code()));
                    Put("buff item record", item->EffectItem);
                    // Only whether a parser exists is compared; its address would differ between
                    // two battles that each hold their own.
                    Put("buff item formulas", item->FormulaParser != nullptr);
                }
        }
    }

    void Unit(const BattleUnit* unit) {
        Put("present", unit != nullptr);
        if (!unit) return;
        // Asks _seen and not _places, because units in slots have a place from the start and
        // others may get one through a buff, all before their contents have been written.
        const bool first = !_seen.contains(unit);
        Put("unit", PlaceOf(unit));
        if (!first) return;
        // Marked before the contents are walked, so if a chain of minions led back to this unit,
        // the walk would write its place and stop instead of recursing without end.
        _seen.insert({unit, true});
        const BattleUnit& u = *unit;
        Put("kind", static_cast<int64_t>(typeid(u).hash_code()));
        Put("id", std::string_view(u.Id));
        Put("update time", u.UpdateTime);
        Put("guid", std::string_view(u.Guid));
        Put("talent", std::string_view(u.Talent));
        PutTexts("equipment skills", u.EquipmentSkillList);
        PutTexts("talent skills", u.TalentSkillList);
        // Stats with a method are read through it and the rest straight from the member, all
        // widened to one integer type, with flags becoming 0 or 1. The array only lives for this
        // call, but its names view literals and stay valid in the entries.
        const std::pair<std::string_view, int64_t> values[] = {
            {"health", u.Health()},
            {"mana", u.Mana()},
            {"turn", u.Turn()},
            {"reset turns", u.ResetTurnTimes()},
            {"max health", u.MaxHealth()},
            {"max mana", u.MaxMana()},
            {"attack", u.Attack()},
            {"normal attack", u.NormalAttack()},
            {"pawn attack", u.AttackForPawn()},
            {"skill attack", u.AttackForSkill()},
            {"accuracy", u.Accuracy()},
            {"dodge", u.Dodge()},
            {"defence", u.Defence()},
            {"critical", u.Critical()},
            {"base health", u.BaseHealth()},
            {"max health bonus", u.MaxHealthBonus()},
            {"max health boost", u.MaxHealthBoost()},
            {"troop heal bonus", u.TroopHealBonus()},
            {"troop mana bonus", u.TroopManaBonus()},
            {"base defence", u.BaseDefence()},
            {"base attack", u.BaseAttack()},
            {"attack boost", u.AttackBoost()},
            {"normal attack boost", u.NormalAttackBoost()},
            {"pawn attack boost", u.PawnAttackBoost()},
            {"skill attack boost", u.SkillAttackBoost()},
            {"skill final", u.SkillDmgFinal()},
            {"mana boost", u.ManaBoost()},
            {"attack bonus", u.AttackBonus()},
            {"base dodge", u.BaseDodge()},
            {"base accuracy", u.BaseAccuracy()},
            {"accuracy boost", u.AccuracyBoost()},
            {"accuracy bonus", u.AccuracyBonus()},
            {"dodge boost", u.DodgeBoost()},
            {"dodge bonus", u.DodgeBonus()},
            {"defence boost", u.DefenceBoost()},
            {"defence bonus", u.DefenceBonus()},
            {"critical boost", u.CriticalBoost()},
            {"critical bonus", u.CriticalBonus()},
            {"base critical", u.BaseCritical()},
            {"max mana bonus", u.MaxManaBonus()},
            {"red defence", u.Item("red_defence_bonus")},
            {"yellow defence", u.Item("yellow_defence_bonus")},
            {"purple defence", u.Item("purple_defence_bonus")},
            {"blue defence", u.Item("blue_defence_bonus")},
            {"green defence", u.Item("green_defence_bonus")},
            {"silence", u.Item("silence")},
            {"stop mana", u.Item("stop_mana_generation")},
            {"stunned", u.Stunned},
            {"weak point", u.WeakPointIndex},
            {"is hero", u.IsHero},
            {"shares attacks", u.IsShareAttack},
            {"level", u.Level},
            {"ascension", u.AscensionLevel},
            {"taunt protection", u.ProtectedByTaunt},
            {"ghost", u.IsGhost},
            {"taunt", u.IsTaunt},
            {"will revive", u.WillRevive},
            {"will revive health", u.WillReviveHp},
            {"self explosion", u.IsSelfExplosion},
            {"damage ratio", u.FinalTakeDamageRatio},
            {"deaths", u.DeadTimes},
            {"talent protect", u.TriggerTalentProtect},
            {"talent companion", u.TriggerTalentCompanion},
            {"revive forbidden", u.ForbiddenRevive},
            {"special rule boost", u.SpecialRuleBoostValue},
            {"eq attack bonus", u.EquipmentAttackBonus},
            {"eq attack boost", u.EquipmentAttackBoost},
            {"eq defence bonus", u.EquipmentDefenceBonus},
            {"eq defence boost", u.EquipmentDefenceBoost},
            {"eq health bonus", u.EquipmentHealthBonus},
            {"eq health boost", u.EquipmentHealthBoost},
            {"eq accuracy bonus", u.EquipmentAccuracyBonus},
            {"eq dodge bonus", u.EquipmentDodgeBonus},
            {"eq critical bonus", u.EquipmentCriticalBonus},
            {"eq mana bonus", u.EquipmentManaBonus},
            {"yellow hero defence", u.YellowHeroDefenceBonus},
            {"purple hero defence", u.PurpleHeroDefenceBonus},
            {"red hero defence", u.RedHeroDefenceBonus},
            {"blue hero defence", u.BlueHeroDefenceBonus},
            {"green hero defence", u.GreenHeroDefenceBonus},
            {"yellow hero attack", u.YellowHeroAttackBonus},
            {"purple hero attack", u.PurpleHeroAttackBonus},
            {"red hero attack", u.RedHeroAttackBonus},
            {"blue hero attack", u.BlueHeroAttackBonus},
            {"green hero attack", u.GreenHeroAttackBonus},
            {"healed boost", u.HpHealedBoost},
            {"heals boost", u.HpHealsBoost},
            {"absorb", u.HpAbsorb},
            {"recover", u.HpRecover},
            {"talent health", u.TalentHealthBonus},
            {"talent attack", u.TalentAttackBonus},
            {"talent defence", u.TalentDefenceBonus},
            {"talent heal", u.TalentHealthChangeBonus},
            {"talent dodge", u.TalentDodgeBonus},
            {"talent mana", u.TalentManaChangeBonus},
            {"talent critical", u.TalentCriticalBonus},
            {"skill defence", u.SkillDefence},
            {"skill level", u.SkillLevel()},
        };
        for (const auto& [name, value] : values) Put(name, value);
        // Reads the boosts by number, from 0 to 15, and keeps six decimals, so a boost of 0.25 is
        // written as 250000. An attribute numbered 16 or higher would need a larger bound here.
        for (int attr = 0; attr < 16; ++attr)
            Put("troop boost",
                static_cast<int64_t>(u.GetTroopAttributeBoost(static_cast<GdsEnumTroopAttr>(attr)) * 1e6));
        Put("mana setting", u.ManaSetting);
        HookState("start normal attack hook", u.StartNormalAttackEvent);
        HookState("start skill attack hook", u.StartSkillAttackEvent);
        HookState("change health hook", u.ChangeHealthEvent);
        HookState("dead hook", u.DeadEvent);
        HookState("dealt damage hook", u.DealtDamageToTargetEvent);
        HookState("change mana hook", u.ChangeManaEvent);
        HookState("mana full hook", u.ManaFullEvent);
        HookState("round over hook", u.RoundOverEvent);
        HookState("apply skill effect hook", u.ApplySkillEffectEvent);
        HookState("buff change hook", u.BuffChangeEvent);
        HookState("before round over hook", u.BeforeRoundOverEvent);
        HookState("before attack hook", u.BeforeCalculateAttackEvent);
        HookState("talent after move hook", u.TalentTriggerAfterMoveEvent);
        HookState("talent before move hook", u.TalentTriggerBeforeMoveEvent);
        HookState("attack miss hook", u.ActiveAttackMissEvent);
        // Only the number of these is compared; the four lists below are written buff by buff.
        Put("talent buffs", static_cast<int64_t>(u.TalentBuffList.size()));
        Buffs("buffs", u.BuffList);
        Buffs("equipment buffs", u.EquipmentBuffList);
        Buffs("premier buffs", u.PremierBuffs);
        Buffs("stage buffs", u.StageBuffList);
        Put("round targets", static_cast<int64_t>(u.CurrentRoundNormalAttackTargets.size()));
        // Targets are held weakly. One that no longer exists locks to null and reads as -1, but it
        // still counts in the size above.
        for (const auto& target : u.CurrentRoundNormalAttackTargets) Put("round target", PlaceOf(target.lock().get()));
        // Before "::" a name lookup ignores functions, so this Fight is the scope that holds Hero
        // and not the member function Fight of this class. The casts here and below add what only
        // one kind of unit has, and the kind written earlier already separates units of different
        // classes.
        if (const auto* hero = dynamic_cast<const Fight::Hero*>(unit)) Put("hero info", hero->_heroInfo.get());
        if (const auto* enemy = dynamic_cast<const Enemy*>(unit)) {
            Put("slot", enemy->Index);
            Put("start x", enemy->StartX);
            Put("y", enemy->Y);
            Put("end x", enemy->EndX);
            Put("enemy hero info", enemy->_heroInfo.get());
            Put("formation position", enemy->FormationPos);
            Put("resource", enemy->Resource);
            Put("chest", enemy->OtherTreasureChest);
            Put("enemy info", enemy->EnemyInfo.get());
        }
        if (const auto* minion = dynamic_cast<const Minion*>(unit)) {
            // Written as a place, since each battle has its own owner object; the record on the
            // next line is compared by address.
            Put("owner", PlaceOf(minion->Owner));
            Put("minion record", minion->Gds);
        }
        // Both lists use the same entry names and are told apart by order. With two minions
        // present and one removed, the walk writes size 2, minions 0 and 1, then size 1 and minion
        // 0, so a minion moved from one list to the other already changes the first size.
        for (const auto* list : {&u.Minions, &u.RemovedMinions}) {
            Put("minions", static_cast<int64_t>(list->size()));
            for (size_t i = 0; i < list->size(); ++i) {
                Open("minion", static_cast<int64_t>(i));
                // Recurses with the full unit walk, so a minion's own buffs and minions are
                // compared as well, one scope deeper each time.
                Unit((*list)[i].get());
                Close();
            }
        }
    }

    // The walk in the order it was made, which is the only thing Difference reads.
    std::vector<Entry> _entries;
    // The number of scopes now open; it is back at 0 when the walk ends.
    int _depth = 0;
    // From an object's address to its place. It belongs to one battle, so the same object seen
    // from two battles may have different places.
    std::unordered_map<const void*, int64_t> _places;
    // Units whose contents are already written; only the key matters, the value is always true.
    std::unordered_map<const void*, bool> _seen;
};

// The first difference between the whole states of two battles, or empty.
inline std::string CopyStateDifference(const BattleData& a, const BattleData& b) {
    // Each battle is walked on its own with a fresh table of places, so the result does not depend
    // on which one is built first.
    return BattleCopyState::Difference(BattleCopyState(a), BattleCopyState(b));
}

}  // namespace battletest
