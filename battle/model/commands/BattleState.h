#pragma once
// The battle driver: applies one battle command and then every automatic command the state calls for, until
// the board is stable and the turn is settled; and the parser of command texts.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEventResponseEnum.h"
#include "battle/model/commands/EliminateInfo.h"
#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsSharedEnums.h"

class BattleData;
class BattleRandom;
class BattleUnit;
class CommandsRecorder;
class GdsSkill;
class NewAttackResult;

// A hero's target preference in the auto-fight.
enum class SkillTargetEnum : int32_t {
    Default = 0,     // the enemy the player selected
    FocusTank = 1,   // the middle enemy
    ElementAtk = 2,  // an enemy the hero's element beats
    Group = 3,       // the enemy with the most living neighbours
};

class BattleState {
public:
    BattleState() = delete;

    // Runs the command (which may be absent) and its automatic follow-ups on the current battle; returns the
    // command's code. The follow-ups run whether the command was accepted or refused.
    static BattleEventResponseEnum UpdateState(AbstractBattleCommand* command);
    // UpdateState for a command of the type Command, whose own steps are called directly when it is a final one
    // (AbstractBattleCommand::UpdateStateWithEventOf).
    template <typename Command>
    static BattleEventResponseEnum UpdateStateOf(Command& command) {
        AbstractBattleCommand::BattleData().EnsureCommandsRecorder();
        return SettleAfter(AbstractBattleCommand::UpdateStateWithEventOf(command));
    }
    // UpdateState's automatic commands after the command, whose code it returns.
    static BattleEventResponseEnum SettleAfter(BattleEventResponseEnum code);
    // The next automatic command, or none when the battle is stable.
    static std::unique_ptr<AbstractBattleCommand> GetAutoEvent();
    // Builds the command of one log text. An unknown name (the empty one included) raises an out-of-range
    // argument error, too few parameters an index error, a bad number a format or overflow error.
    static std::unique_ptr<AbstractBattleCommand> GetCommandFromStringFunc(std::string_view commandString);
    // A new recorder with this parser, holding the texts of a log.
    static std::shared_ptr<CommandsRecorder> GetBattleUserCommands(std::string_view commandString);

