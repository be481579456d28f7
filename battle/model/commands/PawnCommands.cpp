#include "battle/model/commands/PawnCommands.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleNumberText.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/Troop.h"
#include "gamedata/board/GdsPawnParameter.h"
#include "gamedata/store/GdsManager.h"

using BattleNumberText::FormatInt;

namespace {

bool InsideBoard(int32_t index) { return index >= 0 && index < PawnsData::ElementCount; }

// The kind of hit a health result records.
std::optional<AttackResultEnum> HitKind(const ActionResult& hit) {
    if (const auto* health = std::get_if<HealthChange>(&hit.Result)) return std::get<0>(*health);
    if (const auto* param = std::get_if<std::shared_ptr<ActionResultParam>>(&hit.Result)) {
        if (*param) return (*param)->AttackResultEnum;
    }
    return std::nullopt;
}

// Counts the qualifying hits of one pawn attack on the weak point of its column; the third stuns the unit.
void CountWeakPointHits(NewAttackResult& result, int32_t column) {
    auto& counts = *AbstractBattleCommand::BattleData().BeAttackedBattleUnitDictionary;
    ActionResultList& stuns = result.RefreshStunnedStateResult.emplace();
    if (!result.NormalAttackResults) return;
    for (const auto& hit : *result.NormalAttackResults) {
        if (!hit || !hit->ActionBattleUnit) continue;
        const std::shared_ptr<BattleUnit>& unit = hit->ActionBattleUnit;
        if (unit->WeakPointIndex != column) continue;
        const std::optional<AttackResultEnum> kind = HitKind(*hit);
        if (!kind || *kind == AttackResultEnum::Miss || *kind == AttackResultEnum::Dodged ||
            *kind == AttackResultEnum::Resist)
            continue;
        int32_t* count = counts.get(unit.get());
        if (!count) {
            counts.insert_or_assign(unit.get(), 1);
            continue;
        }
        if (*count == 2) {
            unit->Stunned = true;
            stuns.push_back(MakePooled<ActionResult>(unit, true, ActionResultType::StunnedRefresh, true));
        }
        *count = base::WrapAdd(*count, 1);
    }
}

}  // namespace

// ---- Elimination info ----------------------------------------------------------------------------------

PawnEliminateInfo::PawnEliminateInfo(int32_t x, int32_t y, std::shared_ptr<::PawnElement> pawn,
                                     std::optional<std::vector<PawnTriggerCause>> triggerList,
                                     std::optional<std::vector<Coordinate>> affectList, const ::GdsSkill* skill)
    : X(x), Y(y), PawnElement(std::move(pawn)), Skill(skill) {
    if (triggerList) TriggerList.emplace(triggerList->begin(), triggerList->end());
    if (affectList) AffectList.emplace(affectList->begin(), affectList->end());
}

const GdsSkill* PawnEliminateInfo::GetSkill(const ::PawnElement& pawn) {
    if (pawn.GdsEnumPawnStatus == GdsEnumPawnStatus::Normal) return nullptr;
    const std::optional<std::string> id =
        GdsPawnParameter::GetPawnExtraSkill(pawn.ElementEnum, pawn.GdsEnumPawnType, pawn.GdsEnumPawnStatus);
    if (!id || id->empty() || !GdsManager::IdSkillDictionary) return nullptr;
    return GdsManager::IdSkillDictionary->Item(*id);
}

EliminateInfo::EliminateInfo(int32_t comboNumber, ::PawnEliminateInfoList pawnEliminateInfoList,
                             std::optional<PawnElementInfoList> generatePawnInfoList)
    : ComboNumber(comboNumber),
      PawnEliminateInfoList(std::move(pawnEliminateInfoList)),
      GeneratePawnInfoList(std::move(generatePawnInfoList)) {
    AbstractBattleCommand::BattleData().ComboCount = comboNumber;
}

// ---- Swap ----------------------------------------------------------------------------------------------

PawnsExchangeCommand PawnsExchangeCommand::OfMoveCode(int32_t code) {
    // The board lists no negative code: its digits are taken apart unsigned, which needs no fix-ups for the sign.
    if (code >= 0) {
        const auto digits = static_cast<uint32_t>(code);
        const auto index = [](uint32_t x, uint32_t y) { return static_cast<int32_t>(x + PawnsData::Width * y); };
        return PawnsExchangeCommand(index(digits / 1000, digits % 1000 / 100), index(digits % 100 / 10, digits % 10));
    }
    const int32_t index0 = PawnsData::GetIndexFromCoordinate(code / 1000, (code % 1000) / 100);
    return PawnsExchangeCommand(index0, PawnsData::GetIndexFromCoordinate((code % 100) / 10, code % 10));
}

