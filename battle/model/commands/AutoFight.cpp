// The auto-fight: one player command per step, from a ready hero, a ready lord skill or a board move. Its
// choices draw from generators of their own, and the search's trial moves run on a copy of the battle (one
// object copied into anew for each trial, keeping the later waves within a search step), so the battle's own
// generator and log see only the move that is played.

#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/board/PawnElementInfo.h"
#include "battle/model/board/PawnMoveList.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/fight/LordStageSkill.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/store/GdsManager.h"

using Units = std::vector<std::shared_ptr<BattleUnit>>;

const std::set<SkillEffectObject> BattleState::NeedEnemyTargetHashSet{
    SkillEffectObject::Target, SkillEffectObject::TargetNearBy, SkillEffectObject::GroupAttack,
    SkillEffectObject::TargetAndLinks, SkillEffectObject::VelkorExtra};
const std::set<SkillEffectObject> BattleState::NeedEnemyTargetGroupHashSet{SkillEffectObject::TargetNearBy,
                                                                           SkillEffectObject::GroupAttack};
int32_t BattleState::_score = 0;
int32_t BattleState::SelectEnemyIndex = -1;

namespace {

bool Alive(const std::shared_ptr<BattleUnit>& unit) { return unit && unit->Health() > 0; }

// Hero is final, so the exact type test stands for the cast.
bool IsPlayersHero(const BattleUnit& unit) { return typeid(unit) == typeid(Fight::Hero); }

bool AnyAlive(const Units& units) {
    for (const auto& unit : units)
        if (Alive(unit)) return true;
    return false;
}

// One of the candidates, drawn from a new unpredictable generator; -1 for none.
int32_t PickFresh(const std::vector<int32_t>& candidates) {
    if (candidates.empty()) return -1;
    BattleRandom rng;
    return candidates[static_cast<size_t>(rng.Next(0, static_cast<int32_t>(candidates.size())))];
}

// A swap the board has just listed for its present board: the board found the line it makes, so of the rule check
// only what an accepted swap does is left (it clears the weak-point hit counts and the stuns).
class ListedExchangeCommand final : public PawnsExchangeCommand {
public:
    explicit ListedExchangeCommand(const PawnsExchangeCommand& swap) : PawnsExchangeCommand(swap) {}
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override {
        AbstractPawnsEliminateCommand::ClearStuns();
        return BattleEventResponseEnum::Success;
    }
};

// A command of the type Base as the auto-fight plays it: final, so that its steps are called directly.
template <typename Base>
class Played final : public Base {
public:
    using Base::Base;
};

// Plays a random one of the moves, a gem before a bomb before a swap, each list drawn from by the auto-fight's
// own generator; a swap through playSwap.
template <typename PlaySwap>
void PlayRandomMove(std::span<const int32_t> exchanges, std::span<const int32_t> gemTriggers,
                    std::span<const int32_t> bombTriggers, PlaySwap&& playSwap) {
    const auto pick = [](std::span<const int32_t> list) {
        return list[static_cast<size_t>(BattleState::AutoFightRandom().Next(0, static_cast<int32_t>(list.size())))];
    };
    if (!gemTriggers.empty()) {
        BattleState::TriggerCommand(pick(gemTriggers));
    } else if (!bombTriggers.empty()) {
        BattleState::TriggerCommand(pick(bombTriggers));
    } else if (!exchanges.empty()) {
        playSwap(pick(exchanges));
    }
}

// Plays the swap of a move code as a Swap: the checked command, or a listed one.
template <typename Swap>
void PlaySwap(int32_t code) {
    Swap command(PawnsExchangeCommand::OfMoveCode(code));
    BattleState::UpdateStateOf(command);
}

// Tries every swap (each as a Swap), then every gem and every bomb trigger, and chooses the first with the best
// score; none when no move scores.
template <typename Swap>
std::optional<BattleState::BoardMove> ChooseBoardMove(std::span<const int32_t> exchanges,
                                                      std::span<const int32_t> gemTriggers,
                                                      std::span<const int32_t> bombTriggers) {
    int32_t highestScore = INT32_MIN;
    bool useTrigger = false;
    int32_t pawnsIndexInfo = 0;
    const BattleState::SearchStep step;
    for (const int32_t code : exchanges) {
        Swap command(PawnsExchangeCommand::OfMoveCode(code));
        BattleState::TryCommand(code, command, false, highestScore, useTrigger, pawnsIndexInfo);
    }
    for (const std::span<const int32_t> triggers : {gemTriggers, bombTriggers}) {
        for (const int32_t cell : triggers) {
            PawnTriggerCommand command(cell);
            BattleState::TryCommand(cell, command, true, highestScore, useTrigger, pawnsIndexInfo);
        }
    }
    // Only a trial scoring above the smallest value makes a choice.
    if (highestScore == INT32_MIN) return std::nullopt;
    return BattleState::BoardMove{useTrigger, pawnsIndexInfo};
}

// Plays the chosen move, if any; a swap as a Swap.
template <typename Swap>
void PlayBoardMove(const std::optional<BattleState::BoardMove>& move) {
    if (!move) return;
    if (move->Trigger)
        BattleState::TriggerCommand(move->Code);
    else
        PlaySwap<Swap>(move->Code);
}

int32_t TargetOf(const BattleUnit& hero, size_t heroIndex, const Units& enemies,
                 const std::vector<SkillTargetEnum>* preferences) {
    if (!preferences) return BattleState::SelectEnemyIndex;
    const GdsSkill* skill = hero.GdsSkill();
    if (!BattleState::SkillNeedEnemyTarget(skill)) return -1;
    if (heroIndex >= preferences->size()) throw IndexOutOfRangeException();
    const auto group = [&] {
        return BattleState::IsNeedEnemyTargetGroupSkill(skill) ? BattleState::GetMaxAliveNeighborsRandomIndex(enemies)
                                                               : -1;
    };
    switch ((*preferences)[heroIndex]) {
        case SkillTargetEnum::Default:
            return BattleState::SelectEnemyIndex;
        case SkillTargetEnum::FocusTank: {
            int32_t index = -1;
            if (BattleState::GetMiddleAliveEnemyIndex(enemies, index)) return index;
            return group();
        }
        case SkillTargetEnum::Group:
            return group();
        case SkillTargetEnum::ElementAtk:
            return BattleState::GetRestraintRandomIndex(enemies, hero.Element());
    }
    throw ArgumentOutOfRangeException("Unknown skill target preference.", "skillTargetEnumList");
}

}  // namespace

