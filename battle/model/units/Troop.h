#pragma once
// The attacker of one eliminated pawn: the player's heroes of the pawn's colour gain mana, and the front-most
// enemies over the pawn's column take damage from those heroes' pawn attack, the combo, their defence and the
// colour restraint. Lives for one DoAttack, unless a pass re-aims it at its next pawn (Aim); every draw and
// rounding is part of the replay.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/model/BattlePool.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/NewAttackResult.h"

class BattleUnit;
class Enemy;

namespace Fight {

class Troop final : public Attacker, public std::enable_shared_from_this<Troop> {
public:
    // The pawn's colour and board column.
    Troop(ElementEnum elementEnum, int32_t x) : _tinyX(2 * x), _element(elementEnum) {}

    ElementEnum Element() const override { return _element; }
    // Points the troop at another pawn's colour and column, for a pass that has one troop serve attack after
    // attack once no one else holds it.
    void Aim(ElementEnum elementEnum, int32_t x) {
        _element = elementEnum;
        _tinyX = 2 * x;
    }

    // Its storage comes from the battle's pool: every pass makes one per colour, and a listener may keep it with
    // the attack's result.
    using HeroList = std::vector<std::shared_ptr<BattleUnit>, BattlePool::Allocator<std::shared_ptr<BattleUnit>>>;

    // The whole attack; made on a troop held by a shared pointer (it is the result's attacker).
    std::shared_ptr<NewAttackResult> DoAttack();
    // The same, listing the targets in targetBuffer (whose storage the caller reuses over many attacks); the
    // buffer is left empty.
    std::shared_ptr<NewAttackResult> DoAttack(std::vector<std::shared_ptr<Enemy>>& targetBuffer);
    // The same with the same-colour heroes given: ColorHeroes of this troop's colour, which the attacks of one
    // elimination pass share (no hero changes colour or joins the fight within a pass). With scored (for Scored
    // records), the heroes' mana and the targets' health changes are kept there instead of as results.
    std::shared_ptr<NewAttackResult> DoAttack(std::vector<std::shared_ptr<Enemy>>& targetBuffer,
                                              const std::shared_ptr<const HeroList>& sameColorHeroes,
                                              AttackRecords records = AttackRecords::All,
                                              ScoredChanges* scored = nullptr);
    // That DoAttack of troop, whose owner the result takes over: the elimination makes a troop for every pawn
    // attack, and handing its owner over spares taking one up from the troop itself.
    static std::shared_ptr<NewAttackResult> Attack(std::shared_ptr<Troop> troop,
                                                   std::vector<std::shared_ptr<Enemy>>& targetBuffer,
                                                   const std::shared_ptr<const HeroList>& sameColorHeroes,
                                                   AttackRecords records = AttackRecords::All,
                                                   ScoredChanges* scored = nullptr);
    // Attack, except that an attack which no hook can see and which lists none of its changes makes no record:
    // it returns none and troop keeps the troop's owner. That is an attack whose results are not all listed as
    // they come (Unread, or Scored with scored given) while no hook it would raise has a handler, and whose
    // changes fit scored; otherwise the record is made as Attack makes it and takes the owner. A record is
    // reached only through the hooks and the caller, so the caller alone can tell the two apart.
    static std::shared_ptr<NewAttackResult> AttackOrKeep(std::shared_ptr<Troop>& troop,
                                                         std::vector<std::shared_ptr<Enemy>>& targetBuffer,
                                                         const std::shared_ptr<const HeroList>& sameColorHeroes,
                                                         AttackRecords records, ScoredChanges* scored);
    // The player's heroes of a colour, dead ones included, in fight order; null when no hero has it.
    static std::shared_ptr<const HeroList> ColorHeroes(ElementEnum element);
    // min(ComboMax, 1 + (combo - 1) * 0.1) in double precision.
    static double GetAttackComboMultiplier(int32_t combo);
    // The enemies of this turn's target list over the column, front-most row first; none when no enemy is.
    std::optional<std::vector<std::shared_ptr<Enemy>>> GetAttackTargets() const;
    // Averages of the same-colour heroes' critical chance and accuracy, weighted by their pawn attack.
    bool IsCriticalAttack() const;
    int32_t GetAccuracy() const;
    bool IsHit(int32_t accuracy, const BattleUnit& target) const;
    // Gives unit mana scaled by its mana bonuses and records the change in result.
    static void ProcessManaAdd(BattleUnit& unit, const std::shared_ptr<NewAttackResult>& result, int32_t mana,
                               bool doubled);

    // Twice the board column: enemies are placed in half-columns.
    int32_t TinyX() const { return _tinyX; }
    // The player's heroes of the pawn's colour, dead ones included; null when no hero has it. Set by DoAttack;
    // the troops of one pass share the list.
    std::shared_ptr<const HeroList> SameColorHeroes;

private:
    // AttackOrKeep, or with Keep false Attack, inlined in each.
    template <bool Keep>
    [[gnu::always_inline]] static std::shared_ptr<NewAttackResult> AttackOrKeepTroop(
        std::shared_ptr<Troop>& troop, std::vector<std::shared_ptr<Enemy>>& targetBuffer,
        const std::shared_ptr<const HeroList>& sameColorHeroes, AttackRecords records, ScoredChanges* scored);
    // An attack's record: made at once when every result is listed as it comes, else on first need, taking over
    // the troop's owner as its attacker.
    class Record;

    // Attack's course once FillAttackTargets has found targets (in targetBuffer), with self, this troop's owner,
    // moved into the result as its attacker when the result is made. IsQuiet is an attack of AttackOrKeep that no
    // hook can see: it raises none, asks none, and makes its record only when a change must be listed; any
    // other attack makes it at once. The heroes are taken by reference: a troop re-aimed within a pass mostly
    // keeps the list it holds.
    template <bool IsQuiet>
    std::shared_ptr<NewAttackResult> AttackTargets(std::shared_ptr<Troop>& self,
                                                   std::vector<std::shared_ptr<Enemy>>& targetBuffer,
                                                   const std::shared_ptr<const HeroList>& sameColorHeroes,
                                                   AttackRecords records, ScoredChanges* scored);
    // GetAttackTargets into targets (emptied first); false when no enemy is over the column.
    bool FillAttackTargets(std::vector<std::shared_ptr<Enemy>>& targets) const;
    // ProcessManaAdd on a unit the caller already holds; the change is kept in scored when given and there is
    // room, else its result is made when recorded. Unhooked for a unit whose mana hooks the caller has found
    // idle: they are not asked again. Inlined at every call: the attribute sits on the declaration, where the
    // compiler reads it (this unit is large enough that it stops inlining by itself).
    template <typename Unit>
    [[gnu::always_inline]] static void AddMana(const std::shared_ptr<Unit>& unit, Record& record, int32_t mana,
                                               bool doubled, bool recorded = true, ScoredChanges* scored = nullptr,
                                               bool unhooked = false);
    // The living heroes' mana of a pawn attack, doubled over no enemy: when recorded and not scored, one result
    // each, in a list the first of them makes with room for moreResults after them.
    [[gnu::always_inline]] static void HeroesGainMana(const HeroList& heroes, Record& record, bool overNoEnemy,
                                                      size_t moreResults, bool recorded, ScoredChanges* scored,
                                                      bool unhooked);

    int32_t _tinyX;
    ElementEnum _element;
};

}  // namespace Fight