PawnsExchangeCommand::ParamList PawnsExchangeCommand::CommandParams() const {
    return {FormatInt(_index0), FormatInt(_index1)};
}

BattleEventResponseEnum PawnsExchangeCommand::GetNotAutoEventResponseEnum() const {
    // A logged swap naming a cell outside the board is refused like any swap of non-neighbours.
    if (!InsideBoard(_index0) || !InsideBoard(_index1)) return BattleEventResponseEnum::ExchangeNotNeighbor;
    const Coordinate c0 = PawnsData::GetCoordinateFromIndex(_index0);
    const Coordinate c1 = PawnsData::GetCoordinateFromIndex(_index1);
    if (std::abs(c0.X - c1.X) + std::abs(c0.Y - c1.Y) != 1) return BattleEventResponseEnum::ExchangeNotNeighbor;
    const bool line = PawnsData().CanBeEliminatedWithExchange(_index0, _index1);
    if (line) AbstractPawnsEliminateCommand::ClearStuns();
    return line ? BattleEventResponseEnum::Success : BattleEventResponseEnum::ExchangeNotCombines;
}

void PawnsExchangeCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    ::FightData& fight = FightData();
    fight.ValidOperateStep = base::WrapAdd(fight.ValidOperateStep, 1);
    ::PawnsData& board = PawnsData();
    board.Exchange(_index0, _index1);
    board.ExchangeIndex0 = _index0;
    board.ExchangeIndex1 = _index1;
    // Outside the weak-point fights the post's stun refresh is none: unheard, no payload is made.
    if (!IsWeakPointFight(fight.FightType) && !Heard(Command)) return;
    PostEvent(Command, ExchangeEventParams(_index0, _index1, AbstractPawnsEliminateCommand::StunRefreshResult()));
}

// ---- Shared elimination steps ----------------------------------------------------------------------------

std::shared_ptr<ActionResult> AbstractPawnsEliminateCommand::StunRefreshResult() {
    if (!IsWeakPointFight(AbstractBattleCommand::FightData().FightType)) return nullptr;
    const auto& waves = FightData().Enemies;
    // A fight without a first enemy has nothing to refresh.
    if (waves.empty() || waves.front().empty() || !waves.front().front()) return nullptr;
    return MakePooled<ActionResult>(waves.front().front(), false, ActionResultType::StunnedRefresh, true);
}

void AbstractPawnsEliminateCommand::ClearStuns() {
    // Only a weak-point fight counts hits and stuns: elsewhere there is nothing to clear.
    if (!IsWeakPointFight(FightData().FightType)) return;
    auto& counts = BattleData().BeAttackedBattleUnitDictionary;
    // Mostly empty: clearing it would still wipe every bucket of its index.
    if (counts && !counts->empty()) counts->clear();
    for (const auto& enemy : FightData().WaveEnemies())
        if (enemy) enemy->Stunned = false;
}

bool AbstractPawnsEliminateCommand::IsPawnExisted(int32_t x, int32_t y) {
    if (x < 0 || x >= PawnsData::Width || y < 0 || y >= PawnsData::Height) return false;
    return PawnsData().GetBattleElement(x, y) != nullptr;
}

std::optional<PawnTriggerCauseList> AbstractPawnsEliminateCommand::GetCauses(
    const std::optional<PawnTriggerCauseList>& causes, const std::optional<PawnTriggerCause>& cause) {
    if (!cause) return causes;
    PawnTriggerCauseList list;
    list.reserve((causes ? causes->size() : 0) + 1);
    if (causes) list.assign(causes->begin(), causes->end());
    list.push_back(*cause);
    return list;
}

namespace {

// Where an elimination chain puts its entries. The record's entries are shared (a listener may keep them) and
// carry the chain's lists.
struct SharedEntries {
    static constexpr bool Chains = true;
    PawnEliminateInfoList& list;
    void Reserve(size_t cells) { list.reserve(cells); }
    PawnEliminateInfo& Add(int32_t, int32_t x, int32_t y, std::shared_ptr<PawnElement>&& pawn, const GdsSkill* skill) {
        auto made = MakePooled<PawnEliminateInfo>(x, y, std::move(pawn), skill);
        // The list owns the entry from here; the entry stays where it is while the list grows.
        PawnEliminateInfo& info = *made;
        list.push_back(std::move(made));
        return info;
    }
};

// The entries of a pass that makes no record, held in place and without the chain's lists, which nobody reads.
// They live in the pass's own frame, each in its cell's room (a cell goes once a pass): no list is lent or grown,
// an entry stays where it is, the cells taken give the board order with no sort, and a pass nested in another
// (through a skill) has entries of its own.
class InPlaceEntries {
public:
    static constexpr bool Chains = false;
    static_assert(PawnsData::ElementCount <= 64, "a cell's bit in a 64-bit mask");