namespace {

// Each new bomb or gem costs 3, as a pawn that was not eliminated; a gem gains 10 and a bomb 5.
int32_t MadePawnsScore(const PawnElementInfoList& generated) {
    int32_t score = base::WrapMul(-3, static_cast<int32_t>(generated.size()));
    for (const PawnElementInfo& info : generated) {
        if (!info.PawnElement) continue;
        if (info.PawnElement->GdsEnumPawnType == GdsEnumPawnType::Gem) score = base::WrapAdd(score, 10);
        if (info.PawnElement->GdsEnumPawnType == GdsEnumPawnType::Bomb) score = base::WrapAdd(score, 5);
    }
    return score;
}

}  // namespace

int32_t BattleState::GeneratedPawnsScore(const std::optional<PawnElementInfoList>& generated) {
    return generated ? MadePawnsScore(*generated) : 0;
}

namespace {

// A health change scores its damage, and a kill 10000 more; the sums wrap, so the order of the terms does not
// matter.
int32_t HealthScore(int32_t change, int32_t after) {
    return base::WrapAdd(base::WrapNeg(change), after <= 0 ? 10000 : 0);
}

// A player's hero's mana change scores ten times the gain, and 100 more when it fills the mana.
int32_t ManaScore(const BattleUnit& unit, int32_t before, int32_t after) {
    if (!IsPlayersHero(unit)) return 0;
    int32_t score = base::WrapMul(10, base::WrapSub(after, before));
    const int64_t maxMana = unit.MaxMana();
    if (before < maxMana && maxMana <= after) score = base::WrapAdd(score, 100);
    return score;
}

int32_t KeptChangesScore(const ScoredChanges& kept) {
    int32_t score = 0;
    for (uint8_t i = 0; i < kept.HealthCount; ++i)
        score = base::WrapAdd(score, HealthScore(kept.Healths[i].Change, kept.Healths[i].After));
    for (uint8_t i = 0; i < kept.ManaCount; ++i)
        score = base::WrapAdd(score, ManaScore(*kept.Manas[i].Unit, kept.Manas[i].Before, kept.Manas[i].After));
    return score;
}

}  // namespace

