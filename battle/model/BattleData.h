#pragma once
// The whole state of the one battle that is running: board, fight, log, revive and item budgets, and the
// seeded generator every random draw of the battle comes from.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/model/BattlePool.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/fight/FightData.h"

namespace Foundation {
class CloneContext;
}
class BattleUnit;
class CommandsRecorder;
class Enemy;

// The members of a battle besides its fight and the turn's lists naming the fight's units: what the trial copy
// assigns member by member.
struct BattleDataValues {
    std::optional<BattleRandom> Random;
    std::shared_ptr<::CommandsRecorder> CommandsRecorder;
    // Per element number, the count the normal-attack life steal records when it first registers.
    OrderedMap<int32_t, int32_t> HeroAbsorbHpBuffCount;
    OrderedMap<int32_t, int32_t> MonsterAbsorbHpBuffCount;
    // A round settlement is owed.
    bool HasTurnNotSettlement = false;
    int32_t UserUseGemsNumberInLatestBattle = 0;
    int32_t ReviveNumber = 0;
    // The combo number of the latest elimination, for the presentation.
    int32_t ComboCount = 0;
    // Whether an effect that resets the board can run in this battle: read from the loaded effect table by the
    // battle's first search trial, then kept; none until then.
    std::optional<bool> ResetBoardReachable;
    // Per item id, the uses paid for and not yet made; the set-up shares the map it is given.
    std::shared_ptr<OrderedMap<std::string, int32_t>> IdConsumeItemDic;
    // Ids of the items used in this battle, in order of use.
    std::vector<std::string> ConsumeItemList;
    ::PawnsData PawnsData;
};

class BattleData : public BattleDataValues {
public:
    // The number of pawn colours.
    static constexpr int32_t ColorNumber = 5;
    // The values a unit's turn counter takes, in turn, each time it is reset in the arena-style fights.
    static constexpr std::array<int32_t, 4> ArenaResetTurnArray{1, 1, 1, 2};

    // An empty battle: no generator, recorder, target list or hit map.
    BattleData();
    // An empty battle with its generator and enemy formation; made by the set-up.
    BattleData(int32_t seed, std::shared_ptr<const ::StageEnemyInfo> stageEnemyInfo);

    // The battle's log, made with the standard parser when absent; the driver calls it before every command.
    ::CommandsRecorder& EnsureCommandsRecorder() {
        return CommandsRecorder ? *CommandsRecorder : MakeCommandsRecorder();
    }

    // A deep copy for a trial move of the auto-fight search, repaired with ProcessAfterClone: its own board,
    // generator state, log, item map and units, which start without hook handlers and talent buffs; a unit
    // referenced from several places of the battle is one unit in the copy. Design records stay shared.
    std::shared_ptr<BattleData> DeepCopy() const;
    // Makes copy what DeepCopy would return, in the storage copy holds from an earlier call: its board's pawn
    // objects, its log and its item map are filled in place where nothing else holds them, and its lists keep
    // their capacity. The auto-fight search copies the battle into one such copy for every trial, sharing the
    // log (shareLog): a trial appends nothing to it, so the log's texts need no copy.
    //
    // laterTrialCopy: the caller's word that copy was filled by this battle's last CopyTo and that since then
    // only a trial has run on copy, with this battle untouched. A trial changes the units of the waves it
    // reaches and of none beyond, so the waves past both battles' current waves stay as they are where their
    // units hold no buff, minion or target (nothing that names another object of the battle). No trial writes
    // the troops or the fight's members of FightDataOutsideTrials, so they stay as they are too.
    void CopyTo(BattleData& copy, bool shareLog = false, bool laterTrialCopy = false) const;
    // Replaces the members of a fresh copy that still point into the source.
    void CloneMembers(Foundation::CloneContext& context);
    // Restores what the copy does not carry, pairing its units with the source's.
    void ProcessAfterClone(const BattleData& source);

    ::FightData FightData;
    // The living enemies of the current wave that the current elimination's pawn attacks may hit. In the pool's
    // storage: a trial copy of a battle that has had no elimination yet makes it anew in every trial.
    std::optional<std::vector<std::shared_ptr<Enemy>, BattlePool::Allocator<std::shared_ptr<Enemy>>>>
        ThisTurnTargetEnemies;
    // Hits taken per unit during the current player action.
    std::optional<OrderedMap<const BattleUnit*, int32_t>> BeAttackedBattleUnitDictionary;

private:
    // Set by CopyTo in the copy: the waves (as bits) and whether the heroes of the battle copied from name no other
    // object of the battle. Its later trial copies into this one read them: they may keep those waves, and look up
    // nothing when no unit they assign names anything.
    uint64_t _selfContainedSourceWaves = 0;
    bool _selfContainedSourceHeroes = false;

    // The members of a fresh copy besides its log and item map: the fight's units and the lists naming them.
    void CloneBattleMembers(Foundation::CloneContext& context);
    // The turn's target list and hit map, once the fight's units are copied.
    void CloneTurnLists(Foundation::CloneContext& context);
    // Makes the log EnsureCommandsRecorder finds absent.
    ::CommandsRecorder& MakeCommandsRecorder();
};