    // The entries as pointers in board order (row, then column: that of the cells' indexes).
    class InOrder {
    public:
        class Iterator {
        public:
            Iterator(uint64_t cells, PawnEliminateInfo* entries) : _cells(cells), _entries(entries) {}
            PawnEliminateInfo* operator*() const { return _entries + std::countr_zero(_cells); }
            Iterator& operator++() {
                _cells &= _cells - 1;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return _cells != other._cells; }

        private:
            uint64_t _cells;
            PawnEliminateInfo* _entries;
        };
        InOrder(uint64_t cells, size_t count, PawnEliminateInfo* entries)
            : _cells(cells), _count(count), _entries(entries) {}
        Iterator begin() const { return {_cells, _entries}; }
        Iterator end() const { return {0, _entries}; }
        size_t size() const { return _count; }

    private:
        uint64_t _cells;
        // Counted as they are made: a population count is a library call without the instruction enabled.
        size_t _count;
        PawnEliminateInfo* _entries;
    };

    InPlaceEntries() = default;
    InPlaceEntries(const InPlaceEntries&) = delete;
    InPlaceEntries& operator=(const InPlaceEntries&) = delete;
    // In board order, as the recorded pass's sorted list empties.
    ~InPlaceEntries() {
        // The board keeps each pawn for its next refill when nothing else holds it.
        ::PawnsData& board = AbstractBattleCommand::PawnsData();
        for (PawnEliminateInfo* info : Ordered()) {
            board.KeepForReuse(info->PawnElement);
            std::destroy_at(info);
        }
    }
    void Reserve(size_t) {}
    PawnEliminateInfo& Add(int32_t index, int32_t x, int32_t y, std::shared_ptr<PawnElement>&& pawn,
                           const GdsSkill* skill) {
        const uint64_t bit = uint64_t{1} << index;
        if (_cells & bit) throw InvalidOperationException("A pass eliminated a cell twice.");
        PawnEliminateInfo* info = std::construct_at(Entries() + index, x, y, std::move(pawn), skill);
        _cells |= bit;
        ++_count;
        _skills = _skills || skill != nullptr;
        return *info;
    }
    InOrder Ordered() { return {_cells, _count, Entries()}; }
    // Whether an entry has an extra skill to cast.
    bool Skills() const { return _skills; }

private:
    PawnEliminateInfo* Entries() { return std::launder(reinterpret_cast<PawnEliminateInfo*>(_storage)); }

    alignas(PawnEliminateInfo) std::byte _storage[sizeof(PawnEliminateInfo) * PawnsData::ElementCount];
    // Bit i: cell i's entry is made.
    uint64_t _cells = 0;
    size_t _count = 0;
    bool _skills = false;
};

// Each cell's coordinate by its board index, made at compile time: the pass looks one up for every pawn it
// takes, where GetCoordinateFromIndex divides.
static_assert(PawnsData::Width == Coordinate::kColumns);
constexpr auto kCellCoordinates = [] {
    std::array<Coordinate, PawnsData::ElementCount> cells;
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) cells[static_cast<size_t>(i)] = Coordinate::FromIndex(i);
    return cells;
}();

// Takes the pawn of cell (x, y) = index off the board into a new entry. Inlined: a pass takes most of its
// pawns here, and the call's frame and arguments would be a third of the work.
template <typename Entries>
[[gnu::always_inline]] inline PawnEliminateInfo& TakeIntoEntry(::PawnsData& board, int32_t index, int32_t x, int32_t y,
                                                               Entries& entries) {
    std::shared_ptr<PawnElement> pawn = board.TakeEliminated(index);
    const GdsSkill* skill = PawnEliminateInfo::GetSkill(*pawn);
    return entries.Add(index, x, y, std::move(pawn), skill);
}