namespace {

bool Listed(const std::optional<ActionResultList>& list) { return list && !list->empty(); }

// The listed health and mana results' share of a pawn's score. Apart: a trial scored alone mostly lists none (its
// changes are kept in the entries), and the check before it is then inlined where the passes are scored.
[[gnu::noinline]] int32_t ListedResultsScore(const NewAttackResult* attack) {
    int32_t score = 0;
    if (attack->NormalAttackResults) {
        for (const auto& result : *attack->NormalAttackResults) {
            const auto* health = result ? std::get_if<HealthChange>(&result->Result) : nullptr;
            if (health) score = base::WrapAdd(score, HealthScore(std::get<3>(*health), std::get<2>(*health)));
        }
    }
    if (attack->ManaActionResults) {
        for (const auto& result : *attack->ManaActionResults) {
            const auto* mana = result ? std::get_if<ManaChange>(&result->Result) : nullptr;
            if (!mana || !result->ActionBattleUnit) continue;
            score = base::WrapAdd(score, ManaScore(*result->ActionBattleUnit, std::get<0>(*mana), std::get<1>(*mana)));
        }
    }
    return score;
}

}  // namespace

// Lower rows, dealt damage, kills and hero mana (most of all a hero's mana becoming full) count. The sums wrap,
// so the listed results' share may be summed on its own.
int32_t BattleState::EliminatedPawnScore(int32_t y, const NewAttackResult* attack) {
    const int32_t score = base::WrapSub(5, y);
    if (!attack || (!Listed(attack->NormalAttackResults) && !Listed(attack->ManaActionResults))) return score;
    return base::WrapAdd(score, ListedResultsScore(attack));
}