    // Auto-fight (AutoFight.cpp). One step makes at most one player command: a ready hero casts, else a ready
    // lord skill, else one board move, chosen at random or (selectPawnsOperateWithAi) by trying every move on a
    // copy of the battle. skillTargetEnumList, when given, holds one preference per hero slot. True when a
    // skill was cast; false after a board move or when nothing could be done. Its choices never draw from the
    // battle's generator.
    static bool AutoFightOnce(bool selectPawnsOperateWithAi,
                              const std::vector<SkillTargetEnum>* skillTargetEnumList = nullptr);
    // Whether a skill has an effect item whose target kind lies in the set.
    static bool SkillForSkillEffectObject(const GdsSkill* gdsSkill, const std::set<SkillEffectObject>& objects);
    static bool SkillNeedEnemyTarget(const GdsSkill* gdsSkill);
    static bool IsNeedEnemyTargetGroupSkill(const GdsSkill* gdsSkill);
    // The middle slot of an odd number of slots when its enemy's health is not 0; index is -1 otherwise.
    static std::shared_ptr<BattleUnit> GetMiddleAliveEnemyIndex(const std::vector<std::shared_ptr<BattleUnit>>& enemies,
                                                                int32_t& index);
    // A random one of the slots with the most living enemies among itself and its two neighbours.
    static int32_t GetMaxAliveNeighborsRandomIndex(const std::vector<std::shared_ptr<BattleUnit>>& enemies);
    // A random one of the living enemies the element beats; -1 for none.
    static int32_t GetRestraintRandomIndex(const std::vector<std::shared_ptr<BattleUnit>>& enemies,
                                           ElementEnum elementEnum);
    // Board moves: gems before bombs before swaps, the position drawn from AutoFightRandom. An empty list
    // offers none.
    static void SelectPawnsOperateRandom(std::span<const int32_t> availableExchanges,
                                         std::span<const int32_t> availableGemTriggers,
                                         std::span<const int32_t> availableBombTriggers);
    // A board move of the search: a swap by its code x0 * 1000 + y0 * 100 + x1 * 10 + y1, or a trigger of a cell.
    struct BoardMove {
        bool Trigger = false;
        int32_t Code = 0;
    };
    // Tries every swap, then every gem and every bomb trigger, and chooses the first with the best score; none
    // when no move scores. The battle is left as it was.
    static std::optional<BoardMove> ChooseBoardMoveWithAi(std::span<const int32_t> availableExchanges,
                                                          std::span<const int32_t> availableGemTriggers,
                                                          std::span<const int32_t> availableBombTriggers);
    // The same over the moves the board offers now (a person's hand asks the search what to play).
    static std::optional<BoardMove> ChooseBoardMoveWithAi();
    // Tries every swap, then every gem and every bomb trigger, and plays the first with the best score.
    static void SelectPawnsOperateWithAi(std::span<const int32_t> availableExchanges,
                                         std::span<const int32_t> availableGemTriggers,
                                         std::span<const int32_t> availableBombTriggers);
    // One trial: runs the command on a copy of the battle (the one trial battle, copied into anew) with the
    // scorer listening, then puts the battle back; a score above highestScore becomes the best, remembering
    // isTrigger and commandData.
    static void TryCommand(int32_t commandData, AbstractBattleCommand& command, bool isTrigger, int32_t& highestScore,
                           bool& useTrigger, int32_t& pawnsIndexInfo);
    // The trials of one search step, made while one lives: the battle stays as it is from the first trial to
    // the last, so each trial's copy keeps the later waves that the trial before it left as they were. Trials
    // made outside a step copy the whole battle.
    class SearchStep {
    public:
        SearchStep();
        SearchStep(const SearchStep&) = delete;
        SearchStep& operator=(const SearchStep&) = delete;
        ~SearchStep();
    };
    // Runs a swap given by its code x0 * 1000 + y0 * 100 + x1 * 10 + y1, or a trigger of a cell.
    static void ExchangeCommand(int32_t commandData);
    static void TriggerCommand(int32_t trigger);
    // The scorer of a trial: counts the elimination passes.
    static void BattleEvent(const std::string& eventName, const std::any& eventParam);
    // The scorer told of one elimination pass directly, as its event would tell it: in a trial it alone hears, the
    // pass makes no record and posts no event.
    static void ScoreEliminatePass(const PawnEliminateInfoList& pawns, const PawnElementInfoList& generated);
    // The same over the entries of a pass that holds them in place, in attack order.
    static void ScoreEliminatePass(std::span<PawnEliminateInfo* const> pawns, const PawnElementInfoList& generated);
    // The scorer's parts: the new bombs and gems of a pass, and one eliminated pawn with its pawn attack.
    static int32_t GeneratedPawnsScore(const std::optional<PawnElementInfoList>& generated);
    static int32_t EliminatedPawnScore(int32_t y, const NewAttackResult* attack);
    static void ResetStaticFields();
    // A search trial is running on a copy of the battle: its events are heard by every subscriber, but they
    // are no steps of the battle being played.
    static bool TrialRunning();
    // Whether a search trial on the battle, heard by its scorer alone, leaves out the round settlement, which
    // could change the trial's score only through an effect that resets the board: false until the battle's
    // first trial has read the effect table, and once such an effect has been made in the battle.
    static bool SkipsTrialSettlement(const BattleData& battle);
    // Called whenever a board-resetting effect is made: the running battle (and, in a trial, the battle it copies)
    // keeps its settlements in trials from then on, so that an effect built outside the effect table counts too.
    static void NoteResetBoardEffect();

    // The generator of the random mode's choices, made once with an unpredictable seed.
    static BattleRandom& AutoFightRandom();
    // Target kinds of skills that need an enemy target, and of group skills.
    static const std::set<SkillEffectObject> NeedEnemyTargetHashSet;
    static const std::set<SkillEffectObject> NeedEnemyTargetGroupHashSet;
    // The score of the trial being evaluated.
    static int32_t _score;
    // The enemy slot the player selected; -1 for none.
    static int32_t SelectEnemyIndex;
};