// ProcessEliminateElement into entries.
template <typename Entries>
void EliminateChain(int32_t x, int32_t y, Entries& entries, const std::optional<PawnTriggerCauseList>& causes,
                    const std::optional<PawnTriggerCause>& cause, BlastCellList* affectList) {
    if (!AbstractPawnsEliminateCommand::IsPawnExisted(x, y)) return;
    ::PawnsData& board = AbstractBattleCommand::PawnsData();
    const int32_t index = PawnsData::GetIndexFromCoordinate(x, y);
    const GdsEnumPawnType type = board.GetBattleElement(index)->GdsEnumPawnType;
    if (type != GdsEnumPawnType::Normal && type != GdsEnumPawnType::Bomb && type != GdsEnumPawnType::Gem) {
        throw ArgumentException("Pawn kind " + std::to_string(static_cast<int32_t>(type)) + " cannot be eliminated.",
                                "type");
    }
    if (affectList) affectList->emplace_back(x, y);
    PawnEliminateInfo& info = TakeIntoEntry(board, index, x, y, entries);
    const GdsSkill* const skill = info.Skill;
    const ElementEnum color = info.PawnElement->ElementEnum;
    // A direct elimination (neither a chain nor a cause) keeps its entry's trigger list absent.
    if (Entries::Chains && (causes || cause))
        info.TriggerList = AbstractPawnsEliminateCommand::GetCauses(causes, cause);
    if (type == GdsEnumPawnType::Normal) return;

    // The blast's pawns take their chain from this entry, which the list keeps and nothing changes.
    const std::optional<PawnTriggerCauseList>& triggerList = info.TriggerList;
    const PawnTriggerCause ownCause(type, skill != nullptr);
    BlastCellList* ownList = Entries::Chains ? &info.AffectList.emplace() : nullptr;
    if (type == GdsEnumPawnType::Bomb) {
        if (ownList) ownList->reserve(4);
        EliminateChain(x - 1, y, entries, triggerList, ownCause, ownList);
        EliminateChain(x + 1, y, entries, triggerList, ownCause, ownList);
        EliminateChain(x, y - 1, entries, triggerList, ownCause, ownList);
        EliminateChain(x, y + 1, entries, triggerList, ownCause, ownList);
        return;
    }
    // A gem reached by another gem's blast takes only itself.
    if (cause && cause->first == GdsEnumPawnType::Gem) return;
    if (ownList) {
        size_t sameColor = 0;
        for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
            const auto& other = board.GetBattleElement(i);
            if (other && other->ElementEnum == color) ++sameColor;
        }
        ownList->reserve(sameColor);
    }
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        const auto& other = board.GetBattleElement(i);
        if (!other || other->ElementEnum != color) continue;
        const Coordinate cell = kCellCoordinates[static_cast<size_t>(i)];
        EliminateChain(cell.X, cell.Y, entries, triggerList, ownCause, ownList);
    }
}

// Row, then column: cells are unique, so the order is fully fixed whichever sort makes it.
bool ByCell(const PawnEliminateInfo& a, const PawnEliminateInfo& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; }

}  // namespace

void AbstractPawnsEliminateCommand::ProcessEliminateElement(int32_t x, int32_t y, PawnEliminateInfoList& list,
                                                            const std::optional<PawnTriggerCauseList>& causes,
                                                            const std::optional<PawnTriggerCause>& cause,
                                                            BlastCellList* affectList) {
    SharedEntries entries{list};
    EliminateChain(x, y, entries, causes, cause, affectList);
}

void AbstractPawnsEliminateCommand::ProcessPawnSkill(PawnEliminateInfo& info) {
    if (!info.Skill) return;
    auto skill = MakePooled<BattleSkill>(BattleSkillType::Normal, nullptr, info.Skill, -1);
    info.SkillResult = skill->Fire();
}

AttackRecords AbstractPawnsEliminateCommand::RecordsReadAfter(bool scored) {
    const BattleEventHook& observers = BattleEvent();
    if (observers.Empty()) return AttackRecords::Unread;
    if (BattleState::TrialRunning() && observers.Count() == 1)
        return scored ? AttackRecords::Scored : AttackRecords::Unread;
    return AttackRecords::All;
}

namespace {

using HeroList = Fight::Troop::HeroList;

// The heroes given to the attacks of a colour no hero has.
constinit const std::shared_ptr<const HeroList> NoColorHeroes;

// Which slots of a team hold a hero of each colour, kept from pass to pass so that a pass whose team is the one
// read before asks no hero its colour. The slots' units are held weakly: none is kept alive, and a unit made where
// a freed one was is not taken for it. A unit's colour is that of its fighter record, which it keeps for life.
class TeamColours {
public:
    static constexpr size_t Room = 8;

    // Reads team (at most Room slots) anew unless it is the one read last.
    void See(const std::vector<std::shared_ptr<BattleUnit>>& team) {
        if (!Matches(team)) Read(team);
    }
    // The slots of the team seen holding a hero of the colour, bit i for slot i.
    uint32_t SlotsOf(size_t colour) const { return _slots[colour]; }

private:
    bool Matches(const std::vector<std::shared_ptr<BattleUnit>>& team) const {
        if (team.size() != _size) return false;
        for (size_t i = 0; i < _size; ++i)
            if (team[i].owner_before(_units[i]) || _units[i].owner_before(team[i])) return false;
        return true;
    }
    [[gnu::noinline]] void Read(const std::vector<std::shared_ptr<BattleUnit>>& team) {
        _size = team.size();
        _slots = {};
        for (size_t i = 0; i < Room; ++i) {
            if (i >= _size) {
                _units[i].reset();
                continue;
            }
            const std::shared_ptr<BattleUnit>& hero = team[i];
            _units[i] = hero;
            if (!hero) continue;
            if (const auto colour = static_cast<size_t>(hero->Element()); colour < _slots.size())
                _slots[colour] |= 1u << i;
        }
    }