namespace {

// The battle the trials run on: one object, copied into anew for every trial, so its storage is reused. It
// shares the running battle's log, which a trial leaves as it is. Never
// destroyed at exit, where its units would meet the statics they use already gone; the reset drops it.
std::shared_ptr<BattleData>& TrialBattle() {
    static auto* const trial = new std::shared_ptr<BattleData>();
    return *trial;
}

// Installs a copy of the running battle for one trial with the scorer listening; puts the kept battle back and
// takes the scorer off the hook, however the trial ends.
bool trialRunning = false;

// While a trial runs, the battle it was copied from.
BattleData* trialSource = nullptr;

// Whether the loaded effect table holds an effect of the board-resetting kind (the kind SkillItem::Create makes a
// board reset of). Every effect a battle applies comes from this table; a record that cannot be read counts as one.
bool ResetBoardInTables() {
    const auto& table = GdsManager::SkillEffects;
    if (!table) return false;
    try {
        for (const auto [id, effect] : *table)
            if (effect && effect->EffectItemData && effect->EffectItemData->Type == SkillEffectItemType::ResetBoard)
                return true;
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

// The open search steps, and the battle and trial battle of the step's last trial copy: the next trial of the
// step copies into the same trial battle from the same battle, which no one has changed in between.
struct StepCopies {
    int32_t open = 0;
    const BattleData* source = nullptr;
    const BattleData* copy = nullptr;
};
StepCopies stepCopies;

class TrialScope {
public:
    TrialScope()
        : _wasRunning(std::exchange(trialRunning, true)),
          _kept(AbstractBattleCommand::SharedBattleData()),
          _scorer(AbstractBattleCommand::BattleEvent().Add(&BattleState::BattleEvent)),
          _soleReadBefore(AbstractBattleCommand::SetSoleObserverReads(PawnsEliminateCommand::Command)) {
        // Read once a battle, before the copy, which takes the answer along.
        if (!_kept->ResetBoardReachable) _kept->ResetBoardReachable = ResetBoardInTables();
        _sourceBefore = std::exchange(trialSource, _kept.get());
        std::shared_ptr<BattleData>& trial = TrialBattle();
        // A trial battle still held elsewhere (a listener kept it) is left to its holder.
        if (!trial || trial.use_count() != 1) trial = std::make_shared<BattleData>();
        const bool laterTrialOfStep =
            stepCopies.open > 0 && stepCopies.source == _kept.get() && stepCopies.copy == trial.get();
        // Forgotten first: should the copy fail half-way, the next trial copies the whole battle.
        stepCopies.source = stepCopies.copy = nullptr;
        _kept->CopyTo(*trial, true, laterTrialOfStep);
        if (stepCopies.open > 0) {
            stepCopies.source = _kept.get();
            stepCopies.copy = trial.get();
        }
        AbstractBattleCommand::SetBattleData(trial);
    }
    TrialScope(const TrialScope&) = delete;
    TrialScope& operator=(const TrialScope&) = delete;
    ~TrialScope() {
        trialRunning = _wasRunning;
        trialSource = _sourceBefore;
        ActionResult::Rewind(_sequence);
        AbstractBattleCommand::SetBattleData(std::move(_kept));
        AbstractBattleCommand::BattleEvent().Remove(_scorer);
        AbstractBattleCommand::SetSoleObserverReads(_soleReadBefore);
    }

private:
    bool _wasRunning;
    std::shared_ptr<BattleData> _kept;
    BattleData* _sourceBefore = nullptr;
    // The trial numbers its results from here, and the battle carries on from here after it.
    int32_t _sequence = ActionResult::Sequence();
    EventToken _scorer;
    // The scorer reads only the elimination passes' events.
    const char* _soleReadBefore;
};

}  // namespace

bool BattleState::TrialRunning() { return trialRunning; }

// The score counts only the elimination passes, and a settlement comes after the last of a move's passes unless
// it leaves the board to be rearranged: only a board-resetting effect does, the settlement's other board effect
// changes pawn states, not colours. So once no such effect can run, the rest of the settlement (buffs' rounds,
// round-end hooks, damage over time, enemy attacks, deaths, a new wave) cannot reach the score.
bool BattleState::SkipsTrialSettlement(const BattleData& battle) { return battle.ResetBoardReachable == false; }

void BattleState::NoteResetBoardEffect() {
    AbstractBattleCommand::BattleData().ResetBoardReachable = true;
    if (trialSource) trialSource->ResetBoardReachable = true;
}

BattleState::SearchStep::SearchStep() {
    ++stepCopies.open;
    stepCopies.source = stepCopies.copy = nullptr;
}

BattleState::SearchStep::~SearchStep() {
    --stepCopies.open;
    stepCopies.source = stepCopies.copy = nullptr;
}

BattleRandom& BattleState::AutoFightRandom() {
    static BattleRandom random;
    return random;
}

bool BattleState::SkillForSkillEffectObject(const GdsSkill* gdsSkill, const std::set<SkillEffectObject>& objects) {
    if (!gdsSkill || !gdsSkill->SubSkills) return false;
    for (const auto& subSkill : *gdsSkill->SubSkills) {
        if (!subSkill || !subSkill->GdsSkillEffectItems) continue;
        for (const GdsSkillEffectItem* item : *subSkill->GdsSkillEffectItems)
            if (item && objects.contains(item->TargetCount)) return true;
    }
    return false;
}

bool BattleState::SkillNeedEnemyTarget(const GdsSkill* gdsSkill) {
    return SkillForSkillEffectObject(gdsSkill, NeedEnemyTargetHashSet);
}

bool BattleState::IsNeedEnemyTargetGroupSkill(const GdsSkill* gdsSkill) {
    return SkillForSkillEffectObject(gdsSkill, NeedEnemyTargetGroupHashSet);
}

std::shared_ptr<BattleUnit> BattleState::GetMiddleAliveEnemyIndex(const Units& enemies, int32_t& index) {
    index = -1;
    if (enemies.size() % 2 == 0) return nullptr;
    const size_t middle = enemies.size() / 2;
    const std::shared_ptr<BattleUnit>& enemy = enemies[middle];
    if (!enemy || enemy->Health() == 0) return nullptr;
    index = static_cast<int32_t>(middle);
    return enemy;
}

int32_t BattleState::GetMaxAliveNeighborsRandomIndex(const Units& enemies) {
    std::vector<int32_t> best;
    int32_t bestCount = -1;
    for (size_t c = 0; c < enemies.size(); ++c) {
        int32_t count = 0;
        if (Alive(enemies[c])) {
            for (size_t n = c == 0 ? 0 : c - 1; n <= c + 1 && n < enemies.size(); ++n)
                if (Alive(enemies[n])) ++count;
        }
        if (count > bestCount) {
            bestCount = count;
            best.clear();
        }
        if (count == bestCount) best.push_back(static_cast<int32_t>(c));
    }
    return PickFresh(best);
}

int32_t BattleState::GetRestraintRandomIndex(const Units& enemies, ElementEnum elementEnum) {
    std::vector<int32_t> beaten;
    for (size_t c = 0; c < enemies.size(); ++c)
        if (Alive(enemies[c]) &&
            Attacker::GetRestraint(elementEnum, enemies[c]->Element()) == AttackRestraintEnum::Strong)
            beaten.push_back(static_cast<int32_t>(c));
    return PickFresh(beaten);
}

bool BattleState::AutoFightOnce(bool selectPawnsOperateWithAi,
                                const std::vector<SkillTargetEnum>* skillTargetEnumList) {
    FightData& fight = AbstractBattleCommand::FightData();
    // Read only before a cast or a move, either of which may change the wave.
    const Units& enemies = fight.WaveEnemies();
    const bool enemyAlive = AnyAlive(enemies);
    // Held by the battle's list, which nothing changes before the cast is made: its slots are read through one
    // span (the mana check's call would otherwise have the list's bounds loaded anew for every slot).
    const std::span<const std::shared_ptr<BattleUnit>> heroes(fight.Heroes);
    for (size_t i = 0; i < heroes.size(); ++i) {
        const BattleUnit* hero = heroes[i].get();
        if (!hero || !hero->IsManaFull() || hero->Health() <= 0 || !enemyAlive || hero->IsSilence()) continue;
        const int32_t target = TargetOf(*hero, i, enemies, skillTargetEnumList);
        Played<HeroSkillCommand> command(static_cast<int32_t>(i), target);
        UpdateStateOf(command);
        return true;
    }
    if (fight.LordStageSkill && fight.LordStageSkill->Turns == 0) {
        Played<LordSkillCommand> command(0, -1);
        UpdateStateOf(command);
        return true;
    }
    if (!enemyAlive) return false;

    const PawnsData& pawns = AbstractBattleCommand::PawnsData();
    PawnMoveList gems, bombs, exchanges;
    pawns.ListTriggers(gems, bombs);
    // The random mode plays a gem or a bomb before any swap, so it lists the swaps only when there is neither.
    const bool swapsNeeded = selectPawnsOperateWithAi || (gems.empty() && bombs.empty());
    if (swapsNeeded) pawns.ListExchanges(exchanges);
    if (gems.empty() && bombs.empty() && exchanges.empty()) return false;
    // The swaps were listed on this board a moment ago: those tried and the one played need no second search for
    // their lines.
    if (selectPawnsOperateWithAi)
        PlayBoardMove<ListedExchangeCommand>(ChooseBoardMove<ListedExchangeCommand>(exchanges, gems, bombs));
    else
        PlayRandomMove(exchanges, gems, bombs, [](int32_t code) { PlaySwap<ListedExchangeCommand>(code); });
    return false;
}

void BattleState::SelectPawnsOperateRandom(std::span<const int32_t> availableExchanges,
                                           std::span<const int32_t> availableGemTriggers,
                                           std::span<const int32_t> availableBombTriggers) {
    PlayRandomMove(availableExchanges, availableGemTriggers, availableBombTriggers, &BattleState::ExchangeCommand);
}

void BattleState::SelectPawnsOperateWithAi(std::span<const int32_t> availableExchanges,
                                           std::span<const int32_t> availableGemTriggers,
                                           std::span<const int32_t> availableBombTriggers) {
    PlayBoardMove<PawnsExchangeCommand>(
        ChooseBoardMove<PawnsExchangeCommand>(availableExchanges, availableGemTriggers, availableBombTriggers));
}

std::optional<BattleState::BoardMove> BattleState::ChooseBoardMoveWithAi() {
    const PawnsData& pawns = AbstractBattleCommand::PawnsData();
    PawnMoveList exchanges, gems, bombs;
    pawns.ListExchanges(exchanges);
    pawns.ListTriggers(gems, bombs);
    return ChooseBoardMove<ListedExchangeCommand>(exchanges, gems, bombs);
}

std::optional<BattleState::BoardMove> BattleState::ChooseBoardMoveWithAi(
    std::span<const int32_t> availableExchanges, std::span<const int32_t> availableGemTriggers,
    std::span<const int32_t> availableBombTriggers) {
    return ChooseBoardMove<PawnsExchangeCommand>(availableExchanges, availableGemTriggers, availableBombTriggers);
}

void BattleState::TryCommand(int32_t commandData, AbstractBattleCommand& command, bool isTrigger, int32_t& highestScore,
                             bool& useTrigger, int32_t& pawnsIndexInfo) {
    _score = 0;
    {
        TrialScope trial;
        UpdateState(&command);
    }
    if (_score > highestScore) {
        highestScore = _score;
        useTrigger = isTrigger;
        pawnsIndexInfo = commandData;
    }
}

void BattleState::ExchangeCommand(int32_t commandData) { PlaySwap<PawnsExchangeCommand>(commandData); }

void BattleState::TriggerCommand(int32_t trigger) {
    Played<PawnTriggerCommand> command(trigger);
    UpdateStateOf(command);
}

// Only the elimination passes score: 3 per eliminated pawn, the new bombs and gems, and each eliminated pawn
// with its pawn attack. Of the pawn attacks' own changes it reads only the health and the player's heroes' mana:
// in a trial scored by it alone, the attacks keep those in the pawns' entries and make no results of them
// (AttackRecords::Scored).
void BattleState::BattleEvent(const std::string& eventName, const std::any& eventParam) {
    // As a view, the sizes are compared before the bytes.
    if (std::string_view(eventName) != PawnsEliminateCommand::Command) return;
    const auto* payload = std::any_cast<EliminateEventParams>(&eventParam);
    if (!payload || !*payload) return;
    const EliminateInfo& info = **payload;
    static const PawnElementInfoList none;
    ScoreEliminatePass(info.PawnEliminateInfoList, info.GeneratePawnInfoList ? *info.GeneratePawnInfoList : none);
}

namespace {

// The first part of a pass's score: 3 for each eliminated pawn, and the new bombs and gems.
int32_t PassScore(size_t pawns, const PawnElementInfoList& generated) {
    return base::WrapAdd(base::WrapMul(3, static_cast<int32_t>(pawns)), MadePawnsScore(generated));
}

// The rest, pawn by pawn.
int32_t PawnScore(const PawnEliminateInfo& pawn) {
    return base::WrapAdd(BattleState::EliminatedPawnScore(pawn.Y, pawn.AttackResult.get()),
                         KeptChangesScore(pawn.Scored));
}

}  // namespace

void BattleState::ScoreEliminatePass(const PawnEliminateInfoList& pawns, const PawnElementInfoList& generated) {
    _score = base::WrapAdd(_score, PassScore(pawns.size(), generated));
    for (const auto& pawn : pawns)
        if (pawn) _score = base::WrapAdd(_score, PawnScore(*pawn));
}

void BattleState::ScoreEliminatePass(std::span<PawnEliminateInfo* const> pawns, const PawnElementInfoList& generated) {
    _score = base::WrapAdd(_score, PassScore(pawns.size(), generated));
    for (const PawnEliminateInfo* pawn : pawns) _score = base::WrapAdd(_score, PawnScore(*pawn));
}

void BattleState::ResetStaticFields() {
    _score = 0;
    TrialBattle().reset();
    stepCopies.source = stepCopies.copy = nullptr;
}