    std::array<std::weak_ptr<BattleUnit>, Room> _units;
    // None read yet.
    size_t _size = Room + 1;
    std::array<uint32_t, 6> _slots{};
};

// What a pass's attacks share and hand on to the thread's later passes, so that a pass makes no list and no troop
// of its own: the target buffer, the troop re-aimed from attack to attack, each colour's hero list, whose storage
// is kept (its heroes let go) while nothing else holds it, and the colours of the team last seen.
struct AttackKit {
    std::vector<std::shared_ptr<Enemy>> targets;
    std::shared_ptr<Fight::Troop> troop;
    std::array<std::shared_ptr<const HeroList>, 6> heroes;
    TeamColours team;
    bool lent = false;
};

// The thread's kit. Its flag is trivially destructible, so it can still be read once the kit is gone.
struct ThreadAttackKit {
    AttackKit kit;
    ~ThreadAttackKit() { threadAttackKitGone = true; }
    static inline constinit thread_local bool threadAttackKitGone = false;
};
thread_local ThreadAttackKit threadAttackKit;

// The kit of one pass: the thread's, or a kit of its own for a pass nested in another (through a skill), or one
// at thread exit. Given back with nothing held but the spare troop, itself holding no heroes, and the lists'
// storage.
class AttackKitLoan {
public:
    AttackKitLoan() {
        if (!ThreadAttackKit::threadAttackKitGone) {
            AttackKit& kit = threadAttackKit.kit;
            if (!kit.lent) _kit = &kit;
        }
        if (!_kit) _kit = &_own.emplace();
        _kit->lent = true;
    }
    ~AttackKitLoan() {
        AttackKit& kit = *_kit;
        kit.targets.clear();
        if (kit.troop) kit.troop->SameColorHeroes.reset();
        // Over the colours the pass listed only.
        for (uint32_t slots = _colours; slots != 0; slots &= slots - 1) {
            std::shared_ptr<const HeroList>& held = kit.heroes[static_cast<size_t>(std::countr_zero(slots))];
            if (!held) continue;
            // Filled in place only while the kit alone holds it: a troop kept with a result keeps its list.
            if (held.use_count() == 1) {
                const_cast<HeroList&>(*held).clear();
            } else {
                held.reset();
            }
        }
        kit.lent = false;
    }
    AttackKitLoan(const AttackKitLoan&) = delete;
    AttackKitLoan& operator=(const AttackKitLoan&) = delete;

    AttackKit& Kit() { return *_kit; }
    // Looks at the pass's team, before its first attack: no hero changes colour or joins the fight within a pass.
    void SeeTeam() {
        _team = &Fight::Troop::Heroes();
        _large = _team->size() > TeamColours::Room;
        if (!_large) _kit->team.See(*_team);
    }
    // A colour's heroes for the pass, gathered at its first attack, in fight order. Inline: a colour no hero of
    // the team has is answered from the team's kept colours.
    const std::shared_ptr<const HeroList>& ColorHeroes(ElementEnum color, size_t slot) {
        // A team too large for the kept colours is asked each time.
        const uint32_t slots = _large ? ~0u : _kit->team.SlotsOf(slot);
        if (slots == 0) return NoColorHeroes;
        return Gather(color, slot, slots);
    }

private:
    // The heroes of the colour's slots in the team (for a team too large for the kept colours, found anew).
    [[gnu::noinline]] const std::shared_ptr<const HeroList>& Gather(ElementEnum color, size_t slot, uint32_t slots) {
        std::shared_ptr<const HeroList>& held = _kit->heroes[slot];
        _colours |= 1u << slot;
        if (_large) {
            held = Fight::Troop::ColorHeroes(color);
            return held;
        }
        // Filled in place only while the kit alone holds it: a troop kept with a result keeps its list.
        if (!held || held.use_count() != 1) {
            auto made = MakePooled<HeroList>();
            made->reserve(static_cast<size_t>(std::popcount(slots)));
            held = std::move(made);
        }
        auto& list = const_cast<HeroList&>(*held);
        list.clear();
        const std::vector<std::shared_ptr<BattleUnit>>& team = *_team;
        for (; slots != 0; slots &= slots - 1) list.push_back(team[static_cast<size_t>(std::countr_zero(slots))]);
        return held;
    }

    AttackKit* _kit = nullptr;
    std::optional<AttackKit> _own;
    uint32_t _colours = 0;
    // The pass's team, seen before its first attack.
    const std::vector<std::shared_ptr<BattleUnit>>* _team = nullptr;
    bool _large = false;
};

// Counts the pass's pawns and makes the weak-point count's dictionary, before the attacks. Inlined: a few loads
// and stores beside the call.
[[gnu::always_inline]] inline void StartAttacks(size_t pawns) {
    ::BattleData& battle = AbstractBattleCommand::BattleData();
    ::FightData& fight = battle.FightData;
    fight.TotalEliminateChessNum = base::WrapAdd(fight.TotalEliminateChessNum, static_cast<int32_t>(pawns));
    if (!battle.BeAttackedBattleUnitDictionary) battle.BeAttackedBattleUnitDictionary.emplace();
}

// UpdateAttackResultList's extra skills and pawn attacks over entries in attack order (each item points to its
// entry: a shared entry or one held in place); without skills, no entry has an extra skill.
template <typename Entries>
void AttackInOrder(const Entries& entries, AttackRecords records, bool skills = true) {
    ::BattleData& battle = AbstractBattleCommand::BattleData();
    ::FightData& fight = battle.FightData;
    // Filled anew in the list's own storage, which every pass of the battle reuses (a new list is made at once at
    // the wave's size).
    auto& targets =
        battle.ThisTurnTargetEnemies ? *battle.ThisTurnTargetEnemies : battle.ThisTurnTargetEnemies.emplace();
    const auto& wave = fight.WaveEnemies();
    targets.reserve(wave.size());
    // The list the pass before left mostly holds these enemies already: its matching front is kept as it is,
    // touching no enemy's count, and only the rest is made anew.
    size_t kept = 0;
    auto unit = wave.begin();
    for (; unit != wave.end(); ++unit) {
        if (!*unit || (*unit)->Health() <= 0 || !Enemy::Is(**unit)) continue;
        if (kept == targets.size() || targets[kept].get() != static_cast<const Enemy*>(unit->get())) break;
        ++kept;
    }
    targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(kept), targets.end());
    for (; unit != wave.end(); ++unit) {
        if (!*unit || (*unit)->Health() <= 0) continue;
        if (Enemy::Is(**unit)) targets.push_back(std::static_pointer_cast<Enemy>(*unit));
    }

    if (skills)
        for (const auto& info : entries)
            if (info->Skill) AbstractPawnsEliminateCommand::ProcessPawnSkill(*info);

    const bool weakPointFight = IsWeakPointFight(AbstractBattleCommand::FightData().FightType);
    if (weakPointFight && records == AttackRecords::Unread) records = AttackRecords::Scored;
    // The score can take the attacks' changes kept in their entries, but not the weak-point count.
    const bool scored = records == AttackRecords::Scored && !weakPointFight;
    AttackKitLoan loan;
    loan.SeeTeam();
    AttackKit& kit = loan.Kit();
    // Each colour's heroes, gathered at its first attack of the pass (its bit in listed) and shared by the rest.
    std::array<const std::shared_ptr<const HeroList>*, 6> colorHeroes{};
    uint32_t listed = 0;
    // When only the scorer or nobody reads the results, no one asks a result for its attacker after the attack:
    // a troop that neither its result nor anything else shares is taken back from the result and, re-aimed,
    // serves the next attack, and after the pass the next pass (a troop's state is its aim and the heroes each
    // attack gives it). Each attack takes the troop where it is held: one that makes no record leaves it there,
    // one that makes a record takes it, and the next attack finds the slot empty and makes a new troop.
    const bool troopsUnread = records != AttackRecords::All;
    std::shared_ptr<Fight::Troop> ownTroop;
    std::shared_ptr<Fight::Troop>& troop = troopsUnread ? kit.troop : ownTroop;
    for (const auto& info : entries) {
        if (info->PawnElement->GdsEnumPawnStatus == GdsEnumPawnStatus::Blur) continue;
        const ElementEnum color = info->PawnElement->ElementEnum;
        if (troop) {
            troop->Aim(color, info->X);
        } else {
            troop = MakePooled<Fight::Troop>(color, info->X);
        }
        const Fight::Troop* const attacker = troop.get();
        const auto slot = static_cast<size_t>(color);
        ScoredChanges* const kept = scored ? &info->Scored : nullptr;
        std::shared_ptr<NewAttackResult> result = [&] {
            if (slot >= colorHeroes.size())
                return Fight::Troop::AttackOrKeep(troop, kit.targets, Fight::Troop::ColorHeroes(color), records, kept);
            if (!(listed & (1u << slot))) {
                colorHeroes[slot] = &loan.ColorHeroes(color, slot);
                listed |= 1u << slot;
            }
            return Fight::Troop::AttackOrKeep(troop, kit.targets, *colorHeroes[slot], records, kept);
        }();
        // An attack that made no record, as most make none when nobody reads them, left its entry's result none.
        if (!result) continue;
        if (weakPointFight) CountWeakPointHits(*result, info->X);
        if (troopsUnread && result.use_count() == 1) {
            std::shared_ptr<::Attacker>& held = result->Attacker;
            if (held.get() == attacker && held.use_count() == 1)
                troop = std::static_pointer_cast<Fight::Troop>(std::move(held));
        }
        info->AttackResult = std::move(result);
    }
}

}  // namespace

void AbstractPawnsEliminateCommand::UpdateAttackResultList(PawnEliminateInfoList& list, AttackRecords records) {
    StartAttacks(list.size());
    // A list already in attack order (one scan) is left as it is: the sort would move every entry through its
    // shared pointer.
    const auto byCell = [](const std::shared_ptr<PawnEliminateInfo>& a, const std::shared_ptr<PawnEliminateInfo>& b) {
        return ByCell(*a, *b);
    };
    if (!std::is_sorted(list.begin(), list.end(), byCell)) std::sort(list.begin(), list.end(), byCell);
    AttackInOrder(list, records);
}

// ---- Trigger -------------------------------------------------------------------------------------------

PawnTriggerCommand::ParamList PawnTriggerCommand::CommandParams() const { return {FormatInt(_index)}; }

BattleEventResponseEnum PawnTriggerCommand::GetNotAutoEventResponseEnum() const {
    // A logged trigger naming a cell outside the board is refused like one of an empty cell.
    if (!InsideBoard(_index)) return BattleEventResponseEnum::TriggerNullElement;
    const auto& pawn = PawnsData().GetBattleElement(_index);
    if (!pawn) return BattleEventResponseEnum::TriggerNullElement;
    if (pawn->GdsEnumPawnType == GdsEnumPawnType::Normal) return BattleEventResponseEnum::TriggerNormalElement;
    return BattleEventResponseEnum::Success;
}

void PawnTriggerCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    ::PawnsData& board = PawnsData();
    board.Combo = base::WrapAdd(board.Combo, 1);
    ::FightData& fight = FightData();
    fight.ValidOperateStep = base::WrapAdd(fight.ValidOperateStep, 1);
    ClearStuns();
    const Coordinate cell = PawnsData::GetCoordinateFromIndex(_index);
    // Nothing the eliminations do changes who listens.
    const AttackRecords records = RecordsReadAfter(false);
    if (records == AttackRecords::Unread) {
        // Nobody reads the trigger: its entries are held in place without the chain's lists, no record is made,
        // and the battle takes the combo it would have handed on. The stun refresh is still made, for the result
        // index it takes.
        InPlaceEntries entries;
        EliminateChain(cell.X, cell.Y, entries, std::nullopt, std::nullopt, nullptr);
        const InPlaceEntries::InOrder inOrder = entries.Ordered();
        StartAttacks(inOrder.size());
        AttackInOrder(inOrder, records, entries.Skills());
        BattleData().ComboCount = board.Combo;
        (void)StunRefreshResult();
        return;
    }
    PawnEliminateInfoList list;
    // A bomb takes up to five cells, a gem those of its colour: about a fifth of the board.
    list.reserve(8);
    ProcessEliminateElement(cell.X, cell.Y, list, std::nullopt, std::nullopt, nullptr);
    UpdateAttackResultList(list, records);
    auto info = MakePooled<EliminateInfo>(board.Combo, std::move(list), std::nullopt);
    PostEvent(Command, TriggerEventParams(std::move(info), StunRefreshResult()));
}

// ---- Elimination pass ----------------------------------------------------------------------------------

namespace {

// Eliminates every match group of the full board into entries and puts the bombs and gems of the groups of four
// and more on the board, listing them in made.
template <typename Entries>
void EliminateGroups(Entries& entries, PawnElementInfoList& made) {
    ::PawnsData& board = AbstractBattleCommand::PawnsData();
    // Read in place: the groups are held inline, so a copy would move the whole list.
    const std::optional<PawnCombines> found = board.GetCombines();
    static const PawnCombines none;
    const PawnCombines& groups = found ? *found : none;
    // Each group's colour is that of its first cell before anything goes; only a group that makes a pawn needs it.
    std::array<ElementEnum, PawnCombines::Capacity> colors{};
    for (size_t g = 0; g < groups.size(); ++g)
        if (groups[g].size() >= 4) colors[g] = board.GetBattleElement(groups[g].front())->ElementEnum;

    // Every cell of the groups goes, and blasts usually add only a few more.
    size_t cells = 0;
    for (const PawnCombine& group : groups) cells += group.size();
    entries.Reserve(cells);
    const auto eliminate = [&entries](int32_t index) {
        const Coordinate cell = kCellCoordinates[static_cast<size_t>(index)];
        EliminateChain(cell.X, cell.Y, entries, std::nullopt, std::nullopt, nullptr);
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        const PawnCombine& group = groups[g];
        board.Combo = base::WrapAdd(board.Combo, 1);
        const size_t size = group.size();
        // The group's bombs and gems blast first, so that the chain's lists name the cells they reach. Entries
        // without those lists come out the same in one walk: a pawn goes either way, and a normal one blasts nothing.
        if constexpr (Entries::Chains) {
            for (int32_t index : group) {
                const auto& pawn = board.GetBattleElement(index);
                if (pawn && pawn->GdsEnumPawnType != GdsEnumPawnType::Normal) eliminate(index);
            }
        }
        for (int32_t index : group) {
            // A normal pawn goes alone, as the chain would take it: its entry is made here, sparing the call.
            const auto& pawn = board.GetBattleElement(index);
            if (!pawn) continue;
            if (pawn->GdsEnumPawnType != GdsEnumPawnType::Normal) {
                eliminate(index);
                continue;
            }
            const Coordinate cell = kCellCoordinates[static_cast<size_t>(index)];
            TakeIntoEntry(board, index, cell.X, cell.Y, entries);
        }
        if (size < 4) continue;

        const auto contains = [&group](int32_t index) {
            return std::find(group.begin(), group.end(), index) != group.end();
        };
        int32_t cell = group.front();
        if (contains(board.ExchangeIndex0)) {
            cell = board.ExchangeIndex0;
        } else if (contains(board.ExchangeIndex1)) {
            cell = board.ExchangeIndex1;
        }
        auto pawn = MakePooled<PawnElement>(size == 4 ? GdsEnumPawnType::Bomb : GdsEnumPawnType::Gem, colors[g],
                                            GdsEnumPawnStatus::Normal);
        board.ProcessGeneratePawnChangeRulesOverElement(*pawn);
        const Coordinate at = PawnsData::GetCoordinateFromIndex(cell);
        made.push_back({at.X, at.Y, std::move(pawn)});
    }
    for (const PawnElementInfo& info : made)
        board.SetBattleElement(PawnsData::GetIndexFromCoordinate(info.X, info.Y), info.PawnElement);
}

}  // namespace

void PawnsEliminateCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    ::PawnsData& board = PawnsData();
    // Nothing the eliminations do changes who listens.
    const AttackRecords records = RecordsReadAfter(true);
    PawnElementInfoList made;
    if (records == AttackRecords::All) {
        PawnEliminateInfoList list;
        SharedEntries entries{list};
        EliminateGroups(entries, made);
        UpdateAttackResultList(list, records);
        board.ExchangeIndex0 = -1;
        board.ExchangeIndex1 = -1;
        std::optional<PawnElementInfoList> generated;
        if (!made.empty()) generated = std::move(made);
        PostEvent(Command,
                  EliminateEventParams(MakePooled<EliminateInfo>(board.Combo, std::move(list), std::move(generated))));
        AbstractBattleCommand::DirectUpdate();
        return;
    }
    // Nobody reads the pass, or the trial's scorer alone: its entries are held in place, no record is made, the
    // scorer is told directly, and the battle takes the combo the record would have handed on.
    InPlaceEntries entries;
    EliminateGroups(entries, made);
    const InPlaceEntries::InOrder inOrder = entries.Ordered();
    StartAttacks(inOrder.size());
    AttackInOrder(inOrder, records, entries.Skills());
    board.ExchangeIndex0 = -1;
    board.ExchangeIndex1 = -1;
    BattleData().ComboCount = board.Combo;
    if (records == AttackRecords::Scored) {
        std::array<PawnEliminateInfo*, PawnsData::ElementCount> order;
        size_t count = 0;
        for (PawnEliminateInfo* info : inOrder) order[count++] = info;
        BattleState::ScoreEliminatePass(std::span(order.data(), count), made);
    }
    AbstractBattleCommand::DirectUpdate();
}

// ---- Fill and rearrange --------------------------------------------------------------------------------

void PawnsFillCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    ::PawnsData& board = PawnsData();
    // Read by nobody (no observer, or the search's scorer alone, which reads the passes only): the falls go
    // unlisted and no record is made.
    if (AbstractPawnsEliminateCommand::RecordsReadAfter(false) == AttackRecords::Unread) {
        board.Fall(false);
        if (board.FillPawnGenerator) board.FillPawnGenerator->Refill(board);
        return;
    }
    auto infos = MakePooled<FallFillInfos>();
    infos->FallInfos = board.Fall();
    if (board.FillPawnGenerator) {
        if (auto created = board.FillPawnGenerator->GeneratedPawns(board))
            infos->CoordinateElementInfos = std::move(*created);
    }
    PostEvent(Command, FillEventParams(std::move(infos)));
}

void PawnsRearrangeCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    PostEvent(Command, RearrangeEventParams(PawnsData().RearrangeWithPossibleCombines()));
}
